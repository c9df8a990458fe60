// The enemies' lightning, ground bursts and bell waves: their runs, the values they derive, and a blind template.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/Scenes.h"
#include "game/effects/EffectScene.h"
#include "game/effects/composite/EffectEnemy_Chimera_Charge.h"
#include "game/effects/composite/EffectEnemy_Chimera_Lightning.h"
#include "game/effects/composite/EffectEnemy_Dragon_Breath.h"
#include "game/effects/composite/EffectEnemy_Dragon_Wing.h"
#include "game/effects/composite/EffectEnemy_Gargoyle_BellWave.h"
#include "game/effects/composite/EffectEnemy_Golem_Beam.h"
#include "game/effects/composite/EffectEnemy_Golem_GroundBurst.h"
#include "game/effects/composite/EffectEnemy_LastBoss_Beam.h"
#include "game/effects/composite/EffectEnemy_Lich_Spirit.h"
#include "game/effects/composite/EffectEnemy_Lizard_Transfix.h"
#include "game/effects/composite/EffectEnemy_Skeleton_Fang.h"
#include "game/effects/composite/EffectEnemy_Tiger_Howling.h"

namespace tw {
namespace {

// Runs enemy effects from template text. A test loads one, activates it, steps the world by
// frames, and reads the rules and particles that the effect's builder holds.
class EnemyEffectsTest : public EffectScene {
protected:
    // The effects draw their sparks and bands from the shared source, which the program seeds at random: a fixed seed
    // keeps a test from meeting, once in many runs, a second in which no spark happens to be born.
    EnemyEffectsTest() { Random::Shared().Seed(kSeed); }

    static constexpr uint64_t kSeed = 20270102;

    // Steps the world once before handing the effect over, so its set-up is done before Activate
    // and the frames a test counts begin with its own first Run. The text's root element must be
    // the component T.
    template <class T>
    Ref<T> Load(const std::string& text) {
        const Ref<SceneObject> object = Scenes::LoadText("Enemy", text);
        World::Step();
        return object->GetComponent<T>();
    }
};

// A run of attributes to splice into an open Set tag. It has no space in front, so the text before
// it must end with one.
constexpr const char* kBolt = R"(lightningUVRect="fx_band 0 0 1 1" lightningColor="#ffffff" flashColor="#8080ff")";

// `extra` goes into the root tag and by default names the material. An empty string leaves the
// material out, which gives a charge without a renderer.
std::string Charge(const std::string& extra = R"( material="0 ORDINARY ADDITIVE ZTEST_OFF")") {
    return R"(<EffectEnemy_Chimera_Charge name="Charge" lightningCount="3")" + extra + R"(>
          <Set field="m_rule" radius="0.5" lightningWidth="0.1" lightningLength="0.4" )" +
           kBolt + R"( dimLightUVRect="fx_glow 0 0 1 1" dimLightColor="#8080ff80"/>
          <EffectLocator name="Charge" at="1 0 0"/>
        </EffectEnemy_Chimera_Charge>)";
}

TEST_F(EnemyEffectsTest, AChargeLaunchesABoltAFrameNearTheZAxisAndDiesOutAfterItsRequests) {
    const auto charge = Load<EffectEnemy_Chimera_Charge>(Charge());
    const auto& builder = charge->GetBuilder();
    const auto& bolts = builder.Lightning();
    ASSERT_EQ(bolts.size(), 3u);
    charge->Activate();
    for (int frame = 1; frame <= 3; ++frame) {
        Run(1);
        // The shortest life, 0.1 seconds, is three frames at 30 a second, so the first bolt still
        // burns when the third is launched and the count equals the frame.
        const auto alive = std::ranges::count_if(bolts, [](const auto& b) { return b->IsAlive(); });
        EXPECT_EQ(alive, frame) << "one bolt is launched a frame, in order";
    }
    EXPECT_TRUE(builder.DimLight().enabled());
    // The light flickers around the rule's radius, 0.5, so its width is only held to within 2.1
    // percent, about 0.01.
    EXPECT_NEAR(builder.DimLight().Billboard(0).width, 0.5f, 0.5f * 0.021f);
    // Fixed for the run; the life is drawn afresh at each launch, within 0.1 to 0.2 seconds.
    EXPECT_FLOAT_EQ(builder.LightningRule().widthRange.max, 0.1f * 1.2f);
    // The zigzag may reach 0.4 of the template's length of 0.4, which is 0.16; the width checked
    // above may grow by a fifth, from 0.1 to 0.12.
    EXPECT_FLOAT_EQ(builder.LightningRule().zigzagRange.max, 0.4f * 0.4f);
    EXPECT_GE(builder.LightningRule().updateFrameTiming, 0.1f);
    EXPECT_LE(builder.LightningRule().updateFrameTiming, 0.2f);
    for (const auto& bolt : bolts) {
        // Angles below 6.3 degrees keep each bolt close to the z axis through the charge, within the radius.
        const Vector3 along = bolt->EndPoint() - bolt->StartPoint();
        const float length = glm::length(along);
        // A bolt is drawn between half and one and a half times the template's length, here 0.2 to
        // 0.6.
        EXPECT_GE(length, 0.4f * 0.5f - 1e-5f);
        EXPECT_LE(length, 0.4f * 1.5f + 1e-5f);
        // The cosine of 6.3 degrees is about 0.994, so 0.98 leaves a margin and still fails a bolt
        // that leaves the axis.
        EXPECT_GT(along.z / length, 0.98f);
        const Vector3 middle = (bolt->StartPoint() + bolt->EndPoint()) * 0.5f;
        // The longer the bolt, the nearer its middle lies to the locator: a length of 0.2 puts it
        // 0.3 away, and one above the radius of 0.5 puts it on the locator itself.
        EXPECT_NEAR(glm::distance(middle, Vector3(1, 0, 0)), std::max(0.0f, 0.5f - length), 1e-4f);
    }

    // Once the requests stop no bolt is launched again; the light flickers on until the last bolt is out.
    charge->Deactivate();
    // No bolt lives longer than 0.2 seconds, so six frames and two to spare see the last one out.
    Run(kFps * 0.2f + 2);
    EXPECT_FALSE(charge->IsAlive());
    EXPECT_FALSE(builder.DimLight().enabled());
    EXPECT_TRUE(std::ranges::none_of(bolts, [](const auto& b) { return b->IsAlive(); }));
    charge->Object()->DestroyNow();
    Run(1);
    // The shared renderers outlive the effect, so a slice that it did not give back would still be
    // counted here.
    EXPECT_EQ(SliceCount(), 0);
}

std::string Launch() {
    return std::string(R"(<EffectEnemy_Chimera_LightningLaunch name="Launch" material="0 ORDINARY ADDITIVE ZTEST_OFF"
                  lightningLineCount="2" lightningJointCount="6">
          <Set field="m_rule" width="0.1" length="2" rippleSize="0.6" )") +
           kBolt + R"( rippleUVRect="fx_glow 0 0 1 1" rippleColor="#ffffff"/>
          <EffectLocator name="Mane" at="0 -1 0" rotation="0 0 90"/>
        </EffectEnemy_Chimera_LightningLaunch>)";
}

TEST_F(EnemyEffectsTest, ALaunchedBoltLeavesAlongTheLocatorsUpAndPlaysOnce) {
    const auto launch = Load<EffectEnemy_Chimera_LightningLaunch>(Launch());
    const auto& builder = launch->GetBuilder();
    launch->Activate();
    Run(1);
    ASSERT_TRUE(launch->IsAlive());
    // Turned 90 degrees about z, the locator's up points along -x.
    EXPECT_NEAR(glm::distance(builder.Lightning().StartPoint(), Vector3(0, -1, 0)), 0, 1e-5f);
    // Up, (0, 1, 0), turned by 90 degrees becomes (-1, 0, 0). The length of 2 from (0, -1, 0) then
    // ends at (-2, -1, 0).
    EXPECT_NEAR(glm::distance(builder.Lightning().EndPoint(), Vector3(-2, -1, 0)), 0, 1e-5f);
    EXPECT_TRUE(builder.Ripple().IsAlive());
    // The ripple's final radius is the template's rippleSize as it stands.
    EXPECT_FLOAT_EQ(builder.Ripple().Params()[0].deadRadius, 0.6f);
    EXPECT_FALSE(launch->Request()) << "a run cannot be restarted while it lasts";

    Run(kFps * 0.3f + 2);
    EXPECT_FALSE(launch->IsAlive());
    // The effect drops its own activation without a Deactivate. If it did not, the three frames
    // that follow would bring a new bolt.
    EXPECT_FALSE(launch->IsActive());
    Run(3);
    EXPECT_FALSE(builder.Lightning().IsAlive()) << "a one-shot effect does not start again by itself";
    launch->Object()->DestroyNow();
    Run(1);
    EXPECT_EQ(SliceCount(), 0);
}

TEST_F(EnemyEffectsTest, WithoutACameraNeitherBoltStarts) {
    const auto launch = Load<EffectEnemy_Chimera_LightningLaunch>(Launch());
    // The camera goes only after the template has loaded, so it is the start of a run that must
    // refuse and not the loading.
    World::Find("Cameras")->DestroyNow();
    Run(1);
    launch->Activate();
    Run(2);
    EXPECT_FALSE(launch->IsAlive());
    EXPECT_FALSE(launch->GetBuilder().Lightning().IsAlive());
}

TEST_F(EnemyEffectsTest, AStrikeFallsStraightDownAndThrowsItsWholeBurstAtOnce) {
    // The locator is turned as in the launch test, to show that a strike ignores the turn: along
    // the locator's up, the far end would lie at x = -2.5 and not above the ground point.
    const auto strike = Load<EffectEnemy_Chimera_LightningStrike>(std::string(R"(
        <EffectEnemy_Chimera_LightningStrike name="Strike" material="0 ORDINARY ADDITIVE ZTEST_OFF"
                  lightningLineCount="2" lightningJointCount="6" particleCount="12">
          <Set field="m_rule" width="0.1" length="3" particleBurstSize="2" )") +
                                                                  kBolt + R"( particleUVRect="fx_spark 0 0 1 1"
               particleColor="#ffffff"/>
          <EffectLocator name="Ground" at="0.5 -1 0" rotation="0 0 90"/>
        </EffectEnemy_Chimera_LightningStrike>)");
    const auto& builder = strike->GetBuilder();
    strike->Activate();
    Run(1);
    ASSERT_TRUE(strike->IsAlive());
    // Straight down in the world, whatever the locator's turn.
    EXPECT_NEAR(glm::distance(builder.Lightning().StartPoint(), Vector3(0.5f, 2, 0)), 0, 1e-5f);
    // The strike ends at the locator, and its start lies the length of 3 above it, at -1 + 3 = 2.
    EXPECT_NEAR(glm::distance(builder.Lightning().EndPoint(), Vector3(0.5f, -1, 0)), 0, 1e-5f);
    const auto& sparks = builder.Particle().Params();
    // A lifeSpanRate above 0 marks a living particle, here and in the tests below. After one step
    // no slot of the pool is idle, so the burst is not spread over frames.
    EXPECT_TRUE(std::ranges::all_of(sparks, [](const auto& p) { return p.lifeSpanRate > 0; }));
    EXPECT_FLOAT_EQ(builder.ParticleRule().gravity.min, 8);
    EXPECT_FLOAT_EQ(builder.ParticleRule().velocty.max, 8);
    // The bolt is out after 0.3 seconds, the sparks after a second; then the run is over.
    Run(kFps / 2);
    EXPECT_FALSE(builder.Lightning().IsAlive());
    EXPECT_TRUE(strike->IsAlive());
    Run(kFps / 2 + 2);
    EXPECT_FALSE(strike->IsAlive());
    EXPECT_FALSE(strike->IsActive());
}

// The run starts at (-1, -1, 0) and the caller picks its end, either a path along x or the same
// point again. Smoke and burst have a style each, so the effect holds slices in two renderers.
std::string Burst(const char* end) {
    return std::string(R"(<EffectEnemy_Golem_GroundBurst name="Burst" materialSmoke="0 ORDINARY BLEND ZTEST_OFF"
                  materialBurst="0 ORDINARY ADDITIVE ZTEST_OFF" smokeCount="8" burstCount="6">
          <Set field="m_rule" width="0.4" length="1" moveLifeSpanSec="0.5" burstLifeSpanSec="0.3"
               smokeColor="#808080" smokeUVRect="fx_smoke 0 0 1 1" burstColor="#ffc080"
               burstUVRect="fx_band 0 0 1 1"/>
          <EffectLocator name="Fists" at="-1 -1 0"/><EffectLocator name="Target" at=")") +
           end + R"("/>
        </EffectEnemy_Golem_GroundBurst>)";
}

TEST_F(EnemyEffectsTest, AGroundBurstRunsFromStartToEndRaisingBothCrawlsAndFollowsItsLocators) {
    const auto burst = Load<EffectEnemy_Golem_GroundBurst>(Burst("1 -1 0"));
    const auto& builder = burst->GetBuilder();
    burst->Activate();
    Run(1);
    ASSERT_TRUE(burst->IsAlive());
    // The first step raises the first ribbons at the start itself.
    const auto born = [](const auto& crawl) {
        // Collects where the living ribbons were raised, in pool order. The list may be empty, so
        // check that before taking its first entry.
        std::vector<Vector3> at;
        for (const auto& p : crawl.Params())
            if (p.lifeSpanRate > 0) at.push_back(p.basePos);
        return at;
    };
    ASSERT_FALSE(born(builder.Smoke()).empty());
    ASSERT_FALSE(born(builder.Burst()).empty());
    // Ribbons are scattered by up to a tenth of the width, 0.04, around the moving point, which
    // has not left the start by more than that allows.
    EXPECT_NEAR(born(builder.Smoke())[0].x, -1, 0.4f * 0.1f + 1e-5f);
    EXPECT_FLOAT_EQ(builder.SmokeRule().deadHeight.max, 1.2f);
    // The ribbons live by burstLifeSpanSec, 0.3, and not by the 0.5 seconds that the point takes
    // to travel.
    EXPECT_FLOAT_EQ(builder.SmokeRule().lifeSpanSec, 0.3f);
    EXPECT_FALSE(burst->Request());

    // Halfway through, the point is halfway, and moving the end moves it.
    Run(kFps / 4 - 1);
    // The rate falls from 1 to 0 over the 15 frames of the move. A quarter second rounds down to 7
    // frames, so the reading may miss the half by one frame, 1/15.
    EXPECT_NEAR(builder.LifeSpanRate(), 0.5f, 1.0f / (kFps * 0.5f) + 1e-4f);
    // Lifts the end from y = -1 to 1 in the middle of the run. A path fixed at the start would
    // keep its ribbons down at -1.
    burst->Object()->Find("Target")->SetPosition({1, 1, 0});
    Run(kFps / 4 + 2);
    // A rate below 0 means that the point has arrived; the ribbons it raised are still alive and
    // are measured next.
    EXPECT_LT(builder.LifeSpanRate(), 0);
    float highest = -1;
    for (const Vector3& at : born(builder.Burst())) highest = std::max(highest, at.y);
    // The last ribbons are raised close to the new end, so the highest one must have passed well
    // above the height of 0 where a late turn would leave it.
    EXPECT_GT(highest, 0.5f);

    // The point has arrived: no new ribbons, and the run ends when the last has died.
    Run(kFps * 0.3f + 2);
    EXPECT_FALSE(burst->IsAlive());
    EXPECT_FALSE(burst->IsActive());
    burst->Object()->DestroyNow();
    Run(1);
    EXPECT_EQ(SliceCount(), 0);
}

TEST_F(EnemyEffectsTest, ABurstWhoseEndsMeetRaisesEveryRibbonAtThatPoint) {
    // A path of no length has no direction to normalise. EXPECT_NEAR also fails on a NaN, so a
    // division by that length would show here.
    const auto burst = Load<EffectEnemy_Golem_GroundBurst>(Burst("-1 -1 0"));
    burst->Activate();
    Run(kFps / 2);
    for (const auto& p : burst->GetBuilder().Smoke().Params()) {
        if (p.lifeSpanRate > 0) {
            EXPECT_NEAR(p.basePos.x, -1, 0.4f * 0.1f + 1e-5f);
        }
    }
}

// `shockwaves` is the number of spray lines, and 0 builds the beam without a shockwave. `ground`
// is the height that the beam must pierce before it sprays.
std::string Beam(const char* start, const char* end, int shockwaves, float ground = 0) {
    return std::string(R"(<EffectEnemy_Golem_Beam name="Beam" material="0 ORDINARY ADDITIVE ZTEST_OFF" rippleCount="2"
                  shockwaveCount=")") +
           std::to_string(shockwaves) + R"(">
          <Set field="m_rule" width="0.2" rippleSize="0.5" rippleCycleSpanSec="0.4" groundHeight=")" +
           std::to_string(ground) + R"(" beamColor="#ff8040ff" beamUVRect="fx_glow 0 0 1 1"
               rippleUVRect="fx_glow 0 0 1 1" rippleColor="#ffffff" shockwaveUVRect="fx_band 0 0 1 1"
               shockwaveColor="#ffffff"/>
          <EffectLocator name="Eye" at=")" +
           start + R"("/><EffectLocator name="Ground" at=")" + end + R"("/>
        </EffectEnemy_Golem_Beam>)";
}

// Reads `wave` without a check, so the beam must come from a template with at least one shockwave
// line.
int LivingLines(const EffectLandCrawlTracerShockwaveBuilder* wave) {
    return static_cast<int>(std::ranges::count_if(wave->Params(), [](const auto& p) { return p.lifeSpanRate > 0; }));
}

TEST_F(EnemyEffectsTest, ABeamFadesInFollowsItsEndsAndSpraysTheGroundOnlyAtFullStrength) {
    const auto beam = Load<EffectEnemy_Golem_Beam>(Beam("0 2 0", "0 -2 0", 5));
    const auto& builder = beam->GetBuilder();
    ASSERT_TRUE(builder.Shockwave());
    beam->Activate();
    Run(1);
    // Two steps of a quarter second up at each request, one down at each step.
    EXPECT_NEAR(builder.AlphaRate(), 1.0f / (kFps * 0.25f), 1e-5f);
    // One step is 1 / 7.5, since a quarter second is 7.5 frames. The beam therefore shows from its
    // first frame, at an alpha of about 0.13.
    EXPECT_TRUE(builder.Lines().enabled());
    EXPECT_EQ(LivingLines(builder.Shockwave()), 0) << "no spray before the beam is at full strength";
    Run(kFps / 4 + 1);
    // Nine frames have passed, enough for the alpha to reach 1 between the two steps up and the
    // step down.
    EXPECT_GT(LivingLines(builder.Shockwave()), 0);
    // The spray rises where the beam crosses height 0, a little below it.
    for (const auto& p : builder.Shockwave()->Params()) {
        if (p.lifeSpanRate > 0) {
            EXPECT_NEAR(p.basePos.y, -0.2f * 0.15f, 1e-4f);
        }
    }
    // The end follows its locator.
    beam->Object()->Find("Ground")->SetPosition({0, 1, 0});
    Run(1);
    const auto& vertices = builder.Lines().Buffers().at(0)->vertices;
    // Vertices 3 and 7 are the two corners at the beam's far end, so their middle is the point
    // that the beam reaches, whatever its width and facing.
    EXPECT_NEAR(glm::distance((vertices[3] + vertices[7]) * 0.5f, Vector3(0, 1, 0)), 0, 1e-4f);

    beam->Deactivate();
    // Without requests only the step down is left. Eight frames of 1 / 7.5 each bring the alpha to
    // 0 from any height, and it stops there.
    Run(kFps / 4 + 1);
    EXPECT_FLOAT_EQ(builder.AlphaRate(), 0);
    // The ripples and spray lines already born have lives of their own, so the effect gets another
    // second before it must be dead.
    Run(kFps);
    EXPECT_FALSE(beam->IsAlive());
    EXPECT_FALSE(builder.Lines().enabled());
    beam->Object()->DestroyNow();
    Run(1);
    EXPECT_EQ(SliceCount(), 0);
}

TEST_F(EnemyEffectsTest, ABeamThatDoesNotEnterTheGroundOrHasNoShockwaveNeverSprays) {
    struct Case {
        const char* name;
        const char* start;
        const char* end;
        float ground;
    };
    // The beam ends above the ground, starts below it, or passes through it. The third case moves
    // the ground to 1, between the beam's ends at 2 and 0.5.
    for (const Case& c : {Case{"above", "0 2 0", "0 0.5 0", 0}, Case{"below", "0 -0.5 0", "0 -2 0", 0},
                          Case{"raised ground", "0 2 0", "0 0.5 0", 1}}) {
        SCOPED_TRACE(c.name);
        const auto beam = Load<EffectEnemy_Golem_Beam>(Beam(c.start, c.end, 5, c.ground));
        beam->Activate();
        Run(kFps);
        // Only the third case has its ground at 1, so this also tells which case must spray.
        const bool enters = c.ground == 1;
        EXPECT_EQ(LivingLines(beam->GetBuilder().Shockwave()) > 0, enters);
        if (enters) {
            // Tested against the ground's height, placed where the line crosses 0: the end, clamped.
            for (const auto& p : beam->GetBuilder().Shockwave()->Params()) {
                if (p.lifeSpanRate > 0) {
                    // The line from 2 to 0.5 never gets down to 0, so the spray is held at the
                    // end, 0.5, and lowered by 0.15 of the width: 0.47.
                    EXPECT_NEAR(p.basePos.y, 0.5f - 0.2f * 0.15f, 1e-4f);
                }
            }
        }
        beam->Object()->DestroyNow();
    }
    const auto bare = Load<EffectEnemy_Golem_Beam>(Beam("0 2 0", "0 -2 0", 0));
    EXPECT_FALSE(bare->GetBuilder().Shockwave());
    bare->Activate();
    Run(kFps);
    EXPECT_TRUE(bare->IsAlive());
    // A beam that is held does not read 1: the request fills the alpha to 1 and the step of the
    // same frame takes 1 / 7.5 off, which leaves about 0.87.
    EXPECT_FLOAT_EQ(bare->GetBuilder().AlphaRate(), 1 - 1.0f / (kFps * 0.25f));
}

TEST_F(EnemyEffectsTest, ABeamOfNoLengthClampsItsCapsToTheEnds) {
    // With both ends on one point the beam has no direction, and dividing by its length would put
    // NaN or infinity into the vertices.
    const auto beam = Load<EffectEnemy_Golem_Beam>(Beam("0.5 0 0", "0.5 0 0", 0));
    beam->Activate();
    Run(2);
    const auto& vertices = beam->GetBuilder().Lines().Buffers().at(0)->vertices;
    for (const Vector3& v : vertices) EXPECT_FALSE(std::isnan(v.x) || std::isinf(v.x));
}

TEST_F(EnemyEffectsTest, ABellKeepsItsWavesEvenlySpacedAndItsSparksFlying) {
    const auto bell = Load<EffectEnemy_Gargoyle_BellWave>(R"(
        <EffectEnemy_Gargoyle_BellWave name="Bell" material="0 ORDINARY ADDITIVE ZTEST_OFF" waveCount="3"
                  sparkCount="20">
          <Set field="m_rule" size="1" unitLifeSpanSec="0.25" waveUVRect="fx_glow 0 0 1 1" waveColor="#ffffff"
               sparkUVRect="fx_spark 0 0 1 1" sparkColor="#ffffff"/>
          <EffectLocator name="Bell"/>
        </EffectEnemy_Gargoyle_BellWave>)");
    const auto& builder = bell->GetBuilder();
    bell->Activate();
    Run(kFps);
    const auto living = [](const auto& params) {
        return std::ranges::count_if(params, [](const auto& p) { return p.lifeSpanRate > 0; });
    };
    // After a second, longer than one wave's life, the pool has gone round and every slot is still
    // in use.
    EXPECT_EQ(living(builder.Waves().Params()), 3);
    // Three waves at 0.25 seconds apiece give each a life of 0.75, so a new one can start every
    // quarter second just as the oldest dies, which keeps the gaps even.
    EXPECT_FLOAT_EQ(builder.WaveRule().lifeSpanSec, 0.75f);
    EXPECT_FLOAT_EQ(builder.WaveRule().deadSize.max, 1.2f);
    // A spark a frame, each living 0.3 to 0.35 seconds.
    EXPECT_FLOAT_EQ(builder.SparkRule().birthRate, 1.0f / 20);
    EXPECT_NEAR(builder.SparkRule().velocity.min, 2 / 0.3f, 1e-4f);
    // One spark a frame with a life of at least nine frames keeps about nine in the air; one is
    // allowed for the frame in which a spark dies.
    EXPECT_GE(living(builder.Sparks().Params()), kFps * 0.3f - 1);

    bell->Deactivate();
    // A second outlasts both the waves' 0.75 and the sparks' 0.35, so whatever still lives must
    // have been born after the requests stopped.
    Run(kFps);
    EXPECT_FALSE(bell->IsAlive());
    EXPECT_EQ(living(builder.Waves().Params()), 0);
    EXPECT_EQ(living(builder.Sparks().Params()), 0);
}

constexpr const char* kBreath = R"(
    <EffectEnemy_Dragon_Breath name="Breath" materialSmoke="0 ORDINARY BLEND ZTEST_OFF"
              materialFlame="0 ORDINARY ADDITIVE ZTEST_OFF">
      <Set field="m_initParam" m_smokeCount="6" m_flameCount="8"/>
      <Set field="m_rule" size="2" baseLifeSpanSec="0.5" baseRotSpeed="90" smokeUVRect="fx_smoke 0 0 1 1"
           smokeColor="#404040" flameUVRect="fx_glow 0 0 1 1" flameColor="#ff8000"/>
      <EffectLocator name="Jaws" at="1 0 3"/>
    </EffectEnemy_Dragon_Breath>)";

TEST_F(EnemyEffectsTest, BreathPuffsComeOutHalfwayBetweenTheCameraAndTheJaws) {
    const auto breath = Load<EffectEnemy_Dragon_Breath>(kBreath);
    const auto& builder = breath->GetBuilder();
    breath->Activate();
    Run(1);
    ASSERT_TRUE(breath->IsAlive());
    // The camera stands at (0, 0, -5).
    const Vector3 midway(0.5f, 0, -1);
    // The smoke and flame have separate pools and styles but come out of the same point, so the
    // first puff of each is held to the same bound.
    for (const auto* tracer : {&builder.Smoke(), &builder.Flame()}) {
        const auto& puff = tracer->Params()[0];
        EXPECT_GT(puff.lifeSpanRate, 0);
        // Within the birth radius and a frame's drift, both a tenth of the size.
        EXPECT_LE(glm::distance(puff.pos, midway), 0.2f + 0.2f + 1e-5f);
    }
    // The two lives lie a tenth below and above the base of 0.5 seconds, so the flame outlasts the
    // smoke.
    EXPECT_FLOAT_EQ(builder.SmokeRule().lifeSpanSec, 0.45f);
    EXPECT_FLOAT_EQ(builder.FlameRule().lifeSpanSec, 0.55f);
    EXPECT_FLOAT_EQ(builder.FlameRule().deadSize.max, 2.5f);
    // The base speed of 90 becomes a range on both sides of 0, so a flame may turn either way.
    EXPECT_FLOAT_EQ(builder.FlameRule().rotSpeed->min, -90);

    breath->Deactivate();
    // The flame's 0.55 seconds is the longer life, so the wait is measured by it.
    Run(kFps * 0.55f + 2);
    EXPECT_FALSE(breath->IsAlive());

    // Without a camera nothing comes out, and the effect does not come alive.
    World::Find("Cameras")->DestroyNow();
    Run(1);
    breath->Activate();
    Run(2);
    // The effect has played once with a camera, so one that it had kept from that run would bring
    // it alive here.
    EXPECT_FALSE(builder.IsAlive());
    EXPECT_FALSE(breath->Request());
}

TEST_F(EnemyEffectsTest, AFireBallsSmokeAndFireShareOneRule) {
    // Radius and speed are both 0, so the puffs stay on the locator and their place can be checked
    // exactly.
    const auto ball = Load<EffectEnemy_Dragon_FireBall>(R"(
        <EffectEnemy_Dragon_FireBall name="Ball" materialSmoke="0 ORDINARY BLEND ZTEST_OFF"
                  materialFire="0 ORDINARY ADDITIVE ZTEST_OFF">
          <Set field="m_initParam" m_smokeCount="3" m_fireCount="5"/>
          <Set field="m_rule" birthSize="0.5 0.5" deadSize="1 1" birthRadius="0 0" speed="0 0" lifeSpanSec="0.5" color="#ffffff"
               UV="fx_glow 0 0 1 1"/>
          <EffectLocator name="Core" at="0 1 0"/>
        </EffectEnemy_Dragon_FireBall>)");
    const auto& builder = ball->GetBuilder();
    ball->Activate();
    Run(kFps);
    const auto living = [](const auto& tracer) {
        return std::ranges::count_if(tracer.Params(), [](const auto& p) { return p.lifeSpanRate > 0; });
    };
    // The rule is shared but the pools are not: each fills up to its own count, 3 for the smoke
    // and 5 for the fire.
    EXPECT_EQ(living(builder.Smoke()), 3);
    EXPECT_EQ(living(builder.Fire()), 5);
    EXPECT_NEAR(builder.Fire().Params()[0].pos.y, 1, 1e-5f);
    ball->Deactivate();
    Run(kFps / 2 + 2);
    EXPECT_FALSE(ball->IsAlive());
    ball->Object()->DestroyNow();
    Run(1);
    EXPECT_EQ(SliceCount(), 0);
}

// The hand is fixed at a height of 2 and the caller sets where the beam ends. A count of 0 builds
// it without a shockwave, as with the golem's beam.
std::string BossBeam(const char* end, int shockwaves) {
    return std::string(R"(<EffectEnemy_LastBoss_Beam name="Boss" materialAxis="0 ORDINARY ADDITIVE ZTEST_OFF"
                  materialEdge="0 ORDINARY BLEND ZTEST_OFF" shockwaveCount=")") +
           std::to_string(shockwaves) + R"(">
          <Set field="m_rule" widthAxis="0.1" widthEdge="0.4" rippleSize="0.5" rippleCycleSpanSec="0.4"
               beamAxisColor="#ffffff" beamAxisUVRect="fx_glow 0 0 1 1" beamEdgeColor="#8040ff80"
               beamEdgeUVRect="fx_glow 0 0 1 1" rippleUVRect="fx_glow 0 0 1 1" rippleColor="#ffffff"
               shockwaveUVRect="fx_band 0 0 1 1" shockwaveColor="#ffffff"/>
          <EffectLocator name="Hand" at="0 2 0"/><EffectLocator name="Ground" at=")" +
           end + R"("/>
        </EffectEnemy_LastBoss_Beam>)";
}

TEST_F(EnemyEffectsTest, TheLastBossBeamSpraysWhereItPiercesTheGroundAndKeepsItsFadeAcrossAKill) {
    const auto beam = Load<EffectEnemy_LastBoss_Beam>(BossBeam("0 -2 0", 4));
    const auto& builder = beam->GetBuilder();
    beam->Activate();
    // Nine frames bring the fade to its held level, one step below 1.
    Run(kFps / 4 + 2);
    EXPECT_FLOAT_EQ(builder.AlphaRate(), 1 - 1.0f / (kFps * 0.25f));
    EXPECT_TRUE(builder.Axis().enabled() && builder.Edge().enabled());
    ASSERT_TRUE(builder.Shockwave());
    const auto& lines = builder.Shockwave()->Params();
    ASSERT_TRUE(std::ranges::any_of(lines, [](const auto& p) { return p.lifeSpanRate > 0; }));
    for (const auto& p : lines) {
        if (p.lifeSpanRate > 0) {
            // The spray starts 0.15 of the edge's width of 0.4 below height 0, at -0.06; the
            // narrower axis has no part in it.
            EXPECT_NEAR(p.basePos.y, -0.15f * 0.4f, 1e-4f);
        }
    }
    // A kill leaves the fade as it was, and the next run starts from it.
    const float before = builder.AlphaRate();
    beam->Kill();
    EXPECT_FALSE(builder.Axis().enabled());
    EXPECT_FLOAT_EQ(builder.AlphaRate(), before);
    beam->Activate();
    Run(1);
    // From the kept level the two steps up fill the alpha to 1 and one comes off, so the first
    // frame reads about 0.87. A fade that had been reset would read about 0.13.
    EXPECT_FLOAT_EQ(builder.AlphaRate(), 1 - 1.0f / (kFps * 0.25f));

    beam->Deactivate();
    Run(kFps / 4 + 1);
    EXPECT_FLOAT_EQ(builder.AlphaRate(), 0);
    Run(kFps);
    EXPECT_FALSE(beam->IsAlive());
    beam->Object()->DestroyNow();
    Run(1);
    EXPECT_EQ(SliceCount(), 0);

    // With the default count there is no shockwave, whatever the heights.
    const auto plain = Load<EffectEnemy_LastBoss_Beam>(BossBeam("0 -2 0", 0));
    EXPECT_FALSE(plain->GetBuilder().Shockwave());
    plain->Activate();
    Run(kFps / 2);
    // The effect must play on without its shockwave, so its steps have to allow for the missing
    // part.
    EXPECT_TRUE(plain->IsAlive());
}

TEST_F(EnemyEffectsTest, APoisonBlowBurnsAtItsCentreAndShedsDropsFromItsFixedRadius) {
    const auto blow = Load<EffectEnemy_LastBoss_PoisonBlow>(R"(
        <EffectEnemy_LastBoss_PoisonBlow name="Blow" material="0 ORDINARY ADDITIVE ZTEST_OFF">
          <Set field="m_rule" radius="0.4" coreUVRect="fx_glow 0 0 1 1" coreColor="#80ff40"
               particleUVRect="fx_spark 0 0 1 1" particleColor="#c0ff80"/>
          <EffectLocator name="Fist" at="0 1 0"/>
        </EffectEnemy_LastBoss_PoisonBlow>)");
    const auto& builder = blow->GetBuilder();
    blow->Activate();
    Run(kFps);
    ASSERT_TRUE(blow->IsAlive());
    EXPECT_FLOAT_EQ(builder.CoreRule().deadSize.max, 0.5f);
    EXPECT_FLOAT_EQ(builder.ParticleRule().gravity.min, 10);
    EXPECT_TRUE(builder.Core().Fire().IsAlive());
    // Only living puffs are measured, since the place of an unused slot says nothing about where
    // the core burns.
    for (const auto& puff : builder.Core().Smoke().Params()) {
        if (puff.lifeSpanRate > 0) {
            EXPECT_LE(glm::distance(puff.pos, Vector3(0, 1, 0)), 0.1f + 1e-5f);
        }
    }
    blow->Deactivate();
    Run(kFps);
    EXPECT_FALSE(blow->IsAlive());
    blow->Object()->DestroyNow();
    Run(1);
    EXPECT_EQ(SliceCount(), 0);
}

TEST_F(EnemyEffectsTest, ASpiritBurnsAtItsCentreAndThrowsSparksThatShrinkAsTheyFly) {
    const auto spirit = Load<EffectEnemy_Lich_Spirit>(R"(
        <EffectEnemy_Lich_Spirit name="Spirit" materialDecal="0 ORDINARY BLEND ZTEST_OFF"
                  materialAdditive="0 ORDINARY ADDITIVE ZTEST_OFF">
          <Set field="m_rule" radius="0.4" coreUVRect="fx_glow 0 0 1 1" coreColor="#a0c0ff"
               particleUVRect="fx_spark 0 0 1 1" particleColor="#e0f0ff"/>
          <EffectLocator name="Wisp" at="0 1 0"/>
        </EffectEnemy_Lich_Spirit>)");
    const auto& builder = spirit->GetBuilder();
    spirit->Activate();
    // Adds up over the frames, so one spark counts many times. It only proves that the checks
    // inside the loop had sparks to look at.
    int sparksSeen = 0;
    // Looks after every single frame, because a spark that sped up in mid-flight could be gone
    // again by the end of the second.
    for (int frame = 0; frame < kFps; ++frame) {
        Run(1);
        for (const auto& spark : builder.Particle().Params()) {
            if (spark.lifeSpanRate <= 0) continue;
            ++sparksSeen;
            // They leave at 7 to 8 radii a second and only slow down.
            EXPECT_LE(glm::length(spark.velocity), 8 * 0.4f + 1e-4f);
            EXPECT_GE(spark.birthWidth, 1.25f * 0.4f - 1e-5f);
            // A spark is born at least 0.5 wide and dies at 0.12, so it shrinks whatever width it
            // drew.
            EXPECT_FLOAT_EQ(spark.deadWidth, 0.3f * 0.4f);
        }
    }
    ASSERT_TRUE(spirit->IsAlive());
    EXPECT_GT(sparksSeen, 0);
    EXPECT_EQ(builder.Particle().GetCenterPos(), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(builder.CoreRule().deadSize.max, 0.5f);
    // The slowest start is 7 * 0.4 = 2.8 and the fastest allowed above is 3.2. The negative
    // acceleration below is what keeps sparks under that limit later on.
    EXPECT_FLOAT_EQ(builder.ParticleRule().velocty.min, 7 * 0.4f);
    EXPECT_FLOAT_EQ(builder.ParticleRule().accelerationRate.min, -1);
    EXPECT_TRUE(builder.Core().Fire().IsAlive());
    for (const auto& puff : builder.Core().Smoke().Params()) {
        if (puff.lifeSpanRate > 0) {
            EXPECT_LE(glm::distance(puff.pos, Vector3(0, 1, 0)), 0.1f + 1e-5f);
        }
    }
    spirit->Deactivate();
    Run(kFps);
    EXPECT_FALSE(spirit->IsAlive());
    spirit->Object()->DestroyNow();
    Run(1);
    EXPECT_EQ(SliceCount(), 0);
}

// `bands` goes into the template unchecked as the size of the pool, so a test can also pass a
// count that makes no sense.
std::string Wing(int bands, float life = 0.25f) {
    return R"(<EffectEnemy_Dragon_Wing name="Wing" material="0 ORDINARY ADDITIVE ZTEST_OFF">
          <Set field="m_initParam" m_windCount=")" +
           std::to_string(bands) + R"(" m_windVertexCount="12"/>
          <Set field="m_rule" baseRadius="1" baseHeight="2" baseLifeSpanSec=")" +
           std::to_string(life) + R"(" baseRotSpeed="100" windUVRect="fx_band 0 0 1 1" windColor="#ffffff"/>
          <EffectLocator name="Body" at="0 -1 0"/>
        </EffectEnemy_Dragon_Wing>)";
}

TEST_F(EnemyEffectsTest, WingBandsRiseAndWidenFromRangesOfFourNumbersAndLiveOutAfterTheRequests) {
    const auto wing = Load<EffectEnemy_Dragon_Wing>(Wing(4));
    const auto& builder = wing->GetBuilder();
    wing->Activate();
    Run(1);
    ASSERT_TRUE(wing->IsAlive());
    const auto& wind = builder.WindRule();
    // Four bands and a life of a quarter second start four bands a request: the whole pool at once.
    EXPECT_FLOAT_EQ(wind.birthRate, 1);
    EXPECT_EQ(std::ranges::count_if(builder.Wind().Params(), [](const auto& p) { return p.lifeSpanRate > 0; }), 4);
    EXPECT_FLOAT_EQ(wind.deadTopHeightRange.min, 2);
    // The dead height runs from the base of 2 to a fifth more, 2.4, while the top may open to one
    // and a half times the base radius.
    EXPECT_FLOAT_EQ(wind.deadTopHeightRange.max, 2.4f);
    EXPECT_FLOAT_EQ(wind.deadTopRadiusRange.max, 1.5f);
    EXPECT_FLOAT_EQ(wind.birthWidthRange.max, 2 * 0.1f * 1.2f);
    EXPECT_FLOAT_EQ(wind.lifeSpanSec.max, 0.25f * 1.2f);
    EXPECT_TRUE(wind.fadeInFlg && wind.replaceYZFlg);
    for (const auto& band : builder.Wind().Params()) {
        // Each band holds its birth value as min and its dead value as max: its top rises and opens out.
        EXPECT_LE(band.heightTop.min, 2 * 0.3f + 1e-5f);
        EXPECT_GE(band.heightTop.max, 2 - 1e-5f);
        EXPECT_GE(band.radiusTop.max, 1 - 1e-5f);
    }
    wing->Deactivate();
    // The longest life is 0.25 * 1.2 = 0.3 seconds, nine frames. The cast may cut a float just
    // under 9 down to 8, which the three spare frames make up for.
    Run(static_cast<int>(kFps * 0.25f * 1.2f) + 3);
    EXPECT_FALSE(wing->IsAlive());
    wing->Object()->DestroyNow();
    Run(1);
    EXPECT_EQ(SliceCount(), 0);
}

TEST_F(EnemyEffectsTest, AWingWithANegativeCountOrASpiritWithoutItsAdditiveSetShowsNothing) {
    // Stands before the loads, so that errors logged while the templates are being built fall
    // within its life too.
    const Log::ExpectedErrors faults;
    const auto wing = Load<EffectEnemy_Dragon_Wing>(Wing(-1));
    const auto spirit = Load<EffectEnemy_Lich_Spirit>(R"(
        <EffectEnemy_Lich_Spirit name="Half" materialDecal="0 ORDINARY BLEND ZTEST_OFF">
          <Set field="m_rule" radius="0.4" coreUVRect="fx_glow 0 0 1 1" coreColor="#a0c0ff"
               particleUVRect="fx_spark 0 0 1 1" particleColor="#e0f0ff"/>
          <EffectLocator name="Wisp"/>
        </EffectEnemy_Lich_Spirit>)");
    const std::vector<Ref<EffectBase>> effects{wing, spirit};
    for (const auto& effect : effects) effect->Activate();
    Run(3);
    // A count of -1 must end as an empty pool, which the later steps can walk without harm.
    EXPECT_TRUE(wing->GetBuilder().Wind().Params().empty());
    // The template names the decal style only. One missing style stops the whole spirit, so the
    // smoke of its core does not start either.
    EXPECT_FALSE(spirit->GetBuilder().Core().Smoke().IsAlive());
    ExpectKilledAndGone(effects);
}

// The locator is turned a quarter about y, so its forward is +x and differs from the world's.
// Rings that ignored the locator would travel along z.
std::string Howl(int rings) {
    return R"(<EffectEnemy_Tigar_Howling name="Howl" material="0 ORDINARY ADDITIVE ZTEST_OFF" rippleCount=")" +
           std::to_string(rings) + R"(">
          <Set field="m_rule" startRadius="0.2" endRadius="1" length="2" rippleUVRect="fx_glow 0 0 1 1"
               rippleColor="#ffffff"/>
          <EffectLocator name="Jaws" rotation="0 90 0"/>
        </EffectEnemy_Tigar_Howling>)";
}

TEST_F(EnemyEffectsTest, HowlingRingsTravelAlongTheJawsForwardAndKeepTheirWayWhenTheHeadTurns) {
    const auto howl = Load<EffectEnemy_Tigar_Howling>(Howl(6));
    const auto& builder = howl->GetBuilder();
    // As a share of the pool, 0.18 of six rings is 1.08, just enough for a whole ring at each
    // request.
    EXPECT_NEAR(builder.RippleRule().birthRate, 0.18f, 1e-6f);
    howl->Activate();
    Run(1);
    const auto& rings = builder.Ripple().Params();
    ASSERT_GT(rings[0].lifeSpanRate, 0) << "six rings give one at every request";
    EXPECT_NEAR(rings[0].deadHeight, 2, 1e-5f);
    // The radius at birth is the template's 0.2, give or take a twentieth.
    EXPECT_GE(rings[0].birthRadius, 0.19f - 1e-5f);
    EXPECT_LE(rings[0].birthRadius, 0.21f + 1e-5f);
    // The rings rise along their own up, which the quarter turn lays along the locator's forward, +x here.
    EXPECT_NEAR(glm::distance(rings[0].quat * Vector3(0, 1, 0), Vector3(1, 0, 0)), 0, 1e-4f);
    // Turns the head back to face +z between two births. The first ring keeps the turn it was born
    // with, and the second takes the new one.
    howl->Object()->Find("Jaws")->SetRotation(Euler({0, 0, 0}));
    Run(1);
    EXPECT_NEAR(glm::distance(rings[0].quat * Vector3(0, 1, 0), Vector3(1, 0, 0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(rings[1].quat * Vector3(0, 1, 0), Vector3(0, 0, 1)), 0, 1e-4f);
    howl->Deactivate();
    Run(kFps * 0.3f + 2);
    EXPECT_FALSE(howl->IsAlive());

    // Without rings in the template there is nothing to draw.
    const auto mute = Load<EffectEnemy_Tigar_Howling>(Howl(0));
    // No rings give a rate of exactly 0, so requests go through and bring nothing forth.
    EXPECT_FLOAT_EQ(mute->GetBuilder().RippleRule().birthRate, 0);
    mute->Activate();
    Run(3);
    EXPECT_TRUE(
        std::ranges::none_of(mute->GetBuilder().Ripple().Params(), [](const auto& p) { return p.lifeSpanRate > 0; }));
}

TEST_F(EnemyEffectsTest, ATransfixPulsesItsShellAndSpinsOneBandOfEachKindAtEveryRequest) {
    const auto gaze = Load<EffectEnemy_Lizard_Transfix>(R"(
        <EffectEnemy_Lizard_Transfix name="Gaze" material="0 ORDINARY ADDITIVE ZTEST_OFF" windCount="4">
          <Set field="m_rule" radius="0.5" length="1" shockwaveUVRect="fx_band 0 0 1 1" shockwaveColor="#ffffff"
               windUVRect="fx_band 0 0 1 1" windColor="#ffffff"/>
          <EffectLocator name="Eyes"/>
        </EffectEnemy_Lizard_Transfix>)");
    const auto& builder = gaze->GetBuilder();
    gaze->Activate();
    Run(1);
    ASSERT_TRUE(gaze->IsAlive());
    // The template's length of 1 is taken with the opposite sign, so the shell stretches the other
    // way along its axis.
    EXPECT_FLOAT_EQ(builder.ShockwaveRule().length, -1);
    EXPECT_NEAR(builder.ShockwaveRule().lifeSpanSec, 0.3f, 1e-6f);
    EXPECT_TRUE(builder.Shockwave().IsAlive());
    // The first band opens at the top and spins forwards, the second at the bottom and spins back.
    const auto& winds = builder.Wind().Params();
    // One request has filled two of the four slots, and the kinds take turns: even and odd bands
    // must not be mixed up when slots are reused.
    ASSERT_GT(winds[0].lifeSpanRate, 0);
    ASSERT_GT(winds[1].lifeSpanRate, 0);
    EXPECT_GE(winds[0].radiusTop.max, 1.5f - 1e-5f);
    // The closed end narrows to 0.05 while the open end reaches at least 1.5. The second band has
    // the same numbers with top and bottom exchanged.
    EXPECT_FLOAT_EQ(winds[0].radiusBottom.max, 0.05f);
    EXPECT_GT(winds[0].rotateSpeed.min, 0);
    EXPECT_FLOAT_EQ(winds[1].radiusTop.max, 0.05f);
    EXPECT_GE(winds[1].radiusBottom.max, 1.5f - 1e-5f);
    EXPECT_LT(winds[1].rotateSpeed.min, 0);
    gaze->Deactivate();
    Run(kFps);
    EXPECT_FALSE(gaze->IsAlive());
    gaze->Object()->DestroyNow();
    Run(1);
    EXPECT_EQ(SliceCount(), 0);
}

TEST_F(EnemyEffectsTest, FangsCloseInAndBurstIntoSparksAndARingOnceWhenTheyMeet) {
    const auto fang = Load<EffectEnemy_Skeleton_Fang>(R"(
        <EffectEnemy_Skeleton_Fang name="Fang" material="0 ORDINARY ADDITIVE ZTEST_OFF" sparkCount="6">
          <Set field="m_rule" baseSize="1" lifeSpanSec="0.2" fangColor="#ffffff" fangUVRect="fx_streak 0 0 1 1"
               shockwaveColor="#ffffff" shockwaveUVRect="fx_glow 0 0 1 1" sparkColor="#ffffff"
               sparkUVRect="fx_spark 0 0 1 1"/>
          <EffectLocator name="Prey"/>
        </EffectEnemy_Skeleton_Fang>)");
    const auto& builder = fang->GetBuilder();
    // Counts afresh at each call, so the same name serves for the frames before, at and after the
    // bite.
    const auto living = [&] {
        return std::ranges::count_if(builder.Sparks().Params(), [](const auto& p) { return p.lifeSpanRate > 0; });
    };
    fang->Activate();
    Run(1);
    ASSERT_TRUE(fang->IsAlive());
    // Asking again during a bite is refused, so requests cannot set the fangs back to the start.
    EXPECT_FALSE(fang->Request());
    // A bite of 0.2 seconds is six frames; the fangs meet as the rate crosses one half, in the third.
    Run(1);
    EXPECT_EQ(living(), 0);
    // The upper fang is still more than half a unit above the prey, so nothing may burst yet.
    EXPECT_GT(builder.Quads().Billboard(0).pos.y, 0.5f);
    Run(1);
    EXPECT_EQ(living(), 6) << "every spark bursts out at once";
    // The ring's rate starts at 1 in the very frame in which the sparks are born, and so stays in
    // step with them.
    EXPECT_FLOAT_EQ(builder.ShockwaveLifeSpanRate(), 1);
    Run(1);
    // Closed: the lower fang two thirds of the upper and mirrored.
    EXPECT_FLOAT_EQ(builder.Quads().Billboard(0).height, 1.25f);
    // 1.25 / 1.5 is about 0.83. The minus sign turns the picture upside down, and the width below
    // stays positive, so left and right are not exchanged.
    EXPECT_FLOAT_EQ(builder.Quads().Billboard(1).height, -1.25f / 1.5f);
    EXPECT_FLOAT_EQ(builder.Quads().Billboard(1).width, 1.25f / 1.5f);
    // The ring widens from nothing.
    EXPECT_FLOAT_EQ(builder.Quads().Billboard(2).width, 0);
    Run(1);
    // One of the ring's six frames has passed, so it has a sixth of its full width of 2.5, about
    // 0.42.
    EXPECT_FLOAT_EQ(builder.Quads().Billboard(2).width, 2.5f / 6);
    // The bite's rate runs out before its sparks do; it lives on until they are gone, with no second burst.
    Run(3);
    EXPECT_LT(builder.LifeSpanRate(), 0);
    EXPECT_TRUE(fang->IsAlive());
    Run(kFps * 0.3f);
    EXPECT_FALSE(fang->IsAlive());
    EXPECT_FALSE(fang->IsActive());
    EXPECT_FALSE(builder.Quads().enabled());
    fang->Object()->DestroyNow();
    Run(1);
    EXPECT_EQ(SliceCount(), 0);
}

TEST_F(EnemyEffectsTest, AnEnemyEffectWithoutItsLocatorsOrRenderersNeverPlaysAndGoesQuietly) {
    const Log::ExpectedErrors faults;
    // Each template lacks one thing: this one has its locator but no style and therefore no
    // renderer, the next has both styles but only the first of its two locators.
    const auto blind = Load<EffectEnemy_Chimera_Charge>(Charge(""));
    const auto lonely = Load<EffectEnemy_Golem_GroundBurst>(R"(
        <EffectEnemy_Golem_GroundBurst name="Lonely" materialSmoke="0 ORDINARY BLEND ZTEST_OFF"
                  materialBurst="0 ORDINARY ADDITIVE ZTEST_OFF">
          <Set field="m_rule" width="0.4" length="1" moveLifeSpanSec="0.5" burstLifeSpanSec="0.3"/>
          <EffectLocator name="Fists"/>
        </EffectEnemy_Golem_GroundBurst>)");
    const std::vector<Ref<EffectBase>> effects{blind, lonely};
    // Both are activated like healthy effects, since the game does not know that a template is
    // faulty and the refusal has to come from the effect.
    for (const auto& effect : effects) effect->Activate();
    Run(3);
    EXPECT_FALSE(blind->GetBuilder().DimLight().enabled());
    // Comes last because it destroys the effects, and then counts the slices that even a failed
    // set-up may have reserved.
    ExpectKilledAndGone(effects);
}

}  // namespace
}  // namespace tw
