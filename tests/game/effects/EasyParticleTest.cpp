/*
 * Checks the particle emitters on two levels. Some tests drive a builder by hand through
 * Construct, SetRule, Request and Update, where Construct has to succeed before a request is
 * taken; others load a whole emitter from a template and let the scene run it. Both use rules
 * whose ranges have equal ends, so births, places and ends can be counted in frames. The fade and
 * blink curves are checked by themselves.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "game/effects/EffectScene.h"
#include "game/effects/runtime/EffectEasyParticle.h"

namespace tw {
namespace {

// EmitterText writes the same half second as plain text, so a new value has to be entered there
// too.
constexpr float kLife = 0.5f;

// birthRate is a share of the pool born with a request: 1 fills it in one go, 0 gives no births.
// Ranges that are zero or have equal ends take chance out of the flight, and a velocity of 1
// without gravity keeps the particle moving steadily.
std::shared_ptr<EffectEasyParticleRule> SteadyRule(float birthRate) {
    auto rule = std::make_shared<EffectEasyParticleRule>();
    rule->birthRate = birthRate;
    rule->birthRadius = RangeF::zero;
    rule->birthAngle = RangeF::zero;
    rule->birthWidth = rule->deadWidth = rule->birthHeight = rule->deadHeight = {0.1f, 0.1f};
    rule->velocty = {1, 1};
    rule->gravity = rule->accelerationRate = RangeF::zero;
    rule->lifeSpanSec = {kLife, kLife};
    rule->color = {ColorSet{Color::White(), Color::White()}};
    rule->UV = {std::make_shared<UVRect>("fx_glow")};
    return rule;
}

/// An emitter of each kit with one locator, emitting a particle a frame of a life of kLife.
std::string EmitterText(const std::string& kit, const std::string& extra = {}) {
    // 40 particles at a rate of 0.025 make one birth a request. The extra text follows the common
    // rule, so it can set further fields of m_rule that only some of the kits have.
    return "<" + kit + R"( name="Emitter" material="0 ORDINARY ADDITIVE ZTEST_OFF" initParam="40">
      <Set field="m_rule" birthRate="0.025" birthRadius="0 0" birthWidth="0.1 0.1" deadWidth="0.1 0.1"
           birthHeight="0.1 0.1" deadHeight="0.1 0.1" lifeSpanSec="0.5 0.5" color="#ffffff" UV="fx_glow 0 0 1 1"/>
      )" + extra +
           R"(<EffectLocator name="Locator"/></)" + kit + ">";
}

class EasyParticleTest : public EffectScene {
protected:
    EffectRenderers Style() const {
        return {EffectManager::Instance->GetRenderer(
            {0, EFFECT_RENDER_ORDER::ORDINARY, EFFECT_BLENDING_MODE::ADDITIVE, EFFECT_WRITE_MODE::ZTEST_OFF})};
    }
    // A slot whose lifeSpanRate has come down to 0 is free for the next birth, so only those above
    // it count as living.
    static int Living(const auto& builder) {
        return static_cast<int>(
            std::ranges::count_if(builder.Params(), [](const auto& p) { return p.lifeSpanRate > 0; }));
    }
};

TEST_F(EasyParticleTest, BirthsAreCountedPerRequestAndNeverReplaceTheLiving) {
    EffectEasyParticle_Base_Builder builder;
    ASSERT_TRUE(builder.Construct(Style(), {.m_particleCount = 8}));
    builder.SetRule(SteadyRule(1));
    EXPECT_TRUE(builder.Request());
    EXPECT_EQ(Living(builder), 8);
    // The pool is full, so this request finds no free slot. It still answers yes, and the eight
    // particles stay as they are.
    EXPECT_TRUE(builder.Request());
    EXPECT_EQ(Living(builder), 8);

    EffectEasyParticle_Base_Builder idle;
    ASSERT_TRUE(idle.Construct(Style(), {.m_particleCount = 4}));
    idle.SetRule(SteadyRule(0));
    // A request keeps the builder alive even when it brings no births. The next Update finds
    // neither a request nor a particle and ends it, after which Kill has nothing left to do and
    // says so.
    EXPECT_TRUE(idle.Request());
    EXPECT_TRUE(idle.IsAlive());
    idle.Update();
    EXPECT_FALSE(idle.IsAlive());
    EXPECT_FALSE(idle.Kill());

    // Without a renderer Construct fails, and a builder that was never constructed refuses its
    // requests.
    EXPECT_FALSE(EffectEasyParticle_Base_Builder().Construct({}, {.m_particleCount = 4}));
    EffectEasyParticle_Base_Builder unbuilt;
    EXPECT_FALSE(unbuilt.Request());
}

TEST_F(EasyParticleTest, TheDrawnPlaceLagsTheFlightByAMove) {
    EffectEasyParticle_Base_Builder builder;
    ASSERT_TRUE(builder.Construct(Style(), {.m_particleCount = 1}));
    builder.SetRule(SteadyRule(1));
    builder.SetPos({2, 0, 0});
    builder.Request();
    Run(1);
    // Update sets the quad to the place the particle has and then moves the particle on. After the
    // first call the quad is still at the birth place (2, 0, 0) while pos.z has grown; the second
    // call shows that move.
    builder.Update();
    EXPECT_EQ(builder.Quads().GetPos(0), Vector3(2, 0, 0));
    EXPECT_GT(builder.Params()[0].pos.z, 0);
    builder.Update();
    EXPECT_GT(builder.Quads().GetPos(0).z, 0);
    builder.Dest();
}

TEST(EasyParticleCurves, FadeAndBlink) {
    // The life rate runs from 1 down to 0. The first tenth fades in, so 0.95 gives 0.05 / 0.1 =
    // 0.5. Fading out over the last third, 0.2 gives 0.2 * 3 = 0.6; over the last tenth, 0.05
    // gives 0.5.
    EXPECT_FLOAT_EQ(EasyParticle::Fade(0.95f, EasyParticle::kFadeOutThird), 0.5f);
    EXPECT_FLOAT_EQ(EasyParticle::Fade(0.5f, EasyParticle::kFadeOutThird), 1);
    EXPECT_FLOAT_EQ(EasyParticle::Fade(0.2f, EasyParticle::kFadeOutThird), 0.6f);
    EXPECT_FLOAT_EQ(EasyParticle::Fade(0.05f, EasyParticle::kFadeOutTenth), 0.5f);

    // This test has no fixture, so it steps the world itself to get a frame time and clears it at
    // the end. Each Blink call below moves the slot on by that one frame time, and 30 calls make a
    // second: index 11 is 0.4 s and index 17 is 0.6 s.
    World::Step();
    EasyParticle::SlotBase slot;
    slot.blinkSpanSec = 0.5f;
    std::vector<float> factors;
    for (int frame = 1; frame <= 30; ++frame) factors.push_back(EasyParticle::Blink(slot));
    // Fully seen from 0.4 s to 0.6 s, dark at 1 s.
    EXPECT_FLOAT_EQ(factors[11], 1);
    EXPECT_FLOAT_EQ(factors[17], 1);
    EXPECT_LT(factors[5], 1);
    EXPECT_NEAR(factors[29], 0, 1e-4);
    World::Clear();
}

// Switched off, an emitter lets its particles live out their lives, and then its play ends of itself.
TEST_F(EasyParticleTest, EmittersFinishTheirParticlesAfterTheyAreSwitchedOff) {
    const std::string flight =
        R"(<Set field="m_rule" birthAngle="0 0" velocty="1 1" gravity="0 0" accelerationRate="0 0"/>)";
    // The path kit takes its places from points and not from a velocity, so it gets an end radius
    // and a path in place of the flight fields.
    const std::string path = R"(<Set field="m_rule" deadRadius="0 0"/><Set field="m_path[]" point="0 0 0, 0 1 0"/>)";
    for (const auto& [kit, extra] :
         std::vector<std::pair<std::string, std::string>>{{"EffectEasyParticle_Base", flight},
                                                          {"EffectEasyParticle_2DBase", flight},
                                                          {"EffectEasyParticle_Confetti", flight},
                                                          {"EffectEasyParticle_TriConfetti", flight},
                                                          {"EffectEasyParticle_Path", path}}) {
        SCOPED_TRACE(kit);
        const auto source = Template::FromBytes(kit, EmitterText(kit, extra));
        const Ref<SceneObject> object = source->Instantiate();
        const auto effect = object->GetComponent<BuilderEffect>();
        ASSERT_FALSE(effect->IsBroken());
        EXPECT_FALSE(effect->IsAlive());
        effect->Activate();
        EXPECT_TRUE(effect->IsAlive());
        // Six frames bring about six births. The youngest particle then has almost its whole half
        // second, some 15 frames, ahead of it, so the emitter must outlast the 3 frames after the
        // switch-off and be over after 18.
        Run(6);
        EXPECT_GT(SliceCount(), 0);
        EXPECT_TRUE(effect->Deactivate());
        EXPECT_TRUE(effect->IsAlive());
        Run(3);
        EXPECT_TRUE(effect->IsAlive());
        Run(15);
        EXPECT_FALSE(effect->IsAlive());
        // Destroy only takes effect with the next frame, so one has to run before the slices are
        // counted.
        object->Destroy();
        Run(1);
        EXPECT_EQ(SliceCount(), 0);
    }
}

TEST_F(EasyParticleTest, AnEmitterWithoutItsLocatorNeverPlays) {
    const Log::ExpectedErrors faults;
    const auto source = Template::FromBytes("Lost", R"(
        <EffectEasyParticle_Base name="Lost" material="0 ORDINARY ADDITIVE ZTEST_OFF" initParam="4">
          <Set field="m_rule" birthRate="1" color="#ffffff" UV="fx_glow 0 0 1 1"/>
        </EffectEasyParticle_Base>)");
    const Ref<SceneObject> object = source->Instantiate();
    const auto effect = object->GetComponent<BuilderEffect>();
    EXPECT_TRUE(effect->IsBroken());
    // Activating a broken emitter must neither fail nor start it, even with a birthRate that would
    // fill the pool at once.
    effect->Activate();
    Run(2);
    EXPECT_FALSE(effect->Request());
    object->DestroyNow();
    EXPECT_EQ(SliceCount(), 0);
}

TEST_F(EasyParticleTest, PathParticlesSitOnTheirPathPlusTheEmitter) {
    EffectEasyParticle_Path_Builder builder;
    ASSERT_TRUE(builder.Construct(Style(), {.m_particleCount = 1}));
    auto rule = std::make_shared<EffectEasyParticlePathRule>();
    rule->birthRate = 1;
    rule->birthRadius = rule->deadRadius = RangeF::zero;
    rule->birthWidth = rule->deadWidth = rule->birthHeight = rule->deadHeight = {0.1f, 0.1f};
    rule->lifeSpanSec = {1, 1};
    rule->color = {ColorSet{}};
    rule->UV = {std::make_shared<UVRect>()};
    builder.SetRule(rule);
    const auto path = std::make_shared<PathPoints>(PathPoints{{{Vector3(0, 3, 0)}}});
    // The builder keeps the path by pointer and reads path and offset anew in each Update. That is
    // why changing the point through this pointer moves a particle already born, from (1, 3, 0) to
    // (2, 4, 0).
    builder.SetPath(path);
    builder.SetOffset({1, 0, 0});
    builder.Request();
    Run(1);
    builder.Update();
    EXPECT_EQ(builder.Quads().GetPos(0), Vector3(1, 3, 0));
    builder.SetOffset({2, 0, 0});
    (*path)[0].point[0] = {0, 4, 0};
    builder.Update();
    EXPECT_EQ(builder.Quads().GetPos(0), Vector3(2, 4, 0));
    builder.Dest();
}

}  // namespace
}  // namespace tw
