/*
 * Writes one hand-made mesh into several renderers at once. Reserve takes a slice from each
 * renderer, the setters write a value at the same index of each slice's arrays, and the upload
 * calls then pass on the arrays of one kind. So Reserve has to succeed first, and a changed value
 * needs the upload of its kind. Without slices the setters and uploads loop over nothing.
 */
#include "game/effects/catalogue/OwnMesh.h"

namespace tw {

bool OwnMesh::Reserve(const EffectRenderers& renderers, int vertexCount, int indexCount) {
    if (renderers.empty() || vertexCount < 1) return false;
    // Checked before the first AddBuffer, so that a missing renderer is found while there is
    // nothing to give back.
    if (std::ranges::any_of(renderers, [](const Ref<EffectMeshRenderer>& r) { return !r; })) return false;
    for (const Ref<EffectMeshRenderer>& renderer : renderers) {
        m_meshBuffer.push_back(renderer->AddBuffer(vertexCount, indexCount));
    }
    // AddBuffer can still fail for one renderer. The slices gained from the others are then given
    // back, so the mesh has a slice in each renderer or none.
    if (std::ranges::any_of(m_meshBuffer, [](const EffectMeshRenderer::Buffer& b) { return !b; })) {
        Dest();
        return false;
    }
    m_vertexCount = vertexCount;
    return true;
}

void OwnMesh::SetIndex(int at, int value) {
    for (const auto& buffer : m_meshBuffer) buffer->triIndices[at] = value;
}

void OwnMesh::SetVertex(int at, const Vector3& value) {
    for (const auto& buffer : m_meshBuffer) buffer->vertices[at] = value;
}

void OwnMesh::SetUV(int at, const Vector2& value) {
    for (const auto& buffer : m_meshBuffer) buffer->UVs[at] = value;
}

void OwnMesh::SetColor(int at, const Color& value) {
    for (const auto& buffer : m_meshBuffer) buffer->colors[at] = value;
}

void OwnMesh::UploadVertices() {
    for (const auto& buffer : m_meshBuffer) buffer->UpdateVertices();
}

void OwnMesh::UploadUVs() {
    for (const auto& buffer : m_meshBuffer) buffer->UpdateUVs();
}

void OwnMesh::UploadColors() {
    for (const auto& buffer : m_meshBuffer) buffer->UpdateColors();
}

void OwnMesh::UploadIndices() {
    for (const auto& buffer : m_meshBuffer) buffer->UpdateTriIndices();
}

void OwnMesh::UploadAll() {
    UploadVertices();
    UploadUVs();
    UploadColors();
    UploadIndices();
}

void OwnMesh::SetEnabled(bool enabled) {
    for (const auto& buffer : m_meshBuffer) buffer->SetEnabled(enabled);
}

void OwnMesh::Minimize() {
    for (const auto& buffer : m_meshBuffer) buffer->Minimize();
}

void OwnMesh::Dest() {
    for (const auto& buffer : m_meshBuffer) {
        // Reserve calls this with failed, empty buffers in the list, hence the test.
        if (buffer) buffer->Remove();
    }
    m_meshBuffer.clear();
}

}  // namespace tw
