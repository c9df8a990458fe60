// The battle screen's side of the windows that read out one unit: the skill record window and the unit detail window.
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/detail/SkillRecordWindow.h"

namespace tw {

void BattleMainManager::HideSkillRecordWindow() {
    const Ref<SkillRecordWindow> window = SkillRecordWindow::Instance;
    // A closed window has nothing to wait for; an opening one is tried again once it stands open.
    if (!window || window->GetWindowState() == CommonWindowController::eWindowState::eClose) return;
    if (!window->Hide()) m_waitWindowOpen = 1;
}

}  // namespace tw
