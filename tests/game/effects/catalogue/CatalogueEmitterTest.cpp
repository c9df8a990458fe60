// The emitting builders: their cadence, their caps, and what Kill leaves of their elements.
#include <gtest/gtest.h>

#include <cmath>

#include "game/effects/catalogue/CatalogueScene.h"
#include "game/effects/catalogue/EffectShockwave.h"
#include "game/effects/catalogue/EffectSmokeTracer.h"
#include "game/effects/catalogue/EffectWhirlwind.h"

namespace tw {
namespace {

using CatalogueEmitterTest = CatalogueScene;

template <class Params>
int Living(const Params& params) {
    return static_cast<int>(std::ranges::count_if(params, [](const auto& p) { return p.lifeSpanRate > 0; }));
}

/// Requests and steps a builder for that many frames, as an active effect does.
template <class Builder>
void Drive(Builder& builder, int frames) {
    for (; frames > 0; --frames) {
        builder.Request();
        builder.Update();
    }
}

// Four rings of two seconds: one every half second, never more than four at once; Kill leaves their rates.
TEST_F(CatalogueEmitterTest, SphereRingsLeaveInTurnAndKillLeavesTheirRates) {
    auto rule = std::make_shared<SphereShockwaveRule>();
    rule->deadAngle = 90;
    rule->radius = 0.3F;
    rule->length = 0.2F;
    rule->lifeSpanSec = 2;
    EffectSphereShockwaveBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), {4, 9}));
    builder.SetRule(rule);
    Drive(builder, 1);
    EXPECT_EQ(Living(builder.Params()), 1);
    Drive(builder, 15);
    EXPECT_EQ(Living(builder.Params()), 2);
    int most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Drive(builder, 1);
        most = std::max(most, Living(builder.Params()));
    }
    EXPECT_EQ(most, 4);
    std::vector<float> rates;
    for (const auto& ring : builder.Params()) rates.push_back(ring.lifeSpanRate);
    EXPECT_TRUE(builder.Kill());
    EXPECT_FALSE(builder.IsAlive());
    for (size_t i = 0; i < rates.size(); ++i) EXPECT_EQ(builder.Params()[i].lifeSpanRate, rates[i]);
    builder.Dest();
}

// A custom sphere of a single ring with graded scales takes the ranges' first values, not 0 / 0.
TEST_F(CatalogueEmitterTest, ASingleGradedCustomRingHasFiniteScales) {
    auto rule = std::make_shared<SphereShockwaveCustomRule>();
    rule->radius = 0.3F;
    rule->length = 0.2F;
    rule->deadAngle = 90;
    rule->radiusTopScale = {0.5F, 0.9F};
    rule->radiusBottomScale = {1, 2};
    rule->lifeSpanSec = 1;
    EffectSphereShockwaveCustomBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), {1, 9}));
    builder.SetRule(rule);
    Drive(builder, 3);
    const auto& ring = builder.Params()[0];
    EXPECT_FLOAT_EQ(ring.radiusTopScale, 0.5F);
    EXPECT_FLOAT_EQ(ring.radiusBottomScale, 1);
    EXPECT_TRUE(std::isfinite(builder.Prim().Circle(0).radiusIn));
    builder.Dest();
}

// A small-out impact is invisible in its first frame and does not age in its first two.
TEST_F(CatalogueEmitterTest, ASmallOutImpactRisesBeforeItAges) {
    auto rule = std::make_shared<EffectImpactShockwaveBuilder::Rule>();
    rule->baseSize = 0.1F;
    rule->aspectRate = 1;
    rule->lifeSpanSec = 1;
    rule->outColor = Color::White();
    rule->centerColor = Color::White();
    EffectImpactShockwaveBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), EffectImpactShockwaveBuilder::InitParam(9)));
    builder.SetRule(rule);
    ASSERT_TRUE(builder.Request());
    EXPECT_FALSE(builder.Request());
    builder.Update();
    EXPECT_EQ(builder.Prim().Circle(0).colorOut.a, 0);
    EXPECT_EQ(builder.LifeSpanCount(), 1);
    builder.Update();
    EXPECT_EQ(builder.LifeSpanCount(), 1);
    EXPECT_GT(builder.Prim().Circle(0).colorOut.a, 0);
    builder.Update();
    EXPECT_LT(builder.LifeSpanCount(), 1);
    for (int frame = 0; frame < 40; ++frame) builder.Update();
    EXPECT_FALSE(builder.IsAlive());
    builder.Dest();
}

std::shared_ptr<EffectLandCrawlTracerShockwaveBuilder::Rule> CrawlRule() {
    auto rule = std::make_shared<EffectLandCrawlTracerShockwaveBuilder::Rule>();
    rule->width = {0.05F, 0.05F};
    rule->birthHeight = {0.1F, 0.1F};
    rule->deadHeight = {0.2F, 0.2F};
    rule->birthRadius = {0.1F, 0.1F};
    rule->slopeAngle = {0, 0};
    rule->lifeSpanSec = 1;
    rule->uv = {std::make_shared<UVRect>("fxc_beam", 0, 0, 1, 1)};
    rule->color = {ColorSet{Color::White()}};
    return rule;
}

// Ribbons leave one per interval; a single ribbon leaves once a play, since its interval has no end.
TEST_F(CatalogueEmitterTest, RibbonsLeaveOnePerIntervalAndASingleOneOnce) {
    EffectLandCrawlTracerShockwaveBuilder many;
    ASSERT_TRUE(many.Construct(Style(), EffectLandCrawlTracerShockwaveBuilder::InitParam(4)));
    many.SetRule(CrawlRule());
    Drive(many, 1);
    EXPECT_EQ(Living(many.Params()), 1);
    Drive(many, 10);
    EXPECT_EQ(Living(many.Params()), 2) << "an interval is a third of a second";
    many.Dest();

    EffectLandCrawlTracerShockwaveBuilder single;
    ASSERT_TRUE(single.Construct(Style(), EffectLandCrawlTracerShockwaveBuilder::InitParam(1)));
    single.SetRule(CrawlRule());
    Drive(single, 25);
    EXPECT_EQ(Living(single.Params()), 1);
    EXPECT_LT(single.Params()[0].lifeSpanRate, 0.2F) << "the one ribbon is not emitted again during its play";
    single.Dest();
}

// Ten puffs of a second: one every tenth of a second, never two in a frame, and the next right after Kill.
TEST_F(CatalogueEmitterTest, SmokePuffsLeaveAtASteadyPace) {
    auto rule = std::make_shared<SmokeTracerRule>();
    rule->birthSize = rule->deadSize = {0.05F, 0.05F};
    rule->birthRadius = rule->speed = {0, 0};
    rule->lifeSpanSec = 1;
    rule->color = {ColorSet{Color::White()}};
    rule->UV = {std::make_shared<UVRect>("fxc_smoke", 0, 0, 1, 1)};
    EffectSmokeTracerBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), EffectSmokeTracerBuilder::InitParam(10)));
    builder.SetRule(rule);
    int previous = 0;
    std::vector<int> births;
    for (int frame = 0; frame < 12; ++frame) {
        Drive(builder, 1);
        const int living = Living(builder.Params());
        EXPECT_LE(living - previous, 1);
        if (living > previous) births.push_back(frame);
        previous = living;
    }
    EXPECT_EQ(births, (std::vector<int>{0, 3, 6, 9}));
    EXPECT_TRUE(builder.Kill());
    EXPECT_EQ(Living(builder.Params()), 0);
    builder.Request();
    EXPECT_EQ(Living(builder.Params()), 1);
    builder.Dest();
}

// A whirlwind rule of 2.5 winds a request bears two while two are free.
TEST_F(CatalogueEmitterTest, WindsAreBornByTheShareOfTheCount) {
    auto rule = std::make_shared<EffectWhirlwindBuilder::Rule>();
    rule->birthRate = 2.5F / 5;
    rule->windLengthRate = 0.5F;
    rule->lifeSpanSec = {1, 1};
    rule->uv = {std::make_shared<UVRect>("fxc_streak", 0, 0, 1, 1)};
    rule->color = {ColorSet{Color::White()}};
    EffectWhirlwindBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), {5, 9}));
    builder.SetRule(rule);
    EXPECT_TRUE(builder.Request());
    EXPECT_EQ(Living(builder.Params()), 2);
    builder.Request();
    builder.Request();
    EXPECT_EQ(Living(builder.Params()), 5);
    EXPECT_TRUE(builder.Kill());
    EXPECT_EQ(Living(builder.Params()), 0);
    builder.Dest();
}

}  // namespace
}  // namespace tw
