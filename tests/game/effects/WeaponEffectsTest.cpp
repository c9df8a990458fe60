// The weapons' composite effects: the sword's arcs, the lance's thrusts, the musket's barrel burst and the charge.
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "game/core/CameraMaster.h"
#include "game/effects/EffectScene.h"
#include "game/effects/composite/EffectWeapon_BarrelBurst.h"
#include "game/effects/composite/EffectWeapon_Charge.h"
#include "game/effects/composite/EffectWeapon_ProtonPackBeam.h"
#include "game/effects/composite/EffectWeapon_Sword_MultiSlash.h"

namespace tw {
namespace {

// Loads one weapon effect from scene text for each test, on top of the manager and camera that the
// effect scene provides.
class WeaponEffectsTest : public EffectScene {
protected:
    // T must sit on the root element of the text, since it is looked up on the loaded object
    // itself and not on its children. The step before the lookup lets the components start, so a
    // test can activate the effect straight away.
    template <class T>
    Ref<T> Load(const std::string& text) {
        const Ref<SceneObject> object = Scenes::LoadText("Weapon", text);
        World::Step();
        return object->GetComponent<T>();
    }
};

TEST_F(WeaponEffectsTest, ABarrelBurstBlastsAtTheMuzzleWithItsShockwaveOnTheGroundAndPlaysOnce) {
    const auto blast = Load<EffectWeapon_BarrelBurst>(R"(
        <EffectWeapon_BarrelBurst name="Blast" materialDecal="0 ORDINARY BLEND ZTEST_OFF"
                                  materialDecalAdd="0 ORDINARY ADDITIVE ZTEST_OFF">
          <Set field="m_rule" size="0.4" lifeSpanSec="1" coreColor="#ffffff" coreUVRect="fx_glow 0 0 1 1"
               burstColor="#ffffff" burstUVRect="fx_smoke 0 0 1 1" sonicColor="#ffffff" sonicUVRect="fx_band 0 0 1 1"
               impactColor="#ff000080" impactUVRect="fx_band 0 0 1 1"/>
          <EffectLocator name="Muzzle" at="3 2 5"/>
        </EffectWeapon_BarrelBurst>)");
    const auto& builder = blast->GetBuilder();
    blast->Activate();
    Run(1);
    ASSERT_TRUE(blast->IsAlive());
    EXPECT_EQ(builder.Core().GetCenterPos(), Vector3(3, 2, 5));
    // The sonic ring and the impact each live half of the rule's one second.
    EXPECT_FLOAT_EQ(builder.SonicRule().lifeSpanSec.max, 0.5f);
    EXPECT_FLOAT_EQ(builder.ImpactRule().lifeSpanSec, 0.5f);
    // Twice the rule's size of 0.4.
    EXPECT_FLOAT_EQ(builder.SonicRule().deadRadius.min, 0.8f);
    // The rim leans half way to yellow and keeps the centre's alpha.
    const Color rim = builder.ImpactRule().outColor;
    EXPECT_FLOAT_EQ(rim.r, 1);
    // The impact colour has no green, so half way to yellow gives 0.92156863 / 2, about 0.461. The
    // alpha byte 0x80 is 128 of 255.
    EXPECT_NEAR(rim.g, 0.92156863f / 2, 1e-6f);
    EXPECT_NEAR(rim.a, 128 / 255.0f, 1e-6f);
    // The shockwave stands on the ground under the muzzle: on the plane y = 0, round (3, 5).
    Vector3 sum(0);
    float lowest = 1e9f;
    // The muzzle is at height 2, yet the impact must keep only its x and z. The mean of the
    // vertices gives the centre, and the lowest vertex shows that the mesh touches the plane.
    const auto& vertices = builder.Impact().Prim().Buffers().at(0)->vertices;
    for (const Vector3& vertex : vertices) {
        sum += vertex;
        lowest = std::min(lowest, vertex.y);
    }
    const Vector3 middle = sum / static_cast<float>(vertices.size());
    EXPECT_NEAR(lowest, 0, 1e-4f);
    EXPECT_NEAR(middle.x, 3, 0.01f);
    EXPECT_NEAR(middle.z, 5, 0.01f);
    // A request during the play is refused, so the blast can't be restarted half way.
    EXPECT_FALSE(blast->Request());

    // With the first frame this makes kFps - 3 frames, just inside the life of one second. The
    // eight that follow pass its end with a few frames to spare.
    Run(kFps - 4);
    EXPECT_TRUE(blast->IsAlive());
    Run(8);
    EXPECT_FALSE(blast->IsAlive());
    // The test never calls Deactivate: the effect switches itself off when its single play ends.
    EXPECT_FALSE(blast->IsActive());
    blast->Object()->DestroyNow();
    // The frame after the destruction lets the manager drop the slices before they are counted.
    Run(1);
    EXPECT_EQ(SliceCount(), 0);
}

TEST_F(WeaponEffectsTest, AChargeGathersUntilFullThenPulsesWhiteFirstAndInItsOwnColourAfter) {
    const auto charge = Load<EffectWeapon_Charge>(R"(
        <EffectWeapon_Charge name="Charge" materialDecal="0 ORDINARY ADDITIVE ZTEST_OFF"
                             materialDecalAdd="0 ORDINARY ADDITIVE ZTEST_OFF">
          <Set field="m_rule" size="0.3" concentrateSpanSec="0.5" emissionSpanSec="0.2" maxChargeSpanSec="1"
               windUVRect="fx_streak 0 0 1 1" windColor="#ffffff" concentrateRippleUVRect="fx_band 0 0 1 1"
               concentrateRippleColor="#ffffff" emissionRippleUVRect="fx_band 0 0 1 1"
               emissionRippleColor="#ff0000" coreUVRect="fx_glow 0 0 1 1" coreColor="#ffffff"/>
          <EffectLocator name="Weapon"/>
        </EffectWeapon_Charge>)");
    const auto& builder = charge->GetBuilder();
    charge->Activate();
    Run(1);
    // The first request finds no charge: the core has no size yet, and only the converging ring is fed.
    EXPECT_EQ(builder.CoreRule().deadSize.max, 0);
    // One frame has already run, so the loop ends at kFps - 2 frames, just short of the full
    // charge at one second. The emission ring must stay dead before each of them.
    for (int frame = 0; frame < kFps - 3; ++frame) {
        EXPECT_FALSE(builder.EmissionRipple().IsAlive());
        Run(1);
    }
    EXPECT_LT(builder.ChargeRate(), 1);
    EXPECT_TRUE(builder.ConcentrateRipple().IsAlive());
    // Three more frames pass the one second. The rate is compared exactly, so it must stop at 1
    // and not run past it.
    Run(3);
    // Full charge: the first pulse is white, and the steady ones that follow take the rule's colour.
    EXPECT_EQ(builder.ChargeRate(), 1);
    EXPECT_TRUE(builder.EmissionRipple().IsAlive());
    // The living pulse keeps the white it was born with, while the rule already holds the red for
    // the next one.
    EXPECT_EQ(builder.EmissionRipple().Params().at(0).color.birth, Color::White());
    EXPECT_EQ(builder.EmissionRippleRule().color.at(0).birth, Color::FromBytes(0xff, 0, 0));
    // At full charge the sizes are fixed multiples of the rule's 0.3: 0.9 for the wind's radius
    // and 0.36 for the core.
    EXPECT_FLOAT_EQ(builder.WindRule().deadRadius.max, 3 * 0.3f);
    EXPECT_FLOAT_EQ(builder.CoreRule().deadSize.max, 0.3f * 1.2f);
    // A further second is many times the emission span of 0.2, so the effect must renew its pulses
    // to be alive here.
    Run(kFps);
    EXPECT_TRUE(charge->IsAlive());

    // Left alone it plays out, and the next activation charges from nothing again.
    charge->Deactivate();
    Run(kFps);
    EXPECT_FALSE(charge->IsAlive());
    // The charge falls back to 0 by the end of the play, so a later activation can't start out
    // full.
    EXPECT_EQ(builder.ChargeRate(), 0);
}

TEST_F(WeaponEffectsTest, SwordArcsAreCutAnewEachTimeTheyEndAndWaitForACamera) {
    const std::string sword = R"(
        <EffectWeapon_Sword_MultiSlash name="Sword" material="0 ORDINARY ADDITIVE ZTEST_OFF" slashCount="2">
          <Set field="m_rule" slashRadius="0.5" slashWidth="0.1" slashLifeSpanSec="0.2" slashUVRect="fx_band 0 0 1 1"
               slashColor="#ff000080" hitmarkSize="0.3" hitmarkLifeSpanSec="0.2" hitmarkUVRect="fx_spark 0 0 1 1"
               hitmarkColor="#ffffff"/>
          <EffectLocator name="Hit"/>
        </EffectWeapon_Sword_MultiSlash>)";
    const auto blind = Load<EffectWeapon_Sword_MultiSlash>(sword);
    // The camera pointer is shared through CameraMaster, so it is kept here and put back below.
    // Left null, it would hold back the second sword too.
    const Ref<Camera> camera = CameraMaster::Instance->m_CameraMid;
    CameraMaster::Instance->m_CameraMid = nullptr;
    blind->Activate();
    Run(2);
    EXPECT_FALSE(blind->GetBuilder().IsAlive());
    // Without a camera nothing is started, not even the hitmark.
    EXPECT_FALSE(blind->GetBuilder().Hitmark().IsAlive());
    CameraMaster::Instance->m_CameraMid = camera;
    // No second Activate is needed: the effect keeps asking, and one frame with a camera is
    // enough.
    Run(1);
    EXPECT_TRUE(blind->GetBuilder().IsAlive());
    // Removes the first sword so that the second plays alone.
    blind->Object()->DestroyNow();

    const auto slashes = Load<EffectWeapon_Sword_MultiSlash>(sword);
    const auto& builder = slashes->GetBuilder();
    slashes->Activate();
    Run(1);
    ASSERT_EQ(builder.SlashCount(), 2);
    EXPECT_TRUE(builder.Hitmark().IsAlive());
    // Copied as a number, because the rule itself is rewritten when the arc is cut again.
    const float first = builder.SlashRule(0).radiusOut;
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(builder.Slash(i).IsAlive());
        const auto& arc = builder.SlashRule(i);
        // The life is drawn between the rule's 0.2 and a quarter more, 0.25.
        EXPECT_GE(arc.lifeSpanSec, 0.2f);
        EXPECT_LE(arc.lifeSpanSec, 0.25f);
        EXPECT_FLOAT_EQ(arc.radiusIn, arc.radiusOut / 2);
        // The cross band is the mean of white and the arc's colour.
        EXPECT_EQ(arc.crossColor, (Color::White() + Color::FromBytes(0xff, 0, 0, 0x80)) * 0.5f);
    }
    // Each arc ends within a quarter of a second and is cut again, with a new size.
    Run(kFps / 3);
    EXPECT_TRUE(builder.Slash(0).IsAlive());
    EXPECT_NE(builder.SlashRule(0).radiusOut, first);

    slashes->Deactivate();
    // Half a second outlasts both the longest arc and the hitmark's 0.2.
    Run(kFps / 2);
    EXPECT_FALSE(slashes->IsAlive());
}

TEST_F(WeaponEffectsTest, LanceLinesAreBornAtTheCamerasDistanceAndRushInWithinTheirLife) {
    const auto lance = Load<EffectWeapon_Lance_RapidThrust>(R"(
        <EffectWeapon_Lance_RapidThrust name="Lance" material="0 ORDINARY ADDITIVE ZTEST_OFF" lineCount="10">
          <Set field="m_rule" lineWidth="0.02" lineBirthRate="0.3" lineBirthAngle="20" lineLifeSpanSec="0.5"
               lineUVRect="fx_streak 0 0 1 1" lineColor="#ffffff" hitmarkSize="0.3" hitmarkLifeSpanSec="0.2"
               hitmarkUVRect="fx_spark 0 0 1 1" hitmarkColor="#ffffff"/>
          <EffectLocator name="Hit" at="0 1 0"/>
        </EffectWeapon_Lance_RapidThrust>)");
    const auto& builder = lance->GetBuilder();
    lance->Activate();
    Run(1);
    // The camera stands at (0, 0, -5); the hit is at (0, 1, 0).
    const float d = std::sqrt(26.0f);
    // The distance is sqrt(1 + 25), about 5.1.
    EXPECT_NEAR(builder.LineRule().birthRadiusRange.min, d, 1e-4f);
    // The negative sign points inward. Even the slowest line, at the range's upper end, covers the
    // whole distance in its life of 0.5 s, at about 10.2 units a second.
    EXPECT_NEAR(builder.LineRule().velocity.max, -d / 0.5f, 1e-3f);
    // The angle of 20 is split to both sides, 10 each way.
    EXPECT_FLOAT_EQ(builder.LineRule().birthRotRange.max, 10);
    // Counts the slots whose remaining life is above 0; the others are free.
    const auto living = [&] {
        return std::ranges::count_if(builder.Lines().Params(), [](const auto& p) { return p.lifeSpanRate > 0; });
    };
    // A birth rate of 0.3 on 10 lines gives 3 new lines a frame, so the second frame brings the
    // count to 6.
    EXPECT_EQ(living(), 3);
    Run(1);
    EXPECT_EQ(living(), 6);
    // Kill clears the lines within the call, with no frame run in between, whereas Deactivate lets
    // an effect play out.
    EXPECT_TRUE(lance->Kill());
    EXPECT_FALSE(lance->IsAlive());
    EXPECT_FALSE(builder.Lines().IsAlive());
}

// Builds the beam's scene text with the target at the given point. The text breaks off inside the
// at attribute, so end must be bare numbers separated by spaces, such as "2 0 0". The weapon has
// no position of its own, so the distance of end from the origin sets the beam's length.
std::string Beam(const char* end) {
    return std::string(R"(
        <EffectWeapon_ProtonPackBeam name="Beam" material="0 ORDINARY ADDITIVE ZTEST_OFF" attackCount="4">
          <Set field="m_rule" width="0.05" returnRate="0.1" maxDistance="0.2" moveRateSpeed="0.5" fadeSpeed="0.3"
               detourLevel="0" uvRect="fx_streak 0 0 1 1" color="#ffffff" flashUVRect="fx_streak 0 0 1 1"
               flashColor="#ffffff" headUVRect="fx_streak 0 0 1 1" headColor="#ffffff"
               particleUVRect="fx_spark 0 0 1 1" particleColor="#ffffff" absorbUVRect="fx_glow 0 0 1 1"/>
          <EffectLocator name="Weapon"/><EffectLocator name="Target" at=")") +
           end + R"("/>
        </EffectWeapon_ProtonPackBeam>)";
}

TEST_F(WeaponEffectsTest, ABeamsPulsesTravelItsLengthAndItsSlotsAreCheckedAndReused) {
    const auto beam = Load<EffectWeapon_ProtonPackBeam>(Beam("2 0 0"));
    beam->Activate();
    Run(2);
    ASSERT_TRUE(beam->IsAlive());
    // Four slots: a fifth request finds none; ids outside them are no pulse.
    for (int id = 0; id < 4; ++id) EXPECT_EQ(beam->AttackRequest(id % 2 == 0, 0.1f, 4), id);
    // Slots are handed out from 0 upward. The even ids above run forward and the odd ones
    // backward, which the rates below rely on.
    EXPECT_EQ(beam->AttackRequest(true, 0.1f, 4), -1);
    // Covers both sides of the valid range 0 to 3, including 4, the first id past the end.
    for (const int id : {-1, 4, 99}) {
        EXPECT_FALSE(beam->AttackIsAlive(id));
        EXPECT_FALSE(beam->AttackIsReached(id));
        EXPECT_FALSE(beam->AttackKill(id));
    }
    EXPECT_TRUE(beam->AttackKill(2));
    // Killing a free slot reports false. The next request takes the freed slot 2 again, while
    // pulses 0 and 1 travel on undisturbed.
    EXPECT_FALSE(beam->AttackKill(2));
    EXPECT_EQ(beam->AttackRequest(true, 0.1f, 4), 2);

    // At 4 units a second a beam of 2 is crossed in half a second, either way, and the pulse stays at its end.
    Run(kFps / 2 - 2);
    EXPECT_FALSE(beam->AttackIsReached(0));
    Run(3);
    EXPECT_TRUE(beam->AttackIsReached(0));
    EXPECT_TRUE(beam->AttackIsReached(1));
    // The rate is a place on the beam and not progress: a forward pulse ends at 1 and a backward
    // one at 0.
    EXPECT_FLOAT_EQ(beam->GetBuilder().AttackRate(0), 1);
    EXPECT_FLOAT_EQ(beam->GetBuilder().AttackRate(1), 0);
    // Arriving does not free the slot; the pulse holds it until it is killed.
    EXPECT_TRUE(beam->AttackIsAlive(0));

    // The ring fades in over its fade time.
    beam->SetAbsorbFlg(true);
    // The rate must be full after just over a fifth of a second and must not pass 1.
    Run(kFps / 5 + 1);
    EXPECT_FLOAT_EQ(beam->GetBuilder().AbsorbAlphaRate(), 1);
    EXPECT_TRUE(beam->GetBuilder().Absorb().enabled());

    // The builder lives on while pulses are in use; once they are killed and the requests stop, it ends.
    beam->Deactivate();
    Run(kFps);
    EXPECT_TRUE(beam->IsAlive());
    // Without an id it kills all pulses still in use, and that releases the builder.
    EXPECT_TRUE(beam->AttackKill());
    Run(kFps);
    EXPECT_FALSE(beam->IsAlive());
}

// A travel rate divided by a length of 0 would not be finite. The pulse must count as arrived
// after one frame, with its rate at the forward end, and the path's points must stay finite so
// that the mesh can be built from them.
TEST_F(WeaponEffectsTest, OnABeamOfNoLengthAPulseHasArrivedAtOnce) {
    const auto beam = Load<EffectWeapon_ProtonPackBeam>(Beam("0 0 0"));
    beam->Activate();
    Run(2);
    const int id = beam->AttackRequest(true, 0.1f, 4);
    ASSERT_EQ(id, 0);
    Run(1);
    EXPECT_TRUE(beam->AttackIsReached(id));
    EXPECT_FLOAT_EQ(beam->GetBuilder().AttackRate(id), 1);
    EXPECT_TRUE(std::isfinite(beam->GetBuilder().Path()[1].x));
}

}  // namespace
}  // namespace tw
