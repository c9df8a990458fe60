// The recorded battles of this folder. Each file is a case: a battle against the computer (its row of the tables, the
// player's decks, the AI and the seed), the histories that its turns recorded, and the position and soldiers of every
// unit after each turn. The runner plays each case through the rules, and through the battle screen's playback of the
// turns, and holds it to all of that.
//
// A new case is a new file. One that gives only its set-up, or any case after a deliberate change of the rules, is
// recorded with TW_RECORD_BATTLES=1 in the environment, which writes what the play gives in place of checking it.
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>

#include "base/Text.h"
#include "game/battle/playback/TurnPlayer.h"
#include "game/data/SavedBattle.h"
#include "game/rules/turn/ContentBattle.h"
#include "support/MasterData.h"

namespace tw {
namespace {

constexpr const char* kFolder = "tests/battles";

/// Where a unit stands and the soldiers it has.
struct UnitState {
    int player = 0;
    int deck = 0;
    int x = 0;
    int y = 0;
    int hp = 0;
    FIELDS(player, deck, x, y, hp);

    bool operator==(const UnitState&) const = default;
};

struct TurnEnd {
    int turn = 0;
    std::vector<UnitState> units;
    FIELDS(turn, units);
};

struct Deck {
    int card = 0;
    int level = 0;
    FIELDS(card, level);
};

/// What sets a battle up; with the same, the rules play it the same way.
struct SetUp {
    int battle = 0;  ///< The row of the computer battles, which gives the map, the enemy, its waves and the rule.
    bool strongAI = false;
    uint64_t seed = 0;
    std::vector<Deck> decks;
    /// The tutorial's battle, whose turns are written out rather than resolved; which side the player takes then
    /// matters.
    bool scripted = false;
    bool west = false;
    FIELDS(battle, strongAI, seed, decks, scripted, west);
};

struct BattleCase {
    SetUp setUp;
    int map = 0;
    /// The saved form of each turn's history, by turn; turn 1 holds the units as they were set up.
    std::vector<std::optional<TurnHistoryStructure>> histories;
    /// After each turn that was played.
    std::vector<TurnEnd> turns;
    FIELDS(setUp, map, histories, turns);
};

std::string UnitText(const UnitState& unit) {
    return fmt::format("{}/{} at ({}, {}) with {}", unit.player, unit.deck, unit.x, unit.y, unit.hp);
}

std::vector<UnitState> UnitStates(const Battle& battle) {
    std::vector<UnitState> units;
    for (const BattleUnit* unit : battle.units.unitList()) {
        const GridCell cell = unit->GetGridPos();
        units.push_back({unit->userID, unit->deckID, static_cast<int>(cell.x), static_cast<int>(cell.y), unit->HP});
    }
    return units;
}

LocalSortie Decks(const SetUp& setUp) {
    LocalSortie sortie{.playerName = "試し"};
    for (const Deck& deck : setUp.decks) sortie.decks.push_back({std::make_shared<CardData>(deck.card, deck.level)});
    return sortie;
}

/// A way of playing a case to its end: what it gives after each turn, and the histories that it leaves.
struct Played {
    std::vector<TurnEnd> turns;
    std::vector<std::optional<TurnHistoryStructure>> histories;
};

/// The opening of the tutorial's battle, which records where its units stand as it begins.
void PlayTutorialOpening(LocalBattle& local) {
    local.VSCPU_Getturninfo(false);
    AwaitReply(local);
}

/// Resolves the case on `battle` through the local battle's turn resolver, with the computer on both sides.
Played Resolve(Battle& battle, const BattleCase& recorded) {
    const auto row = cpu_battle_list::Get(recorded.setUp.battle);
    if (!row) throw std::invalid_argument(fmt::format("there is no computer battle {}", recorded.setUp.battle));
    SetUpComputerBattle(battle, row, recorded.setUp.strongAI, recorded.setUp.seed);
    if (!LoadContentMap(battle.map, row->m_MapID)) throw std::runtime_error(fmt::format("no map {}", row->m_MapID));
    battle.settings.scripted = recorded.setUp.scripted;
    if (recorded.setUp.west) {
        battle.settings.ownCorps = BattleUtil::eCorps::West;
        battle.settings.regulation->side_first = GameServer::eSideFirst::West;
    }
    HeadlessView view(battle);
    LocalBattle local(battle, view);
    local.CreateUnitsForVsCPU(Decks(recorded.setUp));
    battle.settings.enablePlayerAI = true;
    if (recorded.setUp.scripted) PlayTutorialOpening(local);

    Played played;
    for (int turn = 0; !battle.isFinished && turn < row->m_Turn + 5; ++turn) {
        local.VSCPU_Getturninfo(true);
        AwaitReply(local);
        if (!view.failure.empty()) throw std::runtime_error(view.failure);
        played.turns.push_back({battle.turnCount, UnitStates(battle)});
    }
    for (const auto& history : battle.turnHistories) {
        played.histories.push_back(history ? std::optional(SavedBattle::SaveTurn(*history)) : std::nullopt);
    }
    return played;
}

/// Through the rules alone.
Played PlayThroughRules(const BattleCase& recorded) {
    Battle battle;
    return Resolve(battle, recorded);
}

/// Through the rules, then each turn again through the battle screen's playback queue, once watched and once tapped
/// through: each must leave every unit where the rules' rebuild of the turn puts it, with its soldiers. The next turn
/// then begins from its records, as the screen's turn start does.
Played PlayThroughPlayback(const BattleCase& recorded) {
    TurnPlayer player;
    Played played = Resolve(player.battle(), recorded);
    for (TurnEnd& end : played.turns) {
        const int turn = end.turn - 1;
        for (const bool tap : {false, true}) {
            player.PlayTurn(turn, tap);
            EXPECT_EQ(player.Board(), player.RulesBoard(turn)) << "turn " << turn << (tap ? ", tapped through" : "");
        }
        // The units that had entered by then, as the next turn's records put them.
        ResetSituation(player.battle(), end.turn);
        const std::vector<UnitState> now = UnitStates(player.battle());
        for (UnitState& unit : end.units) {
            unit = *std::ranges::find_if(
                now, [&](const UnitState& u) { return u.player == unit.player && u.deck == unit.deck; });
        }
    }
    return played;
}

const std::pair<std::string_view, Played (*)(const BattleCase&)> kWays[] = {{"Rules", PlayThroughRules},
                                                                            {"Playback", PlayThroughPlayback}};

/// Reads the compact JSON that JsonMapper writes, and leaves out each member that is zero, false, an empty text, null
/// or the empty date, which reading it back gives the records of the histories anyway; the recorder checks that it
/// does. Empty lists and records stay, since a nullable tells them from none.
class DefaultsDropper {
public:
    explicit DefaultsDropper(std::string_view json) : m_rest(json) {}

    std::string Value() {
        if (m_rest.starts_with('{')) return Members();
        if (m_rest.starts_with('[')) return Elements();
        if (m_rest.starts_with('"')) return Take(StringEnd());
        return Take(std::min(m_rest.find_first_of(",]}"), m_rest.size()));
    }

private:
    std::string Members() {
        std::string out = Take(1);
        while (!m_rest.starts_with('}')) {
            const std::string name = Take(StringEnd() + 1);  // With its colon.
            const std::string value = Value();
            if (!IsDefault(value)) out += (out.size() > 1 ? "," : "") + name + value;
            if (m_rest.starts_with(',')) m_rest.remove_prefix(1);
        }
        return out + Take(1);
    }

    std::string Elements() {
        std::string out = Take(1);
        while (!m_rest.starts_with(']')) {
            out += Value();
            if (m_rest.starts_with(',')) out += Take(1);
        }
        return out + Take(1);
    }

    static bool IsDefault(std::string_view value) {
        static constexpr std::string_view kDefaults[] = {"0",    "0.0",  "false",
                                                         "\"\"", "null", "\"01/01/0001 00:00:00\""};
        return std::ranges::find(kDefaults, value) != std::end(kDefaults);
    }

    /// The length of the string at the front, with its quotes.
    size_t StringEnd() const {
        size_t at = 1;
        while (m_rest[at] != '"') at += m_rest[at] == '\\' ? 2 : 1;
        return at + 1;
    }

    std::string Take(size_t count) {
        std::string taken(m_rest.substr(0, count));
        m_rest.remove_prefix(count);
        return taken;
    }

    std::string_view m_rest;
};

template <class T>
std::string ShortJson(const T& value) {
    std::string json = DefaultsDropper(JsonMapper::ToJson(value)).Value();
    if (JsonMapper::ToJson(JsonMapper::ToObject<T>(json)) != JsonMapper::ToJson(value))
        json = JsonMapper::ToJson(value);
    return json;
}

/// One record a line, so that a change of the rules shows as the turns that it changed.
std::string CaseText(const BattleCase& recorded) {
    const auto lines = [](const auto& list) -> std::string {
        std::vector<std::string> texts;
        for (const auto& item : list) texts.push_back(ShortJson(item));
        return "[\n" + Text::Join(texts, ",\n") + "\n]";
    };
    return fmt::format("{{\"setUp\":{},\n\"map\":{},\n\"histories\":{},\n\"turns\":{}}}\n",
                       JsonMapper::ToJson(recorded.setUp), recorded.map, lines(recorded.histories),
                       lines(recorded.turns));
}

std::vector<std::string> CaseFiles() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::ranges::sort(names);
    return names;
}

std::string PathOf(const std::string& name) {
    return fmt::format("{}/{}.json", kFolder, name);
}

class RecordedBattle : public testing::TestWithParam<std::tuple<std::string, int>> {
protected:
    RecordedBattle() { LoadMasterData(); }
};

TEST_P(RecordedBattle, PlaysToItsRecordedEnd) {
    const auto& [name, way] = GetParam();
    const auto text = Files::Read(PathOf(name));
    ASSERT_TRUE(text) << PathOf(name);
    BattleCase recorded = JsonMapper::ToObject<BattleCase>(*text);
    const Played played = kWays[way].second(recorded);

    if (std::getenv("TW_RECORD_BATTLES")) {
        recorded.map = cpu_battle_list::Get(recorded.setUp.battle)->m_MapID;
        recorded.histories = played.histories;
        recorded.turns = played.turns;
        Files::Write(PathOf(name), CaseText(recorded));
        GTEST_SKIP() << "recorded " << PathOf(name);
    }
    ASSERT_FALSE(recorded.turns.empty()) << "nothing is recorded yet: run once with TW_RECORD_BATTLES=1";
    EXPECT_EQ(cpu_battle_list::Get(recorded.setUp.battle)->m_MapID, recorded.map) << "the battle's map changed";
    // The first turn that goes otherwise says most; the later ones follow from it.
    for (size_t i = 0; i < std::max(played.turns.size(), recorded.turns.size()); ++i) {
        ASSERT_LT(i, played.turns.size()) << "the battle ended early, after turn " << played.turns.back().turn;
        ASSERT_LT(i, recorded.turns.size()) << "the battle goes on after turn " << recorded.turns.back().turn;
        const TurnEnd& expected = recorded.turns[i];
        const TurnEnd& actual = played.turns[i];
        ASSERT_EQ(actual.turn, expected.turn) << "after play " << i + 1;
        ASSERT_EQ(actual.units.size(), expected.units.size()) << "the units after turn " << expected.turn;
        for (size_t u = 0; u < expected.units.size(); ++u) {
            ASSERT_EQ(UnitText(actual.units[u]), UnitText(expected.units[u])) << "after turn " << expected.turn;
        }
    }
    ASSERT_EQ(played.histories.size(), recorded.histories.size());
    for (size_t turn = 0; turn < recorded.histories.size(); ++turn) {
        EXPECT_EQ(JsonMapper::ToJson(played.histories[turn]), JsonMapper::ToJson(recorded.histories[turn]))
            << "the history of turn " << turn;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, RecordedBattle,
                         testing::Combine(testing::ValuesIn(CaseFiles()), testing::Range(0, int(std::size(kWays)))),
                         [](const auto& info) {
                             // A test's name takes letters, digits and underscores only.
                             std::string name = std::get<0>(info.param);
                             std::ranges::replace_if(
                                 name, [](unsigned char c) { return !std::isalnum(c); }, '_');
                             return fmt::format("{}_{}", name, kWays[std::get<1>(info.param)].first);
                         });

}  // namespace
}  // namespace tw
