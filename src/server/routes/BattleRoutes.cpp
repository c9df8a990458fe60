// Field battles: the routes of the field battles that the server referees, and the player's battle settings. One-to-one
// battles and united sieges have routes of their own.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "game/api/BattleApi.h"
#include "server/ServerContent.h"
#include "server/referee/BattleFields.h"
#include "server/referee/BattleMaps.h"
#include "server/referee/Decks.h"
#include "server/referee/Sieges.h"
#include "server/routes/Counts.h"
#include "server/routes/Route.h"
#include "server/store/Amounts.h"
#include "server/store/Grants.h"
#include "server/store/RewardBook.h"

namespace tw::Server {
namespace {

constexpr int kPollSeconds = 10;
/// A battle whose turns end in play is asked more often, since its turn may end at any time.
constexpr int kQuickPollSeconds = 3;

namespace battles {

/// Tells the settings, with the switch of the battles that the request names; one that names none hears the switch
/// that plays now.
void TellSettings(const PlayerBattleConfig& settings, std::optional<int> single, RDHBattleGetconfig& reply) {
    reply.notification = settings.notification;
    reply.autoplay = single ? settings.AutoplayOf(*single == 1) : settings.autoplay;
    reply.dummy_candidate = settings.dummy_candidate;
}

bool IsFlag(int value) {
    return value == 0 || value == 1;
}

void Getconfig(Call& call, const BattleConfigOfBody& body, RDHBattleGetconfig& reply) {
    RefuseIf(body.singlebattle && !IsFlag(*body.singlebattle), GameServer::eResult::INVALID_PARAMETERS);
    TellSettings(call.account.Find<PlayerBattleConfig>(kBattleConfig, 0).value_or(PlayerBattleConfig{}),
                 body.singlebattle, reply);
}

void Config(Call& call, const BattleConfigBody& body, RDHBattleGetconfig& reply) {
    RefuseIf(!IsFlag(body.notification) || !IsFlag(body.autoplay) || !IsFlag(body.dummy_candidate) ||
                 (body.singlebattle && !IsFlag(*body.singlebattle)),
             GameServer::eResult::INVALID_PARAMETERS);
    const PlayerBattleConfig before =
        call.account.Find<PlayerBattleConfig>(kBattleConfig, 0).value_or(PlayerBattleConfig{});
    PlayerBattleConfig settings = before;
    settings.notification = body.notification;
    settings.dummy_candidate = body.dummy_candidate;
    // A request that names no battles sets the switch that plays now; the field battles' setting that a running
    // one-to-one keeps aside then stays kept.
    if (body.singlebattle) {
        settings.SetAutoplay(*body.singlebattle == 1, body.autoplay);
    } else {
        settings.autoplay = body.autoplay;
    }
    const bool takesOver = std::ranges::any_of(
        std::array{false, true}, [&](bool single) { return settings.PlaysFor(single) && !before.PlaysFor(single); });
    call.account.Put(kBattleConfig, 0, settings);
    // Switched on during the player's turn, the automatic play takes that turn too, not only those after it.
    if (takesOver) Fields::TakeOverForAutoplay(call, call.account.Id());
    TellSettings(settings, body.singlebattle, reply);
}

void Getrecord(Call& call, const NoBody&, RDHBattleGetrecord& reply) {
    reply.record = call.account.Find<RDHTypes::BattleRecord>(Kind::kBattleRecord, 0).value_or(RDHTypes::BattleRecord{});
}

// ---- Finding and entering a field

void Getlist(Call& call, const NoBody&, RDHBattleGetlist& reply) {
    for (const Field& field : Fields::Listed(call))
        reply.fields.push_back(std::make_shared<RDHTypes::BattleRegulation>(field.rules));
}

void Search(Call& call, const BattleSearchBody& body, RDHBattleGetlist& reply) {
    RefuseIf(body.limit < 0 || body.offset < 0, GameServer::eResult::INVALID_PARAMETERS);
    int skipped = 0;
    for (const Field& field : Fields::Listed(call)) {
        if (field.rules.battle_start_date < body.startAfter) continue;
        if (body.startBefore != DateTime{} && field.rules.battle_start_date > body.startBefore) continue;
        if (skipped++ < body.offset) continue;
        if (body.limit > 0 && std::ssize(reply.fields) >= body.limit) break;
        reply.fields.push_back(std::make_shared<RDHTypes::BattleRegulation>(field.rules));
    }
}

Field FieldOrRefuse(Call& call, int fieldId) {
    std::optional<Field> field = Fields::Load(call, fieldId);
    RefuseIf(!field, GameServer::eResult::BATTLE_FIELD_NOT_EXIST);
    return *field;
}

void Getfieldinfo(Call& call, const FieldBody& body, RDHBattleGetfieldinfo& reply) {
    reply.info = std::make_shared<RDHTypes::BattleRegulation>(FieldOrRefuse(call, body.fieldId).rules);
}

/// What became of the player's newest entry, for a device that lost it.
void Getentrystatus(Call& call, const NoBody&, RDHBattleGetentrystatus& reply) {
    const int fieldId = Fields::CurrentFieldOf(call, call.account.Id());
    if (fieldId == 0) return;
    const std::optional<Field> field = Fields::Load(call, fieldId);
    const std::optional<FieldEntry> entry = Fields::EntryOf(call, fieldId, call.account.Id());
    if (!field || !entry) return;
    using GameServer::eBattleEntryStatus;
    using GameServer::eBattleWinSide;
    reply.entrystatus.id = fieldId;
    reply.entrystatus.rewarded = entry->rewarded;
    const auto won = static_cast<eBattleWinSide>(field->rules.result);
    reply.entrystatus.result_status = !field->Ended()               ? eBattleEntryStatus::IN_BATTLE
                                      : won == eBattleWinSide::Draw ? eBattleEntryStatus::DRAW
                                      : static_cast<int>(won) == static_cast<int>(entry->side)
                                          ? eBattleEntryStatus::WIN
                                          : eBattleEntryStatus::LOSE;
    reply.entries = entry->deckIds;
}

/// An entry that has ended and not been settled keeps the player from entering another.
void RefuseWhileUnsettled(Call& call) {
    const int last = Fields::CurrentFieldOf(call, call.account.Id());
    if (last == 0) return;
    const std::optional<Field> field = Fields::Load(call, last);
    const std::optional<FieldEntry> entry = Fields::EntryOf(call, last, call.account.Id());
    if (!field || !entry) return;
    RefuseIf(!field->Ended(), GameServer::eResult::BATTLE_ENTRY_CANT_DUPLICATE);
    RefuseIf(!entry->rewarded, GameServer::eResult::BATTLE_REWARD_NOT_COLLECTED);
}

void Entryfield(Call& call, const BattleEntryBody& body, RDHBase&) {
    using GameServer::eResult;
    using GameServer::eSide;
    Field field = FieldOrRefuse(call, body.fieldId);
    const RDHTypes::BattleRegulation& rules = field.rules;
    RefuseIf(call.now < rules.start_date, eResult::BATTLE_FIELD_ENTRY_NOT_STARTED);
    RefuseIf(call.now >= rules.end_date ||
                 (rules.status != GameServer::eBattleStatus::ENTRY && rules.status != GameServer::eBattleStatus::WAIT),
             eResult::BATTLE_FIELD_ENTRY_CLOSEED);
    RefuseIf(Fields::EntryOf(call, rules.id, call.account.Id()).has_value(), eResult::BATTLE_ENTRY_CANT_DUPLICATE);
    RefuseWhileUnsettled(call);
    RefuseIf(body.entrySide != eSide::East && body.entrySide != eSide::West, eResult::INVALID_PARAMETERS);
    const int taken = body.entrySide == eSide::East ? rules.east_entries : rules.west_entries;
    RefuseIf(taken >= (body.entrySide == eSide::East ? rules.east_entries_max : rules.west_entries_max),
             eResult::BATTLE_FIELD_ENTRY_FULL);
    RefuseIf(body.deckIds.empty(), eResult::BATTLE_ENTRY_DECK_NOT_SPECIFIED);
    RefuseIf(std::ssize(body.deckIds) > std::max(1, rules.count_max), eResult::BATTLE_ENTRY_OVER_UNITS);
    const int level = call.account.Record().level;
    RefuseIf(level < rules.lv_min, eResult::BATTLE_ENTRY_UNDER_LV);
    RefuseIf(rules.lv_max > 0 && level > rules.lv_max, eResult::BATTLE_ENTRY_OVER_LV);
    RefuseIfOverCommanderCapacity(call.account);

    TakeOut(call, {Outing::Kind::Field, rules.id}, body.deckIds);
    const FieldEntry entry = Fields::MakeEntry(call.account, body.entrySide, body.deckIds);
    Fields::PutEntry(call, rules.id, entry);
    Fields::MarkDecks(call.account, entry.deckIds, 1);
}

void Cancel(Call& call, const NoBody&, RDHBattleCancel& reply) {
    const int fieldId = Fields::CurrentFieldOf(call, call.account.Id());
    const std::optional<Field> field = fieldId ? Fields::Load(call, fieldId) : std::nullopt;
    const std::optional<FieldEntry> entry = field ? Fields::EntryOf(call, fieldId, call.account.Id()) : std::nullopt;
    RefuseIf(!entry, GameServer::eResult::BATTLE_NOT_ENTRY);
    RefuseIf(field->rules.turn >= 1 || field->Ended(), GameServer::eResult::BATTLE_ENTRY_CANNOT_CANCEL);
    Fields::RemoveEntry(call, fieldId, call.account.Id());
    Fields::MarkDecks(call.account, entry->deckIds, 0);
    reply.fieldId = fieldId;
}

// ---- Loading and playing a battle

/// Who may read a field's board and turns: its own lords always; others only once a field battle has begun, to watch
/// it. A one-to-one battle is its two lords' alone.
void RefuseUnlessWatchable(Call& call, const Field& field) {
    if (Fields::EntryOf(call, field.rules.id, call.account.Id())) return;
    const bool begun = field.rules.turn >= 1 || field.Ended();
    RefuseIf(field.IsSingle() || !begun, GameServer::eResult::BATTLE_NOT_ENTRY);
}

void Getfieldcondition(Call& call, const FieldBody& body, RDHBattleGetfieldcondition& reply) {
    const std::optional<Field> field = Fields::Load(call, body.fieldId);
    if (!field) {
        reply.status = GameServer::eBattleStatus::NONE;
        reply.resultCode = GameServer::eResult::BATTLE_FIELD_NOT_EXIST;
        return;
    }
    RefuseUnlessWatchable(call, *field);
    const RDHTypes::BattleRegulation& rules = field->rules;
    reply.battle_id = rules.battle_id;
    reply.map_id = rules.map_id;
    reply.status = rules.status;
    reply.turn = rules.turn;
    reply.result = static_cast<GameServer::eBattleWinSide>(rules.result);
    reply.result_reason = static_cast<GameServer::eBattleResultReason>(rules.result_reason);
    reply.east_entries = rules.east_entries;
    reply.west_entries = rules.west_entries;
    reply.east_units = rules.east_units;
    reply.west_units = rules.west_units;
}

/// The field of a request that only reads the battle: its lords, and anyone watching a field battle that has begun.
Field WatchedField(Call& call, int fieldId) {
    Field field = FieldOrRefuse(call, fieldId);
    RefuseUnlessWatchable(call, field);
    return field;
}

void Getfieldunits(Call& call, const FieldBody& body, RDHBattleGetfieldunits& reply) {
    reply.units = Fields::UnitsNow(call, WatchedField(call, body.fieldId));
}

void Getturninfo(Call& call, const FieldBody& body, RDHBattleGetturninfo& reply) {
    Fields::TellTurn(call, WatchedField(call, body.fieldId), reply);
}

void Gethistory(Call& call, const TurnBody& body, RDHBattleGethistory& reply) {
    Fields::TellHistory(call, WatchedField(call, body.fieldId), body.turn, reply);
}

void Setact(Call& call, const BattleActBody& body, RDHBattleSetact& reply) {
    // A united siege's build comes here as well: the device sends every build as a field battle's act.
    if (std::optional<Siege> siege = Sieges::Load(call, body.fieldId)) {
        const SiegePlan* plan = Sieges::PlanOf(call.content, siege->planId);
        RefuseIf(!plan, GameServer::eResult::BATTLE_FIELD_NOT_EXIST);
        Sieges::Build(call, *siege, *plan, body);
        Sieges::Save(call, *siege);
        reply.tracks = body.tracks;
        return;
    }
    Field field = FieldOrRefuse(call, body.fieldId);
    RefuseIf(field.IsSingle(), GameServer::eResult::BATTLE_FIELD_NOT_EXIST);
    Fields::PostAct(call, field, body);
    reply.tracks = body.tracks;
}

void Setmessage(Call& call, const BattleMessageBody& body, RDHBase&) {
    const int fieldId = Fields::CurrentFieldOf(call, call.account.Id());
    RefuseIf(fieldId == 0, GameServer::eResult::BATTLE_NOT_ENTRY);
    Field field = FieldOrRefuse(call, fieldId);
    Fields::PostComment(call, field, body.deckId, body.message);
}

void Hitenemy(Call& call, const HitEnemyBody& body, RDHBase&) {
    Field field = FieldOrRefuse(call, body.fieldId);
    RefuseIf(field.IsSingle(), GameServer::eResult::BATTLE_FIELD_NOT_EXIST);
    Fields::ReportCollision(call, field, body);
}

/// The revival names no field: it is for the player's current field battle.
void Revive(Call& call, const ReviveBody& body, RDHBase&) {
    const int fieldId = Fields::CurrentFieldOf(call, call.account.Id());
    RefuseIf(fieldId == 0, GameServer::eResult::BATTLE_NOT_ENTRY);
    Field field = FieldOrRefuse(call, fieldId);
    Fields::PayRevival(call, field, body.deckId);
}

// ---- The result

void Getresult(Call& call, const NoBody&, RDHBattleGetresult& reply) {
    Fields::SettleResult(call, Fields::CurrentFieldOf(call, call.account.Id()), reply);
}

}  // namespace battles
}  // namespace

namespace Fields {
namespace {

/// What the player's units did in the field, which the day's battle rankings count.
struct Deeds {
    /// The units of the other side that they felled by their attacks and skills; towers are no units. A unit counts
    /// once for each fall: again only after it was paid back and stood at the start of a later turn.
    int kills = 0;
    /// Their activity: one point for each attack, skill or tower that they took, whatever it met.
    int activity = 0;
};

Deeds CountDeeds(Call& call, const Field& field, int playerId) {
    std::map<int, GameServer::eSide> sides;
    for (const FieldEntry& entry : Entries(call, field.rules.id)) sides[entry.playerId] = entry.side;
    const auto own = sides.find(playerId);
    if (own == sides.end()) return {};
    using GameServer::eAct;
    std::set<std::pair<int, int>> units, fallen;
    Deeds deeds;
    for (int number = 1; number <= field.rules.turn; ++number) {
        const std::optional<FieldTurn> turn = Turn(call, field.rules.id, number);
        if (!turn) continue;
        for (const RDHTypes::BattleUnitData& unit : turn->initial_units) {
            units.insert({unit.playerId, unit.deck_id});
            if (unit.hp > 0) fallen.erase({unit.playerId, unit.deck_id});
        }
        for (const auto& action : turn->actions) {
            if (!action || action->playerId != playerId || !action->act) continue;
            const eAct act = action->act->act;
            if (act != eAct::Attack && act != eAct::RangeAttack && act != eAct::Skill && act != eAct::Tower) continue;
            ++deeds.activity;
            if (act == eAct::Tower || !action->results) continue;
            for (const RDHTypes::ActResult& result : *action->results) {
                // A skill's result on a unit that it only weakens carries no soldiers at all, a fall only with a blow.
                const auto side = sides.find(result.playerId);
                const bool fell = result.damage >= 1 && result.remainHp <= 0;
                if (!fell || side == sides.end() || side->second == own->second) continue;
                if (units.contains({result.playerId, result.deckId}) &&
                    fallen.insert({result.playerId, result.deckId}).second)
                    ++deeds.kills;
            }
        }
    }
    return deeds;
}

/// Adds the deeds of a settled field to the player's counts of the game day, which the day's battle rankings read.
void AddDayDeeds(Call& call, const Deeds& deeds) {
    DayKills day = call.account.Find<DayKills>(Kind::kDayKills, 0).value_or(DayKills{});
    if (day.day != call.Today()) day = {.day = call.Today()};
    day.kills += deeds.kills;
    day.activity += deeds.activity;
    call.account.Put(Kind::kDayKills, 0, day);
}

/// Pays the lord his share of the field's rewards in `reply`, once: his record counts the battle, and the experience,
/// coins, rice and battle points are his and in the book, as is the battle's ticket when he won it.
void PayFieldResult(Call& call, int fieldId, const Field& field, FieldEntry& entry, RDHTypes::BattleRecord& record,
                    RDHBattleGetresult& reply) {
    using GameServer::eBattleResult;
    // What the lord's units did counts once, as the result is paid; a one-to-one keeps no such count.
    if (!field.IsSingle()) {
        const Deeds deeds = CountDeeds(call, field, call.account.Id());
        record.kill += deeds.kills;
        AddDayDeeds(call, deeds);
    }
    record.count += 1;
    record.win += reply.result == eBattleResult::Win ? 1 : 0;
    record.lose += reply.result == eBattleResult::Lose ? 1 : 0;
    call.account.Put(Kind::kBattleRecord, 0, record);
    reply.lvupRyo = AddPlayerExp(call.account, reply.rewardExp);
    RDHTypes::Player& player = call.account.Record();
    AddToPurse(player, Purse::Coin, reply.rewardZeni);
    AddToPurse(player, Purse::Rice, reply.rewardKome);
    Gain(player.battlePoint, reply.rewardBattlePoint);
    if (reply.rewardGachaTicketId > 0) AddItems(call.account, reply.rewardGachaTicketId, 1);
    BookReward(call, {.battle = fmt::format("field {}", fieldId),
                      .exp = reply.rewardExp,
                      .zeni = reply.rewardZeni,
                      .food = reply.rewardKome,
                      .battlePoint = reply.rewardBattlePoint});
    // The device books the experience only together with a level, so the level goes with every first reply, also
    // when it did not change.
    reply.lv = player.level;
    entry.rewarded = true;
    PutEntry(call, fieldId, entry);
    MarkDecks(call.account, entry.deckIds, 0);
}

/// The lords of the field by the soldiers that their units kept at the start of its last turn, strongest first.
void RankByKeptSoldiers(Call& call, int fieldId, int lastTurn, RDHBattleGetresult& reply) {
    const std::optional<FieldTurn> last = Turn(call, fieldId, lastTurn);
    std::map<int, int> kept;
    for (const FieldEntry& other : Entries(call, fieldId)) kept[other.playerId] = 0;
    if (last) {
        for (const auto& unit : last->initial_units) kept[unit.playerId] += std::max(0, unit.hp);
    }
    std::vector<std::pair<int, int>> order(kept.begin(), kept.end());
    std::ranges::stable_sort(order, std::greater{}, &std::pair<int, int>::second);
    for (const auto& [playerId, score] : order)
        reply.ranking.push_back(
            {.id = static_cast<int>(reply.ranking.size()) + 1, .playerId = playerId, .score = score});
}

}  // namespace

void TellMap(Call& call, const BattleMapBody& body, RDHBattleGetmap& reply) {
    const auto map = FindBattleMap(call.content.folder, body.battlemapId);
    RefuseIf(!map, GameServer::eResult::BATTLE_MAP_NOT_EXIST);
    reply.w = map->width;
    reply.h = map->height;
    reply.mapdata = map->chips;
}

FieldEntry MakeEntry(Account& account, GameServer::eSide side, const std::vector<int>& deckIds) {
    using GameServer::eResult;
    FieldEntry entry{.playerId = account.Id(), .side = side, .townCommander = TownCommander(account)};
    const RDHTypes::Player& player = account.Record();
    for (const int deckId : deckIds) {
        RefuseIf(std::ranges::count(entry.deckIds, deckId) > 0, eResult::BATTLE_ENTRY_CANT_DUPLICATE);
        const std::optional<RDHTypes::Deck> deck = account.Find<RDHTypes::Deck>(Kind::kDeck, deckId);
        RefuseIf(!deck, eResult::BATTLE_ENTRY_DECK_NOT_EXIST);
        RefuseUnfitDeck(account, *deck);
        RefuseIf(std::ranges::count(account.Ids(Kind::kSearch), deckId) > 0, eResult::BATTLE_DECK_USING_IN_SEARCH);
        std::optional<RDHTypes::BattleUnitData> unit = DeckUnit(account, deckId);
        RefuseIf(!unit, eResult::BATTLE_ENTRY_DECK_EMPTY);
        unit->name = player.name;
        unit->playerLv = player.level;
        entry.deckIds.push_back(deckId);
        entry.units.push_back(std::move(*unit));
    }
    return entry;
}

void TellTurn(Call& call, const Field& field, RDHBattleGetturninfo& reply) {
    for (const FieldEntry& entry : Entries(call, field.rules.id)) reply.players.push_back(entry.Player());
    reply.wait_time = field.TurnsEndInPlay() ? kQuickPollSeconds : kPollSeconds;
    reply.turn = field.rules.turn;
    reply.next_turn_date = RunningTurnEnd(call, field);
    reply.units = UnitsNow(call, field);
    if (const auto turn = field.rules.turn >= 1 ? Turn(call, field.rules.id, field.rules.turn) : std::nullopt) {
        reply.initial_units = turn->initial_units;
        reply.initial_towers = turn->initial_towers;
        reply.towers = turn->initial_towers;
        reply.history = turn->actions;
        reply.east_hp = turn->east_hp;
        reply.west_hp = turn->west_hp;
        // A real-time turn that every lord on turn has acted in tells the seconds left to its end.
        if (field.IsRealtime() && field.Running() && turn->closing != DateTime{}) {
            const double left = (turn->ends - call.now).TotalSeconds();
            reply.turn_change_time = std::max(1, static_cast<int>(std::ceil(left)));
        }
    }
    // Before the battle the reply says 307, after it 308, each with the whole body; the history is always sent.
    if (field.rules.turn < 1) reply.resultCode = GameServer::eResult::BATTLE_FIELD_NOT_STARTED;
    if (field.Ended()) reply.resultCode = GameServer::eResult::BATTLE_FIELD_CLOSED;
}

void TellHistory(Call& call, const Field& field, int number, RDHBattleGethistory& reply) {
    RefuseIf(number < 1 || number > field.rules.turn, GameServer::eResult::BATTLE_HISTORY_NOT_EXIST);
    const std::optional<FieldTurn> turn = Turn(call, field.rules.id, number);
    RefuseIf(!turn, GameServer::eResult::BATTLE_HISTORY_NOT_EXIST);
    reply.initial_units = turn->initial_units;
    reply.initial_towers = turn->initial_towers;
    reply.history = turn->actions;
    reply.east_hp = turn->east_hp;
    reply.west_hp = turn->west_hp;
}

void SettleResult(Call& call, int fieldId, RDHBattleGetresult& reply) {
    using GameServer::eResult;
    const std::optional<Field> field = fieldId ? Load(call, fieldId) : std::nullopt;
    std::optional<FieldEntry> entry = field ? EntryOf(call, fieldId, call.account.Id()) : std::nullopt;
    RefuseIf(!entry, eResult::BATTLE_NOT_ENTRY);
    RefuseIf(!field->Ended(), eResult::BATTLE_NOT_FINISHED);
    const RDHTypes::BattleRegulation& rules = field->rules;
    using GameServer::eBattleResult;
    using GameServer::eBattleWinSide;
    const auto won = static_cast<eBattleWinSide>(rules.result);
    reply.fieldId = fieldId;
    reply.result = won == eBattleWinSide::Draw                              ? eBattleResult::Draw
                   : static_cast<int>(won) == static_cast<int>(entry->side) ? eBattleResult::Win
                                                                            : eBattleResult::Lose;
    reply.reason = static_cast<GameServer::eBattleResultReason>(rules.result_reason);
    reply.end_date = RunningTurnEnd(call, *field);
    RDHTypes::BattleRecord record =
        call.account.Find<RDHTypes::BattleRecord>(Kind::kBattleRecord, 0).value_or(RDHTypes::BattleRecord{});
    reply.receipt = entry->rewarded ? 1 : 0;
    // A share of the field's rewards for a loss or a draw, the whole for a win.
    const int share = reply.result == eBattleResult::Win ? 2 : 1;
    reply.rewardExp = rules.exp * share / 2;
    reply.rewardZeni = rules.zeni * share / 2;
    reply.rewardKome = rules.kome * share / 2;
    reply.rewardBattlePoint = rules.battle_point * share / 2;
    // The battle's ticket is a winner's alone: it does not split into shares.
    reply.rewardGachaTicketId = reply.result == eBattleResult::Win ? rules.gacha_ticket_id : 0;
    if (!entry->rewarded)
        PayFieldResult(call, fieldId, *field, *entry, record, reply);
    else
        reply.resultCode = eResult::BATTLE_REWARD_ALREADY_COLLECTED;
    const RDHTypes::Player& player = call.account.Record();
    reply.record = record;
    reply.total_record = record;
    reply.exp = player.exp;
    reply.battlePointTotal = player.battlePoint;
    RankByKeptSoldiers(call, fieldId, rules.turn, reply);
}

}  // namespace Fields

namespace {
namespace battles {

const RouteGroup kBattles([](Router& router) {
    using namespace GameServer;
    router.On(Battle::Getlist, Getlist).MostlyReads();
    router.On(Battle::Search, Search).MostlyReads();
    router.On(Battle::Getentrystatus, Getentrystatus).MostlyReads();
    router.On(Battle::Getrecord, Getrecord).OnlyReads();
    router.On(Battle::Getconfig, Getconfig).OnlyReads();
    router.On(Battle::Config, Config);
    router.On(Battle::Getfieldinfo, Getfieldinfo).MostlyReads();
    router.On(Battle::Entryfield, Entryfield, {{"deckIds", &Counts::LordDecks}});
    router.On(Battle::Cancel, Cancel);
    router.On(Battle::Getfieldcondition, Getfieldcondition).MostlyReads();
    router.On(Battle::Getmap, Fields::TellMap).OnlyReads();
    router.On(Battle::Getfieldunits, Getfieldunits).MostlyReads();
    router.On(Battle::Getturninfo, Getturninfo).MostlyReads();
    router.On(Battle::Gethistory, Gethistory).MostlyReads();
    router.On(Battle::Setact, Setact, Counts::kWalkBounds);
    router.On(Battle::Setmessage, Setmessage, {{"message", Fields::kMostCommentCharacters}});
    router.Pays(Battle::Getresult, Getresult);
    router.On(Battle::Hitenemy, Hitenemy);
    router.Pays(Battle::Revive, Revive);
});

}  // namespace battles
}  // namespace
}  // namespace tw::Server
