/*
 * Checks what BattleMainManager reads out of a battle that has already been played: where a unit
 * ended a turn, what the player's attacks earned, and which garrison units a lost raid keeps. The
 * fixture resets the entry info and prepares empty turn slots. A case then places units with Add,
 * fills a turn's history through Turn, and asks the manager for its answer without running a
 * scene.
 */
#include <gtest/gtest.h>

#include "game/battle/flow/BattleMainManager.h"
#include "game/rules/turn/RulesFixture.h"

namespace tw {
namespace {

/// A controller whose battle holds units placed by hand and histories written for the case.
class TallyTest : public testing::Test {
protected:
    static constexpr int kPlayer = 1000;

    TallyTest() {
        LoadMasterData();
        BattleEntryInfo::SwitchNormal();
        BattleEntryInfo::Clear(false, false);
        BattleEntryInfo::current()->regulation = std::make_shared<RDHTypes::BattleRegulation>();
        manager.battle().settings.playerID = kPlayer;
        // Four empty slots give turns 0 to 3. Turn 2 stays null in the position case, while turn
        // 50 lies past the end.
        manager.battle().turnHistories.assign(4, nullptr);
    }

    BattleUnit& Add(BattleUtil::eCorps corps, int userID, int deckID, GridCell cell,
                    eUnitType type = eUnitType::Normal) {
        auto unit = std::make_shared<BattleUnit>(manager.battle(), corps, type, nullptr);
        unit->userID = userID;
        unit->deckID = deckID;
        unit->unitID = 1000;
        unit->SetGridPos(cell);
        return manager.battle().units.Add(std::move(unit));
    }

    TurnHistory& Turn(int turn) {
        auto& history = manager.battle().turnHistories[turn];
        // The history is made on first use, so untouched turns stay null. The index is not checked
        // and must stay below 4.
        if (!history) history = std::make_shared<TurnHistory>();
        return *history;
    }

    /// An attack of the player's deck 0 on the enemy's deck, with what it left the target and dropped.
    static std::shared_ptr<RDHTypes::BattleHistory> Attack(int enemyDeck, int remainHp, int kome) {
        auto action = std::make_shared<RDHTypes::BattleHistory>();
        action->playerId = kPlayer;
        action->act = std::make_shared<RDHTypes::ActData>();
        action->act->act = GameServer::eAct::Attack;
        action->results =
            std::vector<RDHTypes::ActResult>{{.playerId = 2000, .deckId = enemyDeck, .remainHp = remainHp}};
        // With `kome` at 0 the history carries no drops. Otherwise there is one drop of 5 zeni, so
        // the zeni sum tells how many attacks were counted.
        if (kome) action->drops = {{.cardId = 3, .zeni = 5, .kome = kome}};
        return action;
    }

    BattleMainManager manager;
};

TEST_F(TallyTest, AUnitEndsWhereItsLastMoveTookItOrWhereTheTurnBegan) {
    auto moved = std::make_shared<RDHTypes::BattleHistory>();
    moved->playerId = kPlayer;
    // The initialisers put y first: the last track, y 4 and x 3, must come back as GridCell(3, 4).
    moved->tracks = {{.y = 2, .x = 1}, {.y = 4, .x = 3}};
    Turn(1).actions = {moved};
    RDHTypes::BattleUnitData start;
    start.playerId = kPlayer;
    start.deck_id = 1;
    start.x = 7;
    start.y = 8;
    Turn(1).initial_units = {start};
    EXPECT_EQ(manager.GetLastPos(1, kPlayer, 0), GridCell(3, 4));
    EXPECT_EQ(manager.GetLastPos(1, kPlayer, 1), GridCell(7, 8));
    EXPECT_EQ(manager.GetLastPos(2, kPlayer, 0), GridCell(0, 0)) << "a turn without a history";
    EXPECT_EQ(manager.GetLastPos(50, kPlayer, 0), GridCell(0, 0));
}

TEST_F(TallyTest, OnlyAFinishingBlowBringsItsDrops) {
    Add(BattleUtil::eCorps::East, kPlayer, 0, {1, 1});
    Add(BattleUtil::eCorps::West, 2000, 0, {5, 5});
    Add(BattleUtil::eCorps::West, 2000, 1, {6, 6});
    // Deck 0 falls to the first blow but is hit again in the turn, so only the second attack counts; deck 1 survives.
    Turn(1).actions = {Attack(0, 0, 10), Attack(0, 0, 20), Attack(1, 30, 40)};
    // Turn 1 falls within the range asked for with 3. Of 10, 20 and 40 kome, just the second
    // blow's 20 is counted.
    const BattleMainManager::Earnings earned = manager.GetEStateTargetTurn(3);
    EXPECT_EQ(earned.kome, 20);
    EXPECT_EQ(earned.zeni, 5);
    EXPECT_EQ(earned.cards, 1);
    EXPECT_EQ(earned.gears, 0);
}

TEST_F(TallyTest, ALostRaidKeepsItsEnemiesButNotTheirReinforcementsAndRaisesAFallenKeep) {
    Add(BattleUtil::eCorps::East, kPlayer, 0, {1, 1});
    BattleUnit& guard = Add(BattleUtil::eCorps::West, kPlayer + 100, 0, {4, 5});
    guard.HP = 70;
    Add(BattleUtil::eCorps::West, kPlayer + 200, 0, {6, 6}).HP = 50;
    BattleUnit& keep = Add(BattleUtil::eCorps::West, kPlayer + 101, 0, {8, 8}, eUnitType::Tenshu);
    keep.HP = 0;
    const auto units = manager.createRaidUnitData();
    // Three West units stand on the board, but the one of user kPlayer + 200 is left out, as is
    // the player's own.
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].user_id, kPlayer + 100);
    EXPECT_EQ(units[0].hp, 70);
    EXPECT_EQ(units[0].x, 4);
    EXPECT_EQ(units[0].y, 5);
    // The keep had 0 soldiers. Its new strength is not pinned to one value, just to the range 1 to
    // 40.
    EXPECT_GE(units[1].hp, 1);
    EXPECT_LE(units[1].hp, 40);
}

}  // namespace
}  // namespace tw
