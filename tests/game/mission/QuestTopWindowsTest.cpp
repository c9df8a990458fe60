/*
 * Builds the mission page and its windows from scene text, hands the widgets display data made by
 * hand, and reads the result back from labels and gauges found by their path. The fixture joins
 * the mission data with the means to run frames, so a test can move the clock and see a widget
 * change by itself. The last test needs no widgets: it checks the plain mapping from a mission's
 * condition to the place its jump leads to.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/Scenes.h"
#include "game/master/cpu_battle_list.h"
#include "game/mission/MissionFilterWindow.h"
#include "game/mission/QuestTopCellController.h"
#include "game/mission/QuestTopDetailWindow.h"
#include "game/mission/QuestTopListController.h"
#include "game/ui/CommonGageController.h"
#include "support/MissionWorld.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using C = MissionParam::eColumn;
using Disp = QuestTopDispData::eNumDispState;
using Jump = QuestTopListController::eAnswer;

/// The mission page and its windows, as the castle lays them out.
struct MissionWidgets : MissionWorld, Driving {
    MissionWidgets() {
        Scenes::LoadText("Missions", R"(
            <UIRoot name="Root" layer="12"><QuestTopPage/></UIRoot>
            <MissionWindows/>)");
        Frames();
    }

    static QuestTopCellController& Cell() { return *World::Find("Quest0")->GetComponent<QuestTopCellController>(); }
    static QuestTopDetailWindowListCellController& Row() {
        return *World::Find("Row0")->GetComponent<QuestTopDetailWindowListCellController>();
    }
    static std::string Text(std::string_view path) { return World::Find(path)->GetComponent<Label>()->Text(); }
    static CommonGageController& Gauge(std::string_view path) {
        return *World::Find(path)->GetComponent<CommonGageController>();
    }

    // Current and target numbers are floats, so a test can pass fractions and see how they are
    // cut.
    static QuestTopDispData::CellData Line(float current, float dest, Disp disp = Disp::eNormal) {
        QuestTopDispData::CellData line;
        line.m_CurrentNum = current;
        line.m_DestNum = dest;
        line.m_NumDispState = disp;
        return line;
    }
};

TEST_F(MissionWidgets, TheRateAddsTheWholePartsOfEveryRow) {
    QuestTopDispData record(0);
    // The fractions are dropped row by row before adding: 2 + 1 of 5 + 5 gives 30.0%. Adding first
    // would give 4.3 of 10, or 43.0%.
    record.m_CellDataList = {Line(2.7f, 5), Line(1.6f, 5)};
    Cell().UpdateRate(&record);
    EXPECT_EQ(Text("Quest0/Rate/RateNum"), "達成率 30.0%");
    EXPECT_FLOAT_EQ(Gauge("Quest0/Rate/Gauge").GetBarRatio(), 0.3f);

    // With a target of zero the division has no meaning, so the rate must come out as zero instead
    // of NaN.
    record.m_CellDataList = {Line(0, 0)};
    Cell().UpdateRate(&record);
    EXPECT_EQ(Text("Quest0/Rate/RateNum"), "達成率 0.0%");
    EXPECT_FLOAT_EQ(Gauge("Quest0/Rate/Gauge").GetBarRatio(), 0);
    // The label already read 0.0% before this call, so the point here is that a null record is
    // accepted and shows no progress.
    Cell().UpdateRate(nullptr);
    EXPECT_EQ(Text("Quest0/Rate/RateNum"), "達成率 0.0%");
}

TEST_F(MissionWidgets, TheRemainingTimeShowsItsLargestUnitAlone) {
    // 29 hours are one day and five hours; the smaller units are cut off, not rounded. In the same
    // way 59 minutes and 59 seconds stay 59 minutes.
    EXPECT_EQ(QuestTopCellController::RemainingText(TimeSpan(29, 0, 0)), "残り1日");
    EXPECT_EQ(QuestTopCellController::RemainingText(TimeSpan(0, 0, 59)), "残り59秒");
    EXPECT_EQ(QuestTopCellController::RemainingText(TimeSpan(0, 59, 59)), "残り59分");
}

TEST_F(MissionWidgets, ALimitedMissionPastItsEndShowsItsExpiryMark) {
    // The period ends 30 seconds after the fixture's present time, which is what the first label
    // shows.
    MissionParam::Load(MissionLine(1, 999,
                                   {{C::e_LimitPeriodID, "1"},
                                    {C::e_LimitStartDateTime, "2026/12/1 0:00:00"},
                                    {C::e_LimitEndDateTime, "2026/12/14 10:00:30"}}));
    Missions().CreateMissionList();
    ASSERT_EQ(State(1), MissionManager::eStarted);
    // The record lives until the end of the test, so it is still there during the frames that run
    // after the cell has received its pointer.
    const QuestTopDispData record(1);
    Cell().SetMissionID(1, &record);
    EXPECT_EQ(Text("Quest0/Time"), "残り30秒");
    EXPECT_FALSE(Cell().IsExpired());
    // One minute carries the clock 30 seconds past the end. The cell is not set again, so it has
    // to notice the expiry in its own frames.
    Advance(TimeSpan(0, 1, 0));
    Frames();
    EXPECT_TRUE(Cell().IsExpired());
    EXPECT_EQ(Text("Quest0/Time"), "");
}

TEST_F(MissionWidgets, ADetailRowShowsWhatIsMissingAndNeverDividesByZero) {
    // In this display state a reached target replaces the number with a word and changes the
    // title; otherwise the row shows the difference, here 5 - 2 = 3.
    Row().UpdateData(Line(5, 5, Disp::eRest), true);
    EXPECT_EQ(Text("Row0/RestNum"), "達成");
    EXPECT_EQ(Text("Row0/RestTitle"), "項目");
    Row().UpdateData(Line(2, 5, Disp::eRest), true);
    EXPECT_EQ(Text("Row0/RestNum"), "3");
    EXPECT_EQ(Text("Row0/RestTitle"), "残り");

    // The false says that the row has no jump, which is why its blocker must be active. Both
    // numbers are zero to try the gauge's division.
    Row().UpdateData(Line(0, 0), false);
    EXPECT_FLOAT_EQ(Gauge("Row0/Gauge").GetBarRatio(), 0) << "a row without a target has an empty gauge";
    EXPECT_FALSE(std::isnan(Gauge("Row0/Gauge").GetProgressBarRatio()));
    EXPECT_TRUE(World::Find("Row0/RowBlocker")->IsActive()) << "a row without a jump takes no tap";
}

TEST_F(MissionWidgets, ClosingTheFilterWithoutDecidingKeepsTheCategoryInForce) {
    MissionFilterWindow& filter = *World::Find("MissionFilterWindow")->GetComponent<MissionFilterWindow>();
    filter.Open(MissionManager::eCategory::eAll);
    Frames(10);
    // The choice shows at once but is provisional: closing without a decision brings back the
    // category that Open was given.
    filter.OnButtonBattle();
    EXPECT_EQ(filter.GetFilterType(), MissionManager::eCategory::eBattle);
    EXPECT_EQ(filter.GetSelectedFilterButtonName(), "合戦");
    filter.Close(true);
    EXPECT_EQ(filter.GetFilterType(), MissionManager::eCategory::eAll);
    // A value outside the enumeration gets an empty name.
    EXPECT_EQ(filter.GetSelectedFilterButtonName(static_cast<MissionManager::eCategory>(99)), "");
}

TEST(MissionJumps, EachConditionLeadsWhereItIsWorkedOn) {
    // The raid lookup at the end reads the battle table, so the master data must be loaded first.
    LoadMasterData();
    // Without battle ids, condition 602 leads to the ordinary battle table; the last check gives
    // it a raid battle and gets the raid table.
    const std::vector<int> none;
    struct Case {
        int condition;
        Jump jump;
    };
    for (const Case& c :
         {Case{53, Jump::eJumpShop}, Case{1, Jump::eJumpShop}, Case{601, Jump::eJumpBattleTable},
          Case{603, Jump::eJumpBattleTable}, Case{604, Jump::eJumpBattleTable}, Case{605, Jump::eJumpBattleTable},
          Case{602, Jump::eJumpBattleTable}, Case{503, Jump::eJumpGPS}, Case{555, Jump::eJumpGPS},
          Case{301, Jump::eJumpFriendSearch}, Case{302, Jump::eJumpFriendList}, Case{303, Jump::eJumpFriendList},
          Case{352, Jump::eJumpFriendList}, Case{701, Jump::eJumpSearchTable}, Case{801, Jump::eJumpOther}}) {
        EXPECT_EQ(QuestTopListController::JumpOf(c.condition, none), c.jump) << c.condition;
    }
    // A mission against a raid battle opens the raid table.
    const cpu_battle_list::Ptr raid =
        cpu_battle_list::First([](const auto& battle) { return battle.m_RaidBattleID > 0; });
    ASSERT_TRUE(raid);
    EXPECT_EQ(QuestTopListController::JumpOf(602, {raid->m_ID}), Jump::eJumpRaidTable);
}

}  // namespace
}  // namespace tw
