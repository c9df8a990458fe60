/*
 * Checks the numbers, colours and fill amounts that the battle status displays show. Most cases
 * call a formatting function directly and compare its result, with no window laid out. The tests
 * that need a unit add one through the rules fixture and change its fields between calls, so a
 * later check still sees what earlier lines set; the time, turn, digit and mark colour tests use
 * plain values.
 */
#include <gtest/gtest.h>

#include "game/battle/hud/BattleStatus.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/hud/BattleUnitStatusSubWindow.h"
#include "game/rules/turn/RulesFixture.h"

namespace tw {
namespace {

namespace StatusText = BattleStatusText;

class BattleStatusTextTest : public RulesFixture {};

TEST_F(BattleStatusTextTest, ParametersFollowTheStatusChangeAndAreColouredBeforeTheirCap) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
    unit.gearID = 0;
    unit.attack = unit.attack_origin = 100;
    // A negative rate is a cut by that share: 100 * (1 - 0.2) = 80.
    unit.GetStatusChange().atk = -0.2f;
    EXPECT_EQ(StatusText::Attack(unit).value, 80);
    EXPECT_EQ(StatusText::Attack(unit).color, StatusText::LABELCOLOR_DOWN);
    // A factor between 0 and 1 is no factor here, but the refresh after a skill applies it.
    unit.GetStatusChange().atk = 0.5f;
    EXPECT_EQ(StatusText::Attack(unit).value, 100);
    EXPECT_EQ(StatusText::Attack(unit).color, Color(1, 1, 1, 1));
    EXPECT_EQ(StatusText::AfterFactor(100, 0.5f, false).value, 50);
    EXPECT_EQ(StatusText::AfterFactor(100, 0.5f, false).color, StatusText::LABELCOLOR_UP);
    EXPECT_EQ(StatusText::AfterFactor(100, 0, true).color, StatusText::LABELCOLOR_UP) << "a special commander's attack";

    // The 0.5 set earlier is still there and still has no effect, so 1,500,000 meets only the cap
    // of 999,999. Agility has its own cap of 999.
    unit.attack = 1'500'000;
    EXPECT_EQ(StatusText::Attack(unit).value, 999999);
    EXPECT_EQ(StatusText::Attack(unit).color, StatusText::LABELCOLOR_UP);
    unit.agility = 1200;
    EXPECT_EQ(StatusText::Agility(unit).value, 999);
}

TEST_F(BattleStatusTextTest, SoldiersTextMarksRaisedLoweredAndOverfullSoldiers) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
    unit.maxHP = unit.maxHP_origin = 1000;
    unit.specialUnitEff[0] = false;
    // Soldiers above the maximum are green. The white tag before the slash ends that colour, and
    // it is written even when the number has none, as the next lines show.
    EXPECT_EQ(StatusText::HPText(unit, 1200, true), "[00ff00]1200[ffffff]/1000");
    EXPECT_EQ(StatusText::HPText(unit, -5, true), "0[ffffff]/1000");
    // The maximum is coloured by comparison with maxHP_origin, 1000 here: orange for 1100, blue
    // for 900. A count below zero is shown as 0.
    unit.maxHP = 1100;
    EXPECT_EQ(StatusText::HPText(unit, 500, true), "500[ffffff]/[ff8000]1100");
    unit.maxHP = 900;
    EXPECT_EQ(StatusText::HPText(unit, 500, true), "500[ffffff]/[00bfff]900");

    // One soldier in a thousand would fill 0.001, too little to see, so any living unit gets at
    // least 0.04. Zero soldiers stay at 0.
    EXPECT_FLOAT_EQ(StatusText::HPAmount(1, 1000), 0.04f);
    EXPECT_FLOAT_EQ(StatusText::HPAmount(0, 1000), 0);
    EXPECT_FLOAT_EQ(StatusText::HPAmount(5, 0), 0) << "a building without a maximum";
}

TEST_F(BattleStatusTextTest, DamagePreviewFillsKeepSomeDamageVisibleAndANearKillShort) {
    struct Case {
        int hp;
        float lowest;
        float bar;
        bool mask;
    };
    // With a maximum of 1000, damage 960 of 1000 soldiers is held at 0.95 because some survive,
    // while 10 is lifted from 0.01 to 0.06. Of 1200 soldiers, 300 damage leaves 900, so only 0.1
    // of the gauge goes. With 550 soldiers, 450 are already lost: the fill is 0.45 + 0.1 = 0.55,
    // and the mask covers the lost part.
    const Case cases[] = {
        {1000, 960, 0.95f, false}, {1000, 1000, 1, false},   {1000, 1500, 1, false},  {1000, 10, 0.06f, false},
        {1000, 0, 0, false},       {1200, 300, 0.1f, false}, {550, 100, 0.55f, true},
    };
    for (const Case& c : cases) {
        const StatusText::Preview preview = StatusText::DamagePreview(c.hp, 1000, c.lowest, c.lowest);
        EXPECT_NEAR(preview.barFill, c.bar, 1e-6) << c.hp << " soldiers, " << c.lowest << " damage";
        EXPECT_EQ(preview.mask, c.mask) << c.hp;
    }
    // The mask over lost soldiers is shortened by the gauge's rounded end.
    EXPECT_NEAR(StatusText::DamagePreview(550, 1000, 0, 0).maskFill, 0.45f * 0.964f, 1e-5);
    EXPECT_FLOAT_EQ(StatusText::MaskFill(0), 1) << "an empty gauge is wholly masked";
}

TEST(BattleStatusTexts, TimeTurnAndDigitsAsTheBarShowsThem) {
    struct TimeCase {
        TimeSpan time;
        const char* text;
        bool red;
    };
    // Zero and negative times show dashes. From 30 seconds down the text is red and bare, without
    // minutes or a leading zero; 31 still has the full form. Hours are folded into minutes:
    // 1:05:03 gives 60 + 5 = 65.
    const TimeCase times[] = {
        {TimeSpan(0, 0, 0), "--:--", false},  {TimeSpan::FromSeconds(-4), "--:--", false},
        {TimeSpan(0, 0, 31), "00:31", false}, {TimeSpan(0, 0, 30), "30", true},
        {TimeSpan(0, 0, 9), "9", true},       {TimeSpan(1, 5, 3), "65:03", false},
        {TimeSpan(0, 4, 7), "04:07", false},  {TimeSpan(2, 9, 49), "129:49", false},
    };
    for (const TimeCase& c : times) {
        const BattleStatus::TimeText shown = BattleStatus::FormatTime(c.time);
        EXPECT_EQ(shown.text, c.text) << c.time.Ticks();
        EXPECT_EQ(shown.red, c.red) << c.text;
    }
    // With true the text counts the turns left, 20 - 17 = 3; with false it is the turn itself.
    // Both are padded to two digits.
    EXPECT_EQ(BattleStatus::TurnText(true, 17, 20), "あと03ターン");
    EXPECT_EQ(BattleStatus::TurnText(false, 7, 20), "07");

    using Digits = std::array<std::string, BattleStatus::CORPS_DIGITS>;
    // Digits run from the lowest place up, and unused places are blank except that zero keeps one
    // digit. A number with more than seven digits loses its highest: 12,345,678 drops the 1.
    EXPECT_EQ(BattleStatus::CorpsDigits(0), (Digits{"0", "", "", "", "", "", ""}));
    EXPECT_EQ(BattleStatus::CorpsDigits(1020), (Digits{"0", "2", "0", "1", "", "", ""}));
    EXPECT_EQ(BattleStatus::CorpsDigits(12'345'678), (Digits{"8", "7", "6", "5", "4", "3", "2"}));
    using FP = std::array<std::string, BattleStatus::FP_DIGITS>;
    // Five places, also lowest first, but unused ones are filled with 0 instead of left blank.
    EXPECT_EQ(BattleStatus::FPDigits(123456), (FP{"6", "5", "4", "3", "2"}));
    EXPECT_EQ(BattleStatus::FPDigits(42), (FP{"2", "4", "0", "0", "0"}));
}

TEST(BattleStatusTexts, FierceMarkTurnsTowardsTheSideThatLeads) {
    struct Case {
        std::array<int, 2> fp;
        Color color;
    };
    // The first side leading gives orange, the second blue, a tie white. The closer contest, 100
    // to 60, is 1.2 times as bright as 100 to 40, so a component can exceed 1.
    const Case cases[] = {
        {{100, 60}, {1.2f, 0.6f, 0, 1}}, {{100, 40}, {1, 0.5f, 0, 1}}, {{60, 100}, {0, 0.6f, 1.2f, 1}},
        {{40, 100}, {0, 0.5f, 1, 1}},    {{70, 70}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        const Color color = BattleStatus::GetFierceMarkColor(c.fp);
        EXPECT_NEAR(color.r, c.color.r, 1e-6) << c.fp[0] << " " << c.fp[1];
        EXPECT_NEAR(color.g, c.color.g, 1e-6) << c.fp[0] << " " << c.fp[1];
        EXPECT_NEAR(color.b, c.color.b, 1e-6) << c.fp[0] << " " << c.fp[1];
    }
    EXPECT_EQ(BattleStatus::GetTreasureboxSpriteName(10), "UI_main_takara_04");
    // A box number without a picture gives an empty name, which callers have to expect.
    EXPECT_EQ(BattleStatus::GetTreasureboxSpriteName(7), "");
}

TEST_F(BattleStatusTextTest, BuildingPicturesAndSoldiersAboveTheDisplayLimit) {
    BattleUnit& west = AddUnit(BattleUtil::eCorps::West, 2000, {3, 3});
    west.UnitType = eUnitType::Yagura;
    // The names are C strings, so EXPECT_STREQ compares their characters; EXPECT_EQ would compare
    // pointers.
    EXPECT_STREQ(BattleUnitStatusSubWindow::BuildingSprite(west), "UI_icon_yagura_blue");
    west.UnitType = eUnitType::Gate;
    // Enemy shares the blue pictures with West.
    west.corps = BattleUtil::eCorps::Enemy;
    EXPECT_STREQ(BattleUnitStatusSubWindow::BuildingSprite(west), "UI_icon_reader_blue");
    // A million soldiers are past what the window can show, so both numbers become dashes.
    EXPECT_EQ(BattleUnitStatusSubWindow::HPText(1'000'000, 1'000'000), "---/---");
    EXPECT_EQ(BattleUnitStatusSubWindow::HPText(1000, 1000), "1000/1000");
}

}  // namespace
}  // namespace tw
