#include "server/BattleFields.h"

#include <algorithm>
#include <deque>
#include <limits>
#include <set>

#include "game/rules/Battle.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/rules/turn/UnitRecords.h"
#include "server/BattleMaps.h"
#include "server/ServerContent.h"
#include "server/Store.h"

namespace tw::Server {

using GameServer::eBattleStatus;
using GameServer::eSide;
using RDHTypes::BattleHistory;
using RDHTypes::BattleUnitData;

GameServer::eSide Field::TurnSide(int turn) const {
    return BattleUtil::GetSide(BattleUtil::GetTurnCorps(rules.side_first, turn));
}

bool Field::IsSingle() const {
    return rules.type == kSingleBattleType;
}

DateTime Field::TurnEnd(int turn) const {
    // A turn begins a second after the one before it ends, as the devices count it.
    return rules.battle_start_date + TimeSpan::FromSeconds(static_cast<double>(rules.turn_time) * turn + 1);
}

namespace Fields {
namespace {

constexpr TimeSpan kEntryTime = TimeSpan::FromMinutes(15);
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
constexpr int kEntriesPerSide = 5;
constexpr int kComputerLordsPerSide = 4;
constexpr int kComputerDecks = 2;
constexpr int kUnitAILevel = 3;
/// A computer-played side of a one-to-one battle ends its turn after this long.
constexpr int kComputerTurnSeconds = 6;

/// The three lanes, each an East against West battle of the age.
constexpr const char* kNames[] = {"関ヶ原の戦い", "大坂冬の陣", "大坂夏の陣"};
/// The real-time fields, a battle decided by a swift stroke, and their own group of the battle table.
constexpr const char* kRealtimeName = "厳島の戦い";
constexpr int kRealtimeGroup = 4;
/// Once every lord on turn has acted, a real-time turn ends this long after.
constexpr TimeSpan kClosingTime = TimeSpan::FromSeconds(10);

/// Lords of the age who take the places that no player takes.
constexpr const char* kEastLords[] = {"徳川家康", "本多忠勝", "井伊直政", "榊原康政", "酒井忠次"};
constexpr const char* kWestLords[] = {"石田三成", "大谷吉継", "島左近", "宇喜多秀家", "小西行長"};
/// The computer's parties, by the lords' strength.
constexpr int kComputerParties[] = {5, 6, 7, 8, 9, 10, 11, 12};

int64_t SlotOf(const Schedule& schedule, const DateTime& time, int lane) {
    const int64_t offset = schedule.period.Ticks() / schedule.lanes * lane;
    return (time.Ticks() - offset) / schedule.period.Ticks();
}

int64_t FieldIdOf(const Schedule& schedule, int64_t slot, int lane) {
    return schedule.firstId + slot * schedule.lanes + lane;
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
    rules.start_date =
        DateTime::FromTicks(slot * schedule.period.Ticks() + schedule.period.Ticks() / schedule.lanes * lane);
    rules.battle_start_date = rules.start_date + kEntryTime;
    rules.turn_time = kTurnSeconds;
    rules.turn_max = kTurnMax;
    rules.battle_end_date = rules.battle_start_date + TimeSpan::FromSeconds(kTurnSeconds * kTurnMax);
    // Entries close as the battle begins: its units are placed then, and a lord who came later would have none.
    rules.end_date = rules.battle_start_date;
    rules.map_id = maps.empty() ? 1 : maps[index];
    rules.side_first = slot % 2 == 0 ? GameServer::eSideFirst::East : GameServer::eSideFirst::West;
    rules.lv_min = 1;
    rules.lv_max = 999;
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
    rules.status = eBattleStatus::ENTRY;
    field.seed = static_cast<int64_t>(call.random.Next() >> 1);
    return field;
}

Field Read(const SqlRow& row) {
    Field field;
    field.rules = JsonMapper::ToObject<RDHTypes::BattleRegulation>(AsText(row[0]));
    field.seed = AsInt(row[1]);
    return field;
}

// ---- Units

/// The computer lords that fill a side up to its count, entering one by one as the entry time passes.
int ComputerLordsBy(const Field& field, const DateTime& now) {
    if (now >= field.rules.battle_start_date) return kComputerLordsPerSide;
    const double passed = (now - field.rules.start_date).TotalSeconds() / kEntryTime.TotalSeconds();
    return std::clamp(static_cast<int>(passed * kComputerLordsPerSide) + 1, 1, kComputerLordsPerSide);
}

FieldEntry ComputerLord(const Field& field, eSide side, int lord, int decks) {
    FieldEntry entry{
        .playerId = kComputerLordIds + (side == eSide::West ? 100 : 0) + lord, .side = side, .computer = true};
    const char* name = side == eSide::East ? kEastLords[lord] : kWestLords[lord];
    for (int deck = 0; deck < decks; ++deck) {
        const size_t party =
            static_cast<size_t>(field.rules.type + lord * kComputerDecks + deck) % std::size(kComputerParties);
        BattleUnitData unit = PartyUnit(kComputerParties[party], deck);
        unit.name = name;
        unit.playerLv = 30 + 5 * lord;
        entry.deckIds.push_back(deck);
        entry.units.push_back(std::move(unit));
    }
    return entry;
}

std::vector<FieldEntry> ComputerEntries(const Field& field, int perSide) {
    std::vector<FieldEntry> entries;
    for (const eSide side : {eSide::East, eSide::West}) {
        for (int lord = 0; lord < perSide; ++lord) entries.push_back(ComputerLord(field, side, lord, kComputerDecks));
    }
    return entries;
}

// ---- Crowded fields, for a test

/// The units in all of a crowded field battle, in the store's settings; none while no test crowds the fields.
constexpr const char* kCrowdSetting = "test.crowdedFieldUnits";
/// More than any board of the game is meant to show.
constexpr int kMostCrowdedUnits = 60;

int CrowdedUnits(Call& call) {
    const std::optional<SqlValue> value = call.store.One("SELECT value FROM settings WHERE name = ?", {kCrowdSetting});
    return value ? std::stoi(AsText(*value)) : 0;
}

/// The computer's lords who take every place of the crowd that the players leave, half of it on each side (West
/// takes the odd one): the side's lords share its units evenly, each with as many decks as it takes.
std::vector<FieldEntry> CrowdingLords(const Field& field, const std::vector<FieldEntry>& players, int units) {
    std::vector<FieldEntry> lords;
    for (const eSide side : {eSide::East, eSide::West}) {
        int left = side == eSide::East ? units / 2 : units - units / 2;
        for (const FieldEntry& entry : players) {
            if (entry.side == side) left -= static_cast<int>(entry.units.size());
        }
        for (int lord = 0; lord < kComputerLordsPerSide && left > 0; ++lord) {
            const int decks = (left + kComputerLordsPerSide - lord - 1) / (kComputerLordsPerSide - lord);
            lords.push_back(ComputerLord(field, side, lord, decks));
            left -= decks;
        }
    }
    return lords;
}

bool IsOpenGround(const BattleMapData& map, GridCell cell) {
    const int chip = map.getMapData(cell);
    return chip != BattleMapObject::eEmpty && !map.IsWaterChip(cell) &&
           map.GetChipCost(CardParam::eJobType::eLancer, chip) > 0;
}

/// A side's starting places and, for a crowd that they do not hold, the open ground nearest them, ring by ring,
/// leaving out the places of either side.
std::vector<GridCell> CrowdedPlaces(const BattleMapData& map, std::vector<GridCell> places,
                                    const std::vector<GridCell>& taken, size_t wanted) {
    std::set<std::pair<int, int>> seen;
    const auto see = [&](GridCell cell) {
        return seen.emplace(static_cast<int>(cell.x), static_cast<int>(cell.y)).second;
    };
    for (const GridCell& cell : places) see(cell);
    for (const GridCell& cell : taken) see(cell);
    std::deque<GridCell> frontier(places.begin(), places.end());
    static constexpr GridCell kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (places.size() < wanted && !frontier.empty()) {
        const GridCell from = frontier.front();
        frontier.pop_front();
        for (const GridCell& step : kSteps) {
            const GridCell cell = from + step;
            if (!map.HasCell(cell) || !see(cell) || !IsOpenGround(map, cell)) continue;
            places.push_back(cell);
            frontier.push_back(cell);
        }
    }
    return places;
}

// ---- The rule state

void SetUpBattle(Call& call, Battle& battle, const Field& field) {
    battle.settings.regulation = std::make_shared<RDHTypes::BattleRegulation>(field.rules);
    battle.settings.vsCPU = false;
    // The referee decides every chance itself: what it rolled took hold.
    battle.settings.isRecordOfPlayingSkill = [](const RDHTypes::StatusChangeRecord&) { return true; };
    const auto map = FindBattleMap(call.content.folder, field.rules.map_id);
    if (!map || !battle.map.Init(map->costs, map->record)) Refuse(eResult::BATTLE_MAP_NOT_EXIST);
}

void AddUnits(Battle& battle, const std::vector<BattleUnitData>& records) {
    for (const BattleUnitData& record : records) battle.units.Add(UnitFromRecord(battle, record));
    battle.units.UpdateTowerGuards();
}

/// Puts the entrants' units on their side's starting cells, at full strength, as the first turn's units; a crowd
/// stands on the ground around them as well.
std::vector<BattleUnitData> Deploy(Call& call, const Field& field, std::vector<FieldEntry>& entries, bool crowded) {
    Battle battle;
    SetUpBattle(call, battle, field);
    std::vector<GridCell> east = battle.map.GetInitPosEast(field.rules.initPosID);
    std::vector<GridCell> west = battle.map.GetInitPosWest(field.rules.initPosID);
    if (crowded) {
        const auto count = [&](eSide side) {
            size_t units = 0;
            for (const FieldEntry& entry : entries) units += entry.side == side ? entry.units.size() : 0;
            return units;
        };
        std::vector<GridCell> both = east;
        both.insert(both.end(), west.begin(), west.end());
        east = CrowdedPlaces(battle.map, east, both, count(eSide::East));
        both.insert(both.end(), east.begin(), east.end());
        west = CrowdedPlaces(battle.map, west, both, count(eSide::West));
    }
    size_t eastUsed = 0, westUsed = 0;
    std::vector<BattleUnitData> deployed;
    // The players' own units take the front places.
    std::ranges::stable_partition(entries, [](const FieldEntry& entry) { return !entry.computer; });
    for (FieldEntry& entry : entries) {
        std::vector<BattleUnitData> placed;
        for (BattleUnitData unit : entry.units) {
            const bool isEast = entry.side == eSide::East;
            const auto& cells = isEast ? east : west;
            size_t& used = isEast ? eastUsed : westUsed;
            if (used >= cells.size()) break;
            unit.playerId = entry.playerId;
            unit.side = entry.side;
            unit.x = cells[used].x;
            unit.y = cells[used].y;
            ++used;
            unit.ai_level = kUnitAILevel;
            unit.ai_type = static_cast<int>(cpu_battle_list::eAIType::None);
            unit.job_type = -1;
            unit.statusChange = std::make_shared<RDHTypes::StatusChange>();
            unit.statusChangeTurn = std::make_shared<RDHTypes::StatusChangeTurn>();
            const auto made = UnitFromRecord(battle, unit);
            unit.hp = unit.hp_beforeRecovery = made->maxHP;
            placed.push_back(unit);
            deployed.push_back(std::move(unit));
        }
        entry.units = std::move(placed);
    }
    return deployed;
}

std::array<int, 2> SideHP(const std::vector<BattleUnitData>& units, eSide side, const Battle* battle) {
    std::array<int, 2> hp{};
    for (const BattleUnitData& unit : units) {
        if (unit.side != side) continue;
        hp[0] += std::max(0, unit.hp);
        const BattleUnit* made = battle ? battle->units.GetUnit(unit.playerId, unit.deck_id) : nullptr;
        hp[1] += made ? made->maxHP : unit.hp;
    }
    return hp;
}

/// A computer's lord, or a player who lets the computer play for him.
bool PlayedByComputer(Call& call, const FieldEntry& entry) {
    return entry.computer || Account(call.store, entry.playerId)
                                     .Find<PlayerBattleConfig>(kBattleConfig, 0)
                                     .value_or(PlayerBattleConfig{})
                                     .autoplay == 1;
}

/// The computer's lords, and the players who let the computer play for them, decide their acts for the turn.
void ThinkForComputer(Call& call, Battle& battle, const Field& field, FieldTurn& turn) {
    const BattleUtil::eCorps acting = BattleUtil::GetCorps(field.TurnSide(turn.turn));
    std::vector<int> thinkingLords;
    for (const FieldEntry& entry : Entries(call, field.rules.id)) {
        if (entry.side == field.TurnSide(turn.turn) && PlayedByComputer(call, entry))
            thinkingLords.push_back(entry.playerId);
    }
    std::vector<BattleUnit*> thinkers;
    for (BattleUnit* unit : battle.units.CorpsList(acting)) {
        if (std::ranges::count(thinkingLords, unit->userID) > 0) thinkers.push_back(unit);
    }
    battle.actionHistories = turn.actions;
    ThinkFor(battle, acting, thinkers);
    turn.actions = battle.actionHistories;
}

/// What a computer's lord says to his rival of a one-to-one battle as his first turn opens.
constexpr const char* kComputerGreeting = "いざ、尋常に勝負！";

/// A computer's lord of a one-to-one battle greets his rival once, at the opening of his side's first turn.
void SpeakForComputer(Call& call, const Field& field, FieldTurn& turn) {
    if (!field.IsSingle() || turn.turn > 2) return;
    const eSide side = field.TurnSide(turn.turn);
    for (const FieldEntry& entry : Entries(call, field.rules.id)) {
        if (!entry.computer || entry.side != side || entry.deckIds.empty()) continue;
        turn.actions.push_back(std::make_shared<BattleHistory>(BattleHistory{.playerId = entry.playerId,
                                                                             .deckId = entry.deckIds.front(),
                                                                             .message = kComputerGreeting,
                                                                             .date = call.now}));
    }
}

}  // namespace

std::optional<BattleUnitData> DeckUnit(const Account& account, int deckId) {
    const auto deck = account.Find<RDHTypes::Deck>(Kind::kDeck, deckId);
    if (!deck || deck->manageIds.empty()) return std::nullopt;
    BattleUnitData unit{.deck_id = deckId, .deck_name = deck->name};
    for (const int manageId : deck->manageIds) {
        const auto card = account.Find<RDHTypes::DeckCard>(Kind::kCard, manageId);
        if (!card) continue;
        unit.deck_cards.push_back({.cardId = card->cardId,
                                   .lv = card->level,
                                   .arousal = card->arousal,
                                   .breakcnt = card->break_count,
                                   .p_breakcnt = card->p_break_count,
                                   .sp_breakcnt = card->sp_break_count});
    }
    if (unit.deck_cards.empty()) return std::nullopt;
    if (deck->gear_manageid > 0) {
        if (const auto gear = account.Find<RDHTypes::DeckGear>(Kind::kGear, deck->gear_manageid)) {
            unit.deck_gearId = gear->gearId;
            unit.deck_gearLv = gear->level;
            unit.deck_gearExtraAbilities = gear->extraAbilities;
        }
    }
    return unit;
}

BattleUnitData PartyUnit(int partyId, int deckId) {
    BattleUnitData unit{.deck_id = deckId, .party_id = partyId};
    const auto party = cpu_party_list::Get(partyId);
    if (!party) return unit;
    unit.deck_name = party->m_Name;
    unit.deck_cards.push_back(
        {.cardId = party->m_LeaderID, .lv = party->m_LeaderLv, .arousal = party->m_LeaderArousal});
    for (size_t slot = 0; slot < party->m_CommanderID.size(); ++slot) {
        if (party->m_CommanderID[slot] == 0) continue;
        unit.deck_cards.push_back({.cardId = party->m_CommanderID[slot],
                                   .lv = slot < party->m_CommanderLv.size() ? party->m_CommanderLv[slot] : 1});
    }
    unit.deck_gearId = party->m_GearID;
    unit.deck_gearLv = party->m_GearLevel;
    return unit;
}

void MarkDecks(Account& account, const std::vector<int>& deckIds, int mark) {
    for (const int deckId : deckIds) {
        std::optional<RDHTypes::Deck> deck = account.Find<RDHTypes::Deck>(Kind::kDeck, deckId);
        if (!deck) continue;
        deck->battle_entry = mark;
        account.Put(Kind::kDeck, deckId, *deck);
    }
}

void KeepSchedule(Call& call) {
    for (const Schedule& schedule : kSchedules) {
        for (int lane = 0; lane < schedule.lanes; ++lane) {
            const int64_t now = SlotOf(schedule, call.now, lane);
            for (int64_t slot = now - 1; slot <= now + 1; ++slot) {
                const int64_t id = FieldIdOf(schedule, slot, lane);
                if (call.store.One("SELECT 1 FROM battle_fields WHERE id = ?", {id})) continue;
                const Field field = MakeField(call, schedule, slot, lane);
                call.store.Run("INSERT INTO battle_fields(id, rules, seed) VALUES(?, ?, ?)",
                               {id, JsonMapper::ToJson(field.rules), field.seed});
            }
        }
    }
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
    return static_cast<int>(AsInt(call.store
                                      .One("SELECT field FROM battle_entries WHERE player = ? AND field BETWEEN ? AND "
                                           "? ORDER BY field DESC LIMIT 1",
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

std::vector<BattleUnitData> UnitsNow(Call& call, const Field& field) {
    if (field.rules.turn >= 1) {
        if (const auto turn = Turn(call, field.rules.id, field.rules.turn)) return turn->initial_units;
    }
    // Before the start the entrants' units wait at full strength, as they will be deployed: a unit listed without
    // soldiers would be taken for a fallen one.
    Battle battle;
    SetUpBattle(call, battle, field);
    std::vector<BattleUnitData> units;
    for (const FieldEntry& entry : Entries(call, field.rules.id)) {
        for (BattleUnitData unit : entry.units) {
            unit.playerId = entry.playerId;
            unit.side = entry.side;
            unit.hp = unit.hp_beforeRecovery = UnitFromRecord(battle, unit)->maxHP;
            units.push_back(std::move(unit));
        }
    }
    return units;
}

std::unique_ptr<Battle> Rebuild(Call& call, const Field& field) {
    auto battle = std::make_unique<Battle>();
    SetUpBattle(call, *battle, field);
    const auto first = Turn(call, field.rules.id, 1);
    if (!first) return battle;
    AddUnits(*battle, first->initial_units);
    const int current = field.rules.turn;
    battle->turnHistories.resize(current + 1);
    // Each turn begins from the units and towers that the turn before it left, as they were stored, so only the running
    // turn and the one before it (whose avoidances still hold) are read, however long the battle has run.
    for (int number = std::max(1, current - 1); number <= current; ++number) {
        const auto turn = number == 1 ? first : Turn(call, field.rules.id, number);
        if (!turn) continue;
        auto history = std::make_shared<TurnHistory>();
        history->initial_units = turn->initial_units;
        history->initial_towers = turn->initial_towers;
        history->actions = turn->actions;
        history->east_hp.assign(turn->east_hp.begin(), turn->east_hp.end());
        history->west_hp.assign(turn->west_hp.begin(), turn->west_hp.end());
        battle->turnHistories[number] = history;
        if (number == current) battle->actionHistories = turn->actions;
    }
    battle->turnCount = current;
    battle->isFinished = field.Ended();
    ResetSituation(*battle, current);
    battle->random.Seed(static_cast<uint64_t>(field.seed) * 1'000'003 + static_cast<uint64_t>(current));
    return battle;
}

namespace {

/// The side with soldiers left wins a battle that one side lost whole; at the time limit the stronger share.
void Judge(Field& field, const FieldTurn& last) {
    using GameServer::eBattleResultReason;
    using GameServer::eBattleWinSide;
    const auto share = [](const std::array<int, 2>& hp) { return hp[1] > 0 ? double(hp[0]) / hp[1] : 0.0; };
    const double east = share(last.east_hp), west = share(last.west_hp);
    const bool wiped = last.east_hp[0] <= 0 || last.west_hp[0] <= 0;
    field.rules.result = static_cast<int>(east > west   ? eBattleWinSide::East
                                          : west > east ? eBattleWinSide::West
                                                        : eBattleWinSide::Draw);
    field.rules.result_reason = static_cast<int>(wiped ? eBattleResultReason::Destroy : eBattleResultReason::Timeup);
    field.rules.status = eBattleStatus::END;
}

/// When a turn that opens at `from` ends at the latest, in a battle whose turns end in play: the regulation's time
/// later, or a few seconds for a computer-played side of a one-to-one battle.
DateTime PlayedTurnEnd(Call& call, const Field& field, int turn, const DateTime& from) {
    if (!field.IsSingle()) return from + TimeSpan::FromSeconds(field.rules.turn_time);
    const eSide side = field.TurnSide(turn);
    const std::vector<FieldEntry> entries = Entries(call, field.rules.id);
    const bool computer =
        std::ranges::all_of(entries, [&](const FieldEntry& entry) { return entry.side != side || entry.computer; });
    return from + TimeSpan::FromSeconds(computer ? kComputerTurnSeconds : field.rules.turn_time);
}

/// The units are deployed and the first turn opens; a field battle's empty places are taken by the computer's lords.
void Begin(Call& call, Field& field) {
    std::vector<FieldEntry> entries = Entries(call, field.rules.id);
    const int crowd = field.IsSingle() ? 0 : CrowdedUnits(call);
    if (crowd > 0) {
        std::ranges::move(CrowdingLords(field, entries, crowd), std::back_inserter(entries));
    } else if (!field.IsSingle()) {
        for (FieldEntry& lord : ComputerEntries(field, kComputerLordsPerSide)) {
            const int taken = static_cast<int>(std::ranges::count(entries, lord.side, &FieldEntry::side));
            const int computers = static_cast<int>(std::ranges::count_if(
                entries, [&](const FieldEntry& entry) { return entry.computer && entry.side == lord.side; }));
            if (taken < kEntriesPerSide && computers < kComputerLordsPerSide) entries.push_back(std::move(lord));
        }
    }
    FieldTurn first{.turn = 1, .initial_units = Deploy(call, field, entries, crowd > 0)};
    for (const FieldEntry& entry : entries) PutEntry(call, field.rules.id, entry);
    first.east_hp = SideHP(first.initial_units, eSide::East, nullptr);
    first.west_hp = SideHP(first.initial_units, eSide::West, nullptr);
    field.rules.turn = 1;
    field.rules.status = eBattleStatus::BATTLE;
    if (field.TurnsEndInPlay()) first.ends = PlayedTurnEnd(call, field, 1, field.rules.battle_start_date);
    PutTurn(call, field.rules.id, first);
    const auto battle = Rebuild(call, field);
    ThinkForComputer(call, *battle, field, first);
    SpeakForComputer(call, field, first);
    CloseIfAllActed(call, field, first, field.rules.battle_start_date);
    PutTurn(call, field.rules.id, first);
}

/// The units paid back into the battle stand again at full strength as the next turn begins; the turn's history ends
/// with their revivals, which the devices play back.
void Revive(const Battle& battle, FieldTurn& turn, std::vector<BattleUnitData>& next) {
    using GameServer::eAct;
    for (const FieldUnitRef& paid : turn.revivals) {
        const auto unit = std::ranges::find_if(next, [&](const BattleUnitData& record) {
            return record.playerId == paid.playerId && record.deck_id == paid.deckId;
        });
        const BattleUnit* made = battle.units.GetUnit(paid.playerId, paid.deckId);
        if (unit == next.end() || !made || unit->hp >= 1) continue;
        unit->hp = unit->hp_beforeRecovery = made->maxHP;
        RDHTypes::ActResult result{.playerId = paid.playerId,
                                   .deckId = paid.deckId,
                                   .damage = -1,
                                   .remainHp = unit->hp,
                                   .hp = made->maxHP,
                                   .statusChange = unit->statusChange};
        turn.actions.push_back(std::make_shared<BattleHistory>(BattleHistory{
            .playerId = paid.playerId,
            .deckId = paid.deckId,
            .act =
                std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{.y = unit->y, .act = eAct::Revive, .x = unit->x}),
            .results = std::vector<RDHTypes::ActResult>{result}}));
    }
}

/// Resolves the running turn by the battle's rules, and opens the next or ends the battle.
void ResolveTurn(Call& call, Field& field) {
    auto battle = Rebuild(call, field);
    FieldTurn turn = Turn(call, field.rules.id, field.rules.turn).value_or(FieldTurn{.turn = field.rules.turn});
    const DateTime ended = RunningTurnEnd(call, field);
    ThinkForComputer(call, *battle, field, turn);
    battle->actionHistories = turn.actions;
    battle->turnHistories[turn.turn]->actions = turn.actions;
    const RDHBattleGetturninfo reply = ResolveRefereedTurn(*battle, BattleUtil::GetCorps(field.TurnSide(turn.turn)));
    turn.actions = battle->turnHistories[turn.turn]->actions;
    turn.resolved = true;
    FieldTurn next{.turn = turn.turn + 1, .initial_units = reply.initial_units, .initial_towers = reply.initial_towers};
    next.east_hp = reply.east_hp;
    next.west_hp = reply.west_hp;
    if (!turn.revivals.empty()) {
        Revive(*battle, turn, next.initial_units);
        next.east_hp = SideHP(next.initial_units, eSide::East, battle.get());
        next.west_hp = SideHP(next.initial_units, eSide::West, battle.get());
    }
    PutTurn(call, field.rules.id, turn);

    const bool over = reply.resultCode == eResult::BATTLE_FIELD_CLOSED || next.turn > field.rules.turn_max;
    if (over) {
        Judge(field, next);
        return;
    }
    field.rules.turn = next.turn;
    if (field.TurnsEndInPlay()) next.ends = PlayedTurnEnd(call, field, next.turn, ended);
    PutTurn(call, field.rules.id, next);
    const auto opened = Rebuild(call, field);
    ThinkForComputer(call, *opened, field, next);
    SpeakForComputer(call, field, next);
    CloseIfAllActed(call, field, next, ended);
    PutTurn(call, field.rules.id, next);
}

/// Brings the field up to the clock: the battle begins at its time and each turn is resolved when its time is up.
void CatchUp(Call& call, Field& field) {
    const eBattleStatus before = field.rules.status;
    const int turnBefore = field.rules.turn;
    if (field.rules.status == eBattleStatus::ENTRY || field.rules.status == eBattleStatus::WAIT) {
        if (call.now >= field.rules.battle_start_date) Begin(call, field);
    }
    // A device ends a turn that ends in play a little before its time, and finds the next one open.
    const TimeSpan early = field.TurnsEndInPlay() ? TimeSpan::FromSeconds(1) : TimeSpan{};
    while (field.Running() && call.now + early >= RunningTurnEnd(call, field)) ResolveTurn(call, field);
    if (field.rules.status != before || field.rules.turn != turnBefore) Save(call, field);
}

/// The counts of the field's entrants and units per side, with the computer's lords who have come by now.
void Count(Call& call, Field& field) {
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
    if (rules.status == eBattleStatus::ENTRY && rules.east_entries >= kEntriesPerSide &&
        rules.west_entries >= kEntriesPerSide)
        rules.status = eBattleStatus::WAIT;
}

/// Whether every lord of the side on turn has acted with each of his standing units.
bool AllActed(Call& call, const Field& field, const FieldTurn& turn) {
    const eSide side = field.TurnSide(turn.turn);
    const auto acted = [&](const BattleUnitData& unit) {
        return std::ranges::any_of(turn.actions, [&](const std::shared_ptr<BattleHistory>& posted) {
            return posted->playerId == unit.playerId && posted->deckId == unit.deck_id &&
                   (posted->act || !posted->tracks.empty());
        });
    };
    for (const FieldEntry& entry : Entries(call, field.rules.id)) {
        if (entry.side != side || PlayedByComputer(call, entry)) continue;
        for (const BattleUnitData& unit : turn.initial_units) {
            if (unit.playerId == entry.playerId && unit.hp >= 1 && !acted(unit)) return false;
        }
    }
    return true;
}

}  // namespace

void CloseIfAllActed(Call& call, const Field& field, FieldTurn& turn, const DateTime& when) {
    if (!field.IsRealtime() || turn.closing != DateTime{} || !AllActed(call, field, turn)) return;
    turn.closing = when;
    turn.ends = std::min(turn.ends, when + kClosingTime);
}

DateTime RunningTurnEnd(Call& call, const Field& field) {
    if (!field.TurnsEndInPlay() || field.rules.turn < 1) return field.TurnEnd(field.rules.turn);
    const std::optional<FieldTurn> turn = Turn(call, field.rules.id, field.rules.turn);
    return turn && turn->ends != DateTime{} ? turn->ends : field.TurnEnd(field.rules.turn);
}

void EndTurnNow(Call& call, Field& field) {
    std::optional<FieldTurn> turn = Turn(call, field.rules.id, field.rules.turn);
    if (!field.Running() || !turn) return;
    turn->ends = call.now;
    PutTurn(call, field.rules.id, *turn);
    CatchUp(call, field);
}

void Open(Call& call, Field& field, const std::vector<FieldEntry>& entries) {
    call.store.Run("INSERT INTO battle_fields(id, rules, seed) VALUES(?, ?, ?)",
                   {static_cast<int64_t>(field.rules.id), JsonMapper::ToJson(field.rules), field.seed});
    for (const FieldEntry& entry : entries) PutEntry(call, field.rules.id, entry);
    CatchUp(call, field);
}

void Peek(Call& call, Field& field) {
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

bool CrowdForTest(Call& call, int units) {
    if (units < 0 || units > kMostCrowdedUnits) return false;
    call.store.Run("DELETE FROM settings WHERE name = ?", {kCrowdSetting});
    if (units > 0)
        call.store.Run("INSERT INTO settings(name, value) VALUES(?, ?)", {kCrowdSetting, std::to_string(units)});
    return true;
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
