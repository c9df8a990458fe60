// The charge: the attacker's own figure winds up, runs to its target, strikes at its arrival (only then may its
// numbers show, and a target that throws the skill back takes nothing), pauses, runs on to where it ends and the
// effect asks to go; a skip puts the attacker where its route ends at once, and the copies of a charge that goes
// through several targets go with the effect.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "game/battle/effect/skill/BattleChargeSkillEffect.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BoardFixture.h"

namespace tw {
namespace {

using eCorps = BattleUtil::eCorps;
using eState = BattleChargeSkillEffect::eState;
using E = BattleSkillParam::eAttackSkillEffectID;

class ChargeSkillTest : public BoardFixture {
protected:
    ~ChargeSkillTest() override { BattleUnitObject::DeleteAll(); }

    Ref<BattleChargeSkillEffect> Make() {
        const auto source = Template::Load("BattleSkillCharge");
        EXPECT_TRUE(source);
        return source ? source->Instantiate(layer)->GetComponent<BattleChargeSkillEffect>()
                      : Ref<BattleChargeSkillEffect>{};
    }
    /// Runs frames until the effect reaches the state, at most `seconds` long; the seconds that it took.
    float Until(const Ref<BattleChargeSkillEffect>& effect, eState state, float seconds) {
        float passed = 0;
        while (effect->state() != state && passed < seconds) {
            Frames();
            passed += Time::kFrameSeconds;
        }
        return passed;
    }

    BattleSkillParam::Element row;
};

TEST_F(ChargeSkillTest, TheAttackerRunsStrikesAtArrivalAndRunsOnToWhereItEnds) {
    BattleUnit& attacker = AddUnit(eCorps::East, 2000, {5, 8}, 500);
    BattleUnit& target = AddUnit(eCorps::West, 2000, {5, 4}, 500, 1);
    BattleUnit& mirror = AddUnit(eCorps::West, 2000, {5, 3}, 500, 2);
    const Ref<BattleUnitObject> runner = BattleUnitObject::Create(layer, attacker);
    BattleUnitObject::Create(layer, target);
    Frames();
    row.m_EffectID = E::RushCharge;
    row.m_AreaID = 103;
    const std::vector<GridCell> tracks{{5, 8}, {5, 5}, {5, 6}};
    const auto effect = Make();
    ASSERT_TRUE(effect);
    effect->SetParam(tracks, {Vector3(0), Vector3(0), Vector3(0)}, &row, &attacker, eDirection::eLT,
                     {{.unit = &target}, {.unit = &mirror, .struck = false}});
    EXPECT_EQ(effect->state(), eState::Ready);

    // The wind-up holds the attacker a second where it stands; then it runs.
    EXPECT_NEAR(Until(effect, eState::Run, 2), BattleChargeSkillEffect::kWindUpSeconds, 0.07f);
    EXPECT_TRUE(runner->IsMoving());
    EXPECT_FALSE(effect->dispDamage());
    EXPECT_LT(Until(effect, eState::Damage, BattleChargeSkillEffect::kRunLimitSeconds + 0.2f),
              BattleChargeSkillEffect::kRunLimitSeconds)
        << "it strikes when it arrives, not at the run's time limit";
    ASSERT_EQ(effect->state(), eState::Damage);
    EXPECT_FALSE(runner->IsMoving());
    EXPECT_TRUE(effect->HitShown(0));
    EXPECT_FALSE(effect->HitShown(1)) << "a target that throws the skill back takes no hit";
    // The unit's own cell is still where it set off; its figure stays where it ran all the same.
    Frames(5);
    EXPECT_EQ(attacker.GetGridPos(), GridCell(5, 8));
    EXPECT_FALSE(runner->IsMoving());

    // After the pause it runs on to its last cell, and the effect asks to be removed.
    Until(effect, eState::End, BattleChargeSkillEffect::kPauseSeconds + BattleChargeSkillEffect::kRunLimitSeconds + 1);
    ASSERT_EQ(effect->state(), eState::End);
    EXPECT_TRUE(effect->killRequest);
    attacker.SetGridPos({5, 6});
    Frames(3);
    EXPECT_FALSE(runner->IsMoving()) << "the figure already stands on the unit's last cell";
    EXPECT_FALSE(runner->IsCharging());
}

TEST_F(ChargeSkillTest, ASkipPutsTheAttackerAtTheEndOfItsRouteAndTheCopiesGoWithTheEffect) {
    BattleUnit& attacker = AddUnit(eCorps::East, 2000, {5, 8}, 500);
    std::vector<BattleChargeSkillEffect::Target> targets;
    for (int y = 5; y >= 3; --y)
        targets.push_back({.unit = &AddUnit(eCorps::West, 2000, {5, static_cast<float>(y)}, 500, y)});
    const Ref<BattleUnitObject> runner = BattleUnitObject::Create(layer, attacker);
    Frames();
    row.m_EffectID = E::PenetrateCharge;
    row.m_AreaID = 104;
    const auto effect = Make();
    ASSERT_TRUE(effect);
    effect->SetParam({{5, 8}, {5, 2}, {5, 2}}, {Vector3(0), Vector3(0), Vector3(0)}, &row, &attacker, eDirection::eLT,
                     targets);
    // An impact of its own for each target after the first.
    ASSERT_EQ(effect->impacts().size(), 2u);
    Until(effect, eState::Run, 2);
    Frames(3);
    effect->SetEndState();
    EXPECT_EQ(effect->state(), eState::End);
    EXPECT_FALSE(effect->killRequest) << "a skipped charge waits for its step to end it";
    EXPECT_FALSE(runner->IsMoving());
    attacker.SetGridPos({5, 2});
    Frames(2);
    EXPECT_FALSE(runner->IsMoving());

    const std::vector<Ref<SceneObject>> copies = effect->impacts();
    effect->Deactivate();
    Frames();
    for (const Ref<SceneObject>& copy : copies) EXPECT_FALSE(copy);
}

TEST_F(ChargeSkillTest, ARouteWhoseFirstCellsAreOneStillStrikesAfterTheWindUp) {
    BattleUnit& attacker = AddUnit(eCorps::East, 2000, {5, 5}, 500);
    BattleUnit& target = AddUnit(eCorps::West, 2000, {5, 4}, 500, 1);
    const Ref<BattleUnitObject> runner = BattleUnitObject::Create(layer, attacker);
    Frames();
    row.m_EffectID = E::RushCharge;
    const auto effect = Make();
    ASSERT_TRUE(effect);
    effect->SetParam({{5, 5}, {5, 5}, {5, 5}}, {Vector3(0), Vector3(0), Vector3(0)}, &row, &attacker, eDirection::eLT,
                     {{.unit = &target}});
    Until(effect, eState::Damage, 1.2f);
    EXPECT_EQ(effect->state(), eState::Damage);
    EXPECT_TRUE(effect->HitShown(0));
    EXPECT_FALSE(runner->IsMoving());
    Until(effect, eState::End, 2);
    EXPECT_TRUE(effect->killRequest);
}

}  // namespace
}  // namespace tw
