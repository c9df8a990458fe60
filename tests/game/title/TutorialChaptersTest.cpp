// The chapters that feature screens start: when the special commanders' chapter starts, and how it shows the drawn
// commanders.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/title/CharaMessage.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CommonWindowController.h"
#include "support/FreshLord.h"
#include "widgets/Stacking.h"
#include "widgets/Widget.h"

namespace tw {
namespace {

using Step = TutorialMainManager::eState;

// The campaigns whose battles make commanders special (the master tables): 70 makes 織田信長, 前田利家, 斎藤道三
// and 丹羽長秀 special, 71 adds 徳川家康 and 豊臣秀吉, 72 adds 本多忠勝.
constexpr int kFirstCampaign = 70;
constexpr int kLaterCampaigns[] = {71, 72};
constexpr int kNobunaga = 1000, kToshiie = 3000, kDosan = 66000, kNagahide = 4000, kIeyasu = 19000, kHideyoshi = 10000,
              kTadakatsu = 72000;
/// A commander whom no battle makes special, and a card that the table does not know.
constexpr int kMasanobu = 28000, kUnknown = 99999999;

class TutorialChapters : public testing::Test {
protected:
    TutorialChapters() {
        m_manager = Template::Load("TutorialMainManager")->Instantiate()->GetComponent<TutorialMainManager>();
        TutorialMainManager::EndTutorial();
    }
    ~TutorialChapters() override {
        TutorialMainManager::EndTutorial();
        World::Clear();
    }

    static void StartCampaign(int id) { UserDataManager::Instance().GetMissionManager().End(id); }
    static int& Stored() { return PlayerData().specialBushoTutorialState; }

    static Ref<SceneObject> Find(const std::string& path) {
        return World::Find(path.empty() ? "SpecialCommanders" : "SpecialCommanders/" + path);
    }
    static bool IconShown(int index) { return Find("Grid/Icon" + std::to_string(index))->IsActive(); }

    /// Plays the chapter into its second line, whose first frame lays the icons out.
    void ShowIcons() {
        ASSERT_EQ(m_manager->GetStep(), Step::eSpecialBusho_00_Explanation);
        m_manager->gotoNextState();
        for (int frame = 0; frame < 8; ++frame) m_manager->UpdateMain();
    }

    FreshLord m_lord;
    Ref<TutorialMainManager> m_manager;
};

TEST_F(TutorialChapters, TheChapterStartsForAnEarnedSpecialCommanderUntilItsLastLine) {
    EXPECT_FALSE(TutorialMainManager::StartSpecialBushoChapter({kDosan})) << "no campaign has started";
    StartCampaign(kFirstCampaign);
    EXPECT_FALSE(TutorialMainManager::StartSpecialBushoChapter({kMasanobu, kUnknown}));
    EXPECT_EQ(Stored(), 0);

    ASSERT_TRUE(TutorialMainManager::StartSpecialBushoChapter({kMasanobu, kDosan}));
    EXPECT_EQ(m_manager->GetStep(), Step::eSpecialBusho_00_Explanation);
    EXPECT_EQ(Stored(), 257);
    EXPECT_FALSE(TutorialMainManager::StartSpecialBushoChapter({kDosan})) << "one run at a time";

    // A run cut off in its first line starts again; one cut off in its last line is over.
    TutorialMainManager::EndTutorial();
    EXPECT_TRUE(TutorialMainManager::IsStartSpecialBushoTutorial({kDosan}));
    EXPECT_EQ(Stored(), 257);
    Stored() = 258;
    EXPECT_FALSE(TutorialMainManager::IsStartSpecialBushoTutorial({kDosan}));
    EXPECT_EQ(Stored(), 512);
    EXPECT_FALSE(TutorialMainManager::StartSpecialBushoChapter({kDosan}));
}

TEST_F(TutorialChapters, TheIconsShowEachEarnedCommanderOnceInTheOrderDrawn) {
    StartCampaign(kFirstCampaign);
    ASSERT_TRUE(TutorialMainManager::StartSpecialBushoChapter(
        {kDosan, kDosan, kUnknown, kMasanobu, kNobunaga, kIeyasu, kNagahide}));
    EXPECT_EQ(m_manager->DispSPGetCardNum, 3) << "徳川家康 is not special in the first campaign";
    EXPECT_FALSE(Find("")->IsActive()) << "the icons wait for the second line";
    ShowIcons();
    ASSERT_TRUE(Find("")->IsActive());
    for (int index = 0; index < TutorialMainManager::SP_GET_CARD_MAX; ++index)
        EXPECT_EQ(IconShown(index), index < 3) << index;
    // One row of three, centred on its board.
    EXPECT_EQ(Find("Grid")->LocalPosition(), Vector3(-128, 48, 0));
    EXPECT_EQ(Find("Board")->LocalScale(), Vector3(496, 240, 1));
    EXPECT_EQ(Find("Grid/Icon2")->LocalPosition(), Vector3(256, 0, 0));
}

TEST_F(TutorialChapters, SixOrMoreIconsTakeTwoRowsOnAFixedBoard) {
    StartCampaign(kFirstCampaign);
    for (const int campaign : kLaterCampaigns) StartCampaign(campaign);
    ASSERT_TRUE(TutorialMainManager::StartSpecialBushoChapter(
        {kNobunaga, kToshiie, kDosan, kNagahide, kIeyasu, kHideyoshi, kTadakatsu}));
    EXPECT_EQ(m_manager->DispSPGetCardNum, 7);
    ShowIcons();
    EXPECT_EQ(Find("Grid")->LocalPosition(), Vector3(-256, 112, 0));
    EXPECT_EQ(Find("Board")->LocalScale(), Vector3(720, 368, 1));
    EXPECT_EQ(Find("Grid/Icon6")->LocalPosition(), Vector3(128, -128, 0)) << "the second row's second icon";
    EXPECT_TRUE(IconShown(6));
    EXPECT_FALSE(IconShown(7));
}

// The check-in chapter follows what its screen tells it: the steps that the screen's answers pass over, the stop that
// leaves the chapter to run again, and the last line that a building's opening chooses.
TEST_F(TutorialChapters, TheCheckInChapterGoesWhereItsScreenSends) {
    const auto start = [&] {
        PlayerData().gpsTutorialState = 0;
        TutorialMainManager::EndTutorial();
        EXPECT_TRUE(TutorialMainManager::IsStartGPSTutorial());
        TutorialMainManager::StartChapterRun(PlayerData().gpsTutorialState);
        EXPECT_EQ(m_manager->GetStep(), Step::eGPS_01_Explanation) << "the report opens at once";
        m_manager->gotoNextState();
        m_manager->gotoNextState();
        EXPECT_EQ(m_manager->GetStep(), Step::eGPS_03_DispWindow);
    };
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) m_manager->UpdateMain();
    };

    // Accepted, with a speciality but no building: 74 to 76, 77 to 79, and the last line without a building.
    start();
    m_manager->SkipNextState();
    EXPECT_EQ(m_manager->GetStep(), Step::eGPS_04_GetZeni);
    EXPECT_EQ(PlayerData().gpsTutorialState, 76);
    m_manager->gotoNextState();
    m_manager->SkipNextState();
    EXPECT_EQ(m_manager->GetStep(), Step::eGPS_052_GetReward);
    m_manager->gotoNextState();
    m_manager->gotoNextState();
    frames(12);
    EXPECT_EQ(m_manager->GetStep(), Step::eGPS_061_Explanation);

    // A building opened: the last line tells of it.
    start();
    m_manager->SkipNextState();
    m_manager->gotoNextState();
    m_manager->gotoNextState();
    m_manager->gotoNextState();
    m_manager->unrockBuilding = true;
    EXPECT_EQ(m_manager->GetStep(), Step::eGPS_052_GetReward);
    m_manager->gotoNextState();
    m_manager->gotoNextState();
    frames(12);
    EXPECT_EQ(m_manager->GetStep(), Step::eGPS_07_Explanation);
    EXPECT_FALSE(m_manager->unrockBuilding);

    // No speciality: straight on to the reward.
    start();
    m_manager->SkipNextState();
    m_manager->SkipToGetGPSRewardState();
    EXPECT_EQ(m_manager->GetStep(), Step::eGPS_052_GetReward);

    // Declined: the chapter stops at 75 and is offered again; too soon, it ends.
    start();
    m_manager->SkipGPSState(false);
    EXPECT_EQ(m_manager->GetStep(), Step::eGPS_031_Explanation);
    EXPECT_EQ(PlayerData().gpsTutorialState, 75);
    m_manager->StopTutorial();
    EXPECT_TRUE(m_manager->IsEndTutorial());
    EXPECT_EQ(PlayerData().gpsTutorialState, 75) << "the stop keeps the step";
    TutorialMainManager::EndTutorial();
    EXPECT_TRUE(TutorialMainManager::IsStartGPSTutorial());
    start();
    m_manager->SkipGPSState(true);
    EXPECT_EQ(m_manager->GetStep(), Step::eGPS_07_Explanation);
}

TEST_F(TutorialChapters, TheAllyVisitGoesFromItsFirstLineStraightToTheBalloon) {
    ASSERT_TRUE(TutorialMainManager::IsStartFriendCastleTutorial());
    TutorialMainManager::StartChapterRun(PlayerData().friendCastleTutorialState);
    EXPECT_EQ(m_manager->GetStep(), Step::eFriendCastle_00_Explanation);
    m_manager->gotoNextState();
    EXPECT_EQ(m_manager->GetStep(), Step::eFriendCastle_03_TouchGoOnTrip);
    EXPECT_EQ(PlayerData().friendCastleTutorialState, 106);
}

/// The ally list's balloon, as the visit step finds it, with the visit as its first button.
class AllyVisit : public TutorialChapters {
protected:
    AllyVisit() {
        Scenes::LoadText("Allies", R"(<UIRoot name="FriendTable" layer="17"><Object name="BalloonSpace">
                                        <Panel name="FriendBalloon" script="CommonWindowController"><WindowTweens/>
                                          <Object name="Buttons"><Button name="Button1" size="200 72">遊びに行く</Button>
                                          </Object></Panel></Object></UIRoot>)");
        balloon = World::Find("FriendTable/BalloonSpace/FriendBalloon")->GetComponent<CommonWindowController>();
    }

    void play(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            World::Step();
            m_manager->UpdateMain();
        }
    }

    Ref<CommonWindowController> balloon;
};

TEST_F(AllyVisit, TheAllyBalloonThatClosesBeforeItsVisitIsTouchedOpensAgain) {
    ASSERT_TRUE(TutorialMainManager::IsStartFriendCastleTutorial());
    TutorialMainManager::StartChapterRun(PlayerData().friendCastleTutorialState);
    m_manager->gotoNextState();
    ASSERT_EQ(m_manager->GetStep(), Step::eFriendCastle_03_TouchGoOnTrip);
    play(60);
    ASSERT_TRUE(balloon->isOpen());
    const Ref<SceneObject> mask = World::Find("TutorialMainManager/Front/Dimming/Mask");
    // The list closes it, as a touch through to its row would.
    balloon->CloseImmediate();
    play(60);
    EXPECT_EQ(balloon->GetWindowState(), CommonWindowController::eWindowState::eOpen);
    EXPECT_EQ(m_manager->GetStep(), Step::eFriendCastle_03_TouchGoOnTrip);
    EXPECT_NEAR(mask->Position().y, World::Find("FriendTable/BalloonSpace/FriendBalloon/Buttons/Button1")->Position().y,
                1e-3f)
        << "the circle stands on the visit again";
}

// The step waits on the balloon alone, so a balloon that never opens leaves the lord with every touch blocked. What
// the step saw is logged once for each change, not once a frame, so that such a wait tells its cause.
TEST_F(AllyVisit, TheVisitStepLogsEachChangeOfWhatItSeesOfTheBalloon) {
    ASSERT_TRUE(TutorialMainManager::IsStartFriendCastleTutorial());
    TutorialMainManager::StartChapterRun(PlayerData().friendCastleTutorialState);
    play(2);
    const Ref<SceneObject> list = World::Find("FriendTable");
    list->SetActive(false);
    testing::internal::CaptureStderr();
    m_manager->gotoNextState();
    play(60);
    EXPECT_NE(balloon->GetWindowState(), CommonWindowController::eWindowState::eOpen) << "switched off, it never opens";
    list->SetActive(true);
    play(60);
    const std::string log = testing::internal::GetCapturedStderr();

    std::vector<std::string> lines;
    for (size_t at = 0; (at = log.find("The visit lesson waits", at)) != std::string::npos; ++at)
        lines.push_back(log.substr(at, log.find('\n', at) - at));
    ASSERT_GE(lines.size(), 3U) << log;
    EXPECT_TRUE(
        lines.front().ends_with("FriendTable/BalloonSpace/FriendBalloon, switched off, window eClose; 1 on that path"))
        << lines.front();
    EXPECT_EQ(std::ranges::count(lines, lines[1]), 1) << "the stuck wait, told once in 60 frames:\n" << log;
    EXPECT_TRUE(lines[1].ends_with("inactive under FriendTable, window eInitOpening; 1 on that path")) << lines[1];
    EXPECT_TRUE(lines.back().ends_with(", active, window eOpen; 1 on that path")) << lines.back();
    EXPECT_EQ(std::ranges::adjacent_find(lines), lines.end()) << "a line for each change only:\n" << log;
}

TEST_F(TutorialChapters, TheArrowStandsOverTheDimmingWhereverTheDimmingWent) {
    m_manager->Object()->SetActive(true);
    // The battle lesson lifts the dimming over its windows and brings it back in front.
    m_manager->SetScopeLayer(clsCommonDefine::UiHeightGame);
    m_manager->SetScopeLayer(clsCommonDefine::UiFrontGame);
    m_manager->SetScope(0, 0, 196, 196, 0);
    m_manager->SetArrow(0, 0, 0, true);
    const std::vector<Stacking::Entry> order = Stacking::Gather();
    const auto at = [&](const std::string& path) {
        const Ref<SceneObject> object = World::Find("TutorialMainManager/Front/" + path);
        return std::ranges::find_if(order, [&](const Stacking::Entry& e) { return e.widget->Object() == object; });
    };
    const auto arrow = at("Arrow");
    ASSERT_NE(arrow, order.end());
    for (const std::string dim :
         {"Dimming/Mask", "Dimming/DimAbove", "Dimming/DimRight", "Dimming/DimBelow", "Dimming/DimLeft"}) {
        const auto drawn = at(dim);
        ASSERT_NE(drawn, order.end()) << dim;
        EXPECT_GT(arrow, drawn) << dim << " is drawn over the arrow";
    }
}

/// The joint building runs only from a main tutorial stored at 55 to 57; its lines are touched through.
class JointBuilding : public TutorialChapters {
protected:
    JointBuilding() {
        Scenes::LoadText("Navigator", R"(<UIRoot name="Overlays" layer="17" script="SharedOverlays"
                                                 layouts="CharaMessage"/>)");
        World::Step();
    }

    void StartFrom(int stored) {
        TutorialMainManager::EndTutorial();
        PlayerData().tutorialState = stored;
        TutorialMainManager::StartChapterRun(0);
    }
    /// Frames, touching the navigator's lines on, until the run reaches a step or the frames run out.
    void PlayUntil(Step step) {
        for (int frame = 0; frame < 900 && m_manager->GetStep() != step; ++frame) {
            World::Step();
            m_manager->UpdateMain();
            if (CharaMessage::Instance && CharaMessage::Instance->isOpen()) CharaMessage::Instance->OnClickCollider();
        }
        ASSERT_EQ(m_manager->GetStep(), step);
    }
};

TEST_F(JointBuilding, ItsFirstLinePassesTheShopOverAndItsLastEndsTheRunInItsOwnField) {
    StartFrom(56);
    EXPECT_EQ(m_manager->GetStep(), Step::eMakeJointly_00_Explanation);
    EXPECT_EQ(PlayerData().tutorialState, 261) << "its progress runs in the main field";
    PlayUntil(Step::eMakeJointly_04_TouchYes);

    m_manager->SkipNextState();  // yes to the question
    EXPECT_EQ(m_manager->GetStep(), Step::eMakeJointly_05_TouchPartner);
    m_manager->gotoNextState();  // a partner touched
    m_manager->gotoNextState();  // and chosen
    m_manager->SkipNextState();  // the building placed
    EXPECT_EQ(m_manager->GetStep(), Step::eMakeJointly_08_Explanation);
    PlayUntil(Step::eEnd);
    EXPECT_TRUE(m_manager->IsEndTutorial());
    EXPECT_EQ(PlayerData().makeJointlyTutorialState, 512);
    EXPECT_FALSE(TutorialMainManager::IsStartMakeJointlyTutorial());
}

TEST_F(JointBuilding, ItsStopsKeepTheirStepSoThatItIsNotOfferedAgain) {
    for (const bool atPlacement : {false, true}) {
        StartFrom(55);
        PlayUntil(Step::eMakeJointly_04_TouchYes);
        for (int frame = 0; frame < 30; ++frame) World::Step();  // the first lines' window closes
        if (atPlacement) {
            m_manager->SkipNextState();
            m_manager->gotoNextState();
            m_manager->gotoNextState();
            m_manager->StopMakeJointlyState_BuildBuilding();
        } else {
            m_manager->StopMakeJointlyState_SelectPartner();
        }
        const int stop = atPlacement ? 270 : 266;
        EXPECT_EQ(m_manager->GetState(), stop);
        EXPECT_EQ(PlayerData().makeJointlyTutorialState, stop);
        PlayUntil(Step::eEnd);
        EXPECT_TRUE(m_manager->IsEndTutorial());
        EXPECT_EQ(PlayerData().makeJointlyTutorialState, stop) << "the stop keeps its step";
        TutorialMainManager::EndTutorial();
        EXPECT_FALSE(TutorialMainManager::IsStartMakeJointlyTutorial());
        PlayerData().makeJointlyTutorialState = 0;
    }
}

}  // namespace
}  // namespace tw
