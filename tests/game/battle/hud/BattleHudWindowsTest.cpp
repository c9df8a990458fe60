/*
 * Checks three battle HUD windows: the estate counters, the aim window and the skill caption. The
 * fixture enters a normal battle against the computer, lays out one scene with all three, and
 * keeps hold of the regulation so that tests can change it in place. A test sets up or fills a
 * window, runs frames so that counts and transitions advance, then reads labels, sizes and active
 * flags. Battle entry data and screen size live outside the fixture, so whatever a test changes
 * there has to be put back.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/render/Screen.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleAimWindow.h"
#include "game/battle/hud/BattleEstateDispController.h"
#include "game/battle/hud/BattleSkillStringWindow.h"
#include "game/battle/hud/HudFixture.h"
#include "game/data/BattleEntryInfo.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIRoot.h"

namespace tw {
namespace {

using eCounter = BattleEstateDispController::eCounter;

/// The estate counters, the aim window and the skill caption as the battle scene lays them out, with a bare
/// controller.
class BattleHudWindowsTest : public HudFixture {
protected:
    // The entry data is in place before the layout is built. BattleEntryInfo gets the same shared
    // pointer the fixture keeps, so a later edit to `regulation` reaches a window at its next
    // Setup without another SetRegulation.
    BattleHudWindowsTest() {
        BattleEntryInfo::SwitchNormal();
        regulation = std::make_shared<RDHTypes::BattleRegulation>();
        regulation->rule = GameServer::eBattleRule::Extermination;
        BattleEntryInfo::SetRegulation(regulation);
        BattleEntryInfo::SetVsCPU(true);
        const Ref<SceneObject> root = LayOut("Estate", R"(
  <BattleEstateDisp bind=""/>
  <BattleAimWindow bind=""/>
  <BattleSkillStringWindow bind=""/>
)");
        estate = Find<BattleEstateDispController>(root, "Estate");
        aim = Find<BattleAimWindow>(root, "AimWindow");
        caption = Find<BattleSkillStringWindow>(root, "SkillStringWindow");
    }
    // The entry data is static and would otherwise carry this battle's regulation into the next
    // test.
    ~BattleHudWindowsTest() override { BattleEntryInfo::Clear(false, false); }

    // Reads the text on screen, which moves during a count; BaseNum is the number the current
    // count started from.
    std::string Coins() const { return estate->m_LabelMoneyNum->Text(); }

    std::shared_ptr<RDHTypes::BattleRegulation> regulation;
    Ref<BattleEstateDispController> estate;
    Ref<BattleAimWindow> aim;
    Ref<BattleSkillStringWindow> caption;
};

TEST_F(BattleHudWindowsTest, CountersCountUpFromWhatTheyShowAndThePanelGoesAfterTenQuietSeconds) {
    estate->Setup();
    // Nothing won opens nothing, even when asked to show it.
    estate->UpdateDisp(0, true, false, 0, 0, 0);
    EXPECT_EQ(Coins(), "0");
    EXPECT_FALSE(estate->isUpdating());

    estate->UpdateDisp(1, true, true, 300, 0, 0);
    EXPECT_TRUE(estate->isUpdating());
    EXPECT_TRUE(estate->Object()->IsActive());
    // Nine frames must land inside the count: the bounds are 20% and 80% of 300, so neither an
    // instant jump nor a count that has not begun passes.
    Frames(9);
    const int halfway = std::stoi(Coins());
    EXPECT_GT(halfway, 60);
    EXPECT_LT(halfway, 240);
    // A second gain while the first still counts goes on from the number on screen.
    estate->UpdateDisp(1, true, true, 600, 40, 0);
    // `halfway` lies strictly between 60 and 240, more than 60 away from both 0 and 300. A
    // tolerance of 25 therefore rejects a count that restarts at 0 as well as one that first jumps
    // to 300.
    EXPECT_NEAR(estate->BaseNum(eCounter::eMoney), static_cast<float>(halfway), 25);
    Frames(30);
    EXPECT_EQ(Coins(), "600");
    EXPECT_EQ(estate->m_LabelRiceNum->Text(), "40");
    EXPECT_EQ(estate->m_LabelTreasureNum->Text(), "1");
    EXPECT_FALSE(estate->IsPlayAnim());
    // When a count ends, its total becomes the base for the next one.
    EXPECT_FLOAT_EQ(estate->BaseNum(eCounter::eMoney), 600);
    // At 30 frames a second this is eight seconds. The count ended somewhere within the thirty
    // frames before, so the quiet time is at most nine seconds here and at least eleven after the
    // next step, on either side of the ten.
    Frames(8 * 30);
    EXPECT_TRUE(estate->isUpdating());
    Frames(3 * 30);
    EXPECT_FALSE(estate->isUpdating()) << "ten quiet seconds slide the panel out";

    // A total set at once is where the next count starts.
    estate->UpdateDisp(0, false, false, 900, 0, 0);
    // No frame runs in between, so the label has to change within the call itself.
    EXPECT_EQ(Coins(), "900");
    EXPECT_FLOAT_EQ(estate->BaseNum(eCounter::eMoney), 900);
}

TEST_F(BattleHudWindowsTest, ASiegesRowShowsAtMostFiveBoxes) {
    // Seven boxes go in and the first five stay: index 4, the last slot, holds the fifth entry's
    // picture.
    estate->UpdateAllDisp({1, 2, 3, 4, 5, 6, 10});
    EXPECT_EQ(estate->USNum(), 5) << "boxes past the five slots are not shown";
    EXPECT_EQ(estate->m_spriteUS[4]->SpriteName(), "UI_main_takara_05");
    estate->UpdateDisp(0, false, 1);
    EXPECT_FALSE(estate->m_spriteUS[0]->Object()->IsActive());
    // Index 9 is past the row, yet the box turns up in the last slot, whose picture changes from
    // 05 to 01. The box number, 2 here, is not the number in the picture's name.
    estate->UpdateDisp(9, false, 2);
    EXPECT_EQ(estate->USNum(), 5);
    EXPECT_EQ(estate->m_spriteUS[4]->SpriteName(), "UI_main_takara_01");
}

TEST_F(BattleHudWindowsTest, TheCountersStandWholeBesideTheResultWindowOnANarrowScreen) {
    // The result window is 740 wide in the middle of the screen; at 960 the counters' icons once lay under it.
    constexpr float kWindow = 740;
    // Kept so that the last line can restore it, since the screen size is global.
    const Vector2 screen = Screen::Size();
    for (const int width : {960, 1136}) {
        Screen::SetSize(width, 640);
        // Setup has to come before FitBeside because it returns the counters to full size; the
        // other way round it would undo the fit. It also makes the second width start unscaled.
        estate->Setup();
        estate->FitBeside(kWindow);
        estate->UpdateDisp(2, true, false, 2000, 1000, 0);
        Frames(30);
        // Starting values far outside any screen, so the first visible sprite replaces both.
        float left = 1e9f, right = -1e9f;
        for (const Ref<SceneObject>& part : estate->m_Counters->GetChildrenRecursive()) {
            const Ref<Sprite> sprite = part->GetComponent<Sprite>();
            if (!sprite || !part->IsActiveInTree()) continue;
            // Position is taken as the sprite's middle and WorldScale as its full width in world
            // units; kUnit turns that width into pixels.
            const float middle = UIRoot::WorldToScreen(part->Position()).x;
            const float half = part->WorldScale().x / UIRoot::kUnit / 2;
            left = std::min(left, middle - half);
            right = std::max(right, middle + half);
        }
        // The window's right edge: (960 + 740) / 2 = 850 leaves 110 pixels for the counters, (1136
        // + 740) / 2 = 938 leaves 198.
        EXPECT_GE(left, (width + kWindow) / 2) << width;
        EXPECT_LE(right, static_cast<float>(width)) << width;
        // This also catches a panel with no visible sprite: left would stay 1e9 and right -1e9,
        // which satisfy both bounds above but give a negative width here.
        EXPECT_GT(right - left, 80) << width << ": the counters shrink no more than the room asks";
        // Their numbers stay near the size of the window's own.
        EXPECT_GE(estate->m_LabelMoneyNum->ScreenRect().height, 15) << width;
    }
    // A battle set up again has its counters at full size.
    estate->Setup();
    EXPECT_FLOAT_EQ(estate->m_Counters->LocalScale().x, 1);
    // EXPECT carries on after a failure, so this line is still reached; a failing ASSERT above
    // would leave the test with the narrow size set.
    Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

TEST_F(BattleHudWindowsTest, TheAimFollowsTheRuleAndTheWindowItsText) {
    struct Case {
        GameServer::eBattleRule rule;
        const char* aim;
    };
    regulation->turn_max = 12;
    // TurnElapsed writes turn_max into its text, hence the 12. The cast value 9 gets the plain
    // text about wiping out the enemy.
    const Case cases[] = {
        {GameServer::eBattleRule::TurnElapsed, "12ターンを終えた時に兵力で上回る"},
        // A boss whose battle row the tables lack has no name.
        {GameServer::eBattleRule::BossBattle, "敵将を討ち取る"},
        {static_cast<GameServer::eBattleRule>(9), "敵軍全滅"},
    };
    for (const Case& c : cases) {
        regulation->rule = c.rule;
        EXPECT_EQ(BattleAimWindow::AimText(*regulation, false, false), c.aim);
    }
    // The rule is still 9 from the last case, so it is the two flags that replace the text with
    // the one about destroying the keep.
    EXPECT_EQ(BattleAimWindow::AimText(*regulation, true, true), "天守撃破");

    regulation->rule = static_cast<GameServer::eBattleRule>(9);
    aim->Setup();
    Frames(15);
    EXPECT_TRUE(aim->disp());
    EXPECT_FLOAT_EQ(aim->m_window->Size().x, BattleAimWindow::MIN_WIDTH) << "a short aim keeps the least width";
    EXPECT_FALSE(aim->m_ExWindow->IsActive()) << "no special conditions";

    // With this regulation the special conditions window opens although its text is only the
    // heading: showing the window and adding a line are decided separately.
    regulation->rule = GameServer::eBattleRule::TurnElapsed;
    regulation->change_strength = 0.8f;
    aim->Setup();
    EXPECT_LE(aim->m_window->Size().x, BattleAimWindow::MAX_WIDTH);
    EXPECT_TRUE(aim->m_ExWindow->IsActive());
    EXPECT_EQ(aim->m_ExLabel->Text(), "■特殊条件\n") << "a rate between 0 and 1 adds no line";
    aim->Close();
    Frames(15);
    EXPECT_FALSE(aim->disp());
    EXPECT_FALSE(aim->Object()->IsActive());
}

TEST_F(BattleHudWindowsTest, ALongAimStaysInsideTheWindowsDrawnFrame) {
    // The frame of the window's picture is 15 wide on each side; the aim of a battle against the computer, thirteen
    // letters, once lay over it at both ends.
    constexpr float kFrame = 15;
    regulation->turn_max = 12;
    for (const auto rule : {GameServer::eBattleRule::Extermination, GameServer::eBattleRule::TurnElapsed}) {
        regulation->rule = rule;
        aim->Setup();
        const float text = aim->m_label->PrintedSize().x;
        const float window = aim->m_window->Size().x;
        // Makes sure a long text was really measured; an empty label would pass the frame check
        // below without testing anything.
        EXPECT_GT(text, 200) << aim->m_label->Text();
        // The text needs 15 clear on both sides, so the window must be at least 30 wider than it.
        EXPECT_GE(window - text, 2 * kFrame) << aim->m_label->Text();
        EXPECT_LE(window, BattleAimWindow::MAX_WIDTH) << aim->m_label->Text();
    }
}

TEST_F(BattleHudWindowsTest, ASkillsCaptionFramesWhatItHasAndGoesWhenClosed) {
    EXPECT_FALSE(caption->Object()->IsActive()) << "hidden until a skill is played";
    caption->UpdateInfo("鬼島津 Lv.3", "");
    caption->Open();
    Frames(10);
    EXPECT_TRUE(caption->disp());
    EXPECT_TRUE(caption->m_label->Object()->IsActive());
    EXPECT_FALSE(caption->m_labelExplain->Object()->IsActive()) << "no explanation, no paper under it";
    EXPECT_FALSE(caption->m_frameExplain->Object()->IsActive());
    EXPECT_NEAR(caption->m_frame->Size().x, caption->m_label->PrintedSize().x + BattleSkillStringWindow::NAME_MARGIN,
                0.5f);

    // Replaces both parts while the window is open: the name from the first call must not linger,
    // and the explanation's paper has to come back.
    caption->UpdateInfo("", "敵一部隊に大打撃を与える");
    EXPECT_FALSE(caption->m_label->Object()->IsActive());
    EXPECT_TRUE(caption->m_frameExplain->Object()->IsActive());
    // The extra 100 shows that the frame grew with the text and is not just its margin.
    EXPECT_GT(caption->m_frameExplain->Size().x, BattleSkillStringWindow::EXPLAIN_MARGIN + 100);
    caption->Close();
    Frames(10);
    EXPECT_FALSE(caption->disp());
    EXPECT_FALSE(caption->Object()->IsActive());
}

}  // namespace
}  // namespace tw
