/*
 * Drives the shared mesh renderer through the life of its slices. A slice is reserved with
 * AddBuffer, filled with indices that count from its own first vertex, switched on, and reaches
 * the mesh at UpdateBuffer. The tests read the uploaded mesh back to see offsets close up after a
 * removal, dark slices collapse and a triangle limit cut the upload. They also hold on to slices
 * whose place or renderer is gone, since callers may still call them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Mesh.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {
namespace {

class EffectMeshRendererTest : public testing::Test {
protected:
    void SetUp() override {
        m_renderer = SceneObject::Create("Renderer")->AddComponent<EffectMeshAutoUpdateRenderer>();
    }
    void TearDown() override { World::Clear(); }

    /// A slice of quads whose vertices sit at x = its mark.
    EffectMeshRenderer::Buffer Quads(int quads, float mark) {
        auto buffer = m_renderer->AddBuffer(4 * quads, 6 * quads);
        for (int q = 0; q < quads; ++q) {
            // Quad q uses vertices 4q to 4q + 3, so the second one reads 4 6 5 5 6 7. The slice's
            // own offset in the shared mesh is not included here.
            for (int k = 0; k < 6; ++k) buffer->triIndices[6 * q + k] = 4 * q + std::array{0, 2, 1, 1, 2, 3}[k];
        }
        std::ranges::fill(buffer->vertices, Vector3(mark, 1, 0));
        std::ranges::fill(buffer->colors, Color::White());
        buffer->UpdateTriIndices();
        buffer->SetEnabled(true);
        return buffer;
    }

    // Uploads at once instead of waiting for a frame. The result refers to the renderer's own
    // mesh, so check it before the next upload.
    const Mesh& Uploaded() {
        m_renderer->UpdateBuffer();
        return *m_renderer->GetMesh();
    }

    Ref<EffectMeshRenderer> m_renderer;
};

TEST_F(EffectMeshRendererTest, SlicesFollowOneAnotherAndCloseUpWhenOneGoes) {
    const auto first = m_renderer->AddBuffer(4, 6);
    const auto second = m_renderer->AddBuffer(8, 12);
    EXPECT_EQ(second->vTopIndex, 4);
    EXPECT_EQ(second->iTopIndex, 6);
    EXPECT_EQ(m_renderer->vertexBufferCount(), 12);
    EXPECT_EQ(m_renderer->indexBufferCount(), 18);
    EXPECT_EQ(m_renderer->triangleCount(), 6);
    second->triIndices[0] = 0;
    second->UpdateTriIndices();
    second->SetEnabled(true);
    // Entry 6 is the second slice's first index: its local 0 plus the 4 vertices of the slice
    // before it.
    EXPECT_EQ(Uploaded().triangles[6], 4);

    first->Remove();
    // The second slice moves down by 4 vertices and 6 indices. Its uploaded index must follow,
    // from 4 to 0, although nobody calls UpdateTriIndices again.
    EXPECT_EQ(second->vTopIndex, 0);
    EXPECT_EQ(second->iTopIndex, 0);
    EXPECT_EQ(m_renderer->vertexBufferCount(), 8);
    EXPECT_EQ(m_renderer->indexBufferCount(), 12);
    EXPECT_EQ(Uploaded().triangles[0], 0);
}

TEST_F(EffectMeshRendererTest, ADisabledSliceCollapsesButKeepsItsColours) {
    const auto slice = Quads(1, 5);
    slice->SetEnabled(true);
    EXPECT_EQ(Uploaded().vertices[0], Vector3(5, 1, 0));
    slice->SetEnabled(false);
    const Mesh& mesh = Uploaded();
    // The four vertices keep their place but fall together at the origin, so the triangles have no
    // area and no offset has to move.
    EXPECT_THAT(mesh.vertices, testing::ElementsAreArray(std::vector<Vector3>(4, Vector3(0))));
    EXPECT_EQ(mesh.colors[0], Color::White());
    // The last slice gone dark switches the renderer off at the upload.
    EXPECT_FALSE(m_renderer->RenderFlg());

    // Minimize clears the slice's own vertices, so switching it on again shows the origin and not
    // the old x = 5.
    slice->Minimize();
    slice->SetEnabled(true);
    EXPECT_EQ(Uploaded().vertices[0], Vector3(0));
}

// Giving a slice back twice, or to the wrong renderer, must not wipe the other slices of the style.
TEST_F(EffectMeshRendererTest, RemovingAnUnregisteredSliceOnlyDisablesIt) {
    const auto kept = Quads(1, 1);
    const auto gone = Quads(1, 2);
    gone->Remove();
    const Mesh& before = Uploaded();
    ASSERT_THAT(before.triangles, testing::ElementsAre(0, 2, 1, 1, 2, 3));

    gone->Remove();
    m_renderer->RemoveBuffer(gone);
    // The first slice of another renderer has the same size and offsets as `kept`, so a removal
    // that went by position would take out the wrong one.
    const auto stranger = SceneObject::Create("Other")->AddComponent<EffectMeshAutoUpdateRenderer>()->AddBuffer(4, 6);
    stranger->SetEnabled(true);
    m_renderer->RemoveBuffer(stranger);

    EXPECT_FALSE(gone->enabled());
    EXPECT_FALSE(stranger->enabled());
    const Mesh& after = Uploaded();
    EXPECT_THAT(after.triangles, testing::ElementsAre(0, 2, 1, 1, 2, 3));
    EXPECT_EQ(after.vertices[0], Vector3(1, 1, 0));
    EXPECT_EQ(m_renderer->meshBufferCount(), 1);
    EXPECT_TRUE(kept->enabled());
}

TEST_F(EffectMeshRendererTest, APackingWindowSendsTheFirstSlicesThatFit) {
    // Two triangles a window: 12 vertices and indices.
    const auto source = Template::FromBytes("Packed", R"(<EffectMeshAutoUpdateRenderer maxTriangleCount="2"/>)");
    // Takes the place of the renderer from SetUp, so Quads and Uploaded work on the limited one
    // from here on.
    m_renderer = source->Instantiate()->GetComponent<EffectMeshRenderer>();

    Quads(1, 1);
    Quads(1, 2);
    Quads(1, 3);
    const Mesh& mesh = Uploaded();
    ASSERT_EQ(mesh.vertices.size(), 12u);
    EXPECT_EQ(mesh.vertices[0], Vector3(1, 1, 0));
    EXPECT_EQ(mesh.vertices[4], Vector3(0));
    // Only the first quad is sent. The places left over all name vertex 4, the first one after it,
    // and so draw nothing.
    EXPECT_THAT(std::vector(mesh.triangles.begin() + 6, mesh.triangles.end()), testing::ElementsAre(4, 4, 4, 4, 4, 4));
}

TEST_F(EffectMeshRendererTest, ARendererThatDiesLeavesItsSlicesHarmless) {
    const auto slice = Quads(1, 1);
    // The slice outlives its renderer through the test's own reference, and each call below must
    // cope with having no renderer behind it.
    m_renderer->Object()->DestroyNow();
    slice->SetEnabled(false);
    slice->UpdateVertices();
    slice->Remove();
    EXPECT_FALSE(slice->IsRegistered());
}

TEST_F(EffectMeshRendererTest, NothingToSendSendsNothing) {
    m_renderer->UpdateBuffer();
    EXPECT_TRUE(m_renderer->GetMesh()->vertices.empty());
    // A renderer that has lost its last slice is in another state than one that never had any; the
    // upload only has to get through.
    Quads(1, 1)->Remove();
    EXPECT_EQ(m_renderer->vertexBufferCount(), 0);
    m_renderer->UpdateBuffer();
}

}  // namespace
}  // namespace tw
