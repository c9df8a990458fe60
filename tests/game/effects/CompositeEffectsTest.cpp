// The composite effects: their cycles, the values their Parts fix, and what a broken template does.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/Scenes.h"
#include "engine/particles/ParticleSystem.h"
#include "game/effects/EffectScene.h"
#include "game/effects/composite/EffectEnemy_Dragon_PreHeating.h"
#include "game/effects/composite/EffectEnemy_Harpy_Darts.h"
#include "game/effects/composite/EffectEnemy_Lich_Icicle.h"
#include "game/effects/composite/EffectMuzzleFlashBase.h"
#include "game/effects/composite/EffectRising.h"
#include "game/effects/composite/EffectRising01.h"
#include "game/effects/composite/EffectTrap_Spray.h"

namespace tw {
namespace {

class CompositeEffectsTest : public EffectScene {
protected:
    static EffectRenderers Style() {
        return {EffectManager::Instance->GetRenderer(
            {0, EFFECT_RENDER_ORDER::ORDINARY, EFFECT_BLENDING_MODE::ADDITIVE, EFFECT_WRITE_MODE::ZTEST_OFF})};
    }

    // T has to be the component that the root element of the text creates, because the lookup is
    // made on the loaded object itself. The world has already run one step when the effect comes
    // back, so frame counts in the tests start from there and not from zero.
    template <class T>
    Ref<T> Load(const std::string& text) {
        const Ref<SceneObject> object = Scenes::LoadText("Composite", text);
        World::Step();
        return object->GetComponent<T>();
    }

    // The locators go in as child elements and extra goes into the opening tag, so extra can only
    // hold attributes. fadeSpeed and switchAngle are the values the tests below reckon with: half
    // a second for a full fade, and 40 degrees between the two ways of drawing.
    static std::string Spray(const std::string& locators, const std::string& extra = {}) {
        return R"(<EffectTrap_SprayBase name="Spray" material="0 ORDINARY ADDITIVE ZTEST_OFF" lineCount="2"
                      lineVertexCount="4" billboardCount="4" )" +
               extra + R"(>
              <Set field="m_rule" rootRadius="0.1" topRadius="0.4" fadeSpeed="0.5" scrollCycleSpan="1"
                   billboardRotSpeed="90" billboardScaleSpan="1" switchAngle="40" switchSpeed="0.5"
                   cylinderColor="#ffffff" cylinderUVRect="fx_band 0 0 1 1" billboardColor="#ffffff"
                   billboardUVRect="fx_glow 0 0 1 1"/>)" +
               locators + "</EffectTrap_SprayBase>";
    }
};

// The angle between the jet and the line of sight picks the drawing. The jet to (0, 2, 0) stands
// at 90 degrees to the view, above the switchAngle of 40, and gets ribbons; the one to (0, 0, -2)
// runs along the view at 0 degrees and gets billboards.
TEST_F(CompositeEffectsTest, ASprayShowsRibbonsFromTheSideAndBillboardsFromAlongItsAxis) {
    struct Case {
        const char* name;
        const char* top;
        bool ribbons;
    };
    // The camera stands at (0, 0, -5): a jet upwards is seen from the side, one towards the camera along its axis.
    for (const Case& c : {Case{"side", "0 2 0", true}, Case{"along", "0 0 -2", false}}) {
        SCOPED_TRACE(c.name);
        const auto spray = Load<EffectTrap_SprayBase>(
            Spray(std::string(R"(<EffectLocator name="Root"/><EffectLocator name="Top" at=")") + c.top + R"("/>)"));
        spray->Activate();
        Run(1);
        EXPECT_EQ(spray->GetBuilder().Ribbons().enabled(), c.ribbons);
        EXPECT_EQ(spray->GetBuilder().Billboards().enabled(), !c.ribbons);
        // One frame is enough to reach the end value although switchSpeed is 0.5, so a spray that
        // has just started takes its drawing at once and does not blend into it.
        EXPECT_FLOAT_EQ(spray->GetBuilder().SwitchRate(), c.ribbons ? 0 : 1);
        // The first case has to be gone before the second loads, and the frame after it lets the
        // removal take effect. The slice count after the loop would show a spray that left
        // something behind.
        spray->Object()->DestroyNow();
        Run(1);
    }
    EXPECT_EQ(SliceCount(), 0);
}

TEST_F(CompositeEffectsTest, ASprayFadesInWhileRequestedAndOutAfterDeactivation) {
    const auto spray =
        Load<EffectTrap_SprayBase>(Spray(R"(<EffectLocator name="Root"/><EffectLocator name="Top" at="0 2 0"/>)"));
    spray->Activate();
    Run(kFps / 4);
    // fadeSpeed is the time of a whole fade, so a quarter of a second out of 0.5 gives a rate of
    // 0.5. The tolerance takes up the rounding to whole frames.
    EXPECT_NEAR(spray->GetBuilder().AlphaRate(), 0.5f, 0.05f);
    Run(kFps);
    // While requests keep coming the rate does not rest at 1 but one fade step below it, since the
    // value is read after the frame has taken its step away. With 30 frames a second a step would
    // be 1 / 15, and the rate read here 14 / 15.
    EXPECT_FLOAT_EQ(spray->GetBuilder().AlphaRate(), 1 - 1.0f / (kFps * 0.5f));
    spray->Deactivate();
    // From one step below full, the fade out needs just under half a second. Two frames short of
    // that the spray still has to be alive, and the next two frames end it, so the pair of checks
    // pins the end to within two frames.
    Run(kFps / 2 - 2);
    EXPECT_TRUE(spray->IsAlive());
    Run(2);
    EXPECT_FALSE(spray->IsAlive());
    EXPECT_FALSE(spray->GetBuilder().Ribbons().enabled());
}

TEST_F(CompositeEffectsTest, ASprayWithOneVertexARibbonDrawsTwo) {
    // The text now holds lineVertexCount twice, first 4 from the helper and then 1 from extra. The
    // expected count of 2 can only come from the second one, so this test relies on the later
    // attribute winning.
    const auto spray = Load<EffectTrap_SprayBase>(
        Spray(R"(<EffectLocator name="Root"/><EffectLocator name="Top" at="0 2 0"/>)", R"(lineVertexCount="1")"));
    spray->Activate();
    Run(3);
    ASSERT_TRUE(spray->IsAlive());
    EXPECT_EQ(spray->GetBuilder().Ribbons().GetVertexCount(0), 2);
    // Two vertices are the least that make a strip with a length. With a single one, a share along
    // the ribbon such as i / (count - 1) would be 0 / 0, and the NaN would spread into the texture
    // coordinates.
    EXPECT_FALSE(std::isnan(spray->GetBuilder().Ribbons().GetUV(0, 1).x));
}

TEST_F(CompositeEffectsTest, ASprayDownItsOwnAxisFindsItsTopFromTheLocatorsTurn) {
    // This kit has one locator and works out the top itself. The locator stands at z = 1 and its
    // half turn about y points its forward axis to -z, so a length of 2 puts the top at z = -1.
    // The last of the three billboards then sits at 1 - 1.6 = -0.6.
    const auto spray = Load<EffectTrap_SprayBase2>(R"(
        <EffectTrap_SprayBase2 name="Spout" material="0 ORDINARY ADDITIVE ZTEST_OFF" billboardCount="3">
          <Set field="m_rule" length="2" rootRadius="0.1" topRadius="0.4" fadeSpeed="0.5" switchAngle="40"
               cylinderUVRect="fx_band 0 0 1 1" billboardUVRect="fx_glow 0 0 1 1"/>
          <EffectLocator name="Spout" rotation="0 180 0" at="0 0 1"/>
        </EffectTrap_SprayBase2>)");
    spray->Activate();
    Run(2);
    EXPECT_TRUE(spray->GetBuilder().Billboards().enabled());
    // The stack reaches 80 % of the way to the top, which lies 2 towards the camera.
    EXPECT_NEAR(spray->GetBuilder().Billboards().GetPos(2).z, 1 - 0.8f * 2, 1e-4f);
}

// The init text is placed before the rule, and an empty one leaves m_initParam at its defaults.
// The ranges have equal ends, so width, length and the life of 0.2 s come out the same on each run
// and the tests can count frames against them.
std::string Flash(int pool, const std::string& init) {
    return R"(<EffectMuzzleFlashBase name="Flash" material="0 ORDINARY ADDITIVE ZTEST_OFF" muzzleFlashCount=")" +
           std::to_string(pool) + R"(">)" + init + R"(
          <Set field="m_rule" widthRange="0.2 0.2" lengthRange="1 1" lifeSpanSec="0.2 0.2" UV="fx_streak 0 0 1 1"
               partitionUV="fx_glow 0 0 1 1" ringUV="fx_glow 0 0 1 1" color="#ffffff #ff000000"/>
          <EffectLocator name="Muzzle"/>
        </EffectMuzzleFlashBase>)";
}

// An overlap count of 0 still gives two blades, while 3 is taken as it is. The partition adds two
// more quads of four vertices, so the first case holds 4 * (2 + 2) = 16 vertices and the second 4
// * 3 = 12.
TEST_F(CompositeEffectsTest, AFlashFansItsBladesAboutTheBarrel) {
    struct Case {
        const char* init;
        int blades;
        bool partition;
    };
    for (const Case& c : {Case{R"(<Set field="m_initParam" m_overlapCount="0"/>)", 2, true},
                          Case{R"(<Set field="m_initParam" m_overlapCount="3" m_usePartition="false"/>)", 3, false}}) {
        SCOPED_TRACE(c.blades);
        const auto flash = Load<EffectMuzzleFlashBase>(Flash(1, c.init));
        const auto& builder = *flash->Pool().at(0);
        EXPECT_EQ(builder.OverlapCount(), c.blades);
        EXPECT_EQ(builder.Buffers().at(0)->vertices.size(), 4u * (c.blades + (c.partition ? 2 : 0)));
        flash->Activate();
        // Half of the 0.2 s life has passed here, so the flash is still burning and its corners
        // can be measured.
        Run(kFps * 0.2f / 2);
        // Blade u is turned by u * 180 / n degrees about the barrel (z): its first corner (0, w, d) shows that.
        const auto& vertices = builder.Buffers()[0]->vertices;
        // A turn by a about z takes (0, w) to (-w sin a, w cos a), which is why atan2(-x, y) gives
        // the angle back. Two blades are expected at 0 and 90 degrees, three at 0, 60 and 120.
        for (int u = 0; u < c.blades; ++u) {
            const Vector3 corner = vertices[4 * u];
            const float degrees = glm::degrees(std::atan2(-corner.x, corner.y));
            EXPECT_NEAR(degrees, u * 180.0f / c.blades, 0.01f);
            EXPECT_GT(corner.z, 0);
        }
        flash->Object()->DestroyNow();
        Run(1);
    }
    EXPECT_EQ(SliceCount(), 0);
}

TEST_F(CompositeEffectsTest, AFlashPoolFiresWhileActiveAndAPoolOfOnePlaysOnce) {
    const auto one = Load<EffectMuzzleFlashBase>(Flash(1, ""));
    one->Activate();
    Run(1);
    EXPECT_TRUE(one->IsAlive());
    // The two frames beyond the life of 0.2 s leave room for the start and the end. A pool of one
    // then switches the component off by itself, without a Deactivate.
    Run(kFps * 0.2f + 2);
    EXPECT_FALSE(one->IsAlive());
    EXPECT_FALSE(one->IsActive());
    EXPECT_FALSE(one->Pool()[0]->IsAlive());

    const auto three = Load<EffectMuzzleFlashBase>(Flash(3, ""));
    // One flash a frame, while the first still burns.
    three->Activate();
    Run(2);
    // After two frames only two flashes can have been fired, so the third builder must still be
    // idle; the next frame starts it.
    EXPECT_FALSE(three->Pool()[2]->IsAlive());
    Run(1);
    EXPECT_TRUE(std::ranges::all_of(three->Pool(), [](const auto& b) { return b->IsAlive(); }));
    // KillRequest reaches the whole pool at once: no frame runs between the call and the check.
    EXPECT_TRUE(three->KillRequest());
    EXPECT_TRUE(std::ranges::none_of(three->Pool(), [](const auto& b) { return b->IsAlive(); }));
}

TEST_F(CompositeEffectsTest, ThePreHeatingCoreGlowsWhileRequestedAndVanishesOnKill) {
    const auto heat = Load<EffectEnemy_Dragon_PreHeating>(R"(
        <EffectEnemy_Dragon_PreHeating name="Heat" material="0 ORDINARY ADDITIVE ZTEST_OFF">
          <Set field="m_initParam" m_smokeCount="4" m_flameCount="20"/>
          <Set field="m_rule" size="1" fadeSpeed="0.5" coreUVRect="fx_glow 0 0 1 1" coreColor="#ffa040"
               flameUVRect="fx_glow 0 0 1 1" flameColor="#ffffff" smokeUVRect="fx_smoke 0 0 1 1"
               smokeColor="#808080"/>
          <EffectLocator name="Throat"/>
        </EffectEnemy_Dragon_PreHeating>)");
    const auto& builder = heat->GetBuilder();
    heat->Activate();
    Run(kFps / 2);
    // Drawn at full glow; the step after the drawing has taken its share away again.
    EXPECT_NEAR(builder.AlphaRate(), 1 - 1.0f / (kFps * 0.5f), 1e-4f);
    // With a size of 1 the width is the bare product of the two factors, 1.5625.
    EXPECT_FLOAT_EQ(builder.Core().Billboard(0).width, 1.25f * 1.25f);
    // Only the amount of the gravity is fixed here; the check leaves its sign open.
    EXPECT_EQ(std::abs(builder.SmokeRule().gravity.max), 1);
    EXPECT_TRUE(builder.Flames().IsAlive());
    // Kill skips the fade. Core and flames have to be off straight after the call, with no frame
    // run in between, unlike the Deactivate below, which lets them run out.
    heat->Kill();
    EXPECT_FALSE(heat->IsAlive());
    EXPECT_FALSE(builder.Core().enabled());
    EXPECT_FALSE(builder.Flames().IsAlive());

    // Once the requests stop the core fades out in fadeSpeed, and the builder dies when the particles are gone too.
    heat->Activate();
    Run(kFps);
    heat->Deactivate();
    Run(kFps / 2);
    EXPECT_FLOAT_EQ(builder.AlphaRate(), 0);
    Run(kFps * 1.3f);
    EXPECT_FALSE(heat->IsAlive());
}

TEST_F(CompositeEffectsTest, DartsFlyFromBesideTheLauncherToBesideTheTargetOnce) {
    const auto darts = Load<EffectEnemy_Harpy_Darts>(R"(
        <EffectEnemy_Harpy_Darts name="Darts" material="0 ORDINARY ADDITIVE ZTEST_OFF" dartsCount="4">
          <Set field="m_rule" width="0.05" length="0.5" birthRadius="0.3" deadRadius="0.2" lifeSpanSec="0.5"
               dartsColor="#ffffff" dartsUVRect="fx_streak 0 0 1 1"/>
          <EffectLocator name="Launch" at="-2 0 0"/><EffectLocator name="Target" at="2 0 0"/>
        </EffectEnemy_Harpy_Darts>)");
    darts->Activate();
    Run(1);
    const auto& builder = darts->GetBuilder();
    // Start and end points lie on circles about the two locators. Angles under 6.28 degrees on a
    // radius of 0.3 are at most 2 * 0.3 * sin(3.14 degrees) = 0.033 apart, which fits under the
    // limit of 0.3 * 0.12 = 0.036.
    for (const auto& dart : builder.Params()) {
        EXPECT_NEAR(glm::distance(dart.startPos, Vector3(-2, 0, 0)), 0.3f, 1e-5f);
        EXPECT_NEAR(glm::distance(dart.endPos, Vector3(2, 0, 0)), 0.2f, 1e-5f);
        // Angles below 2π taken as degrees keep every dart on nearly the same side of the flight line.
        EXPECT_LT(glm::distance(dart.startPos, builder.Params()[0].startPos), 0.3f * 0.12f);
    }
    // A volley in the air refuses a further request, so one activation gives one volley.
    EXPECT_FALSE(darts->Request());
    // The target moving in flight is not followed; the volley lands after its life and is over.
    darts->Object()->Find("Target")->SetPosition({0, 3, 0});
    Run(kFps / 2 - 2);
    EXPECT_TRUE(darts->IsAlive());
    // deadRadius is 0.2, so an end point chosen about the old target has an x between 1.8 and 2.2.
    // Had the darts followed the target to (0, 3, 0), x would be near 0.
    EXPECT_NEAR(builder.Params()[0].endPos.x, 2, 0.25f);
    Run(3);
    EXPECT_FALSE(darts->IsAlive());
    EXPECT_FALSE(darts->IsActive());
    EXPECT_FALSE(builder.Darts().enabled());
}

// An overlap of 0 leaves out the crossed planes. Both life and fade are 0.5 s, and both birth
// ranges are 1, which puts the icicles at a distance of 1 from the caster.
std::string Icicles(int overlap) {
    return R"(<EffectEnemy_Lich_Icicle name="Icicles" materialIcicle="0 ORDINARY ADDITIVE ZTEST_OFF"
                  materialParticle="0 ORDINARY BLEND ZTEST_OFF" dartsCount="3" overlapCount=")" +
           std::to_string(overlap) + R"(" smokeCount="6" brightCount="6">
          <Set field="m_rule" width="0.1" length="1" partitionScale="1.5" smokeSize="0.3" brightSize="0.1"
               birthWidthRange="1" birthHeightRange="1" lifeSpanSec="0.5" fadeSpeed="0.5" uv="fx_streak 0 0 1 1"
               partitionUV="fx_glow 0 0 1 1" smokeUVRect="fx_smoke 0 0 1 1" smokeColor="#ffffff"
               brightUVRect="fx_spark 0 0 1 1" brightColor="#ffffff"/>
          <EffectLocator name="Caster" at="-2 0 0"/><EffectLocator name="Target" at="2 0 0"/>
        </EffectEnemy_Lich_Icicle>)";
}

TEST_F(CompositeEffectsTest, IciclesGrowAndWaitUntilASecondActivationLaunchesThem) {
    const auto icicles = Load<EffectEnemy_Lich_Icicle>(Icicles(2));
    const auto& builder = icicles->GetBuilder();
    icicles->Activate();
    // The summon's own frame refuses a second request: nothing has grown yet.
    EXPECT_TRUE(icicles->Request());
    EXPECT_FALSE(icicles->Request());
    // A quarter of a second is at most half of the fade, so the icicles are ready to be launched
    // before they are fully grown.
    Run(kFps / 4);
    EXPECT_TRUE(icicles->IsReady());
    EXPECT_LT(builder.FadeRate(), 1);
    // Five seconds are ten times lifeSpanSec. That the icicles are still there shows that waiting
    // does not use up their life; it only runs from the launch.
    Run(kFps * 5);
    EXPECT_FLOAT_EQ(builder.FadeRate(), 1);
    EXPECT_FALSE(builder.IsDeparted());
    EXPECT_TRUE(icicles->IsAlive());
    // They gather in a narrow fan to one side of the caster and point at the target.
    for (const auto& icicle : builder.Params()) {
        // At a distance of 1, a y below 0.12 means the icicle leans less than about 6.9 degrees
        // upwards from the caster.
        EXPECT_NEAR(glm::distance(icicle.startPos, Vector3(-2, 0, 0)), 1, 1e-4f);
        EXPECT_LT(icicle.startPos.y, 0.12f);
        EXPECT_NEAR(glm::dot(icicle.quat * Vector3(0, 0, 1), Normalized(icicle.endPos - icicle.startPos)), 1, 1e-4f);
    }

    // The target moves before the launch, yet the end point is still (2, 0, 0) after the flight:
    // the aim was taken earlier, while the icicles gathered, and the launch does not take it
    // again.
    icicles->Object()->Find("Target")->SetPosition({0, 3, 0});
    icicles->Activate();
    Run(1);
    EXPECT_TRUE(builder.IsDeparted());
    // In flight a request changes nothing: the builder refuses it, though the component answers yes as it always does.
    const float flown = builder.LifeSpanRate();
    icicles->Request();
    EXPECT_TRUE(builder.IsDeparted());
    EXPECT_FLOAT_EQ(builder.LifeSpanRate(), flown);
    Run(kFps / 2 + 1);
    EXPECT_FLOAT_EQ(builder.LifeSpanRate(), 0);
    EXPECT_EQ(builder.Params()[0].endPos, Vector3(2, 0, 0));
    // A spent icicle stays in the vertex buffer, with its corners collapsed to the origin so that
    // it covers no area.
    for (const Vector3& vertex : builder.Buffers()[0]->vertices) EXPECT_EQ(vertex, Vector3(0));
    Run(kFps);
    EXPECT_FALSE(icicles->IsAlive());
    EXPECT_FALSE(icicles->IsActive());
}

TEST_F(CompositeEffectsTest, IciclesWithoutPlanesAreTheirPlatesAlone) {
    const auto icicles = Load<EffectEnemy_Lich_Icicle>(Icicles(0));
    // Three icicles with one plate of four corners each make 12 vertices.
    EXPECT_EQ(icicles->GetBuilder().Buffers().at(0)->vertices.size(), 3u * 4);
    icicles->Activate();
    Run(kFps / 2);
    EXPECT_NE(icicles->GetBuilder().Buffers()[0]->vertices[0], Vector3(0));
}

TEST_F(CompositeEffectsTest, RisingSizesItsParticlesFromItsArgumentsAndEndsAfterSeventyFrames) {
    struct Case {
        int k;
        float s;
        float y;
    };
    // n = k / 2 - 1 in whole numbers towards zero; y = -0.01 (38 n + 64 - 4 s (9 n + 15)); s = 1 leaves y alone.
    for (const Case& c : {Case{2, 2, 0.56f}, Case{3, 2, 0.56f}, Case{-3, 2, -0.12f}, Case{4, 1, 7}}) {
        SCOPED_TRACE(c.k);
        const auto rising = Load<EffectRising01>(R"(
            <EffectRising01 name="Rising" at="0 7 0"><EffectLocator name="Ground"/>
              <Repeat count="4"><Object name="P{i}" bind="m_particle" script="ParticleSystem" startSize="0.5"/></Repeat>
            </EffectRising01>)");
        rising->SetParams({c.k, c.s});
        // For k = -3 the division gives -1 and n = -2, so y = -0.01 * (-12 + 24) = -0.12. Rounding
        // down instead would give n = -3 and y = -0.46, so this case guards the rounding towards
        // zero. With s = 1 the height of 7 from the template has to survive.
        EXPECT_NEAR(rising->Object()->LocalPosition().y, c.y, 1e-5f);
        const auto systems = rising->Object()->GetComponentsInChildren<ParticleSystem>();
        // Four systems are bound but only the first three are scaled; the last keeps its 0.5
        // whatever s is.
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(systems[i]->startSize(), i < 3 ? 0.5f * c.s : 0.5f);
        rising->Object()->DestroyNow();
    }

    const auto rising =
        Load<EffectRising01>(R"(<EffectRising01 name="Rising"><EffectLocator name="G"/></EffectRising01>)");
    EXPECT_TRUE(rising->IsAlive());
    // This effect plays from loading, without an Activate, and Load has already run one step.
    // These frames bring the total to kEndFrame - 1, the last one alive, and the single frame
    // after them ends it.
    Run(EffectRising01::kEndFrame - 2);
    EXPECT_TRUE(rising->IsAlive());
    Run(1);
    EXPECT_FALSE(rising->IsAlive());
    EXPECT_FALSE(rising->IsActive());
    rising->Play();
    Run(1);
    EXPECT_TRUE(rising->IsAlive());

    // Without both arguments there is nothing to size by, and the effect ends at once.
    rising->SetParams({2});
    EXPECT_FALSE(rising->IsAlive());
    // Activate does not bring the effect back as long as an argument is missing.
    rising->Activate();
    Run(1);
    EXPECT_FALSE(rising->IsAlive());
}

TEST_F(CompositeEffectsTest, TheRisingGateBurstsOnceAtFullSizeAndEndsUnlessKeptActive) {
    const std::string text = R"(
        <EffectRising name="Gate" material="0 ORDINARY ADDITIVE ZTEST_OFF" ringCount="2">
          <Set field="m_rule" radius="0.1" height="0.2" fadeSpeed="0.2" blinkSpeed="0.5" ringColor="#ffffff"
               ringUVRect="fx_glow 0 0 1 1" particleColor="#ffffff #ffffff00" particleUVRect="fx_spark 0 0 1 1"/>
          <EffectLocator name="Locator"/>
          <Object name="Burst" bind="particle" script="ParticleSystem" looping="false" playOnAwake="false"
                  duration="0.3" startLifetime="0.2"/>
        </EffectRising>)";
    // Left alone it grows in, bursts once, and ends by itself.
    const auto alone = Load<EffectRising>(text);
    EXPECT_FALSE(alone->IsStartParticle());
    // One second is well past the fadeSpeed of 0.2 s, so the rings are at full size and the burst
    // has gone off. Directly after loading it must not have.
    Run(kFps);
    EXPECT_TRUE(alone->IsStartParticle());
    Run(3 * kFps);
    EXPECT_FALSE(alone->IsAlive());
    // A new run bursts again.
    alone->Play();
    // Play has to clear the mark of the last burst at once, or the new run would count as having
    // burst already.
    EXPECT_FALSE(alone->IsStartParticle());
    Run(kFps);
    EXPECT_TRUE(alone->IsStartParticle());

    // Kept active, the rings stay after the burst.
    const auto kept = Load<EffectRising>(text);
    // This gate runs through the same four seconds as the first one, so the Activate is the only
    // difference that can keep it alive.
    kept->Activate();
    Run(4 * kFps);
    EXPECT_TRUE(kept->IsStartParticle());
    EXPECT_TRUE(kept->IsAlive());
}

TEST_F(CompositeEffectsTest, AnEffectWithoutItsLocatorsOrRenderersNeverPlaysAndGoesQuietly) {
    // It has to stand before the first template is loaded, since the broken ones report errors
    // that would otherwise count against the test.
    const Log::ExpectedErrors faults;
    // Each template lacks something else: the spray has no second locator, the flash has neither
    // renderer, rule nor locator, and the heat has its locator but no material to get a renderer
    // from.
    const auto lonely = Load<EffectTrap_SprayBase>(Spray(R"(<EffectLocator name="Root"/>)"));
    const auto flash = Load<EffectMuzzleFlashBase>(R"(<EffectMuzzleFlashBase name="Bare" muzzleFlashCount="2"/>)");
    const auto heat = Load<EffectEnemy_Dragon_PreHeating>(R"(
        <EffectEnemy_Dragon_PreHeating name="Blind">
          <Set field="m_rule" size="1" fadeSpeed="0.5" coreUVRect="fx_glow 0 0 1 1" flameUVRect="fx_glow 0 0 1 1"/>
          <EffectLocator name="Throat"/>
        </EffectEnemy_Dragon_PreHeating>)");
    const std::vector<Ref<EffectBase>> effects{lonely, flash, heat};
    for (const auto& effect : effects) effect->Activate();
    Run(3);
    EXPECT_FALSE(lonely->GetBuilder().Ribbons().enabled() || lonely->GetBuilder().Billboards().enabled());
    EXPECT_TRUE(std::ranges::none_of(flash->Pool(), [](const auto& b) { return b->IsAlive(); }));
    EXPECT_FALSE(heat->GetBuilder().Core().enabled());
    ExpectKilledAndGone(effects);
}

}  // namespace
}  // namespace tw
