#include "game/battle/siege/BattleSiegeFlow.h"

#include <fmt/format.h>

#include "engine/Time.h"
#include "game/battle/command/CommandDialogs.h"
#include "game/battle/command/ContinueSteps.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleUnitMessage.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleAimWindow.h"
#include "game/battle/hud/BattleConfirmContinueWindow.h"
#include "game/battle/hud/BattleEstateDispController.h"
#include "game/battle/hud/BattleSkillStringWindow.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/BattleWaitPlayerController.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/battle/hud/result/BattleResultWindow.h"
#include "game/battle/playback/AttackSteps.h"
#include "game/battle/playback/DeathSteps.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/MoveSteps.h"
#include "game/battle/siege/SiegeActSteps.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/core/LocalClock.h"
#include "game/core/SoundManager.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/master/cpu_building_unit.h"
#include "game/net/GameServer.h"
#include "game/rules/turn/SiegeRules.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadingIndicater.h"
#include "messages/siege.h"

namespace tw {
namespace {

using GameServer::eAct;
using GameServer::eResult;
using GameServer::eWTBattleStatus;
using RDHTypes::WTBHistory;
using RDHTypes::WTBUnitData;

constexpr const char* kConfirmTitle = "確認";
/// The drums of the battle's start.
constexpr auto kStartSound = static_cast<SoundManager::eSE>(16);
constexpr const char* kSentAway = "強制退場となりました\n城下町へ帰還します";
constexpr const char* kRetryToList =
    "通信エラーが発生しました。\n再試行しますか？\n※いいえを選ぶと攻城戦一覧へ戻ります。";
constexpr const char* kRetryToTown = "通信エラーが発生しました。\n再試行しますか？\n※いいえを選ぶと城下町へ戻ります。";
/// The device ends a turn this long before the server does, so that its act arrives in time.
constexpr TimeSpan kTurnEndMargin = TimeSpan::FromSeconds(4);
/// Before a siege's rules come, it closes this long after the regulation's limit.
constexpr TimeSpan kClosingAfterLimit = TimeSpan::FromMinutes(10);
constexpr TimeSpan kClosingAfterEnd = TimeSpan::FromSeconds(10);
/// The pause before the server is asked again while it moves the siege on.
constexpr float kBusyPause = 1.5f;
/// A played entry's pause, so that each act can be followed.
constexpr float kEntryPause = 0.3f;
constexpr float kFocusSeconds = 0.5f;
/// In the siege's last minute a fallen lord can no longer come back.
constexpr TimeSpan kLastMinute = TimeSpan::FromSeconds(60);
constexpr float kNoticeHeight = 288;
constexpr const char* kEnemySoon = "まもなく敵軍の行動です";
/// The garrison's notice stands this far under the skill caption, over the board.
constexpr float kEnemySoonHeight = -55;
constexpr Color kEnemySoonColor = Color::FromBytes(255, 76, 255);

bool IsTowerRecord(const WTBUnitData& record) {
    return record.buildingType == static_cast<int>(eUnitType::Tower) + 1;
}

/// The one-button error window, whose button the screen's error modes wait on before going home.
void ShowError(const char* text) {
    if (!ErrorWindow::Instance) return;
    ErrorWindow::Instance->SetText(text);
    ErrorWindow::Instance->Open("UI_main_text_030");
}

void ShowLoading(bool shown) {
    if (!LoadingIndicater::Instance) return;
    shown ? LoadingIndicater::Instance->Activate(true) : LoadingIndicater::Instance->Deactivate();
}

/// A callback that reaches the screen's siege flow, or does nothing once the screen or its flow is gone.
template <class Reply>
std::function<void(Reply&)> ToFlow(void (BattleSiegeFlow::*method)(Reply&)) {
    return [screen = BattleMainManager::Instance(), method](Reply& reply) {
        if (!screen || screen->mode() == BattleMode::None || !screen->siegeFlow()) return;
        (screen->siegeFlow()->*method)(reply);
    };
}

/// A step's callback that reaches the flow through the screen, so that it does nothing once either is gone.
std::function<void()> Later(void (BattleSiegeFlow::*method)()) {
    return [screen = BattleMainManager::Instance(), method] {
        if (screen && screen->siegeFlow()) (screen->siegeFlow()->*method)();
    };
}

}  // namespace

BattleSiegeFlow::BattleSiegeFlow(BattleMainManager& screen)
    : m_screen(screen),
      m_worldMessages(std::make_unique<SiegeWorldMessages>()),
      m_steps(std::make_unique<SiegeActSteps>(screen, *m_worldMessages)),
      m_question(std::make_unique<CommandQuestion>()) {}

BattleSiegeFlow::~BattleSiegeFlow() = default;

void BattleSiegeFlow::Setup() {
    const auto regulation = BattleEntryInfo::regulation();
    m_fieldId = BattleEntryInfo::battleFieldId();
    m_screen.m_turnCount = 1;
    m_screen.battle().turnCount = 1;
    // Until the siege's rules come, it closes this long after the regulation's limit.
    m_screen.m_turnChangeTime =
        (regulation ? regulation->rb_limit_time : LocalClock::GetNowTime()) + kClosingAfterLimit;
    // A spectator is shown the siege from before its first entry.
    m_watching = m_screen.watchingMode;
    m_historyID = m_watching ? -1 : BattleEntryInfo::current() ? BattleEntryInfo::current()->localHistory : 0;
    m_screen.m_focusOwn_AtStartTurn = !m_watching;
    m_screen.battle().settings.playerID = LocalSaveDataManager::GetSystemData().playerID;
}

// ---- The loading chain

void BattleSiegeFlow::LoadBattleInfo_US() {
    m_screen.SetMode(BattleMode::WaitRecieveBattleInfo, true);
    GameServer::Wtb::Info(
        ToFlow(&BattleSiegeFlow::CallbackLoadBattleInfo_US), {.fieldId = m_fieldId}, GameServer::eRetry::None,
        {eResult::BATTLE_FIELD_NOT_EXIST, eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING, eResult::ERROR});
    ShowLoading(true);
}

void BattleSiegeFlow::CallbackLoadBattleInfo_US(RDHWtbInfo& reply) {
    switch (SiegeLoadStepOf(reply, false)) {
        case SiegeLoadStep::AskAgainShortly: return RetryAfter(kBusyPause, [this] { LoadBattleInfo_US(); });
        case SiegeLoadStep::OfferRetry:
        case SiegeLoadStep::Finished: return OfferRetry([this] { LoadBattleInfo_US(); }, kRetryToList);
        case SiegeLoadStep::GoOn: break;
    }
    m_mapID = reply.map_id;
    // East and West as one front against the castle: who is whose ally, whose words are logged, whether fierce
    // points are counted.
    m_screen.battle().settings.isUnitedFront = reply.friend_side == GameServer::eWTBFriendSide::EAST_WEST;
    // The aim of the siege, which its sides decide.
    if (m_screen.aimWindow()) m_screen.aimWindow()->Setup();
    m_screen.m_turnChangeTime = reply.end_date + kClosingAfterEnd;
    // A siege entered in its last minute tells at once that nobody comes back any more.
    m_lateEntry = (m_screen.m_turnChangeTime - LocalClock::GetNowTime()) <= kLastMinute;
    m_contTime = reply.contTime;
    m_dispNoContinue = m_contTime < 1;
    m_status = reply.status;
    m_screen.SetMode(BattleMode::WaitFirstLoadTurnInfo, true);
    LoadMapData_US();
}

void BattleSiegeFlow::LoadMapData_US() {
    const BattleDataManager::MapList& maps = BattleEntryInfo::mapDataList();
    if (maps) {
        const auto stored = std::ranges::find(*maps, m_mapID, &BattleMapDataStructure::mapId);
        if (stored != maps->end()) {
            m_screen.CreateMap(*stored);
            return GetNow();
        }
    }
    GameServer::Wtb::Map(ToFlow(&BattleSiegeFlow::CallbackGetMapData_US), {.id = m_mapID}, GameServer::eRetry::None,
                         {eResult::BATTLE_MAP_NOT_EXIST, eResult::ERROR});
    ShowLoading(true);
}

void BattleSiegeFlow::CallbackGetMapData_US(RDHBattleGetmap& reply) {
    // A refused or broken map is never stored, or every later siege on it would be built from it.
    if (!IsUsableSiegeMap(reply)) return OfferRetry([this] { LoadMapData_US(); }, kRetryToList);
    BattleDataManager::MapList& maps = BattleEntryInfo::mapDataList();
    if (!maps) maps = std::make_shared<std::vector<BattleMapDataStructure>>();
    maps->push_back(BattleMapDataStructure::FromReply(reply, m_mapID));
    m_screen.CreateMap(maps->back());
    GetNow();
}

void BattleSiegeFlow::GetNow() {
    if (m_watching) {
        GameServer::Wtb::Beginning(ToFlow(&BattleSiegeFlow::CallbackBeginning), {.fieldId = m_fieldId},
                                   GameServer::eRetry::None,
                                   {eResult::BATTLE_FIELD_NOT_STARTED, eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING,
                                    eResult::BATTLE_FIELD_NOT_EXIST, eResult::ERROR});
        return ShowLoading(true);
    }
    GameServer::Wtb::Now(ToFlow(&BattleSiegeFlow::CallbackGetNow), {.fieldId = m_fieldId}, GameServer::eRetry::None,
                         {eResult::BATTLE_FIELD_NOT_STARTED, eResult::BATTLE_FIELD_CLOSED, eResult::BATTLE_FIELD_ABORT,
                          eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING, eResult::BATTLE_NOT_ENTRY,
                          eResult::BATTLE_FIELD_NOT_EXIST, eResult::ERROR});
    ShowLoading(true);
}

void BattleSiegeFlow::CallbackGetNow(RDHWtbNow& reply) {
    const SiegeLoadStep step = SiegeLoadStepOf(reply, true);
    if (step == SiegeLoadStep::AskAgainShortly) return RetryAfter(kBusyPause, [this] { GetNow(); });
    if (step == SiegeLoadStep::OfferRetry) return OfferRetry([this] { GetNow(); }, kRetryToTown);
    ShowLoading(false);
    // Entered before its start, the siege is waited for on the field; the units are made in their waiting look.
    const bool beforeStart = m_screen.mode() == BattleMode::WaitFirstLoadTurnInfo &&
                             m_screen.GetTimeToStartBattle().TotalSeconds() > 0 && step != SiegeLoadStep::Finished;
    if (beforeStart) m_screen.SetMode(BattleMode::BattleNotStartedYet, true);
    // The cover under which the siege table and the sortie handed over opens on the loaded field.
    m_screen.FadeIn();
    if (BattleEntryInfo::current()) BattleEntryInfo::current()->SetPlayerData(reply.players);
    CreateUnits_US(reply.units);
    SetLastMessage(reply.units);
    m_historyID = reply.histId;
    TakeWholeState(reply);
    if (step == SiegeLoadStep::Finished || m_status == eWTBattleStatus::END) return FinishSiege();
    // The view opens on the player's own unit.
    if (const BattleUnit* own = UnitOf(m_ownUid)) {
        m_screen.PushProc(std::make_shared<PROC_GridFocusing>(own->GetGridPos(), 0.0f, 0.0f, kFocusSeconds));
    }
    // Until the start the history is followed from this state on.
    if (beforeStart) return GetNext();
    m_screen.PushProc(std::make_shared<PROC_WaitTime>(kEntryPause));
    m_screen.PushCallback(Later(&BattleSiegeFlow::AfterPlayback));
}

void BattleSiegeFlow::CallbackBeginning(RDHWtbNow& reply) {
    ShowLoading(false);
    if (reply.resultCode == eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING)
        return RetryAfter(kBusyPause, [this] { GetNow(); });
    // Before its battle a siege has nothing to watch; a refused answer is never taken for a field.
    if (!reply.Succeeded()) return OfferRetry([this] { GetNow(); }, kRetryToTown);
    if (BattleEntryInfo::current()) BattleEntryInfo::current()->SetPlayerData(reply.players);
    m_wtbHistory.clear();
    m_historyID = -1;
    m_enemyTurnTime.reset();
    CreateUnits_US(reply.units);
    SetLastMessage(reply.units);
    const SiegeSides sides = SiegeSidesOf(reply.FPs, reply.boxLvs);
    m_screen.fiercePoint = sides.fiercePoint;
    m_screen.fiercePointLv = sides.boxLv;
    m_screen.FPTreasureType = sides.boxType;
    m_status = reply.status;
    // Nobody acts for the spectator: the bar of waiting lords stays away.
    m_screen.HideWaitPlayer(false);
    m_activeUid = 0;
    m_turnEnd.reset();
    m_screen.FadeIn();
    m_screen.PushCallback(Later(&BattleSiegeFlow::GetNext));
    m_screen.SetDispNotStartedYet(true);
    m_screen.DeactiveWaitEffect();
    m_screen.SetMode(BattleMode::WaitNext, true);
}

// ---- The history

void BattleSiegeFlow::GetNext() {
    // While the player decides on a continue nothing else is asked.
    if (m_waitingForNext || m_continuing) return;
    // Dropping every request would drop the reboot's too: it is asked again in place of the history.
    if (m_status == eWTBattleStatus::BATTLE && m_rebootRequestInFlight &&
        m_screen.rebootState() == BattleRebootState::FadeWait) {
        return RequestRebootForce();
    }
    m_waitingForNext = true;
    if (m_status == eWTBattleStatus::BATTLE) GameServer::ClearAllRequest();
    if (m_screen.mode() != BattleMode::BattleNotStartedYet) m_screen.SetMode(BattleMode::WaitNext, true);
    if (m_watching) {
        return GameServer::Wtb::Replay_Next(
            ToFlow(&BattleSiegeFlow::CallbackReplayNext), {.historyId = m_historyID, .fieldId = m_fieldId},
            GameServer::eRetry::None,
            {eResult::BATTLE_FIELD_CLOSED, eResult::BATTLE_FIELD_ABORT, eResult::BATTLE_FIELD_NOT_STARTED,
             eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING, eResult::BATTLE_FIELD_NOT_EXIST, eResult::ERROR});
    }
    GameServer::Wtb::Next(ToFlow(&BattleSiegeFlow::CallbackGetNext), {.historyId = m_historyID, .fieldId = m_fieldId},
                          GameServer::eRetry::None,
                          {eResult::BATTLE_FIELD_CLOSED, eResult::BATTLE_FIELD_ABORT, eResult::BATTLE_FIELD_NOT_STARTED,
                           eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING, eResult::BATTLE_NOT_ENTRY, eResult::ERROR});
}

void BattleSiegeFlow::AskAgain() {
    m_waitingForNext = false;
    GetNext();
}

void BattleSiegeFlow::CallbackGetNext(RDHWtbNext& reply) {
    m_waitingForNext = false;
    m_screen.m_modeTime = 0;
    using enum eResult;
    if (reply.resultCode == BATTLE_NOT_ENTRY) {
        // The server has sent the player away: his turns ran out, or he left on another device.
        ShowError(kSentAway);
        m_screen.SetMode(BattleMode::ErrorBattleDeleted, true);
        return;
    }
    const bool closed = reply.resultCode == BATTLE_FIELD_CLOSED || reply.resultCode == BATTLE_FIELD_ABORT;
    if (!reply.Succeeded() && !closed) return NextFailed();
    m_nextPacing.Succeeded();
    m_ejectLimits = reply.ejectLimits;
    SetEnemyTimeLater(reply.nextEnemyTime);
    const eWTBattleStatus status = closed ? eWTBattleStatus::END : reply.status;
    if (m_screen.mode() == BattleMode::BattleNotStartedYet && status >= eWTBattleStatus::BATTLE) BeginBattle();
    AddWtbHistory(reply.histories, reply.turnEndTime, status);
}

void BattleSiegeFlow::BeginBattle() {
    m_screen.SetDispNotStartedYet(true);
    m_screen.DeactiveWaitEffect();
    m_screen.EndUnitDisp_waitStartBattle();
    // The log, put away while the siege was waited for, is at hand again.
    if (m_screen.logWindow()) m_screen.logWindow()->DispOn();
    m_screen.SetMode(BattleMode::PlayingAllyAction, true);
    if (!m_screen.isFinished && m_screen.m_animEffectManager) {
        m_screen.m_animEffectManager->ActivateStartEffect();
        if (SoundManager::Instance) SoundManager::Instance->PlaySe(kStartSound);
    }
}

void BattleSiegeFlow::NextFailed() {
    if (const std::optional<float> pause = m_nextPacing.Failed()) return RetryAfter(*pause, [this] { GetNext(); });
    OfferRetry([this] { GetNext(); }, kRetryToTown);
}

void BattleSiegeFlow::CallbackReplayNext(RDHWtbNext& reply) {
    m_waitingForNext = false;
    m_screen.m_modeTime = 0;
    if (!reply.Succeeded()) return NextFailed();
    m_nextPacing.Succeeded();
    ShowLoading(false);
    m_screen.ClearProc();
    m_turnEnd.reset();
    m_steps->backgroundCreateTurnProcReplayAct(reply.histories, [this](const WTBHistory& entry) -> BattleUnit* {
        BattleUnit* unit = CreateUnitUS_Entrant(*entry.unit);
        if (unit && entry.player && BattleEntryInfo::current())
            BattleEntryInfo::current()->AddPlayerData(*entry.player);
        return unit;
    });
    m_wtbHistory = reply.histories;
    // A siege still running goes on from the last entry played, once its result says it has not ended.
    for (const auto& entry : reply.histories) {
        if (entry) m_historyID = std::max(m_historyID, entry->id);
    }
    m_status = reply.status;
    m_screen.SetMode(BattleMode::PlayingReplayAction, true);
    m_screen.isFinished = true;
    PushBackgroundCallback(Later(&BattleSiegeFlow::FinishSiege));
}

SiegeScanContext BattleSiegeFlow::ScanContext() const {
    const BattleUnit* own = UnitOf(m_ownUid);
    return {.ownUid = m_ownUid,
            .ownPlayerId = m_screen.battle().settings.playerID,
            .ownDeckId = own ? own->deckID : 0,
            .ownSide = m_screen.ownCorps() == BattleUtil::eCorps::West ? SiegeSide::West : SiegeSide::East,
            .activeUid = m_activeUid,
            .sideOf = [this](int uid) -> std::optional<SiegeSide> {
                const BattleUnit* unit = UnitOf(uid);
                if (!unit) return std::nullopt;
                return unit->corps == BattleUtil::eCorps::Enemy  ? SiegeSide::Enemy
                       : unit->corps == BattleUtil::eCorps::West ? SiegeSide::West
                                                                 : SiegeSide::East;
            }};
}

void BattleSiegeFlow::AddWtbHistory(const Histories& batch, const std::optional<DateTime>& turnEnd,
                                    eWTBattleStatus status) {
    m_status = status;
    m_turnEnd = turnEnd ? std::optional(*turnEnd - kTurnEndMargin) : std::nullopt;
    const SiegeBatchScan scan = ScanSiegeBatch(batch, m_historyID, ScanContext());
    if (scan.isNew) {
        for (const auto& entry : batch) {
            if (entry && (m_wtbHistory.empty() || entry->id > m_wtbHistory.back()->id)) m_wtbHistory.push_back(entry);
        }
        for (const auto& entrant : scan.entrants) {
            if (entrant->unit && !UnitOf(entrant->unit->uid)) CreateUnitUS_Entrant(*entrant->unit);
        }
        // A tower is made at once, since later acts of the batch may strike it; its build's step shows it.
        for (const auto& entry : batch) {
            if (entry && entry->act && entry->act->act == eAct::Tower && entry->unit && !UnitOf(entry->unit->uid))
                CreateUnitUS_Entrant(*entry->unit);
        }
        // The garrison's run is played up to the next lord's entry; what follows it comes again.
        const int end =
            scan.first >= 0 && scan.removeNextActCount > 0 ? scan.removeNextActCount : static_cast<int>(batch.size());
        for (int i = 0; i < end; ++i) {
            if (batch[i] && !batch[i]->message.empty())
                if (BattleUnit* speaker = UnitOf(batch[i]->uid))
                    m_screen.LogComment(m_screen.m_turnCount, speaker, batch[i]->message, false);
        }
        const bool ownFalls = OwnUnitFalls(batch, end);
        // The acts play in the background. Once they no longer concern the player the flow goes on (his turn, or
        // the next request) while the rest plays behind; a batch with the garrison's acts or his fall plays whole.
        bool started = false;
        if (scan.first >= 0) {
            m_steps->backgroundCreateTurnProc_US(batch, scan.first, scan.removeNextActCount);
        } else if (ownFalls || m_status == eWTBattleStatus::END) {
            m_steps->backgroundCreateTurnProcAllyAct(batch);
        } else {
            m_steps->backgroundCreateTurnProcAllyAct(batch, Later(&BattleSiegeFlow::AfterPlayback), &started);
        }
        m_screen.PushProcBackground(1, std::make_shared<PROC_WaitTime>(kEntryPause), 0);
        if (ownFalls) PushBackgroundCallback(Later(&BattleSiegeFlow::OwnUnitFell));
        m_historyID = SiegeHistoryIdAfter(m_historyID, batch, scan);
        for (int i = end - 1; i >= 0; --i) {
            if (batch[i] && !batch[i]->turns.empty()) {
                m_activeUid = SiegeNextActor(batch[i]->turns);
                m_turns = batch[i]->turns;
                m_turnsChanged = true;
                break;
            }
        }
        if (m_status == eWTBattleStatus::END) return PushBackgroundCallback(Later(&BattleSiegeFlow::FinishSiege));
        if (started) return;
        if (scan.first >= 0 || ownFalls) return PushBackgroundCallback(Later(&BattleSiegeFlow::AfterPlayback));
    }
    if (m_status == eWTBattleStatus::END) {
        m_screen.PushCallback(Later(&BattleSiegeFlow::FinishSiege));
        return;
    }
    m_screen.PushCallback(Later(&BattleSiegeFlow::AfterPlayback));
}

void BattleSiegeFlow::PushBackgroundCallback(std::function<void()> callback) {
    m_screen.PushProcBackground(1, std::make_shared<PROC_Callback>(std::move(callback)), 0);
}

BattleUnit* BattleSiegeFlow::UnitOf(int uid) const {
    if (uid == 0) return nullptr;
    for (BattleUnit* unit : m_screen.battle().units.unitList()) {
        if (unit && unit->serialID == uid) return unit;
    }
    return nullptr;
}

bool BattleSiegeFlow::OwnUnitFalls(const Histories& batch, int end) const {
    const BattleUnit* own = UnitOf(m_ownUid);
    if (!own) return false;
    bool fallen = false;
    for (int i = 0; i < end && i < std::ssize(batch); ++i) {
        if (!batch[i] || !batch[i]->act) continue;
        // A revival in the same batch stands him up again.
        if (batch[i]->act->act == eAct::Revive && batch[i]->uid == m_ownUid) fallen = false;
        for (const RDHTypes::ActResult& result : batch[i]->results) {
            if (own->IsSameUnit(result.playerId, result.deckId) && result.remainHp < 1) fallen = true;
        }
    }
    return fallen;
}

void BattleSiegeFlow::AfterPlayback() {
    m_screen.battle().units.SetTransparentBuildingUnit();
    if (m_status == eWTBattleStatus::END) return FinishSiege();
    if (m_status == eWTBattleStatus::BATTLE || m_status == eWTBattleStatus::BATTLE_EXTEND) m_screen.DispRemainEnemy();
    if (m_turnsChanged) {
        m_turnsChanged = false;
        m_screen.ForwardWaitPlayer(m_turns, m_ejectLimits);
        m_ejectLimits.clear();
    }
    const BattleUnit* own = UnitOf(m_ownUid);
    if (m_activeUid != 0 && m_activeUid == m_ownUid && own && !own->isDead() && m_turnEnd &&
        LocalClock::GetNowTime() < *m_turnEnd) {
        return SetPlayerCommandable_US();
    }
    if (m_ownTurn) EndOwnTurn();
    GetNext();
}

void BattleSiegeFlow::SetPlayerCommandable_US() {
    BattleUnit* own = UnitOf(m_ownUid);
    if (!own) return GetNext();
    m_ownTurn = true;
    own->enteredMove = own->enteredAction = false;
    own->gridPosBeforeMove = own->GetGridPos();
    ShowLoading(false);
    m_screen.SetMode(m_screen.ownCorps() == BattleUtil::eCorps::West ? BattleMode::WestTurn : BattleMode::EastTurn,
                     true);
    m_screen.SetPlayerCommandable(*own, true);
    m_screen.DispSkillString(GameMessage::Get(Msg::UnitedSiegeOwnTurn), "");
    if (m_screen.battleStatus() && m_turnEnd) m_screen.battleStatus()->UpdateTime(*m_turnEnd);
    m_screen.PushProc_SelectUnit(own, true, true);
}

void BattleSiegeFlow::EndOwnTurn() {
    m_ownTurn = false;
    m_screen.HideSkillString();
    if (m_screen.battleStatus()) m_screen.battleStatus()->UpdateBlankTime();
    if (BattleUnit* own = UnitOf(m_ownUid)) m_screen.SetPlayerCommandable(*own, false);
}

bool BattleSiegeFlow::MayAct(const BattleUnit& unit) const {
    return m_ownTurn && unit.serialID == m_ownUid && unit.serialID == m_activeUid;
}

void BattleSiegeFlow::OwnUnitFell() {
    if (!m_dispNoContinue) return OfferContinue();
    // Too late to come back: the lord goes home.
    m_screen.ReturnToCastle(true);
    LocalSaveDataManager::Instance().Save(0);
}

void BattleSiegeFlow::OfferContinue() {
    if (m_continuing) return;
    m_continuing = true;
    m_screen.HideRemainEnemy();
    // The offer drops whatever was on its way to the server; the history is asked again after the answer.
    m_waitingForNext = false;
    ShowLoading(false);
    m_screen.SetMode(BattleMode::ConfirmContinue, true);
    m_screen.PushProcBackground(1, std::make_shared<PROC_ConfirmOneMore>(), 0);
}

void BattleSiegeFlow::ContinueFrom(const RDHWtbNow& reply, bool revived) {
    m_continuing = false;
    CreateUnits_US(reply.units);
    if (!revived) m_historyID = reply.histId;
    TakeStanding(reply);
    m_screen.ForwardWaitPlayer(reply.turns, reply.ejectLimits);
    if (revived) {
        if (BattleUnit* own = UnitOf(m_ownUid)) {
            // Held out of sight: the revival's playback stands the figure up again.
            if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*own)) figure->Hide();
            if (const Ref<BattleUnitIconManager> icons = m_screen.GetIconManager()) icons->SetAlpha(*own, 0);
        }
    }
    // The curtain that the continue closed may still be closing: it opens once it has shut.
    m_screen.PushProc(std::make_shared<PROC_FadeOut>());
    m_screen.PushProc(std::make_shared<PROC_FadeIn>());
    m_screen.PushProc(std::make_shared<PROC_WaitTime>(kEntryPause));
    m_screen.PushCallback(Later(&BattleSiegeFlow::AskAgain));
}

void BattleSiegeFlow::updateMain_US() {
    m_worldMessages->Prune();
    // The continue offer runs as a step of its own while the own unit has fallen.
    if (m_continuing) return;
    if (const std::optional<bool> yes = m_question->Answer()) {
        if (*yes) {
            ShowLoading(true);
            RetryAfter(SiegeRetryWait(Random::Shared().Value()), std::move(m_retryCallback));
        } else {
            GlobalData::GetInstance().jumpRaidTable = true;
            m_screen.ReturnToCastle(false);
        }
        return;
    }
    if (m_retryIn >= 0) {
        m_retryIn -= Time::UnscaledDelta();
        if (m_retryIn < 0 && m_retryCallback) std::exchange(m_retryCallback, nullptr)();
    }
    // A spectator has no turn, no garrison count and no continue.
    if (m_watching) return;
    TellWhenNobodyComesBack();
    UpdateRemainEnemy();
    // The player's time runs out: his turn passes, and the server tells what followed.
    if (m_ownTurn && m_turnEnd && LocalClock::GetNowTime() >= *m_turnEnd && m_screen.IsProcEnded()) {
        EndOwnTurn();
        m_screen.ChangeSelectionMode(BattleSelectionMode::Grid, true);
        GetNext();
    }
}

void BattleSiegeFlow::TellWhenNobodyComesBack() {
    using enum BattleMode;
    const BattleMode mode = m_screen.mode();
    const bool playing = mode == EastTurn || mode == WestTurn || mode == WaitNext || mode == PlayingAllyAction ||
                         mode == PlayingEnemyAction;
    if (m_dispNoContinue || !playing || m_screen.isFinished) return;
    if (m_screen.m_turnChangeTime - LocalClock::GetNowTime() > kLastMinute) return;
    m_dispNoContinue = true;
    const std::string text = GameMessage::Get(m_lateEntry ? Msg::BattleMessageUSInformCantContinue
                                                          : Msg::BattleMessageUSInformCantContinue60);
    m_worldMessages->AddWorldUnitMessage(m_screen, text, Color::White(), kNoticeHeight, 0.5f, 4);
}

void BattleSiegeFlow::SetEnemyTimeLater(DateTime when) {
    PushBackgroundCallback([screen = BattleMainManager::Instance(), when] {
        if (screen && screen->siegeFlow()) screen->siegeFlow()->SetEnemyTime(when);
    });
}

void BattleSiegeFlow::SetEnemyTime(DateTime when) {
    m_enemyTurnTime = when;
    // A time still ahead brings the notice back for when it comes.
    if (when > LocalClock::GetNowTime()) m_screen.m_dispWaitEnemyEff = true;
}

void BattleSiegeFlow::UpdateRemainEnemy() {
    using enum BattleMode;
    const BattleMode mode = m_screen.mode();
    const bool playing = mode == EastTurn || mode == WestTurn || mode == WaitNext || mode == PlayingAllyAction ||
                         mode == PlayingEnemyAction;
    if (m_screen.isFinished || !playing || !m_enemyTurnTime || !m_screen.IsRemainEnemyShown()) return;
    const int left = static_cast<int>((*m_enemyTurnTime - LocalClock::GetNowTime()).TotalSeconds());
    if (mode != PlayingEnemyAction && left <= 0 && m_screen.m_dispWaitEnemyEff) {
        m_screen.DeactivateWaitEnemy();
        const Ref<BattleAnimEffectManager>& effects = m_screen.m_animEffectManager;
        const Ref<BattleSkillStringWindow>& anchor = m_screen.skillNameWindow();
        if (effects && anchor) {
            m_screen.m_waitEnemyHandle = effects->ActivateUnitMessageEffect(
                anchor->Object()->Position(), {}, kEnemySoon, kEnemySoonColor, 0, false, {0, kEnemySoonHeight, 0},
                nullptr, clsCommonDefine::UiMiddleGame, BattleUnitMessage::eMoveType::NoMove, false, 3,
                UITweener::Style::PingPong, 1, 1, true);
        }
        m_screen.m_dispWaitEnemyEff = false;
        m_screen.HideRemainEnemy();
        return;
    }
    const int shown = std::max(0, left);
    m_screen.SetRemainEnemyTime(fmt::format("{}:{:02}", shown / 60, shown % 60));
}

void BattleSiegeFlow::SendAct(BattleUnit& unit, const std::vector<RDHTypes::TrackData>& tracks,
                              const RDHTypes::ActData& act, std::function<void(int resultCode)> answered) {
    EndOwnTurn();
    GameServer::Wtb::Act(
        [screen = BattleMainManager::Instance(), answered = std::move(answered)](RDHWtbAct& reply) {
            if (!screen || !screen->siegeFlow()) return;
            answered(static_cast<int>(reply.resultCode));
            BattleSiegeFlow& flow = *screen->siegeFlow();
            using enum eResult;
            switch (reply.resultCode) {
                case SUCCESS:
                case BATTLE_FIELD_CLOSED:
                    flow.m_ejectLimits = reply.ejectLimits;
                    flow.SetEnemyTimeLater(reply.nextEnemyTime);
                    flow.AddWtbHistory(reply.histories, reply.turnEndTime, reply.status);
                    break;
                default:
                    // A refused act leaves the field as the server has it: the history catches up.
                    flow.GetNext();
            }
        },
        {.historyId = m_historyID, .deckId = unit.deckID, .fieldId = m_fieldId, .tracks = tracks, .act = act},
        GameServer::eRetry::DialogRetry,
        {eResult::BATTLE_FIELD_ENTRY_CLOSEED, eResult::BATTLE_UNIT_MOVE_FAILED, eResult::BATTLE_FIELD_CLOSED,
         eResult::BATTLE_SKILL_POINT_SHORTAGE, eResult::WTBATTLE_NOT_MY_TURN, eResult::BATTLE_UNIT_NOT_EXIST,
         eResult::BATTLE_TURN_ENDED, eResult::WTBATTLE_UNIT_HISTORY_CHANGED, eResult::BATTLE_ATTACK_DISABLED});
}

void BattleSiegeFlow::FinishSiege() {
    m_ownTurn = false;
    m_screen.HideRemainEnemy();
    m_screen.DeactivateWaitEnemy();
    m_screen.isFinished = true;
    GameServer::Wtb::Result(ToFlow(&BattleSiegeFlow::CallbackWtbResult), {.fieldId = m_fieldId},
                            GameServer::eRetry::DialogRetry,
                            {eResult::BATTLE_REWARD_ALREADY_COLLECTED, eResult::BATTLE_NOT_FINISHED,
                             eResult::BATTLE_FIELD_NOT_EXIST, eResult::BATTLE_FIELD_ABORT});
    ShowLoading(true);
}

void BattleSiegeFlow::CallbackWtbResult(RDHWtbResult& reply) {
    ShowLoading(false);
    m_wtbHistory.clear();
    switch (m_result.Offer(reply)) {
        case SiegeResultKeeper::Outcome::Ignored:
        case SiegeResultKeeper::Outcome::Failed: return;
        case SiegeResultKeeper::Outcome::NotFinished:
            // The siege goes on after all.
            m_screen.isFinished = false;
            m_status = eWTBattleStatus::BATTLE;
            // A spectator's history is not held open by the server: what follows is asked for after a pause, or the
            // device would ask again and again as fast as the answers come.
            if (m_watching) return RetryAfter(kBusyPause, [this] { GetNext(); });
            return GetNext();
        case SiegeResultKeeper::Outcome::Gone: return m_screen.SetMode(BattleMode::WaitClose, true);
        case SiegeResultKeeper::Outcome::Show: break;
    }
    const RDHWtbResult& result = *m_result.Kept();
    m_screen.m_wtbResultData = result;
    m_screen.m_winSideUS = result.result;
    m_screen.m_resultReasonUS = result.reason;
    // The boxes found on the way, then those the end has given.
    std::vector<int> boxes = result.drops;
    boxes.insert(boxes.end(), result.rewards.begin(), result.rewards.end());
    if (BattleEstateDispController* estate = m_screen.estateDisp()) estate->UpdateAllDisp(boxes);
    if (BattleResultWindow::Instance) {
        std::vector<std::string> sprites;
        for (const int kind : boxes) sprites.push_back(BattleStatus::GetTreasureboxSpriteName(kind));
        BattleResultWindow::Instance->SetResult(result, sprites);
    }
    m_screen.SetMode(BattleMode::WaitProcess, true);
    m_screen.PushCallback([&screen = m_screen] { screen.SetMode(BattleMode::BattleFinish, true); });
    m_screen.m_bPressFF = false;
    if (result.resultCode != eResult::SUCCESS) return;
    // The siege is over for this player: the next sortie starts from no regulation.
    UserDataManager::Instance().GetPlayerDataManager().battleRegulation = {};
    LocalSaveDataManager::Instance().Save(0);
    m_screen.Save();
    TutorialFlow::BattleDid(TutorialFlow::eBattleAction::Result);
}

// ---- The forced reboot

void BattleSiegeFlow::RequestRebootForce() {
    GameServer::ClearAllRequest();
    m_waitingForNext = false;
    m_rebootRequestInFlight = true;
    GameServer::Wtb::Now(
        ToFlow(&BattleSiegeFlow::CallbackGetNowRebootForce), {.fieldId = m_fieldId}, GameServer::eRetry::None,
        {eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING, eResult::BATTLE_NOT_ENTRY, eResult::BATTLE_FIELD_CLOSED,
         eResult::BATTLE_FIELD_ABORT, eResult::BATTLE_FIELD_NOT_EXIST, eResult::ERROR});
}

bool BattleSiegeFlow::IsSelfDeadLastHistoryUS() const {
    const BattleUnit* own = UnitOf(m_ownUid);
    return own && tw::IsSelfDeadLastHistoryUS(m_wtbHistory, own->userID, own->deckID);
}

void BattleSiegeFlow::CallbackGetNowRebootForce(RDHWtbNow& reply) {
    m_rebootRequestInFlight = false;
    // A wait for the server asks again at once.
    m_screen.m_modeTime = 10;
    BattleEntryInfo::BattleInfo* slot = BattleEntryInfo::current();
    if (!reply.IsErrorHappened() && slot && reply.players.size() > slot->playerData.size())
        slot->SetPlayerData(reply.players);
    if (reply.resultCode == eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING) return;
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        ShowLoading(false);
        ShowError("通信エラーが発生しました。\n城下町へ戻ります");
        return m_screen.SetMode(BattleMode::ErrorForceReboot, true);
    }
    const int self = m_screen.battle().settings.playerID;
    if (IsForceLeavePlayer(reply.units, self)) {
        m_screen.ClearProc();
        ShowError(kSentAway);
        return m_screen.SetMode(BattleMode::WaitRebootForceLeavePlayer, true);
    }
    const BattleUnit* own = UnitOf(m_ownUid);
    const bool dead = own && IsSelfDeadUS(reply.units, own->userID, own->deckID);
    m_screen.SetSelfDeadRebootForce(dead);
    if (!dead) RebuildField(reply);
    ShowLoading(false);
    m_screen.FadeIn();
    m_screen.EndReboot();
}

void BattleSiegeFlow::TakeWholeState(const RDHWtbNow& reply) {
    TakeStanding(reply);
    m_screen.InitWaitPlayer(reply.turns, reply.ejectLimits);
}

void BattleSiegeFlow::TakeStanding(const RDHWtbNow& reply) {
    const SiegeSides sides = SiegeSidesOf(reply.FPs, reply.boxLvs);
    m_screen.fiercePoint = sides.fiercePoint;
    m_screen.fiercePointLv = sides.boxLv;
    m_screen.FPTreasureType = sides.boxType;
    m_status = reply.status;
    m_activeUid = SiegeNextActor(reply.turns);
    m_turnEnd = reply.turnEndTime ? std::optional(*reply.turnEndTime - kTurnEndMargin) : std::nullopt;
    SetEnemyTime(reply.nextEnemyTime);
}

void BattleSiegeFlow::RebuildField(const RDHWtbNow& reply) {
    m_historyID = reply.histId;
    m_screen.ClearProc();
    m_screen.HideSkillString();
    if (m_screen.m_animEffectManager) m_screen.m_animEffectManager->DestroyAll();
    // Every figure, icon and unit goes, and the field is made again as the server has it.
    m_screen.DeleteUnits();
    m_ownUid = 0;
    CreateUnits_US(reply.units);
    SetLastMessage(reply.units);
    m_screen.battle().units.ClearTurnHistory();
    TakeWholeState(reply);
    if (m_screen.playerListWindow()) m_screen.playerListWindow()->UpdateRebootForce();
    m_ownTurn = false;
    m_waitingForNext = false;
    m_screen.SetMode(m_screen.ownCorps() == BattleUtil::eCorps::West ? BattleMode::WestTurn : BattleMode::EastTurn,
                     true);
    // The turn goes on from the rebuilt field: the player's own, or the next history.
    m_screen.PushCallback(Later(&BattleSiegeFlow::AfterPlayback));
}

// ---- Units

void BattleSiegeFlow::SetLastMessage(const std::vector<WTBUnitData>& units) {
    const Ref<BattleUnitIconManager> icons = m_screen.GetIconManager();
    if (!icons) return;
    for (const WTBUnitData& record : units) {
        if (record.message.empty()) continue;
        if (const BattleUnit* unit = UnitOf(record.uid)) icons->SetMessage(*unit, record.message, false);
    }
}

void BattleSiegeFlow::CreateUnits_US(const std::vector<WTBUnitData>& units) {
    const int self = m_screen.battle().settings.playerID;
    for (const WTBUnitData& record : units) {
        if (record.playerId == self && record.buildingType == 0) m_ownUid = record.uid;
        if (BattleUnit* unit = UnitOf(record.uid)) {
            RefreshUnit(*unit, record);
            continue;
        }
        // A fallen tower leaves nothing behind, also when its fall was never played here.
        if (IsTowerRecord(record) && record.hp < 1) {
            HideSiegeTowerAt(m_screen, {record.x, record.y});
            continue;
        }
        BattleUnit* made = CreateUnitUS_Entrant(record);
        if (made && IsTowerRecord(record)) RaiseSiegeTower(m_screen, *made, nullptr, record.buildRemain);
    }
    m_screen.battle().units.UpdateTowerGuards();
    m_screen.battle().units.SetTransparentBuildingUnit();
    if (m_screen.mode() == BattleMode::BattleNotStartedYet) {
        m_screen.SetUnitDisp_waitStartBattle();
        if (const Ref<BattleUnitIconManager> icons = m_screen.GetIconManager()) icons->SetAllUnitIconAlpha(0);
    }
}

BattleUnit* BattleSiegeFlow::CreateUnitUS_Entrant(const WTBUnitData& record) {
    Battle& battle = m_screen.battle();
    // A building needs its data, a commander a first card; a record without them is passed over.
    std::shared_ptr<BattleUnit> made = SiegeUnitFromRecord(battle, record);
    if (!made) return nullptr;
    made->isSelf = record.playerId == battle.settings.playerID && record.buildingType == 0;
    if (made->isSelf) m_ownUid = record.uid;
    BattleUnit& unit = battle.units.Add(std::move(made));
    // A tower stays unseen until it is raised on its cell.
    m_screen.OnUnitCreated(unit, IsTowerRecord(record), kNoCell);
    if (unit.HP < 1) BattleUnitObject::Die(unit);
    return &unit;
}

void BattleSiegeFlow::RefreshUnit(BattleUnit& unit, const WTBUnitData& record) {
    unit.SetGridPos({record.x, record.y});
    unit.HP = record.hp;
    unit.HP_beforeRecovery = record.hp_beforeRecovery;
    unit.skillpoint = record.sp;
    if (!IsTowerRecord(record)) return;
    if (record.hp < 1) {
        FellSiegeTower(m_screen, unit);
    } else {
        RecountSiegeTower(m_screen, {record.x, record.y}, record.buildRemain);
    }
}

// ---- Failures

void BattleSiegeFlow::OfferRetry(std::function<void()> retry, const char* text) {
    ShowLoading(false);
    m_retryCallback = std::move(retry);
    m_question->Ask(kConfirmTitle, text);
}

void BattleSiegeFlow::RetryAfter(float seconds, std::function<void()> retry) {
    m_retryCallback = std::move(retry);
    m_retryIn = seconds;
}

}  // namespace tw
