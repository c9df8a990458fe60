#pragma once

#include "game/core/modes/clsManageInheritance.h"

namespace tw {

/// The base of the castle's sub-scene adders: each loads one additive scene and runs its screen.
class clsAddSceneManage : public clsManageInheritance {
public:
    bool IsReturnTitleEnable() const override = 0;
    /// Tears the screen down, so that the next initialisation loads the scene again.
    void DestructForReturnTitle() override = 0;
};

}  // namespace tw
