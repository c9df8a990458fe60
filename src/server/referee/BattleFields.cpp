// The server's field battles: their schedule, their store, and what the lists and the battle table read of them.
// The entrants' units and the turns stand in files of their own.
#include "server/referee/BattleFields.h"

#include <algorithm>
#include <limits>

#include "game/rules/BattleMapData.h"
#include "game/rules/BattleUtil.h"
#include "server/ServerContent.h"
#include "server/referee/BattleFieldsSupport.h"
#include "server/referee/BattleMaps.h"
#include "server/store/Store.h"

namespace tw::Server {
namespace {

/// When `turn` ends in a battle that begins at `battleStart`. A turn begins a second after the one before it ends, as
/// the devices count it, so the last turn ends a second past the battle's scheduled end.
DateTime TurnEndAt(const DateTime& battleStart, int turnSeconds, int turn) {
    return battleStart + TimeSpan::FromSeconds(static_cast<double>(turnSeconds) * turn + 1);
}

}  // namespace

GameServer::eSide Field::TurnSide(int turn) const {
    return BattleUtil::GetSide(BattleUtil::GetTurnCorps(rules.side_first, turn));
}

bool Field::IsSingle() const {
    return rules.type == kSingleBattleType;
}

DateTime Field::TurnEnd(int turn) const {
    return TurnEndAt(rules.battle_start_date, rules.turn_time, turn);
}

namespace Fields {
namespace {

constexpr int kTurnSeconds = 60;
constexpr int kTurnMax = 20;
/// Ended fields stay listed this long.
constexpr TimeSpan kListedAfterEnd = TimeSpan::FromMinutes(30);
/// A run of fields that open one after another: every lane opens a field each period, its lanes spread evenly over
/// the period. Field ids count slots from `firstId`; no battle against the computer has one this large.
struct Schedule {
    int64_t firstId = 0;
    int lanes = 1;
    TimeSpan period;
    bool realtime = false;
};
/// Three lanes a third of a period apart, so that at any time some field takes entries, one runs and one has ended.
constexpr Schedule kTimedFields{.firstId = 1'000'000, .lanes = 3, .period = TimeSpan::FromMinutes(45)};
/// Real-time fields: each opens as the one before it closes its entry, so that one always takes entries.
constexpr Schedule kRealtimeFields{.firstId = 1'200'000'000, .lanes = 1, .period = kEntryTime, .realtime = true};
/// The timed fields come first in the lists, then the real-time ones.
constexpr Schedule kSchedules[] = {kTimedFields, kRealtimeFields};
/// The three lanes, each an East against West battle of the age.
constexpr const char* kNames[] = {"関ヶ原の戦い", "大坂冬の陣", "大坂夏の陣"};
/// The real-time fields, a battle decided by a swift stroke, and their own group of the battle table.
constexpr const char* kRealtimeName = "厳島の戦い";
constexpr int kRealtimeGroup = 4;
/// The ticket that a won field brings: the 武功の札 that the weekly ticket exchange takes.
constexpr int kFieldTicket = 5;

int64_t SlotOf(const Schedule& schedule, const DateTime& time, int lane) {
    const int64_t offset = schedule.period.Ticks() / schedule.lanes * lane;
    return (time.Ticks() - offset) / schedule.period.Ticks();
}

int64_t FieldIdOf(const Schedule& schedule, int64_t slot, int lane) {
    return schedule.firstId + slot * schedule.lanes + lane;
}

/// When the field of a slot takes entries, begins and ends.
RDHTypes::BattleCampInfo FieldTimes(const Schedule& schedule, int64_t slot, int lane) {
    RDHTypes::BattleCampInfo times;
    times.entry_start_at =
        DateTime::FromTicks(slot * schedule.period.Ticks() + schedule.period.Ticks() / schedule.lanes * lane);
    times.start_at = times.entry_start_at + kEntryTime;
    times.end_at = times.start_at + TimeSpan::FromSeconds(kTurnSeconds * kTurnMax);
    return times;
}

/// Whether the map's first starting places hold a full side: the computer's lords and a player with his most units.
/// A small map, such as the tutorial's, would leave units out of the battle.
bool HoldsFullSide(Call& call, int mapId, int playerUnits) {
    const auto file = FindBattleMap(call.content.folder, mapId);
    BattleMapData map;
    if (!file || !map.Init(file->costs, file->record)) return false;
    const size_t side = static_cast<size_t>(kComputerLordsPerSide * kComputerDecks + playerUnits);
    return map.GetInitPosEast(0).size() >= side && map.GetInitPosWest(0).size() >= side;
}

Field MakeField(Call& call, const Schedule& schedule, int64_t slot, int lane) {
    constexpr int kMostUnitsOfAPlayer = 3;
    const std::vector<int> maps = BattleMapIds(call.content.folder);
    // The lanes take the maps in turn, passing over those too small for a field.
    size_t index = maps.empty() ? 0 : static_cast<size_t>(slot + lane) % maps.size();
    for (size_t tries = 0; tries < maps.size() && !HoldsFullSide(call, maps[index], kMostUnitsOfAPlayer); ++tries)
        index = (index + 1) % maps.size();
    Field field;
    RDHTypes::BattleRegulation& rules = field.rules;
    rules.id = static_cast<int>(FieldIdOf(schedule, slot, lane));
    rules.type = schedule.realtime ? 1 : lane + 1;
    rules.battle_id = (schedule.realtime ? kRealtimeGroup : rules.type) * 10000 + 1;
    rules.name = schedule.realtime ? kRealtimeName : kNames[lane];
    rules.realtime = schedule.realtime ? 1 : 0;
    // As Judge decides it.
    rules.rule = GameServer::eBattleRule::Extermination;
    rules.description = schedule.realtime ? "諸将が動き終えれば手番が移る。" : "東西の諸将が雌雄を決する。";
    const RDHTypes::BattleCampInfo times = FieldTimes(schedule, slot, lane);
    rules.start_date = times.entry_start_at;
    rules.battle_start_date = times.start_at;
    rules.turn_time = kTurnSeconds;
    rules.turn_max = kTurnMax;
    rules.battle_end_date = times.end_at;
    // Entries close as the battle begins: its units are placed then, and a lord who came later would have none.
    rules.end_date = rules.battle_start_date;
    rules.map_id = maps.empty() ? 1 : maps[index];
    rules.side_first = slot % 2 == 0 ? GameServer::eSideFirst::East : GameServer::eSideFirst::West;
    // Open to every lord: no bounds, which the table and the battle's information tell as "なし".
    rules.lv_min = 0;
    rules.lv_max = 0;
    rules.count_min = 1;
    rules.count_max = kMostUnitsOfAPlayer;
    rules.east_entries_max = rules.west_entries_max = kEntriesPerSide;
    rules.entries_max = 2 * kEntriesPerSide;
    // The decks that the sortie lets each player take out; with one he may enter with a single deck. (A side's whole
    // count here would ask every player for that many decks, which nobody could enter with.)
    rules.east_unit_max = rules.west_unit_max = 1;
    rules.exp = 300 * rules.type;
    rules.zeni = 2000 * rules.type;
    rules.kome = 1000 * rules.type;
    rules.battle_point = 50 * rules.type;
    rules.gacha_ticket_id = kFieldTicket;
    rules.status = GameServer::eBattleStatus::ENTRY;
    field.seed = static_cast<int64_t>(call.random.Next() >> 1);
    return field;
}

Field Read(const SqlRow& row) {
    Field field;
    field.rules = JsonMapper::ToObject<RDHTypes::BattleRegulation>(AsText(row[0]));
    field.seed = AsInt(row[1]);
    return field;
}

/// The counts of the field's entrants and units per side, with the computer's lords who have come by now.
void Count(Call& call, Field& field) {
    using GameServer::eSide;
    RDHTypes::BattleRegulation& rules = field.rules;
    const std::vector<FieldEntry> entries = Entries(call, rules.id);
    const bool begun = rules.turn >= 1 || field.Ended();
    const int computers = begun ? 0 : ComputerLordsBy(field, call.now);
    const auto side = [&](eSide wanted, int& lords, int& units) {
        lords = begun ? 0 : std::min(computers, kEntriesPerSide);
        units = lords * kComputerDecks;
        for (const FieldEntry& entry : entries) {
            if (entry.side != wanted || (entry.computer && !begun)) continue;
            ++lords;
            units += static_cast<int>(entry.units.size());
        }
        lords = std::min(lords, kEntriesPerSide);
    };
    side(eSide::East, rules.east_entries, rules.east_units);
    side(eSide::West, rules.west_entries, rules.west_units);
    rules.entries = rules.east_entries + rules.west_entries;
    if (rules.status == GameServer::eBattleStatus::ENTRY && rules.east_entries >= kEntriesPerSide &&
        rules.west_entries >= kEntriesPerSide)
        rules.status = GameServer::eBattleStatus::WAIT;
}

/// Makes and stores the field of the slot, unless the store holds it already; returns its id.
int64_t KeepField(Call& call, const Schedule& schedule, int64_t slot, int lane) {
    const int64_t id = FieldIdOf(schedule, slot, lane);
    if (call.store.One("SELECT 1 FROM battle_fields WHERE id = ?", {id})) return id;
    const Field field = MakeField(call, schedule, slot, lane);
    call.store.Run("INSERT INTO battle_fields(id, rules, seed) VALUES(?, ?, ?)",
                   {id, JsonMapper::ToJson(field.rules), field.seed});
    return id;
}

}  // namespace

void KeepSchedule(Call& call) {
    for (const Schedule& schedule : kSchedules) {
        for (int lane = 0; lane < schedule.lanes; ++lane) {
            const int64_t now = SlotOf(schedule, call.now, lane);
            for (int64_t slot = now - 1; slot <= now + 1; ++slot) KeepField(call, schedule, slot, lane);
        }
    }
}

std::vector<int> EndedSince(Call& call, const DateTime& since, size_t most) {
    const Schedule& schedule = kTimedFields;
    struct Ended {
        DateTime end;
        int64_t slot;
        int lane;
    };
    std::vector<Ended> ended;
    for (int lane = 0; lane < schedule.lanes; ++lane) {
        size_t taken = 0;
        for (int64_t slot = SlotOf(schedule, call.now, lane); taken < most; --slot) {
            const RDHTypes::BattleCampInfo times = FieldTimes(schedule, slot, lane);
            if (times.entry_start_at <= since) break;
            // Only a field whose last turn is resolved has paid its stand-ins: one still running would pay him after
            // his later logins had stopped looking at it.
            if (TurnEndAt(times.start_at, kTurnSeconds, kTurnMax) > call.now) continue;
            ended.push_back({times.end_at, slot, lane});
            ++taken;
        }
    }
    std::ranges::sort(ended, {}, &Ended::end);
    if (ended.size() > most) ended.erase(ended.begin(), ended.end() - static_cast<std::ptrdiff_t>(most));
    std::vector<int> ids;
    for (const Ended& each : ended) ids.push_back(static_cast<int>(KeepField(call, schedule, each.slot, each.lane)));
    return ids;
}

std::vector<RDHTypes::BattleCampInfo> Periods(DateTime now) {
    std::vector<RDHTypes::BattleCampInfo> periods;
    for (int lane = 0; lane < kTimedFields.lanes; ++lane) {
        int64_t slot = SlotOf(kTimedFields, now, lane);
        if (FieldTimes(kTimedFields, slot, lane).end_at <= now) ++slot;
        periods.push_back(FieldTimes(kTimedFields, slot, lane));
        periods.push_back(FieldTimes(kTimedFields, slot + 1, lane));
    }
    std::ranges::sort(periods, {}, &RDHTypes::BattleCampInfo::entry_start_at);
    return periods;
}

std::vector<Field> Listed(Call& call) {
    KeepSchedule(call);
    std::vector<Field> listed;
    constexpr TimeSpan kListedFor = kEntryTime + TimeSpan::FromSeconds(kTurnSeconds * kTurnMax) + kListedAfterEnd;
    for (const Schedule& schedule : kSchedules) {
        // Fields of slots long past have ended and are no longer listed.
        const int64_t now = SlotOf(schedule, call.now, 0);
        const int64_t back = kListedFor.Ticks() / schedule.period.Ticks() + 2;
        for (const SqlRow& row :
             call.store.Run("SELECT rules, seed FROM battle_fields WHERE id >= ? AND id < ? ORDER BY id DESC",
                            {FieldIdOf(schedule, now - back, 0), FieldIdOf(schedule, now + 2, schedule.lanes)})) {
            Field field = Read(row);
            if (field.rules.start_date > call.now || field.rules.battle_end_date + kListedAfterEnd < call.now) continue;
            Peek(call, field);
            listed.push_back(std::move(field));
        }
    }
    return listed;
}

void Save(Call& call, const Field& field) {
    call.store.Run("UPDATE battle_fields SET rules = ? WHERE id = ?",
                   {JsonMapper::ToJson(field.rules), static_cast<int64_t>(field.rules.id)});
}

std::vector<FieldEntry> Entries(Call& call, int fieldId) {
    std::vector<FieldEntry> entries;
    for (const SqlRow& row : call.store.Run("SELECT value FROM battle_entries WHERE field = ? ORDER BY rowid",
                                            {static_cast<int64_t>(fieldId)}))
        entries.push_back(JsonMapper::ToObject<FieldEntry>(AsText(row[0])));
    return entries;
}

std::optional<FieldEntry> EntryOf(Call& call, int fieldId, int playerId) {
    const auto value = call.store.One("SELECT value FROM battle_entries WHERE field = ? AND player = ?",
                                      {static_cast<int64_t>(fieldId), static_cast<int64_t>(playerId)});
    if (!value) return std::nullopt;
    return JsonMapper::ToObject<FieldEntry>(AsText(*value));
}

void PutEntry(Call& call, int fieldId, const FieldEntry& entry) {
    call.store.Run(
        "INSERT INTO battle_entries(field, player, value) VALUES(?, ?, ?) ON CONFLICT(field, player) DO "
        "UPDATE SET value = excluded.value",
        {static_cast<int64_t>(fieldId), static_cast<int64_t>(entry.playerId), JsonMapper::ToJson(entry)});
}

void RemoveEntry(Call& call, int fieldId, int playerId) {
    call.store.Run("DELETE FROM battle_entries WHERE field = ? AND player = ?",
                   {static_cast<int64_t>(fieldId), static_cast<int64_t>(playerId)});
}

int CurrentFieldOf(Call& call, int playerId, bool single) {
    const int64_t low = single ? kFirstSingleFieldId : 0;
    const int64_t high = single ? std::numeric_limits<int32_t>::max() : kFirstSingleFieldId - 1;
    // A battle that the server put him in while he was away is not his to go back to, to act in or to settle.
    return static_cast<int>(
        AsInt(call.store
                  .One("SELECT field FROM battle_entries WHERE player = ? AND field BETWEEN ? AND ? AND "
                       "coalesce(json_extract(value, '$.standIn'), 0) = 0 ORDER BY field DESC LIMIT 1",
                       {static_cast<int64_t>(playerId), low, high})
                  .value_or(SqlValue{})));
}

std::optional<FieldTurn> Turn(Call& call, int fieldId, int turn) {
    const auto value = call.store.One("SELECT value FROM battle_turns WHERE field = ? AND turn = ?",
                                      {static_cast<int64_t>(fieldId), static_cast<int64_t>(turn)});
    if (!value) return std::nullopt;
    return JsonMapper::ToObject<FieldTurn>(AsText(*value));
}

void PutTurn(Call& call, int fieldId, const FieldTurn& turn) {
    call.store.Run(
        "INSERT INTO battle_turns(field, turn, value) VALUES(?, ?, ?) ON CONFLICT(field, turn) DO UPDATE "
        "SET value = excluded.value",
        {static_cast<int64_t>(fieldId), static_cast<int64_t>(turn.turn), JsonMapper::ToJson(turn)});
}

void Open(Call& call, Field& field, const std::vector<FieldEntry>& entries) {
    call.store.Run("INSERT INTO battle_fields(id, rules, seed) VALUES(?, ?, ?)",
                   {static_cast<int64_t>(field.rules.id), JsonMapper::ToJson(field.rules), field.seed});
    for (const FieldEntry& entry : entries) PutEntry(call, field.rules.id, entry);
    CatchUp(call, field);
}

void Peek(Call& call, Field& field) {
    using GameServer::eBattleStatus;
    Count(call, field);
    RDHTypes::BattleRegulation& rules = field.rules;
    if (field.Ended() || call.now < rules.battle_start_date) return;
    if (field.TurnsEndInPlay()) {
        // Its turns end as it is played, so the schedule tells only its last moment.
        rules.status = call.now >= rules.battle_end_date ? eBattleStatus::END : eBattleStatus::BATTLE;
        rules.turn = std::max(1, rules.turn);
        return;
    }
    // The turns are resolved when someone looks at the field itself; the list shows where the schedule has got to.
    const int due =
        static_cast<int>((call.now - rules.battle_start_date).TotalSeconds()) / std::max(1, rules.turn_time);
    rules.status = due >= rules.turn_max ? eBattleStatus::END : eBattleStatus::BATTLE;
    rules.turn = std::clamp(due + 1, std::max(1, rules.turn), std::max(1, rules.turn_max));
}

std::optional<Field> Load(Call& call, int fieldId) {
    const std::vector<SqlRow> rows =
        call.store.Run("SELECT rules, seed FROM battle_fields WHERE id = ?", {static_cast<int64_t>(fieldId)});
    if (rows.empty()) return std::nullopt;
    Field field = Read(rows[0]);
    CatchUp(call, field);
    Count(call, field);
    return field;
}
}  // namespace Fields
}  // namespace tw::Server
