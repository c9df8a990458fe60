// The battle screen's head-up display as the controller sets it up and shows it: the status bar, the unit status
// windows, the row of the player's units and the log.
#include <cmath>

#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleAimWindow.h"
#include "game/battle/hud/BattleEstateDispController.h"
#include "game/battle/hud/BattlePlayerSettingController.h"
#include "game/battle/hud/BattleSkillStringWindow.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleUnitStatusWindow.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/result/BattleResultWindow.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/core/LocalClock.h"
#include "game/data/BattleEntryInfo.h"
#include "game/ui/BGBarrierController.h"
#include "widgets/Label.h"
#include "widgets/Tweens.h"
#include "widgets/UITweener.h"
#include "widgets/Widget.h"

namespace tw {
namespace {

/// Where a local raid's count stands in the left column, and how far it slides away.
constexpr Vector3 kRaidRemainEnemyAt{98, -288, 0};
constexpr float kRaidRemainEnemySlide = 220;

}  // namespace

void BattleMainManager::SetUpHud() {
    // The bar waits off screen, parked, until the first turn slides it in.
    if (m_battleStatus) {
        m_battleStatus->Setup();
        m_battleStatus->PlaceForSiege(BattleEntryInfo::isUnitedSiege());
    }
    for (const auto& [window, corps] : {std::pair{m_eastUnitStatusWindow, BattleUtil::eCorps::East},
                                        std::pair{m_westUnitStatusWindow, BattleUtil::eCorps::West}}) {
        if (!window) continue;
        window->SetActive(false);
        window->Init(corps);
        window->PlaceForSiege(BattleEntryInfo::isUnitedSiege());
    }
    if (m_logWindow) {
        m_logWindow->Delete();
        m_logWindow->CloseImmediate();
        m_logWindow->PlaceTab(BattleEntryInfo::isUnitedSiege());
    }
    if (m_EStateDispController) {
        m_EStateDispController->Setup();
        m_EStateDispController->Object()->SetActive(false);
    }
    // Every battle's aim is written now, for the wait before a field battle's start shows it too; only a battle
    // against the computer opens with it.
    if (m_aimWindow) {
        m_aimWindow->Setup();
        m_aimWindow->Object()->SetActive(BattleEntryInfo::vsCPU());
    }
}

void BattleMainManager::DispSkillString(const std::string& name, const std::string& explain) {
    if (!m_SkillNameWindow) return;
    m_SkillNameWindow->UpdateInfo(name, explain);
    m_SkillNameWindow->Open();
}

void BattleMainManager::HideSkillString() {
    if (m_SkillNameWindow && m_SkillNameWindow->Object()->IsActive()) m_SkillNameWindow->Close();
}

void BattleMainManager::ShowEstateCounts(bool countUp) {
    if (!m_EStateDispController) return;
    m_EStateDispController->UpdateDisp(m_estateCounts.treasure, true, countUp, m_estateCounts.zeni, m_estateCounts.kome,
                                       m_estateCounts.gear);
}

void BattleMainManager::ShowEstateTotals(bool countUp) {
    if (!m_resultStored) return ShowEstateCounts(countUp);
    if (!m_EStateDispController) return;
    // The counters stand beside the result window, which leaves them little room on a narrow screen.
    if (BattleResultWindow::Instance && !watchingMode) {
        const Ref<SceneObject> plate = BattleResultWindow::Instance->Object()->Find("Body/Plate");
        if (const Ref<Widget> window = ComponentOf<Widget>(plate)) {
            m_EStateDispController->FitBeside(window->Size().x);
        }
    }
    m_EStateDispController->UpdateDisp(m_GetTreasureNum, true, countUp, m_GetZeniNum, m_GetKomeNum, m_GetGearNum);
}

void BattleMainManager::ShowBGBarrier(bool shown) {
    if (!m_BGBarrier) return;
    m_BGBarrier->Object()->SetActive(shown);
    shown ? m_BGBarrier->EnableCollider() : m_BGBarrier->DisableCollider();
}

void BattleMainManager::RefreshPlayerSetting() {
    InitPlayerMark();
    if (!m_playerSettingController) return;
    // A siege shows its waiting bar in the row's place. A local raid keeps the row of the player's units until its
    // own acting order is played on the bar.
    if (BattleEntryInfo::isServerSiege()) return m_playerSettingController->Object()->SetActive(false);
    m_playerSettingController->createPlayerList();
    m_playerSettingController->Init();
    if (m_iconManager) m_iconManager->SetPlayerNumbers();
}

void BattleMainManager::RefreshPlayerButtons() {
    if (!m_playerSettingController) return;
    for (BattleUnit* unit : m_playerSettingController->GetPlayerUnits()) {
        m_playerSettingController->UpdateButton(*unit, unit->enteredMove || unit->enteredAction);
    }
}

void BattleMainManager::DispBottomButtons() {
    if (BattleEntryInfo::isServerSiege()) return DispWaitPlayer();
    if (IsLocalRaid()) {
        // The raid's bar and clock stand in the player's own turn; the computer's passes without them, also while
        // the steps of the ending turn are let go.
        if (!m_battle->isMyTurn() || m_enablePlayerAI || m_mode == eMode::TurnChange) return;
        DispWaitPlayer();
        return DispRemainEnemy();
    }
    if ((m_playerSettingController && m_playerSettingController->disp()) || hiddenUIMode == ehiddenUIType::All) return;
    if (!m_bottomButtons) return;
    m_bottomButtons->SetActive(true);
    PlayTween(m_bottomButtons, false, TWGRP_D_Buttons);
}

void BattleMainManager::InitWaitPlayer(const std::vector<int>& turns, const std::vector<int>& ejectLimits) {
    if (!m_waitPlayerController) return;
    // The siege shows its own units in acting order where other battles show the player's row.
    if (m_bottomButtons) m_bottomButtons->SetActive(false);
    m_waitPlayerController->Init();
    ForwardWaitPlayer(turns, ejectLimits);
    DispWaitPlayer();
}

void BattleMainManager::InitRaidWaitPlayer() {
    if (!m_waitPlayerController) return;
    if (m_bottomButtons) m_bottomButtons->SetActive(false);
    // A raid taken up again stands in the line it was stored with, and its order dice draw on from there.
    std::optional<BattleUtil::RaidActingLine> line;
    if (const BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current()) line = slot->actingLine;
    if (line) m_battle->orderDice.Seed(static_cast<uint64_t>(line->dice));
    m_waitPlayerController->Init(line ? &*line : nullptr);
    // A raid keeps the buttons of the player's turn where a siege's count stands, and the unit's commands come up
    // under them: the count moves to the left column, under the troops' mark, and slides out to the left.
    if (!m_remainEnemy || !m_leftButtons || m_remainEnemy->Parent() == m_leftButtons->Parent()) return;
    m_remainEnemy->SetParent(m_leftButtons->Parent());
    m_remainEnemy->SetLocalPosition(kRaidRemainEnemyAt);
    if (const Ref<TweenPosition> slide = m_remainEnemy->GetComponent<TweenPosition>()) {
        slide->from = kRaidRemainEnemyAt;
        slide->to = kRaidRemainEnemyAt - Vector3(kRaidRemainEnemySlide, 0, 0);
    }
}

void BattleMainManager::ForwardWaitPlayer(const std::vector<int>& turns, const std::vector<int>& ejectLimits) {
    if (!m_waitPlayerController) return;
    m_waitPlayerController->ForwardNextPlayer(&turns);
    m_waitPlayerController->SetEjectLimits(ejectLimits);
}

void BattleMainManager::HideWaitPlayer(bool liftFirst) {
    if (!m_waitPlayerController || !m_waitPlayerController->Object()->IsActive()) return;
    m_waitPlayerController->HideUSPlayerInfo();
    if (liftFirst) m_waitPlayerController->SetFirstUnitIconParent(true, 0);
    PlayTween(m_waitPlayerController->Object(), true, TWGRP_D_Buttons);
}

void BattleMainManager::DispWaitPlayer() {
    if (!m_waitPlayerController || m_waitPlayerController->UnitButton().empty()) return;
    if (hiddenUIMode == ehiddenUIType::All) return;
    m_waitPlayerController->Object()->SetActive(true);
    m_waitPlayerController->SetFirstUnitIconParent(false, 0);
    PlayTween(m_waitPlayerController->Object(), false, TWGRP_D_Buttons);
}

namespace {

/// Whether a panel that slides in by playing its tween backwards has come to rest there.
bool RestsIn(const SceneObject& panel) {
    const Ref<UITweener> slide = panel.GetComponent<UITweener>();
    return slide && !slide->IsEnabled() && !slide->IsForward() && slide->TweenFactor() <= 0;
}

}  // namespace

void BattleMainManager::DispRemainEnemy() {
    if (!m_remainEnemy || (!m_siegeFlow && !IsLocalRaid()) || m_waitEnemyHandle != 0) return;
    if (m_siegeFlow && m_siegeFlow->waitNext()) return;
    if (hiddenUIMode == ehiddenUIType::All) return;
    // A siege tells the count again with each answer of the server, which may come every other frame: a panel that
    // already stands in place is not played in anew, which would set it going for nothing.
    if (m_remainEnemy->IsActive() && RestsIn(*m_remainEnemy)) return;
    m_remainEnemy->SetActive(true);
    PlayTween(m_remainEnemy, false, TWGRP_D_RemainEnemy);
}

void BattleMainManager::HideRemainEnemy() {
    if (!IsRemainEnemyShown()) return;
    PlayTween(m_remainEnemy, true, TWGRP_D_RemainEnemy);
}

bool BattleMainManager::IsRemainEnemyShown() const {
    return m_remainEnemy && m_remainEnemy->IsActive();
}

void BattleMainManager::SetRemainEnemyTime(const std::string& text) {
    if (m_labelRemainEnemy) m_labelRemainEnemy->SetText(text);
}

void BattleMainManager::DeactivateWaitEnemy() {
    if (m_waitEnemyHandle != 0 && m_animEffectManager) m_animEffectManager->Deactivate(m_waitEnemyHandle);
    m_waitEnemyHandle = 0;
}

int BattleMainManager::changeTime() const {
    if (m_siegeFlow) return m_siegeFlow->SecondsToTurnEnd();
    if (!m_historyChangeTime) return 0;
    return static_cast<int>(std::ceil((*m_historyChangeTime - LocalClock::GetNowTime()).TotalSeconds()));
}

bool BattleMainManager::IsLocalRaid() {
    return BattleEntryInfo::isUnitedSiege() && BattleEntryInfo::vsCPU();
}

void BattleMainManager::SetRaidDeadline(double seconds) {
    if (!IsLocalRaid()) return;
    m_historyChangeTime = LocalClock::GetNowTime() + TimeSpan::FromSeconds(seconds);
}

void BattleMainManager::Log(int turn, BattleUnit* unit, const std::string& text) {
    if (!m_logWindow || !unit) return;
    const auto type = unit->corps == BattleUtil::eCorps::East ? LogItem::eType::East : LogItem::eType::West;
    m_logWindow->Log(turn, static_cast<int>(type), *unit, text, true);
}

void BattleMainManager::SetBattleStatusDisp(bool flg) {
    if (!m_battleStatus) return;
    if (flg) m_battleStatus->SetActive(true);
    PlayTween(m_battleStatus->Object(), flg, TWGRP_BattleStatus);
}

}  // namespace tw
