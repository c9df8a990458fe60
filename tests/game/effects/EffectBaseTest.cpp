/*
 * Checks the common ground of the effects: switching on and off, finding locators and getting
 * renderers. A small effect that never ends by itself stands beside the plain base class, so that
 * both kinds of life can be compared. Locators are first gathered from the object tree, then may
 * be replaced one by one and set back to those gathered.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "engine/Scenes.h"
#include "game/effects/EffectScene.h"
#include "game/effects/runtime/EffectBase.h"

namespace tw {

/// An effect that plays for as long as it is switched on, and needs two locators.
class SteadyTestEffect : public EffectBase {
    COMPONENT(SteadyTestEffect, EffectBase);

public:
    // This keeps the effect alive for as long as it is active, even though it draws nothing.
    bool IsOneShotType() const override { return false; }
    // Two is both the least and the most: with fewer locators in the tree none is set, and further
    // ones are left out.
    int GetLocatorCount() const override { return 2; }
    using EffectBase::FindLocatorComponentsAndSetting;
    using EffectBase::GetRenderers;
};

// The templates below use the class name as their element, so the two have to change together.
DEFINE_COMPONENT(SteadyTestEffect) {}

namespace {

using EffectBaseTest = EffectScene;

TEST_F(EffectBaseTest, AliveActiveAndKilled) {
    const auto steady = SceneObject::Create("Steady")->AddComponent<SteadyTestEffect>();
    EXPECT_FALSE(steady->IsAlive());
    EXPECT_TRUE(steady->Activate());
    EXPECT_FALSE(steady->Activate());
    EXPECT_TRUE(steady->IsAlive());
    // KillRequest alone does not switch the effect off. Only Kill does, and after it both
    // KillRequest and Deactivate answer false because nothing is active any more.
    EXPECT_TRUE(steady->KillRequest());
    EXPECT_TRUE(steady->Kill());
    EXPECT_FALSE(steady->IsActive());
    EXPECT_FALSE(steady->KillRequest());
    EXPECT_FALSE(steady->Deactivate());

    const auto once = SceneObject::Create("Once")->AddComponent<EffectBase>();
    once->Activate();
    // The plain base class has nothing to play, so being activated does not make it alive.
    EXPECT_FALSE(once->IsAlive());
    EXPECT_FALSE(once->Request());
}

TEST_F(EffectBaseTest, LocatorsAreCountedInTreeOrderAndCanBeSetBack) {
    const Ref<SceneObject> effect = Scenes::LoadText("Locators", R"(
        <SteadyTestEffect name="Effect">
          <EffectLocator name="A"/><Object name="Group"><EffectLocator name="B"/></Object><EffectLocator name="C"/>
        </SteadyTestEffect>)");
    const auto steady = effect->GetComponent<SteadyTestEffect>();
    steady->FindLocatorComponentsAndSetting();
    // The search goes down into a child before it passes to the next sibling, so B inside the
    // group comes before C.
    EXPECT_EQ(steady->GetLocator(1)->Name(), "B");
    EXPECT_FALSE(steady->GetLocator(2));
    const Ref<SceneObject> other = SceneObject::Create("Other");
    steady->SetLocator(0, other);
    EXPECT_EQ(steady->GetLocator(0), other);
    steady->SetLocator(1, other);
    // With an index only that locator goes back; without one the rest follow.
    steady->ResetLocator(0);
    EXPECT_EQ(steady->GetLocator(0)->Name(), "A");
    steady->ResetLocator();
    EXPECT_EQ(steady->GetLocator(1)->Name(), "B");

    const Log::ExpectedErrors faults;
    const Ref<SceneObject> lonely = Scenes::LoadText("Lonely", R"(
        <SteadyTestEffect name="Lonely"><EffectLocator name="A"/></SteadyTestEffect>)");
    const auto few = lonely->GetComponent<SteadyTestEffect>();
    few->FindLocatorComponentsAndSetting();
    // A was found, but one of two is not enough, and the slot stays empty.
    EXPECT_FALSE(few->GetLocator(0));
}

TEST_F(EffectBaseTest, AStyleOutOfRangeGivesAnEmptyRenderer) {
    const auto renderers = SteadyTestEffect::GetRenderers(
        EffectMaterial{0, EFFECT_RENDER_ORDER::MAX, EFFECT_BLENDING_MODE::BLEND, EFFECT_WRITE_MODE::ZTEST_ON});
    // The bad style keeps its place in the list as an empty entry, so positions still match the
    // materials passed in.
    ASSERT_EQ(renderers.size(), 1u);
    EXPECT_FALSE(renderers[0]);
}

}  // namespace
}  // namespace tw
