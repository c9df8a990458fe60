#pragma once

#include "engine/Component.h"

namespace tw {

class Camera;

/// The set of cameras that the game draws with. Effects face the middle one.
class CameraMaster : public Component {
    COMPONENT(CameraMaster, Component);

public:
    /// Empty while no set is registered. A second set destroys itself.
    static inline Ref<CameraMaster> Instance;

    Ref<Camera> m_CameraMid;

protected:
    void Awake() override;
};

}  // namespace tw
