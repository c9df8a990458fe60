#include "game/battle/flow/BattleMainManager.h"

#include "engine/Time.h"
#include "game/battle/rules/LocalBattle.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/castle/CastleBGManager.h"

namespace tw {

void BattleMainManager::UpdateMain() {
    if (m_mode >= eMode::WaitLoadMapData && m_GridManager) m_GridManager->UpdateMain();
    m_steps.RunMain();
    m_steps.RunBackground();
    // TODO(battleflow): the asset loads, the resolver hand-off and the mode steps
    m_modeTime += Time::Delta();
}

void BattleMainManager::EnterMode(eMode) {}

void BattleMainManager::Setup() {}

void BattleMainManager::Delete() {
    if (m_localBattle) m_localBattle->Join();
    ClearProc();
}

void BattleMainManager::DestructForReturnTitle() {
    EmptyBattleAtlas();
    ProcessBase::s_battleMgr = nullptr;
    BattleController::Instance = nullptr;
    Object()->Destroy();
}

void BattleMainManager::SetAtlasMapChip00(std::shared_ptr<Atlas> atlas) {
    m_mapChipAtlas = std::move(atlas);
}

void BattleMainManager::SetAtlasUnit(std::vector<std::shared_ptr<Atlas>> atlases) {
    m_unitAtlases = std::move(atlases);
}

void BattleMainManager::EmptyBattleAtlas() {
    m_mapChipAtlas.reset();
    m_unitAtlases.clear();
}

bool BattleMainManager::IsReturnTitleEnable() const {
    return m_mode != eMode::SetUp && IsProcEnded();
}

bool BattleMainManager::IsContinueWindowOpen() const {
    return false;
}

void BattleMainManager::OnContinueWindowPause(bool) {}

bool BattleMainManager::IsPlayingTurn() const {
    return replayMode == eReplayMode::None && !IsProcEnded();
}

void BattleMainManager::HideCommandDisplays() {
    // TODO(battlecommands): hide the movable area, attack range, skill area and build range, and the unit status
    for (const Ref<SceneObject>& list : {m_DecideCancelCommandList, m_rootCommandList, m_attackCommandList}) {
        if (list) list->SetActive(false);
    }
}

void BattleMainManager::UpdatePlayerMarkPos() {
    // TODO(battlecommands): place or remove the markers over the player's units
}

void BattleMainManager::CloseStepDialogs() {
    // TODO(battlehud): close the confirm, wait-confirm and error windows that an aborted step left open
}

}  // namespace tw
