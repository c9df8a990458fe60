/*
 * Hands the touches over from the board to an opened drawer and gives them back when it closes.
 */
#include "game/battle/hud/DrawerTouches.h"

#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/ReplayWindow.h"

namespace tw {

void DrawerOpened(const Ref<SceneObject>& barrier, bool opened, bool reselect) {
    if (barrier) barrier->SetActive(opened);
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (!battle) return;
    if (battle->replayMode == BattleReplayMode::None) {
        // Without `reselect` the barrier is all that changes in a battle.
        if (!reselect) return;
        if (opened) {
            battle->PushProc_UnSelectUnit(true);
        } else {
            battle->ChooseUnitToSelectUnit();
        }
        return;
    }
    const Ref<ReplayWindow>& replay = battle->replayWindow();
    // The replay's controls step aside only while it is paused in its normal mode; otherwise just
    // the barrier changes.
    if (battle->replayMode != BattleReplayMode::Normal || !replay || !replay->pause()) return;
    if (opened) {
        replay->CloseBottomButton();
        replay->CloseContentsWindow();
        replay->CloseReturnBattleButton();
        return;
    }
    // A unit picked during the pause stops pulsing.
    ReplayWindow::ResetAllUnitColor(*battle);
    replay->OpenBottomButton();
    replay->OpenContentsWindow();
    replay->OpenReturnBattleButton();
}

}  // namespace tw
