#include "engine/render/Renderer.h"

#include "base/Lists.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

namespace tw {
namespace {

/// A component stops running before it is destroyed, and its memory lasts until the frame ends, so plain pointers
/// serve: a frame's walk then reads no more than the renderers and their objects.
std::vector<Renderer*> s_runningRenderers;

}  // namespace

DEFINE_COMPONENT(Renderer) {
    SETTINGS(m_material, m_sortingOrder);
}

void Renderer::OnEnable() {
    s_runningRenderers.push_back(this);
}

void Renderer::OnDisable() {
    std::erase(s_runningRenderers, this);
}

void Renderer::DrawAll(DrawList& list) {
    struct Place {
        int order;
        float nearness;
        Renderer* renderer;
    };
    // Each key is read once: the sort compares each renderer many times, and a renderer's place costs a matrix. The
    // list keeps its room from frame to frame.
    static std::vector<Place> places;
    places.clear();
    for (Renderer* const renderer : s_runningRenderers) {
        const float z = renderer->Object()->Position().z;
        places.push_back({renderer->m_sortingOrder, std::isnan(z) ? 0 : -z, renderer});
    }
    const auto key = [](const Place& place) { return std::pair(place.order, place.nearness); };
    if (!std::ranges::is_sorted(places, {}, key)) std::ranges::stable_sort(places, {}, key);
    // One renderer's drawing may switch off or destroy another.
    for (const Place& place : places) {
        if (place.renderer->IsRunning()) World::Guard(*place.renderer, "Draw", [&] { place.renderer->Draw(list); });
    }
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    m_material = material ? std::move(material) : std::make_shared<Material>();
    m_ownsMaterial = false;
}

Material& Renderer::OwnMaterial() {
    if (!std::exchange(m_ownsMaterial, true)) {
        m_material = std::make_shared<Material>(*m_material);
        m_material->name += " (Instance)";
    }
    return *m_material;
}

DEFINE_COMPONENT(MeshRenderer) {
    SETTINGS(m_mesh);
}

void MeshRenderer::Draw(DrawList& list) {
    if (!m_mesh) return;
    const Mesh& mesh = *m_mesh;
    const DrawableTriangles& drawable = mesh.Drawable();
    list.AddMesh(*SharedMaterial(), Order(), Object()->WorldMatrix(), mesh, drawable.UsedVertices(),
                 drawable.Indices());
}

DEFINE_COMPONENT(TrailRenderer) {
    SETTINGS(m_duration, m_widths, m_startColor, m_endColor);
}

void TrailRenderer::LateUpdate() {
    while (!m_points.empty() && Time::Now() - m_points.back().bornAt >= m_duration) m_points.pop_back();
    const Vector3 position = Object()->Position();
    if (m_points.empty() || !NearlyEqual(m_points.front().position, position))
        m_points.push_front({position, Time::Now()});
}

void TrailRenderer::Draw(DrawList& list) {
    const Ref<Camera> camera = Camera::ForLayer(Object()->Layer());
    if (!camera || m_points.size() < 2) return;
    const Vector3 view = camera->Object()->Rotation() * Vector3(0, 0, 1);

    std::vector<Vertex> vertices;
    std::vector<int> indices;
    const int last = static_cast<int>(m_points.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        const float along = static_cast<float>(i) / last;
        const Vector3 direction = m_points[std::min(i + 1, last)].position - m_points[std::max(i - 1, 0)].position;
        const Vector3 side = Normalized(glm::cross(direction, view)) * (Lerp(m_widths.x, m_widths.y, along) / 2);
        const Color color = Lerp(m_startColor, m_endColor, along);
        vertices.push_back({m_points[i].position - side, {along, 0}, color});
        vertices.push_back({m_points[i].position + side, {along, 1}, color});
        if (i < last) indices.insert(indices.end(), {2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 2, 2 * i + 1, 2 * i + 3});
    }
    list.AddTriangles(*SharedMaterial(), Order(), vertices, indices);
}

}  // namespace tw
