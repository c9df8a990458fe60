#pragma once

#include "engine/Component.h"

namespace tw {

/// Asks the castle's hub for a sub-scene as a button of the town would, for screens whose buttons the town does not
/// show yet; the driver loads it from a preview scene over the town. It removes itself once it has asked.
class HubRoutePreview : public Component {
    COMPONENT(HubRoutePreview, Component);

public:
    int moveState = -1;

protected:
    void Update() override;
};

}  // namespace tw
