/*
 * Checks the geometry that effect primitives write into their mesh buffers. The first five tests
 * construct a builder, set its parameters, enable and update it, then compare vertices, indices,
 * colours or UVs with values worked out by hand. Setters are followed by Update before their
 * result is read, while Minimize is read back without one. The last test puts four primitives into
 * one renderer and compares the merged mesh before and after one of them is removed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "game/effects/EffectScene.h"
#include "game/effects/runtime/Prim2DBillboardBuilder.h"
#include "game/effects/runtime/PrimBillboardBuilder.h"
#include "game/effects/runtime/PrimCircleBuilder.h"
#include "game/effects/runtime/PrimLineBuilder.h"
#include "game/effects/runtime/PrimSphereBuilder.h"

namespace tw {
namespace {

// Compares by distance, since sines and cosines leave rounding errors that exact equality would
// reject.
MATCHER_P(Near, expected, "") {
    return glm::length(arg - expected) < 1e-5f;
}

class PrimitivesTest : public EffectScene {
protected:
    // Asks for the same parameters each time, so builders constructed from separate calls end up
    // in one renderer; the last test relies on this.
    EffectRenderers Style() const {
        return {EffectManager::Instance->GetRenderer(
            {0, EFFECT_RENDER_ORDER::ORDINARY, EFFECT_BLENDING_MODE::BLEND, EFFECT_WRITE_MODE::ZTEST_OFF})};
    }
    // Needs a successful Construct first, because front() on an empty list is undefined; hence the
    // ASSERT_TRUE around each Construct whose buffer is read.
    static const EffectMeshRenderer::MeshBuffer& Slice(const PrimBuilder& builder) {
        return *builder.Buffers().front();
    }
    static std::vector<int> Indices(const PrimBuilder& builder, size_t from, size_t count) {
        const auto& all = Slice(builder).triIndices;
        return {all.begin() + from, all.begin() + from + count};
    }
};

TEST_F(PrimitivesTest, RibbonsFaceTheCameraAndMapTheirTexture) {
    PrimLineBuilder lines;
    PrimLineBuilder::LineData two, three;
    two.lineVertex.resize(2);
    three.lineVertex.resize(3);
    ASSERT_TRUE(lines.Construct(Style(), std::vector{two, three}));
    // Two points make four vertices, first row 0 and 1, second row 2 and 3. The next line starts
    // at vertex 4 and index 6, with rows 4 to 6 and 7 to 9.
    EXPECT_THAT(Indices(lines, 0, 6), testing::ElementsAre(0, 1, 2, 1, 2, 3));
    EXPECT_THAT(Indices(lines, 6, 12), testing::ElementsAre(4, 5, 7, 5, 7, 8, 5, 6, 8, 6, 8, 9));

    lines.SetEnabled(true);
    for (int j = 0; j < 3; ++j) {
        lines.SetPos(1, j, {float(j), 0, 0});
        lines.SetWidth(1, j, 2);
        lines.SetColor(1, j, Color::White());
    }
    lines.SetUV(1, 0, {0.25f, 0.75f});
    lines.SetVWidth(1, 0, 0.5f);
    lines.SetColorScale({1, 1, 1, 0.5f});
    lines.Update();
    // Held by reference, so the later Update and Minimize calls show through it without fetching
    // the buffer again.
    const auto& slice = Slice(lines);
    // A line along +x seen from the front has its first row below and its second above.
    EXPECT_THAT(slice.vertices[4], Near(Vector3(0, -1, 0)));
    EXPECT_THAT(slice.vertices[7], Near(Vector3(0, 1, 0)));
    EXPECT_THAT(slice.vertices[6], Near(Vector3(2, -1, 0)));
    EXPECT_THAT(slice.vertices[0], Near(Vector3(0)));
    EXPECT_EQ(slice.colors[4].a, 0.5f);
    EXPECT_EQ(slice.UVs[4], Vector2(0.25f, 0.75f));
    // The second row adds the V width: 0.75 + 0.5 = 1.25.
    EXPECT_EQ(slice.UVs[7], Vector2(0.25f, 1.25f));
    lines.SetUVSwap(1, true);
    lines.Update();
    // Swapped, the width of 0.5 runs along u instead: the first row gets 0.25 + 0.5 = 0.75, the
    // second keeps 0.25, and v stays 0.75 on both.
    EXPECT_EQ(slice.UVs[4], Vector2(0.75f, 0.75f));
    EXPECT_EQ(slice.UVs[7], Vector2(0.25f, 0.75f));

    lines.Minimize();
    EXPECT_THAT(slice.vertices[6], Near(Vector3(0)));
    // A line needs two points to have a segment, and an empty renderer list is refused as well.
    EXPECT_FALSE(PrimLineBuilder().Construct(Style(), 1, 1));
    EXPECT_FALSE(PrimLineBuilder().Construct({}, 1, 2));
}

TEST_F(PrimitivesTest, RingsFollowTheirArc) {
    PrimCircleBuilder ring;
    PrimCircleBuilder::CircleData circle;
    circle.radiusIn = 1;
    circle.radiusOut = 2;
    circle.colorIn = {1, 0, 0, 1};
    circle.colorOut = {0, 0, 1, 1};
    circle.uvRepeatCount = 1;
    circle.offsetPos = {0, 0, 3};
    ASSERT_TRUE(ring.Construct(Style(), std::vector{circle, circle}, 5, 360));
    // Five points give 4 segments of 6 indices, so the second ring starts at index 24; its inner
    // row is vertices 10 to 14 and its outer row 15 to 19.
    EXPECT_THAT(Indices(ring, 24, 6), testing::ElementsAre(10, 11, 15, 11, 15, 16));
    ring.SetEnabled(true);
    ring.Update();
    const auto& slice = Slice(ring);
    EXPECT_THAT(slice.vertices[0], Near(Vector3(1, 0, 3)));
    EXPECT_THAT(slice.vertices[1], Near(Vector3(0, 1, 3)));
    EXPECT_THAT(slice.vertices[5 + 2], Near(Vector3(-2, 0, 3)));
    // Five points over 360 degrees lie 90 apart, so the last one repeats the first and closes the
    // ring.
    EXPECT_THAT(slice.vertices[4], Near(Vector3(1, 0, 3)));
    const Color middle = slice.colors[2];
    EXPECT_FLOAT_EQ(middle.r, 0.5f);
    EXPECT_FLOAT_EQ(middle.b, 0.5f);
    // The picture runs there and back once: 0, 0.5, 1, 0.5, 0 of its width.
    const float u0 = slice.UVs[0].x, u2 = slice.UVs[2].x;
    EXPECT_FLOAT_EQ(slice.UVs[4].x, u0);
    EXPECT_FLOAT_EQ(slice.UVs[1].x, (u0 + u2) / 2);

    ring.SetCircleAngleRate(1.5f);
    ring.SetCenterOffset({1, 0, 0});
    ring.Minimize();
    // The ring collapses onto its own centre rather than the origin: centre offset (1, 0, 0) plus
    // offsetPos (0, 0, 3).
    EXPECT_THAT(slice.vertices[3], Near(Vector3(1, 0, 3)));
    EXPECT_FALSE(PrimCircleBuilder().Construct(Style(), 1, 1, 360));
}

TEST_F(PrimitivesTest, APartlyDrawnArcLiesOnItsChords) {
    PrimCircleBuilder arc;
    PrimCircleBuilder::CircleData circle;
    circle.radiusIn = circle.radiusOut = 1;
    circle.baseAngle = 90;
    // Three points over 180 degrees span two chords. Drawing half the arc spreads the points over
    // the first chord alone, so point 1 sits at its middle, not out on the circle.
    ASSERT_TRUE(arc.Construct(Style(), std::vector{circle}, 3, 180, 0.5f));
    arc.SetEnabled(true);
    arc.Update();
    const auto& slice = Slice(arc);
    // Turned a quarter about z: (1, 0) goes to (0, 1), and the chord's middle (0.5, 0.5) to (-0.5, 0.5).
    EXPECT_THAT(slice.vertices[0], Near(Vector3(0, 1, 0)));
    EXPECT_THAT(slice.vertices[1], Near(Vector3(-0.5f, 0.5f, 0)));
    arc.SetReplaceYZFlg(true);
    arc.Update();
    // The arc now lies in the xz plane, where the quarter turn takes (1, 0, 0) to (0, 0, -1).
    EXPECT_THAT(slice.vertices[0], Near(Vector3(0, 0, -1)));
}

TEST_F(PrimitivesTest, BillboardsHangFromTheirAnchorAndRoll) {
    PrimBillboardBuilder quads;
    ASSERT_TRUE(quads.Construct(Style(), 2));
    EXPECT_THAT(Indices(quads, 0, 12), testing::ElementsAre(0, 2, 1, 1, 2, 3, 4, 6, 5, 5, 6, 7));
    quads.SetEnabled(true);
    quads.SetWidth(0, 1);
    quads.SetHeight(0, 2);
    quads.SetWidth(1, 1);
    quads.SetHeight(1, 2);
    quads.SetRot(1, 90);
    quads.Update();
    const auto& slice = Slice(quads);
    // Width and height reach from the centre to the edge, so the quad is 2 by 4. Corners run top
    // left, top right, bottom left, bottom right.
    EXPECT_THAT(slice.vertices[0], Near(Vector3(-1, 2, 0)));
    EXPECT_THAT(slice.vertices[3], Near(Vector3(1, -2, 0)));
    // Rolled by 90 degrees, the top left corner (-1, 2) goes clockwise to (2, 1).
    EXPECT_THAT(slice.vertices[4], Near(Vector3(2, 1, 0)));
    EXPECT_THAT(slice.vertices[7], Near(Vector3(-2, -1, 0)));
    quads.SetAnchor(0, PrimQuadBuilder::ANCHOR::BOTTOM);
    quads.SetType(1, PrimQuadBuilder::TYPE::NONE);
    quads.Update();
    // Anchored at the bottom, the quad stands on its position, so the lower corners have y 0.
    EXPECT_THAT(slice.vertices[2], Near(Vector3(-1, 0, 0)));
    // With type NONE the same 90 degrees turn the other way: (-1, 2) goes to (-2, -1).
    EXPECT_THAT(slice.vertices[4], Near(Vector3(-2, -1, 0)));

    Prim2DBillboardBuilder flat;
    ASSERT_TRUE(flat.Construct(Style(), 1));
    flat.SetCenter({10, 0, 0});
    flat.SetPos(0, {1, 0, 0});
    flat.SetWidth(0, 1);
    flat.SetHeight(0, 1);
    flat.Update();
    // Updating before SetEnabled leaves the corners collapsed at zero.
    EXPECT_THAT(Slice(flat).vertices[0], Near(Vector3(0)));
    flat.SetEnabled(true);
    flat.Update();
    // Centre and position add up to x = 11, and the half width of 1 gives edges at 10 and 12.
    EXPECT_THAT(Slice(flat).vertices[0], Near(Vector3(10, 1, 0)));
    EXPECT_THAT(Slice(flat).vertices[3], Near(Vector3(12, -1, 0)));
}

TEST_F(PrimitivesTest, SpheresShareOneGridOfUnitPoints) {
    PrimSphereBuilder spheres;
    const auto angleV = std::make_shared<RangeF>(RangeF{0, 180});
    const auto angleH = std::make_shared<RangeF>(RangeF{0, 360});
    PrimSphereBuilder::SphereData sphere;
    sphere.colorUp = {1, 0, 0, 1};
    sphere.colorDown = {0, 0, 1, 1};
    ASSERT_TRUE(spheres.Construct(Style(), std::vector{sphere, sphere}, 3, 4, angleV, angleH));
    // Each sphere has 3 rows from pole to pole and 4 segments around; the seam column is repeated,
    // so 3 * 5 = 15 vertices.
    EXPECT_EQ(Slice(spheres).vertices.size(), 30u);
    EXPECT_THAT(Indices(spheres, 0, 6), testing::ElementsAre(0, 1, 5, 5, 1, 6));
    // Two bands of 4 cells with 6 indices each make 48 per sphere.
    EXPECT_THAT(Indices(spheres, 48, 6), testing::ElementsAre(15, 16, 20, 20, 16, 21));
    spheres.SetEnabled(true);
    spheres.SetOffsetScl(1, {1, 0, 1});
    spheres.Update();
    const auto& slice = Slice(spheres);
    EXPECT_THAT(slice.vertices[0], Near(Vector3(0, 1, 0)));
    EXPECT_THAT(slice.vertices[6], Near(Vector3(0, 0, 1)));
    EXPECT_THAT(slice.vertices[10], Near(Vector3(0, -1, 0)));
    // Row 1, column 0 of the second sphere: the offset adds to the scale of 1, so x = 1 becomes 2.
    EXPECT_THAT(slice.vertices[15 + 5], Near(Vector3(2, 0, 0)));
    EXPECT_FLOAT_EQ(slice.colors[7].r, 0.5f);
    spheres.Minimize();
    EXPECT_THAT(slice.vertices[20], Near(Vector3(0)));
}

// Every primitive draws into the same style; taking one away must leave the others' triangles where they were.
TEST_F(PrimitivesTest, PrimitivesShareARendererAndLeaveEachOtherIntact) {
    PrimLineBuilder line;
    PrimCircleBuilder ring;
    PrimBillboardBuilder quad;
    PrimSphereBuilder sphere;
    ASSERT_TRUE(line.Construct(Style(), 1, 2));
    ASSERT_TRUE(ring.Construct(Style(), 1, 8, 360));
    ASSERT_TRUE(quad.Construct(Style(), 1));
    ASSERT_TRUE(sphere.Construct(Style(), 1, 4, 6, std::make_shared<RangeF>(RangeF{0, 180}),
                                 std::make_shared<RangeF>(RangeF{0, 360})));
    line.SetPos(0, 1, {1, 0, 0});
    line.SetWidth(0, 0, 0.2f);
    ring.SetRadiusIn(0, 1);
    ring.SetRadiusOut(0, 1.2f);
    quad.SetWidth(0, 0.3f);
    quad.SetHeight(0, 0.3f);
    for (PrimBuilder* each : std::initializer_list<PrimBuilder*>{&line, &ring, &quad, &sphere}) each->SetEnabled(true);
    Run(1);
    line.Update();
    ring.Update();
    quad.Update();
    sphere.Update();
    const auto renderer = Style().front();
    renderer->UpdateBuffer();
    // Copied, because the same renderer's mesh is read again after the rebuild; through a
    // reference the comparison could end up checking the mesh against itself.
    const Mesh before = *renderer->GetMesh();

    ring.Dest();
    renderer->UpdateBuffer();
    const Mesh& after = *renderer->GetMesh();
    EXPECT_EQ(renderer->meshBufferCount(), 3);
    // Resolves indices to positions, since removing the ring may renumber the vertices behind it
    // while the corners must stay put.
    const auto shape = [](const Mesh& mesh, int firstTriangle, int count) {
        std::vector<Vector3> corners;
        for (int i = 3 * firstTriangle; i < 3 * (firstTriangle + count); ++i)
            corners.push_back(mesh.vertices[mesh.triangles[i]]);
        return corners;
    };
    // The line's 2 triangles come first in both; the quad's 2 follow the ring's 14 before and the line's after.
    EXPECT_EQ(shape(before, 0, 2), shape(after, 0, 2));
    EXPECT_EQ(shape(before, 16, 2), shape(after, 2, 2));
    // The sphere has 3 bands of 6 cells, so 36 triangles; they start at 2 + 14 + 2 = 18 before and
    // at 2 + 2 = 4 after.
    EXPECT_EQ(shape(before, 18, 36), shape(after, 4, 36));
}

}  // namespace
}  // namespace tw
