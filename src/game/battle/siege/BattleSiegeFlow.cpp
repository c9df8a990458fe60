// The siege flow's set-up, its loading chain, the forced reboot that makes the field again from the whole state, and
// the units that the state and the histories name. The history is played in BattleSiegeFlow_History.cpp, the
// player's turn in BattleSiegeFlow_Turn.cpp.
#include "game/battle/siege/BattleSiegeFlow.h"

#include <algorithm>

#include "game/battle/command/CommandDialogs.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/hud/BattleAimWindow.h"
#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/hud/LogWindow.h"
#include "game/battle/hud/PlayerListWindow.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/siege/BattleSiegeFlowSupport.h"
#include "game/battle/siege/SiegeActSteps.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/core/LocalClock.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/master/cpu_building_unit.h"
#include "game/rules/turn/SiegeRules.h"

namespace tw {
namespace {

constexpr const char* kConfirmTitle = "確認";
constexpr const char* kRetryToList =
    "通信エラーが発生しました。\n再試行しますか？\n※いいえを選ぶと攻城戦一覧へ戻ります。";
/// Where the view brings the player's own unit as the siege opens: across the middle, a quarter up from the foot of
/// the screen, as every focus of the siege does, and over how long.
constexpr float kFocusAcross = 0.5f, kFocusUp = 0.25f, kFocusSeconds = 0.25f;

bool IsTowerRecord(const siegeflow::WTBUnitData& record) {
    return record.buildingType == static_cast<int>(eUnitType::Tower) + 1;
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
    // The rules know the battle for a siege before its first unit is made, as the server's referee does: the
    // garrison is the enemy, and the siege's favoured commanders are stronger, in the units' make-up.
    if (regulation) m_screen.battle().settings.regulation = regulation;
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
    GameServer::Wtb::Info(siegeflow::ToFlow(&BattleSiegeFlow::CallbackLoadBattleInfo_US), {.fieldId = m_fieldId},
                          GameServer::eRetry::None,
                          {siegeflow::eResult::BATTLE_FIELD_NOT_EXIST,
                           siegeflow::eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING, siegeflow::eResult::ERROR});
    siegeflow::ShowLoading(true);
}

void BattleSiegeFlow::CallbackLoadBattleInfo_US(RDHWtbInfo& reply) {
    switch (SiegeLoadStepOf(reply, false)) {
        case SiegeLoadStep::AskAgainShortly: return RetryAfter(siegeflow::kBusyPause, [this] { LoadBattleInfo_US(); });
        case SiegeLoadStep::OfferRetry:
        case SiegeLoadStep::Finished:
        case SiegeLoadStep::SentAway: return OfferRetry([this] { LoadBattleInfo_US(); }, kRetryToList);
        case SiegeLoadStep::GoOn: break;
    }
    m_mapID = reply.map_id;
    // East and West as one front against the castle: who is whose ally, whose words are logged, whether fierce
    // points are counted.
    m_screen.battle().settings.isUnitedFront = reply.friend_side == GameServer::eWTBFriendSide::EAST_WEST;
    // The most lords that each side may bring: a side with no places leaves the siege to one front.
    const bool eastOpen = reply.entries[0][0] > 0, westOpen = reply.entries[1][0] > 0;
    m_rivalSides = !m_screen.battle().settings.isUnitedFront && eastOpen && westOpen;
    m_soleSide.reset();
    if (!m_screen.battle().settings.isUnitedFront && eastOpen != westOpen) m_soleSide = eastOpen ? 0 : 1;
    if (const Ref<LogWindow>& log = m_screen.logWindow()) log->PlaceSiegeSideTabs(m_soleSide);
    // The aim of the siege, which its sides decide.
    if (m_screen.aimWindow()) m_screen.aimWindow()->Setup();
    m_screen.m_turnChangeTime = reply.end_date + kClosingAfterEnd;
    // A siege entered in its last minute tells at once that nobody comes back any more.
    m_lateEntry = (m_screen.m_turnChangeTime - LocalClock::GetNowTime()) <= siegeflow::kLastMinute;
    m_contTime = reply.contTime;
    m_turnSeconds = reply.turn_time;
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
    GameServer::Wtb::Map(siegeflow::ToFlow(&BattleSiegeFlow::CallbackGetMapData_US), {.id = m_mapID},
                         GameServer::eRetry::None,
                         {siegeflow::eResult::BATTLE_MAP_NOT_EXIST, siegeflow::eResult::ERROR});
    siegeflow::ShowLoading(true);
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
        GameServer::Wtb::Beginning(
            siegeflow::ToFlow(&BattleSiegeFlow::CallbackBeginning), {.fieldId = m_fieldId}, GameServer::eRetry::None,
            {siegeflow::eResult::BATTLE_FIELD_NOT_STARTED, siegeflow::eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING,
             siegeflow::eResult::BATTLE_FIELD_NOT_EXIST, siegeflow::eResult::ERROR});
        return siegeflow::ShowLoading(true);
    }
    GameServer::Wtb::Now(
        siegeflow::ToFlow(&BattleSiegeFlow::CallbackGetNow), {.fieldId = m_fieldId}, GameServer::eRetry::None,
        {siegeflow::eResult::BATTLE_FIELD_NOT_STARTED, siegeflow::eResult::BATTLE_FIELD_CLOSED,
         siegeflow::eResult::BATTLE_FIELD_ABORT, siegeflow::eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING,
         siegeflow::eResult::BATTLE_NOT_ENTRY, siegeflow::eResult::BATTLE_FIELD_NOT_EXIST, siegeflow::eResult::ERROR});
    siegeflow::ShowLoading(true);
}

void BattleSiegeFlow::CallbackGetNow(RDHWtbNow& reply) {
    const SiegeLoadStep step = SiegeLoadStepOf(reply, true);
    if (step == SiegeLoadStep::AskAgainShortly) return RetryAfter(siegeflow::kBusyPause, [this] { GetNow(); });
    if (step == SiegeLoadStep::OfferRetry) return OfferRetry([this] { GetNow(); }, siegeflow::kRetryToTown);
    siegeflow::ShowLoading(false);
    if (step == SiegeLoadStep::SentAway) {
        siegeflow::ShowError(siegeflow::kSentAway);
        return m_screen.SetMode(BattleMode::WaitRebootForceLeavePlayer, true);
    }
    // Entered before its start, the siege is waited for on the field; the units are made in their waiting look.
    const bool beforeStart = m_screen.mode() == BattleMode::WaitFirstLoadTurnInfo &&
                             m_screen.GetTimeToStartBattle().TotalSeconds() > 0 && step != SiegeLoadStep::Finished;
    if (beforeStart) m_screen.SetMode(BattleMode::BattleNotStartedYet, true);
    // The cover under which the siege table and the sortie handed over opens on the loaded field.
    m_screen.FadeIn();
    TakePlayers(reply.players);
    CreateUnits_US(reply.units);
    SetLastMessage(reply.units);
    m_historyID = reply.histId;
    TakeWholeState(reply);
    if (step == SiegeLoadStep::Finished || m_status == siegeflow::eWTBattleStatus::END) return FinishSiege();
    // The view opens on the player's own unit; the offsets are fractions of the screen from its lower left corner, so
    // none would leave the unit in that corner, half off the screen.
    if (const BattleUnit* own = UnitOf(m_ownUid)) {
        m_screen.PushProc(
            std::make_shared<PROC_GridFocusing>(own->GetGridPos(), kFocusAcross, kFocusUp, kFocusSeconds));
    }
    // Until the start the history is followed from this state on.
    if (beforeStart) return GetNext();
    m_screen.PushProc(std::make_shared<PROC_WaitTime>(siegeflow::kEntryPause));
    m_screen.PushCallback(siegeflow::Later(&BattleSiegeFlow::AfterPlayback));
}

void BattleSiegeFlow::CallbackBeginning(RDHWtbNow& reply) {
    siegeflow::ShowLoading(false);
    if (reply.resultCode == siegeflow::eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING)
        return RetryAfter(siegeflow::kBusyPause, [this] { GetNow(); });
    // Before its battle a siege has nothing to watch; a refused answer is never taken for a field.
    if (!reply.Succeeded()) return OfferRetry([this] { GetNow(); }, siegeflow::kRetryToTown);
    TakePlayers(reply.players);
    m_wtbHistory.clear();
    m_historyID = -1;
    m_enemyTurnTime.reset();
    CreateUnits_US(reply.units);
    SetLastMessage(reply.units);
    TakeSides(reply.FPs, reply.boxLvs);
    m_status = reply.status;
    // Nobody acts for the spectator: the bar of waiting lords stays away.
    m_screen.HideWaitPlayer(false);
    m_activeUid = 0;
    m_turnEnd.reset();
    m_screen.FadeIn();
    m_screen.PushCallback(siegeflow::Later(&BattleSiegeFlow::GetNext));
    m_screen.SetDispNotStartedYet(true);
    m_screen.DeactiveWaitEffect();
    m_screen.SetMode(BattleMode::WaitNext, true);
}

// ---- The forced reboot

void BattleSiegeFlow::RequestRebootForce() {
    GameServer::ClearAllRequest();
    m_waitingForNext = false;
    m_rebootRequestInFlight = true;
    GameServer::Wtb::Now(
        siegeflow::ToFlow(&BattleSiegeFlow::CallbackGetNowRebootForce), {.fieldId = m_fieldId},
        GameServer::eRetry::None,
        {siegeflow::eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING, siegeflow::eResult::BATTLE_NOT_ENTRY,
         siegeflow::eResult::BATTLE_FIELD_CLOSED, siegeflow::eResult::BATTLE_FIELD_ABORT,
         siegeflow::eResult::BATTLE_FIELD_NOT_EXIST, siegeflow::eResult::ERROR});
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
    if (!reply.IsErrorHappened() && slot && reply.players.size() > slot->playerData.size()) TakePlayers(reply.players);
    if (reply.resultCode == siegeflow::eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING) return;
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        siegeflow::ShowLoading(false);
        siegeflow::ShowError("通信エラーが発生しました。\n城下町へ戻ります");
        return m_screen.SetMode(BattleMode::ErrorForceReboot, true);
    }
    const int self = m_screen.battle().settings.playerID;
    if (IsForceLeavePlayer(reply.units, self)) {
        m_screen.ClearProc();
        siegeflow::ShowError(siegeflow::kSentAway);
        return m_screen.SetMode(BattleMode::WaitRebootForceLeavePlayer, true);
    }
    const BattleUnit* own = UnitOf(m_ownUid);
    const bool dead = own && IsSelfDeadUS(reply.units, own->userID, own->deckID);
    m_screen.SetSelfDeadRebootForce(dead);
    if (!dead) RebuildField(reply);
    siegeflow::ShowLoading(false);
    m_screen.FadeIn();
    m_screen.EndReboot();
}

void BattleSiegeFlow::TakeWholeState(const RDHWtbNow& reply) {
    TakeStanding(reply);
    m_screen.InitWaitPlayer(reply.turns, reply.ejectLimits);
}

void BattleSiegeFlow::TakeSides(const std::vector<int>& FPs, const std::vector<RDHTypes::TreasureBoxLvData>& boxLvs) {
    const SiegeSides sides = SiegeSidesOf(FPs, boxLvs);
    m_screen.fiercePoint = sides.fiercePoint;
    m_screen.fiercePointLv = sides.boxLv;
    m_screen.FPTreasureType = sides.boxType;
    // The bar shows both sides' fierce points from the first state that names them on.
    if (const Ref<BattleStatus>& status = m_screen.battleStatus()) status->SetupFP();
}

void BattleSiegeFlow::TakeStanding(const RDHWtbNow& reply) {
    TakeSides(reply.FPs, reply.boxLvs);
    m_status = reply.status;
    m_activeUid = SiegeNextActor(reply.turns);
    m_turns = reply.turns;
    m_turnEnd = reply.turnEndTime ? std::optional(*reply.turnEndTime - siegeflow::kTurnEndMargin) : std::nullopt;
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
    m_screen.PushCallback(siegeflow::Later(&BattleSiegeFlow::AfterPlayback));
}

// ---- Units

BattleUnit* BattleSiegeFlow::UnitOf(int uid) const {
    if (uid == 0) return nullptr;
    for (BattleUnit* unit : m_screen.battle().units.unitList()) {
        if (unit && unit->serialID == uid) return unit;
    }
    return nullptr;
}

void BattleSiegeFlow::SetLastMessage(const std::vector<siegeflow::WTBUnitData>& units) {
    const Ref<BattleUnitIconManager> icons = m_screen.GetIconManager();
    if (!icons) return;
    for (const siegeflow::WTBUnitData& record : units) {
        if (record.message.empty()) continue;
        if (const BattleUnit* unit = UnitOf(record.uid)) icons->SetMessage(*unit, record.message, false);
    }
}

void BattleSiegeFlow::TakePlayers(const std::vector<RDHTypes::BattlePlayerData>& players) {
    if (BattleEntryInfo::current()) BattleEntryInfo::current()->SetPlayerData(players);
    // The town lords' skills that the units' statuses name are looked up among them.
    m_screen.battle().settings.playerData = players;
}

void BattleSiegeFlow::AddPlayer(const RDHTypes::BattlePlayerData& player) {
    if (BattleEntryInfo::current()) BattleEntryInfo::current()->AddPlayerData(player);
    m_screen.battle().settings.playerData.push_back(player);
}

void BattleSiegeFlow::CreateUnits_US(const std::vector<siegeflow::WTBUnitData>& units) {
    const int self = m_screen.battle().settings.playerID;
    for (const siegeflow::WTBUnitData& record : units) {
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
    ShowKeepOnStatusBar();
    if (m_screen.mode() == BattleMode::BattleNotStartedYet) {
        m_screen.SetUnitDisp_waitStartBattle();
        if (const Ref<BattleUnitIconManager> icons = m_screen.GetIconManager()) icons->SetAllUnitIconAlpha(0);
    }
}

// The bar's gauge stands for the keep as the server has it, also when the lord enters or reads the field again after
// blows that he never saw played.
void BattleSiegeFlow::ShowKeepOnStatusBar() {
    const Ref<BattleStatus>& status = m_screen.battleStatus();
    if (!status) return;
    for (const BattleUnit* unit : m_screen.battle().units.unitList()) {
        if (unit && unit->UnitType == eUnitType::Tenshu && unit->maxHP > 0) {
            status->DamageToEnemy(std::max(unit->HP, 0), unit->maxHP);
            return;
        }
    }
}

BattleUnit* BattleSiegeFlow::CreateUnitUS_Entrant(const siegeflow::WTBUnitData& record) {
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

void BattleSiegeFlow::RefreshUnit(BattleUnit& unit, const siegeflow::WTBUnitData& record) {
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
    siegeflow::ShowLoading(false);
    m_retryCallback = std::move(retry);
    m_question->Ask(kConfirmTitle, text);
}

void BattleSiegeFlow::RetryAfter(float seconds, std::function<void()> retry) {
    m_retryCallback = std::move(retry);
    m_retryIn = seconds;
}

}  // namespace tw
