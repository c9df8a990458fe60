// What the primitive builders share. A builder draws the same geometry into one slice of each of its renderers, so
// that a shape is drawn with several materials at once, and rewrites only what its setters marked.
#pragma once

#include <span>
#include <vector>

#include "game/effects/runtime/EffectMaterial.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {

/// The change flags of one element of a primitive: a line, a circle, a quad or a sphere.
struct PrimElement {
    bool changeUV = false;
    bool changeColor = false;
    bool changeVertices = false;
};

/// Setters that skip unchanged vectors and colours compare them by their squared difference.
bool NearlyEqual(const Color& a, const Color& b);
/// The camera's axes in world space: row `row` of its world-to-camera matrix (0 right, 1 up, 2 towards the camera).
Vector3 RowOf(const Matrix4& matrix, int row);

class PrimBuilder {
public:
    enum class Change { Vertices, Colors, UVs };

    virtual ~PrimBuilder() = default;

    /// That of the first slice. The slices are disabled after Construct; the owner enables them.
    bool enabled() const;
    void SetEnabled(bool enabled);
    /// Gives the slices back; safe to repeat.
    void Dest();
    /// Multiplies every vertex colour from the next update on.
    void SetColorScale(const Color& value);

    bool IsConstructed() const { return !m_meshBuffer.empty(); }
    const std::vector<EffectMeshRenderer::Buffer>& Buffers() const { return m_meshBuffer; }

protected:
    /// Reserves a slice in each renderer; false, reserving nothing, when there is none or one is gone.
    bool Reserve(const EffectRenderers& renderers, int vertexCount, int indexCount);
    /// Whether an update may write: the first renderer is drawing.
    bool IsDrawing() const;

    void SetIndex(int at, int value);
    void SetVertex(int at, const Vector3& value);
    void SetUV(int at, const Vector2& value);
    void SetColor(int at, const Color& value);
    /// Copies every slice's array of that kind into its renderer.
    void Send(Change kind);

    void Mark(PrimElement& element, Change kind);
    template <class Element>
    void MarkAll(std::span<Element> elements, Change kind) {
        for (auto& element : elements) {
            if constexpr (requires { *element; }) {
                Mark(*element, kind);
            } else {
                Mark(element, kind);
            }
        }
    }
    /// Clears the builder's flag of that kind, and tells whether it was set.
    bool TakeChange(Change kind);
    static bool TakeChange(PrimElement& element, Change kind);
    virtual void MarkEveryColor() = 0;

    EffectRenderers m_effectRenderer;
    std::vector<EffectMeshRenderer::Buffer> m_meshBuffer;
    bool m_changeUV = false;
    bool m_changeColor = false;
    bool m_changeVertices = false;
    Color m_colorScale;
};

}  // namespace tw
