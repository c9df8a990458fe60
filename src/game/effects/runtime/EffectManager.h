#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/render/Material.h"
#include "game/core/clsCommonDefine.h"
#include "game/effects/runtime/EffectMaterial.h"

namespace tw {

class Texture;

/// Turns a setting into a render queue.
struct EffectRenderOrderSetting {
    static constexpr int DEFAULT_RENDER_ORDER_ID = clsCommonDefine::EffectLow;
    static constexpr int DEFAULT_RENDER_ORDER_OFFSET = 0;

    int m_baseID = DEFAULT_RENDER_ORDER_ID;
    int m_offset = DEFAULT_RENDER_ORDER_OFFSET;
    FIELDS(m_baseID, m_offset);

    int renderOrder() const { return m_baseID + m_offset; }
};

/// How the materials of one kind are drawn. A template writes "Additive true".
struct EffectShader {
    Shader shader = Shader::Alpha;
    bool depthTest = false;
    FIELDS(shader, depthTest);
};

/// Packs the effect pictures into atlases in its first frame, and makes a material and a shared renderer for each
/// drawing style of each atlas. Every effect slice of one style is then drawn by one renderer in one call.
class EffectManager : public Component {
    COMPONENT(EffectManager, Component);

public:
    static constexpr int DEFAULT_ATLAS_TEXTURE_WIDTH = 512;
    static constexpr int DEFAULT_ATLAS_TEXTURE_HEIGHT = 512;
    /// Each picture's rectangle is shrunk by this on every side, so that filtering never reaches its neighbour.
    static constexpr float kInsetTexels = 2;

    /// The pictures of one atlas. Their names must be unique over all atlases.
    struct TextureList {
        std::vector<std::shared_ptr<Texture>> textures;
        int atlasWidth = DEFAULT_ATLAS_TEXTURE_WIDTH;
        int atlasHeight = DEFAULT_ATLAS_TEXTURE_HEIGHT;
        int atlasPadding = 0;
        // Kept for the content; atlases are always plain RGBA here.
        bool atlasUse32bit = false;
        bool atlasUseMipmap = true;
        bool atlasUseLinear = true;
        FIELDS(textures, atlasWidth, atlasHeight, atlasPadding, atlasUse32bit, atlasUseMipmap, atlasUseLinear);
    };

    struct RendererSet {
        std::shared_ptr<Texture> atlasTexture;
        /// In flat order, see EffectMeshBank::FlatIndex.
        std::array<std::shared_ptr<Material>, 18> effectMaterial;
        std::array<Ref<EffectMeshRenderer>, 18> effectRenderer;
    };

    static inline Ref<EffectManager> Instance;

    /// The renderers on the object itself, or else the shared renderers of the materials; none when one is missing.
    static EffectRenderers RenderersFor(const SceneObject& object, const std::vector<EffectMaterial>& materials);

    /// Empty when a mode or the atlas is out of range, or the renderer is gone.
    Ref<EffectMeshRenderer> GetRenderer(const EffectMaterial& material) const;
    /// All or none.
    EffectRenderers GetRenderer(const std::vector<EffectMaterial>& materials) const;
    std::shared_ptr<Material> GetMaterial(int textureAtlasID, EFFECT_RENDER_ORDER renderOrder,
                                          EFFECT_BLENDING_MODE blendingMode, EFFECT_WRITE_MODE writeMode) const;

    /// Where a picture lies in its atlas, from the top left; the whole atlas for a picture of no atlas.
    Rect GetUVRect(const std::string& textureName) const;
    bool IsContainsTexture(const std::string& textureName) const { return m_atlasUVRect.contains(textureName); }
    /// The first atlas that lists the name, or -1.
    std::shared_ptr<Texture> GetTexture(const std::string& textureName, int* textureAtrasID = nullptr) const;

    /// Builds an atlas under that id for the pictures that only one screen needs, so that they cost memory only
    /// while it is open; ids below it that no list names stay empty. False when the id is taken or below 0.
    bool AddAtlas(int atlasID, const TextureList& list);
    /// Takes such an atlas away with its renderers; the effects drawn with it must be gone.
    void RemoveAtlas(int atlasID);

    float GetAtlasTextureCount() const { return static_cast<float>(m_rdSet.size()); }
    float GetAtlasTextureWidth(int atlasID) const;
    float GetAtlasTextureHeight(int atlasID) const;
    Ref<SceneObject> GetTransform() const { return Object(); }
    const std::vector<RendererSet>& RendererSets() const { return m_rdSet; }

    void Validate(std::vector<std::string>& problems) const override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Init();
    void BuildAtlas(const TextureList& list, RendererSet& set);
    /// Null when a mode is out of range, with the message for it.
    const RendererSet* SetOf(const EffectMaterial& material, std::string_view who) const;
    int QueueOf(EFFECT_RENDER_ORDER r, EFFECT_BLENDING_MODE b, EFFECT_WRITE_MODE w) const;
    const EffectShader& ShaderOf(EFFECT_BLENDING_MODE b, EFFECT_WRITE_MODE w) const;

    EffectRenderOrderSetting m_renderOrder_PRE;
    EffectRenderOrderSetting m_renderOrder_ORDINARY;
    EffectRenderOrderSetting m_renderOrder_DEFERRED;
    EffectRenderOrderSetting m_renderOrder_SPRITE;
    std::vector<TextureList> m_textureList;
    EffectShader m_decalBlendShader{Shader::Alpha, false};
    EffectShader m_decalAdditiveShader{Shader::Additive, false};
    EffectShader m_effectBlendShader{Shader::Alpha, true};
    EffectShader m_effectAdditiveShader{Shader::Additive, true};

    std::map<std::string, Rect> m_atlasUVRect;
    std::vector<RendererSet> m_rdSet;
};

}  // namespace tw
