// Lets the driver look at the storehouse list without first storing buildings by hand in the town: once the town is
// set up it puts the listed buildings into an empty storehouse, as if the lord had stored them.
#pragma once

#include <string>

#include "engine/Component.h"

namespace tw {

class BuildingStorePreview : public Component {
    COMPONENT(BuildingStorePreview, Component);

protected:
    void Update() override;

private:
    /// Building ids, separated by commas.
    std::string m_Buildings;
    bool m_bDone = false;
};

}  // namespace tw
