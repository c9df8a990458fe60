// The end of a battle on the screen: the end banner, the judgement and the win dialogue, and the confirmation of the
// result that leads back to the town or into the next battle of a series.
#include <fmt/format.h>
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/flow/BattleResults.h"
#include "game/battle/hud/result/BattleResultMiniWindow.h"
#include "game/battle/hud/result/BattleResultWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/TalkStep.h"
#include "game/battle/siege/BattleSiegeFlow.h"
#include "game/core/LocalClock.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleDataManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_talk.h"
#include "game/title/CharaMessage.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/ScreenKit.h"

namespace tw {
namespace {

/// Seconds that the end banner stands before the end effect, and the longest that the result effects are waited for.
constexpr float kEndMessageSeconds = 1.6f;
constexpr float kResultEffectSeconds = 5;

PlayerDataManager& Player() {
    return UserDataManager::Instance().GetPlayerDataManager();
}

/// The tutorial's states in which it shows the win, and in which it sends the player back to the town.
constexpr int kTutorialDispWinEffect = 215;
constexpr int kTutorialTouchReturnCastle = 255;

bool IsTutorialAtBattleEnd(int state) {
    return state == kTutorialDispWinEffect || state == kTutorialTouchReturnCastle;
}

}  // namespace

BattleMainManager::eEndType BattleMainManager::EndType(GameServer::eBattleResultReason reason, int rule) {
    using enum GameServer::eBattleResultReason;
    if (reason == Fall) return eEndType::Occupation;
    if (reason == Destroy) return rule == 3 ? eEndType::BossBattle : eEndType::Annihilation;
    if (reason == Timeup && rule == 4) return eEndType::DefenceSuccess;
    return eEndType::TimeUp;
}

bool BattleMainManager::IsWon() const {
    using enum GameServer::eBattleWinSide;
    return (m_winSide == East && m_ownCorps == BattleUtil::eCorps::East) ||
           (m_winSide == West && m_ownCorps == BattleUtil::eCorps::West);
}

bool BattleMainManager::IsWonSiege() const {
    using enum GameServer::eWTBattleResult;
    return m_winSideUS == WIN_EAST || m_winSideUS == WIN_WEST;
}

BattleMainManager::eEndType BattleMainManager::SiegeEndType(GameServer::eWTBattleResultReason reason, int rule) {
    using enum GameServer::eWTBattleResultReason;
    if (reason == FALL) return eEndType::Occupation;
    if (reason == DESTROY) return rule == 3 ? eEndType::BossBattle : eEndType::Annihilation;
    return eEndType::TimeUp;
}

bool BattleMainManager::hasRivalSides() const {
    return m_siegeFlow && m_siegeFlow->hasRivalSides();
}

std::optional<int> BattleMainManager::soleSiegeSide() const {
    return m_siegeFlow ? m_siegeFlow->soleSide() : std::nullopt;
}

std::string BattleMainManager::SiegeJudgementText(int eastPoints, int westPoints) {
    // A tie goes to West.
    const char* winner = eastPoints > westPoints ? "[ff4000]東軍[-]" : "[0040ff]西軍[-]";
    return fmt::format("[ff4000]東軍[-] {}ポイント、[0040ff]西軍[-] {}ポイント\nよって、{} の勝利ですじゃ！",
                       eastPoints, westPoints, winner);
}

void BattleMainManager::SetEndMessageEffect() {
    m_modeTime = 0;
    // A result that answers a second time after the finish has begun enters it again. The banner that stands then
    // goes first: its handle is about to be replaced, and nothing else would ever take it off the screen.
    if (m_animEffectManager && m_battleEndMessageEffHandler != 0)
        m_animEffectManager->Deactivate(m_battleEndMessageEffHandler);
    m_battleEndMessageEffHandler = 0;
    if (BattleEntryInfo::isServerSiege() && !TutorialFlow::Instance) {
        m_endType = SiegeEndType(m_resultReasonUS, static_cast<int>(m_battle->settings.regulation->rule));
        if (m_animEffectManager) {
            m_battleEndMessageEffHandler = m_animEffectManager->ActivateEndMessageEffect(
                static_cast<BattleAnimEffectManager::eEndType>(m_endType), IsWonSiege());
        }
        kit::Dim();
        m_finishEffectState = eFinishEffect::EndMessage;
        return;
    }
    if (TutorialFlow::Instance) {
        if (m_animEffectManager) {
            m_battleEndMessageEffHandler =
                m_animEffectManager->ActivateEndMessageEffect(BattleAnimEffectManager::eEndType::Annihilation, true);
        }
        m_finishEffectState = eFinishEffect::EndMessage;
        return;
    }
    const auto row =
        BattleEntryInfo::vsCPU() ? cpu_battle_list::Get(BattleEntryInfo::regulation()->battle_id) : nullptr;
    const int rule = row ? row->m_Rule : static_cast<int>(m_battle->settings.regulation->rule);
    m_endType = EndType(m_resultReason, rule);
    if (m_animEffectManager) {
        m_battleEndMessageEffHandler = m_animEffectManager->ActivateEndMessageEffect(
            static_cast<BattleAnimEffectManager::eEndType>(m_endType), IsWon());
    }
    kit::Dim();
    m_finishEffectState = eFinishEffect::EndMessage;
}

void BattleMainManager::UpdateBattleFinish() {
    switch (m_finishEffectState) {
        case eFinishEffect::WaitEndMessage:
            if (!TutorialFlow::Instance || IsTutorialAtBattleEnd(TutorialFlow::Instance->GetState())) {
                kit::Dim();
                SetEndMessageEffect();
            }
            break;
        case eFinishEffect::EndMessage:
            if (m_modeTime <= kEndMessageSeconds) break;
            // The end message stays until it is stopped.
            if (m_animEffectManager) {
                m_animEffectManager->Deactivate(m_battleEndMessageEffHandler);
                m_battleEndEffHandler = m_animEffectManager->ActivateEndEffect();
            }
            m_battleEndMessageEffHandler = 0;
            m_finishEffectState = eFinishEffect::EndBattle;
            break;
        case eFinishEffect::EndBattle: UpdateFinishEndBattle(); break;
        case eFinishEffect::Result: UpdateFinishResult(); break;
        case eFinishEffect::WaitClose: UpdateFinishWaitClose(); break;
        case eFinishEffect::DispJudgement:
            if (CharaMessage::Instance &&
                CharaMessage::Instance->GetWindowState() != CommonWindowController::eWindowState::eClose) {
                if (CharaMessage::Instance->GetAnswer() == CharaMessage::eAnswer::eEnd) CharaMessage::Instance->Close();
                break;
            }
            m_modeTime = 0;
            StartSiegeResultEffects();
            break;
        case eFinishEffect::None:
        case eFinishEffect::WinTalk: break;
    }
}

void BattleMainManager::UpdateFinishEndBattle() {
    if (IsPlayingEffect(m_battleEndEffHandler)) return;
    m_battleEndEffHandler = 0;
    if (watchingMode) {
        m_finishEffectState = eFinishEffect::None;
        SetMode(eMode::ResultConfirmation, true);
        return;
    }
    m_modeTime = 0;
    if (BattleEntryInfo::isServerSiege()) {
        // Two rival sides are judged by their fierce points before the result. A siege fought on one front has no
        // rival: the advisor would read out the points of a side that never had a lord.
        if (!IsWonSiege() || !hasRivalSides()) {
            StartSiegeResultEffects();
        } else {
            SetJudgementEffect();
        }
        return;
    }
    if (m_animEffectManager) {
        const GameServer::eBattleResult result =
            m_winSide == GameServer::eBattleWinSide::Draw || m_winSide == GameServer::eBattleWinSide::None
                ? GameServer::eBattleResult::Draw
            : IsWon() ? GameServer::eBattleResult::Win
                      : GameServer::eBattleResult::Lose;
        const bool isAbort = m_resultReason == GameServer::eBattleResultReason::Abort;
        m_battleResultCommonEffHandler = m_animEffectManager->ActivateResultCommonEffect(result, m_ownCorps, isAbort);
        m_battleResultEffHandler = m_animEffectManager->ActivateResultEffect(result, isAbort);
    }
    m_finishEffectState = eFinishEffect::Result;
}

void BattleMainManager::UpdateFinishWaitClose() {
    // The victory talk, if any, is read to its end first.
    if (CharaMessage::Instance &&
        CharaMessage::Instance->GetWindowState() != CommonWindowController::eWindowState::eClose)
        return;
    m_finishEffectState = eFinishEffect::None;
    if (OfferAlliance()) return;
    if (BattleEntryInfo::isServerSiege() &&
        (m_winSideUS == GameServer::eWTBattleResult::WIN_ENEMY || m_winSideUS == GameServer::eWTBattleResult::NONE)) {
        // A siege that nobody won has nothing to confirm: the lords go home.
        ReturnToCastle(true);
        LocalSaveDataManager::Instance().Save(0);
        if (LocalClock::IsReturnTitle()) m_MoveState = MOVE_TITLE;
        return;
    }
    SetMode(eMode::ResultConfirmation, true);
}

void BattleMainManager::SetJudgementEffect() {
    kit::Dim(clsCommonDefine::eLayer::UiLowGame);
    if (CharaMessage::Instance) {
        CharaMessage::Instance->SetUp(SiegeJudgementText(fiercePoint[0], fiercePoint[1]), eEmission::eAngry, true);
        CharaMessage::Instance->Open();
    }
    m_finishEffectState = eFinishEffect::DispJudgement;
}

void BattleMainManager::StartSiegeResultEffects() {
    using enum GameServer::eWTBattleResult;
    GameServer::eWTBattleResult shown =
        BattleResultWindow::Instance ? BattleResultWindow::Instance->GetResultUS() : m_winSideUS;
    if (TutorialFlow::Instance) shown = m_ownCorps == BattleUtil::eCorps::West ? WIN_WEST : WIN_EAST;
    // The effects speak of a win, a loss or a draw as the player's side sees them.
    const bool own = (shown == WIN_EAST && m_ownCorps == BattleUtil::eCorps::East) ||
                     (shown == WIN_WEST && m_ownCorps == BattleUtil::eCorps::West);
    const GameServer::eBattleResult result = shown == NONE ? GameServer::eBattleResult::Draw
                                             : own         ? GameServer::eBattleResult::Win
                                                           : GameServer::eBattleResult::Lose;
    if (m_animEffectManager) {
        const bool isAbort = m_resultReasonUS == GameServer::eWTBattleResultReason::ABORT;
        m_battleResultCommonEffHandler = m_animEffectManager->ActivateResultCommonEffect(result, m_ownCorps, isAbort);
        m_battleResultEffHandler = m_animEffectManager->ActivateResultEffect(result, isAbort);
    }
    m_finishEffectState = eFinishEffect::Result;
}

void BattleMainManager::UpdateFinishResult() {
    const bool ended = !IsPlayingEffect(m_battleResultCommonEffHandler) || !IsPlayingEffect(m_battleResultEffHandler);
    if (!ended && m_modeTime <= kResultEffectSeconds) return;
    // The banner and the scene end together.
    if (m_animEffectManager) {
        m_animEffectManager->Deactivate(m_battleResultCommonEffHandler);
        m_animEffectManager->Deactivate(m_battleResultEffHandler);
    }
    m_battleResultCommonEffHandler = m_battleResultEffHandler = 0;
    const auto talk = BattleEntryInfo::vsCPU() ? cpu_battle_list_talk::Get(BattleEntryInfo::regulation()->id) : nullptr;
    if (BattleEntryInfo::vsCPU() && IsWon() && talk && talk->m_WinBattleTalkID > 0) {
        PushProc(m_turnCount, std::make_shared<PROC_Talk>(talk->m_WinBattleTalkID, true));
        m_finishEffectState = eFinishEffect::WinTalk;
        PushCallback([this] {
            kit::Dim();
            m_finishEffectState = eFinishEffect::WaitClose;
        });
        return;
    }
    m_finishEffectState = eFinishEffect::WaitClose;
}

bool BattleMainManager::IsResultStillShown() {
    if (m_RetryRefusal.Dismissed()) {
        // A refused retry has hidden the result window: the battle is left.
        BattleResultWindow* window = BattleResultWindow::Instance.Get();
        if (window && window->Object()->LocalScale().x == 0 && window->isOpen()) window->Close();
        return true;
    }
    if (ErrorWindow* error = ErrorWindow::Instance.Get(); error && error->isOpen()) {
        // Any other message holds the confirmation too; one that nobody waits on, as a refused continue's, closes
        // once it is read.
        error->CloseIfAnswered(error->Standing());
        return true;
    }
    // The player closes the result window to go on.
    return (BattleResultWindow::Instance && BattleResultWindow::Instance->isOpen()) ||
           (BattleResultMiniWindow::Instance && BattleResultMiniWindow::Instance->isOpen());
}

void BattleMainManager::PayBattleHelper() {
    const auto regulation = BattleEntryInfo::regulation();
    ShowLoading(true);
    KickLocalBattleSupportBonus(Player().battleHelper->playerId);
    Player().battleHelper.reset();
    m_turnCount = 0;
    BattleEntryInfo::Clear(true, regulation && regulation->rb_id > 0);
    ClearProc();
    UserDataManager::Instance().GetBattleDataManager().mapDataList = BattleEntryInfo::mapDataList();
    Save();
}

void BattleMainManager::LeaveResultForTown(bool raid, BattleUtil::RaidData* raidData, bool won) {
    Player().consecutiveWinNum = 0;
    Player().consecutiveTurn = 0;
    Player().battleHelper.reset();
    if (raid) Player().battleHelper_raid.reset();
    if (raidData && !won) {
        if (raidData->mission_id == 0) ReleaseRaidDeck(*raidData);
        BattleEntryInfo::ClearPlayerData();
    }
    ReturnToCastle(true);
    LocalSaveDataManager::Instance().Save(0);
    if (TutorialFlow::Instance) {
        TutorialFlow::BattleDid(TutorialFlow::eBattleAction::ReturnCastle);
    } else if (LocalClock::IsReturnTitle()) {
        m_MoveState = MOVE_TITLE;
    }
}

void BattleMainManager::UpdateResultConfirmation() {
    if (IsResultStillShown()) return;
    const auto regulation = BattleEntryInfo::regulation();
    if (BattleEntryInfo::isServerSiege()) {
        if (BattleResultWindow::Instance) BattleResultWindow::Instance->Delete();
        return GetAll();
    }
    // A lost raid keeps its losses and its enemies' damage for the next try.
    const bool raid = regulation && regulation->rb_id > 0;
    const bool won = m_resultData.result == GameServer::eBattleResult::Win;
    BattleUtil::RaidData* raidData = raid ? Player().FindRaidData(regulation->rb_id) : nullptr;
    if (raidData && !won && !m_raidLossKept) {
        RaidLost(*raidData, createRaidUnitData());
        m_raidLossKept = true;
    }
    // The helper earns its bonus; the confirmation then goes on without it.
    if (!TutorialFlow::Instance && BattleEntryInfo::vsCPU() && Player().battleHelper) return PayBattleHelper();
    if (GoToNextOfSeries(m_resultData)) return;
    if (regulation && regulation->consecutive_battle_id >= 1) {
        // The series is over: the treasure box that its end drew is in the lord's record, which the town's present
        // box lists and counts.
        if (BattleResultWindow::Instance) BattleResultWindow::Instance->Delete();
        return GetAll();
    }
    LeaveResultForTown(raid, raidData, won);
}

}  // namespace tw
