/*
 * Checks the waiting line of units on the battle screen: the countdown, the order of the line, the
 * change of a card, the turns until a skill is ready and the fitting of names. Most of it calls
 * WaitPlayerOrder's functions with plain values and compares the results. Reorder works in place,
 * on both the vector and the units' speed, so a second call starts from what the first one wrote.
 * Dice and text widths are passed in as functions, which lets the tests fix every roll and
 * measure.
 */
#include <gtest/gtest.h>

#include "base/Text.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/battle/hud/WaitPlayerOrder.h"
#include "game/rules/turn/RulesFixture.h"

namespace tw {
namespace {

TEST(WaitPlayerCountdown, FallsFastToTwelveAndReachesZeroAtTheDeadline) {
    struct Case {
        int seconds;
        float count;
        const char* shown;
    };
    // The count is twice the number shown. Up to 12 seconds it equals the seconds left; beyond
    // that each second adds two, so 30 gives 12 + 18 * 2 = 48, shown as 24.
    for (const Case& c : {Case{30, 48, "24秒"}, Case{10, 10, "5秒"}, Case{12, 12, "6秒"}, Case{0, 0, "0秒"}}) {
        EXPECT_FLOAT_EQ(WaitPlayerOrder::CountFor(c.seconds), c.count) << c.seconds;
        EXPECT_EQ(WaitPlayerOrder::CountText(WaitPlayerOrder::CountFor(c.seconds)), c.shown) << c.seconds;
    }
    // A deadline 30 s away: 18 s down to 6秒, then one a two seconds, 0 thirty seconds after the start.
    float count = WaitPlayerOrder::CountFor(30);
    // Above 12 each second takes two off the count: 48 - 18 * 2 = 12.
    for (int second = 0; second < 18; ++second) count = WaitPlayerOrder::Advance(count, 1);
    EXPECT_FLOAT_EQ(count, 12);
    EXPECT_EQ(WaitPlayerOrder::CountText(count), "6秒");
    // From 12 down each second takes one, so the twelve seconds left end exactly at 0.
    for (int second = 18; second < 30; ++second) count = WaitPlayerOrder::Advance(count, 1);
    EXPECT_FLOAT_EQ(count, 0);
    EXPECT_FLOAT_EQ(WaitPlayerOrder::Advance(count, 1), -1) << "a second later the unit has run out of time";
}

class WaitPlayerOrderTest : public RulesFixture {
protected:
    // Builds a line in the order given, one unit per column so that no two share a cell. The
    // pointers refer to units that the fixture keeps, and Reorder changes those units directly.
    std::vector<BattleUnit*> Line(std::initializer_list<std::pair<int, int>> serialAndSpeed) {
        std::vector<BattleUnit*> units;
        int x = 0;
        for (const auto& [serial, speed] : serialAndSpeed) {
            BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {x++, 0}, 500, serial);
            unit.serialID = serial;
            unit.speed = speed;
            units.push_back(&unit);
        }
        return units;
    }
    // Turns the line into plain numbers, so a failed comparison prints serials and not addresses.
    static std::vector<int> Serials(const std::vector<BattleUnit*>& units) {
        std::vector<int> serials;
        for (const BattleUnit* unit : units) serials.push_back(unit->serialID);
        return serials;
    }
};

TEST_F(WaitPlayerOrderTest, AgainstTheComputerTheActorGoesLastAndTheOthersGainOneToFive) {
    std::vector<BattleUnit*> units = Line({{1, 5}, {2, 5}, {3, 5}});
    std::vector<std::pair<int, int>> asked;
    // The call is recorded before the answer is chosen, so the first roll sees a size of 1 and
    // returns 1; the later one returns 5.
    WaitPlayerOrder::Reorder(units, nullptr, true, [&](int low, int high) {
        asked.emplace_back(low, high);
        return static_cast<int>(asked.size()) == 1 ? 1 : 5;
    });
    // The actor at the front drops to -1. Unit 2 rolls 1 and gets 5 + 1 = 6, unit 3 rolls 5 and
    // gets 10, and the highest speed leads.
    EXPECT_EQ(Serials(units), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(units.back()->speed, -1);
    EXPECT_EQ(units[0]->speed, 10);
    EXPECT_EQ(units[1]->speed, 6);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 5}, {1, 5}})) << "only the waiting units roll";
}

TEST_F(WaitPlayerOrderTest, OnlineTheServersListLeadsAndUnlistedUnitsKeepTheirPriority) {
    std::vector<BattleUnit*> units = Line({{30, 0}, {5, 97}, {7, 0}, {12, 0}, {9, 99}});
    // 404 belongs to no unit in the line and must be passed over without disturbing the others.
    const std::vector<int> turns{12, 7, 30, 404};
    // Throws on any roll, so the test fails as soon as an online order touches the dice.
    const WaitPlayerOrder::Dice never = [](int, int) -> int { throw std::logic_error("online orders roll no dice"); };
    WaitPlayerOrder::Reorder(units, &turns, false, never);
    // The listed units rank as 100, 99 and 98 in the list's order. Unit 9 with its own 99 comes
    // after unit 7, which ties with it and stood earlier in the line; unit 5 with 97 comes last.
    EXPECT_EQ(Serials(units), (std::vector<int>{12, 7, 9, 30, 5})) << "a speed of 99 stands between 99 and 98";
    // Without a list nothing is written and the line keeps its order by the priorities it has.
    WaitPlayerOrder::Reorder(units, nullptr, false, never);
    EXPECT_EQ(Serials(units), (std::vector<int>{12, 7, 9, 30, 5}));
}

TEST(WaitPlayerCards, TheFirstPlaceThatALimitChangesShowsOrWithdrawsItsCard) {
    struct Case {
        std::vector<int> limits;
        std::vector<bool> shown;
        std::optional<std::pair<int, bool>> change;
    };
    // A limit of 1 wants the card shown, while 2 withdraws it. Only the first place that differs
    // is reported, so {0, 1, 1} gives place 1 although place 2 would change too. Places are
    // compared only as far as both lists reach, so an empty list of limits leaves a shown card
    // alone.
    const std::vector<Case> cases{
        {{1}, {false}, std::pair{0, true}},
        {{2}, {true}, std::pair{0, false}},
        {{0}, {false}, std::nullopt},
        {{1}, {true}, std::nullopt},
        {{0, 1, 1}, {false, false, false}, std::pair{1, true}},
        {{0, 0, 1}, {false, false}, std::nullopt},  // beyond the buttons
        {{}, {true, false}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<WaitPlayerOrder::CardChange> change = WaitPlayerOrder::CardChangeOf(c.limits, c.shown);
        // Stops the test unless both sides agree on whether there is a change; only then may
        // c.change be read below.
        ASSERT_EQ(change.has_value(), c.change.has_value()) << testing::PrintToString(c.limits);
        if (!change) continue;
        EXPECT_EQ(change->place, c.change->first);
        EXPECT_EQ(change->show, c.change->second);
    }
}

TEST_F(WaitPlayerOrderTest, SkillTurnsCountDownToReadyAndSealedOrMissingSkillsShowNoSecond) {
    BattleUnit& unit = AddUnit(BattleUtil::eCorps::East, 2000, {1, 1});
    const BattleSkillParam::Ptr skill = BattleStatusText::SkillAt(unit.GetBattleSkillID(0), unit.intelligence);
    ASSERT_TRUE(skill);
    // Keeps the skill points set below from going under zero.
    ASSERT_GE(skill->m_SkillPoint, 2);
    unit.skillpoint = skill->m_SkillPoint - 2;
    EXPECT_EQ(WaitPlayerOrder::SkillTurnsOf(unit).first, 2);
    // Three points too many still count as 0 turns, not as -3.
    unit.skillpoint = skill->m_SkillPoint + 3;
    EXPECT_EQ(WaitPlayerOrder::SkillTurnsOf(unit).first, 0);
    // The unit has points to spare here, so the seal takes precedence over a skill that is ready.
    unit.GetStatusChange().seal_skill = 1;
    EXPECT_EQ(WaitPlayerOrder::SkillTurnsOf(unit).first, WaitPlayerOrder::SKILL_TURN_SEALED);
    EXPECT_FALSE(WaitPlayerOrder::SkillTurnsOf(unit).second);
    // Lifted again, since a seal left in place could hide the answer for a missing skill.
    unit.GetStatusChange().seal_skill = 0;
    unit.intelligence = -100000;  // reaches no level of the skill
    EXPECT_EQ(WaitPlayerOrder::SkillTurnsOf(unit).first, WaitPlayerOrder::SKILL_TURN_UNDISP);
}

// The overlap is the neighbour's width less the room of 62, plus a gap of 3. Characters of 12 go
// from the front until they cover it, four at most, and four blanks of 3 replace each, which
// leaves the rest of the name where it was.
TEST(WaitPlayerNames, ANameAfterAWideOneGivesItsFirstCharactersToBlanksThatCoverTheNeighbour) {
    // Wide characters 12 across, blanks 3, as a proportional font prints them; the room is 62.
    const auto width = [](const std::string& text) {
        // Decoding first makes each character count once, however many bytes it takes in the
        // string.
        float sum = 0;
        for (const char32_t c : Text::Decode(text)) sum += c == U' ' ? 3.0f : 12.0f;
        return sum;
    };
    // 59 and the gap of 3 fill the room of 62 exactly, so the name stays whole.
    EXPECT_EQ(WaitPlayerOrder::FitName("真田の兵法者", 59, 62, 6, width), "真田の兵法者")
        << "the neighbour fits, with a gap";
    // A neighbour that ends at the room's edge would touch this name: one character goes, four blanks take its 12.
    EXPECT_EQ(WaitPlayerOrder::FitName("真田の兵法者", 61, 62, 6, width), "    田の兵法者");
    // The overlap is 70 - 62 + 3 = 11, still within the 12 of one character.
    EXPECT_EQ(WaitPlayerOrder::FitName("真田の兵法者", 70, 62, 6, width), "    田の兵法者");
    // It reaches 10, and with the gap 13: one character's blanks would not cover it, so a second goes.
    EXPECT_EQ(WaitPlayerOrder::FitName("真田の兵法者", 72, 62, 6, width), "        の兵法者");
    // A neighbour far too wide takes four characters at most.
    EXPECT_EQ(WaitPlayerOrder::FitName("一二三四五六七八九十", 200, 62, 6, width),
              std::string(16, ' ') + "五六七八九十");
    // Without a measure for a blank, a wide character gives way to two.
    const auto noBlank = [](const std::string& text) {
        float sum = 0;
        for (const char32_t c : Text::Decode(text)) sum += c == U' ' ? 0.0f : 12.0f;
        return sum;
    };
    // The same neighbour cost two characters above; with blanks measured as 0 only one goes, and
    // two blanks stand in for it.
    EXPECT_EQ(WaitPlayerOrder::FitName("真田の兵法者", 72, 62, 6, noBlank), "  田の兵法者");
}

}  // namespace
}  // namespace tw
