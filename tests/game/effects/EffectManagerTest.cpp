/*
 * Checks how the effects runtime resolves what a template names: a style to its shared renderer
 * and material, a picture to its atlas and rectangle, stored UV numbers to the ones drawn, and a
 * move type to its curve. The manager tests run on EffectScene under another name, because
 * EffectManager::Instance is used without a check and relies on the scene that SetUp loads. The
 * helper suite at the end needs no scene and is a plain TEST.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/effects/EffectScene.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshBank.h"
#include "game/effects/runtime/UVRect.h"

namespace tw {
namespace {

using R = EFFECT_RENDER_ORDER;
using B = EFFECT_BLENDING_MODE;
using W = EFFECT_WRITE_MODE;

using EffectManagerTest = EffectScene;

TEST_F(EffectManagerTest, EachStyleHasItsRendererShaderAndQueue) {
    const EffectManager& manager = *EffectManager::Instance;
    ASSERT_EQ(manager.GetAtlasTextureCount(), 1);
    const auto& set = manager.RendererSets()[0];
    const auto renderer = manager.GetRenderer({0, R::ORDINARY, B::ADDITIVE, W::ZTEST_ON});
    // Pins the style to one slot of the flat renderer array, so a change in the enums' order or in
    // the index formula fails here first.
    EXPECT_EQ(renderer, set.effectRenderer[9]);
    const struct {
        EffectMaterial material;
        Shader shader;
        bool depthTest;
        int queue;
    } cases[] = {
        {{0, R::ORDINARY, B::ADDITIVE, W::ZTEST_ON}, Shader::Additive, true, 3311},
        {{0, R::PRE, B::BLEND, W::ZTEST_OFF}, Shader::Alpha, false, 3300},
        {{0, R::DEFERRED, B::BLEND, W::SPRITE}, Shader::Alpha, false, 3330},
        {{0, R::DEFERRED, B::ADDITIVE, W::ZTEST_OFF}, Shader::Additive, false, 3321},
    };
    for (const auto& [material, shader, depthTest, queue] : cases) {
        const auto drawn = manager.GetRenderer(material)->material();
        EXPECT_EQ(drawn->shader, shader);
        EXPECT_EQ(drawn->depthTest, depthTest);
        EXPECT_EQ(drawn->queue, queue);
        EXPECT_EQ(drawn->texture, set.atlasTexture);
        // The renderer must draw with the same material that GetMaterial hands out for the style,
        // not with a lookalike.
        EXPECT_EQ(drawn, manager.GetMaterial(0, material.m_renderOrder, material.m_blendingMode, material.m_writeMode));
    }
    EXPECT_EQ(EffectRenderOrderSetting{}.renderOrder(), 3300);
}

TEST_F(EffectManagerTest, StylesOutOfRangeGetNoRenderer) {
    const EffectManager& manager = *EffectManager::Instance;
    // Each line spoils one part of the style and keeps the others valid, so a failure tells which
    // range check is gone.
    EXPECT_FALSE(manager.GetRenderer({0, R::MAX, B::BLEND, W::ZTEST_ON}));
    EXPECT_FALSE(manager.GetRenderer({0, R::PRE, B::MAX, W::ZTEST_ON}));
    EXPECT_FALSE(manager.GetRenderer({0, R::PRE, B::BLEND, W::MAX}));
    // A template from a newer bundle may name an atlas that is not here.
    EXPECT_FALSE(manager.GetRenderer({3, R::PRE, B::BLEND, W::ZTEST_ON}));
    EXPECT_FALSE(manager.GetRenderer({-1, R::PRE, B::BLEND, W::ZTEST_ON}));
    // The list form is all or nothing: one bad style empties the result, so a caller never gets
    // fewer renderers than it asked for without noticing.
    EXPECT_TRUE(manager.GetRenderer({{0, R::PRE, B::BLEND, W::ZTEST_ON}, {0, R::PRE, B::BLEND, W::MAX}}).empty());
    EXPECT_EQ(manager.GetRenderer({{0, R::PRE, B::BLEND, W::ZTEST_ON}, {0, R::PRE, B::ADDITIVE, W::ZTEST_ON}}).size(),
              2u);
}

TEST_F(EffectManagerTest, PicturesAreFoundInTheAtlasShrunkByTwoTexels) {
    const EffectManager& manager = *EffectManager::Instance;
    // Neither a valid index nor the -1 of a miss, so both later checks prove that the call wrote
    // the value.
    int atlas = -2;
    const auto glow = manager.GetTexture("fx_glow", &atlas);
    ASSERT_TRUE(glow);
    EXPECT_EQ(atlas, 0);
    EXPECT_TRUE(manager.IsContainsTexture("fx_glow"));
    EXPECT_FALSE(manager.GetTexture("missing", &atlas));
    EXPECT_EQ(atlas, -1);
    EXPECT_EQ(manager.GetUVRect("missing"), (Rect{0, 0, 1, 1}));

    const Rect place = manager.GetUVRect("fx_glow");
    const float side = static_cast<float>(manager.RendererSets()[0].atlasTexture->PixelWidth());
    // Two texels go at either edge, 4 / 512 = 0.0078 in all. The 512 is fixed, while the picture's
    // own share is measured against the atlas's real width.
    EXPECT_NEAR(place.width, glow->PixelWidth() / side - 4.0f / 512, 1e-6);
    EXPECT_NEAR(place.height, glow->PixelHeight() / side - 4.0f / 512, 1e-6);
}

TEST_F(EffectManagerTest, ARectangleIsReBasedOnItsFirstRead) {
    const Rect place = EffectManager::Instance->GetUVRect("fx_glow");
    UVRect fromTemplate;
    fromTemplate.SetTexture("fx_glow");
    const UVRect halves("fx_glow", 0.5f, 0, 0.5f, 0.5f);
    // Stored numbers are fractions of the picture's place in the atlas. V is also flipped, 1 - (0
    // * height + y), which turns its size negative.
    EXPECT_FLOAT_EQ(halves.calcU(), 0.5f * place.width + place.x);
    EXPECT_FLOAT_EQ(halves.calcV(), 1 - place.y);
    EXPECT_FLOAT_EQ(halves.calcUSize(), 0.5f * place.width);
    EXPECT_FLOAT_EQ(halves.calcVSize(), -0.5f * place.height);

    // With no picture named the base is the whole square, so only the flip remains: V is 1 - 0.25
    // = 0.75.
    const UVRect bare(0.25f, 0.25f, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(bare.calcU(), 0.25f);
    EXPECT_FLOAT_EQ(bare.calcV(), 0.75f);
    EXPECT_FLOAT_EQ(bare.calcVSize(), -0.5f);

    // Mirroring starts from the far edge and runs back: U is 0.1 + 0.3 = 0.4 with size -0.3, V is
    // 0.2 + 0.4 = 0.6 with size -0.4.
    const auto mirrored = UVRect(0.1f, 0.2f, 0.3f, 0.4f).Create(true, true);
    EXPECT_FLOAT_EQ(mirrored->baseU(), 0.4f);
    EXPECT_FLOAT_EQ(mirrored->baseV(), 0.6f);
    EXPECT_FLOAT_EQ(mirrored->baseUSize(), -0.3f);
    EXPECT_FLOAT_EQ(mirrored->baseVSize(), -0.4f);
}

TEST(EffectHelperTest, RatesAndCurves) {
    using EffectHelper::MOVE_TYPE;
    EXPECT_FLOAT_EQ(EffectHelper::Get_GetRateRoutine(MOVE_TYPE::DECELERATION, true)(0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EffectHelper::Get_GetRateRoutine(MOVE_TYPE::DECELERATION, false)(0.5f), 0.25f);
    // An unknown type falls back to the normal curve instead of a null pointer, so the result can
    // be called unchecked.
    EXPECT_EQ(EffectHelper::Get_GetRateRoutine(MOVE_TYPE(7), true), &EffectHelper::GetRate_Normal);
    for (const auto type : {MOVE_TYPE::ACCELERATION, MOVE_TYPE::ACCELERATIONx2, MOVE_TYPE::DECELERATIONx2}) {
        const auto fall = EffectHelper::Get_GetRateRoutine(type, false);
        const auto rise = EffectHelper::Get_GetRateRoutine(type, true);
        // The falling curve is the rising one turned about its middle: its value at 0.3 is 1 minus
        // the rise at 0.7.
        EXPECT_FLOAT_EQ(fall(0.3f), 1 - rise(0.7f));
    }
    // The arch climbs until 0.2, so 0.1 is halfway up; from there to 0.8 it stays at 1.
    EXPECT_FLOAT_EQ(EffectHelper::GetArchRate(0.1f, 0.2f, 0.8f), 0.5f);
    EXPECT_FLOAT_EQ(EffectHelper::GetArchRate(0.5f, 0.2f, 0.8f), 1);
    EXPECT_FALSE(EffectHelper::GetNowCamera());
}

}  // namespace
}  // namespace tw
