#include <gtest/gtest.h>

#include <cmath>

#include "game/effects/catalogue/CatalogueScene.h"
#include "game/effects/catalogue/EffectLight.h"

namespace tw {
namespace {

using CatalogueLightTest = CatalogueScene;

bool AllFinite(const OwnMesh& mesh) {
    for (const auto& buffer : mesh.Buffers()) {
        for (const Vector3& v : buffer->vertices) {
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return false;
        }
    }
    return true;
}

// A level gloss edge runs straight across the board at its height, held to the board, instead of dividing by its
// slope of 0.
TEST_F(CatalogueLightTest, ALevelGlossBandStaysOnTheBoard) {
    Vector2 start, end;
    EffectCommon_BoardGrossBuilder::Clip(0, 0.1F, 2, 1, start, end);
    EXPECT_EQ(start, Vector2(0, 0.1F));
    EXPECT_EQ(end, Vector2(2, 0.1F));
    EffectCommon_BoardGrossBuilder::Clip(0, 3, 2, 1, start, end);
    EXPECT_EQ(start, Vector2(0, 1));
    EXPECT_EQ(end, Vector2(2, 1));
    // A sloped edge through the corner (0, 0) of a square board at 45 degrees.
    EffectCommon_BoardGrossBuilder::Clip(-1, 0, 1, 1, start, end);
    EXPECT_EQ(start, Vector2(0, 0));
    EXPECT_EQ(end, Vector2(0, 0));

    auto rule = std::make_shared<EffectCommon_BoardGrossBuilder::Rule>();
    rule->birthRate = 1;
    rule->width = 0.2F;
    rule->height = 0.3F;
    rule->grossWidthLevel = {0.5F, 0.5F};
    rule->slopeAngleLevel = {0, 0};
    rule->lifeSpanSec = {1, 1};
    rule->uvRect = {std::make_shared<UVRect>("fxc_gloss", 0, 0, 1, 1)};
    rule->color = {ColorSet{Color::White()}};
    EffectCommon_BoardGrossBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), 1));
    builder.SetRule(rule);
    for (int frame = 0; frame < 10; ++frame) {
        ASSERT_TRUE(builder.Request());
        builder.Update();
        ASSERT_TRUE(AllFinite(builder.Mesh()));
    }
    EXPECT_GT(builder.Params()[0].lifeSpanRate, 0) << "one band runs; the requests start no other";
    builder.Dest();
}

// Three quarters of a size above the ground, a shadow is drawn at 62.5 % of its size with 75 % of its alpha.
TEST_F(CatalogueLightTest, AShadowShrinksAndPalesAsItsObjectRises) {
    EffectBlobShadowBuilder shadow;
    ASSERT_TRUE(shadow.Construct(Style()));
    shadow.SetSize(0.2F);
    shadow.SetColor(Color(0, 0, 0, 1));
    ASSERT_TRUE(shadow.Request());
    EXPECT_FALSE(shadow.Request());
    shadow.SetPos({0, 0.15F, 0});
    shadow.Update();
    EXPECT_FLOAT_EQ(shadow.Scale(), 0.5F);
    const auto& vertices = shadow.Mesh().Buffers().front()->vertices;
    EXPECT_NEAR(vertices[1].x - vertices[0].x, 0.625F * 0.2F, 1e-6);
    EXPECT_NEAR(vertices[0].y, 0, 1e-6) << "the shadow lies on the ground";
    EXPECT_NEAR(shadow.Mesh().Buffers().front()->colors[0].a, 0.75F, 1e-6);
    shadow.Hide();
    shadow.SetPos({0.1F, 0, 0});
    shadow.Update();
    EXPECT_EQ(vertices[0], Vector3(0)) << "a hidden shadow ignores its object";
    shadow.Show();
    shadow.Update();
    EXPECT_NEAR(vertices[0].x, 0.1F - 0.1F, 1e-6);
    EXPECT_FLOAT_EQ(shadow.Scale(), 1);
    shadow.Dest();
}

// Requested for one frame, a spot light shows two fade steps, then one, and is gone.
TEST_F(CatalogueLightTest, ASpotLightFadesOutWhenTheRequestsStop) {
    auto rule = std::make_shared<EffectSpotLightBuilder::Rule>();
    rule->rootWidth = 0.01F;
    rule->topWidth = 0.05F;
    rule->length = 0.3F;
    rule->fadeSpeed = 0.5F;
    rule->colorChangeSpeed = 1;
    rule->color = {Color::White()};
    EffectSpotLightBuilder light;
    ASSERT_TRUE(light.Construct(Style(), {2, 1}));
    light.SetRule(rule);
    ASSERT_TRUE(light.Request());
    const float step = (1 / 30.0F) / 0.5F;
    EXPECT_FLOAT_EQ(light.AlphaRate(), 2 * step);
    light.Update();
    EXPECT_FLOAT_EQ(light.AlphaRate(), step);
    light.Update();
    EXPECT_FALSE(light.IsAlive());
    light.Dest();
}

}  // namespace
}  // namespace tw
