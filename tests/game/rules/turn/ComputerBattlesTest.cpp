// The battles against the computer that the tables offer: each one is played to its end under both AIs, the lobby
// lists them from the weakest enemy to the strongest, the decks that rout the first enemy fall to the last, and a new
// lord's first commander routs the enemies of the battles offered to new lords.
#include <gmock/gmock.h>

#include <map>

#include "ContentBattle.h"
#include "platform/Files.h"
#include "server/routes/Terms.h"
#include "support/MasterData.h"

namespace tw {
namespace {

/// The ids of the table, in the order that the lobby lists them. Every test process makes the parameters of this suite
/// as it starts, so this reads the one table alone rather than all of them.
std::vector<int> BattleIDs() {
    cpu_battle_list::Load(Files::Read(MasterDataFolder() + "/cpu_battle_list.csv").value());
    const auto& ids = cpu_battle_list::GetIDList();
    return {ids.begin(), ids.end()};
}

/// The battles that the lobby lists outside the tutorial, whose own battle only it lists.
/// The battles of the lobby's computer tab: the tutorial's lesson and the raids, which the raid table lists with the
/// forces of their stage, stand elsewhere.
std::vector<int> LobbyIDs() {
    std::vector<int> ids;
    for (const int id : cpu_battle_list::GetIDList()) {
        const auto row = cpu_battle_list::Get(id);
        if (row->m_Type != cpu_battle_list::CPU_Tutorial && row->m_RaidBattleID < 1) ids.push_back(id);
    }
    return ids;
}

/// The battles that the lobby offers a new lord alone (lord levels up to 5).
std::vector<cpu_battle_list::Ptr> FirstBattles() {
    constexpr int kNewLordsLevels = 5;
    std::vector<cpu_battle_list::Ptr> first;
    for (const int id : LobbyIDs()) {
        const auto row = cpu_battle_list::Get(id);
        if (row->m_LvMax <= kNewLordsLevels) first.push_back(row);
    }
    return first;
}

/// The enemy side of a battle once every wave has come: its units and what they add up to.
struct EnemySide {
    int units = 0;
    int64_t soldiers = 0, blows = 0;  ///< Soldiers, and soldiers times attack (the damage it can take and deal).
    int targeting = 0;                ///< How its AI chooses targets (the ones of its level), at the highest.
};

EnemySide MeasureEnemy(const cpu_battle_list::Ptr& row) {
    ComputerGame game;
    EXPECT_TRUE(game.Start(row, false, 1)) << "map " << row->m_MapID;
    auto& [battle, view, local] = game;
    local.CreateUnitsForVsCPU(ThreeDecks());
    int lastWave = 0;
    for (int turn : row->m_reinforceAddTurn) lastWave = std::max(lastWave, turn);
    for (int turn = 1; turn <= 2 * lastWave + 2; ++turn) local.CreateReinforceUnitsForVsCPU(turn);

    EnemySide side;
    for (const BattleUnit* unit : battle.units.unitList()) {
        if (unit->corps != BattleUtil::eCorps::West) continue;
        ++side.units;
        side.soldiers += unit->maxHP;
        side.blows += int64_t{unit->maxHP} * unit->attack;
        side.targeting = std::max(side.targeting, unit->AILevel() % 10);
    }
    return side;
}

/// The deck that a new lord is given: his first commander alone, at level 1.
LocalSortie NewLordsDeck() {
    LocalSortie sortie{.playerName = "試し"};
    sortie.decks.push_back({std::make_shared<CardData>(Server::Terms::kFirstCommander, 1)});
    return sortie;
}

/// Plays a battle out with the decks on the player's side, three commanders of level 30 unless told; whether each
/// side was wiped out.
std::pair<bool, bool> Wipeouts(const cpu_battle_list::Ptr& row, LocalSortie sortie = ThreeDecks(), bool strongAI = true,
                               uint64_t seed = 11) {
    using BattleUtil::eCorps;
    ComputerGame game;
    EXPECT_TRUE(game.Start(row, strongAI, seed));
    auto& [battle, view, local] = game;
    local.CreateUnitsForVsCPU(std::move(sortie));
    PlayOut(battle, local, row->m_Turn + 5);
    const auto wiped = [&](eCorps corps) {
        return std::ranges::all_of(battle.units.unitList(),
                                   [&](const BattleUnit* unit) { return unit->corps != corps || unit->isDeadTSafe(); });
    };
    return {wiped(eCorps::East), wiped(eCorps::West)};
}

class ComputerBattleTest : public testing::TestWithParam<int> {
protected:
    ComputerBattleTest() { LoadMasterData(); }

    /// Plays the battle to its end; the histories that it recorded.
    std::string Play(const cpu_battle_list::Ptr& row, bool strongAI, uint64_t seed) {
        ComputerGame game;
        EXPECT_TRUE(game.Start(row, strongAI, seed)) << "map " << row->m_MapID;
        auto& [battle, view, local] = game;
        view.beforeTakeIn = [&](const RDHBattleGetturninfo&) { CheckTurn(battle, battle.turnCount - 1); };
        local.CreateUnitsForVsCPU(ThreeDecks());
        EXPECT_GT(std::ranges::count(battle.units.unitList(), BattleUtil::eCorps::West, &BattleUnit::corps), 1);
        PlayOut(battle, local, row->m_Turn + 5);
        EXPECT_TRUE(battle.isFinished);
        EXPECT_TRUE(view.failure.empty()) << view.failure;
        CheckCells(battle);
        return HistoriesText(battle);
    }
};

TEST_P(ComputerBattleTest, RunsToItsEndUnderBothAIsAndRepeatsItsSeed) {
    const auto row = cpu_battle_list::Get(GetParam());
    ASSERT_TRUE(row);
    EXPECT_LE(row->m_Turn, 100) << "a battle on the device keeps 101 turns of drops";
    for (bool strong : {false, true}) {
        SCOPED_TRACE(row->m_Name + (strong ? " with the strong AI" : ""));
        const std::string first = Play(row, strong, 11);
        EXPECT_EQ(first, Play(row, strong, 11));
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, ComputerBattleTest, testing::ValuesIn(BattleIDs()),
                         [](const testing::TestParamInfo<int>& info) { return fmt::format("Battle{}", info.param); });

TEST(ComputerBattlesTest, TheLobbyListsThemFromTheWeakestEnemyToTheStrongest) {
    LoadMasterData();
    EXPECT_GE(cpu_battle_list::GetIDList().size(), 30u);
    EnemySide before;
    int lvMin = 0;
    std::string last;
    for (int id : LobbyIDs()) {
        const auto row = cpu_battle_list::Get(id);
        const EnemySide side = MeasureEnemy(row);
        EXPECT_GE(side.blows, before.blows)
            << row->m_Name << " after " << last << ": " << side.units << " units, " << side.soldiers << " soldiers";
        EXPECT_GE(side.targeting, before.targeting) << row->m_Name << " after " << last;
        EXPECT_GE(row->m_LvMin, lvMin) << row->m_Name << " after " << last;
        EXPECT_LE(row->m_LvMin, row->m_LvMax) << row->m_Name;
        before = side;
        lvMin = row->m_LvMin;
        last = row->m_Name;
    }
}

TEST(ComputerBattlesTest, EachRewardCommanderCrownsOneBattle) {
    // A battle's reward commander is paid on each of its wins; rows copied from the one above must not carry it on.
    LoadMasterData();
    std::map<int, std::string> paidBy;
    for (const int id : LobbyIDs()) {
        const auto row = cpu_battle_list::Get(id);
        if (row->m_CardID <= 0) continue;
        const auto [first, fresh] = paidBy.emplace(row->m_CardID, row->m_Name);
        EXPECT_TRUE(fresh) << row->m_Name << " pays " << row->m_CardID << " as " << first->second << " does";
    }
    EXPECT_FALSE(paidBy.empty());
}

TEST(ComputerBattlesTest, TheDecksThatRoutTheFirstEnemyFallToTheLast) {
    LoadMasterData();
    const std::vector<int> lobby = LobbyIDs();
    ASSERT_FALSE(lobby.empty());
    EXPECT_EQ(Wipeouts(cpu_battle_list::Get(lobby.front())), std::pair(false, true));
    EXPECT_EQ(Wipeouts(cpu_battle_list::Get(lobby.back())), std::pair(true, false));
}

// The battles that the lobby offers a new lord alone are ones that his first commander wins on automatic play, as the
// computer plays it for him under the AI that he starts with: each gives him the time to march on every enemy party
// and rout it.
TEST(ComputerBattlesTest, ANewLordsFirstCommanderRoutsTheEnemiesOfTheFirstBattles) {
    LoadMasterData();
    const std::vector<cpu_battle_list::Ptr> first = FirstBattles();
    ASSERT_GE(first.size(), 2u);
    for (const auto& row : first) {
        for (const uint64_t seed : {1, 2, 3, 4, 5}) {
            EXPECT_EQ(Wipeouts(row, NewLordsDeck(), false, seed), std::pair(false, true))
                << row->m_Name << ", seed " << seed;
        }
    }
}

// A new lord who looks at the board as his first turn opens in one of the battles offered to new lords, the weakest
// of which is where the tutorial leaves him, sees the enemy: the board opens on his first unit, and at its opening zoom
// a cell step up the screen (+1, +1) is a little more than half a step across it (+1, -1), so the screen shows about
// four cells each way across and four up above the unit before the top bar covers them.
TEST(ComputerBattlesTest, TheFirstBattleOpensWithTheEnemyInTheFirstView) {
    LoadMasterData();
    constexpr int kAcross = 4, kUp = 4, kDown = 3;
    const std::vector<cpu_battle_list::Ptr> first = FirstBattles();
    ASSERT_GE(first.size(), 2u);
    for (const auto& row : first) {
        ComputerGame game;
        ASSERT_TRUE(game.Start(row, false, 1));
        auto& [battle, view, local] = game;
        local.CreateUnitsForVsCPU(NewLordsDeck());
        const auto own = std::ranges::find(battle.units.unitList(), BattleUtil::eCorps::East, &BattleUnit::corps);
        ASSERT_NE(own, battle.units.unitList().end());
        const GridCell from = (*own)->GetGridPos();
        int shown = 0;
        for (const BattleUnit* unit : battle.units.unitList()) {
            if (unit->corps != BattleUtil::eCorps::West) continue;
            const GridCell d = unit->GetGridPos() - from;
            const int up = static_cast<int>(d.x + d.y), across = static_cast<int>(d.x - d.y);
            shown += std::abs(across) <= kAcross && up <= kUp && up >= -kDown;
        }
        EXPECT_GE(shown, 1) << row->m_Name << " opens with every enemy unit out of the first view of " << from.x << ", "
                            << from.y;
    }
}

}  // namespace
}  // namespace tw
