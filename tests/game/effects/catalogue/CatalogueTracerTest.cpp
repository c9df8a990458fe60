#include <gtest/gtest.h>

#include "game/effects/catalogue/CatalogueScene.h"
#include "game/effects/catalogue/EffectTracer.h"

namespace tw {
namespace {

using CatalogueTracerTest = CatalogueScene;

// A trail gains a control point a frame up to one below its capacity, takes shape only in its third frame, always
// erases one point a frame however it is told, and shrinks away once its requests stop.
TEST_F(CatalogueTracerTest, ALineTrailGrowsAFrameAtATimeAndShrinksAway) {
    EffectLineTracerBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), {8, 3}));
    EXPECT_EQ(builder.Vertices().size(), 32u);
    builder.SetEraseSpeed(5);
    EXPECT_EQ(builder.EraseSpeed(), 1);
    for (int frame = 0; frame < 12; ++frame) {
        builder.SetLocatorPos({0.1F + 0.01F * static_cast<float>(frame), 0, 0});
        builder.Request();
        builder.Update();
        if (frame == 0) {
            EXPECT_EQ(builder.Vertices().back(), Vector3(0.1F, 0, 0)) << "the first frame collapses the trail";
        }
    }
    EXPECT_EQ(builder.HistoryCount(), 7);
    EXPECT_NEAR(builder.Vertices().front().x, 0.21F, 1e-6);
    for (int frame = 0; frame < 10 && builder.IsAlive(); ++frame) builder.Update();
    EXPECT_FALSE(builder.IsAlive());
    builder.Dest();
}

// A band that erases two points a frame while each request adds two never shows a trail.
TEST_F(CatalogueTracerTest, ABandErasingTwoAFrameNeverShows) {
    EffectBandTracerBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), {6, 0}));
    builder.SetEraseSpeed(2);
    for (int frame = 0; frame < 8; ++frame) {
        builder.SetLocatorPos({0.02F * static_cast<float>(frame), 0.1F, 0}, {0.02F * static_cast<float>(frame), 0, 0});
        builder.Request();
        builder.Update();
        EXPECT_LT(builder.HistoryCount(), 3);
    }
    builder.Dest();
}

// A curved line through two points with eight inner vertices runs from the first to the second, and straightens fully
// at a rate of 1 whatever lies between.
TEST_F(CatalogueTracerTest, ACurvedLineRunsThroughItsPoints) {
    std::vector<Ref<SceneObject>> points;
    for (const Vector3& at : {Vector3(-0.2F, 0, 0), Vector3(0, 0.3F, 0), Vector3(0.2F, 0, 0)}) {
        points.push_back(SceneObject::Create("Point"));
        points.back()->SetPosition(at);
    }
    EffectCurvedLineBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), 8));
    builder.SetControlPointTransform(points);
    ASSERT_TRUE(builder.Request());
    EXPECT_FALSE(builder.Request());
    builder.Update();
    ASSERT_EQ(builder.Points().size(), 10u);
    EXPECT_NEAR(builder.Points().front().x, -0.2F, 1e-6);
    EXPECT_NEAR(builder.Points().back().x, 0.2F, 1e-6);
    EXPECT_GT(builder.Points()[4].y, 0.2F);
    builder.SetStraightRate(1);
    builder.Update();
    for (const Vector3& point : builder.Points()) EXPECT_NEAR(point.y, 0, 1e-6);
    EXPECT_TRUE(builder.Kill());
    EXPECT_TRUE(builder.Request());
    builder.Dest();
}

}  // namespace
}  // namespace tw
