// Effects that follow what they are given: moving locators, and a camera that turns.
#include <gtest/gtest.h>

#include "game/effects/catalogue/CatalogueScene.h"
#include "game/effects/catalogue/EffectLight.h"
#include "game/effects/catalogue/EffectLightning.h"
#include "game/effects/catalogue/EffectSparkLine.h"
#include "game/effects/catalogue/EffectTracer.h"

namespace tw {
namespace {

using CatalogueFollowTest = CatalogueScene;

// The line tracer's newest vertex, the lightning line's centre line and the shadow all go where their locators go.
TEST_F(CatalogueFollowTest, TracersLightningAndShadowsFollowTheirLocators) {
    const auto tracer = Make<EffectLineTracer>("Tracer", R"(
        <EffectLineTracer name="Tracer" material="1 ORDINARY ADDITIVE ZTEST_OFF" initParam="6 0">
          <Set field="m_rule" width="0.02" UV="fxc_streak 0 0 1 1" tipColor="#ffffff" lastColor="#ffffff00"/>
          <EffectLocator name="Locator"/>
        </EffectLineTracer>)");
    // Both ends are held fixed because the control points and zigzag may stray by 0.02 and 0.01,
    // far beyond the 1e-5 tolerance the centre line's first point is checked with.
    const auto lightning = Make<EffectLightningLine>("Lightning", R"(
        <EffectLightningLine name="Lightning" material="1 ORDINARY ADDITIVE ZTEST_OFF" initParam="1 6 2 0 false">
          <Set field="m_rule" cpUpdateTimingSec="0.3" zzUpdateTimingSec="0.25 0.25" widthRange="0.01 0.01"
               controlPointRange="0.02 0.02" zigzagRange="0.01 0.01" startPointFixFlg="true" endPointFixFlg="true"
               fadeSpeed="0.3" uvRect="fxc_bolt 0 0 1 1" color="#ffffff"/>
          <EffectLocator name="A"/>
          <EffectLocator name="B" at="0.2 0 0"/>
        </EffectLightningLine>)");
    const auto shadow = Make<EffectBlobShadow>("Shadow", R"(
        <EffectBlobShadow name="Shadow" material="1 ORDINARY BLEND ZTEST_OFF" size="0.2" UV="fxc_shadow 0 0 1 1">
          <EffectLocator name="Locator"/>
        </EffectBlobShadow>)");
    // The three effect types share the loop through their common base. A broken effect never
    // plays, so the test stops here rather than compare geometry that was never built.
    for (const Ref<BuilderEffect>& effect :
         std::vector<Ref<BuilderEffect>>{tracer.Get(), lightning.Get(), shadow.Get()}) {
        ASSERT_FALSE(effect->IsBroken());
        effect->Activate();
    }
    for (int frame = 0; frame < 12; ++frame) {
        const float x = 0.02F * static_cast<float>(frame);
        // The locators move before the frame runs, so the effects must pick up this frame's
        // position. Lagging one frame behind would put them 0.02 off and fail every check below.
        tracer->GetLocator(0)->SetPosition({x, 0, 0});
        lightning->GetLocator(0)->SetPosition({x, 0.1F, 0});
        shadow->GetLocator(0)->SetPosition({x, 0, 0.05F});
        Run(1);
        // Locators move during the first three frames too, but comparison starts at frame 3, where
        // x is 0.06.
        if (frame < 3) continue;
        EXPECT_NEAR(tracer->GetBuilder().Vertices().front().x, x, 1e-5);
        EXPECT_NEAR(lightning->GetBuilder().GetBaseCalcPoint().front().x, x, 1e-5);
        EXPECT_NEAR(lightning->GetBuilder().GetBaseCalcPoint().front().y, 0.1F, 1e-5);
        // Corners 0 and 3 are diagonal, so their midpoint is the shadow's centre whatever its
        // drawn size. With a side of 0.2 and x at 0.06 they lie at -0.04 and 0.16, whose mean is
        // 0.06.
        const auto& corners = shadow->GetBuilder().Mesh().Buffers().front()->vertices;
        EXPECT_NEAR((corners[0].x + corners[3].x) / 2, x, 1e-5);
        EXPECT_NEAR((corners[0].z + corners[3].z) / 2, 0.05F, 1e-5);
    }
    // The tracer's trail holds one control point a frame behind its newest.
    EXPECT_GT(tracer->GetBuilder().HistoryCount(), 3);
}

// A flat burst lies in the camera's plane however the camera turns.
TEST_F(CatalogueFollowTest, FlatSparksKeepFacingATurningCamera) {
    auto rule = std::make_shared<SparkLine2DRule>();
    rule->birthRate = 1;
    rule->birthRadiusRange = {0.05F, 0.1F};
    rule->width = {0.01F, 0.01F};
    rule->velocity = {0.3F, 0.5F};
    rule->velocityDif = {0.5F, 0.5F};
    // Five seconds far outlast the three updates below, so the single request's sparks are still
    // alive at the last yaw.
    rule->lifeSpanSec = {5, 5};
    rule->uv = {std::make_shared<UVRect>("fxc_streak", 0, 0, 1, 1)};
    rule->color = {ColorSet{Color::White()}};
    EffectSparkLine2DBuilder builder;
    ASSERT_TRUE(builder.Construct(Style(), SparkLineInitParam(8)));
    builder.SetRule(rule);
    // With the centre at the origin, the dot product below is directly a vertex's distance from
    // the plane.
    builder.SetCenterPos({0, 0, 0});
    ASSERT_TRUE(builder.Request());
    for (const float yaw : {0.0F, 35.0F, 90.0F}) {
        SCOPED_TRACE(yaw);
        // The camera turns before the update, which has to rebuild the streaks for the new
        // rotation. From yaw 0 to 90 the facing swings from mostly z to mostly x, so streaks left
        // in their first plane would fail.
        m_camera->Object()->SetRotation(Euler({10, yaw, 0}));
        builder.Update();
        World::Step();
        const Vector3 facing = m_camera->Object()->Rotation() * Vector3(0, 0, 1);
        int checked = 0;
        for (const auto& buffer : builder.Prim().Buffers()) {
            for (const Vector3& v : buffer->vertices) {
                // A vertex at the origin has a dot product of 0 and would pass whatever the camera
                // does, so it is not counted as checked.
                if (v == Vector3(0)) continue;
                // Every corner of a streak lies in the plane through the centre that faces the camera.
                EXPECT_NEAR(glm::dot(v, facing), 0, 1e-4);
                ++checked;
            }
        }
        // Without this count, a mesh with no visible streak would pass the test.
        EXPECT_GT(checked, 0);
    }
    builder.Dest();
}

}  // namespace
}  // namespace tw
