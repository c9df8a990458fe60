/*
 * Puts card pictures on the renderers of the enhancement animation and supplies the stage with
 * sound cues, caption and tint. The Set methods find renderers by material name inside the base
 * card or a material card and give each a window of a texture, so one tree can hold picture,
 * background and frame apart. Flags set before the run are read later, when the stage asks for
 * extra cues, the caption and the base card's first and last colour. A second component swaps in a
 * large picture on a clip event.
 */
#include "game/cards/anim/CardEnpowerAnim.h"

#include "engine/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/cards/enpower/CardEnpowerAnimManager.h"
#include "game/gear/anim/CardEnpowerAnimUIObject.h"
#include "game/gear/anim/EnpowerAnimMaterials.h"
#include "widgets/Atlas.h"

namespace tw {

namespace C = EnpowerAnimCurves;
namespace M = EnpowerAnimMaterials;

namespace {

/// The card being generated stands grey until it has gathered its total.
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

/// The order of a card drawn from its parts on the root picture: its background, its picture, its frame.
constexpr int kQueueRootBG = 3000, kQueueRootChara = 3001, kQueueRootFrame = 3002;

/// Every renderer of the tree with this material takes the window; returns how many did.
void MapNamed(const Ref<SceneObject>& tree, std::string_view material, const std::shared_ptr<Texture>& texture,
              Vector2 uv, Vector2 size, Vector2 scale = Vector2(1), const M::ClipRange* clipRange = nullptr,
              std::optional<int> queue = std::nullopt, std::optional<Shader> shader = std::nullopt) {
    for (const Ref<Renderer>& renderer : M::Named(tree, material)) {
        M::Map(*renderer, texture, uv, size, scale, clipRange);
        // Only the base card's small parts name a queue, and only its background a shader; for the
        // material cards this step leaves both alone.
        if (queue) renderer->OwnMaterial().queue = *queue;
        if (shader) renderer->OwnMaterial().shader = *shader;
    }
}

/// The whole texture on every renderer of the tree.
void MapWhole(const Ref<SceneObject>& tree, const std::shared_ptr<Texture>& texture) {
    // A missing shadow or glow object is skipped, as the search below calls through the reference.
    if (!tree) return;
    for (const Ref<Renderer>& renderer : tree->GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        M::Map(*renderer, texture, Vector2(0), Vector2(1));
    }
}

}  // namespace

DEFINE_COMPONENT(CardEnpowerAnim) {
    BINDS(m_RendererChara, m_RendererCharaEffect);
}

DEFINE_COMPONENT(CardSpecialArousalAnim) {
    HANDLERS(SwitchTexture);
}

void CardEnpowerAnim::SetRootChara(const std::shared_ptr<Texture>& texture) {
    // The front tree is mapped by material name because its background and frame are found there
    // too; the shadow and glow trees take the picture on every renderer.
    MapNamed(m_RendererChara, M::kCharaMini, texture, Vector2(0), Vector2(1));
    MapWhole(m_RendererShadow, texture);
    MapWhole(m_RendererCharaEffect, texture);
}

void CardEnpowerAnim::SetRootChara(const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size, Vector2 scale,
                                   const Vector4& clipRange) {
    MapNamed(m_RendererChara, M::kCharaMini, texture, uv, size, scale, &clipRange, kQueueRootChara);
}

void CardEnpowerAnim::SetRootCharaBG(const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size, Vector2 scale,
                                     const Vector4& clipRange) {
    // Queue 3000 puts the background under the picture at 3001 and the frame at 3002, so the three
    // parts can be set in any order.
    MapNamed(m_RendererChara, M::kIconBG, texture, uv, size, scale, &clipRange, kQueueRootBG, Shader::AlphaClip);
}

void CardEnpowerAnim::SetRootCharaFrame(const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size,
                                        Vector2 scale) {
    MapNamed(m_RendererChara, M::kIconFrame, texture, uv, size, scale, nullptr, kQueueRootFrame);
}

Ref<SceneObject> CardEnpowerAnim::MaterialCard(int id) const {
    // The test for a negative id must come before the cast, where -1 would become a huge index. An
    // id at or past the array's size also gives an empty reference.
    return id >= 0 && id < static_cast<int>(m_RendererItemArray.size()) ? m_RendererItemArray[static_cast<size_t>(id)]
                                                                        : Ref<SceneObject>();
}

void CardEnpowerAnim::SetMaterialChara(int id, const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size) {
    MapNamed(MaterialCard(id), M::kCharaMini, texture, uv, size);
}

void CardEnpowerAnim::SetMaterialFrame(int id, const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size) {
    MapNamed(MaterialCard(id), M::kIconFrame, texture, uv, size);
}

void CardEnpowerAnim::SetMaterialBG(int id, const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size) {
    MapNamed(MaterialCard(id), M::kIconBG, texture, uv, size);
    if (id >= 0 && id < static_cast<int>(m_RendererItemEffArray.size())) {
        const Ref<SceneObject>& glow = m_RendererItemEffArray[static_cast<size_t>(id)];
        if (!glow) return;
        // The glow takes the background on every renderer whatever its material, inactive ones
        // included, so a glow that is switched off at this moment is covered as well.
        for (const Ref<Renderer>& renderer : glow->GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
            M::Map(*renderer, texture, uv, size);
        }
    }
}

std::vector<C::SEData> CardEnpowerAnim::CueTable() const {
    return C::MakeCueTable(FLIGHT_FRAMES);
}

std::vector<C::SEData> CardEnpowerAnim::AddSeData() {
    // Two bursts of three, at frames 185 to 189 and 292 to 298, with the pitch climbing from 0.3
    // to 0.47 over all six. FrameSec turns the frame into the time that the cue carries.
    constexpr struct {
        int frame;
        float pitch, volume;
    } kCues[] = {{185, 0.3f, 1.75f}, {187, 0.35f, 1.5f}, {189, 0.37f, 1.5f},
                 {292, 0.4f, 1.5f},  {295, 0.45f, 1.5f}, {298, 0.47f, 1.75f}};
    std::vector<C::SEData> cues;
    for (const auto& cue : kCues) {
        cues.emplace_back(SoundManager::eSE::eGameStart, C::FrameSec(cue.frame), cue.pitch, cue.volume);
    }
    return cues;
}

std::vector<C::SEData> CardEnpowerAnim::ExtraCues() const {
    return m_bSPremiumLimitBreakFlag ? AddSeData() : std::vector<C::SEData>{};
}

void CardEnpowerAnim::PrepareCaption() {
    if (!m_UIObject) return;
    m_UIObject->Prepare(m_bFever, m_bLimitBleak, m_bPremiumLimitBreakFlag, m_bSPremiumLimitBreakFlag, m_bArousalFlag,
                        false, m_bGenerate, false);
}

void CardEnpowerAnim::OnPlay() {
    // Completion plays no part at the start: a generated card begins grey even when its total is
    // reached, and FinalRootColor decides whether it stays so.
    Tint(m_RendererChara, m_bGenerate ? kGrey : Color::White());
}

Color CardEnpowerAnim::FinalRootColor() const {
    // With generate and complete both set the card goes from grey to white; with generate alone it
    // is grey at both ends; without generate it is white throughout, whatever the second flag
    // says.
    return m_bGenerate && !m_bCompleteGenerate ? kGrey : Color::White();
}

void CardSpecialArousalAnim::SwitchTexture() {
    if (!m_Atlas) return;
    // The manager is looked up among the parents at the moment of the event, so under a tree
    // without one the event changes nothing.
    if (const Ref<CardEnpowerAnimManager> manager = Object()->GetComponentInParent<CardEnpowerAnimManager>()) {
        manager->SetLargeChara(m_Atlas);
    }
}

}  // namespace tw
