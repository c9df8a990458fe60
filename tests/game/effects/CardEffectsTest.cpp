// The cards' and the gacha's presentation effects: the gloss with its end flash, the gacha lightning, the instant
// flash and the authentication.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/Scenes.h"
#include "game/effects/EffectScene.h"
#include "game/effects/composite/Effect2DDirection_CardGross.h"
#include "game/effects/composite/Effect2DDirection_Gacha.h"

namespace tw {
namespace {

// Loads card and gacha effects from scene text, steps them frame by frame and reads the state of
// their builders. The tests follow one course: load, activate, run a counted time, compare with
// the rule's numbers, and destroy. They cover the two ways to stop, by letting live parts play out
// or by killing them at once, and requests made while an effect runs. Destroying an effect also
// checks that nothing of it is still drawn.
class CardEffectsTest : public EffectScene {
protected:
    template <class T>
    Ref<T> Load(const std::string& text) {
        // The text's root element is the effect itself, so its component sits on the returned
        // object. The step lets it start before a test activates it.
        const Ref<SceneObject> object = Scenes::LoadText("Card", text);
        World::Step();
        return object->GetComponent<T>();
    }

    void Destroy(const Ref<BuilderEffect>& effect) {
        effect->Object()->DestroyNow();
        // One more frame is run so that the drawing is built again without the effect; a count
        // above zero would mean that it left something behind.
        Run(1);
        EXPECT_EQ(SliceCount(), 0);
    }
};

TEST_F(CardEffectsTest, ABandThatLeavesTheCardFlashesAtItsUpperRightCornerAndTheEffectLivesOnForTheFlash) {
    const auto gloss = Load<Effect2DDirection_CardGrossAndFlash>(R"(
        <Effect2DDirection_CardGrossAndFlash name="Gloss" material="0 ORDINARY ADDITIVE ZTEST_OFF" grossCount="1">
          <Set field="m_rule" birthRate="1" width="0.4" height="0.6" grossWidthLevel="1 1" slopeAngleLevel="1 1"
               lifeSpanSec="0.5 0.5" uvRect="fx_band 0 0 1 1" color="#ffffff"/>
          <Set field="m_flashRule" size="0.2 0.2" lifeSpanSec="1 1" flashUVRect="fx_glow 0 0 1 1"
               flashColor="#ffffffff" rippleUVRect="fx_band 0 0 1 1" rippleColor="#ffd080ff"/>
          <EffectLocator name="Card" at="1 2 0" rotation="0 0 90"/>
        </Effect2DDirection_CardGrossAndFlash>)");
    // A reference into the effect and not a copy, so it shows the state of the current frame and
    // must not be used after Destroy.
    const auto& builder = gloss->GetBuilder();
    gloss->Activate();
    Run(1);
    ASSERT_TRUE(gloss->IsAlive());
    // The band crosses in half a second; in the frame it leaves, the flash starts at rate 1 and size 0.
    int frames = 1;
    // A flash entry with no life left is an unused one, so a rate above zero marks the start. The
    // limit of a second keeps the loop from running on if no flash comes.
    while (builder.FlashParams()[0].lifeSpanRate <= 0 && frames < kFps) {
        Run(1);
        ++frames;
    }
    // The band lives half a second and the flash starts in the frame after that.
    ASSERT_EQ(frames, kFps / 2 + 1);
    // The card is turned a quarter about z, so its upper right corner (0.2, 0.3) lies at (-0.3, 0.2) from the centre.
    const Vector3 corner = builder.Flash().GetPos(0);
    // The card is 0.4 by 0.6 and stands at (1, 2), so the turned corner lies at (0.7, 2.2).
    EXPECT_NEAR(corner.x, 1 - 0.3F, 1e-5F);
    EXPECT_NEAR(corner.y, 2 + 0.2F, 1e-5F);
    EXPECT_FLOAT_EQ(builder.Flash().Billboard(0).width, 0);
    EXPECT_EQ(builder.Ripple().GetPos(0), corner);

    // Switched off, no band starts again, yet the flash plays out its second before the effect ends.
    gloss->Deactivate();
    // Two frames of the flash's second are left after this, which is the rest that the sizes below
    // are worked out from.
    Run(kFps - 2);
    EXPECT_TRUE(gloss->IsAlive());
    // It grows as the square of its spent life and turns back from 120 degrees to none.
    const float left = 2.0F / kFps;
    EXPECT_NEAR(builder.Flash().Billboard(0).width, 0.2F * (1 - left) * (1 - left), 1e-4F);
    EXPECT_NEAR(builder.Flash().GetRot(0), 120 * left, 1e-3F);
    // Two frames use up the remaining life, and the third leaves room for the effect to notice
    // that nothing is alive.
    Run(3);
    EXPECT_FALSE(gloss->IsAlive());
    Destroy(gloss);
}

TEST_F(CardEffectsTest, AKilledGlossTakesItsFlashAwayWithItsBands) {
    const auto gloss = Load<Effect2DDirection_CardGrossAndFlash>(R"(
        <Effect2DDirection_CardGrossAndFlash name="Gloss" material="0 ORDINARY ADDITIVE ZTEST_OFF" grossCount="2">
          <Set field="m_rule" birthRate="1" width="0.4" height="0.6" grossWidthLevel="1 1" slopeAngleLevel="0 0"
               lifeSpanSec="0.2 0.2" uvRect="fx_band 0 0 1 1" color="#ffffff"/>
          <Set field="m_flashRule" size="0.2 0.2" lifeSpanSec="2 2" flashColor="#ffffffff" rippleColor="#ffffffff"/>
          <EffectLocator name="Card"/>
        </Effect2DDirection_CardGrossAndFlash>)");
    gloss->Activate();
    // The bands live 0.2 seconds and the flash 2, so after half a second a flash is certain to be
    // under way.
    Run(kFps / 2);
    const auto& builder = gloss->GetBuilder();
    ASSERT_GT(builder.FlashParams()[0].lifeSpanRate, 0);
    EXPECT_TRUE(builder.Flash().enabled());
    // Unlike Deactivate, Kill takes effect at once: the checks below pass without another frame.
    gloss->Kill();
    EXPECT_FALSE(gloss->IsAlive());
    EXPECT_FALSE(builder.Flash().enabled());
    EXPECT_FALSE(builder.Ripple().enabled());
    // A rate of zero also frees the entries, so no leftover flash or band goes on after a kill.
    for (const auto& flash : builder.FlashParams()) EXPECT_EQ(flash.lifeSpanRate, 0);
    for (const auto& band : builder.Params()) EXPECT_EQ(band.lifeSpanRate, 0);
    Destroy(gloss);
}

TEST_F(CardEffectsTest, GachaLightningKeepsItsPoolOfBoltsBetweenTheLocatorsAndEndsWhenTheLastBoltDies) {
    const auto lightning = Load<Effect2DDirection_GachaLightning>(R"(
        <Effect2DDirection_GachaLightning name="Lightning" material="0 ORDINARY ADDITIVE ZTEST_OFF"
                                          lightningCount="3" lightningLineCount="2" lightningJointCount="6">
          <Set field="m_rule" width="0.1" startRadius="0" endRadius="0" lightningUVRect="fx_streak 0 0 1 1"
               lightningColor="#ffffff" flashColor="#8080ff"/>
          <EffectLocator name="From" at="-1 1 0"/>
          <EffectLocator name="To" at="1 -1 0"/>
        </Effect2DDirection_GachaLightning>)");
    const auto& builder = lightning->GetBuilder();
    lightning->Activate();
    Run(1);
    // The first request has given the shared rule its widths before it started the first bolt.
    EXPECT_FLOAT_EQ(builder.LightningRule().widthRange.min, 0.05F);
    EXPECT_FLOAT_EQ(builder.LightningRule().zigzagMoveLevel.max, 0.16F);
    // With one bolt already started, two more frames fill the pool of three.
    Run(2);
    // One bolt starts a frame until the pool is full; a request then starts nothing but is still taken.
    for (const auto& bolt : builder.Bolts()) {
        EXPECT_TRUE(bolt->IsAlive());
        EXPECT_EQ(bolt->StartPoint(), Vector3(-1, 1, 0));
        EXPECT_EQ(bolt->EndPoint(), Vector3(1, -1, 0));
    }
    // True means that the request was accepted, not that a bolt was started.
    EXPECT_TRUE(lightning->Request());
    // The request has also set the shared rule's timing, which has to lie between 0.2 and 0.3.
    EXPECT_GE(builder.LightningRule().updateFrameTiming, 0.2F);
    EXPECT_LE(builder.LightningRule().updateFrameTiming, 0.3F);

    lightning->Deactivate();
    // No bolt is replaced any more, and those in flight die within a third of a second.
    Run(kFps / 3 + 1);
    EXPECT_FALSE(lightning->IsAlive());
    Destroy(lightning);
}

TEST_F(CardEffectsTest, AnInstantFlashBurstsOnceAndCannotBeRestartedWhileItRuns) {
    const auto flash = Load<Effect2DDirection_InstantFlash>(R"(
        <Effect2DDirection_InstantFlash name="Flash" material="0 ORDINARY ADDITIVE ZTEST_OFF" initParam="6 8">
          <Set field="m_rule" size="0.5" lifeSpanSec="1" rayUVRect="fx_streak 0 0 1 1" rayColor="#ffffff"
               rippleUVRect="fx_band 0 0 1 1" rippleColor="#ffffff" particleUVRect="fx_spark 0 0 1 1"
               particleColor="#ffffff"/>
          <EffectLocator name="Locator" at="0.5 0 0"/>
        </Effect2DDirection_InstantFlash>)");
    const auto& builder = flash->GetBuilder();
    flash->Activate();
    Run(1);
    ASSERT_TRUE(flash->IsAlive());
    EXPECT_FLOAT_EQ(builder.GetRippleRule().deadRadius.min, 1);
    EXPECT_TRUE(builder.Rays().IsAlive());
    EXPECT_TRUE(builder.Particles().IsAlive());
    // The burst is centred on the locator and not on the effect's own object.
    EXPECT_EQ(builder.Particles().GetCenterPos(), Vector3(0.5F, 0, 0));
    // A running burst refuses a request, where the lightning accepts one even with a full pool.
    EXPECT_FALSE(flash->Request());
    // Whether a second activation is accepted is left open. What is ruled out is an effect that
    // calls itself alive while its builder is not.
    EXPECT_FALSE(flash->Activate() && flash->IsAlive() && !builder.IsAlive());

    Run(kFps + 2);
    EXPECT_FALSE(flash->IsAlive());
    // A burst switches itself off when its second is over, without a call to Deactivate.
    EXPECT_FALSE(flash->IsActive());
    Destroy(flash);
}

TEST_F(CardEffectsTest, TheAuthenticationCorePopsUpFromAQuarterAndTheRunEndsWhenCoreAndSmokeAreDone) {
    const auto seal = Load<Effect2DDirection_Authentication>(R"(
        <Effect2DDirection_Authentication name="Seal" materialDecal="0 ORDINARY BLEND ZTEST_OFF"
                                          materialDecalAdd="0 ORDINARY ADDITIVE ZTEST_OFF">
          <Set field="m_initParam" m_smokeCount="6"/>
          <Set field="m_rule" size="0.4" baseLifeSpanSec="1" coreUVRect="fx_glow 0 0 1 1"
               coreColor="#ffffffff #ff000000" smokeUVRect="fx_smoke 0 0 1 1" smokeColor="#ffffff"/>
          <EffectLocator name="Locator"/>
        </Effect2DDirection_Authentication>)");
    ASSERT_TRUE(seal);
    const auto& builder = seal->GetBuilder();
    seal->Activate();
    Run(1);
    ASSERT_TRUE(seal->IsAlive());
    // The core's full width is 1.5 times the size of 0.4, which is 0.6, and it starts at a quarter
    // of that, 0.15.
    EXPECT_FLOAT_EQ(builder.Core().Billboard(0).width, 0.25F * 1.5F * 0.4F);
    // As with the instant flash, a second request is refused during the run.
    EXPECT_FALSE(seal->Request());
    Run(kFps / 5);
    // After a fifth of a second the core has grown to its full 0.6; the tolerance covers small
    // movement around that size.
    EXPECT_NEAR(builder.Core().Billboard(0).width, 0.6F, 0.02F);
    // The smoke may live up to five quarters of the core's life.
    Run(kFps * 5 / 4 + 2);
    EXPECT_FALSE(seal->IsAlive());
    EXPECT_LE(builder.LifeSpanRate(), 0);
    Destroy(seal);
}

TEST_F(CardEffectsTest, EffectsWhoseRulesPickFromEmptyListsNeverPlay) {
    // Declared before the loading and kept to the end of the test, because the faulty rules below
    // are expected to log errors.
    const Log::ExpectedErrors faults;
    // This rule names colours but no texture rectangles, so there is nothing to pick an image
    // from. The lightning below has neither rectangles nor colours.
    const auto flash = Load<Effect2DDirection_InstantFlash>(R"(
        <Effect2DDirection_InstantFlash name="Flash" material="0 ORDINARY ADDITIVE ZTEST_OFF" initParam="6 8">
          <Set field="m_rule" size="0.5" lifeSpanSec="1" rayColor="#ffffff"/>
          <EffectLocator name="Locator"/>
        </Effect2DDirection_InstantFlash>)");
    const auto lightning = Load<Effect2DDirection_GachaLightning>(R"(
        <Effect2DDirection_GachaLightning name="Lightning" material="0 ORDINARY ADDITIVE ZTEST_OFF">
          <Set field="m_rule" width="0.1"/>
          <EffectLocator name="From"/>
          <EffectLocator name="To"/>
        </Effect2DDirection_GachaLightning>)");
    for (const Ref<BuilderEffect>& effect : {Ref<BuilderEffect>(flash), Ref<BuilderEffect>(lightning)}) {
        ASSERT_TRUE(effect);
        // The fault is known once the effect is loaded, before anything activates it.
        EXPECT_TRUE(effect->IsBroken());
        // Activating a broken effect is allowed; it must simply refuse requests and draw nothing.
        effect->Activate();
        Run(2);
        EXPECT_FALSE(effect->Request());
        EXPECT_EQ(SliceCount(), 0);
        Destroy(effect);
    }
}

}  // namespace
}  // namespace tw
