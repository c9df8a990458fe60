/*
 * Checks that a builder made for lists of renderers also accepts single ones, each wrapped as a
 * list of one, and that a missing renderer fails the build. A real dart builder shows the effect
 * on mesh buffers, and a recording builder shows exactly which arguments arrive.
 */
#include <gtest/gtest.h>

#include "game/effects/EffectScene.h"
#include "game/effects/composite/EffectEnemy_Harpy_Darts.h"
#include "game/effects/runtime/EffectBuilderBase.h"

namespace tw {
namespace {

class SingleRenderersTest : public EffectScene {
protected:
    static Ref<EffectMeshRenderer> Renderer(EFFECT_BLENDING_MODE blending) {
        return EffectManager::Instance->GetRenderer(
            {0, EFFECT_RENDER_ORDER::ORDINARY, blending, EFFECT_WRITE_MODE::ZTEST_OFF});
    }
};

/// Remembers what it was built with, the way a builder of two lists and a parameter it may rewrite is built.
struct TwoListBuilder : SingleRenderers<TwoListBuilder> {
    struct InitParam {
        int count = 0;
    };
    using SingleRenderers<TwoListBuilder>::Construct;
    // The using declaration above is needed because this overload would otherwise hide the base's
    // Construct by name.
    bool Construct(const EffectRenderers& first, const EffectRenderers& second, InitParam& initParam) {
        lists = {first, second};
        // Counts the calls and, being a write through the reference, shows that the caller's own
        // parameter arrives and not a copy.
        initParam.count += 1;
        return true;
    }
    std::vector<EffectRenderers> lists;
};

TEST_F(SingleRenderersTest, ARendererBuildsAsAListOfItselfAndAMissingOneBuildsNothing) {
    const Ref<EffectMeshRenderer> blend = Renderer(EFFECT_BLENDING_MODE::BLEND);
    const Ref<EffectMeshRenderer> additive = Renderer(EFFECT_BLENDING_MODE::ADDITIVE);
    ASSERT_TRUE(blend && additive);

    EffectEnemy_Harpy_Darts_Builder darts;
    const int slices = blend->meshBufferCount();
    EXPECT_TRUE(darts.Construct(blend, 3));
    // A successful build takes buffers from the renderer it was given.
    EXPECT_GT(blend->meshBufferCount(), slices);
    EXPECT_FALSE(EffectEnemy_Harpy_Darts_Builder().Construct(Ref<EffectMeshRenderer>(), 3));

    TwoListBuilder two;
    TwoListBuilder::InitParam param;
    EXPECT_TRUE(two.Construct(blend, additive, param));
    EXPECT_EQ(two.lists, (std::vector<EffectRenderers>{{blend}, {additive}}));
    EXPECT_EQ(param.count, 1);
    // Either list missing stops the build before it starts.
    EXPECT_FALSE(two.Construct(blend, Ref<EffectMeshRenderer>(), param));
    EXPECT_FALSE(two.Construct(Ref<EffectMeshRenderer>(), additive, param));
    // Still 1, so neither refused call reached the builder's own Construct.
    EXPECT_EQ(param.count, 1);
}

}  // namespace
}  // namespace tw
