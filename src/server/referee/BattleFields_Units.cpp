// The units of a field battle's entrants: the players' decks, the computer's lords and parties, a crowd for a test,
// and where they all stand as the battle begins.
#include <algorithm>
#include <deque>
#include <set>

#include "game/api/records/Cards.h"
#include "game/api/records/Town.h"
#include "game/rules/Battle.h"
#include "game/rules/turn/TurnState.h"
#include "game/rules/turn/UnitRecords.h"
#include "server/referee/BattleFieldsSupport.h"
#include "server/store/Store.h"

namespace tw::Server::Fields {

using GameServer::eSide;
using RDHTypes::BattleUnitData;

namespace {

constexpr int kUnitAILevel = 3;

/// Lords of the age who take the places that no player takes.
constexpr const char* kEastLords[] = {"徳川家康", "本多忠勝", "井伊直政", "榊原康政", "酒井忠次"};
constexpr const char* kWestLords[] = {"石田三成", "大谷吉継", "島左近", "宇喜多秀家", "小西行長"};
/// The computer's parties, by the lords' strength.
constexpr int kComputerParties[] = {5, 6, 7, 8, 9, 10, 11, 12};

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

/// The units in all of a crowded field battle, in the store's settings; none while no test crowds the fields.
constexpr const char* kCrowdSetting = "test.crowdedFieldUnits";
/// More than any board of the game is meant to show.
constexpr int kMostCrowdedUnits = 60;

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

/// The skill of each player's town lord takes hold on his units as the battle begins, as in a battle against the
/// computer, and runs down with the turns like any other status.
void ApplyTownLords(Battle& battle, std::vector<BattleUnitData>& deployed) {
    for (const BattleUnitData& unit : deployed) battle.units.Add(UnitFromRecord(battle, unit));
    battle.turnCount = 1;
    const TurnState state(battle);
    for (BattleUnitData& unit : deployed) {
        RDHTypes::StatusChange status;
        int points = unit.sp;
        state.CalcCurrentStatus(unit.playerId, unit.deck_id, unit.statusChangeRecord, status, points);
        // The entry keeps its units as they were placed; only the turn's units carry the lord's status.
        unit.statusChange = std::make_shared<RDHTypes::StatusChange>(status);
        unit.sp = points;
    }
}

}  // namespace

int ComputerLordsBy(const Field& field, const DateTime& now) {
    if (now >= field.rules.battle_start_date) return kComputerLordsPerSide;
    const double passed = (now - field.rules.start_date).TotalSeconds() / kEntryTime.TotalSeconds();
    return std::clamp(static_cast<int>(passed * kComputerLordsPerSide) + 1, 1, kComputerLordsPerSide);
}

std::vector<FieldEntry> ComputerEntries(const Field& field, int perSide) {
    std::vector<FieldEntry> entries;
    for (const eSide side : {eSide::East, eSide::West}) {
        for (int lord = 0; lord < perSide; ++lord) entries.push_back(ComputerLord(field, side, lord, kComputerDecks));
    }
    return entries;
}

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

namespace {

/// Puts the entrants' units on their side's starting cells at full strength, the players' own units in the front
/// places; a crowd stands on the ground around them as well. A unit for which its side has no place left is left out.
std::vector<BattleUnitData> Place(Battle& battle, const Field& field, std::vector<FieldEntry>& entries, bool crowded) {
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
    std::vector<BattleUnitData> placed;
    std::ranges::stable_partition(entries, [](const FieldEntry& entry) { return !entry.computer; });
    for (FieldEntry& entry : entries) {
        std::vector<BattleUnitData> fielded;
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
            unit.hp = unit.hp_beforeRecovery = UnitFromRecord(battle, unit)->maxHP;
            fielded.push_back(unit);
            placed.push_back(std::move(unit));
        }
        entry.units = std::move(fielded);
    }
    return placed;
}

}  // namespace

/// The entrants' units on their starting cells as the first turn's units, the town lords' skills upon them.
std::vector<BattleUnitData> Deploy(Call& call, const Field& field, std::vector<FieldEntry>& entries, bool crowded) {
    Battle battle;
    SetUpBattle(call, battle, field);
    std::vector<BattleUnitData> deployed = Place(battle, field, entries, crowded);
    battle.settings.playerData.clear();
    for (const FieldEntry& entry : entries) battle.settings.playerData.push_back(entry.Player());
    ApplyTownLords(battle, deployed);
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

std::vector<int> TownCommander(Account& account) {
    const auto town = account.Find<RDHTypes::TownData>(Kind::kTown, account.Notes().selectedTownCd);
    const int manageId = town ? town->playersCommanderId : 0;
    const auto lord = manageId > 0 ? account.Find<RDHTypes::DeckCard>(Kind::kCard, manageId) : std::nullopt;
    if (!lord) return {};
    return {lord->cardId, lord->level, lord->break_count};
}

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

std::vector<BattleUnitData> UnitsNow(Call& call, const Field& field) {
    if (field.rules.turn >= 1) {
        if (const auto turn = Turn(call, field.rules.id, field.rules.turn)) return turn->initial_units;
    }
    // Before the start the entrants' units wait at full strength on the cells where they will be deployed: a unit
    // listed without soldiers would be taken for a fallen one, and one without a place stood in the board's corner.
    Battle battle;
    SetUpBattle(call, battle, field);
    std::vector<FieldEntry> entries = Entries(call, field.rules.id);
    const bool crowded = !field.IsSingle() && CrowdedUnits(call) > 0;
    return Place(battle, field, entries, crowded);
}

bool CrowdForTest(Call& call, int units) {
    if (units < 0 || units > kMostCrowdedUnits) return false;
    call.store.Run("DELETE FROM settings WHERE name = ?", {kCrowdSetting});
    if (units > 0)
        call.store.Run("INSERT INTO settings(name, value) VALUES(?, ?)", {kCrowdSetting, std::to_string(units)});
    return true;
}

}  // namespace tw::Server::Fields
