#include <gtest/gtest.h>

#include "base/Log.h"
#include "game/effects/catalogue/CatalogueScene.h"
#include "game/effects/catalogue/EffectSlash.h"

namespace tw {
namespace {

using CatalogueSlashTest = CatalogueScene;

/// Thirty frames a second: a life of one second is thirty steps.
constexpr int kFramesPerSecond = 30;

std::shared_ptr<EffectSlashBuilder::Rule> SlashRule(float lifeSpanSec = 1) {
    auto rule = std::make_shared<EffectSlashBuilder::Rule>();
    rule->radiusIn = 0.1F;
    rule->radiusOut = 0.3F;
    rule->widthOffsetBottom = 0.01F;
    rule->widthOffsetTop = 0.05F;
    rule->birthAngle = 10;
    rule->deadAngle = 190;
    rule->color = Color(1, 0.5F, 0.25F, 1);
    rule->lifeSpanSec = lifeSpanSec;
    return rule;
}

const char* const kSlashTemplate = R"(
    <EffectSlash name="Slash" material="1 ORDINARY ADDITIVE ZTEST_OFF" initParam="1 9">
      <Set field="m_rule[]" radiusIn="0.1" radiusOut="0.3" birthAngle="0" deadAngle="180" color="#ffffff"
           lifeSpanSec="0.5"/>
      <EffectLocator name="Locator" at="0.1 0 0"/>
    </EffectSlash>)";

// A play sweeps open, holds its alpha for two thirds of its life, fades over the last third and is gone after it.
TEST_F(CatalogueSlashTest, APlaySweepsFadesAndEnds) {
    EffectSlashBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), EffectSlashBuilder::InitParam(9)));
    builder.SetRule(SlashRule(1));
    ASSERT_TRUE(builder.Request());
    EXPECT_FALSE(builder.Request());
    std::vector<float> alphas, ends, starts;
    for (int frame = 0; frame < kFramesPerSecond; ++frame) {
        builder.Update();
        if (!builder.IsAlive()) break;
        alphas.push_back(builder.Prim().Circle(0).colorIn.a);
        ends.push_back(builder.Prim().Circle(0).widthOffsetTop);
        starts.push_back(builder.Prim().Circle(0).widthOffsetBottom);
    }
    ASSERT_GE(alphas.size(), 28u);
    EXPECT_FLOAT_EQ(alphas[10], 1);
    EXPECT_LT(alphas[25], 0.5F);
    // The far end drifts from the Bottom offset towards the Top one; the start keeps the Bottom offset.
    EXPECT_NEAR(ends.front(), 0.01F + 0.04F / kFramesPerSecond, 1e-4);
    EXPECT_GT(ends.back(), 0.048F);
    EXPECT_FLOAT_EQ(starts.back(), 0.01F);
    builder.Update();
    EXPECT_FALSE(builder.IsAlive());
    EXPECT_FALSE(builder.Prim().enabled());
    builder.Dest();
    EXPECT_EQ(SliceCount(), 0);
}

// Held, a play ends unfaded at its end state and stays there, alive, until it is killed.
TEST_F(CatalogueSlashTest, AHeldPlayKeepsItsEndStateUntilKilled) {
    EffectSlashBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), EffectSlashBuilder::InitParam(9)));
    builder.SetRule(SlashRule(0.2F));
    builder.SetNotAutoDeadFlg(true);
    ASSERT_TRUE(builder.Request());
    for (int frame = 0; frame < 20; ++frame) builder.Update();
    EXPECT_TRUE(builder.IsAlive());
    EXPECT_TRUE(builder.IsLifeSpanEnd());
    EXPECT_FLOAT_EQ(builder.Prim().Circle(0).colorOut.a, 1);
    EXPECT_FLOAT_EQ(builder.Prim().Circle(0).widthOffsetTop, 0.05F);
    EXPECT_TRUE(builder.Kill());
    EXPECT_FALSE(builder.Kill());
    EXPECT_FLOAT_EQ(builder.Prim().Circle(0).radiusOut, 0);
    builder.Dest();
}

// Slashes without a rule of their own stay dark; rule 0 alone sets the life.
TEST_F(CatalogueSlashTest, SlashesBeyondTheRulesStayDark) {
    EffectSlashBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), EffectSlashBuilder::InitParam(3, 9)));
    EXPECT_FALSE(builder.Request()) << "there is no rule 0";
    builder.SetRule(SlashRule());
    builder.SetRequestCount(5);
    builder.SetRequestCount(2);
    EXPECT_EQ(builder.GetSlashCount(), 3);
    ASSERT_TRUE(builder.Request());
    builder.Update();
    EXPECT_GT(builder.Prim().Circle(0).colorIn.a, 0);
    EXPECT_EQ(builder.Prim().Circle(1).colorIn, Color::Clear());
    EXPECT_EQ(builder.Prim().Circle(2).colorIn, Color::Clear());
    builder.Dest();
}

// A cross of the type MAX is drawn as a plain cross; an X crosses its bands over the span.
TEST_F(CatalogueSlashTest, CrossTypesShapeTheSecondBand) {
    auto rule = std::make_shared<EffectSlashCrossBuilder::Rule>();
    rule->radiusIn = 0.1F;
    rule->radiusOut = 0.3F;
    rule->width = 0.04F;
    rule->lifeSpanSec = 1;
    const auto shape = [&](EffectSlashCrossBuilder::CROSS_TYPE type) {
        rule->type = type;
        EffectSlashCrossBuilder builder;
        EXPECT_TRUE(builder.Construct(Style(), EffectSlashCrossBuilder::InitParam(9)));
        builder.SetRule(rule);
        EXPECT_TRUE(builder.Request());
        const auto& second = builder.Prim().Circle(1);
        std::array<float, 4> result{second.radiusIn, second.radiusOut, second.heightIn, second.heightOut};
        builder.Dest();
        return result;
    };
    using CROSS_TYPE = EffectSlashCrossBuilder::CROSS_TYPE;
    EXPECT_EQ(shape(CROSS_TYPE::MAX), shape(CROSS_TYPE::CROSS));
    EXPECT_EQ(shape(CROSS_TYPE::CROSS), (std::array<float, 4>{0.2F, 0.2F, -0.02F, 0.02F}));
    EXPECT_EQ(shape(CROSS_TYPE::X), (std::array<float, 4>{0.1F, 0.3F, -0.02F, 0.02F}));
}

// Without cuts a width slash is one wedge in two halves, thick at radiusIn and sharp at radiusOut.
TEST_F(CatalogueSlashTest, AWidthSlashIsAWedge) {
    auto rule = std::make_shared<EffectSlashWidthBuilder::Rule>();
    rule->radiusIn = 0.1F;
    rule->radiusOut = 0.3F;
    rule->width = 0.04F;
    rule->lifeSpanSec = 1;
    EffectSlashWidthBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), EffectSlashWidthBuilder::InitParam(9, 0)));
    EXPECT_EQ(builder.Prim().m_circleCount(), 2);
    builder.SetRule(rule);
    ASSERT_TRUE(builder.Request());
    const auto& upper = builder.Prim().Circle(0);
    const auto& lower = builder.Prim().Circle(1);
    EXPECT_FLOAT_EQ(upper.radiusOut, 0.1F);
    EXPECT_FLOAT_EQ(upper.radiusIn, 0.3F);
    EXPECT_FLOAT_EQ(upper.heightOut, 0.02F);
    EXPECT_FLOAT_EQ(lower.heightOut, -0.02F);
    EXPECT_FLOAT_EQ(upper.heightIn, 0);
    builder.Dest();
}

// A second activation during a play changes nothing; after it the next play starts at the locator's new pose.
TEST_F(CatalogueSlashTest, ActivatedAgainASlashReplaysAtTheLocatorsNewPose) {
    const auto effect = Make<EffectSlash>("Slash", kSlashTemplate);
    ASSERT_FALSE(effect->IsBroken());
    EXPECT_TRUE(effect->Activate());
    Run(5);
    const float rate = effect->GetBuilder().LifeSpanRate();
    EXPECT_FALSE(effect->Activate()) << "it is still active";
    Run(1);
    EXPECT_LT(effect->GetBuilder().LifeSpanRate(), rate);
    EXPECT_NEAR(effect->GetBuilder().Prim().Circle(0).offsetPos.x, 0.1F, 1e-5);
    const Ref<SceneObject> locator = effect->GetLocator(0);
    locator->SetPosition({-0.2F, 0.1F, 0});
    Run(1);
    EXPECT_NEAR(effect->GetBuilder().Prim().Circle(0).offsetPos.x, 0.1F, 1e-5) << "a running play stays put";
    Run(15);
    EXPECT_FALSE(effect->IsAlive());
    EXPECT_FALSE(effect->IsActive());
    EXPECT_EQ(SliceCount(), 1);
    Run(3);
    EXPECT_FALSE(effect->IsAlive()) << "a one-shot effect waits to be activated";
    effect->Activate();
    Run(1);
    EXPECT_TRUE(effect->IsAlive());
    EXPECT_NEAR(effect->GetBuilder().Prim().Circle(0).offsetPos.x, -0.2F, 1e-5);
    EXPECT_NEAR(effect->GetBuilder().Prim().Circle(0).offsetPos.y, 0.1F, 1e-5);
    effect->Object()->Destroy();
    Run(1);
    EXPECT_EQ(SliceCount(), 0);
}

// A template without its locator, or whose style has no renderer, shows nothing and goes without a fault.
TEST_F(CatalogueSlashTest, ATemplateWithoutLocatorsOrRenderersNeverPlays) {
    const Log::ExpectedErrors faults;
    const std::vector<std::string> broken = {
        R"(<EffectSlash name="Lost" material="1 ORDINARY ADDITIVE ZTEST_OFF" initParam="1 9">
             <Set field="m_rule[]" radiusOut="0.3" deadAngle="180" color="#ffffff" lifeSpanSec="0.5"/>
           </EffectSlash>)",
        R"(<EffectSlash name="Lost" material="7 ORDINARY ADDITIVE ZTEST_OFF" initParam="1 9">
             <Set field="m_rule[]" radiusOut="0.3" deadAngle="180" color="#ffffff" lifeSpanSec="0.5"/>
             <EffectLocator name="Locator"/>
           </EffectSlash>)",
        R"(<EffectSlash name="Lost" material="1 ORDINARY ADDITIVE ZTEST_OFF" initParam="1 9">
             <EffectLocator name="Locator"/>
           </EffectSlash>)"};
    for (const std::string& xml : broken) {
        const auto effect = Make<EffectSlash>("Lost", xml);
        EXPECT_TRUE(effect->IsBroken());
        effect->Activate();
        Run(3);
        EXPECT_FALSE(effect->IsAlive());
        EXPECT_FALSE(effect->GetBuilder().Prim().enabled());
        EXPECT_TRUE(effect->Kill());
        effect->Object()->Destroy();
        Run(1);
        EXPECT_EQ(SliceCount(), 0);
    }
}

}  // namespace
}  // namespace tw
