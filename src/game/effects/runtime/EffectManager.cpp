/*
 * Packs effect pictures into atlases and hands out the renderers, materials and picture rectangles
 * that go with them. Start claims the single instance and builds the configured atlases, and
 * AddAtlas and RemoveAtlas change the set later. The atlas id is the index into both m_textureList
 * and m_rdSet, so the two grow together. Renderer and material lookups pass through SetOf, whose
 * checks must come before FlatIndex is used as an array index. EffectMeshBank must have its
 * instance before an atlas is built.
 */
#include "game/effects/runtime/EffectManager.h"

#include <set>

#include "base/Log.h"
#include "engine/render/Texture.h"
#include "game/effects/runtime/EffectMeshBank.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {
namespace {

constexpr Rect kWholeAtlas{0, 0, 1, 1};
constexpr EFFECT_RENDER_ORDER kOrders[] = {EFFECT_RENDER_ORDER::PRE, EFFECT_RENDER_ORDER::ORDINARY,
                                           EFFECT_RENDER_ORDER::DEFERRED};
constexpr EFFECT_BLENDING_MODE kBlends[] = {EFFECT_BLENDING_MODE::BLEND, EFFECT_BLENDING_MODE::ADDITIVE};
constexpr EFFECT_WRITE_MODE kWrites[] = {EFFECT_WRITE_MODE::ZTEST_ON, EFFECT_WRITE_MODE::ZTEST_OFF,
                                         EFFECT_WRITE_MODE::SPRITE};

}  // namespace

DEFINE_COMPONENT(EffectManager) {
    SETTINGS(m_renderOrder_PRE, m_renderOrder_ORDINARY, m_renderOrder_DEFERRED, m_renderOrder_SPRITE, m_textureList,
             m_decalBlendShader, m_decalAdditiveShader, m_effectBlendShader, m_effectAdditiveShader);
}

void EffectManager::Validate(std::vector<std::string>& problems) const {
    // One set covers all the lists, because m_atlasUVRect is keyed by name alone and cannot tell
    // two atlases apart.
    std::set<std::string> names;
    for (const TextureList& list : m_textureList) {
        for (const auto& texture : list.textures) {
            if (!texture)
                problems.push_back("m_textureList names a picture that does not exist");
            else if (!names.insert(texture->Name()).second)
                problems.push_back("two effect pictures are called " + texture->Name());
        }
    }
}

void EffectManager::Start() {
    // A second manager removes itself before Init, so it owns no renderers and the first stays in
    // charge.
    if (Instance) return Object()->DestroyNow();
    Instance = this;
    Init();
}

void EffectManager::OnDestroy() {
    for (const RendererSet& set : m_rdSet) {
        for (const auto& renderer : set.effectRenderer) EffectMeshBank::Destroy(renderer);
    }
}

void EffectManager::Init() {
    if (m_textureList.empty()) return;
    m_rdSet.assign(m_textureList.size(), {});
    m_atlasUVRect.clear();
    for (size_t i = 0; i < m_textureList.size(); ++i) BuildAtlas(m_textureList[i], m_rdSet[i]);
}

bool EffectManager::AddAtlas(int atlasID, const TextureList& list) {
    // An id counts as taken only while its slot holds a texture. With two atlases, adding id 4
    // grows both lists to 5 and leaves 2 and 3 empty, so a later call may still fill 3.
    if (atlasID < 0 || (atlasID < std::ssize(m_rdSet) && m_rdSet[atlasID].atlasTexture)) return false;
    if (atlasID >= std::ssize(m_textureList)) m_textureList.resize(atlasID + 1);
    // Growing may move the sets, so a pointer from SetOf or a reference to an element of
    // RendererSets() must not be kept across this call.
    if (atlasID >= std::ssize(m_rdSet)) m_rdSet.resize(atlasID + 1);
    m_textureList[atlasID] = list;
    BuildAtlas(list, m_rdSet[atlasID]);
    return true;
}

void EffectManager::RemoveAtlas(int atlasID) {
    if (atlasID < 0 || atlasID >= std::ssize(m_rdSet)) return;
    for (const auto& renderer : m_rdSet[atlasID].effectRenderer) EffectMeshBank::Destroy(renderer);
    // The names come from the list, so their rectangles must go before the list is cleared.
    for (const auto& texture : m_textureList[atlasID].textures) {
        if (texture) m_atlasUVRect.erase(texture->Name());
    }
    // The slots are emptied and not erased, which keeps the higher ids valid and frees this one
    // for AddAtlas.
    m_rdSet[atlasID] = {};
    m_textureList[atlasID] = {};
}

void EffectManager::BuildAtlas(const TextureList& list, RendererSet& set) {
    Texture::Packed packed = Texture::Pack("EffectAtlas", list.textures, list.atlasPadding);
    set.atlasTexture = packed.texture;
    // For a width of 512 the inset is 2 / 512 = 0.00390625, and a picture a quarter of the atlas
    // wide keeps 0.25 - 0.0078125 = 0.2421875.
    const float insetX = kInsetTexels / list.atlasWidth;
    const float insetY = kInsetTexels / list.atlasHeight;
    for (size_t i = 0; i < list.textures.size(); ++i) {
        if (!list.textures[i]) continue;
        Rect place = packed.places[i];
        // The packed place counts y from the bottom and the stored one from the top: y 0 with
        // height 0.25 becomes 0.75.
        place.y = 1 - place.y - place.height;
        place = {place.x + insetX, place.y + insetY, place.width - 2 * insetX, place.height - 2 * insetY};
        // An existing entry is left alone, so a name that is already known keeps its first
        // rectangle.
        m_atlasUVRect.emplace(list.textures[i]->Name(), place);
    }

    for (const auto r : kOrders) {
        for (const auto b : kBlends) {
            for (const auto w : kWrites) {
                const size_t index = EffectMeshBank::FlatIndex(r, b, w);
                // Each style has a material of its own even where shader and texture agree,
                // because the queue may differ.
                auto material = std::make_shared<Material>();
                material->name = fmt::format("Effect {} {} {}", int(r), int(b), int(w));
                material->texture = set.atlasTexture;
                material->shader = ShaderOf(b, w).shader;
                material->depthTest = ShaderOf(b, w).depthTest;
                material->queue = QueueOf(r, b, w);
                set.effectMaterial[index] = material;
            }
        }
    }
    for (const auto r : kOrders) {
        for (const auto b : kBlends) {
            for (const auto w : kWrites) {
                const size_t index = EffectMeshBank::FlatIndex(r, b, w);
                set.effectRenderer[index] = EffectMeshBank::Instance->Create(r, b, w);
                if (set.effectRenderer[index]) set.effectRenderer[index]->SetMaterial(set.effectMaterial[index]);
            }
        }
    }
}

int EffectManager::QueueOf(EFFECT_RENDER_ORDER r, EFFECT_BLENDING_MODE b, EFFECT_WRITE_MODE w) const {
    // SPRITE is tested first, so its three render orders share one setting. A base of 100 and an
    // offset of 5 give 105 for blended and 106 for additive drawing; the next setting needs a gap
    // of 2 to stay clear of both.
    const EffectRenderOrderSetting& setting = w == EFFECT_WRITE_MODE::SPRITE       ? m_renderOrder_SPRITE
                                              : r == EFFECT_RENDER_ORDER::PRE      ? m_renderOrder_PRE
                                              : r == EFFECT_RENDER_ORDER::ORDINARY ? m_renderOrder_ORDINARY
                                                                                   : m_renderOrder_DEFERRED;
    // Additive drawing comes one step after the blended drawing of the same slot.
    return setting.renderOrder() + (b == EFFECT_BLENDING_MODE::ADDITIVE ? 1 : 0);
}

const EffectShader& EffectManager::ShaderOf(EFFECT_BLENDING_MODE b, EFFECT_WRITE_MODE w) const {
    const bool additive = b == EFFECT_BLENDING_MODE::ADDITIVE;
    // ZTEST_OFF and SPRITE share the decal pair. Depth testing follows the depthTest of the chosen
    // setting, not the mode itself.
    if (w == EFFECT_WRITE_MODE::ZTEST_ON) return additive ? m_effectAdditiveShader : m_effectBlendShader;
    return additive ? m_decalAdditiveShader : m_decalBlendShader;
}

const EffectManager::RendererSet* EffectManager::SetOf(const EffectMaterial& material, std::string_view who) const {
    if (!IsMemberOf(material.m_renderOrder)) {
        Log::Info("EffectManager.{} :: renderOrder is RangeOver!!!!!", who);
        return nullptr;
    }
    if (!IsMemberOf(material.m_blendingMode)) {
        Log::Info("EffectManager.{} :: blendingMode is RangeOver!!!!!", who);
        return nullptr;
    }
    if (!IsMemberOf(material.m_writeMode)) {
        Log::Info("EffectManager.{} :: writeMode is RangeOver!!!!!", who);
        return nullptr;
    }
    // A downloaded template may name an atlas that this build lacks.
    if (material.m_textureAtlasID < 0 || material.m_textureAtlasID >= std::ssize(m_rdSet)) {
        Log::Info("EffectManager.{} :: textureAtlasID is RangeOver!!!!!", who);
        return nullptr;
    }
    // An id whose atlas was removed passes the checks too, and its set then holds empty renderers
    // and materials.
    return &m_rdSet[material.m_textureAtlasID];
}

EffectRenderers EffectManager::RenderersFor(const SceneObject& object, const std::vector<EffectMaterial>& materials) {
    EffectRenderers own = object.GetComponents<EffectMeshRenderer>();
    if (!own.empty() || !Instance) return own;
    return Instance->GetRenderer(materials);
}

Ref<EffectMeshRenderer> EffectManager::GetRenderer(const EffectMaterial& material) const {
    const RendererSet* set = SetOf(material, "GetRenderer");
    if (!set) return nullptr;
    const auto& renderer = set->effectRenderer[EffectMeshBank::FlatIndex(
        material.m_renderOrder, material.m_blendingMode, material.m_writeMode)];
    if (!renderer) Log::Info("EffectManager.GetRenderer :: renderer is null!!!!!");
    return renderer;
}

EffectRenderers EffectManager::GetRenderer(const std::vector<EffectMaterial>& materials) const {
    EffectRenderers renderers;
    renderers.reserve(materials.size());
    for (const EffectMaterial& material : materials) {
        const auto renderer = GetRenderer(material);
        // An entry's index must match its material's, so one gap voids the whole list; an empty
        // result also follows from an empty request.
        if (!renderer) return {};
        renderers.push_back(renderer);
    }
    return renderers;
}

std::shared_ptr<Material> EffectManager::GetMaterial(int textureAtlasID, EFFECT_RENDER_ORDER renderOrder,
                                                     EFFECT_BLENDING_MODE blendingMode,
                                                     EFFECT_WRITE_MODE writeMode) const {
    const RendererSet* set = SetOf({textureAtlasID, renderOrder, blendingMode, writeMode}, "GetMaterial");
    if (!set) return nullptr;
    const auto& material = set->effectMaterial[EffectMeshBank::FlatIndex(renderOrder, blendingMode, writeMode)];
    if (!material) Log::Info("EffectManager.GetMaterial :: material is null!!!!!");
    return material;
}

Rect EffectManager::GetUVRect(const std::string& textureName) const {
    // The fallback looks like a real rectangle, so a caller that must know the difference asks
    // IsContainsTexture.
    const auto found = m_atlasUVRect.find(textureName);
    if (found != m_atlasUVRect.end()) return found->second;
    Log::Info("EffectManager.GetUVRect :: nothing same name texture in atlasTexture!!!!!");
    return kWholeAtlas;
}

std::shared_ptr<Texture> EffectManager::GetTexture(const std::string& textureName, int* textureAtrasID) const {
    for (size_t id = 0; id < m_textureList.size(); ++id) {
        for (const auto& texture : m_textureList[id].textures) {
            if (!texture || texture->Name() != textureName) continue;
            if (textureAtrasID) *textureAtrasID = static_cast<int>(id);
            return texture;
        }
    }
    Log::Info("EffectManager.GetTexture :: nothing same name texture in atlasTexture!!!!!");
    if (textureAtrasID) *textureAtrasID = -1;
    return nullptr;
}

float EffectManager::GetAtlasTextureWidth(int atlasID) const {
    // Until the atlases are built the answer is 0, even when m_textureList is already filled. It
    // is the configured size, not one measured on the texture, so an emptied slot reports the
    // default 512.
    if (m_rdSet.empty() || atlasID < 0 || atlasID >= std::ssize(m_textureList)) return 0;
    return static_cast<float>(m_textureList[atlasID].atlasWidth);
}

float EffectManager::GetAtlasTextureHeight(int atlasID) const {
    if (m_rdSet.empty() || atlasID < 0 || atlasID >= std::ssize(m_textureList)) return 0;
    return static_cast<float>(m_textureList[atlasID].atlasHeight);
}

}  // namespace tw
