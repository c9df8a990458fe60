#pragma once

#include "engine/Component.h"

namespace tw {

/// A collider as large as the screen that swallows touches while it is on, over the town or the battle map.
class BGBarrierController : public Component {
    COMPONENT(BGBarrierController, Component);

public:
    void EnableCollider();
    void DisableCollider();
    bool isEnabled() const;

protected:
    void Start() override;
};

}  // namespace tw
