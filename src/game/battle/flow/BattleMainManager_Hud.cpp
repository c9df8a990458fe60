// The battle screen's head-up display as the controller sets it up and shows it: the status bar and the unit status
// windows.
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleUnitStatusWindow.h"
#include "widgets/UITweener.h"

namespace tw {

void BattleMainManager::SetUpHud() {
    // The bar waits off screen, parked, until the first turn slides it in.
    if (m_battleStatus) m_battleStatus->Setup();
    for (const auto& [window, corps] : {std::pair{m_eastUnitStatusWindow, BattleUtil::eCorps::East},
                                        std::pair{m_westUnitStatusWindow, BattleUtil::eCorps::West}}) {
        if (!window) continue;
        window->SetActive(false);
        window->Init(corps);
    }
}

void BattleMainManager::SetBattleStatusDisp(bool flg) {
    if (!m_battleStatus) return;
    if (flg) m_battleStatus->SetActive(true);
    PlayTween(m_battleStatus->Object(), flg, TWGRP_BattleStatus);
}

}  // namespace tw
