// The battle's two drawers and the player list's choice of a unit.
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattlePlayerSettingController.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/data/BattleEntryInfo.h"
#include "game/rules/BattleUnit.h"

namespace tw {

void BattleMainManager::SetDispLogPlayerList(bool isOpenLog) {
    if (isOpenLog) {
        if (m_playerListWindow && m_playerListWindow->isOpened()) m_playerListWindow->Close(true);
    } else if (m_logWindow && m_logWindow->isOpened()) {
        m_logWindow->Close(true);
    }
}

void BattleMainManager::ChooseUnitInList(BattleUnit& unit) {
    // The unit stands beside the drawer: in the left quarter of the screen, or the right one in a united siege.
    const float fraction = BattleEntryInfo::isUnitedSiege() ? 0.75f : 0.25f;
    if (BattleUnit* current = GetCurrentUnit()) {
        CallUpMembers(*current);
        HideMovableArea();
        // Picking the chosen unit again lets it go.
        if (current->IsSameUnit(unit)) return SetCurrentUnit(nullptr);
    }
    if (unit.isDead()) return SetCurrentUnit(nullptr);
    PushProc(turnCount(), std::make_shared<PROC_GridFocusing>(unit.GetGridPos(), fraction, 0.5f, 0.25f));
    SetCurrentUnit(&unit);
    if (!IsUnitDeployed(unit)) DeployMembers(unit);
    if (unit.UnitType == eUnitType::Normal) {
        if (IsUnitActionable(unit)) {
            DispMovableArea(true);
        } else if (!unit.enteredMove && !unit.enteredAction) {
            DispMovableArea(false);
        }
    } else if (unit.BuildingElem && unit.BuildingElem->m_Range > 0) {
        DispAttackRange();
    }
}

void BattleMainManager::ChooseUnitToSelectUnit() {
    BattleUnit* current = GetCurrentUnit();
    if (!current) return;
    PushProc_SelectUnit(current, false, true);
    if (current->userID == m_battle->settings.playerID && m_playerSettingController)
        m_playerSettingController->StartMoveTween(current->deckID);
}

}  // namespace tw
