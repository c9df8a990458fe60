// What the topic files of the castle's hub share: the screens it drives and the overlays it waits for.
#pragma once

#include "engine/Ref.h"
#include "game/castle/hub/clsCastleManage.h"

namespace tw {

class CastleMainManager;
class SceneObject;
class TutorialMainManager;

namespace CastleHub {

/// The town screen, when its scene is there.
Ref<CastleMainManager> Town();
/// The town screen's object, also when only the core's view of the town is there.
Ref<SceneObject> TownObject();
/// The running tutorial; empty when none runs.
Ref<TutorialMainManager> Tutorial();
/// The loading animation has fully covered the screen.
bool IsCovered();
/// The loading animation rests, uncovered.
bool IsUncovered();
void FadeIn();
void FadeOut();
/// The town's state, as its numbers read; -1 without a town.
int TownState();
/// The additive scene that the adder loads; null for an adder without one.
const char* SceneOf(const clsAddSceneManage& adder);

}  // namespace CastleHub

/// What a slot's run state does.
struct clsCastleManage::SlotRoute {
    eState init;
    eState run;
    eAddtiveScene slot;
    /// Acts on the screen's answer.
    void (clsCastleManage::*answer)(int move);
    /// Once the adder has finished initialising; null for nothing.
    void (clsCastleManage::*onReady)() = nullptr;
    /// These read the answer in the frame in which the adder became ready.
    bool bAnswerWhenReady = false;
    /// The tutorial steps during which the tutorial is updated first; 0 to 0 for none.
    int tutorialFrom = 0, tutorialTo = 0;
    /// A second range, or one exact step when both ends are equal.
    int tutorialFrom2 = 0, tutorialTo2 = 0;
    /// The tutorial ends here when it reports its end.
    bool bTutorialEnds = false;
};

}  // namespace tw
