// The fireworks that play on their own: the smiling-face rocket, the sparkler, the dragon fountain, the blinking burst
// and the pinwheel.
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "game/core/CameraMaster.h"
#include "game/effects/EffectScene.h"
#include "game/effects/fireworks/EffectDirection_Pinwheel.h"
#include "game/effects/fireworks/EffectDirection_SkyRocketBaseFireworks.h"
#include "game/effects/fireworks/EffectDirection_SkyRocketDragon.h"
#include "game/effects/fireworks/EffectDirection_SkyRocketSmiley.h"
#include "game/effects/fireworks/EffectDirection_Sparklers.h"

namespace tw {
namespace {

// Each effect is taken through its life in whole frames, and its state is read at moments worked
// out from the life spans in its rule. The loaded effects are written as scene text, activated and
// stepped with the world, while the pinwheel is built from a rule made in code and driven by hand
// through Request and Update. Builders and burst records are held by reference, so the same name
// shows newer values after each step. Activation or a request has to come first, because the
// checks made before it find no light.
EffectRenderers Additive() {
    return {EffectManager::Instance->GetRenderer(
        {0, EFFECT_RENDER_ORDER::ORDINARY, EFFECT_BLENDING_MODE::ADDITIVE, EFFECT_WRITE_MODE::ZTEST_OFF})};
}

class FireworksFamiliesTest : public EffectScene {
protected:
    // T has to be the component that the root element of the text names, since it is looked up on
    // that root. The world steps once first, so the tests start with an object that has already
    // been through a frame.
    template <class T>
    Ref<T> Load(const std::string& text) {
        const Ref<SceneObject> object = Scenes::LoadText("Fireworks", text);
        World::Step();
        return object->GetComponent<T>();
    }

    // Zero birth ranges and a burst height from 1 to 1 leave nothing to chance in the flight: it
    // starts at the origin and ends at (0, 1, 0), which the tests compare against.
    Ref<EffectDirection_SkyRocketSmileyBase> SmileyRocket() {
        return Load<EffectDirection_SkyRocketSmileyBase>(R"(
            <EffectDirection_SkyRocketSmileyBase name="Smiley" materialDecal="0 ORDINARY BLEND ZTEST_OFF"
                                                 materialAdditive="0 ORDINARY ADDITIVE ZTEST_OFF">
              <Set field="m_initParam" m_flashPtclCount="4" m_lineVertexCount="8" m_lineHistoryCount="8"/>
              <Set field="m_rule" birthRange="0 0 0" birthAngle="0 0" burstHeight="1 1"/>
              <Set field="m_rule.tailRule[]" lifeSpanSec="0.5" flashWidth="0.05" flashHeight="0.05" lineWidth="0.03"
                   flashUVRect="fx_glow 0 0 1 1" flashColor="#ffffff" lineUVRect="fx_streak 0 0 1 1"/>
              <Set field="m_rule.fireworksRule[]" basicSize="0.5" lifeSpanSec="1" color="#ffe080 #ff000000"
                   uvRect="fx_glow 0 0 1 1"/>
              <EffectLocator name="Launch"/><EffectLocator name="Spare"/>
            </EffectDirection_SkyRocketSmileyBase>)");
    }

    /// Steps until the tail has stopped rising.
    static void RunToBurst(const EffectDirection_SkyRocketSmileyBase_Builder& rocket) {
        // The limit of one second is twice the tail's flight of 0.5 s, so a tail that never stops
        // cannot hang the test. On a tail that is not rising the loop ends at once, which is why
        // callers run a frame after activation.
        for (int frame = 0; frame < kFps && rocket.Tail().IsRising(); ++frame) World::Step();
    }
};

TEST_F(FireworksFamiliesTest, TheFaceOpensAtThePlannedEndAndLightsInItsBirthColour) {
    const auto rocket = SmileyRocket();
    const auto& builder = rocket->GetBuilder();
    rocket->Activate();
    Run(1);
    RunToBurst(builder);
    ASSERT_TRUE(builder.Picture().IsAlive());
    const auto& burst = rocket->GetBurst();
    EXPECT_TRUE(burst.isAlive);
    EXPECT_NEAR(glm::distance(burst.pos, Vector3(0, 1, 0)), 0, 1e-5f);
    EXPECT_FLOAT_EQ(burst.size, 0.5f);
    // The record is shorter than the face: it gets 0.8 s where the rule's lifeSpanSec is 1.
    EXPECT_FLOAT_EQ(burst.lifeSpanSec, 0.8f);
    // The rule lists two colours, and the record takes the first, the one the face is born with.
    EXPECT_EQ(burst.flashColor, Color::FromBytes(0xff, 0xe0, 0x80));
    // The face opens round the burst point, and is 0.8 to 1.2 times its size across at full size.
    Run(kFps / 2);
    // Held by reference, so the last check of this test reads the vertices as they are after the
    // face has died.
    const auto& corners = builder.Picture().Mesh().Buffers().at(0)->vertices;
    // The limits come to 0.4 and 0.9. The factor 1.5 leaves room for a diagonal, which is about
    // 1.414 times a square's side: 0.5 * 1.2 * 1.414 is 0.85.
    const float across = glm::distance(corners[0], corners[3]);
    EXPECT_GT(across, 0.5f * 0.8f);
    EXPECT_LT(across, 0.5f * 1.2f * 1.5f);
    Run(kFps);
    EXPECT_FALSE(rocket->IsAlive());
    for (const Vector3& corner : corners) EXPECT_EQ(corner, Vector3(0));
}

TEST_F(FireworksFamiliesTest, WithoutACameraTheFaceStaysShutAndTheBurstLightsWithNoColour) {
    // Cleared before the rocket is loaded, so no step of its life sees a camera.
    CameraMaster::Instance->m_CameraMid = nullptr;
    const auto rocket = SmileyRocket();
    const auto& builder = rocket->GetBuilder();
    rocket->Activate();
    Run(1);
    RunToBurst(builder);
    EXPECT_FALSE(builder.Picture().IsAlive());
    const auto& burst = rocket->GetBurst();
    EXPECT_TRUE(burst.isAlive);
    EXPECT_EQ(burst.flashColor, Color::Clear());
    // The rocket ends once its record has run out.
    Run(kFps * 0.8f + 2);
    // With the face shut nothing outlasts the record, so its 0.8 s and two spare frames are
    // enough.
    EXPECT_FALSE(rocket->IsAlive());
}

// The rule gives 1 s of swelling, 1 s of steady burning and 0.5 s of dying down, so the parts end
// at 1, 2 and 2.5 s. The runs below stop at 0.5 s, 1.5 s and just past 2.5 s.
TEST_F(FireworksFamiliesTest, ASparklerSwellsBurnsDiesDownAndDropsItsBead) {
    const auto sparkler = Load<EffectDirection_Sparklers>(R"(
        <EffectDirection_Sparklers name="Sparkler" material="0 ORDINARY ADDITIVE ZTEST_OFF">
          <Set field="m_rule" basicSize="0.1" lifeSpanSecIntro="1" lifeSpanSecThis="1" lifeSpanSecLast="0.5"
               groundHeight="-1" gravity="1" lineUVRect="fx_streak 0 0 1 1" lineColor="#ffffff"
               sparkleUVRect="fx_spark 0 0 1 1" sparkleColor="#ffffff" coreUVRect="fx_glow 0 0 1 1"
               coreColor="#ffb050"/>
          <EffectLocator name="Tip"/>
        </EffectDirection_Sparklers>)");
    const auto& builder = sparkler->GetBuilder();
    EXPECT_EQ(sparkler->GetLightPowerRate(), 0);
    sparkler->Activate();
    Run(kFps / 2);
    EXPECT_NEAR(sparkler->GetLightPowerRate(), 0.5f, 0.05f);
    // Halfway through the swelling the fire has three quarters of its spread.
    EXPECT_NEAR(builder.LineRule().width.max, 1.2f * 0.1f * 0.02f * 0.75f, 1e-4f);
    Run(kFps);
    // At 1.5 s the sparkler is in the middle of its steady part, where the light is exactly full.
    EXPECT_EQ(sparkler->GetLightPowerRate(), 1);

    // It follows its locator while it burns.
    sparkler->Object()->Find("Tip")->SetPosition({0.3f, 0, 0});
    Run(1);
    EXPECT_EQ(builder.GetPos(), Vector3(0.3f, 0, 0));

    // Through the dying down to the bead, which drops by a growing step.
    Run(kFps + 2);
    // The runs add up to 2.5 s and three frames, so the last part is over and only the bead is
    // left.
    EXPECT_EQ(sparkler->GetLightPowerRate(), 0);
    const float first = builder.BeadPos().y;
    Run(3);
    const float second = builder.BeadPos().y;
    EXPECT_LT(second, first);
    // The ground lies a whole unit down, so after these few frames the bead is still falling and
    // keeps the effect alive.
    EXPECT_TRUE(sparkler->IsAlive());
    EXPECT_TRUE(sparkler->Kill());
    EXPECT_EQ(sparkler->GetLightPowerRate(), 0);
}

// A life of 2 s with a fade rate of 0.5 gives one second of growing and one of shrinking, with the
// peak at 1 s.
TEST_F(FireworksFamiliesTest, TheFountainSwellsFromNothingAndLightsFullyOnlyInItsMiddle) {
    const auto dragon = Load<EffectDirection_SkyRocketDragon>(R"(
        <EffectDirection_SkyRocketDragon name="Dragon" material="0 ORDINARY ADDITIVE ZTEST_OFF">
          <Set field="m_rule" height="1" lifeSpanSec="2" fadeRate="0.5" sparkColor="#ffffff"
               sparkUVRect="fx_streak 0 0 1 1" particleColor="#ffffff" particleUVRect="fx_glow 0 0 1 1"
               shockwaveColor="#ffffff" shockwaveUVRect="fx_band 0 0 1 1"/>
          <EffectLocator name="Ground"/>
        </EffectDirection_SkyRocketDragon>)");
    const auto& builder = dragon->GetBuilder();
    EXPECT_EQ(dragon->GetLightPowerRate(), 0);
    dragon->Activate();
    Run(1);
    // The first playing step has no swell yet.
    EXPECT_EQ(builder.SparkRule().velocity.max, 0);
    // The ring's life is already 0.2 s while the spark speed is still 0, so the swell does not
    // scale it.
    EXPECT_FLOAT_EQ(builder.ShockwaveRule().lifeSpanSec, 4 * 0.05f);
    EXPECT_LT(dragon->GetLightPowerRate(), 0.1f);
    Run(kFps);
    // With a fade over half the life the swell peaks in the middle and is never held.
    EXPECT_NEAR(builder.SparkRule().velocity.max, 0.2f * 20, 0.2f);
    // The light is compared exactly, while the spark speed beside it needs a tolerance round its
    // peak of 4.
    EXPECT_EQ(dragon->GetLightPowerRate(), 1);
    Run(kFps);
    // The fountain's own time is used up here, and the further second lets what it has thrown out
    // disappear before it must be dead.
    EXPECT_LE(builder.LifeSpanRate(), 0);
    Run(kFps);
    EXPECT_FALSE(dragon->IsAlive());
    EXPECT_EQ(dragon->GetLightPowerRate(), 0);
}

TEST_F(FireworksFamiliesTest, ABlinkingBurstFliesAllAtOnceAndEndsWithItsLastParticle) {
    const auto burst = Load<EffectDirection_SkyRocketBaseFireworks>(R"(
        <EffectDirection_SkyRocketBaseFireworks name="Burst" materialDecal="0 ORDINARY BLEND ZTEST_OFF"
                                                materialAdditive="0 ORDINARY ADDITIVE ZTEST_OFF">
          <Set field="m_rule" size="0" lifeSpanSec="1" flashWidth="0.05" flashHeight="0.05" flashGravity="0"
               flashUVRect="fx_spark 0 0 1 1" flashColor="#ffffff"/>
          <EffectLocator name="Burst"/>
        </EffectDirection_SkyRocketBaseFireworks>)");
    const auto& builder = burst->GetBuilder();
    burst->Activate();
    Run(1);
    const auto& particles = builder.Flash().Params();
    // The text sets no m_initParam, so 32 is the default count.
    ASSERT_EQ(particles.size(), 32u);
    float longest = 0;
    for (const auto& particle : particles) {
        // A rate above 0 on every particle after one frame shows that none is held back for a
        // later start.
        EXPECT_GT(particle.lifeSpanRate, 0);
        EXPECT_GE(particle.lifeSpanSec, 0.8f);
        EXPECT_LE(particle.lifeSpanSec, 1);
        // Without a size there is no speed: only gravity could move them.
        EXPECT_EQ(particle.velocity, Vector3(0));
        longest = std::max(longest, particle.lifeSpanSec);
    }
    EXPECT_FALSE(burst->Request());
    // Two seconds is twice the longest life allowed. The effect must be alive in each frame in
    // which a particle is, and dead in the very frame that ends the last one, as no further frame
    // runs before the checks below.
    for (int frame = 0; frame < kFps * 2 && builder.Flash().IsAlive(); ++frame) {
        EXPECT_TRUE(burst->IsAlive());
        Run(1);
    }
    EXPECT_FALSE(builder.IsAlive());
    EXPECT_FALSE(burst->IsAlive());
}

TEST_F(FireworksFamiliesTest, APinwheelBurnsWhileRequestedStaysInItsBoundsAndFadesOut) {
    auto rule = std::make_shared<EffectDirection_Pinwheel_Builder::Rule>();
    rule->basicSize = 0.2f;
    rule->moveCycleSpanSec = 1;
    rule->stopCycleSpanSec = 1;
    // The bounds are 0.2 apart, so one frame at full speed can cross them from side to side.
    rule->moveSpeed = 0.2f;
    rule->moveSpeedChangeSpanSec = 0.1f;
    rule->rotSpeed = 360;
    rule->moveRangeX = {-0.1f, 0.1f};
    rule->moveRangeY = {-0.1f, 0.1f};
    rule->fadeSpeed = 0.5f;
    rule->pinwheelUVRect = std::make_shared<UVRect>("fx_glow", 0, 0, 1, 1);
    rule->sparkUVRect = {std::make_shared<UVRect>("fx_streak", 0, 0, 1, 1)};
    rule->sparkColor = {ColorSet{Color::White()}};
    rule->windUVRect = {std::make_shared<UVRect>("fx_band", 0, 0, 1, 1)};
    rule->windColor = {ColorSet{Color::White()}};
    EffectDirection_Pinwheel_Builder wheel;
    ASSERT_TRUE(wheel.Construct(Additive(), Additive(), {8, 4, 6}));
    wheel.SetRule(rule);
    EXPECT_EQ(wheel.GetLightPowerRate(), 0);

    // Requested every frame it keeps burning; drifting at a fifth of a unit a frame it meets its bounds at once.
    for (int frame = 0; frame < kFps; ++frame) {
        // Unlike the blinking burst, which refuses a request while it plays, the wheel must accept
        // one in each frame.
        ASSERT_TRUE(wheel.Request());
        wheel.Update();
        EXPECT_LE(std::abs(wheel.Offset().x), 0.1f + 1e-6f);
        EXPECT_LE(std::abs(wheel.Offset().y), 0.1f + 1e-6f);
        // At the bound both the speed and the speed it is changing towards must have stopped
        // pointing outwards. With only the speed turned, the change towards the old target would
        // push the wheel against the bound again.
        if (wheel.Offset().x >= 0.1f) {
            EXPECT_LE(wheel.Speed().x, 0);
            EXPECT_LE(wheel.SpeedTarget().x, 0);
        }
    }
    EXPECT_TRUE(wheel.IsAlive());
    EXPECT_NE(wheel.Rot(), 0);
    // Standing still it gives no light.
    EXPECT_EQ(wheel.GetLightPowerRate(), 0);

    // Left alone it fades out over fadeSpeed and dies.
    for (int frame = 0; frame < kFps / 2 - 1; ++frame) wheel.Update();
    // The fade lasts half a second and the loop stopped one frame short of it. The first update
    // below completes the fade and the second allows for rounding.
    EXPECT_TRUE(wheel.IsAlive());
    wheel.Update();
    wheel.Update();
    EXPECT_FALSE(wheel.IsAlive());
    EXPECT_FALSE(wheel.Wheel().enabled());
    // No scene object owns this builder, so the test has to release it itself before the slices
    // are counted.
    wheel.Dest();
    EXPECT_EQ(SliceCount(), 0);
}

}  // namespace
}  // namespace tw
