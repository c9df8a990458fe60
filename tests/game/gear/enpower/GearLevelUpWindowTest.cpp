/*
 * Checks the window that counts a gear's numbers up after a level gain: first the static helpers
 * that choose a duration and format numbers, then one whole run from opening to closing. The
 * fixture loads two table rows and builds the window from scene text, whose labels bind to the
 * window's fields. The run steps frames by hand, so the order of presses and frames is itself part
 * of what is checked.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/gear/enpower/GearLevelUpWindow.h"
#include "support/TableText.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using State = GearLevelUpWindow::State;

TEST(GearLevelUpWindowTest, TheCountTakesLongerForLargerGains) {
    // 99 and 100 pin the first step, and 9999 still takes 2.5 s. A negative gain takes the longest
    // time, not the shortest.
    const std::pair<float, float> cases[] = {{0, 0.5f},    {99, 0.5f},   {100, 1.5f},   {150, 1.5f},
                                             {1000, 2.5f}, {9999, 2.5f}, {12000, 3.5f}, {-3, 3.5f}};
    for (const auto& [gain, seconds] : cases) EXPECT_EQ(GearLevelUpWindow::CountupIntervalOf(gain), seconds) << gain;
    EXPECT_EQ(GearLevelUpWindow::AddNumText({.addNum = 0}), "+0");
    // The minus comes with the number itself; zero and gains get a plus put before them.
    EXPECT_EQ(GearLevelUpWindow::AddNumText({.addNum = -2}), "-2");
    EXPECT_EQ(GearLevelUpWindow::NumText({.num = 1.2f, .format = "0.0"}), "1.2");
    EXPECT_EQ(GearLevelUpWindow::AddNumText({.addNum = 0.3f, .format = "0.0"}), "+0.3");
}

// A sword at levels 3 and 4: attack by a multiplier of 1.2, then 1.5; intelligence fixed at 5, then 200.
struct GearLevelUpWindowFlowTest : testing::Test, Driving {
    static constexpr int kSword = 5001003;

    GearLevelUpWindowFlowTest() {
        const auto row = [](int id, int level, const char* attack, const char* intelligence) {
            return TableLine({{1, std::to_string(id)},
                              {2, "太刀"},
                              {3, std::to_string(level)},
                              {4, "5"},
                              {18, attack},
                              {24, intelligence},
                              {25, "2"}});
        };
        // Ids run with the levels: the kind 5001001 has its level 3 in row 5001003 and its level 4
        // in row 5001004.
        GearParam::Load(row(kSword, 3, "1.2", "5") + row(kSword + 1, 4, "1.5", "200"));
        std::string labels;
        for (const char* name : {"Level", "Agility", "Soldier", "Attack", "Defence", "Inteligence"}) {
            // The spelling "Inteligence" goes into both the label's name and its binding, so
            // changing it here alone would break the bind.
            labels += fmt::format(
                R"(<Label name="{0}" bind="m_Label{0}Num"/><Label name="{0}Add" bind="m_Label{0}AddNum"/>)", name);
        }
        Scenes::LoadText("LevelUp", R"(
            <Object name="Window" script="GearLevelUpWindow" m_TweenScale="." m_TweenAlpha=".">
              <Add component="TweenAlpha" from="0" to="1" duration="0.1" play="false"/>
              <Add component="TweenScale" from="0.8 0.8 1" to="1 1 1" duration="0.1" end="OnTweenScaleEnd"
                   play="false"/>
              <Sprite name="Icon" bind="m_SpriteGearIcon" atlas="none"/>
              <Sprite name="Frame" bind="m_SpriteGearIconFrame" atlas="none"/>)" +
                                        labels + "</Object>");
        Frames(2);
    }

    // World::Find also returns an inactive object, so this works while the window is closed.
    static GearLevelUpWindow& Window() { return *World::Find("Window")->GetComponent<GearLevelUpWindow>(); }
    static std::string Text(const std::string& name) { return World::Find(name)->GetComponent<Label>()->Text(); }
    static GearInfo At(int level) {
        auto gear = std::make_shared<GearData>();
        gear->gearId = kSword - 2;  // The kind's id is that of its first level.
        gear->level = level;
        return *GearInfo::Of(gear);
    }
};

TEST_F(GearLevelUpWindowFlowTest, CountsUpOnThePressAndClosesOnTheLast) {
    EXPECT_FALSE(World::Find("Window")->IsActive());
    int closed = 0;
    Window().Open(At(3), At(4), [&] { ++closed; });
    EXPECT_EQ(Text("Level"), "3");
    EXPECT_EQ(Text("LevelAdd"), "+1");
    EXPECT_EQ(Text("Attack"), "1.2");
    // The gains are differences of the two rows: 1.5 - 1.2 gives +0.3 and 200 - 5 gives +195.
    // Neither row sets agility, hence +0.
    EXPECT_EQ(Text("AttackAdd"), "+0.3");
    EXPECT_EQ(Text("InteligenceAdd"), "+195");
    EXPECT_EQ(Text("AgilityAdd"), "+0");
    // Presses while the window opens do nothing.
    Window().OnClickConfirmButton();
    EXPECT_EQ(Window().GetState(), State::Open);
    Frames(6);
    EXPECT_EQ(Window().GetState(), State::ButtonClickWaitCountupStart);
    // A second Open is ignored.
    Window().Open(At(4), At(4), [&] { closed += 10; });
    // Had the second Open counted, the level would read 4 and its callback would add 10 to the
    // final count.
    EXPECT_EQ(Text("Level"), "3");

    Window().OnClickConfirmButton();
    Frames(15);  // Half of the 1.5 s that a gain of 195 takes.
    EXPECT_EQ(Window().GetState(), State::CountupWait);
    const std::string halfway = Text("Inteligence");
    EXPECT_EQ(halfway.find('.'), std::string::npos) << halfway;
    EXPECT_NE(halfway, "5");
    // A press during the count cuts it short, and one frame later every label stands at its end
    // value.
    Window().OnClickConfirmButton();
    Frames(1);
    EXPECT_EQ(Window().GetState(), State::ButtonClickWaitClose);
    EXPECT_EQ(Text("Inteligence"), "200");
    EXPECT_EQ(Text("Attack"), "1.5");
    EXPECT_EQ(Text("Level"), "4");

    Window().OnClickConfirmButton();
    // The state changes on the press itself, while the callback and the hiding are checked after
    // the closing frames.
    EXPECT_EQ(Window().GetState(), State::Close);
    Frames(6);
    EXPECT_EQ(Window().GetState(), State::Idle);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(World::Find("Window")->IsActive());
}

}  // namespace
}  // namespace tw
