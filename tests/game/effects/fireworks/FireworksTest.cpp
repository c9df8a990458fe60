// The fireworks: the trail, the tail, the layered burst and the rocket that joins them, and the town's rocket with its
// light.
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/Scenes.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "game/effects/EffectScene.h"
#include "game/effects/fireworks/EffectDirection_EasyLine.h"
#include "game/effects/fireworks/EffectDirection_SkyRocketBase.h"
#include "game/effects/fireworks/PointLight.h"
#include "game/effects/fireworks/TownObjectFireworks.h"

namespace tw {
namespace {

// Rockets, trails and bursts are played frame by frame and checked for where they fly, when they
// end and what they leave behind. The scene text is put together from pieces: tail and burst rules
// are joined into one string and set inside a rocket, so a test can leave a piece out to get a
// faulty one. The layered burst is also constructed directly, and the town's rocket is reached
// through the component that makes it. Where a test counts slices, it first destroys the object
// and runs a frame.
constexpr const char* kAdditive = "0 ORDINARY ADDITIVE ZTEST_OFF";

/// A tail rule of that flight time and wander.
std::string TailRule(float lifeSpanSec, float ragLevel) {
    // The empty brackets add an entry to the list, so leaving this text out gives a rocket with no
    // tail rule at all. A ragLevel of 0 makes the flight a straight line.
    return fmt::format(R"(<Set field="m_rule.tailRule[]" lifeSpanSec="{}" ragLevel="{}" flashWidth="0.05"
                            flashHeight="0.05" lineWidth="0.03" flashUVRect="fx_glow 0 0 1 1" flashColor="#ffffff"
                            lineUVRect="fx_streak 0 0 1 1" lineColor="#ffd890"/>)",
                       lifeSpanSec, ragLevel);
}

/// A burst rule with `options` layer options.
std::string BurstRule(float lifeSpanSec, int options, const char* colorScale = "#ffffff") {
    // An empty colorScale gives a rule without a tint. The flash colour has its alpha last: ff,
    // c0, 70 and then c0.
    std::string text = fmt::format(R"(<Set field="m_rule.fireworksRule[]" basicSize="1" lifeSpanSec="{}"
                                        colorScale="{}" flashColor="#ffc070c0"/>)",
                                   lifeSpanSec, colorScale);
    for (int i = 0; i < options; ++i) {
        // The options are added to entry 0 by number, so this text must follow the burst rule it
        // belongs to, and only one burst rule per rocket can be filled this way.
        text += R"(<Set field="m_rule.fireworksRule[0].layerOption[]" color="#ffffff" uvRect="fx_spark 0 0 1 1"/>)";
    }
    return text;
}

/// A rocket from the origin, straight up by 1, with two layers.
std::string Rocket(const std::string& rules, const std::string& name = "Rocket") {
    // The rocket has two layers, so its burst rule needs at least two options to be accepted. The
    // fixed birth and height values put the burst at exactly (0, 1, 0).
    return fmt::format(R"(<EffectDirection_SkyRocketBase name="{}" materialDecal="{}" materialAdditive="{}">
          <Set field="m_initParam" m_layerCount="2" m_particleCount="6, 8" m_flashPtclCount="4"
               m_lineVertexCount="8" m_lineHistoryCount="8"/>
          <Set field="m_rule" birthRange="0 0 0" birthAngle="0 0" burstHeight="1 1"/>
          {}
          <EffectLocator name="Launch"/><EffectLocator name="Spare"/>
        </EffectDirection_SkyRocketBase>)",
                       name, kAdditive, kAdditive, rules);
}

class FireworksTest : public EffectScene {
protected:
    // Returns the component of the root element, after one world step.
    template <class T>
    Ref<T> Load(const std::string& text) {
        const Ref<SceneObject> object = Scenes::LoadText("Fireworks", text);
        World::Step();
        return object->GetComponent<T>();
    }

    /// Steps until the rocket's tail has stopped rising; false when it never does within `frames`.
    static bool RunToBurst(const EffectDirection_SkyRocketBase_Builder& rocket, int frames) {
        // A tail that has not started counts as stopped and gives true at once, so the rocket must
        // have been launched before this is called.
        for (; frames > 0 && rocket.Tail().IsRising(); --frames) World::Step();
        return !rocket.Tail().IsRising();
    }
};

TEST_F(FireworksTest, ATrailDrawsFromItsThirdPointKeepsItsHistoryAndFadesAfterDeactivation) {
    const auto trail = Load<EffectDirection_EasyLine>(fmt::format(R"(
        <EffectDirection_EasyLine name="Trail" material="{}" vertexCount="8" historyCount="4">
          <Set field="m_rule" width="0.1" fadeSpeed="0.5" uvRect="fx_streak 0 0 1 1" topColor="#ffffff"
               bottomColor="#ff000000"/>
          <EffectLocator name="Head"/>
        </EffectDirection_EasyLine>)",
                                                                  kAdditive));
    const auto& builder = trail->GetBuilder();
    const Ref<SceneObject> head = trail->Object()->Find("Head");
    trail->Activate();
    for (int frame = 0; frame < 6; ++frame) {
        head->SetPosition({0.1f * static_cast<float>(frame), 0, 0});
        Run(1);
        // The count runs 1, 2, 3, 4, 4, 4: from the fifth frame on, each new point pushes out the
        // oldest.
        EXPECT_EQ(builder.NowCount(), std::min(frame + 1, 4));
        EXPECT_EQ(builder.Line().enabled(), frame >= 2);
    }
    // Newest first: the oldest of six points has been dropped.
    EXPECT_FLOAT_EQ(builder.Path()[0].x, 0.5f);
    // The head stood at 0.0 to 0.5 in steps of 0.1. The four points held are 0.5, 0.4, 0.3 and
    // 0.2, so the last entry is 0.2.
    EXPECT_FLOAT_EQ(builder.Path()[3].x, 0.2f);

    // Deactivated, it keeps its shape and fades over fadeSpeed; only then does it die and forget its history.
    trail->Deactivate();
    Run(kFps / 4);
    // A quarter of a second is half of the 0.5 s fade.
    EXPECT_NEAR(builder.AlphaRate(), 0.5f, 0.05f);
    EXPECT_TRUE(trail->IsAlive());
    Run(kFps / 4 + 1);
    EXPECT_FALSE(trail->IsAlive());
    EXPECT_EQ(builder.NowCount(), 0);
    EXPECT_FALSE(builder.Line().enabled());
    // Destroying the object must give back its slices, which are counted after one more frame.
    trail->Object()->DestroyNow();
    Run(1);
    EXPECT_EQ(SliceCount(), 0);
}

TEST_F(FireworksTest, ATrailOfOneVertexIsDrawnWithTwo) {
    const auto trail = Load<EffectDirection_EasyLine>(fmt::format(R"(
        <EffectDirection_EasyLine name="Trail" material="{}" vertexCount="1">
          <Set field="m_rule" width="0.1" fadeSpeed="0.5" uvRect="fx_streak 0 0 1 1"/>
          <EffectLocator name="Head"/>
        </EffectDirection_EasyLine>)",
                                                                  kAdditive));
    trail->Activate();
    // Four frames take the trail past the three points it needs to be drawn.
    Run(4);
    const PrimLineBuilder& line = trail->GetBuilder().Line();
    ASSERT_EQ(line.GetVertexCount(0), 2);
    EXPECT_TRUE(line.enabled());
    // The head never moves, so the path has no length and the trail was asked for with a single
    // vertex. Neither may turn the sharing out of the texture into a division by zero.
    for (int v = 0; v < 2; ++v) EXPECT_TRUE(std::isfinite(line.GetUV(0, v).x));
}

TEST_F(FireworksTest, ABurstCompletesItsParticleCounts) {
    using InitParam = EffectDirection_SkyRocketMultiLayer_Builder::InitParam;
    // The parameters as given, then the layer count and particle counts expected after Construct
    // has completed them.
    struct Case {
        InitParam given;
        int layers;
        std::vector<int> counts;
    };
    // No layers become one. A count of 0 is raised to 1, and absent entries are filled with 8 + 4
    // * i: 8 for layer 0, 16 for layer 2 and 20 for layer 3.
    const Case cases[] = {
        {InitParam(0), 1, {8}},
        {InitParam(4, std::vector<int>{10, 0}), 4, {10, 1, 16, 20}},
        // A longer list is left as it is; only its first entries are used.
        {InitParam(2, std::vector<int>{6, 6, 6}), 2, {6, 6, 6}},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.layers);
        EffectDirection_SkyRocketMultiLayer_Builder burst;
        // Construct writes the completed values back into its argument, so it gets a copy that can
        // be compared afterwards.
        InitParam init = c.given;
        ASSERT_TRUE(burst.Construct(
            EffectRenderers{EffectManager::Instance->GetRenderer(
                {0, EFFECT_RENDER_ORDER::ORDINARY, EFFECT_BLENDING_MODE::ADDITIVE, EFFECT_WRITE_MODE::ZTEST_OFF})},
            init));
        EXPECT_EQ(init.m_layerCount, c.layers);
        EXPECT_EQ(init.m_particleCount, c.counts);
        ASSERT_EQ(burst.LayerCount(), c.layers);
        // Counted by layers and not by the length of the list, since the third case has three
        // counts for two layers.
        for (int i = 0; i < c.layers; ++i) EXPECT_EQ(burst.Layer(i).m_ptclCount(), c.counts[i]);
        burst.Dest();
    }
}

TEST_F(FireworksTest, ARocketRisesStraightBurstsAtItsHeightAndDiesWhenBurstAndRecordAreOver) {
    const auto rocket = Load<EffectDirection_SkyRocketBase>(Rocket(TailRule(0.5f, 0) + BurstRule(1, 2)));
    const auto& builder = rocket->GetBuilder();
    rocket->Activate();
    Run(1);
    ASSERT_TRUE(builder.Tail().IsRising());
    Vector3 start, end;
    // These are the two ends planned at launch, so the burst point is known while the tail is
    // still on its way.
    builder.Tail().GetPos(start, end);
    EXPECT_EQ(start, Vector3(0));
    EXPECT_NEAR(glm::distance(end, Vector3(0, 1, 0)), 0, 1e-5f);
    // Without wander the head flies along the straight line.
    Run(kFps / 4);
    // Entry 0 is the newest point, the head itself, here about halfway through its flight of 0.5
    // s.
    EXPECT_NEAR(builder.Tail().Line().Path()[0].x, 0, 1e-5f);
    // A request is refused while the rocket is in the air.
    EXPECT_FALSE(rocket->Request());

    ASSERT_TRUE(RunToBurst(builder, kFps));
    const auto& burst = rocket->GetBurst();
    EXPECT_TRUE(burst.isAlive);
    EXPECT_TRUE(builder.Fireworks().IsAlive());
    EXPECT_NEAR(glm::distance(burst.pos, Vector3(0, 1, 0)), 0, 1e-5f);
    EXPECT_FLOAT_EQ(burst.size, 1);
    // The record lasts 0.8 s although the rule gives the burst 1 s.
    EXPECT_FLOAT_EQ(burst.lifeSpanSec, 0.8f);
    EXPECT_EQ(burst.flashColor, Color::FromBytes(0xff, 0xc0, 0x70, 0xc0));
    // Each layer flies out at (i + 0.5) fifths of the size.
    EXPECT_FLOAT_EQ(builder.Fireworks().LayerRule(1).velocty.max, 1.5f / 5);

    // The record runs out before the burst's particles, and the rocket lives on until they have gone too.
    Run(kFps * 0.8f);
    EXPECT_FALSE(burst.isAlive);
    // The rocket is alive while either the record or the particles are. The remaining 0.2 s and
    // two spare frames see the particles out.
    EXPECT_TRUE(rocket->IsAlive());
    Run(kFps * 0.2f + 2);
    EXPECT_FALSE(builder.Fireworks().IsAlive());
    EXPECT_FALSE(rocket->IsAlive());
    // Nobody deactivated it: having played to its end, it is no longer active either.
    EXPECT_FALSE(rocket->IsActive());
}

TEST_F(FireworksTest, AKilledRocketVanishesAtOnceAndTheNextRequestLaunchesAnother) {
    const auto rocket = Load<EffectDirection_SkyRocketBase>(Rocket(TailRule(0.5f, 0.08f) + BurstRule(1, 2)));
    const auto& builder = rocket->GetBuilder();
    rocket->Activate();
    // Halfway through the flight the trail has enough points to be drawn, so the checks after the
    // kill have something to see vanish.
    Run(kFps / 4);
    ASSERT_TRUE(builder.Tail().Line().Line().enabled());
    EXPECT_TRUE(rocket->Kill());
    EXPECT_FALSE(rocket->IsAlive());
    // No frame runs between the kill and these checks, so the parts must be dead and hidden by the
    // call itself.
    EXPECT_FALSE(builder.Tail().IsAlive());
    EXPECT_FALSE(builder.Tail().Line().Line().enabled());
    EXPECT_FALSE(builder.Tail().Flash().Quads().enabled());
    EXPECT_FALSE(rocket->GetBurst().isAlive);
    // Killing a rocket that is already dead also reports success.
    EXPECT_TRUE(rocket->Kill());

    EXPECT_TRUE(rocket->Request());
    // The tail rises straight from the request, with no frame in between. The rocket is then
    // destroyed in flight, which must free its slices too.
    EXPECT_TRUE(builder.Tail().IsRising());
    rocket->Object()->DestroyNow();
    Run(1);
    EXPECT_EQ(SliceCount(), 0);
}

TEST_F(FireworksTest, ARocketWhoseRulesCannotBurstNeverPlaysAndGoesQuietly) {
    // Declared before the rockets are loaded and kept to the end of the test, so it spans both the
    // loading of the faulty rules and the attempts to play them.
    const Log::ExpectedErrors faults;
    // No burst rule; a burst rule with fewer layer options than layers; one without a tint; no tail rule.
    const std::vector<Ref<EffectDirection_SkyRocketBase>> rockets{
        Load<EffectDirection_SkyRocketBase>(Rocket(TailRule(0.5f, 0), "NoBurst")),
        Load<EffectDirection_SkyRocketBase>(Rocket(TailRule(0.5f, 0) + BurstRule(1, 1), "ShortLayers")),
        Load<EffectDirection_SkyRocketBase>(Rocket(TailRule(0.5f, 0) + BurstRule(1, 2, ""), "NoTint")),
        Load<EffectDirection_SkyRocketBase>(Rocket(BurstRule(1, 2), "NoTail")),
    };
    for (const auto& rocket : rockets) {
        SCOPED_TRACE(rocket->Object()->Name());
        // The fault is known from loading alone, before anything tries to play the rocket.
        EXPECT_TRUE(rocket->IsBroken());
        rocket->Activate();
        // One second is twice the tail's flight time, so a rocket that launched in spite of its
        // fault would have had time to burst.
        Run(kFps);
        EXPECT_FALSE(rocket->Request());
        EXPECT_FALSE(rocket->IsAlive());
        EXPECT_FALSE(rocket->GetBuilder().Tail().IsAlive());
        // Kill succeeds even on a rocket that never played.
        EXPECT_TRUE(rocket->Kill());
        rocket->Object()->DestroyNow();
    }
    Run(1);
    // Counted once after all four are gone, so a slice left by a half-built rocket would show
    // here.
    EXPECT_EQ(SliceCount(), 0);
}

TEST_F(FireworksTest, TheTownKeepsARocketGoingLightsEachBurstAndHidingEndsItAtOnce) {
    const Ref<SceneObject> town = Scenes::LoadText("Town", R"(
        <Object name="Fireworks" script="TownObjectFireworks" template="TownSkyRocket">
          <Object name="BurstLight" script="PointLight" picture="fx_glow 0 0 1 1"/>
        </Object>)");
    const auto fireworks = town->GetComponent<TownObjectFireworks>();
    const Ref<PointLight> light = fireworks->Light();
    ASSERT_TRUE(light);
    EXPECT_FALSE(light->IsOn());
    // The first frame makes the rocket and the second launches it, so it exists but is not yet
    // alive at the end of this block.
    Run(1);
    const Ref<EffectDirection_SkyRocketBase> rocket = fireworks->Rocket();
    ASSERT_TRUE(rocket);
    // The town's own sizes; the template itself keeps its own.
    EXPECT_FLOAT_EQ(rocket->GetRule().burstHeight.min, 0.6f);
    EXPECT_FLOAT_EQ(rocket->GetRule().fireworksRule.at(0)->basicSize, 0.64f);
    EXPECT_FLOAT_EQ(rocket->GetRule().fireworksRule[0]->layerOption.at(0).ptclScale, 0.06f);
    EXPECT_FLOAT_EQ(rocket->GetRule().tailRule.at(0)->lineWidth, 0.016f);
    // Reads the prototype from which rockets are made. Were its rule shared with the town's
    // rocket, the town's sizes would reach every other rocket of this template.
    const auto& original = Template::Load("TownSkyRocket")->Prototype().GetComponent<EffectDirection_SkyRocketBase>();
    EXPECT_NE(original->GetRule().fireworksRule.at(0)->basicSize, 0.64f);
    EXPECT_FALSE(rocket->IsAlive());

    Run(1);
    ASSERT_TRUE(rocket->GetBuilder().Tail().IsRising());
    EXPECT_FALSE(light->IsOn());
    // The flight time comes from the template and not from this test, so the limit is a generous
    // three seconds.
    ASSERT_TRUE(RunToBurst(rocket->GetBuilder(), kFps * 3));
    // Gives the light a frame in which to take up the new burst record.
    Run(1);
    const auto& burst = rocket->GetBurst();
    ASSERT_TRUE(burst.isAlive);
    EXPECT_TRUE(light->IsOn());
    // 6.4 is ten times the town's basicSize of 0.64.
    EXPECT_FLOAT_EQ(light->Range(), 6.4f);
    EXPECT_EQ(light->GetColor(), burst.flashColor);
    // The light holds its full strength while the rate is above one half and then falls evenly: a
    // rate of 0.75 gives the whole flash alpha, and 0.25 gives half of it.
    EXPECT_NEAR(light->Intensity(), std::min(1.0f, 2 * burst.lifeSpanRate) * burst.flashColor.a, 1e-5f);
    EXPECT_NEAR(glm::distance(light->Object()->Position(), burst.pos), 0, 1e-5f);
    EXPECT_TRUE(light->Glow().enabled());

    // Once it has died the next one rises at once.
    for (int frame = 0; frame < kFps * 5 && !rocket->GetBuilder().Fireworks().IsAlive(); ++frame) Run(1);
    // The loop before this one waits for the burst to open, and this one for its particles to go.
    // Waiting for the second alone would end at once if the burst had not opened yet.
    for (int frame = 0; frame < kFps * 5 && rocket->GetBuilder().Fireworks().IsAlive(); ++frame) Run(1);
    Run(2);
    EXPECT_FALSE(light->IsOn());
    EXPECT_TRUE(rocket->GetBuilder().Tail().IsRising());

    // Checked without running a frame, so hiding the town must itself end the rocket and put out
    // the light.
    town->SetActive(false);
    EXPECT_FALSE(rocket->IsAlive());
    EXPECT_FALSE(rocket->GetBuilder().Tail().Line().Line().enabled());
    EXPECT_FALSE(light->Glow().enabled());
    town->SetActive(true);
    Run(2);
    EXPECT_TRUE(rocket->GetBuilder().Tail().IsRising());
    town->DestroyNow();
    Run(1);
    EXPECT_EQ(SliceCount(), 0);
}

TEST_F(FireworksTest, TheTownsRocketAndLightDrawAmongTheTownsPicturesWhereTheyBurst) {
    // A town's tree as the town screen has it: scaled to its units, moved, and on its own layer.
    const Ref<SceneObject> town = Scenes::LoadText("Town", R"(
        <Object name="Town" layer="21" at="0.3 -0.2" scale="0.003125 0.003125 0.003125">
          <Object name="Fireworks" script="TownObjectFireworks" template="TownSkyRocket" at="-200 -160">
            <Object name="BurstLight" script="PointLight EffectSceneRenderer" picture="fx_glow 0 0 1 1"
                    style="0 ORDINARY ADDITIVE ZTEST_OFF"/>
          </Object>
        </Object>)");
    // The component sits on a child here, as the root is the town itself.
    const auto fireworks = town->GetComponentInChildren<TownObjectFireworks>();
    // One frame to make the rocket and one to launch it. By the town's scale it stands at 0.3 -
    // 200 * 0.003125 = -0.325 across and -0.2 - 160 * 0.003125 = -0.7 up.
    Run(2);
    const Ref<EffectDirection_SkyRocketBase> rocket = fireworks->Rocket();
    ASSERT_TRUE(rocket);
    ASSERT_TRUE(RunToBurst(rocket->GetBuilder(), kFps * 3));
    Run(3);
    // A copy, so the boxes below are compared with the burst point as it was before drawing.
    const Vector3 burst = rocket->GetBurst().pos;
    ASSERT_TRUE(rocket->GetBurst().isAlive);

    DrawList list;
    Renderer::DrawAll(list);
    int drawn = 0;
    // The checks hold for each item in the list, so the scene must draw nothing except the
    // fireworks.
    for (const DrawList::Item& item : list.Items()) {
        // Nothing of them on the effect layer, which is drawn over the town's display.
        EXPECT_EQ(item.layer, 21);
        EXPECT_EQ(item.queue, 3000);
        // Drawn where the builders put them, not moved and shrunk once more by the town's scale.
        EXPECT_LT(item.min.x, burst.x);
        // The box has to reach past the burst point on both sides. A picture scaled by 0.003125 a
        // second time would be tiny and lie away from that point.
        EXPECT_GT(item.max.x, burst.x);
        EXPECT_LT(item.min.y, burst.y);
        EXPECT_GT(item.max.y, burst.y);
        ++drawn;
    }
    // Also catches an empty list, for which the loop would pass without checking anything.
    EXPECT_EQ(drawn, 2) << "the rocket and its light";
    town->DestroyNow();
    Run(1);
}

}  // namespace
}  // namespace tw
