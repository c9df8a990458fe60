/*
 * Checks the lowest and highest damage that an attack can do against numbers worked out by hand. A
 * fixture supplies one attacker and one defender with no job and no gear, so the base value is
 * attack minus defence and each test adds the single influence it is about. Normal attacks come
 * first, then gear, the branches for skills, extra abilities, skill boosts on gear, and targets
 * with rules of their own. The table loops reuse the same two units, so each pass replaces the
 * states it depends on before it builds the element.
 */
#include "game/rules/AttackElement.h"

#include <gtest/gtest.h>

#include "turn/RulesFixture.h"

namespace tw {
namespace {

/// Two units without a job row, so that the defaults rule: lower limit 80, spread 1 to 1.15 and every other rate 1.
/// Each case below is worked out by hand from the formula's steps in single precision.
class AttackElementTest : public RulesFixture {
protected:
    // Both members are references to units that the battle holds, so the battle's units must not
    // be deleted while a test uses them. The soldiers, 1000 against 900, matter to the skills that
    // count soldiers.
    AttackElementTest()
        : attacker(AddUnit(BattleUtil::eCorps::East, kCard, {2, 2}, 1000)),
          defender(AddUnit(BattleUtil::eCorps::West, kCard, {2, 3}, 900)) {
        // Job and gear would bring in rates and bonuses of their own. A test that wants one sets
        // it again afterwards.
        for (BattleUnit* unit : {&attacker, &defender}) {
            unit->jobType = CardParam::eJobType::eInvalid;
            unit->gearID = 0;
        }
    }

    void SetStatistics(int attack, int defence) {
        attacker.attack = attack;
        defender.defence = defence;
    }

    // Makes a copy on the heap for each call, so a table row is not changed or shared. A normal
    // attack passes nullptr instead.
    static BattleSkillParam::Ptr Skill(BattleSkillParam::Element skill) {
        return std::make_shared<BattleSkillParam::Element>(skill);
    }

    BattleUnit& attacker;
    BattleUnit& defender;
};

struct DamageCase {
    const char* what;
    int attack, defence;
    RDHTypes::StatusChange attackerState, defenderState;
    // Whole numbers after the fraction is cut off: 350 x 1.15 = 402.5 is expected as 402.
    int low, high;
};

TEST_F(AttackElementTest, NormalAttacksFollowTheFormula) {
    // A positive rate above 1 multiplies as it is, 500 x 1.5 = 750, and a negative one has 1 added
    // first, 500 x (1 - 0.5) = 250. With defence raised to 480.00003, 600 leaves just under 120,
    // hence 119. The crossed spread gives 1.5 at the low end and 1.25 at the high end, so 100
    // becomes 125 to 150 once they are swapped.
    const DamageCase cases[] = {
        {"attack below defence counts the lower limit", 500, 600, {}, {}, 80, 92},
        {"100 by 1.15 is 115 in single precision", 500, 400, {}, {}, 100, 115},
        {"plain difference", 1000, 400, {}, {}, 600, 690},
        {"a raised attack multiplies", 500, 400, {.atk = 1.5f}, {}, 350, 402},
        {"a lowered attack multiplies by one more", 500, 100, {.atk = -0.5f}, {}, 150, 172},
        // 400 by 1.2 is 480.00003 in single precision.
        {"a raised defence multiplies", 600, 400, {}, {.def = 1.2f}, 119, 137},
        {"a lowered defence multiplies by one more", 500, 400, {}, {.def = -0.5f}, 300, 345},
        {"a rate from 0 to 1 changes nothing", 500, 400, {.atk = 0.5f}, {.def = 0.9f}, 100, 115},
        {"ignoring defence", 500, 400, {.defence_invalid = 1}, {}, 500, 575},
        {"a state's spread ends are swapped when crossed",
         500,
         400,
         {.amplitude_low = 0.5f, .amplitude_high = 0.25f},
         {},
         125,
         150},
    };
    for (const DamageCase& c : cases) {
        SetStatistics(c.attack, c.defence);
        // The whole state is assigned, so nothing set by the row before carries over.
        attacker.GetStatusChange() = c.attackerState;
        defender.GetStatusChange() = c.defenderState;
        const AttackElement element(attacker, defender, defender.HP, nullptr, false);
        EXPECT_EQ(static_cast<int>(element.totalMinDamage()), c.low) << c.what;
        EXPECT_EQ(static_cast<int>(element.totalMaxDamage()), c.high) << c.what;
    }
}

TEST_F(AttackElementTest, GearAddsToTheAttackAndCutsTheDamage) {
    SetStatistics(500, 400);
    attacker.gearID = 1001001;  // A sword: attack +40.
    attacker.gearLV = 1;
    // Stops the test if no gear is found for this ID and level, since the sums below would then
    // fail for an unrelated reason. With the sword they are 540 - 400 = 140 and 140 x 1.15 = 161.
    ASSERT_TRUE(attacker.Gear());
    const AttackElement sword(attacker, defender, defender.HP, nullptr, false);
    EXPECT_EQ(static_cast<int>(sword.totalMinDamage()), 140);
    EXPECT_EQ(static_cast<int>(sword.totalMaxDamage()), 161);

    // The sword comes off, so that the armour is the only gear in the second half.
    attacker.gearID = 0;
    defender.gearID = 7002001;  // Armour: defence +70, and it cuts 5 % of the damage.
    defender.gearLV = 1;
    ASSERT_TRUE(defender.Gear());
    const AttackElement armour(attacker, defender, defender.HP, nullptr, false);
    EXPECT_EQ(static_cast<int>(armour.totalMinDamage()), 76) << "the lower limit 80, less 4";
    // 500 against 470 leaves 30, which the lower limit lifts to 80. The spread makes that 92 at
    // the top, and 5 % less is 87.4.
    EXPECT_EQ(static_cast<int>(armour.totalMaxDamage()), 87);
}

// Shares of soldiers, fixed damage and soldiers minus soldiers have no spread, so low equals high:
// 0.3 x 900 = 270. Rated skills multiply the difference and keep the spread: 100 x 1.5 = 150, up
// to 172.5. With 700 soldiers against 900 the result stops at 0 and not at the lower limit of 80;
// a count of 1 falls back to the attacker's 1000, which gives 100.
TEST_F(AttackElementTest, SkillsTakeTheirOwnBranches) {
    SetStatistics(500, 400);
    struct Case {
        const char* what;
        BattleSkillParam::Element skill;
        RDHTypes::StatusChange attackerState;
        AttackContext context;
        int low, high;
    } cases[] = {
        {"a share of the defender's soldiers", {.m_PDamageRate = 0.3f}, {}, {}, 270, 270},
        {"fixed damage", {.m_DamageRate = 150}, {}, {}, 150, 150},
        {"fixed damage under a fix-damage state", {.m_DamageRate = 150}, {.skill_fix_damage = 1.2f}, {}, 180, 180},
        {"fixed damage under a lowering fix state", {.m_DamageRate = 150}, {.skill_fix_damage = -0.5f}, {}, 75, 75},
        {"a rated skill", {.m_DamageRate = 1.5f}, {}, {}, 150, 172},
        {"a rated skill under a skill boost", {.m_DamageRate = 1.5f}, {.skill_damage = 1.2f}, {}, 180, 207},
        {"a lowering skill boost", {.m_DamageRate = 1.5f}, {.skill_damage = -0.5f}, {}, 75, 86},
        {"a skill that lowers defence", {.m_DamageRate = 1, .m_DefenceReductionRate = -0.5f}, {}, {}, 300, 345},
        {"a pure status skill is a normal attack", {.m_DamageRate = 0}, {}, {}, 100, 115},
        {"soldiers minus soldiers, from the attacker's count at that moment",
         {.m_DamageType = BattleSkillParam::eDamageType::MaxHP, .m_diffDamage = 1},
         {},
         {.attackerHP = 700},
         0,
         0},
        {"soldiers minus soldiers, a count below 2 takes the attacker's soldiers",
         {.m_DamageType = BattleSkillParam::eDamageType::MaxHP, .m_diffDamage = 1},
         {},
         {.attackerHP = 1},
         100,
         100},
    };
    for (const Case& c : cases) {
        attacker.GetStatusChange() = c.attackerState;
        const AttackElement element(attacker, defender, defender.HP, Skill(c.skill), false, c.context);
        EXPECT_EQ(static_cast<int>(element.totalMinDamage()), c.low) << c.what;
        EXPECT_EQ(static_cast<int>(element.totalMaxDamage()), c.high) << c.what;
    }
}

TEST_F(AttackElementTest, ExtraAbilitiesCountOnTheAttackersGearOnly) {
    SetStatistics(500, 400);
    attacker.gearID = 1001001;  // A sword: attack +40, and +50 more from its extra ability.
    attacker.gearLV = 1;
    attacker.gearExtraAbilities = {{.value = 50, .abilityType = 1}};
    const AttackElement sword(attacker, defender, defender.HP, nullptr, false);
    // 500 + 40 + 50 against 400 leaves 190, and 190 x 1.15 = 218.5 at the top.
    EXPECT_EQ(static_cast<int>(sword.totalMinDamage()), 190);
    EXPECT_EQ(static_cast<int>(sword.totalMaxDamage()), 218);

    attacker.gearID = 0;
    defender.gearID = 7002001;  // Armour: defence +70; its extra ability of +100 is not counted.
    defender.gearLV = 1;
    defender.gearExtraAbilities = {{.value = 100, .abilityType = 2}};
    const AttackElement armour(attacker, defender, defender.HP, nullptr, false);
    EXPECT_EQ(static_cast<int>(armour.totalMinDamage()), 76);
    EXPECT_EQ(static_cast<int>(armour.totalMaxDamage()), 87);
}

TEST_F(AttackElementTest, ASkillBoostRaisesAGearsLoweringRateByOneFirst) {
    // A heavy gun: attack +130, and its skills do 10 % less (g = 0.9). A skill of rate 1.5 at 630 against 400
    // starts from 230 x 1.5 = 345, and 345 x 1.15 = 396.75 at the top of the spread.
    SetStatistics(500, 400);
    attacker.gearID = 4002001;
    attacker.gearLV = 1;
    ASSERT_TRUE(attacker.Gear());
    // Each row applies its factor to 345 and 396.75. Without a boost, 0.9 gives 310.5 and 357.07;
    // the raising boost gives 345 x 2.28 = 786.6, and the lowering one 345 x 0.45 = 155.25.
    const struct {
        const char* what;
        float boost;
        int low, high;
    } cases[] = {
        {"no boost: g", 0, 310, 357},
        {"a boost from 0 to 1 changes nothing", 0.5f, 310, 357},
        {"a raising boost d with g below 1: (g + 1) x d = 2.28", 1.2f, 786, 904},
        {"a lowering boost: g x (d + 1) = 0.45", -0.5f, 155, 178},
    };
    for (const auto& c : cases) {
        attacker.GetStatusChange() = {.skill_damage = c.boost};
        const AttackElement element(attacker, defender, defender.HP, Skill({.m_DamageRate = 1.5f}), false);
        EXPECT_EQ(static_cast<int>(element.totalMinDamage()), c.low) << c.what;
        EXPECT_EQ(static_cast<int>(element.totalMaxDamage()), c.high) << c.what;
    }
}

TEST_F(AttackElementTest, FortificationsIgnoreShareDamage) {
    for (eUnitType type :
         {eUnitType::Gate, eUnitType::Turrent, eUnitType::Yagura, eUnitType::ReinforceYagura, eUnitType::Tenshu}) {
        defender.UnitType = type;
        // The share is taken from the soldiers passed in, 800, and not from the defender's own
        // 900. That is why the types in the second loop lose 240 and not 270.
        EXPECT_EQ(AttackElement(attacker, defender, 800, Skill({.m_PDamageRate = 0.3f}), false).totalMaxDamage(), 0);
    }
    for (eUnitType type : {eUnitType::Headquarters, eUnitType::Tower, eUnitType::FoodStorehouse}) {
        defender.UnitType = type;
        EXPECT_EQ(static_cast<int>(
                      AttackElement(attacker, defender, 800, Skill({.m_PDamageRate = 0.3f}), false).totalMaxDamage()),
                  240);
    }
}

TEST_F(AttackElementTest, NormalAttacksHurtAReinforcedWatchtower) {
    // The fixture removed the job, and this rate depends on having a job row, so the attacker gets
    // a real one and the next line makes sure that it was found.
    attacker.jobType = CardParam::eJobType::eLancer;
    ASSERT_TRUE(attacker.JobRow());
    defender.UnitType = eUnitType::ReinforceYagura;
    SetStatistics(500, 400);
    const AttackElement element(attacker, defender, defender.HP, nullptr, false);
    EXPECT_EQ(element.m_jobTypeRate, 1);
    EXPECT_GT(element.totalMinDamage(), 0);
}

}  // namespace
}  // namespace tw
