#include "server/referee/Sieges.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/Files.h"
#include "server/ServerContent.h"
#include "server/referee/BattleFields.h"
#include "server/referee/Decks.h"
#include "server/referee/SiegeReferee.h"
#include "server/store/Grants.h"
#include "server/store/Store.h"

namespace tw::Server {

namespace {

/// Rounds are counted from here.
const DateTime kRoundAnchor(2026, 1, 1);
/// Listed this long after a round's end.
constexpr TimeSpan kListedAfterEnd = TimeSpan::FromMinutes(10);
/// From when a fallen lord's fall has been played to when his device offers him the continue at the most: its next ask
/// for the log, two seconds apart, and the banner that tells the fall.
constexpr double kFallToldSeconds = 8;
/// A device ends its lord's turn four seconds before the turn's end, and its clock may be a second behind the
/// server's.
constexpr TimeSpan kDeviceEndsTurnBefore = TimeSpan::FromSeconds(4 + 1);
/// The castle's buildings and commanders answer to this player, whom no account and no computer's lord is: the battle
/// rules keep what a skill did only to units that have a player, so with none a skill on the castle came to nothing
/// and its user, his points unspent, chose it again turn after turn.
constexpr int kGarrisonPlayerId = kComputerLordIds - 1;

struct PlanFile {
    std::vector<SiegePlan> sieges;
    FIELDS(sieges);
};

/// The seed of a round's fights. Under test it follows from the round's hour of the day alone, so that a script which
/// sets only the time of day meets the same siege on whatever date it runs.
int64_t RoundSeed(const SiegePlan& plan, int round, bool isTestMode) {
    constexpr int kMinutesADay = 24 * 60;
    const int64_t id = kSiegeIds + plan.id * 100'000 + round;
    if (!isTestMode || kMinutesADay % plan.periodMinutes != 0) return id;
    return kSiegeIds + plan.id * 100'000 + round % (kMinutesADay / plan.periodMinutes);
}

/// The round of the plan whose period holds `now`.
int RoundAt(const SiegePlan& plan, DateTime now) {
    const double minutes = (now - kRoundAnchor).TotalMinutes() - plan.offsetMinutes;
    return static_cast<int>(std::floor(minutes / plan.periodMinutes));
}

RDHTypes::BattleCastleInfo RoundTimes(const SiegePlan& plan, int round) {
    RDHTypes::BattleCastleInfo times;
    times.entry_start_at = kRoundAnchor + TimeSpan::FromMinutes(plan.offsetMinutes) +
                           TimeSpan::FromMinutes(static_cast<double>(plan.periodMinutes) * round);
    times.start_at = times.entry_start_at + TimeSpan::FromMinutes(plan.entryMinutes);
    times.end_at = times.start_at + TimeSpan::FromMinutes(plan.battleMinutes);
    return times;
}

Siege NewRound(const SiegePlan& plan, int round, bool isTestMode = false) {
    Siege siege;
    siege.id = kSiegeIds + plan.id * 100'000 + round;
    siege.planId = plan.id;
    const RDHTypes::BattleCastleInfo times = RoundTimes(plan, round);
    siege.entryStart = times.entry_start_at;
    siege.battleStart = times.start_at;
    siege.endDate = times.end_at;
    siege.turnStart = siege.battleStart;
    siege.nextEnemy = siege.battleStart + TimeSpan::FromSeconds(plan.enemySeconds);
    siege.seed = RoundSeed(plan, round, isTestMode);
    for (const SiegeBuildingPlan& building : plan.buildings) {
        RDHTypes::WTBUnitData unit = BuildingUnit(building);
        unit.uid = siege.nextUid++;
        unit.playerId = kGarrisonPlayerId;
        unit.deckId = unit.uid;
        siege.units.push_back(std::move(unit));
    }
    for (const SiegeEnemyPlan& enemy : plan.enemies) {
        RDHTypes::WTBUnitData unit = CommanderUnit(enemy.cardId, enemy.lv, GameServer::eSide::Enemy);
        if (enemy.soldier > 0) unit.str = unit.hp = unit.hp_beforeRecovery = enemy.soldier;
        unit.valor = GarrisonValor(unit.str);
        unit.x = enemy.x;
        unit.y = enemy.y;
        unit.uid = siege.nextUid++;
        unit.playerId = kGarrisonPlayerId;
        unit.deckId = unit.uid;
        siege.units.push_back(std::move(unit));
    }
    return siege;
}

/// The siege's record as the store holds it.
std::optional<std::string> Stored(Call& call, int id) {
    const auto value = call.store.One("SELECT value FROM sieges WHERE id = ?", {Key(id)});
    if (!value) return std::nullopt;
    return AsText(*value);
}

void Write(Call& call, int id, const std::string& json) {
    call.store.Run("UPDATE sieges SET value = ? WHERE id = ?", {json, Key(id)});
}

std::optional<Siege> Read(Call& call, int id) {
    const std::optional<std::string> stored = Stored(call, id);
    if (!stored) return std::nullopt;
    return JsonMapper::ToObject<Siege>(*stored);
}

/// The siege runs and the turn is the lord's.
bool Acting(const Siege& siege, const SiegeLord& lord) {
    return siege.Running() && !siege.order.empty() && siege.order.front() == lord.uid;
}

/// The lord who sends a request about his deck `deckId` in the siege. Refuses with `closed` once the siege is over,
/// and with BATTLE_UNIT_NOT_EXIST when the player has no lord there with that deck, or his lord has retired.
SiegeLord& RequestingLord(Call& call, Siege& siege, int deckId, GameServer::eResult closed) {
    RefuseIf(siege.Ended(), closed);
    SiegeLord* lord = siege.Lord(call.account.Id());
    RefuseIf(!lord || lord->retired || lord->deckId != deckId, GameServer::eResult::BATTLE_UNIT_NOT_EXIST);
    return *lord;
}

}  // namespace

// ---- Siege

DateTime TurnStartAt(DateTime at) {
    const int64_t second = TimeSpan::kTicksPerSecond;
    return DateTime::FromTicks((at.Ticks() + second - 1) / second * second);
}

RDHTypes::WTBUnitData* Siege::Unit(int uid) {
    const auto found = std::ranges::find(units, uid, &RDHTypes::WTBUnitData::uid);
    return found == units.end() ? nullptr : &*found;
}

SiegeLord* Siege::Lord(int playerId) {
    const auto found = std::ranges::find(lords, playerId, &SiegeLord::playerId);
    return found == lords.end() ? nullptr : &*found;
}

const SiegeLord* Siege::Lord(int playerId) const {
    return const_cast<Siege*>(this)->Lord(playerId);
}

SiegeLord* Siege::LordOfUnit(int uid) {
    const auto found = std::ranges::find(lords, uid, &SiegeLord::uid);
    return found == lords.end() ? nullptr : &*found;
}

std::optional<DateTime> Siege::TurnEnd(const SiegePlan& plan) const {
    if (!Running() || order.empty()) return std::nullopt;
    return turnStart + TimeSpan::FromSeconds(plan.turnSeconds);
}

std::vector<int> Siege::EjectLimits() const {
    std::vector<int> limits;
    for (const int uid : order) {
        const auto lord = std::ranges::find(lords, uid, &SiegeLord::uid);
        limits.push_back(lord == lords.end() ? 0 : lord->missed);
    }
    return limits;
}

namespace Sieges {

const std::vector<SiegePlan>& Plans(const ServerContent& content) {
    static std::mutex mutex;
    static std::map<std::string, std::vector<SiegePlan>> read;
    std::scoped_lock lock(mutex);
    const auto found = read.find(content.folder);
    if (found != read.end()) return found->second;
    std::vector<SiegePlan> plans;
    const std::string path = content.folder + "/server/sieges.json";
    if (const std::optional<std::string> text = Files::Read(path)) {
        try {
            plans = JsonMapper::ToObject<PlanFile>(*text).sieges;
        } catch (const JsonError& error) {
            throw std::runtime_error(path + ": " + error.what());
        }
    }
    return read.emplace(content.folder, std::move(plans)).first->second;
}

const SiegePlan* PlanOf(const ServerContent& content, int planId) {
    const auto& plans = Plans(content);
    const auto found = std::ranges::find(plans, planId, &SiegePlan::id);
    return found == plans.end() ? nullptr : &*found;
}

std::vector<Siege> Listed(Call& call) {
    std::vector<Siege> listed;
    for (const SiegePlan& plan : Plans(call.content)) {
        if (plan.periodMinutes <= 0) continue;
        const int current = RoundAt(plan, call.now);
        // The round now open, and the one before while it is still shown.
        for (int round = current; round >= std::max(0, current - 1); --round) {
            Siege fresh = NewRound(plan, round, call.isTestMode);
            if (fresh.entryStart > call.now || fresh.endDate + kListedAfterEnd < call.now) continue;
            if (!Read(call, fresh.id)) {
                call.store.Run("INSERT INTO sieges(id, value) VALUES(?, ?)",
                               {Key(fresh.id), JsonMapper::ToJson(fresh)});
            }
            if (std::optional<Siege> siege = Load(call, fresh.id)) listed.push_back(std::move(*siege));
        }
    }
    return listed;
}

std::optional<DateTime> NextOpening(const ServerContent& content, DateTime now) {
    std::optional<DateTime> next;
    for (const SiegePlan& plan : Plans(content)) {
        if (plan.periodMinutes <= 0) continue;
        const DateTime opens = RoundTimes(plan, RoundAt(plan, now) + 1).entry_start_at;
        if (!next || opens < *next) next = opens;
    }
    return next;
}

std::vector<RDHTypes::BattleCastleInfo> Periods(const ServerContent& content, DateTime now) {
    std::vector<RDHTypes::BattleCastleInfo> periods;
    for (const SiegePlan& plan : Plans(content)) {
        if (plan.periodMinutes <= 0) continue;
        int round = std::max(0, RoundAt(plan, now));
        // A round's battle may run past the next round's opening.
        while (round > 0 && RoundTimes(plan, round - 1).end_at > now) --round;
        if (RoundTimes(plan, round).end_at <= now) ++round;
        periods.push_back(RoundTimes(plan, round));
        periods.push_back(RoundTimes(plan, round + 1));
    }
    std::ranges::sort(periods, {}, &RDHTypes::BattleCastleInfo::entry_start_at);
    return periods;
}

std::optional<Siege> Load(Call& call, int id) {
    const std::optional<std::string> stored = Stored(call, id);
    if (!stored) return std::nullopt;
    Siege siege = JsonMapper::ToObject<Siege>(*stored);
    const SiegePlan* plan = PlanOf(call.content, siege.planId);
    if (!plan) return std::nullopt;
    Advance(call, siege, *plan, call.now);
    // A siege that nothing fell due in is left as it is stored, so that a look at it only reads.
    if (const std::string json = JsonMapper::ToJson(siege); json != *stored) Write(call, siege.id, json);
    return siege;
}

void Save(Call& call, const Siege& siege) {
    Write(call, siege.id, JsonMapper::ToJson(siege));
}

void Advance(Call& call, Siege& siege, const SiegePlan& plan, DateTime now) {
    Referee(call, siege, plan).Advance(now);
}

std::vector<std::shared_ptr<RDHTypes::WTBHistory>> HistoryAfter(Call& call, int siegeId, int after) {
    using RDHTypes::WTBHistory;
    std::vector<std::shared_ptr<WTBHistory>> entries;
    for (const SqlRow& row : call.store.Run("SELECT value FROM siege_history WHERE siege = ? AND id > ? ORDER BY id",
                                            {Key(siegeId), Key(after)}))
        entries.push_back(std::make_shared<WTBHistory>(JsonMapper::ToObject<WTBHistory>(AsText(row[0]))));
    return entries;
}

void Enter(Call& call, Siege& siege, const SiegePlan& plan, int deckId) {
    using GameServer::eResult;
    RefuseIf(siege.Ended() || call.now >= siege.endDate, eResult::BATTLE_FIELD_ENTRY_CLOSEED);
    const int playerId = call.account.Id();
    if (SiegeLord* lord = siege.Lord(playerId)) {
        // Entering again is harmless while the lord is in; one who retired stays out.
        RefuseIf(lord->retired, eResult::BATTLE_FIELD_ENTRY_CLOSEED);
        return;
    }
    // The battle table refuses every entry to a lord who holds more commanders than he may.
    RefuseIfOverCommanderCapacity(call.account);
    const int level = call.account.Record().level;
    RefuseIf(level < plan.lv[0], eResult::BATTLE_ENTRY_UNDER_LV);
    RefuseIf(level > plan.lv[1], eResult::BATTLE_ENTRY_OVER_LV);
    // A lord who is in another siege that runs enters no other, as the list offers none to him.
    RefuseIf(std::ranges::any_of(Listed(call),
                                 [&](const Siege& other) {
                                     const SiegeLord* lord = other.Lord(playerId);
                                     return other.id != siege.id && !other.Ended() && lord && !lord->retired;
                                 }),
             eResult::BATTLE_ENTRY_CANT_DUPLICATE);
    // A place that a lord has left is free again, as the list shows it.
    RefuseIf(std::ranges::count(siege.lords, false, &SiegeLord::retired) >= plan.places,
             eResult::BATTLE_FIELD_ENTRY_FULL);
    const std::optional<RDHTypes::BattleUnitData> deck = Fields::DeckUnit(call.account, deckId);
    RefuseIf(!deck, eResult::BATTLE_ENTRY_DECK_NOT_EXIST);
    RefuseUnfitDeck(call.account, *call.account.Find<RDHTypes::Deck>(Kind::kDeck, deckId));
    const RDHTypes::BattleUnitCard& leader = deck->deck_cards.front();
    RDHTypes::WTBUnitData unit = CommanderUnit(leader.cardId, leader.lv, GameServer::eSide::East);
    unit.deck_cards = deck->deck_cards;
    unit.deck_gearId = deck->deck_gearId;
    unit.deck_gearLv = deck->deck_gearLv;
    unit.deck_gearExtraAbilities = deck->deck_gearExtraAbilities;
    unit.name = call.account.Record().name;
    SiegeLord lord{.playerId = playerId,
                   .name = unit.name,
                   .deckId = deckId,
                   .townCommander = Fields::TownCommander(call.account)};
    siege.lords.push_back(lord);
    Referee(call, siege, plan).Enter(lord, std::move(unit), {}, call.now);
}

bool OnHisWay(Siege& siege, int playerId, DateTime now) {
    SiegeLord* lord = siege.Lord(playerId);
    if (!lord || lord->retired || siege.Ended()) return false;
    lord->onHisWay = now;
    return true;
}

bool Shown(Siege& siege, int playerId, DateTime now) {
    SiegeLord* lord = siege.Lord(playerId);
    if (!lord) return false;
    const bool acting = Acting(siege, *lord);
    bool changed = lord->onHisWay.has_value();
    lord->onHisWay.reset();
    if (siege.turnAwaits != 0 && siege.turnAwaits == lord->uid) {
        if (acting && now < siege.turnStart) siege.turnStart = TurnStartAt(now);
        siege.turnAwaits = 0;
        changed = true;
    }
    if (lord->backAwaited) {
        // His device has caught up with the field: the time that his turn had spent while it could not show it is
        // given back to him, once.
        if (acting && siege.turnStart < now) siege.turnStart = TurnStartAt(now);
        lord->backAwaited = false;
        changed = true;
    }
    if (siege.heldFor != 0 && siege.heldFor == lord->uid) {
        // His device builds the field as it stands and plays none of the garrison's acts of his turn: his time runs
        // from when it shows him the field.
        if (acting) siege.turnStart = std::max(siege.turnStart, TurnStartAt(now));
        siege.heldFor = 0;
        changed = true;
    }
    return changed;
}

bool TakesUpGarrison(Siege& siege, int playerId, int historyId, DateTime now) {
    const SiegeLord* lord = siege.Lord(playerId);
    if (!lord || siege.heldFor == 0 || siege.heldFor != lord->uid || historyId >= siege.heldUntil) return false;
    if (Acting(siege, *lord)) siege.turnStart = std::max(siege.turnStart, TurnStartAt(now + siege.heldShown));
    siege.heldFor = 0;
    return true;
}

bool TakesUpFall(Siege& siege, int playerId, int historyId, DateTime now) {
    SiegeLord* lord = siege.Lord(playerId);
    if (!lord || !lord->fellAt || lord->fallFetched || historyId >= siege.lastHistory) return false;
    lord->fellAt = std::max({*lord->fellAt, now, siege.battleStart + siege.devicesBusy});
    lord->fallFetched = true;
    return true;
}

bool HasTimeToAct(const Siege& siege, const SiegePlan& plan, int playerId, DateTime now) {
    const SiegeLord* lord = siege.Lord(playerId);
    const std::optional<DateTime> end = siege.TurnEnd(plan);
    return lord && !lord->retired && Acting(siege, *lord) && end && now + kDeviceEndsTurnBefore < *end;
}

void Act(Call& call, Siege& siege, const SiegePlan& plan, const SiegeActBody& body) {
    using GameServer::eResult;
    SiegeLord& lord = RequestingLord(call, siege, body.deckId, eResult::BATTLE_FIELD_CLOSED);
    RefuseIf(!Acting(siege, lord), eResult::WTBATTLE_NOT_MY_TURN);
    RefuseIf(body.historyId != siege.lastHistory, eResult::WTBATTLE_UNIT_HISTORY_CHANGED);
    // A build comes as a field battle's act, not here.
    RefuseIf(body.act.act == GameServer::eAct::Tower, eResult::INVALID_PARAMETERS);
    Referee(call, siege, plan).PlayerAct(lord, body.tracks, body.act, call.now);
}

void Build(Call& call, Siege& siege, const SiegePlan& plan, const BattleActBody& body) {
    using GameServer::eResult;
    // The device finishes its battle on 304, the code of a closed field.
    SiegeLord& lord = RequestingLord(call, siege, body.deckId, eResult::BATTLE_FIELD_ENTRY_CLOSEED);
    RefuseIf(body.act.act != GameServer::eAct::Tower, eResult::INVALID_PARAMETERS);
    // The build sent again after it was taken, when the turn has passed: the tower that it began stands.
    const RDHTypes::WTBUnitData* unit = siege.Unit(lord.uid);
    const bool taken = unit && unit->x == body.act.x && unit->y == body.act.y &&
                       std::ranges::any_of(siege.towers, [&](const RDHTypes::TowerData& tower) {
                           return tower.x == body.act.x && tower.y == body.act.y && tower.playerId == lord.playerId;
                       });
    if (taken && (siege.order.empty() || siege.order.front() != lord.uid)) return;
    RefuseIf(!Acting(siege, lord), eResult::WTBATTLE_NOT_MY_TURN);
    Referee(call, siege, plan).PlayerAct(lord, body.tracks, body.act, call.now);
}

std::optional<DateTime> ContinueCloses(const SiegeLord& lord, const SiegePlan& plan) {
    if (!lord.fellAt || lord.retired || lord.computer >= 0 || plan.contSeconds <= 0) return std::nullopt;
    // His device tells the fall once it has played it, asks after a second and counts `contSeconds` down two seconds
    // a number; it learns of the fall at its next ask for the log and tells it on a banner before it asks.
    const double asksFor = 1 + plan.contSeconds * 2 + 2;
    return *lord.fellAt + TimeSpan::FromSeconds(asksFor + kFallToldSeconds);
}

void Continue(Call& call, Siege& siege, const SiegePlan& plan, const SiegeContinueBody& body) {
    using GameServer::eResult;
    SiegeLord& lord = RequestingLord(call, siege, body.deckId, eResult::WTBATTLE_CONTINUE_CLOSED);
    RefuseIf(!lord.fellAt, eResult::BATTLE_CONTINUE_NOT_RETIRED);
    const std::optional<DateTime> closes = ContinueCloses(lord, plan);
    RefuseIf(!closes || call.now > *closes, eResult::WTBATTLE_CONTINUE_CLOSED);
    Referee(call, siege, plan).Revive(lord, call.now);
}

void Retire(Call& call, Siege& siege, const SiegePlan& plan, int playerId) {
    SiegeLord* lord = siege.Lord(playerId);
    if (!lord || lord->retired || siege.Ended()) return;
    Referee(call, siege, plan).Retire(*lord, 0, call.now);
}

void FillNow(Call& call, const Siege& siege, const SiegePlan& plan, RDHWtbNow& reply) {
    reply.status = siege.status;
    reply.histId = siege.lastHistory;
    for (const SiegeLord& lord : siege.lords) {
        if (lord.retired) continue;
        reply.players.push_back(lord.Player());
    }
    reply.units = siege.units;
    reply.turns = siege.order;
    reply.ejectLimits = siege.EjectLimits();
    reply.turnEndTime = siege.TurnEnd(plan);
    reply.nextEnemyTime = siege.nextEnemy;
    reply.FPs = {siege.fiercePoints[0], siege.fiercePoints[1]};
    reply.boxLvs = {BoxOf(siege.fiercePoints[0]), BoxOf(siege.fiercePoints[1])};
    const auto lord = std::ranges::find(siege.lords, call.account.Id(), &SiegeLord::playerId);
    if (lord != siege.lords.end()) reply.drops = lord->drops;
    if (!siege.order.empty()) {
        const auto acting = std::ranges::find(siege.units, siege.order.front(), &RDHTypes::WTBUnitData::uid);
        if (acting != siege.units.end()) {
            reply.hp = acting->hp;
            reply.hpBefore = acting->hp_beforeRecovery;
            reply.sp = acting->sp;
            reply.statusChange = acting->statusChange;
            reply.statusChangeRecord = acting->statusChangeRecord;
        }
    }
}

void PlaceLords(Store& store, int hp, int x, int y) {
    for (const SqlRow& row : store.Run("SELECT id, value FROM sieges")) {
        Siege siege = JsonMapper::ToObject<Siege>(AsText(row[1]));
        for (const SiegeLord& lord : siege.lords) {
            RDHTypes::WTBUnitData* unit = lord.computer < 0 && !lord.retired ? siege.Unit(lord.uid) : nullptr;
            if (!unit) continue;
            unit->hp = unit->hp_beforeRecovery = std::clamp(hp, 1, std::max(1, MaxHp(*unit)));
            unit->x = x;
            unit->y = y;
        }
        store.Run("UPDATE sieges SET value = ? WHERE id = ?", {JsonMapper::ToJson(siege), Key(siege.id)});
    }
}

void WearGarrison(Store& store, int hp, int x, int y) {
    for (const SqlRow& row : store.Run("SELECT id, value FROM sieges")) {
        Siege siege = JsonMapper::ToObject<Siege>(AsText(row[1]));
        const RDHTypes::WTBUnitData* there = UnitAt(siege, x, y);
        RDHTypes::WTBUnitData* unit =
            there && (IsGarrison(*there) || IsTower(*there)) ? siege.Unit(there->uid) : nullptr;
        if (!unit) continue;
        unit->hp = unit->hp_beforeRecovery = std::clamp(hp, 1, std::max(1, MaxHp(*unit)));
        store.Run("UPDATE sieges SET value = ? WHERE id = ?", {JsonMapper::ToJson(siege), Key(siege.id)});
    }
}

void MusterGarrison(Store& store, int x, int y) {
    for (const SqlRow& row : store.Run("SELECT id, value FROM sieges")) {
        Siege siege = JsonMapper::ToObject<Siege>(AsText(row[1]));
        const auto commander = std::ranges::find_if(siege.units, [](const RDHTypes::WTBUnitData& unit) {
            return IsGarrison(unit) && !IsBuilding(unit) && IsAlive(unit);
        });
        if (commander == siege.units.end()) continue;
        commander->x = x;
        commander->y = y;
        store.Run("UPDATE sieges SET value = ? WHERE id = ?", {JsonMapper::ToJson(siege), Key(siege.id)});
    }
}

void ReflectGarrison(Store& store, int x, int y) {
    for (const SqlRow& row : store.Run("SELECT id, value FROM sieges")) {
        Siege siege = JsonMapper::ToObject<Siege>(AsText(row[1]));
        const RDHTypes::WTBUnitData* there = UnitAt(siege, x, y);
        RDHTypes::WTBUnitData* unit = there && IsGarrison(*there) ? siege.Unit(there->uid) : nullptr;
        if (!unit) continue;
        RDHTypes::StatusChange status = unit->statusChange ? *unit->statusChange : RDHTypes::StatusChange{};
        status.reflect_attack = 1;
        unit->statusChange = std::make_shared<RDHTypes::StatusChange>(status);
        store.Run("UPDATE sieges SET value = ? WHERE id = ?", {JsonMapper::ToJson(siege), Key(siege.id)});
    }
}

void FellComputers(Store& store, DateTime now) {
    for (const SqlRow& row : store.Run("SELECT id, value FROM sieges")) {
        Siege siege = JsonMapper::ToObject<Siege>(AsText(row[1]));
        if (!siege.Running()) continue;
        const int acting = siege.order.empty() ? 0 : siege.order.front();
        for (SiegeLord& lord : siege.lords) {
            RDHTypes::WTBUnitData* unit = lord.computer >= 0 && !lord.retired ? siege.Unit(lord.uid) : nullptr;
            if (!unit || !IsAlive(*unit)) continue;
            unit->hp = 0;
            lord.fellAt = now;
            std::erase(siege.order, unit->uid);
        }
        // A lord left in the order whose turn comes with the falls has his time from now.
        if (!siege.order.empty() && siege.order.front() != acting) {
            siege.turnStart = TurnStartAt(now);
            siege.turnAwaits = 0;
        }
        store.Run("UPDATE sieges SET value = ? WHERE id = ?", {JsonMapper::ToJson(siege), Key(siege.id)});
    }
}

const RDHTypes::WTBUnitData* UnitAt(const Siege& siege, int x, int y) {
    const RDHTypes::WTBUnitData* tower = nullptr;
    for (const RDHTypes::WTBUnitData& unit : siege.units) {
        if (!IsAlive(unit)) continue;
        const glm::ivec2 size = Footprint(unit);
        if (x < unit.x || x >= unit.x + size.x || y < unit.y || y >= unit.y + size.y) continue;
        // A unit that stands in a tower is found before the tower.
        if (!IsTower(unit)) return &unit;
        tower = &unit;
    }
    return tower;
}

}  // namespace Sieges
}  // namespace tw::Server
