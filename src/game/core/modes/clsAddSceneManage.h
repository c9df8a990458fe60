#pragma once

#include "game/core/modes/clsManageInheritance.h"

namespace tw {

class SubSceneScreen;

/// The base of the castle's sub-scene adders: each loads one additive scene and runs its screen.
class clsAddSceneManage : public clsManageInheritance {
public:
    bool IsReturnTitleEnable() const override = 0;
    /// Tears the screen down, so that the next initialisation loads the scene again.
    void DestructForReturnTitle() override = 0;
    /// Another mode takes the screen while this slot holds it: its screen ends its flows and closes, its scene kept.
    virtual void EndScreen() = 0;

protected:
    /// A visit's first frame: the screen shows and sets itself up.
    static void OpenScreen(SubSceneScreen& screen);
    /// Every later frame: the screen runs, and what it asks for next becomes the adder's step.
    void RunScreen(SubSceneScreen& screen);
    /// The player leaves: the screen forgets the visit and hides, while its scene stays loaded.
    static void CloseScreen(SubSceneScreen& screen);
    /// The screen, once opened, ends what it has under way before the adder closes it.
    void EndOpenScreen(SubSceneScreen* screen);
};

}  // namespace tw
