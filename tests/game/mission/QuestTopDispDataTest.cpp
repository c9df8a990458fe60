/*
 * Checks the rows that a mission's progress display is made of: titles, counts, completion and
 * whether its jump button works. The helpers prepare buildings or distance walked, then Record
 * loads a table with one mission, builds the list and creates a QuestTopDispData, which works its
 * rows out in the constructor. A change to the lord's data therefore shows up in a new record and
 * not in one made earlier.
 */
#include <gmock/gmock.h>

#include "game/api/records/Player.h"
#include "game/data/town/BuildingData.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/CardParam.h"
#include "game/mission/QuestTopDispData.h"
#include "support/MissionWorld.h"

namespace tw {
namespace {

using C = MissionParam::eColumn;
using Disp = QuestTopDispData::eNumDispState;

constexpr int kPaddy = 301001;

// The helpers are static and write to the shared user and global data, so what one call sets
// remains for later records in the same test.
class ProgressRows : public MissionWorld {
protected:
    // Adds finished or unfinished buildings directly to the selected castle, without events or
    // mission counters, so rows must be counted from the castle itself.
    static void Build(int buildingID, int count, eBuildingState state) {
        for (int i = 0; i < count; ++i) {
            auto building = std::make_shared<BuildingData>();
            building->Make(buildingID);
            building->SetState(state);
            UserDataManager::Instance().GetSelectedCastleDataManager().AddBuilding(building);
        }
    }
    // Swaps in a whole new player reply holding just the distance, so nothing from an earlier
    // reply carries over.
    static void Moved(int metres) {
        auto player = std::make_shared<RDHTypes::Player>();
        player->totalMovement = metres;
        GlobalData::GetInstance().playerGet = player;
    }
    /// The record of a one-mission table.
    static QuestTopDispData Record(int condition, Cells cells = {}) {
        // The mission always has id 1, and loading comes before building the list so that the list
        // and the display read the same row.
        MissionParam::Load(MissionLine(1, condition, std::move(cells)));
        UserDataManager::Instance().GetMissionManager().CreateMissionList();
        return QuestTopDispData(1);
    }
};

TEST_F(ProgressRows, ACountRowCutsFinishedToTheTargetAndUnderWayToWhatIsMissing) {
    Build(kPaddy, 7, eBuildingState::eIdle);
    Build(kPaddy, 2, eBuildingState::eWaitBuild);
    // Seven finished paddies are cut to the target of 5. Nothing is missing then, so the two still
    // being built show as 0.
    QuestTopDispData full = Record(3, {{C::e_BuildingPaggy, "5"}});
    ASSERT_THAT(full.m_CellDataList, testing::SizeIs(1));
    const auto& done = full.m_CellDataList[0];
    EXPECT_EQ(done.m_Title, "田んぼ");
    EXPECT_EQ(done.m_CurrentNum, 5);
    EXPECT_EQ(done.m_ProgressNum, 0);
    EXPECT_TRUE(done.m_bComplete);
    EXPECT_TRUE(full.m_bJumpEnabled);

    // Starts again with an empty castle; the nine paddies from above would otherwise be counted as
    // well.
    UserDataManager::Create();
    Build(kPaddy, 3, eBuildingState::eIdle);
    Build(kPaddy, 4, eBuildingState::eWaitBuild);
    // Three are finished and 5 - 3 = 2 are missing, so of the four under way 2 are shown. Work
    // under way does not complete the row.
    const QuestTopDispData partly = Record(3, {{C::e_BuildingPaggy, "5"}});
    const auto& under = partly.m_CellDataList.at(0);
    EXPECT_EQ(under.m_CurrentNum, 3);
    EXPECT_EQ(under.m_ProgressNum, 2);
    EXPECT_FALSE(under.m_bComplete);
}

TEST_F(ProgressRows, ARemainingDistanceIsNeverShownBelowATenthOfAKilometre) {
    struct Case {
        int metres;
        float shown;
        bool complete;
    };
    // The target is 10 kilometres. 9950 metres leave 0.05, which is raised to 0.1 so that an open
    // row does not look finished; 10000 leave 0, and 12000 give -2, since the floor does not apply
    // once the target is met.
    for (const Case& c : {Case{9950, 0.1f, false}, Case{10000, 0, true}, Case{12000, -2, true}}) {
        Moved(c.metres);
        const QuestTopDispData record = Record(503, {{C::e_LocationTotalMove, "10"}});
        ASSERT_THAT(record.m_CellDataList, testing::SizeIs(1));
        EXPECT_FLOAT_EQ(record.m_CellDataList[0].m_CurrentNum, c.shown) << c.metres;
        EXPECT_EQ(record.m_CellDataList[0].m_bComplete, c.complete) << c.metres;
        EXPECT_EQ(record.m_CellDataList[0].m_NumDispState, Disp::eDistance);
        EXPECT_TRUE(record.m_bJumpEnabled);
    }
}

TEST_F(ProgressRows, RowsThatAreLeftOutOrEmpty) {
    using testing::IsEmpty;
    const QuestTopDispData gains = Record(902, {{C::e_GetZeni, "0"}, {C::e_GetKome, "500"}});
    ASSERT_THAT(gains.m_CellDataList, testing::SizeIs(1)) << "no coin row for a target of 0";
    EXPECT_EQ(gains.m_CellDataList[0].m_Title, "米を獲得");
    EXPECT_EQ(gains.m_CellDataList[0].m_NumDispState, Disp::eRest);

    // The same row is left out while its search is closed and appears after OpenSearches. With no
    // row left, the jump is off too.
    const QuestTopDispData closedSearches = Record(701, {{C::e_ClearSearchID1, "24"}});
    EXPECT_THAT(closedSearches.m_CellDataList, IsEmpty());
    EXPECT_FALSE(closedSearches.m_bJumpEnabled);
    OpenSearches();
    EXPECT_THAT(Record(701, {{C::e_ClearSearchID1, "24"}}).m_CellDataList, testing::SizeIs(1));

    for (const int unlisted : {554, 29, 999}) {
        const QuestTopDispData record = Record(unlisted);
        EXPECT_THAT(record.m_CellDataList, IsEmpty()) << unlisted;
        EXPECT_FALSE(record.m_bJumpEnabled) << unlisted;
    }
    // Mission 12345 is in no table row, and creating its display must give an empty one instead of
    // failing.
    EXPECT_THAT(QuestTopDispData(12345).m_CellDataList, IsEmpty()) << "a mission without a row";

    const QuestTopDispData pairs = Record(1, {{C::e_BuildingID1, "0"}, {C::e_BuildingNum1, "2"}});
    EXPECT_THAT(pairs.m_CellDataList, IsEmpty()) << "a pair of kind 0 adds no row";
}

TEST_F(ProgressRows, ASeriesWithoutARecordedTurnCountsAsNinetyNineTurns) {
    // With no turn recorded the series counts as 99, and the target is an upper bound: 99 within
    // 99 is complete, 99 within 98 is not.
    EXPECT_TRUE(Record(604, {{C::e_ConsecutiveBattleID, "1"}, {C::e_ConsecutiveBattleClearTurn, "99"}})
                    .m_CellDataList.at(0)
                    .m_bComplete);
    EXPECT_FALSE(Record(604, {{C::e_ConsecutiveBattleID, "1"}, {C::e_ConsecutiveBattleClearTurn, "98"}})
                     .m_CellDataList.at(0)
                     .m_bComplete);
}

TEST_F(ProgressRows, ALockedKindMarksItsRowNotOpen) {
    // Importing empty lists locks the paddy. The row is still shown, but marked as not open,
    // unlike a closed search, which loses its row.
    UserDataManager::Instance().GetBuildingLockManager().ImportJson("[]", "[]", "[]", "[]", "[]", "[]");
    const QuestTopDispData locked = Record(53, {{C::e_BuildingPaggy, "2"}});
    ASSERT_THAT(locked.m_CellDataList, testing::SizeIs(1));
    EXPECT_FALSE(locked.m_CellDataList[0].m_OpendBuilding);
    UserDataManager::Instance().GetBuildingLockManager().ImportJson("[301001]", "[]", "[]", "[]", "[]", "[]");
    EXPECT_TRUE(Record(53, {{C::e_BuildingPaggy, "2"}}).m_CellDataList.at(0).m_OpendBuilding);
}

TEST_F(ProgressRows, BattleTitlesNameTheirOwnTargets) {
    // Two targets are given so that a mix-up would show: the first row is the cavalry's and must
    // name 5, not the lancers' 7.
    EXPECT_EQ(
        Record(407, {{C::e_BattleDefeatCavalry, "5"}, {C::e_BattleDefeatLancer, "7"}}).m_CellDataList.at(0).m_Title,
        "一回の出陣で騎馬部隊を5回撃破する");
}

TEST_F(ProgressRows, UnknownBattlesAndCardsGiveEmptyNamesAndAnyRarityNamesTheCommander) {
    // A battle beyond the lord's record of cleared battles is not cleared, and one without a row has no name.
    PlayerData().cpuBattleClear = {true};
    // Battle 1 is read from entry 0 of the cleared list. 9999 lies far beyond its single entry, so
    // the length must be checked before reading.
    const QuestTopDispData battles = Record(601, {{C::e_ClearCPUBattleID1, "1"}, {C::e_ClearCPUBattleID1 + 1, "9999"}});
    ASSERT_THAT(battles.m_CellDataList, testing::SizeIs(2));
    EXPECT_TRUE(battles.m_CellDataList[0].m_bComplete);
    EXPECT_FALSE(battles.m_CellDataList[1].m_bComplete);
    EXPECT_EQ(battles.m_CellDataList[1].m_Title, "");

    const QuestTopDispData anyRarity = Record(204, {{C::e_CardID1, "1"}, {C::e_CardID1 + 1, "-1"}});
    ASSERT_THAT(anyRarity.m_CellDataList, testing::SizeIs(1));
    // Card ids are the item times 1000 plus the rarity, so item 1 is looked up from 1000 to 1009.
    // The first row found gives the expected name, which keeps the test free of a fixed rarity.
    const CardParam::Ptr first = [] {
        for (int rarity = 0; rarity < 10; ++rarity) {
            if (auto card = CardParam::Get(1000 + rarity)) return card;
        }
        return CardParam::Ptr{};
    }();
    ASSERT_TRUE(first);
    EXPECT_EQ(anyRarity.m_CellDataList[0].m_Title, first->m_Name);
    EXPECT_EQ(Record(204, {{C::e_CardID1, "777"}, {C::e_CardID1 + 1, "2"}}).m_CellDataList.at(0).m_Title, "");
}

}  // namespace
}  // namespace tw
