#include <gtest/gtest.h>

#include "game/effects/catalogue/CatalogueScene.h"
#include "game/effects/catalogue/EffectLightning.h"

namespace tw {
namespace {

using CatalogueLightningTest = CatalogueScene;

std::shared_ptr<EffectStraightLightningBuilder::Rule> StraightRule() {
    auto rule = std::make_shared<EffectStraightLightningBuilder::Rule>();
    rule->updateFrameTiming = 0.2F;
    rule->widthRange = {0.01F, 0.01F};
    rule->zigzagRange = {0.05F, 0.05F};
    rule->startPointFixFlg = rule->endPointFixFlg = true;
    rule->flashWidthScale = 3;
    rule->UV = {std::make_shared<UVRect>("fxc_bolt", 0, 0, 1, 1)};
    rule->color = {ColorSet{Color(1, 0, 0, 1)}, ColorSet{Color(0, 1, 0, 1)}, ColorSet{Color(0, 0, 1, 1)}};
    return rule;
}

// Both ends of a fixed bolt stay on their points, its middle joints take the full zigzag, and a play lasts its time
// even while its points move.
TEST_F(CatalogueLightningTest, AStraightBoltIsFixedAtItsEndsAndFollowsItsPoints) {
    EffectStraightLightningBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), {1, 8, false}));
    builder.SetRule(StraightRule());
    builder.SetPos({0, 0, 0}, {0.7F, 0, 0});
    ASSERT_TRUE(builder.Request());
    builder.Update();
    const auto& offsets = builder.Params()[0].zigzagOffset;
    EXPECT_EQ(offsets[0], Vector3(0));
    EXPECT_EQ(offsets[7], Vector3(0));
    EXPECT_NEAR(std::abs(offsets[3].x), 0.05F, 1e-6);
    EXPECT_NEAR(std::abs(offsets[4].y), 0.05F, 1e-6);
    builder.SetPos({0, 0.3F, 0}, {0.7F, 0.3F, 0});
    builder.Update();
    EXPECT_TRUE(builder.IsAlive());
    for (int frame = 0; frame < 6; ++frame) builder.Update();
    EXPECT_FALSE(builder.IsAlive()) << "a play lasts its updateFrameTiming";
    builder.Dest();
}

// A bolt whose colour has no flash colour of its own flashes in its own colour rather than reading past the list.
TEST_F(CatalogueLightningTest, AShortFlashListFallsBackToTheBoltsColour) {
    auto rule = StraightRule();
    rule->flashColor = {ColorSet{Color(1, 1, 1, 0.5F)}};
    EffectStraightLightningBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), {24, 4, true}));
    builder.SetRule(rule);
    ASSERT_TRUE(builder.Request());
    int ownColour = 0;
    for (const auto& bolt : builder.Params()) {
        if (bolt.color.birth == Color(1, 0, 0, 1)) {
            EXPECT_EQ(bolt.flashColor.birth, Color(1, 1, 1, 0.5F));
        } else {
            EXPECT_EQ(bolt.flashColor.birth, bolt.color.birth);
            ++ownColour;
        }
    }
    EXPECT_GT(ownColour, 0);
    builder.Dest();
}

std::shared_ptr<EffectLightningLineBuilder::Rule> LineRule() {
    auto rule = std::make_shared<EffectLightningLineBuilder::Rule>();
    rule->cpUpdateTimingSec = 0.3F;
    rule->zzUpdateTimingSec = {0.25F, 0.25F};
    rule->widthRange = {0.01F, 0.01F};
    rule->controlPointRange = {0.02F, 0.02F};
    rule->zigzagRange = {0.01F, 0.01F};
    rule->startPointFixFlg = rule->endPointFixFlg = true;
    rule->fadeSpeed = 0.5F;
    rule->uvRect = {std::make_shared<UVRect>("fxc_bolt", 0, 0, 1, 1)};
    rule->color = {ColorSet{Color::White()}};
    return rule;
}

// A line fixed at both ends runs from its first path point to its last; a path longer than the builder was made for
// uses its first points only; and it fades in while requested and dies after the requests stop.
TEST_F(CatalogueLightningTest, ALightningLineRunsAlongItsPathAndFades) {
    EffectLightningLineBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), {2, 9, 2, 1, false}));
    builder.SetRule(LineRule());
    const std::vector<Vector3> path = {{-0.3F, 0, 0}, {0.3F, 0.1F, 0}, {5, 5, 5}, {9, 9, 9}};
    builder.SetPath(path);
    float alpha = 0;
    for (int frame = 0; frame < 20; ++frame) {
        ASSERT_TRUE(builder.Request());
        builder.Update();
        EXPECT_GE(builder.AlphaRate(), alpha - 1e-6F);
        alpha = builder.AlphaRate();
    }
    EXPECT_FLOAT_EQ(alpha, 1 - (1 / 30.0F) / 0.5F);
    const auto& centre = builder.GetBaseCalcPoint();
    EXPECT_NEAR(centre.front().x, -0.3F, 1e-5);
    EXPECT_NEAR(centre.back().x, 0.3F, 1e-5);
    EXPECT_NEAR(centre.back().y, 0.1F, 1e-5);
    for (int frame = 0; frame < 20 && builder.IsAlive(); ++frame) builder.Update();
    EXPECT_FALSE(builder.IsAlive());
    builder.Dest();
}

// The keeper makes its lightning from its template and keeps it alive; switched off, it ends it.
TEST_F(CatalogueLightningTest, LightningForceKeepsItsCopyGoing) {
    const Ref<SceneObject> keeper = Template::FromBytes("Keeper", R"(
        <LightningForce name="Keeper" lightningTemplate="Lightning">
          <EffectLightningLine name="Lightning" active="false" material="1 ORDINARY ADDITIVE ZTEST_OFF"
                               initParam="1 6 2 0 false">
            <Set field="m_rule" cpUpdateTimingSec="0.3" zzUpdateTimingSec="0.25 0.25" widthRange="0.01 0.01"
                 controlPointRange="0.02 0.02" zigzagRange="0.01 0.01" fadeSpeed="0.3" uvRect="fxc_bolt 0 0 1 1"
                 color="#ffffff"/>
            <EffectLocator name="A" at="0 0.1 0"/>
            <EffectLocator name="B" at="0 -0.1 0"/>
          </EffectLightningLine>
        </LightningForce>)")
                                        ->Instantiate();
    Run(2);
    const auto copies = keeper->GetComponentsInChildren<EffectLightningLine>();
    ASSERT_EQ(copies.size(), 1u);
    const Ref<EffectLightningLine> lightning = copies.front();
    EXPECT_TRUE(lightning->IsAlive());
    for (int frame = 0; frame < 40; ++frame) {
        Run(1);
        EXPECT_TRUE(lightning->IsAlive() || lightning->GetBuilder().AlphaRate() == 0);
    }
    EXPECT_GT(SliceCount(), 0);
    keeper->Destroy();
    Run(1);
    EXPECT_EQ(SliceCount(), 0);
}

}  // namespace
}  // namespace tw
