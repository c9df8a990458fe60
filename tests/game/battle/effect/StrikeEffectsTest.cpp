// The strikes of an attacker on its target: the arrow's flight, the back stab that deals its hits at its blow, and
// the rapid fire whose shots come one after another.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "game/battle/effect/skill/BattleStrikeEffects.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/battle/view/BoardFixture.h"

namespace tw {
namespace {

using eCorps = BattleUtil::eCorps;

class StrikeEffectsTest : public BoardFixture {
protected:
    // Deletes the unit objects through a static call, so none that a test created is left for the
    // next one.
    ~StrikeEffectsTest() override { BattleUnitObject::DeleteAll(); }

    /// Under the board, or with `free` at the world's root.
    template <class Effect>
    Ref<Effect> Make(const char* name, bool free = false) {
        const auto source = Template::Load(name);
        EXPECT_TRUE(source) << name;
        // A missing template is recorded as a failure but still gives an empty Ref, since EXPECT
        // does not stop the caller; that is why the tests assert the result before they use it.
        return source ? source->Instantiate(free ? Ref<SceneObject>{} : layer)->GetComponent<Effect>() : Ref<Effect>{};
    }
    /// Frames until `seconds` have passed since the last call.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * Time::kFramesPerSecond + 0.5f)); }
};

TEST_F(StrikeEffectsTest, AThroughArrowFliesTenTimesAsFarAsAHitArrowAndLongerForIt) {
    BattleSkillParam::Element row;
    const auto through = Make<BattleBowSkillEffect>("BattleSkillThroughArrow", true);
    const auto hit = Make<BattleBowSkillEffect>("BattleSkillHitArrow", true);
    ASSERT_TRUE(through && hit);
    // One of the template's units to the right.
    const Vector3 from{0, 0, 0}, to{320, 0, 0};
    through->SetParam(to, &row, from, true);
    hit->SetParam(to, &row, from, false);
    // 320 across counts as 1 unit, so the through arrow's tenfold path has 10 in x, while kChest
    // goes into y unscaled; the hit arrow's path below has 1 in x. Each flight time is the path's
    // length times a rate plus a fixed part: 0.1 and 0.2 for the through arrow, 0.08 and 0.1 for
    // the hit arrow.
    const Vector3 lifted{10, BattleBowSkillEffect::kChest, 0};
    EXPECT_NEAR(through->flightSeconds(), glm::length(lifted) * 0.1f + 0.2f, 1e-4f);
    EXPECT_NEAR(hit->flightSeconds(), glm::length(Vector3(1, BattleBowSkillEffect::kChest, 0)) * 0.08f + 0.1f, 1e-4f);
}

TEST_F(StrikeEffectsTest, ABackStabDealsEachHitAfterItsBlowAndEndsBySixSeconds) {
    BattleUnit& attacker = AddUnit(eCorps::East, 2000, {4, 5}, 500);
    BattleUnit& target = AddUnit(eCorps::West, 2000, {4, 4}, 500, 1);
    BattleUnitObject::Create(layer, attacker);
    BattleUnitObject::Create(layer, target);
    Frames();
    const auto stab = Make<BattleBackStabSkillEffect>("BattleBackStab");
    ASSERT_TRUE(stab);
    stab->SetParam(Vector3(0), attacker, target, {30, 20, 10});
    // The time since SetParam runs through 2.75, 2.85, 3.05 and 6.05 seconds over the four calls,
    // which pins the first hit to a window of 0.1 s.
    Seconds(2.75f);
    EXPECT_EQ(stab->hitsDealt(), 0) << "nothing before 0.3 s after the blow";
    EXPECT_EQ(target.HP, 500);
    Seconds(0.1f);
    EXPECT_EQ(stab->hitsDealt(), 1);
    EXPECT_EQ(target.HP, 470);
    // Both remaining hits land within these 0.2 s: 470 - 20 - 10 = 440.
    Seconds(0.2f);
    EXPECT_EQ(stab->hitsDealt(), 3);
    EXPECT_EQ(target.HP, 440);
    EXPECT_TRUE(stab->dispDamage());
    // Dealing the last hit does not end the effect by itself; it plays on and asks for its removal
    // later.
    EXPECT_FALSE(stab->killRequest);
    Seconds(3);
    EXPECT_TRUE(stab->killRequest);
}

TEST_F(StrikeEffectsTest, ASkippedBackStabDealsWhatIsStillDueAtOnceAndOnlyOnce) {
    BattleUnit& attacker = AddUnit(eCorps::East, 2000, {4, 5}, 500);
    BattleUnit& target = AddUnit(eCorps::West, 2000, {4, 4}, 500, 1);
    Frames();
    const auto stab = Make<BattleBackStabSkillEffect>("BattleBackStab");
    ASSERT_TRUE(stab);
    stab->SetParam(Vector3(0), attacker, target, {30, 20});
    Seconds(1);
    // At 1 s no hit has come due by itself, as the test above shows, so this call deals both: 500
    // - 30 - 20 = 450.
    stab->DealRemainingHits();
    EXPECT_EQ(target.HP, 450);
    // Runs on to 4 s, past the time at which the hits land unskipped; dealt a second time, they
    // would leave 400.
    Seconds(3);
    EXPECT_EQ(target.HP, 450);
}

TEST_F(StrikeEffectsTest, RapidFireShootsItsShotsAfterTakingAimAndStopsThere) {
    BattleSkillParam::Element row;
    row.m_AttackNum = 5;
    const auto fire = Make<BattleBulletholeSkillEffect>("BattleSkillGlassBulletHole");
    ASSERT_TRUE(fire);
    fire->SetParams(Vector3(0), &row, nullptr, {4, 4});
    EXPECT_EQ(fire->shots(), 5);
    Seconds(0.5f);
    EXPECT_EQ(fire->shotsFired(), 0) << "the aim comes first";
    // At 0.85 s a range is checked rather than a number: the aim must be over, but the five shots
    // may not all have left together.
    Seconds(0.35f);
    EXPECT_GE(fire->shotsFired(), 1);
    EXPECT_LE(fire->shotsFired(), 3);
    Seconds(2);
    EXPECT_EQ(fire->shotsFired(), 5);
}

}  // namespace
}  // namespace tw
