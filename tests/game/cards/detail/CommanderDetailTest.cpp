/*
 * Tests the commander detail panel, first its static picture and gauge rules and then the panel in
 * a loaded scene. The fixture loads the game's tables, a touch camera and the panel, and reaches
 * it through its static Instance. Show hands over a card, displays the panel and runs a frame;
 * after that the tests read labels and sprites or send taps and drags. A card without a management
 * id counts as one for display only, and arousal decides which skills and gestures are available.
 */
#include "game/cards/detail/CommanderDetailController.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "game/master/CardParam.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UICamera.h"

namespace tw {
namespace {

using Controller = CommanderDetailController;

// An SSR with a second skill (織田信長) and a UR with one (徳川家康), from the game's own tables.
constexpr int kSsrCard = 1000, kUrCard = 19001;

// Frame numbers do not rise evenly with rarity, so they cannot be worked out by a simple sum.
// Rarity 3 aroused and rarity 4 not aroused share 13004, and rarities 4 and 6 share 13009 once
// aroused.
TEST(CommanderDetailPictures, FramesAndBackgroundsFollowRarityArousalAndLimitBreaks) {
    struct Case {
        int rarity, arousal, frame;
    };
    for (const Case c : {Case{0, 0, 13000}, Case{0, 1, 13001}, Case{2, 0, 13002}, Case{2, 1, 13007}, Case{3, 1, 13004},
                         Case{4, 0, 13004}, Case{4, 1, 13009}, Case{5, 1, 13006}, Case{6, 0, 13008}, Case{6, 1, 13009},
                         Case{9, 1, 13012}}) {
        EXPECT_EQ(Controller::FrameTextureID(c.rarity, c.arousal), c.frame) << c.rarity << " " << c.arousal;
    }
    EXPECT_EQ(Controller::BackgroundTextureID(5, 0), 11005);
    EXPECT_EQ(Controller::BackgroundTextureID(5, 1), 12005);
    EXPECT_EQ(Controller::JobIconName(CardParam::eJobType::eArcher, false), "card_frame_01_00a");
    EXPECT_EQ(Controller::JobIconName(CardParam::eJobType::eInvalid, true), "") << "no icon for a job of -1";
}

// In floating point 5 / 0 is infinite and 0 / 0 is NaN, and either would spoil a gauge's width. A
// zero reference therefore gives 1 for a positive value and 0 for zero.
TEST(CommanderDetailPictures, AGaugeAgainstAZeroReferenceIsFullOrEmptyAndNeverNaN) {
    EXPECT_FLOAT_EQ(Controller::GaugeRatio(50, 200), 0.25f);
    EXPECT_FLOAT_EQ(Controller::GaugeRatio(5, 0), 1);
    EXPECT_FLOAT_EQ(Controller::GaugeRatio(0, 0), 0);
    EXPECT_FALSE(std::isnan(Controller::GaugeRatio(0, 0)));
}

struct CommanderDetailTest : testing::Test, Driving {
    CommanderDetailTest() {
        LoadMasterData();
        Scenes::LoadText("Detail", R"(<Camera name="Camera" layers="17" depth="4" script="UICamera"/>
                                      <CommanderDetail/>)");
        Frames(2);
        detail = Controller::Instance;
    }

    // Leaving out manageID gives a card for display only; tests that need an owned card pass 77.
    static CardPtr Card(int id, int level, int arousal = 0, int manageID = 0) {
        return std::make_shared<CardData>(id, level, CardProgress{.arousal = arousal}, manageID);
    }
    static std::string Text(const char* path) { return World::Find(path)->GetComponent<Label>()->Text(); }
    // UpdateData runs before Disp, so the panel already holds the new card when it appears.
    void Show(const CardPtr& card) {
        detail->UpdateData(card);
        detail->Disp();
        Frames();
    }

    Ref<Controller> detail;
};

// Pressing the close button only records an answer, which one read uses up. The panel stays until
// its owner calls Hide.
TEST_F(CommanderDetailTest, HidesItselfAtFirstAndAnswersBackOnce) {
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->Object()->IsActive());
    Show(Card(kSsrCard, 10, 0, 77));
    EXPECT_TRUE(World::Find("CommanderDetail/Content")->IsActiveInTree());
    EXPECT_EQ(Text("Profile/Name"), "織田信長");
    EXPECT_EQ(Text("Profile/Job"), "鉄砲");
    EXPECT_EQ(Text("Profile/Lv"), "10");
    EXPECT_EQ(detail->GetAnswer(), Controller::eAnswer::eNone);
    const Vector2 close = UICamera::TouchRect(World::Find("CommanderDetail/Header/Left/ButtonClose"))->Center();
    Tap((close - Screen::Size() / 2.0f) * UIRoot::PixelSizeAdjustment());
    EXPECT_EQ(detail->GetAnswer(), Controller::eAnswer::eBack);
    EXPECT_EQ(detail->GetAnswer(), Controller::eAnswer::eNone);
    detail->Hide();
    EXPECT_FALSE(detail->Object()->IsActive());
}

// TakeBack is meant to be polled by the screen underneath. It returns false and leaves the panel
// alone until the close button was tapped, then hides the panel and returns true.
TEST_F(CommanderDetailTest, AScreenUnderThePanelGetsItBackHiddenOnlyAfterTheClose) {
    Show(Card(kSsrCard, 10, 0, 77));
    EXPECT_FALSE(Controller::TakeBack());
    EXPECT_TRUE(detail->Object()->IsActive());
    const Vector2 close = UICamera::TouchRect(World::Find("CommanderDetail/Header/Left/ButtonClose"))->Center();
    Tap((close - Screen::Size() / 2.0f) * UIRoot::PixelSizeAdjustment());
    EXPECT_TRUE(Controller::TakeBack());
    EXPECT_FALSE(detail->Object()->IsActive());
    // Without a panel there is nothing to wait for.
    Controller::Instance = {};
    EXPECT_TRUE(Controller::TakeBack());
    // Instance is static, so it is pointed at the panel in the scene again after the check without
    // one.
    Controller::Instance = detail;
}

TEST_F(CommanderDetailTest, TheSecondSkillShowsForAnArousedCardOrFromUrOn) {
    Show(Card(kSsrCard, 10));
    EXPECT_EQ(Text("BattleSkill2/Name"), "なし") << "an SSR that is not aroused";
    // The first skill is filled in, so the "なし" above comes from the rule for the second skill and
    // not from a panel without data.
    EXPECT_NE(Text("BattleSkill1/Name"), "なし");
    Show(Card(kSsrCard, 10, 1));
    const std::string second = Text("BattleSkill2/Name");
    // Only the fixed parts of the line are compared, because the level and the number of turns
    // come from the tables.
    EXPECT_TRUE(second.starts_with("衡軛 Lv.") && second.find("  ターン:") != std::string::npos) << second;
    Show(Card(kUrCard, 10));
    EXPECT_NE(Text("BattleSkill2/Name"), "なし");
}

// Experience belongs to an owned card. With management id 0 the gauge has no text and a grey
// caption; with 77 the text is back and the caption is white, so the grey does not stick to the
// panel.
TEST_F(CommanderDetailTest, ACardForDisplayShowsAnEmptyGreyExperienceGauge) {
    Show(Card(kSsrCard, 10));
    EXPECT_EQ(Text("Profile/Exp/Label"), "");
    EXPECT_EQ(World::Find("Profile/ExpCaption")->GetComponent<Sprite>()->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));
    Show(Card(kSsrCard, 1, 0, 77));
    EXPECT_NE(Text("Profile/Exp/Label"), "");
    EXPECT_EQ(World::Find("Profile/ExpCaption")->GetComponent<Sprite>()->GetColor(), Color(1, 1, 1, 1));
}

TEST_F(CommanderDetailTest, OnlyAnArousedCardFlicksItsFrameOnceATouch) {
    const Ref<SceneObject> frame = World::Find("SkillFrame");
    // The centre is worked out anew before each drag, in the UI units that the drag expects.
    const auto centre = [] {
        const Vector2 pixel = UICamera::TouchRect(World::Find("SkillFrameDrag"))->Center();
        return (pixel - Screen::Size() / 2.0f) * UIRoot::PixelSizeAdjustment();
    };
    Show(Card(kSsrCard, 10));
    EXPECT_FALSE(World::Find("SkillFrameDrag")->IsActive()) << "the arousal lines are filled but cannot be reached";
    EXPECT_TRUE(World::Find("Arousal1")->IsActive());

    Show(Card(kSsrCard, 10, 1));
    Drag(centre(), {0, 30}, 3);
    // Ten frames give the frame time to slide, so the position read next is where it came to rest.
    Frames(10);
    EXPECT_EQ(frame->LocalPosition().y, 0) << "30 units are not a flick";
    // A drag of 80 units counts as a flick: upwards it brings the arousal lines into view, and
    // downwards it returns to the battle skills at 0.
    Drag(centre(), {0, 80}, 4);
    Frames(10);
    EXPECT_EQ(frame->LocalPosition().y, Controller::AROUSAL_DISP_POS_Y);
    Drag(centre(), {0, -80}, 4);
    Frames(10);
    EXPECT_EQ(frame->LocalPosition().y, 0);
    Show(Card(kSsrCard, 10, 1));
    EXPECT_EQ(frame->LocalPosition().y, 0) << "a new card starts at its battle skills";
}

}  // namespace
}  // namespace tw
