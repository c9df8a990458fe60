#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace tw {

class Renderer;
struct Material;

/// Prepares a model when it starts: puts its materials into the opaque or the transparent queue by their names, and
/// scales and raises its "MeshRoot_" child. From then on it scrolls texture offsets and plays offset flip-books in
/// every fixed step.
class RenderInfo : public Component {
    COMPONENT(RenderInfo, Component);

public:
    /// Scrolls the texture of one material, named "object:material", by so much a fixed step.
    struct ScrollInfo {
        std::string m_MatName;
        float m_SpeedU = 0;
        float m_SpeedV = 0;
        std::shared_ptr<Material> m_Mat;
        FIELDS(m_MatName, m_SpeedU, m_SpeedV);

        bool IsSameMaterial(const std::string& objectName, const std::string& materialName) const {
            return m_MatName == objectName + ":" + materialName;
        }
        void SetupMaterialCache(const std::vector<Ref<Renderer>>& renderers);
        void SetTextureOffset(const Vector2& offset);
        void Step();
    };

    /// Shows one texture offset after the other, one a fixed step.
    struct TexAnimInfo {
        struct TexAnimElement {
            float m_OffsetU = 0;
            float m_OffsetV = 0;
            FIELDS(m_OffsetU, m_OffsetV);
        };

        std::string m_MatName;
        std::vector<TexAnimElement> m_ElementArray;
        bool m_bActive = true;
        std::shared_ptr<Material> m_Mat;
        int m_ElemIndex = 0;
        FIELDS(m_MatName, m_ElementArray);

        bool IsSameMaterial(const std::string& objectName, const std::string& materialName) const {
            return m_MatName == objectName + ":" + materialName;
        }
        /// Rewinds the flip-book; one without elements stays inert.
        void SetupMaterialCache(const std::vector<Ref<Renderer>>& renderers);
        void Step();
    };

    /// "first__second__flags", whose flags part holds "_"-separated tokens; none without a "__".
    static std::optional<std::array<std::string, 3>> ParseName(const std::string& name);
    /// The first material of these renderers with this name, with or without " (Instance)"; any object for an empty
    /// object name.
    static std::shared_ptr<Material> SearchMaterial(const std::vector<Ref<Renderer>>& renderers,
                                                    const std::string& objectName, const std::string& materialName);

    static std::shared_ptr<Material> FindNamed(const std::vector<Ref<Renderer>>& renderers, const std::string& name);

    /// Each call scales and raises the mesh root again.
    void Init();
    virtual void EnableRender(bool bEnable);
    /// The colour of every material of every renderer.
    virtual void SetRenderColor(const Color& col);
    const std::vector<Ref<Renderer>>& GetRenderArray() const { return m_rdArray; }
    /// One step of every scroll and then of every flip-book; the engine's fixed step calls it.
    void FrameUpdate();
    float GetAvailableScale() const { return m_AvalableScale; }

protected:
    void Awake() override;
    void Start() override { Init(); }
    void FixedUpdate() override { FrameUpdate(); }

private:
    float m_OffsetY = 0;
    float m_Scale = 1;
    float m_ScaleRange = 0;
    std::vector<ScrollInfo> m_ScrollInfo;
    std::vector<TexAnimInfo> m_TexAnimInfo;
    int m_AlbedOrder = 2000;
    int m_TransparentOrder = 3000;
    Ref<SceneObject> m_MeshRootTransform;

    std::vector<Ref<Renderer>> m_rdArray;
    bool m_isSetUp = false;
    float m_AvalableScale = 1;
};

/// Prepared by the card enhancement presentation when it calls Initialize, not at start.
class RenderInfoCardEnpower : public RenderInfo {
    COMPONENT(RenderInfoCardEnpower, RenderInfo);

public:
    void Initialize() { Init(); }

protected:
    void Start() override {}
};

/// Prepared by the gacha presentation when it calls Initialize, not at start.
class RenderInfoGacha : public RenderInfo {
    COMPONENT(RenderInfoGacha, RenderInfo);

public:
    void Initialize() { Init(); }

protected:
    void Start() override {}
};

}  // namespace tw
