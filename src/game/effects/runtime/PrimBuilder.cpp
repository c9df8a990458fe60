/*
 * Keeps one geometry in step across a slice of every renderer, and tracks what has to be
 * rewritten. The Set functions fill each slice's arrays, and nothing reaches a renderer until
 * Send. Changes are flagged twice, on the element and on the builder: an update first takes the
 * builder's flag, which spares it the scan when nothing changed, then takes each element's flag,
 * and sends once at the end.
 */
#include "game/effects/runtime/PrimBuilder.h"

namespace tw {
namespace {

// Compared with a squared distance, so it stands for a difference of about 0.00001: one channel
// off by 0.00002 gives 4e-10 and counts as a change.
constexpr float kTolerance = 1e-10f;

}  // namespace

bool NearlyEqual(const Color& a, const Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al < kTolerance;
}

Vector3 RowOf(const Matrix4& matrix, int row) {
    // The matrix is indexed by column first. The rows of a pure rotation are the columns of its
    // inverse, which is why a row of world-to-camera is a camera axis in world space.
    return {matrix[0][row], matrix[1][row], matrix[2][row]};
}

bool PrimBuilder::enabled() const {
    return !m_meshBuffer.empty() && m_meshBuffer.front()->enabled();
}

void PrimBuilder::SetEnabled(bool enabled) {
    // The first slice speaks for all of them, so slices should be switched only through here and
    // not one by one.
    if (m_meshBuffer.empty() || enabled == m_meshBuffer.front()->enabled()) return;
    for (const auto& buffer : m_meshBuffer) buffer->SetEnabled(enabled);
}

void PrimBuilder::Dest() {
    for (const auto& buffer : m_meshBuffer) buffer->Remove();
}

void PrimBuilder::SetColorScale(const Color& value) {
    // A skipped value is not stored, so a slow fade of tiny steps still gets through once it has
    // drifted far enough from the last stored one.
    if (NearlyEqual(m_colorScale, value)) return;
    m_colorScale = value;
    MarkEveryColor();
}

bool PrimBuilder::Reserve(const EffectRenderers& renderers, int vertexCount, int indexCount) {
    // Every renderer is checked before anything is touched, so a failure leaves the builder with
    // the slices it had.
    if (renderers.empty() || std::ranges::any_of(renderers, [](const auto& r) { return !r; })) return false;
    m_effectRenderer = renderers;
    m_meshBuffer.clear();
    for (const auto& renderer : renderers) m_meshBuffer.push_back(renderer->AddBuffer(vertexCount, indexCount));
    return true;
}

bool PrimBuilder::IsDrawing() const {
    return !m_effectRenderer.empty() && m_effectRenderer.front() && m_effectRenderer.front()->RenderFlg();
}

void PrimBuilder::SetIndex(int at, int value) {
    for (const auto& buffer : m_meshBuffer) buffer->triIndices[at] = value;
}

void PrimBuilder::SetVertex(int at, const Vector3& value) {
    for (const auto& buffer : m_meshBuffer) buffer->vertices[at] = value;
}

void PrimBuilder::SetUV(int at, const Vector2& value) {
    for (const auto& buffer : m_meshBuffer) buffer->UVs[at] = value;
}

void PrimBuilder::SetColor(int at, const Color& value) {
    for (const auto& buffer : m_meshBuffer) buffer->colors[at] = value;
}

void PrimBuilder::Send(Change kind) {
    for (const auto& buffer : m_meshBuffer) {
        switch (kind) {
            case Change::Vertices: buffer->UpdateVertices(); break;
            case Change::Colors: buffer->UpdateColors(); break;
            case Change::UVs: buffer->UpdateUVs(); break;
        }
    }
}

// Both flags must be set together: an element's flag alone would not be looked at until something
// else raised the builder's.
void PrimBuilder::Mark(PrimElement& element, Change kind) {
    switch (kind) {
        case Change::Vertices: element.changeVertices = m_changeVertices = true; break;
        case Change::Colors: element.changeColor = m_changeColor = true; break;
        case Change::UVs: element.changeUV = m_changeUV = true; break;
    }
}

bool PrimBuilder::TakeChange(Change kind) {
    switch (kind) {
        case Change::Vertices: return std::exchange(m_changeVertices, false);
        case Change::Colors: return std::exchange(m_changeColor, false);
        case Change::UVs: return std::exchange(m_changeUV, false);
    }
    return false;
}

bool PrimBuilder::TakeChange(PrimElement& element, Change kind) {
    switch (kind) {
        case Change::Vertices: return std::exchange(element.changeVertices, false);
        case Change::Colors: return std::exchange(element.changeColor, false);
        case Change::UVs: return std::exchange(element.changeUV, false);
    }
    return false;
}

}  // namespace tw
