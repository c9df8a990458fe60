// The members that drive other members' builders under rules of their own.
#include <gtest/gtest.h>

#include "game/effects/catalogue/CatalogueScene.h"
#include "game/effects/catalogue/EffectBurst.h"
#include "game/effects/catalogue/EffectConcentrate.h"
#include "game/effects/catalogue/EffectConcussion.h"

namespace tw {
namespace {

using CatalogueCompositeTest = CatalogueScene;

// A concussion of radius 2 sizes its winds and its smoke from that radius, at the first request of a play only.
TEST_F(CatalogueCompositeTest, AConcussionDerivesItsPartsFromItsRadius) {
    auto rule = std::make_shared<EffectConcussionBuilder::Rule>();
    rule->radius = 2;
    rule->rotSpeed = 90;
    rule->windColor = rule->tracerColor = {ColorSet{Color::White()}};
    rule->windUVRect = rule->tracerUVRect = {std::make_shared<UVRect>("fxc_streak", 0, 0, 1, 1)};
    EffectConcussionBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), 3, 8, 10));
    builder.SetRule(rule);
    ASSERT_TRUE(builder.Request());
    const auto& wind = builder.WindRule();
    EXPECT_FLOAT_EQ(wind.birthWidthRange.min, 0.2F);
    EXPECT_FLOAT_EQ(wind.birthTopRadiusRange.min, 1.6F);
    EXPECT_FLOAT_EQ(wind.birthTopRadiusRange.max, 2.4F);
    EXPECT_FLOAT_EQ(wind.deadBottomHeightRange.min, -0.4F);
    EXPECT_FLOAT_EQ(wind.birthRotateSpeed.min, 540);
    EXPECT_FLOAT_EQ(builder.TracerRule().birthSize.min, 0.4F);
    EXPECT_FLOAT_EQ(builder.TracerRule().deadSize.max, 0.2F);
    EXPECT_FLOAT_EQ(builder.TracerRule().lifeSpanSec, 0.5F);
    rule->radius = 1;
    builder.Update();
    builder.Request();
    EXPECT_FLOAT_EQ(builder.WindRule().birthWidthRange.min, 0.2F) << "a play keeps the sizes it began with";
    EXPECT_TRUE(builder.Kill());
    builder.Request();
    EXPECT_FLOAT_EQ(builder.WindRule().birthWidthRange.min, 0.1F);
    builder.Dest();
}

// A closing wind starts its bands far out and spins the other way; even a rate of 0 makes one request of the wind.
TEST_F(CatalogueCompositeTest, AClosingWindReversesItsSpin) {
    auto rule = std::make_shared<EffectConcentrateWindBuilder::Rule>();
    rule->birthRate = 0;
    rule->lengthRate = 0.3F;
    rule->birthRadius = {3, 4};
    rule->deadRadius = {0.5F, 1};
    rule->birthRotateSpeed = {100, 200};
    rule->lifeSpanSec = {1, 1};
    rule->windUVRect = {std::make_shared<UVRect>("fxc_streak", 0, 0, 1, 1)};
    rule->windColor = {ColorSet{Color::White()}};
    EffectConcentrateWindBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), {8, 9}));
    builder.SetRule(rule);
    ASSERT_TRUE(builder.Request());
    const auto& wind = builder.WindRule();
    EXPECT_FLOAT_EQ(wind.birthBottomRadiusRange.min, 6.5F);
    EXPECT_FLOAT_EQ(wind.birthBottomRadiusRange.max, 9);
    EXPECT_FLOAT_EQ(wind.deadBottomRadiusRange.min, 1.25F);
    EXPECT_FLOAT_EQ(wind.deadBottomRadiusRange.max, 2);
    EXPECT_FLOAT_EQ(wind.birthRotateSpeed.max, -200);
    EXPECT_TRUE(builder.Wind().IsAlive());
    builder.Dest();
}

// A grenade of radius 1 and a life of 1 s: bright puffs of half size 0.32 to 0.48 at birth, and smoke that lives
// half as long again.
TEST_F(CatalogueCompositeTest, AGrenadeDerivesItsBurstAndSmoke) {
    auto rule = std::make_shared<EffectGrenadeBurstBuilder::Rule>();
    rule->radius = 1;
    rule->lifeSpanSec = 1;
    rule->burstColor = rule->smokeColor = {ColorSet{Color::White()}};
    rule->burstUV = rule->smokeUV = {std::make_shared<UVRect>("fxc_smoke", 0, 0, 1, 1)};
    EffectGrenadeBurstBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), Style()));
    builder.SetRule(rule);
    ASSERT_TRUE(builder.Request());
    EXPECT_FALSE(builder.Request());
    EXPECT_FLOAT_EQ(builder.BurstRule().birthSmokeSize.min, 0.32F);
    EXPECT_FLOAT_EQ(builder.BurstRule().birthSmokeSize.max, 0.48F);
    EXPECT_FLOAT_EQ(builder.SmokeRule().lifeSpanSec.min, 1.5F);
    EXPECT_TRUE(builder.Burst().IsAlive());
    EXPECT_TRUE(builder.Smoke().IsAlive());
    for (int frame = 0; frame < 60 && builder.IsAlive(); ++frame) builder.Update();
    EXPECT_FALSE(builder.IsAlive());
    builder.Dest();
}

// A coin that falls through the ground leaves it upward at the rebound's share of its speed, spinning the other way.
TEST_F(CatalogueCompositeTest, ACoinBouncesOffTheGround) {
    auto rule = std::make_shared<EffectSplashOutBuilder::Rule>();
    rule->reboundRate = 0.5F;
    rule->groundHeight = 0;
    rule->lifeSpanSec = 1;
    EffectSplashOutBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), 4));
    builder.SetRule(rule);
    EffectEasyParticleConfettiParam coin;
    coin.pos = {0, -0.1F, 0};
    coin.velocity = {0, -4, 0};
    coin.rotVelocity = {0, 0, 90};
    builder.Bounding({0, 0.1F, 0}, coin);
    EXPECT_EQ(coin.pos.y, 0);
    EXPECT_FLOAT_EQ(coin.velocity.y, 2);
    EXPECT_EQ(coin.rotVelocity.z, -90);
    coin.pos.y = -0.3F;
    coin.velocity.y = -4;
    builder.Bounding({0, -0.2F, 0}, coin);
    EXPECT_FLOAT_EQ(coin.velocity.y, -4) << "a coin that was already below the ground does not bounce";
    builder.Dest();
}

}  // namespace
}  // namespace tw
