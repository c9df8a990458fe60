// The skill animations made once for each struck target: the ricochet's bounces about its box and its strike, and the
// multi-way shot's staggered blows.
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "game/battle/effect/skill/BattleSkillArmy.h"
#include "game/battle/effect/skill/BattleSkillDimSlash.h"
#include "game/battle/effect/skill/BattleSkillRicochet.h"
#include "game/battle/effect/skill/VolleyEffect.h"
#include "game/rules/turn/RulesFixture.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using State = BattleSkillRicochet_Trail::eTweenState;

void Frames(int frames) {
    for (; frames > 0; --frames) World::Step();
}

class ShotAnimationsTest : public testing::Test {
protected:
    // The screen's size is global, so it is put back for whichever test runs next.
    void TearDown() override {
        World::Clear();
        Screen::SetSize(1136, 640);
    }

    // Builds the ricochet from text so that a test can choose the trail's play time. A leg lasts
    // 0.1 s, three frames. Neither particle system plays on awake, so one found playing was
    // started by the effect. The order of the `m_particles` binds matters: the strike is index 1.
    static Ref<BattleSkillRicochet> Ricochet(float playTime) {
        const auto source = Template::FromBytes("Ricochet", fmt::format(R"(
            <Object name="Ricochet" script="BattleSkillRicochet" scale="320" impactTemplate="BattleSkillRicochetImpact">
              <Object name="Trail" bind="m_trail" script="BattleSkillRicochet_Trail TrailRenderer" at="0 0.9 0"
                      trailTime="0.4" tweenDuration="0.1" playTime="{}">
                <Add component="TweenPosition" duration="0.1" play="false"/>
              </Object>
              <Object name="Particles" bind="m_rootParticle">
                <Object name="Head" bind="m_particles" script="ParticleSystem" playOnAwake="false"/>
                <Object name="Strike" bind="m_particles" script="ParticleSystem" playOnAwake="false" looping="false"/>
              </Object>
              <Object name="Sprites" bind="m_rootSprite"/>
            </Object>)",
                                                                        playTime));
        return source->Instantiate({})->GetComponent<BattleSkillRicochet>();
    }

    // Makes the full ParticleMax of systems, so that a test can see the unneeded ones switched
    // off. None plays by itself, which lets the wait before the first blow be observed.
    static Ref<BattleSkillMultiWay> MultiWay() {
        std::string text = R"(<Object name="Shots" script="BattleSkillMultiWay" scale="320">
            <Object name="Particles" bind="m_rootParticle">)";
        for (int i = 0; i < BattleSkillMultiWay::ParticleMax; ++i)
            text += fmt::format(R"(<Object name="Shot{}" bind="m_particles" script="ParticleSystem" playOnAwake="false"
                                       bursts="0 2 2" looping="false"/>)",
                                i);
        text += R"(</Object><Object name="Sprites" bind="m_rootSprite"/></Object>)";
        return Template::FromBytes("Shots", text)->Instantiate({})->GetComponent<BattleSkillMultiWay>();
    }
};

TEST_F(ShotAnimationsTest, ARicochetBouncesOnAnotherEdgeEachTimeLeavingMarksAndThenStrikes) {
    Screen::SetSize(1136, 640);
    const Ref<BattleSkillRicochet> ricochet = Ricochet(1.0f);
    // The last argument is the wait before the start: 0.2 s is six frames, so the trail still
    // rests after three and has started after seven.
    ricochet->SetParam({0, 0, 0}, {0.5f, -0.2f, 0}, nullptr, 0.2f);
    const Ref<BattleSkillRicochet_Trail>& trail = ricochet->trail();
    ASSERT_TRUE(trail);
    Frames(3);
    EXPECT_FALSE(trail->started()) << "it waits its start";
    Frames(4);
    ASSERT_TRUE(trail->started());
    // The box spans the screen's width and reaches from a fifth of its height below to four fifths above.
    EXPECT_NEAR(trail->WIDTH_R, 568.0f / 320 + 0.025f, 1e-5f);
    // The two sides have different margins: 568 / 320 is 1.775, which gives 1.8 on the right but
    // -1.825 on the left. The height is 640 / 320 = 2, so four fifths above is 1.6 and a fifth
    // below 0.4, each widened by 0.025.
    EXPECT_NEAR(trail->WIDTH_L, -568.0f / 320 - 0.05f, 1e-5f);
    EXPECT_NEAR(trail->HEIGHT_U, 1.625f, 1e-5f);
    EXPECT_NEAR(trail->HEIGHT_D, -0.425f, 1e-5f);

    State last = trail->state();
    // Holds the highest count seen and not the last one, since early marks may have faded by the
    // time of the strike.
    size_t marks = 0;
    bool struck = false;
    // Ninety frames are three seconds, well past the play time of one. The limit makes a trail
    // that never strikes fail at the ASSERT below instead of looping for ever.
    for (int frame = 0; frame < 90 && !struck; ++frame) {
        Frames(1);
        const State now = trail->state();
        if (now != last && now != State::toHit && now != State::End) {
            EXPECT_NE(static_cast<int>(now), static_cast<int>(last)) << "two bounces on one edge";
        }
        if (now == State::End) struck = true;
        // Each bounce leaves a mark; old ones fade and go.
        marks = std::max(marks, ricochet->impactCount());
        last = now;
    }
    ASSERT_TRUE(struck);
    EXPECT_GE(marks, 2u);
    // The trail's position is local to the ricochet, so the target's world point is brought into
    // the same space before the lift of 0.12 is added.
    const Vector3 hit = ricochet->Object()->InverseTransformPoint({0.5f, -0.2f, 0}) + Vector3(0, 0.12f, 0);
    EXPECT_NEAR(glm::distance(trail->Object()->LocalPosition(), hit), 0, 1e-4f)
        << "it strikes a little above the foot of the target's cell";
    EXPECT_TRUE(ricochet->particles()[1]->IsPlaying()) << "the strike bursts as the last leg begins";

    ricochet->Deactivate();
    Frames(2);
    EXPECT_EQ(ricochet->impactCount(), 0u);
}

TEST_F(ShotAnimationsTest, ARicochetWithNoTimeToBounceGoesStraightForItsTarget) {
    const Ref<BattleSkillRicochet> ricochet = Ricochet(0);
    ricochet->SetParam({0, 0, 0}, {0, 0, 0}, nullptr, 0);
    const Ref<BattleSkillRicochet_Trail>& trail = ricochet->trail();
    ASSERT_TRUE(trail->started()) << "no start wait starts it at once";
    Frames(5);
    EXPECT_EQ(trail->state(), State::toHit);
    Frames(5);
    EXPECT_EQ(trail->state(), State::End);
    // End is the last state: five more frames, longer than a leg, must not set off another bounce.
    Frames(5);
    EXPECT_EQ(trail->state(), State::End) << "nothing follows the strike";
}

TEST_F(ShotAnimationsTest, AMultiWayShotShowsAtMostTenBlowsOneAfterAnotherAfterItsWait) {
    BattleSkillParam::Element row;
    // The row's 20 is there to differ from the counts passed to SetParam. The second case shows
    // three blows, so the number comes from the argument and not from the row.
    row.m_AttackNum = 20;
    struct Case {
        int attacks;
        float wait;
        int shown;
    };
    // The first case goes over the limit and has a wait; the second stays under the limit and has
    // none.
    for (const Case& c : {Case{14, 0.5f, 10}, Case{3, 0, 3}}) {
        SCOPED_TRACE(c.attacks);
        const Ref<BattleSkillMultiWay> shots = MultiWay();
        shots->SetParam({1, 0, 0}, 0.8f, c.attacks, c.wait, &row);
        EXPECT_EQ(shots->attackMax(), c.shown);
        // A wait of zero is stored as 0.01 s, less than one frame, so such a shot begins on its
        // first step.
        EXPECT_FLOAT_EQ(shots->awakeTime(), c.wait != 0 ? c.wait : 0.01f);
        for (int i = 0; i < BattleSkillMultiWay::ParticleMax; ++i) {
            const Ref<ParticleSystem>& shot = shots->particles()[static_cast<size_t>(i)];
            EXPECT_EQ(shot->Object()->IsActive(), i < c.shown) << i;
            // Blow i starts 0.2 × i seconds in, so the tenth comes at 1.8 s. The systems past the
            // count are inactive and their delays are left unchecked.
            if (i < c.shown) {
                EXPECT_FLOAT_EQ(shot->startDelay(), 0.2f * static_cast<float>(i));
            }
        }
        Frames(1);
        EXPECT_EQ(shots->particles()[0]->IsPlaying(), c.wait == 0) << "the blows wait for their target's turn";
        // For a wait of 0.5 s this is 15 + 1 frames, which with the one already run makes 17 and
        // passes the wait. Without a wait it is a single frame more.
        Frames(static_cast<int>(c.wait * 30) + 1);
        EXPECT_TRUE(shots->particles()[0]->IsPlaying());
        shots->Deactivate();
        EXPECT_FALSE(shots->particles()[0]->IsPlaying());
    }
}

TEST_F(ShotAnimationsTest, AMultiWayShotOnACrossingAreaScattersItsSmallerBlows) {
    BattleSkillParam::Element row;
    row.m_AttackNum = 2;
    row.m_AreaID = 1101;
    const Ref<BattleSkillMultiWay> shots = MultiWay();
    shots->SetParam({0, 0, 0}, 0.8f, 2, 0, &row);
    const Ref<SceneObject> first = shots->particles()[0]->Object();
    // The blow may lie anywhere within 20 of the offset on either axis, so the test bounds its
    // place and does not fix it. The 1e-4 allows for rounding.
    EXPECT_NEAR(first->LocalPosition().x, BattleSkillMultiWay::EFFECT_POSITION_OFFSET_X, 20 + 1e-4f);
    EXPECT_NEAR(first->LocalPosition().y, BattleSkillMultiWay::EFFECT_POSITION_OFFSET_Y, 20 + 1e-4f);
    // The scales are spread over three levels: 0.3 on the blow, the 0.8 passed to SetParam on its
    // parent, and 1 on the root, whose template said 320. A blow is thus drawn at 0.3 × 0.8 =
    // 0.24.
    EXPECT_FLOAT_EQ(first->LocalScale().x, 0.3f);
    EXPECT_FLOAT_EQ(first->Parent()->LocalScale().x, 0.8f);
    EXPECT_FLOAT_EQ(shots->Object()->LocalScale().x, 1);
}

TEST_F(ShotAnimationsTest, TheDimensionSlashDashesTowardsEachTargetAndADeadlyBlowShowsItsWordsInstead) {
    struct Case {
        GridCell to;
        const char* sprite;
    };
    // The letter follows the step from the user's cell: y + 1 gives c, y - 1 gives b, x + 1 gives
    // d and x - 1 gives a. A target on the user's own cell also takes a. The letter in the given
    // sprite is replaced, and its number becomes 05, the dash frame.
    for (const Case& c :
         {Case{{4, 5}, "unit_red_yari_c05"}, Case{{4, 3}, "unit_red_yari_b05"}, Case{{5, 4}, "unit_red_yari_d05"},
          Case{{3, 4}, "unit_red_yari_a05"}, Case{{4, 4}, "unit_red_yari_a05"}})
        EXPECT_EQ(BattleSkillDimSlash::DashSprite("unit_red_yari_c01", {4, 4}, c.to), c.sprite) << c.to.x << c.to.y;

    const Ref<BattleSkillDimSlash> slash =
        Template::Load("BattleSkillDimSlash")->Instantiate({})->GetComponent<BattleSkillDimSlash>();
    ASSERT_TRUE(slash);
    BattleSkillParam::Element row;
    row.m_EffectColor = BattleSkillParam::eEffectColor::Blue;
    const BattleSkillDimSlash::Figure user{.world = {0, 0, 0}, .cell = {4, 4}, .sprite = "unit_red_yari_c01"};
    // The targets differ in both attacks and deadliness, so the checks below can tell the two
    // kinds of burst apart: two strokes for the first, and none for the second in spite of its
    // three attacks.
    slash->SetParams(user,
                     {{.figure = {.world = {0.3f, 0, 0}, .cell = {5, 4}}, .attacks = 2, .deadly = false},
                      {.figure = {.world = {-0.3f, 0, 0}, .cell = {4, 5}}, .attacks = 3, .deadly = true}},
                     &row);
    ASSERT_EQ(slash->slashes().size(), 2u);
    ASSERT_EQ(slash->afterImages().size(), 2u);
    const auto strokes = [](const Ref<SceneObject>& burst) {
        // Counts the systems that play and not those that exist, as a burst may hold strokes that
        // this target does not use.
        return std::ranges::count_if(burst->GetComponentsInChildren<ParticleSystem>(),
                                     [](const Ref<ParticleSystem>& s) { return s->IsPlaying(); });
    };
    EXPECT_EQ(strokes(slash->slashes()[0]), 2) << "one stroke for each attack";
    EXPECT_EQ(strokes(slash->slashes()[1]), 0) << "a deadly blow shows its words instead";
    EXPECT_TRUE(slash->slashes()[1]->Find("Deadly")->IsActive());
    EXPECT_FALSE(slash->slashes()[0]->Find("Deadly")->IsActive());
    EXPECT_GE(slash->particles()[0]->startLifetime(), BattleSkillDimSlash::kDeadlyLabelSeconds);

    // The after-images land on their targets and take their landing frame.
    Frames(20);
    // The first target lies at x + 1 from the user, hence the letter d; on landing the number goes
    // from the dash's 05 to 01.
    const Ref<Sprite> image = slash->afterImages()[0]->GetComponent<Sprite>();
    EXPECT_EQ(image->SpriteName(), "unit_red_yari_d01");
    slash->Deactivate();
    Frames(2);
    EXPECT_TRUE(slash->slashes().empty());
    EXPECT_TRUE(slash->afterImages().empty());
}

TEST_F(ShotAnimationsTest, SpearsLieOnAnArcAboutTheTargetAndFlyHomeOneAfterAnother) {
    // The system emits nothing by itself (rate 0) and gives its particles no speed, so the five
    // spears and their movement come from the script. The lifetime of 20 s far outlasts the
    // flight, so none dies on its way.
    const auto source = Template::FromBytes("Spears", R"(
        <Object name="Spears" script="BattleSkillSpearSlow" speed="0.05" createAngle="10" createCount="5"
                createCenterFromRotate="90" startDelay="2" continuity="3" useDelayContinity="true"
                useCircleDirectionToTarget="false" useStartDirection="true">
          <Object name="Particles" bind="m_rootParticle">
            <Object name="Spear" bind="m_particles" script="ParticleSystem" playOnAwake="false" startLifetime="20"
                    startSpeed="0" maxParticles="5" looping="false" rateOverTime="0"/>
          </Object>
          <Object name="Sprites" bind="m_rootSprite"/>
        </Object>)");
    const Ref<BattleSkillSpearSlow> spears = source->Instantiate({})->GetComponent<BattleSkillSpearSlow>();
    BattleSkillParam::Element row;
    // The thrower is at (0, 1) and the target at the origin, so the arc has a radius of 1. At a
    // speed of 0.05 a frame, the flight takes 1 / 0.05 = 20 frames.
    spears->SetParams({0, 1, 0}, &row, nullptr, {0, 0, 0});
    Frames(1);
    ASSERT_EQ(spears->spears().size(), 5u);
    // Five spears ten degrees apart about the straight up, at the thrower's distance.
    for (int n = 0; n < 5; ++n) {
        // The arc is centred on 90 degrees with two spears on either side: 70, 80, 90, 100 and
        // 110. The tolerance of 0.06 is wider than one step of 0.05, so a spear that has already
        // moved once still passes.
        const float theta = glm::radians(70.0f + 10.0f * static_cast<float>(n));
        const Vector3 at = spears->spears()[static_cast<size_t>(n)].position;
        EXPECT_NEAR(at.x, std::cos(theta), 0.06f) << n;
        EXPECT_NEAR(at.y, std::sin(theta), 0.06f) << n;
    }
    // Each waits three frames more than the one before, then flies home in twenty frames and is struck in place.
    int firstHome = -1;
    // The last spear sets off 4 × 3 = 12 frames after the first and flies for 20, so sixty frames
    // leave room for all five.
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        if (firstHome < 0 && spears->arrived() > 0) firstHome = frame;
    }
    // One frame ran before the loop and `frame` counts from 0, so 18 is the twentieth frame since
    // SetParams: no spear may be home before a full flight.
    EXPECT_GE(firstHome, 18);
    EXPECT_EQ(spears->arrived(), 5);
    // A spear stops within one step of the target and not exactly on it, so the tolerance is just
    // over the step of 0.05.
    for (const Particle& spear : spears->spears()) EXPECT_NEAR(glm::length(Vector2(spear.position)), 0, 0.051f);
}

TEST_F(ShotAnimationsTest, AnArmysLowerSoldiersAreDrawnInFrontOfTheHigherOnes) {
    const Ref<BattleSkillKingsArmy> army =
        Template::Load("BattleSkillKingsArmy")->Instantiate({})->GetComponent<BattleSkillKingsArmy>();
    ASSERT_TRUE(army);
    BattleSkillParam::Element row;
    army->SetParams({0, 0, 0}, &row, nullptr, {0, 0});
    Frames(20);
    const Ref<ParticleSystem>& soldiers = army->particles()[0];
    // The buffer is sized for the particles alive and then cut to the number that were copied, so
    // that no blank entry is checked as a soldier.
    std::vector<Particle> live(static_cast<size_t>(soldiers->particleCount()));
    live.resize(static_cast<size_t>(soldiers->GetParticles(live)));
    ASSERT_FALSE(live.empty());
    // Those born since the last step have not been layered yet; the others took a tenth of their height as their
    // depth, a move ago.
    int layered = 0;
    for (const Particle& p : live) {
        // Lifetime less what remains is the soldier's age. The limit of one and a half frames lies
        // between one step and two, so rounding cannot put a soldier on the wrong side.
        if (p.startLifetime - p.remainingLifetime < 1.5f / Time::kFramesPerSecond) continue;
        EXPECT_NEAR(p.position.z, p.position.y / 10, 0.5f);
        ++layered;
    }
    // The loop may pass over soldiers, so without this check the test could succeed with none
    // examined.
    EXPECT_GT(layered, 0);
    EXPECT_TRUE(army->particles()[1]->IsPlaying()) << "the glints play from the start";
}

class VolleyTest : public RulesFixture {
protected:
    void TearDown() override { World::Clear(); }

    // The template holds the script alone, with no particle systems: these tests look at the
    // counts and flags that the volley keeps, not at what it draws.
    static Ref<VolleyEffect> Volley() {
        return Template::FromBytes("Volley", R"(<Object name="Volley" script="VolleyEffect"/>)")
            ->Instantiate({})
            ->GetComponent<VolleyEffect>();
    }
};

TEST_F(VolleyTest, AVolleySharesItsArrowsAmongItsTargetsAndAFanThrowsFourForEachHit) {
    BattleSkillParam::Element row;
    struct Case {
        int targets;
        int arrows;
    };
    // The count is for each target, as the arrows of target 0 match it. It falls as the targets
    // grow, down to none at 200, and a volley must accept that.
    for (const Case& c : {Case{1, 25}, Case{8, 22}, Case{200, 0}}) {
        SCOPED_TRACE(c.targets);
        std::vector<BattleUnit*> targets;
        for (int i = 0; i < c.targets; ++i) targets.push_back(&AddUnit(BattleUtil::eCorps::West, 2000, {i % 12, 0}));
        const Ref<VolleyEffect> volley = Volley();
        volley->SetParams({3, 3}, nullptr, targets, &row, VolleyEffect::eEffect::Area_Volley,
                          std::vector<std::vector<int>>(targets.size(), {100}));
        EXPECT_EQ(volley->arrowNum(), c.arrows);
        EXPECT_EQ(std::ssize(volley->arrows(0)), c.arrows);
    }

    BattleUnit& target = AddUnit(BattleUtil::eCorps::West, 2000, {5, 5});
    const Ref<VolleyEffect> fan = Volley();
    // The last argument holds one list for each target and in it one number for each hit: three
    // hits at four arrows each make the twelve below.
    fan->SetParams({5, 5}, nullptr, {&target}, &row, VolleyEffect::eEffect::Area_FanArrow, {{100, 120, 80}});
    EXPECT_EQ(fan->arrows(0).size(), 12u);
    // There is one flag for each hit, false while no arrow has landed. An index past the last
    // target gives an empty list.
    EXPECT_EQ(fan->GetDispDamage(0), std::vector<bool>(3, false));
    EXPECT_TRUE(fan->GetDispDamage(1).empty());
}

TEST_F(VolleyTest, AVolleyWithNoTargetsEndsOnItsFirstFrame) {
    BattleSkillParam::Element row;
    const Ref<VolleyEffect> volley = Volley();
    volley->SetParams({3, 3}, nullptr, {}, &row, VolleyEffect::eEffect::Area_RandArrow, {});
    // SetParams does not end the volley itself, even with nothing to shoot at; the first step
    // does.
    EXPECT_FALSE(volley->finished());
    World::Step();
    EXPECT_TRUE(volley->finished());
}

}  // namespace
}  // namespace tw
