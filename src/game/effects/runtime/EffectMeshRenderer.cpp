/*
 * Joins the geometry of many builders into one mesh, so that they are drawn together. Each builder
 * owns a slice, fills its arrays and calls the slice's Update methods, which copy them to the
 * slice's place in the whole arrays and mark what changed. UpdateBuffer, called by the drawer just
 * before drawing, uploads the marked arrays to the mesh. If the slices together exceed the
 * triangle limit, Pack first gathers the active ones into a window of fixed size, and that is
 * uploaded instead. EffectSceneRenderer draws the same way, but in world space and with its own
 * copy of a style's material.
 */
#include "game/effects/runtime/EffectMeshRenderer.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/effects/runtime/EffectManager.h"

namespace tw {
namespace {

/// Below this width along x the mesh's box is widened, so that the effect is never culled for a narrow first frame.
constexpr float kNarrowBounds = 100;
// The size given to all three axes of a widened box.
constexpr float kWideBounds = 1000;
// Entries in the window for each triangle of the limit, for vertices and indices alike: a limit of
// 100 gives 600 of each.
constexpr int kWindowPerTriangle = 6;

/// Draws the shared mesh, and sends what changed just before, so that the builders' late updates are in this frame.
class EffectMeshDrawer : public MeshRenderer {
    COMPONENT(EffectMeshDrawer, MeshRenderer);

public:
    Ref<EffectMeshRenderer> owner;

protected:
    void Draw(DrawList& list) override {
        if (owner) owner->UpdateBuffer();
        // The base class draws with the object's own transform, and it also handles a drawer
        // without a mesh.
        if (!owner || !owner->DrawsInWorldSpace() || !GetMesh()) return MeshRenderer::Draw(list);
        const Mesh& mesh = *GetMesh();
        const DrawableTriangles& drawable = mesh.Drawable();
        // The identity matrix, because the vertices are already in world space and the object's
        // transform must not move them again.
        list.AddMesh(*SharedMaterial(), Order(), Matrix4(1), mesh, drawable.UsedVertices(), drawable.Indices());
    }
};

DEFINE_COMPONENT(EffectMeshDrawer) {}

}  // namespace

DEFINE_COMPONENT(EffectMeshRenderer) {
    SETTINGS(m_defaultMaterial, m_maxTriangleCount);
}

DEFINE_COMPONENT(EffectMeshAutoUpdateRenderer) {}

DEFINE_COMPONENT(EffectSceneRenderer) {
    SETTINGS(m_style, m_queue);
}

// ---- The slice ----

void EffectMeshRenderer::MeshBuffer::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // A slice that was given back only remembers the flag and touches no arrays.
    if (!m_registered || !effectRenderer) return;
    EffectMeshRenderer& renderer = *effectRenderer;
    if (enabled) {
        // UpdateBuffer turns the drawer off when no slice is enabled, so enabling one has to turn
        // it on again.
        renderer.SetRenderFlg(true);
        renderer.AddActiveBufferList(this);
    } else {
        renderer.RemoveActiveBufferList(this);
    }
    // The places of the slices in the packed window may shift, so Pack must copy all of them anew.
    renderer.m_maxTriangleBufferChanged = true;
    // Writes zeros for a disabled slice, which collapses its triangles, and its own vertices for
    // an enabled one. Colors follow because SetColors holds them back while the slice is disabled.
    UpdateVertices();
    UpdateColors();
}

void EffectMeshRenderer::MeshBuffer::UpdateVertices() {
    if (m_registered && effectRenderer) effectRenderer->SetVertices(*this);
}

void EffectMeshRenderer::MeshBuffer::UpdateUVs() {
    if (m_registered && effectRenderer) effectRenderer->SetUVs(*this);
}

void EffectMeshRenderer::MeshBuffer::UpdateColors() {
    if (m_registered && effectRenderer) effectRenderer->SetColors(*this);
}

void EffectMeshRenderer::MeshBuffer::UpdateTriIndices() {
    if (m_registered && effectRenderer) effectRenderer->SetTriIndices(*this);
}

// Hides the slice by moving its vertices to one point, while it stays enabled and registered.
// Unlike disabling, this overwrites the slice's own vertices, so the builder must write them again
// to show it.
void EffectMeshRenderer::MeshBuffer::Minimize() {
    std::ranges::fill(vertices, Vector3(0));
    UpdateVertices();
}

void EffectMeshRenderer::MeshBuffer::Remove() {
    if (!effectRenderer) {
        m_enabled = m_registered = false;
        return;
    }
    // The renderer looks the slice up by address; its own list holds it alive meanwhile.
    const auto& list = effectRenderer->m_meshBufferList;
    const auto found = std::ranges::find_if(list, [this](const Buffer& b) { return b.get() == this; });
    // Not in the renderer's list, so it has no place there to give back.
    if (found == list.end()) return SetEnabled(false);
    // A copy, because RemoveBuffer erases the list's element, which may be the last other owner
    // while this method is still running.
    const Buffer self = *found;
    effectRenderer->RemoveBuffer(self);
}

// ---- The renderer ----

void EffectMeshRenderer::Awake() {
    m_mesh = std::make_shared<Mesh>();
    auto drawer = Object()->AddComponent<EffectMeshDrawer>();
    drawer->owner = this;
    drawer->SetMesh(m_mesh);
    m_drawer = drawer;
    if (m_defaultMaterial) drawer->SetMaterial(m_defaultMaterial);
    // An effect on the same object may have taken its slices already, before this woke.
    m_maxTriangleCountWork = m_maxTriangleCount;
    m_activeMeshBufferList.reserve(MAX_ACTIVE_MESHBUFFER);
    // A limit below 1 means no limit: UpdateBuffer then never packs and needs no window.
    if (m_maxTriangleCountWork >= 1) {
        const size_t window = size_t(kWindowPerTriangle) * m_maxTriangleCountWork;
        m_verticesWork.assign(window, Vector3(0));
        m_UVsWork.assign(window, Vector2(0));
        m_colorsWork.assign(window, Color::Clear());
        m_triIndicesWork.assign(window, 0);
    }
}

void EffectMeshRenderer::OnDestroy() {
    // The builders may outlive the renderer; their slices then belong to nobody.
    for (const Buffer& buffer : m_meshBufferList) buffer->m_registered = false;
    m_meshBufferList.clear();
    m_activeMeshBufferList.clear();
}

// Appends the slice behind all others. With two slices of 4 vertices and 6 indices, the second
// starts at vertex 4 and index 6, and the triangle count becomes 12 / 3 = 4. The slice must keep
// these array sizes, since removal and layout count by them.
EffectMeshRenderer::Buffer EffectMeshRenderer::AddBuffer(int vertexCount, int indexCount) {
    auto buffer = std::make_shared<MeshBuffer>();
    buffer->vertices.assign(vertexCount, Vector3(0));
    buffer->UVs.assign(vertexCount, Vector2(0));
    buffer->colors.assign(vertexCount, Color::Clear());
    buffer->triIndices.assign(indexCount, 0);
    buffer->vTopIndex = buffer->vTopIndexWork = m_vTopIndex;
    buffer->iTopIndex = buffer->iTopIndexWork = m_iTopIndex;
    m_vTopIndex += vertexCount;
    m_iTopIndex += indexCount;
    // The whole arrays must have grown before the Update calls below write into them. Earlier
    // slices keep their places, so their contents are kept.
    Resize(m_vTopIndex, m_iTopIndex, !m_meshBufferList.empty());

    buffer->effectRenderer = this;
    // Has to be set before the Update calls, which do nothing for an unregistered slice.
    buffer->m_registered = true;
    m_meshBufferList.push_back(buffer);
    m_triangleCount = m_iTopIndex / 3;
    buffer->UpdateVertices();
    buffer->UpdateUVs();
    buffer->UpdateColors();
    buffer->UpdateTriIndices();
    bufferChangeFlg = true;
    return buffer;
}

void EffectMeshRenderer::RemoveBuffer(const Buffer& buffer) {
    RemoveBuffer(std::vector<Buffer>{buffer});
}

void EffectMeshRenderer::RemoveBuffer(const std::vector<Buffer>& buffers) {
    bool removedAny = false;
    for (const Buffer& buffer : buffers) {
        if (!buffer) continue;
        // While still registered, so that the slice also leaves the active list. A slice of
        // another renderer is disabled there, but keeps its place.
        buffer->SetEnabled(false);
        const auto found = std::ranges::find(m_meshBufferList, buffer);
        // Not ours, or given back before: touching the arrays would overwrite another slice.
        if (found == m_meshBufferList.end()) continue;
        // Only the totals shrink here; the slices behind the gap move later, in LayOut. A slice
        // named twice is no longer found the second time and is not subtracted again.
        m_vTopIndex -= static_cast<int>(buffer->vertices.size());
        m_iTopIndex -= static_cast<int>(buffer->triIndices.size());
        buffer->m_registered = false;
        m_meshBufferList.erase(found);
        removedAny = true;
    }
    if (!removedAny) return;
    m_triangleCount = m_iTopIndex / 3;
    // Nothing is kept, because LayOut copies each remaining slice to its new place. With three
    // slices of 4 vertices and the middle one removed, the third moves from vertex 8 to 4 and its
    // indices are shifted to match.
    Resize(m_vTopIndex, m_iTopIndex, false);
    LayOut();
    ResetMeshTriangles();
}

void EffectMeshRenderer::Resize(int vertexCount, int indexCount, bool keep) {
    // With nothing left to draw, the four arrays are emptied together.
    if (vertexCount < 1 || indexCount < 1) {
        m_vertices.clear();
        m_UVs.clear();
        m_colors.clear();
        m_triIndices.clear();
        return;
    }
    if (!keep) {
        m_vertices.assign(vertexCount, Vector3(0));
        m_UVs.assign(vertexCount, Vector2(0));
        m_colors.assign(vertexCount, Color::Clear());
        m_triIndices.assign(indexCount, 0);
        return;
    }
    // Growing keeps the front of the arrays, where the earlier slices lie.
    m_vertices.resize(vertexCount, Vector3(0));
    m_UVs.resize(vertexCount, Vector2(0));
    m_colors.resize(vertexCount, Color::Clear());
    m_triIndices.resize(indexCount, 0);
}

void EffectMeshRenderer::LayOut() {
    int vertexTotal = 0;
    int indexTotal = 0;
    for (const Buffer& buffer : m_meshBufferList) {
        // Set before the Update calls, which read the new places. The whole arrays must already
        // have the size of all slices together.
        buffer->vTopIndex = buffer->vTopIndexWork = vertexTotal;
        buffer->iTopIndex = buffer->iTopIndexWork = indexTotal;
        buffer->UpdateVertices();
        buffer->UpdateUVs();
        buffer->UpdateColors();
        buffer->UpdateTriIndices();
        bufferChangeFlg = true;
        vertexTotal += static_cast<int>(buffer->vertices.size());
        indexTotal += static_cast<int>(buffer->triIndices.size());
    }
}

/// Until the next upload the mesh shows nothing, so that no triangle points past the shrunken arrays.
void EffectMeshRenderer::ResetMeshTriangles() {
    if (!m_mesh->triangles.empty()) m_mesh->triangles.assign(3, 0);
}

template <class T>
void EffectMeshRenderer::CopyInto(std::vector<T>& whole, const std::vector<T>& part, int at) {
    // Does not check the range: the whole must already hold the part's size from this place on.
    std::ranges::copy(part, whole.begin() + at);
}

void EffectMeshRenderer::SetVertices(MeshBuffer& buffer) {
    if (buffer.enabled()) {
        CopyInto(m_vertices, buffer.vertices, buffer.vTopIndexWork);
    } else {
        // The indices stay, but all their corners fall on one point, so nothing shows. The slice's
        // own vertices are untouched and return when it is enabled.
        std::fill_n(m_vertices.begin() + buffer.vTopIndexWork, buffer.vertices.size(), Vector3(0));
    }
    // The slice's flag tells Pack what to copy into the window, the renderer's flag tells Upload
    // what to send.
    buffer.isDirtyVerts = m_vertsChanged = true;
}

void EffectMeshRenderer::SetUVs(MeshBuffer& buffer) {
    // Copied even for a disabled slice, because SetEnabled sends only vertices and colors again.
    // The same holds for the indices.
    CopyInto(m_UVs, buffer.UVs, buffer.vTopIndexWork);
    buffer.isDirtyUVs = m_uvsChanged = true;
}

void EffectMeshRenderer::SetColors(MeshBuffer& buffer) {
    if (buffer.enabled()) {
        CopyInto(m_colors, buffer.colors, buffer.vTopIndexWork);
        buffer.isDirtyColors = true;
    }
    m_colorsChanged = true;
}

void EffectMeshRenderer::SetTriIndices(MeshBuffer& buffer) {
    for (size_t i = 0; i < buffer.triIndices.size(); ++i) {
        // A slice counts its vertices from 0: index 2 of a slice that starts at vertex 8 becomes
        // 10.
        m_triIndices[buffer.iTopIndexWork + i] = buffer.triIndices[i] + buffer.vTopIndexWork;
    }
    buffer.isDirtyIndices = m_triIndicesChanged = true;
}

void EffectMeshRenderer::UpdateBuffer() {
    if (m_triangleCount < 1) return;
    if (!RenderFlg() && !bufferChangeFlg) return Upload(m_vertices, m_UVs, m_colors, m_triIndices);

    bufferChangeFlg = true;
    // Disabled slices count towards the total too. With a limit of 100, 100 registered triangles
    // are uploaded whole and 101 are packed.
    const bool packs = m_maxTriangleCountWork >= 1 && m_triangleCount > m_maxTriangleCountWork;
    if (packs) Pack();
    // The upload below still runs, so the mesh also receives the zeros of the slices that were
    // just disabled.
    if (std::ranges::none_of(m_meshBufferList, [](const Buffer& b) { return b->enabled(); })) SetRenderFlg(false);
    if (packs) return Upload(m_verticesWork, m_UVsWork, m_colorsWork, m_triIndicesWork);
    Upload(m_vertices, m_UVs, m_colors, m_triIndices);
}

// Puts enabled slices one behind the other in the window, in the order of the active list; index
// and a are the next free vertex and index place. Slices that no longer fit are left out and keep
// their change flags.
void EffectMeshRenderer::Pack() {
    int index = 0;
    int a = 0;
    for (MeshBuffer* buffer : m_activeMeshBufferList) {
        const int vertexCount = static_cast<int>(buffer->vertices.size());
        const int indexCount = static_cast<int>(buffer->triIndices.size());
        // Stops one short of full, so that a free vertex remains for the unused triangles at the
        // end. In a window of 600, quads of 4 vertices and 6 indices fit 99 times: the hundredth
        // would bring the indices to exactly 600.
        if (index + vertexCount >= std::ssize(m_verticesWork) || a + indexCount >= std::ssize(m_triIndicesWork)) break;
        if (!buffer->enabled()) continue;
        // Places may have shifted, so even unchanged slices are copied; otherwise each is still
        // where the last pass put it.
        if (m_maxTriangleBufferChanged) {
            buffer->isDirtyVerts = buffer->isDirtyUVs = buffer->isDirtyColors = buffer->isDirtyIndices = true;
        }
        if (buffer->isDirtyVerts) {
            CopyInto(m_verticesWork, buffer->vertices, index);
            m_vertsChanged = true;
        }
        if (buffer->isDirtyUVs) {
            CopyInto(m_UVsWork, buffer->UVs, index);
            m_uvsChanged = true;
        }
        if (buffer->isDirtyColors) {
            CopyInto(m_colorsWork, buffer->colors, index);
            m_colorsChanged = true;
        }
        if (buffer->isDirtyIndices) {
            // Shifted by the slice's place in the window, not by its place in the whole arrays.
            for (int i = 0; i < indexCount; ++i) m_triIndicesWork[a + i] = buffer->triIndices[i] + index;
            m_triIndicesChanged = true;
        }
        buffer->isDirtyVerts = buffer->isDirtyUVs = buffer->isDirtyColors = buffer->isDirtyIndices = false;
        index += vertexCount;
        a += indexCount;
    }
    if (m_maxTriangleBufferChanged) {
        // Degenerate triangles on a vertex that no packed slice uses.
        std::fill(m_verticesWork.begin() + index, m_verticesWork.end(), Vector3(0));
        std::fill(m_triIndicesWork.begin() + a, m_triIndicesWork.end(), index);
    }
    m_maxTriangleBufferChanged = false;
}

// Sends only the arrays marked as changed and clears their marks. Vertices go first, so that new
// triangles find the vertices they point to.
void EffectMeshRenderer::Upload(const std::vector<Vector3>& vertices, const std::vector<Vector2>& uvs,
                                const std::vector<Color>& colors, const std::vector<int>& indices) {
    Mesh& mesh = *m_mesh;
    if (m_vertsChanged) {
        mesh.vertices = vertices;
        m_vertsChanged = false;
        Vector3 low(0), high(0);
        if (!vertices.empty()) {
            low = high = vertices.front();
            for (const Vector3& v : vertices) {
                low = glm::min(low, v);
                high = glm::max(high, v);
            }
        }
        m_boundsSize = high - low;
        // The first upload always gets the wide box. Later, a mesh 80 wide gets 1000 on each axis,
        // while one 250 wide and 40 high keeps its measured size.
        if (!std::exchange(bInit, true) || m_boundsSize.x < kNarrowBounds) m_boundsSize = Vector3(kWideBounds);
    }
    // The other marks stay set, so those arrays go out once there are vertices.
    if (mesh.vertices.empty()) return;
    if (std::exchange(m_uvsChanged, false)) mesh.uv = uvs;
    if (std::exchange(m_colorsChanged, false)) mesh.colors = colors;
    if (std::exchange(m_triIndicesChanged, false)) mesh.triangles = indices;
}

std::shared_ptr<Material> EffectMeshRenderer::material() const {
    return m_drawer ? m_drawer->SharedMaterial() : nullptr;
}

void EffectMeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    // Before Awake has made the drawer, the material is dropped, not kept for later.
    if (m_drawer) m_drawer->SetMaterial(std::move(material));
}

bool EffectMeshRenderer::RenderFlg() const {
    return m_drawer && m_drawer->IsEnabled();
}

void EffectMeshRenderer::SetRenderFlg(bool on) {
    if (m_drawer) m_drawer->SetEnabled(on);
}

void EffectMeshRenderer::SetTransform(const SceneObject& node) {
    Object()->SetPosition(node.Position());
    Object()->SetRotation(node.Rotation());
    // Position and rotation are the node's in the world, but the scale is its local one, without
    // that of its parents.
    Object()->SetLocalScale(node.LocalScale());
}

void EffectMeshRenderer::ResetTransform() {
    Object()->ResetTransform();
}

// ---- Drawing among the scene's pictures ----

void EffectSceneRenderer::Awake() {
    // First, because TakeMaterial needs a drawer to put the material on.
    EffectMeshAutoUpdateRenderer::Awake();
    m_worldSpace = true;
    TakeMaterial();
}

void EffectSceneRenderer::LateUpdate() {
    // Tried again each frame until EffectManager exists and has the style's material.
    if (!m_hasMaterial) TakeMaterial();
    EffectMeshAutoUpdateRenderer::LateUpdate();
}

void EffectSceneRenderer::TakeMaterial() {
    if (!EffectManager::Instance) return;
    const std::shared_ptr<Material> style = EffectManager::Instance->GetMaterial(
        m_style.m_textureAtlasID, m_style.m_renderOrder, m_style.m_blendingMode, m_style.m_writeMode);
    if (!style) return;
    // A copy, because the style's material belongs to EffectManager, and setting the queue on it
    // would change the order for its other users.
    auto own = std::make_shared<Material>(*style);
    own->queue = m_queue;
    SetMaterial(std::move(own));
    // Reached only with a material in hand; on the early returns LateUpdate tries again.
    m_hasMaterial = true;
}

}  // namespace tw
