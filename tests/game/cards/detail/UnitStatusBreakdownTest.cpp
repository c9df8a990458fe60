/*
 * Checks the table of texts that B::Calc builds for a unit, with a row for each stat and a column
 * for each source of change. The fixture loads the master data and picks up to six lancers from
 * it. Expected numbers are worked out from those cards' own figures, so the card values themselves
 * are not written into the tests. Columns that hold a plain number are read back through Number,
 * while rates and the empty mark "-" are compared as text.
 */
#include "game/cards/detail/UnitStatusBreakdown.h"

#include <gtest/gtest.h>

#include "game/master/JobUnificationParam.h"
#include "support/MasterData.h"

namespace tw {
namespace {

using B = UnitStatusBreakdown;
using Job = CardParam::eJobType;
// Row indexes into B::Texts.
constexpr int kAttack = 1, kDefence = 2, kAgility = 4;

struct Breakdown : testing::Test {
    Breakdown() {
        LoadMasterData();
        for (const CardParam::Ptr& row : CardParam::GetAll()) {
            if (row->m_JobType == Job::eLancer && row->m_Cost != CardParam::kReinforcingCost && lancers.size() < 6) {
                lancers.push_back(std::make_shared<CardData>(row->m_EnumValue, 20));
            }
        }
    }
    // The cast drops the fraction, and each card is cut on its own: two cards of 801 give 400 +
    // 400 = 800, not 801.
    static int Half(int value) { return static_cast<int>(0.5f * static_cast<float>(value)); }
    // std::stoi throws on "-" and on texts that begin with "×", so this suits only columns that
    // must hold a plain number.
    static int Number(const B::Texts& texts, int stat, B::eParamType column) { return std::stoi(texts[stat][column]); }

    std::vector<CardPtr> lancers;
};

TEST_F(Breakdown, SixCommandersOfOneJobAddTheLeaderHalfOfEachFollowerAndTheJobBonus) {
    // Stops the test before the leader is read if the table gave fewer than six lancers.
    ASSERT_EQ(lancers.size(), 6u);
    const B::Texts texts = B::Calc({.cards = lancers});
    int base = lancers[0]->attack;
    for (size_t i = 1; i < lancers.size(); ++i) base += Half(lancers[i]->attack);
    const auto bonus = JobUnificationParam::GetJobParam(Job::eLancer, 6);
    ASSERT_TRUE(bonus);
    EXPECT_EQ(Number(texts, kAttack, B::Base), base);
    EXPECT_EQ(Number(texts, kAttack, B::JobUnification), bonus->m_attack);
    EXPECT_EQ(Number(texts, kAttack, B::Total), base + bonus->m_attack);
    for (const B::eParamType column : {B::Arousal, B::Arousal_fix, B::Skill, B::Gear, B::GearExtraAbility}) {
        EXPECT_EQ(texts[kAttack][column], "-") << column;
    }
}

TEST_F(Breakdown, TheLeadersOwnCommanderAsFollowerWeighsByTheCoefficientUnlessTheUnitIsAnEnemys) {
    const CardPtr leader = lancers[0];
    // A separate object with the same cardID, so the match with the leader has to go by commander
    // and not by pointer.
    const CardPtr same = std::make_shared<CardData>(leader->cardID, 20);
    const B::Source source{.cards = {leader, same}, .sameFollowerCoef = 0.8f};
    const int weighted = static_cast<int>(0.8f * static_cast<float>(same->defence));
    EXPECT_EQ(Number(B::Calc(source), kDefence, B::Base), leader->defence + weighted);

    B::Source enemy = source;
    // Half weight applies to the leader as well and overrides the coefficient: with a defence of
    // 100 on both cards the base is 50 + 50, where the player's unit has 100 + 80.
    enemy.unit = B::Unit{.halfWeight = true};
    EXPECT_EQ(Number(B::Calc(enemy), kDefence, B::Base), Half(leader->defence) + Half(same->defence));
}

TEST_F(Breakdown, APageWithoutALeaderWeighsItsFollowersByHalf) {
    // The first slot is the leader's. With it empty no follower can match the leader, so the 0.9
    // must not show up in the sum.
    const B::Source source{.cards = {nullptr, lancers[1], lancers[2]}, .sameFollowerCoef = 0.9f};
    EXPECT_EQ(Number(B::Calc(source), kAttack, B::Base), Half(lancers[1]->attack) + Half(lancers[2]->attack));
}

TEST_F(Breakdown, StatusFactorsRaiseAboveOneLowerBelowZeroAndLeaveTheRest) {
    const CardPtr leader = lancers[0];
    struct Case {
        float factor;
        float applied;
        const char* text;
    };
    // A factor above one is used as it is, a negative one is added to one (1 - 0.25 = 0.75), and
    // 0.5 lies between the two ranges and does nothing. With a base of 101 the totals are 151, 75
    // and 101, fractions cut.
    for (const Case c : {Case{1.5f, 1.5f, "×1.50"}, Case{-0.25f, 0.75f, "×0.75"}, Case{0.5f, 1, "-"}}) {
        const B::Texts texts = B::Calc({.cards = {leader}, .unit = B::Unit{.atk = c.factor}});
        EXPECT_EQ(texts[kAttack][B::Skill], c.text) << c.factor;
        const int base = Number(texts, kAttack, B::Base);
        EXPECT_EQ(Number(texts, kAttack, B::Total), static_cast<int>(static_cast<float>(base) * c.applied));
    }
}

TEST_F(Breakdown, ACoefficientPutsTheJobBonusInsideTheBaseColumn) {
    const B::Texts plain = B::Calc({.cards = lancers});
    // Coefficients of one change no value, so the only difference left is where the job bonus is
    // shown: it moves from its own column into the base.
    const B::Texts scaled = B::Calc({.cards = lancers, .unit = B::Unit{.coefficient = {1, 1, 1, 1}}});
    EXPECT_EQ(scaled[kAttack][B::JobUnification], "-");
    EXPECT_EQ(Number(scaled, kAttack, B::Base), Number(plain, kAttack, B::Total));
}

TEST_F(Breakdown, AFixedGearValueWinsNegativeAbilitiesAreIgnoredAndTotalsAreAtLeastOne) {
    // Attack has both a rate and a fixed value. With a base of 100 the fixed 30 and the ability's
    // 5 give 135; the rate of 1.2 is not applied on top.
    auto gear = std::make_shared<GearRow>();
    gear->m_Attack = 1.2f;
    gear->m_Attack_fix = 30;
    gear->m_Agility_fix = 3;
    const ExtraAbilities abilities{{.value = 5, .abilityType = 1}, {.value = -4, .abilityType = 2}};
    const CardPtr leader = lancers[0];
    const B::Texts texts = B::Calc({.cards = {leader}, .gear = gear, .extraAbilities = abilities});
    EXPECT_EQ(texts[kAttack][B::Gear], "30");
    EXPECT_EQ(texts[kAttack][B::GearExtraAbility], "5");
    EXPECT_EQ(texts[kDefence][B::GearExtraAbility], "-");
    EXPECT_EQ(Number(texts, kAttack, B::Total), leader->attack + 30 + 5);
    EXPECT_EQ(Number(texts, kDefence, B::Total), leader->defence);
    EXPECT_EQ(Number(texts, kAgility, B::Total), leader->agility + 3);

    const B::Texts empty = B::Calc({.cards = {nullptr, std::make_shared<CardData>()}});
    for (int stat = 0; stat < B::kStatNum; ++stat) EXPECT_EQ(empty[stat][B::Total], "1");
}

TEST(BreakdownTexts, RatesShowTwoDecimalsAndOneShowsNothing) {
    EXPECT_EQ(B::GetAddValueText(1), "-");
    // 1.125 is exact in binary, a true half. It has to go up to 1.13, where rounding halves to
    // even would give 1.12.
    EXPECT_EQ(B::GetAddValueText(1.125f), "×1.13");
    EXPECT_EQ(B::GetAddValueText(0.8f), "×0.80");
    EXPECT_EQ(B::F2(2), "2.00");
}

}  // namespace
}  // namespace tw
