#pragma once

#include "engine/Component.h"

namespace tw {

/// Puffs the destroy smoke over the town's first buildings without destroying them, so that the driver can look at
/// the smoke in the town as it stands. A preview scene loads it over the town.
class TownSmokePreview : public Component {
    COMPONENT(TownSmokePreview, Component);

public:
    int buildingCount = 3;

protected:
    void Update() override;

private:
    enum class eState { eCreate, eWaitLoad, eDone };
    eState m_State = eState::eCreate;
};

}  // namespace tw
