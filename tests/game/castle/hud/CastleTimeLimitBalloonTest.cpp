/*
 * Checks the countdown text shared by the mission and search balloons, and when those balloons
 * show. The quest tests load mission rows, build the mission list from them and only then call
 * Setup, which picks the mission to count down. After that the clock is advanced by hand and a
 * frame is run, so changes of state come from the balloon's own update. The search test drives its
 * balloon through Setup alone.
 */
#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/castle/hud/CastleQuestBalloonController.h"
#include "game/castle/hud/CastleSearchBalloonController.h"
#include "game/title/TutorialMainManager.h"
#include "support/MissionWorld.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using C = MissionParam::eColumn;

// The text holds the two largest units and drops the rest without rounding: 26 hours 5 minutes
// gives 1 day 2 hours. A zero second unit is still written, as in 1 day 0 hours, and below a
// minute the minutes stand as 0.
TEST(TimeLimitBalloonText, ShowsTwoUnitsFromTheLargestWholeOne) {
    const struct {
        TimeSpan remaining;
        const char* text;
    } cases[] = {
        {TimeSpan(26, 5, 0), "1日2時間"},  {TimeSpan(24, 0, 0), "1日0時間"}, {TimeSpan(3, 0, 40), "3時間0分"},
        {TimeSpan(0, 59, 30), "59分30秒"}, {TimeSpan(0, 0, 7), "0分7秒"},
    };
    for (const auto& c : cases) EXPECT_EQ(CastleTimeLimitBalloon::TimeText(c.remaining), c.text);
}

struct QuestBalloon : MissionWorld, Driving {
    QuestBalloon() {
        Scenes::LoadText("Balloon", R"(
            <UIRoot name="Screen" layer="15">
              <Object name="Balloon" script="CastleQuestBalloonController" active="false">
                <Sprite name="Back" bind="m_SpriteBack"/>
                <Label name="Title" bind="m_LabelTitle"/>
                <Label name="Time" bind="m_LabelTime"/>
              </Object>
            </UIRoot>)");
        Frames();
    }
    ~QuestBalloon() override { World::Clear(); }

    static CastleQuestBalloonController& Balloon() {
        return *World::Find("Balloon")->GetComponent<CastleQuestBalloonController>();
    }
    static std::string Time() { return World::Find("Balloon/Time")->GetComponent<Label>()->Text(); }
};

TEST_F(QuestBalloon, CountsDownTheMissionThatEndsFirstAndTakesTheNextInTheSameFrame) {
    // 93900 seconds are 26 hours 5 minutes and 3570 seconds are 59 minutes 30 seconds, so mission
    // 2 ends first although it is listed second. Mission 3 has no limit and must not be chosen.
    MissionParam::Load(MissionLine(1, kTurnAnyWay, {{C::e_TimeLimit, "93900"}}) +
                       MissionLine(2, kTurnAnyWay, {{C::e_TimeLimit, "3570"}}) + MissionLine(3, kTurnAnyWay));
    Missions().CreateMissionList();
    Balloon().Setup();
    ASSERT_EQ(Balloon().GetState(), CastleTimeLimitBalloon::eState::eDisp);
    EXPECT_EQ(Time(), "59分30秒");

    // One second past mission 2's limit, 3571 seconds are gone, which leaves mission 1 with 90329:
    // 1 day, 1 hour and some minutes.
    Advance(TimeSpan(0, 59, 31));
    Frames(1);
    EXPECT_EQ(Balloon().GetState(), CastleTimeLimitBalloon::eState::eDisp);
    EXPECT_EQ(Time(), "1日1時間") << "the longer mission took the place of the one that ran out";

    // 26 hours are 93600 seconds, more than the 90329 left.
    Advance(TimeSpan(26, 0, 0));
    Frames(1);
    EXPECT_EQ(Balloon().GetState(), CastleTimeLimitBalloon::eState::eIdle);
    EXPECT_FALSE(World::Find("Balloon")->IsActive()) << "with no time-limited mission left the balloon hides";
}

TEST_F(QuestBalloon, StaysHiddenWithoutATimeLimitedMission) {
    MissionParam::Load(MissionLine(1, kTurnAnyWay));
    Missions().CreateMissionList();
    Balloon().Setup();
    EXPECT_EQ(Balloon().GetState(), CastleTimeLimitBalloon::eState::eIdle);
    EXPECT_FALSE(World::Find("Balloon")->IsActive());
}

TEST_F(QuestBalloon, TheSearchBalloonShowsATimeLimitedOfferButNotDuringTheTutorial) {
    using S = SearchParam::eColumn;
    OpenSearches();
    SearchParam::Load(SearchLine(24, 10, {{S::e_TimeLimit, "7200"}}) + SearchLine(25, 10, {{S::e_TimeLimit, "3600"}}));
    Searches().CreateSearchDataList();
    const Ref<SceneObject> object = SceneObject::Create("SearchBalloon");
    CastleSearchBalloonController& balloon = *object->AddComponent<CastleSearchBalloonController>();
    balloon.Setup();
    EXPECT_EQ(balloon.GetState(), CastleTimeLimitBalloon::eState::eDisp);

    SceneObject::Create("Tutorial")->AddComponent<TutorialMainManager>();
    TutorialMainManager::RestartTutorial();
    // Setup is what looks at the tutorial here, so the balloon must be set up again to hide.
    balloon.Setup();
    EXPECT_EQ(balloon.GetState(), CastleTimeLimitBalloon::eState::eIdle);
    EXPECT_FALSE(object->IsActive());
    TutorialMainManager::EndTutorial();
}

}  // namespace
}  // namespace tw
