#pragma once

#include <vector>

#include "game/effects/runtime/EffectMaterial.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {

/// The mesh slices of a builder that writes its own geometry: one slice in each of its renderers, all with the same
/// vertices, coordinates, colours and triangles. The slices are disabled until the builder enables them.
class OwnMesh {
public:
    /// False, reserving nothing, without renderers or when one is gone.
    bool Reserve(const EffectRenderers& renderers, int vertexCount, int indexCount);
    bool IsReserved() const { return !m_meshBuffer.empty(); }
    int VertexCount() const { return m_vertexCount; }

    void SetIndex(int at, int value);
    void SetVertex(int at, const Vector3& value);
    void SetUV(int at, const Vector2& value);
    void SetColor(int at, const Color& value);
    /// Copy the arrays of that kind into the renderers.
    void UploadVertices();
    void UploadUVs();
    void UploadColors();
    void UploadIndices();
    void UploadAll();

    void SetEnabled(bool enabled);
    bool enabled() const { return !m_meshBuffer.empty() && m_meshBuffer.front()->enabled(); }
    /// Every vertex at the origin, sent at once.
    void Minimize();
    /// Gives the slices back; safe to repeat, also after the renderers are gone.
    void Dest();

    const std::vector<EffectMeshRenderer::Buffer>& Buffers() const { return m_meshBuffer; }

private:
    std::vector<EffectMeshRenderer::Buffer> m_meshBuffer;
    int m_vertexCount = 0;
};

}  // namespace tw
