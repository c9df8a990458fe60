// The opening of the battle and of each turn: whose turn it is, the first-move roulette, the turn-start modes, and
// which of the player's units may still be commanded.
#include "base/Number.h"
#include "game/battle/command/CommandSteps.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleAimWindow.h"
#include "game/battle/hud/BattlePlayerSettingController.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/core/SoundManager.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/LoadingIndicater.h"
#include "game/ui/ScreenKit.h"
#include "messages/battle_flow.h"

#include "widgets/UITweener.h"

namespace tw {

// ---- The opening

void BattleMainManager::StartFirstmoveRoulette() {
    if (m_aimWindow && m_aimWindow->disp() && m_battle->settings.vsCPU) m_aimWindow->Close();
    DeactiveWaitEffect();
    if (m_animEffectManager) {
        const bool westFirst = BattleEntryInfo::regulation()->side_first == GameServer::eSideFirst::West;
        m_battleFMRouletteEffHandler = m_animEffectManager->ActivateFirstmoveRouletteEffect(
            westFirst ? BattleUtil::eCorps::West : BattleUtil::eCorps::East);
    }
    HideTurnUI(true, true, false);
    kit::Dim();
    SetMode(eMode::FirstmoveRoulette, true);
}

void BattleMainManager::StartBattle() {
    kit::Dim();
    if (m_battleStartEffHandler == 0) {
        if (m_animEffectManager) m_battleStartEffHandler = m_animEffectManager->ActivateStartEffect();
        if (SoundManager::Instance) SoundManager::Instance->PlaySe(static_cast<SoundManager::eSE>(16));
    }
    SetMode(eMode::BattleStart, true);
}

bool BattleMainManager::IsFirstBattle() const {
    const int battleID = BattleEntryInfo::regulation()->battle_id;
    for (const BattleUtil::JoinCnt& count : UserDataManager::Instance().GetPlayerDataManager().battleJoinCnt) {
        if (count.battle_id == battleID) return count.cnt == 1;
    }
    return false;
}

bool BattleMainManager::IsStartBattleTalk() const {
    if (TutorialFlow::Instance || !BattleEntryInfo::vsCPU()) return false;
    if (BattleEntryInfo::regulation()->battle_id <= 0 || m_turnCount != 1) return false;
    return IsFirstBattle() || LocalSaveDataManager::GetSystemData().battleTalkOn;
}

bool BattleMainManager::IsPlayingFirstmoveRouletteEffect() const {
    return IsPlayingEffect(m_battleFMRouletteEffHandler);
}

bool BattleMainManager::IsPlayingBattleStartEffect() const {
    return IsPlayingEffect(m_battleStartEffHandler);
}

bool BattleMainManager::IsPlayingChangeTurnEffect() const {
    return IsPlayingEffect(m_battleTurnChangeEffHandler);
}

void BattleMainManager::DeactiveWaitEffect() {
    if (m_animEffectManager) {
        for (const int handle :
             {m_battleNotStartedYetEffHandler, m_battleWillStartSoonEffHandler, m_battleWatingTimeEffHandler}) {
            m_animEffectManager->Deactivate(handle);
        }
    }
    m_battleNotStartedYetEffHandler = m_battleWillStartSoonEffHandler = m_battleWatingTimeEffHandler = 0;
}

// ---- Turn starts

void BattleMainManager::StartTurn() {
    m_modeTime = 0;
    m_waitStartTurnProccess = false;
    if (replayMode == eReplayMode::Normal) m_battle->units.ClearTurnHistory();
    ResetSituation(*m_battle, turnCount());
    if (m_leftButtons2 && m_leftButtons2->IsActiveInTree() && m_turnCount >= 2) {
        PlayTween(m_leftButtons2, true, TWGRP_L_Buttons2);
        if (replayMode != eReplayMode::Normal) PlayTween(m_rightButtons4, true, TWGRP_R_Buttons4);
    }
    const int turn = turnCount();
    BattleEntryInfo::GetTurnSide(turn) == 1 ? StartEastTurn() : StartWestTurn();
    const bool ownTurn = m_battle->GetTurnCorps(turn) == m_ownCorps;
    if (TutorialFlow::Instance && ownTurn) {
        m_enablePlayerAI = false;
        ChangeAutoButtonState(false);
    }
    // The playback of the turns before leaves its last command state: the player's turn begins with nothing chosen,
    // so that the lesson's first touch chooses the unit that it points at and the danger button answers at once.
    if (ownTurn && (TutorialFlow::Instance || replayMode == eReplayMode::None)) m_state = eState::None;
    // The curtain that closed over the set-up of a series' next battle, or over a continue, opens on the player's turn.
    if (ownTurn) FadeIn();
    if (ownTurn && m_waitReviveTurn > 0) {
        // The lord's first turn after a continue: from here on the device reads its turns as it always does.
        m_waitReviveTurn = m_battle->waitReviveTurn = -1;
        for (BattleUnit* unit : m_battle->GetEnemyList(m_ownCorps)) {
            if (unit->userID != m_battle->settings.playerID && !unit->isDead()) unit->noMoveCnt = 0;
        }
        PlayBGM();
    }
    m_bPressFF = false;
    if (m_BGBarrierFF) m_BGBarrierFF->SetActive(false);
    if (m_logWindow) {
        m_logWindow->DispPage(turnCount() - 1);
        m_logWindow->ClearInputArea();
    }
    // Each badge stands aside from a neighbour that it would hide, as the board stands when the turn opens.
    if (m_iconManager) m_iconManager->SetAllUnitIconPosOffset(BATTLEICON_OFFSET_X);
    if (LoadingIndicater::Instance) LoadingIndicater::Instance->Deactivate();
}

void BattleMainManager::StartEastTurn() {
    StartSideTurn(BattleUtil::eCorps::East);
}

void BattleMainManager::StartWestTurn() {
    StartSideTurn(BattleUtil::eCorps::West);
}

void BattleMainManager::StartSideTurn(BattleUtil::eCorps corps) {
    const bool east = corps == BattleUtil::eCorps::East;
    SetMode(east ? eMode::StartEastTurn : eMode::StartWestTurn, true);
    // A touch held through an opening that never ended belongs to the turn before.
    m_openingOwnTurn = false;
    m_heldTouch.reset();
    PushProc(turnCount(), std::make_shared<PROC_UnselectUnit>(true, false));
    // The lord's own turn opens on his unit as its banner rises: the playback of the other side's turn left the board
    // on that side's units, and his turn's clock runs through the banner and the steps after it, which come to his
    // unit only at their end. The step that opens the turn waits for the banner, so the board moves beside it. The
    // lesson's turns show what its navigator points at.
    const bool ownLiveTurn = corps == m_ownCorps && replayMode == eReplayMode::None && !TutorialFlow::Instance;
    if (ownLiveTurn && !BattleEntryInfo::vsCPU() && !BattleEntryInfo::isServerSiege())
        FocusFirstPlayerUnit(corps, true);
    // In the fog each side sees afresh what its units stand within reach of.
    if (m_battle->HasFogOfWar()) {
        UpdateVisibleMap(enemyCorps(), false, {}, 1);
        UpdateVisibleMap(m_ownCorps, false, {}, 1);
    }
    UpdatePlayerMarkPos();
    // On the other side's turn none of the lord's units may be commanded, so every button of his bar looks spent.
    if (m_playerSettingController && m_battle->GetTurnCorps(turnCount()) != m_ownCorps) {
        m_playerSettingController->UpdateAllButton(true);
    }
    // Each badge's marks show the status that its unit starts the turn with, also one that no playback has shown.
    if (m_iconManager) {
        for (const auto& unit : m_battle->units.unitList()) m_iconManager->SetPUPIcon(*unit);
    }
    const bool banner = !BattleEntryInfo::isUnitedSiege() && !m_noChangeTurnEff && replayMode != eReplayMode::Normal;
    if (banner) {
        const bool watchedAuto = BattleEntryInfo::vsCPU() && m_enablePlayerAI;
        if (!watchedAuto && (!east || m_battleTurnChangeEffHandler == 0)) {
            kit::Dim();
            if (m_animEffectManager) {
                // The first turn that this lord sees, in or back in the battle, is named once; later ones count up
                // from the turn before.
                const bool firstSeen = turnCount() == 1 || turnCount() == m_startTurnCount || m_oneSideChangeTurnEff;
                m_battleTurnChangeEffHandler = firstSeen ? m_animEffectManager->ActivateTurnStartEffect(corps)
                                                         : m_animEffectManager->ActivateTurnChangeEffect(corps);
            }
        }
        m_WaitSkipTouch = false;
    }
    m_noChangeTurnEff = m_oneSideChangeTurnEff = false;
    const int turn = turnCount();
    if (m_logWindow && m_logWindow->LogCount(turn) == 0) {
        LogSystem(turn, GameMessage::Get(east ? Msg::BattleLog_StartEastTurn : Msg::BattleLog_StartWestTurn,
                                         GameMessage::eKeyword::NUM1, FormatNumber(turn)));
    }
}

void BattleMainManager::FocusFirstPlayerUnit(BattleUtil::eCorps corps, bool beside) {
    if (m_noGridFocusPlayer || watchingMode) return;
    const std::vector<BattleUnit*> units = GetPlayerUnit();
    const auto standing = [](const BattleUnit* unit) { return !unit->isDead() || unit->reviveTurn > 0; };
    const BattleUnit* target = nullptr;
    if (corps == BattleUtil::eCorps::East && corps == m_ownCorps) {
        // The first of his units that has yet to move or act this turn.
        const auto first = std::ranges::find_if(units, [&](const BattleUnit* unit) {
            return standing(unit) && !unit->enteredAction && !unit->enteredMove;
        });
        if (first != units.end()) target = *first;
    } else if (!units.empty() && standing(units.front())) {
        target = units.front();
    }
    if (!target) return;
    auto focus = std::make_shared<PROC_GridFocusing>(target->GetGridPos(), 0.5f, 0.25f, 0.25f);
    beside ? m_steps.PushProcBeside(turnCount(), std::move(focus)) : PushProc(turnCount(), std::move(focus));
}

void BattleMainManager::UpdateTurnStart() {
    const BattleUtil::eCorps corps =
        m_mode == eMode::StartEastTurn ? BattleUtil::eCorps::East : BattleUtil::eCorps::West;
    if (replayMode == eReplayMode::OnlyLog || replayMode == eReplayMode::Continuation ||
        replayMode == eReplayMode::Current) {
        if (!IsPlayingChangeTurnEffect()) kit::Undim();
        return;
    }
    const bool dimmerShown = CommonBlackBoardController::Instance && CommonBlackBoardController::Instance->GetState() ==
                                                                         CommonBlackBoardController::eState::eDisp;
    if (IsPlayingChangeTurnEffect() && !(m_WaitSkipTouch && dimmerShown)) return;
    m_WaitSkipTouch = false;
    // Cut short by a touch, the banner goes with the dimmer rather than play on over the turn.
    if (m_battleTurnChangeEffHandler != 0 && m_animEffectManager)
        m_animEffectManager->Deactivate(m_battleTurnChangeEffHandler);
    m_battleTurnChangeEffHandler = 0;
    kit::Undim();
    m_openingOwnTurn = replayMode == eReplayMode::None && corps == m_ownCorps && !watchingMode && !m_enablePlayerAI;
    if (replayMode == eReplayMode::None) {
        if (!m_battle->isUnitedSiege()) SetReinforceEffect(corps);
        PushCallback([this] {
            for (BattleUnit* unit : m_battle->units.EastOrWestList(m_ownCorps)) {
                if (unit->noMoveCnt == 1) unit->noMoveCnt = 0;
            }
            InitPlayerMark();
            // Acts taken up again with a battle left in the middle of this turn leave their units spent.
            if (m_localBattle) SpendPostedActs(*m_battle);
            SetPlayerCommandable(true, false);
            for (BattleUnit* unit : GetPlayerUnit()) {
                if (unit && (unit->enteredMove || unit->enteredAction)) SetPlayerCommandable(*unit, false);
            }
        });
    }
    if (replayMode == eReplayMode::None && m_finishedWholeRecoveryTurn != m_turnCount && !isFinished) {
        m_finishedWholeRecoveryTurn = m_turnCount;
        m_waitStartTurnProccess = true;
        PushTurnRecovery(corps);
        PushCallback([this] { m_waitStartTurnProccess = false; });
    }
    // The computer's walks are watched from far out; the lord plays his own turn at the battle's own scale, where
    // his units and the enemy beside them can be read, before the view comes onto his first unit.
    if (m_openingOwnTurn && BattleEntryInfo::vsCPU() && !TutorialFlow::Instance && m_GridManager &&
        m_GridManager->currentScale() < m_mapScale)
        PushProc(turnCount(), std::make_shared<PROC_GridScaling>(m_mapScale));
    if (!BattleEntryInfo::isServerSiege()) {
        // Back in a battle on the other side's turn, the lord waits where his own army stands, not on some corner of
        // the map that the board opens on.
        const bool backOnOtherTurn =
            replayMode == eReplayMode::None && !BattleEntryInfo::vsCPU() && m_turnCount == m_startTurnCount;
        if (corps == m_ownCorps || backOnOtherTurn) FocusFirstPlayerUnit(corps);
    }
    m_noGridFocusPlayer = true;
    PushCallback([this] {
        m_openingOwnTurn = false;
        const bool computerActs = m_battle->GetTurnCorps(turnCount()) != m_ownCorps;
        if (isFinished || (BattleEntryInfo::vsCPU() && (computerActs || m_enablePlayerAI))) {
            m_waitConfirmProc = true;
            KeepAutoSwitchAtHand();
        } else {
            DispTurnUI();
        }
        AskReturnHeldForTurn();
    });
    SetMode(corps == BattleUtil::eCorps::East ? eMode::EastTurn : eMode::WestTurn, true);
}

void BattleMainManager::ClearUIProcforTurnProc(bool abortProc) {
    PushCallback([this, abortProc] {
        if (abortProc) AbortProc();
        DeactiveWaitEffect();
        CallUpImmediateAll();
        PushProc(std::make_shared<PROC_UnselectUnit>(true, false));
        HideTurnUI(false, true, true);
        HideWaitPlayer(false);
        HideSkillRecordWindow();
        m_updateLocalTurn = true;
    });
}

void BattleMainManager::SetCorpsDirection() {
    const auto face = [this](BattleUtil::eCorps corps, const BattleUnit* target) {
        for (BattleUnit* unit : m_battle->units.EastOrWestList(corps)) {
            if (unit->isDead() || unit->UnitType != eUnitType::Normal || unit->init_dir != eDirection::eNone) continue;
            if (target) PROC_SetDirection(unit, target->GetGridPos()).Exec();
        }
    };
    const auto first = [this](BattleUtil::eCorps enemy) -> const BattleUnit* {
        if (m_battle->settings.isUnitedFront) {
            const auto enemies = m_battle->units.CorpsList(BattleUtil::eCorps::Enemy);
            return enemies.empty() ? nullptr : enemies.front();
        }
        const auto& list = m_battle->units.EastOrWestList(enemy);
        return list.empty() ? nullptr : list.front();
    };
    face(BattleUtil::eCorps::West, first(BattleUtil::eCorps::East));
    face(BattleUtil::eCorps::East, first(BattleUtil::eCorps::West));
}

// ---- The player's units

std::vector<BattleUnit*> BattleMainManager::GetPlayerUnit() const {
    return m_battle->units.GetUnitList(m_battle->settings.playerID);
}

void BattleMainManager::SetPlayerCommandable(bool flg, bool init) {
    for (BattleUnit* unit : GetPlayerUnit()) {
        if (!unit) continue;
        const size_t slot = static_cast<size_t>(unit->deckID);
        if (unit->isDead()) {
            PlayerMarkDeactivate(*unit);
            if (slot < m_bPlayerCommandable.size()) m_bPlayerCommandable[slot] = false;
            if (m_playerSettingController) m_playerSettingController->UpdateButton(*unit, false);
            continue;
        }
        if (!init || (unit->noMoveCnt != 1 && flg)) {
            SetPlayerCommandable(*unit, flg);
        } else {
            HidePlayerCommandable(*unit);
        }
    }
}

void BattleMainManager::SetPlayerCommandable(BattleUnit& unit, bool flg) {
    const bool myTurn = m_battle->GetTurnCorps(turnCount()) == m_ownCorps;
    if ((flg && !myTurn) || unit.UnitType != eUnitType::Normal || BattleEntryInfo::isUnitedSiege()) return;
    const Ref<BattleUnitIconManager> icons = GetIconManager();
    if (unit.userID != m_battle->settings.playerID) {
        if (icons && unit.corps == m_ownCorps) icons->SetActionColor(unit, flg);
        // The ally's figure shows for itself whether it has acted (BattleUnitObject).
        return;
    }
    // A deck id outside the slots has no flag to keep.
    const size_t slot = static_cast<size_t>(unit.deckID);
    const bool spent = unit.enteredMove || unit.enteredAction;
    if (flg && !spent) {
        DispPlayerCommandable(unit);
        if (slot < m_bPlayerCommandable.size()) m_bPlayerCommandable[slot] = true;
        if (icons && unit.corps == m_ownCorps) icons->SetActionColor(unit, true);
    } else if (!flg && (spent || !myTurn)) {
        HidePlayerCommandable(unit);
        if (slot < m_bPlayerCommandable.size()) m_bPlayerCommandable[slot] = false;
        if (icons && unit.corps == m_ownCorps) icons->SetActionColor(unit, false);
    }
    // The question whether to end the turn once every unit is spent follows the accepted act (EndTurnWhenAllActed).
}

}  // namespace tw
