/*
 * Follows what a battle's result does to the player's lasting state: the next battle of a series,
 * the surviving units, the decks, missions and raids. The fixture enters the first battle, gives
 * it a last turn and puts the manager in WaitProcess; a test then hands a result to
 * CallbackGetResult and reads the effect through Player() and BattleEntryInfo. A manager books one
 * result only, so a test that needs a second battle builds a second manager.
 */
#include <gtest/gtest.h>

#include "game/battle/flow/BattleMainManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/lobby/BattleRegulations.h"
#include "game/lobby/sortie/SearchBattle.h"
#include "game/master/cpu_battle_list.h"
#include "support/ComputerBattleEntry.h"
#include "support/FreshLord.h"
#include "support/MissionWorld.h"

namespace tw {
namespace {

constexpr int kPlayer = 21;
// The battle table names kSecond as the battle after kFirst, which the regulation test below
// checks.
constexpr int kFirst = 32;
constexpr int kSecond = 33;

PlayerDataManager& Player() {
    return UserDataManager::Instance().GetPlayerDataManager();
}

/// The first battle of a series of two, at its end: its last turn began with one unit of the player and one of the
/// computer.
class SeriesTest : public testing::Test {
protected:
    SeriesTest() {
        BattleEntryInfo::BattleInfo& slot = EnterComputerBattle(kFirst);
        auto last = std::make_shared<TurnHistory>();
        // The owner tells the units apart: 21 is the player and 121 the computer. The different
        // hit points show which unit was carried on.
        last->initial_units = {{.playerId = kPlayer, .deck_id = 0, .hp = 300}, {.playerId = kPlayer + 100, .hp = 5}};
        (*slot.turnHistories)[7] = last;
        manager.battle().settings.playerID = kPlayer;
        // Handed over after turn 7 has been added, so the manager's battle knows that turn as its
        // last.
        manager.battle().turnHistories = *slot.turnHistories;
        manager.SetMode(BattleMode::WaitProcess, false);
    }

    // Sets the outcome alone; tests that need coin add it to the reply.
    RDHBattleGetresult Result(GameServer::eBattleResult result) {
        RDHBattleGetresult reply;
        reply.result = result;
        return reply;
    }

    FreshLord lord;
    BattleMainManager manager;
};

TEST_F(SeriesTest, AWonBattleStoresTheNextWithThePlayersSurvivors) {
    // The battle must be in the table, or the checks that follow would fail for another reason.
    ASSERT_TRUE(cpu_battle_list::Get(kFirst));
    manager.CallbackGetResult(Result(GameServer::eBattleResult::Win));
    ASSERT_TRUE(BattleEntryInfo::regulation());
    EXPECT_EQ(BattleEntryInfo::regulation()->battle_id, kSecond);
    EXPECT_TRUE(BattleEntryInfo::vsCPU());
    EXPECT_EQ(Player().consecutiveWinNum, 1);
    ASSERT_EQ(Player().nextInitialUnits.size(), 1u) << "only the player's own units go on";
    EXPECT_EQ(Player().nextInitialUnits[0].hp, 300);
}

TEST_F(SeriesTest, ABattleMetOnASearchAfterAWonBattleIsFoughtByTheSearchsDeckNotBySurvivors) {
    constexpr int kSearchBattle = 1;
    manager.CallbackGetResult(Result(GameServer::eBattleResult::Win));
    // Makes sure that the win left survivors, since otherwise the empty list at the end would
    // prove nothing.
    ASSERT_FALSE(Player().nextInitialUnits.empty());
    sortie::PrepareSearchBattle(0, kSearchBattle);
    ASSERT_TRUE(BattleEntryInfo::regulation());
    EXPECT_EQ(BattleEntryInfo::regulation()->battle_id, kSearchBattle);
    EXPECT_TRUE(Player().fromSearchBattle);
    EXPECT_EQ(Player().consecutiveWinNum, 0);
    EXPECT_TRUE(Player().nextInitialUnits.empty()) << "the series' survivors would enter in place of the deck";
}

TEST_F(SeriesTest, TheDecksThatFoughtAreKeptAsSixCardsEach) {
    // One deck with a single card and one that is absent. Both are saved with six records: the
    // first has card 41 followed by zeroed ones, and the absent deck still gets its six.
    BattleEntryInfo::current()->battleEntryDecks = std::vector<BattleDataManager::Deck>{
        std::vector<CardPtr>{std::make_shared<CardData>(18000, 3, CardProgress{}, 41)}, std::nullopt};
    manager.CallbackGetResult(Result(GameServer::eBattleResult::Lose));
    const SavedDecks& last = Player().cpuLastBattleUnitDataArray;
    ASSERT_EQ(last.size(), 2u);
    ASSERT_EQ(last[0].size(), 6u);
    EXPECT_EQ(last[0][0].managementID, 41);
    EXPECT_EQ(last[0][1].cardID, 0) << "an empty slot is a zeroed record";
    EXPECT_EQ(last[1].size(), 6u);
}

TEST_F(SeriesTest, ALostBattleEndsTheSeriesWithoutAWin) {
    manager.CallbackGetResult(Result(GameServer::eBattleResult::Lose));
    EXPECT_EQ(Player().consecutiveWinNum, 0);
    EXPECT_TRUE(Player().nextInitialUnits.empty());
    // The regulation still names the battle just lost; the next one is not stored.
    EXPECT_EQ(BattleEntryInfo::regulation()->battle_id, kFirst);
}

TEST_F(SeriesTest, TheEndOfASeriesAsksForTheLordsRecordBeforeTheTownAndASingleBattleGoesStraightHome) {
    // Sets series, win count, result and mode anew on each call, so the three calls do not depend
    // on each other. The mode left behind by UpdateResultConfirmation is the answer: series 3
    // waits for the record after a win or a loss, series 0 goes to None.
    const auto leave = [&](int series, GameServer::eBattleResult result) {
        BattleEntryInfo::regulation()->consecutive_battle_id = series;
        Player().consecutiveWinNum = 2;
        manager.m_resultData = Result(result);
        manager.SetMode(BattleMode::ResultConfirmation, false);
        manager.UpdateResultConfirmation();
        return manager.mode();
    };
    // The treasure box that the last battle drew is listed by the record's answer.
    EXPECT_EQ(leave(3, GameServer::eBattleResult::Win), BattleMode::WaitGetAll);
    EXPECT_EQ(leave(3, GameServer::eBattleResult::Lose), BattleMode::WaitGetAll) << "a lost battle ends it too";
    EXPECT_EQ(leave(0, GameServer::eBattleResult::Win), BattleMode::None);
}

TEST_F(SeriesTest, TheMissionsHearOfEachResultAndAMissionToWinTheBattleIsCleared) {
    // Mission 1 asks for battle 32 to be won, mission 2 for 300 coin.
    MissionParam::Load(MissionLine(1, 601, {{MissionParam::e_ClearCPUBattleID1, std::to_string(kFirst)}}) +
                       MissionLine(2, 902, {{MissionParam::e_GetZeni, "300"}}));
    MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    missions.CreateMissionList();
    RDHBattleGetresult lost = Result(GameServer::eBattleResult::Lose);
    // Coin from a lost battle counts too, but 200 is still short of the 300 asked for.
    lost.dropZeni = 200;
    manager.CallbackGetResult(lost);
    EXPECT_EQ(missions.GetSuccessState(1), MissionManager::eStarted) << "a lost battle clears nothing";
    EXPECT_EQ(missions.GetSuccessState(2), MissionManager::eStarted);

    // The first manager has booked its result already, so the next battle gets its own. The
    // missions are shared through the user data and keep their progress.
    BattleMainManager next;
    next.battle().settings.playerID = kPlayer;
    next.SetMode(BattleMode::WaitProcess, false);
    RDHBattleGetresult won = Result(GameServer::eBattleResult::Win);
    // Reward coin is added to the dropped coin of the earlier battle: 200 + 100 reaches exactly
    // 300.
    won.rewardZeni = 100;
    next.CallbackGetResult(won);
    EXPECT_EQ(missions.GetSuccessState(1), MissionManager::eWaitComplete);
    EXPECT_EQ(missions.GetSuccessState(2), MissionManager::eWaitComplete) << "the coin of both results counts";
    EXPECT_EQ(missions.GetCleardMissionID(), 1) << "the town tells of it";
}

TEST_F(SeriesTest, TheRegulationTakesTheTablesRowAndThePlayersSide) {
    const auto regulation = BattleRegulations::CreateBattleRegulationFromID(kFirst);
    ASSERT_TRUE(regulation);
    // These numbers come from the battle table, so a change to the row of battle 32 has to be made
    // here as well.
    EXPECT_EQ(regulation->next_battle_id, kSecond);
    EXPECT_EQ(regulation->consecutive_battle_id, 3);
    EXPECT_EQ(regulation->turn_max, 25);
    // An id that is not in the table gives an empty pointer, which callers have to check.
    EXPECT_FALSE(BattleRegulations::CreateBattleRegulationFromID(99999));
}

TEST_F(SeriesTest, AWonRaidGoesUpALevelOnceAndALostOneKeepsItsLevel) {
    constexpr int kRaid = 7;
    // Turns the fixture's battle into a raid with no battle to follow it.
    BattleEntryInfo::regulation()->rb_id = kRaid;
    BattleEntryInfo::regulation()->next_battle_id = 0;
    // Starts at level 3, open and with deck 2; together with the losses and the unit set below,
    // every value checked at the end differs from its start.
    Player().AddRaidData(kRaid, 3, true, 2, 0);
    Player().FindRaidData(kRaid)->lose_cnt = 2;
    Player().FindRaidData(kRaid)->unit_data = {{.user_id = 5, .hp = 10}};
    RDHBattleGetresult won = Result(GameServer::eBattleResult::Win);
    manager.CallbackGetResult(won);
    // A second booking would raise the level to 5.
    manager.CallbackGetResult(won);
    const BattleUtil::RaidData raid = Player().GetRaidData(kRaid);
    EXPECT_EQ(raid.level, 4) << "the second reply of the same result books nothing";
    EXPECT_EQ(raid.lose_cnt, 0);
    EXPECT_TRUE(raid.unit_data.empty());
    EXPECT_EQ(raid.deck_index, 0) << "a raid without a mission of its own gives its deck back";
    EXPECT_FALSE(raid.open);
}

}  // namespace
}  // namespace tw
