/*
 * Checks the entries that SkillAreaPreview::Plan lists for the units within a skill's area, on a
 * board with one East attacker and hand-made skill rows. Enemy places a unit and marks its cell in
 * `area`; Plan then looks up a skill by ID and returns the entries to compare. The expected damage
 * comes from an AttackElement built directly for the same two units. Plan leaves its skill in the
 * fixture and Alone reads it from there, so Alone has to come after Plan.
 */
#include "game/battle/hud/SkillAreaPreviewPlan.h"

#include <gtest/gtest.h>

#include "game/rules/AttackElement.h"
#include "game/rules/turn/RulesFixture.h"

namespace tw {
namespace {

namespace C = SkillColumn;

// Each ID is written out again as text in the fixture's skill rows, so a change here needs the
// same change there.
constexpr int kBlow = 81001, kRush = 82001, kPierce = 83001, kFlurry = 84001, kHeal = 85001;

class SkillAreaPreviewTest : public RulesFixture {
protected:
    SkillAreaPreviewTest() : user(AddUnit(BattleUtil::eCorps::East, kCard, {1, 1}, 500)) {
        battle.settings.ownCorps = BattleUtil::eCorps::East;
        // The first three rows differ in ID and EffectID alone, so any difference between the
        // plans of a blow, a rush and a pierce comes from the effect.
        UseSkills({SkillLine({{C::ID, "81001"}, {C::DamageRate, "1"}, {C::AttackNum, "1"}, {C::TargetType, "2"}}),
                   SkillLine({{C::ID, "82001"},
                              {C::DamageRate, "1"},
                              {C::AttackNum, "1"},
                              {C::EffectID, "45"},
                              {C::TargetType, "2"}}),
                   SkillLine({{C::ID, "83001"},
                              {C::DamageRate, "1"},
                              {C::AttackNum, "1"},
                              {C::EffectID, "46"},
                              {C::TargetType, "2"}}),
                   SkillLine({{C::ID, "84001"},
                              {C::DamageRate, "1"},
                              {C::AttackNum, "2"},
                              {C::AttackNumMax, "5"},
                              {C::AttackNumMaxRate, "0.5"},
                              {C::TargetType, "2"}}),
                   SkillLine({{C::ID, "85001"}, {C::Type, "3"}, {C::Soldier, "0.2"}, {C::TargetType, "1"}})});
        area = CellMap({kSize, kSize});
    }

    BattleUnit& Enemy(GridCell cell, bool scapegoat = false) {
        BattleUnit& unit = AddUnit(BattleUtil::eCorps::West, kCard, cell, 400);
        unit.maxHP = 500;
        if (scapegoat) unit.GetStatusChange().scapegoat = 1;
        // The mark puts the unit inside the skill's area; without it the unit would stand on the
        // board outside the map that Plan is given.
        area.Set(cell, 1);
        return unit;
    }

    std::vector<SkillAreaPreview::Entry> Plan(int skillID) {
        skill = BattleSkillParam::Get(skillID);
        EXPECT_TRUE(skill);
        // The user holds the same skill that the preview gets as an argument, so both ways of
        // reaching it agree.
        user.battleSkillParam = skill;
        return SkillAreaPreview::Plan(battle, user, *skill, area, nullptr, true);
    }

    /// The lowest and highest damage of the skill on the unit, alone.
    std::vector<int> Alone(BattleUnit& unit) {
        AttackContext context;
        context.aim = user.skillTargetPos;
        context.chargeDistance = 100;
        const AttackElement element(user, unit, unit.HP, skill, false, context);
        return {static_cast<int>(element.totalMinDamage()), static_cast<int>(element.totalMaxDamage())};
    }

    BattleUnit& user;
    CellMap area;
    BattleSkillParam::Ptr skill;
};

TEST_F(SkillAreaPreviewTest, ScapegoatsDrawTheSkillOnlyWhenOthersShareTheArea) {
    // Alone, a scapegoat shows its own damage.
    BattleUnit& goat = Enemy({3, 3}, true);
    auto plan = Plan(kBlow);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].unit, &goat);
    EXPECT_FALSE(plan[0].scapegoat);
    EXPECT_EQ(plan[0].damage, Alone(goat));

    // Two scapegoats among six enemies: only they show, each taking the blows of three.
    BattleUnit& second = Enemy({3, 6}, true);
    // With the two scapegoats these four make six units in the area, so each scapegoat stands for
    // 6 / 2 = 3. The plan lists none of the four.
    for (int y : {4, 5, 7, 8}) Enemy({4, y});
    plan = Plan(kBlow);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].unit, &goat);
    EXPECT_EQ(plan[1].unit, &second);
    for (const auto& entry : plan) {
        EXPECT_TRUE(entry.scapegoat);
        EXPECT_EQ(entry.show, SkillAreaPreview::eShow::Damage);
        // The share multiplies before the truncation.
        AttackContext context;
        context.aim = user.skillTargetPos;
        context.chargeDistance = 100;
        const AttackElement element(user, *entry.unit, entry.unit->HP, skill, false, context);
        // The order shows in the fraction: 33.5 * 3 = 100.5 gives 100, while truncating first
        // would give 33 * 3 = 99.
        EXPECT_EQ(entry.damage[0], static_cast<int>(element.totalMinDamage() * 3));
        EXPECT_EQ(entry.damage[1], static_cast<int>(element.totalMaxDamage() * 3));
    }
}

TEST_F(SkillAreaPreviewTest, AShareOfTheSoldiersLeftIsTakenAgainForEachUnitThatTheScapegoatStandsFor) {
    EXPECT_FLOAT_EQ(SkillAreaPreview::ScapegoatShare(1, 1, 1), 1);
    // No scapegoat in the area gives a share of 1 instead of a division by zero.
    EXPECT_FLOAT_EQ(SkillAreaPreview::ScapegoatShare(6, 6, 0), 1);
    EXPECT_FLOAT_EQ(SkillAreaPreview::ScapegoatShare(6, 6, 2), 3);
    // The second number is the one divided: 3 / 2 = 1.5, where the first would give 4 / 2 = 2.
    EXPECT_FLOAT_EQ(SkillAreaPreview::ScapegoatShare(4, 3, 2), 1.5f);
    // 1000 soldiers, a first blow of 100 and a tenth of what is left for each of two more units: 90, then 81.
    EXPECT_FLOAT_EQ(SkillAreaPreview::ScapegoatDamage(100, 1000, 3, 0.1f), 100 + 171);
    // Half a unit more takes half a share.
    EXPECT_FLOAT_EQ(SkillAreaPreview::ScapegoatDamage(100, 1000, 1.5f, 0.1f), 100 + 45);
    // With no share of the remaining soldiers the damage is a plain product, 100 * 3.
    EXPECT_FLOAT_EQ(SkillAreaPreview::ScapegoatDamage(100, 1000, 3, 0), 300);
}

TEST_F(SkillAreaPreviewTest, ARushPreviewsOnlyTheNearestUnitAndAPiercingChargeAllAtTheNearestDistance) {
    BattleUnit& far = Enemy({1, 6});
    BattleUnit& near = Enemy({1, 3});
    Enemy({3, 1});  // as near, but later in the board's order: the earlier one is kept
    auto plan = Plan(kRush);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].unit, &near);

    plan = Plan(kPierce);
    ASSERT_EQ(plan.size(), 3u);
    AttackContext context;
    context.aim = user.skillTargetPos;
    // Two cells lie between the user at {1, 1} and `near` at {1, 3}. `far` is five cells away, yet
    // its damage is worked out with the nearest unit's distance.
    context.chargeDistance = 2;
    const AttackElement element(user, far, far.HP, skill, false, context);
    // Searches by unit through the projection, so the check does not depend on where in the plan
    // the far unit stands.
    const auto farEntry = std::ranges::find(plan, &far, &SkillAreaPreview::Entry::unit);
    ASSERT_NE(farEntry, plan.end());
    EXPECT_EQ(farEntry->damage[1], static_cast<int>(element.totalMaxDamage()));
}

TEST_F(SkillAreaPreviewTest, RandomHitsGoHitByHitWithTheirNoteAndHealingShowsWhatComesBackOrThatNoneCan) {
    using SkillAreaPreview::eShow;
    BattleUnit& enemy = Enemy({3, 3});
    auto plan = Plan(kFlurry);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].show, eShow::RandomHits);
    EXPECT_EQ(plan[0].atkCnt, 2);
    EXPECT_EQ(plan[0].atkCntMax, 5);
    EXPECT_EQ(plan[0].hitText, " 2～5HIT ");
    EXPECT_EQ(plan[0].damage, Alone(enemy)) << "one hit's damage";

    // A fresh map drops the enemy's mark, which leaves only the two East cells set below in the
    // healing skill's area.
    area = CellMap({kSize, kSize});
    BattleUnit& friendly = AddUnit(BattleUtil::eCorps::East, kCard, {2, 4}, 300, 1);
    friendly.maxHP = 500;
    area.Set({2, 4}, 1);
    area.Set({1, 1}, 1);
    plan = Plan(kHeal);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].unit, &user);
    EXPECT_EQ(plan[1].show, eShow::Heal);
    // Recovery is written as negative damage: 0.2 of 500 soldiers is 100, and the unit lacks 200,
    // so the whole amount comes back.
    EXPECT_EQ(plan[1].damage, std::vector<int>{-100});
    friendly.GetStatusChange().disable_recovery = 1;
    plan = Plan(kHeal);
    EXPECT_EQ(plan[1].show, eShow::RecoveryDisabled);

    // Hidden badges only.
    const auto hidden = SkillAreaPreview::Plan(battle, user, *skill, area, nullptr, false);
    ASSERT_EQ(hidden.size(), 2u);
    // The unit still has disable_recovery set, so hiding the badges wins over RecoveryDisabled.
    // The entries themselves stay in the plan.
    EXPECT_EQ(hidden[1].show, eShow::HideIcon);
}

}  // namespace
}  // namespace tw
