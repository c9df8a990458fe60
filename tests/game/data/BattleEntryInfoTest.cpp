#include "game/data/BattleEntryInfo.h"

#include "support/MissionWorld.h"

namespace tw {
namespace {

using B = BattleEntryInfo;

struct BattleStore : MissionWorld {
    BattleStore() {
        B::normal().Clear(false, false);
        B::single().Clear(false, false);
        B::SwitchNormal();
    }
    ~BattleStore() override {
        B::normal().Clear(false, false);
        B::single().Clear(false, false);
        B::SwitchNormal();
    }
    static PlayerDataManager& Player() { return UserDataManager::Instance().GetPlayerDataManager(); }
};

TEST_F(BattleStore, SwitchesDoNotNestAndANewSlotIsEmpty) {
    EXPECT_FALSE(B::isEntry());
    EXPECT_EQ(B::deckIDs(), std::vector<int>{0});
    B::SwitchSingle();
    B::RevertSwitch();
    EXPECT_EQ(B::current(), &B::normal());
    B::SwitchSingle();
    B::SwitchNormal();
    B::SwitchSingle();
    B::RevertSwitch();
    EXPECT_EQ(B::current(), &B::normal()) << "the revert goes back one switch only";
    B::RevertSwitch();
    EXPECT_EQ(B::current(), &B::normal());
}

TEST_F(BattleStore, CountsTurnsByTheClockAndGivesThemToTheSides) {
    auto rule = B::regulation();
    rule->battle_start_date = kMonday;
    rule->start_date = kMonday.AddDays(-1);
    rule->turn_time = 60;
    rule->side_first = GameServer::eSideFirst::East;
    const struct {
        TimeSpan offset;
        int turn;
    } cases[] = {{TimeSpan(), 1}, {TimeSpan(0, 0, 59), 1}, {TimeSpan(0, 1, 0), 2}, {-TimeSpan(0, 0, 1), 0}};
    for (const auto& c : cases) {
        SetNow(kMonday + c.offset);
        EXPECT_EQ(B::nowTurn(), c.turn) << c.offset.ToString();
    }
    rule->turn_time = 0;
    EXPECT_EQ(B::nowTurn(), 0);

    EXPECT_EQ(B::GetTurnSide(1), 1);
    EXPECT_EQ(B::GetTurnSide(2), 2);
    B::SetBattleEntrySide(2);
    EXPECT_TRUE(B::IsMyTurn(2));
    rule->side_first = GameServer::eSideFirst::West;
    EXPECT_TRUE(B::IsMyTurn(1));

    using BattleUtil::eCorps;
    EXPECT_EQ(B::GetPlayerTurnNum(eCorps::West, 3), 2) << "West first: turns 1 and 3";
    EXPECT_EQ(B::GetEnemyTurnNum(eCorps::West, 3), 1);
    rule->side_first = GameServer::eSideFirst::East;
    EXPECT_EQ(B::GetPlayerTurnNum(eCorps::West, 3), 1);
    EXPECT_EQ(B::GetEnemyTurnNum(eCorps::West, 3), 2);
    EXPECT_EQ(B::GetPlayerTurnNum(eCorps::East, 0), 0);

    rule->turn_time = 60;
    EXPECT_EQ(B::getTurnStartTime(0), kMonday.AddDays(-1));
    EXPECT_EQ(B::getTurnEndTime(0), kMonday);
    EXPECT_EQ(B::getTurnStartTime(1), kMonday + TimeSpan(0, 0, 1));
    EXPECT_EQ(B::getTurnEndTime(1), kMonday + TimeSpan(0, 1, 1));
}

TEST_F(BattleStore, EnteredBattlesSurviveARestartInTheirPartsOfThePlayerRecord) {
    B::SetRegulation(std::make_shared<RDHTypes::BattleRegulation>());
    B::regulation()->id = 42;
    B::regulation()->battle_end_date = kMonday.AddDays(1);
    B::SetBattleEntrySide(1);
    B::SetIsEntry(true);
    B::SwitchSingle();
    B::regulation()->battle_id = 7;
    B::regulation()->type = B::kSingleBattleType;
    B::current()->deckIDs = {2, 3};
    B::SetIsEntry(true);
    B::StoreToPlayerData();
    EXPECT_EQ(Player().battleRegulation.id, 42);
    EXPECT_EQ(Player().battleRegulation_single.battle_id, 7);

    B::normal().Clear(false, false);
    B::single().Clear(false, false);
    B::LoadFromPlayerData();
    EXPECT_EQ(B::current(), &B::single()) << "the current slot stays current";
    EXPECT_TRUE(B::single().isEntry);
    EXPECT_EQ(B::single().deckIDs, (std::vector<int>{2, 3}));
    EXPECT_TRUE(B::normal().isEntry);
    EXPECT_EQ(B::normal().battleFieldId(), 42);
    EXPECT_EQ(B::normal().battleEntrySide, 1);
    EXPECT_EQ(B::normal().regulation->battle_end_date, kMonday.AddDays(1));
}

TEST_F(BattleStore, ClearingARaidStoresTheEmptySlotIntoTheRaidPartBeforeItForgetsTheComputer) {
    Player().battleRegulation_raid.battle_id = 9;
    Player().battleRegulation_raid.rb_id = 3;
    Player().entryDeckIndex_raid = {1};
    B::SetVsCPU(true);
    B::Clear(true, true);
    EXPECT_EQ(Player().battleRegulation_raid.battle_id, 0);
    EXPECT_TRUE(Player().entryDeckIndex_raid.empty());
    EXPECT_FALSE(Player().vsCPU);
    EXPECT_FALSE(B::vsCPU());
}

TEST_F(BattleStore, PlayersAreAddedToANewListAndAStrangerHasNoCommanders) {
    BattleEntryInfo::BattleInfo& slot = B::normal();
    slot.AddPlayerData({.playerId = 5, .townCommander = {1, 2, 3}});
    EXPECT_EQ(slot.playerData.size(), 1u);
    EXPECT_EQ(slot.GetCommanderInfo(5), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(slot.GetCommanderInfo(6), (std::vector<int>{0, 0, 0}));
}

}  // namespace
}  // namespace tw
