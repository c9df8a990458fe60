#pragma once

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "game/effects/runtime/EffectMaterial.h"

namespace tw {

class MeshRenderer;
struct Material;
struct Mesh;

/// Draws one dynamic mesh that many effects share. Each effect's builder reserves a slice of it, a MeshBuffer, writes
/// its vertices, texture coordinates, colours and slice-local triangles there, and tells the renderer which of them it
/// changed. The renderer keeps the whole mesh in its own arrays and sends what changed to the mesh in UpdateBuffer.
class EffectMeshRenderer : public Component {
    COMPONENT(EffectMeshRenderer, Component);

public:
    /// One effect's slice. Its builder owns it; a disabled slice is collapsed to the origin in the renderer's mesh.
    class MeshBuffer {
    public:
        /// Empty once the renderer is gone.
        Ref<EffectMeshRenderer> effectRenderer;
        int vTopIndex = 0;
        int iTopIndex = 0;
        int vTopIndexWork = 0;
        int iTopIndexWork = 0;
        std::vector<Vector3> vertices;
        std::vector<Vector2> UVs;
        std::vector<Color> colors;
        /// Numbers of the slice's own vertices, from 0.
        std::vector<int> triIndices;
        bool isDirtyVerts = false;
        bool isDirtyUVs = false;
        bool isDirtyColors = false;
        bool isDirtyIndices = false;

        bool enabled() const { return m_enabled; }
        /// Switching a slice on also switches its renderer on. A slice that was given back only notes the value.
        void SetEnabled(bool enabled);
        /// Copy the arrays of the slice into the renderer's.
        void UpdateVertices();
        void UpdateUVs();
        void UpdateColors();
        void UpdateTriIndices();
        /// Puts every vertex at the origin; builders call it before disabling the slice when a play is killed.
        void Minimize();
        /// Gives the slice back; safe to repeat.
        void Remove();

        bool IsRegistered() const { return m_registered; }

    private:
        friend class EffectMeshRenderer;
        bool m_enabled = false;
        bool m_registered = false;
    };
    using Buffer = std::shared_ptr<MeshBuffer>;

    static constexpr int MAX_ACTIVE_MESHBUFFER = 32;

    /// A slice of fresh zero arrays at the end of the mesh, disabled.
    Buffer AddBuffer(int vertexCount, int indexCount);
    /// A slice of another renderer, or one given back already, is only disabled.
    void RemoveBuffer(const Buffer& buffer);
    void RemoveBuffer(const std::vector<Buffer>& buffers);

    void SetVertices(MeshBuffer& buffer);
    void SetUVs(MeshBuffer& buffer);
    void SetColors(MeshBuffer& buffer);
    void SetTriIndices(MeshBuffer& buffer);

    /// Sends the changed arrays to the mesh. Self-uploading renderers call it in every late update.
    void UpdateBuffer();

    std::shared_ptr<Material> material() const;
    void SetMaterial(std::shared_ptr<Material> material);
    /// The drawing switch; false, and unchangeable, without the drawing component.
    bool RenderFlg() const;
    void SetRenderFlg(bool on);

    Ref<SceneObject> GetTransform() const { return Object(); }
    /// The node's world position, world rotation and local scale.
    void SetTransform(const SceneObject& node);
    void ResetTransform();

    int meshBufferCount() const { return static_cast<int>(m_meshBufferList.size()); }
    int vertexBufferCount() const { return static_cast<int>(m_vertices.size()); }
    int indexBufferCount() const { return static_cast<int>(m_triIndices.size()); }
    int triangleCount() const { return m_triangleCount; }
    const std::shared_ptr<Mesh>& GetMesh() const { return m_mesh; }
    /// The centre and size of the box that the mesh is drawn in, widened once after the first upload.
    Vector3 BoundsSize() const { return m_boundsSize; }

    /// Whether the mesh is drawn as the builders write it, in world space, wherever the renderer's object stands.
    bool DrawsInWorldSpace() const { return m_worldSpace; }

    void AddActiveBufferList(MeshBuffer* buffer) { m_activeMeshBufferList.push_back(buffer); }
    void RemoveActiveBufferList(MeshBuffer* buffer) { std::erase(m_activeMeshBufferList, buffer); }

protected:
    void Awake() override;
    void OnDestroy() override;

    std::shared_ptr<Material> m_defaultMaterial;
    /// The most triangles that are sent, in the order in which slices were enabled; 0 sends all of them.
    int m_maxTriangleCount = 0;
    bool m_worldSpace = false;

private:
    /// Copies a slice's array into the renderer's at the slice's place.
    template <class T>
    static void CopyInto(std::vector<T>& whole, const std::vector<T>& part, int at);
    void Resize(int vertexCount, int indexCount, bool keep);
    void LayOut();
    void ResetMeshTriangles();
    /// Copies the enabled slices into the packing window, as far as they fit.
    void Pack();
    void Upload(const std::vector<Vector3>& vertices, const std::vector<Vector2>& uvs, const std::vector<Color>& colors,
                const std::vector<int>& indices);

    int m_maxTriangleCountWork = 0;
    Ref<MeshRenderer> m_drawer;
    std::shared_ptr<Mesh> m_mesh;
    int m_vTopIndex = 0;
    int m_iTopIndex = 0;
    std::vector<Vector3> m_vertices;
    std::vector<Vector2> m_UVs;
    std::vector<Color> m_colors;
    std::vector<int> m_triIndices;
    std::vector<Vector3> m_verticesWork;
    std::vector<Vector2> m_UVsWork;
    std::vector<Color> m_colorsWork;
    std::vector<int> m_triIndicesWork;
    bool m_vertsChanged = false;
    bool m_uvsChanged = false;
    bool m_colorsChanged = false;
    bool m_triIndicesChanged = false;
    int m_triangleCount = 0;
    std::vector<Buffer> m_meshBufferList;
    std::vector<MeshBuffer*> m_activeMeshBufferList;
    bool m_maxTriangleBufferChanged = false;
    bool bufferChangeFlg = false;
    bool bInit = false;
    Vector3 m_boundsSize{0};
};

/// Sends its mesh in every late update. The shared renderers of the effect manager are of this kind.
class EffectMeshAutoUpdateRenderer : public EffectMeshRenderer {
    COMPONENT(EffectMeshAutoUpdateRenderer, EffectMeshRenderer);

protected:
    void LateUpdate() override { UpdateBuffer(); }
};

/// An effect's own renderer for an effect that belongs among its scene's pictures rather than on the effect layer:
/// it draws on its object's layer, in the effect manager's style `m_style` at its own render queue, so that the
/// sprites of a later queue cover it. Its object may stand anywhere in a scaled tree.
class EffectSceneRenderer : public EffectMeshAutoUpdateRenderer {
    COMPONENT(EffectSceneRenderer, EffectMeshAutoUpdateRenderer);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    /// Takes the style's material once the effect manager has it.
    void TakeMaterial();

    EffectMaterial m_style;
    int m_queue = 3000;
    bool m_hasMaterial = false;
};

}  // namespace tw
