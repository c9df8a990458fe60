/*
 * Supplies what the shared stage needs for gear: the base object and its glow, the cue table, the
 * caption's flags and the base's final colour. Its setters lay texture windows on named renderers
 * of the base or of a card slot, choosing shader, clip range and queue as they go. The stage calls
 * back into the overrides during Play and while it steps, so the flags have to be set before Play.
 */
#include "game/gear/anim/GearEnpowerAnim.h"

#include "engine/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/gear/anim/CardEnpowerAnimUIObject.h"
#include "game/gear/anim/EnpowerAnimMaterials.h"

namespace tw {

namespace C = EnpowerAnimCurves;

namespace M = EnpowerAnimMaterials;

namespace {

// Used both for an item at the start and for one left incomplete at the end, so the stage's late
// tint causes no visible jump there.
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
/// A gear's picture is cut clear of its edge, under the frame.
constexpr Vector4 kGearClipRange{0.04f, 0.04f, 0.96f, 0.96f};
/// The frame lies over the picture and its glow.
constexpr int kQueueFrame = 3001;
/// How far the middle rises when an extra ability is granted, to leave room for the ability's name below.
constexpr float kGrantRaise = 80;

// A null tree gives an empty list, so SetBaseGear lays nothing when no gear object is bound.
std::vector<Ref<Renderer>> RenderersOf(const Ref<SceneObject>& tree) {
    return tree ? tree->GetComponentsInChildren<Renderer>(Search::IncludeInactive) : std::vector<Ref<Renderer>>{};
}

/// A cut part is drawn by the alpha-clip shader within its range, a whole one by the plain one.
void MapPart(Renderer& renderer, const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size, Vector2 scale,
             bool clip, const Vector4& clipRange) {
    M::Map(renderer, texture, uv, size, scale, clip ? &clipRange : nullptr);
    renderer.OwnMaterial().shader = clip ? Shader::AlphaClip : Shader::Alpha;
}

}  // namespace

DEFINE_COMPONENT(GearEnpowerAnim) {
    BINDS(m_RendererGear, m_RendererGearEffect);
}

void GearEnpowerAnim::SetBaseGear(const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size, Vector2 scale,
                                  std::string_view materialName) {
    if (materialName.empty()) return;
    // Walks all renderers, not just the named ones, because each call also renews the clip ranges
    // and turns everything white, which undoes the grey of SetBaseItem.
    for (const Ref<Renderer>& renderer : RenderersOf(m_RendererGear)) {
        if (M::IsNamed(*renderer, materialName)) M::Map(*renderer, texture, uv, size, scale);
        Material& material = renderer->OwnMaterial();
        if (M::IsNamed(*renderer, M::kCharaI)) {
            material.shader = Shader::AlphaClip;
            M::Clip(*renderer, kGearClipRange);
        } else if (M::IsNamed(*renderer, M::kIconFrame)) {
            // The range comes from this call's `size`, whichever material is named. A call for the
            // picture with size (1, 1) sets the frame's range to the whole, so the call for the
            // frame has to come last to leave its own range there.
            M::Clip(*renderer, {0, 0, size.x, size.y});
            material.queue = kQueueFrame;
        }
        material.color = Color::White();
    }
    if (m_bGrantExtraAbility && m_RendererGear) {
        Vector3 at = m_RendererGear->LocalPosition();
        // Sets the height instead of adding to it: a call for the picture and another for the
        // frame leave 80, not 160.
        at.y = kGrantRaise;
        m_RendererGear->SetLocalPosition(at);
    }
}

void GearEnpowerAnim::SetBaseItem(const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size, Vector2 scale,
                                  std::string_view materialName, bool clip, const Vector4& clipRange) {
    for (const Ref<Renderer>& renderer : M::Named(m_RendererGear, materialName)) {
        MapPart(*renderer, texture, uv, size, scale, clip, clipRange);
        if (clip && M::IsNamed(*renderer, M::kIconFrame)) renderer->OwnMaterial().queue = kQueueFrame;
        // Lasts until the stage tints the base with FinalRootColor.
        renderer->OwnMaterial().color = kGrey;
    }
}

// An id below 0 or beyond the bound cards gives an empty Ref instead of an index outside the
// array.
Ref<SceneObject> GearEnpowerAnim::MaterialItem(int id) const {
    return id >= 0 && id < static_cast<int>(m_RendererItemArray.size()) ? m_RendererItemArray[static_cast<size_t>(id)]
                                                                        : Ref<SceneObject>();
}

void GearEnpowerAnim::SetMaterial(int id, const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size,
                                  Vector2 scale, std::string_view materialName, bool clip, const Vector4& clipRange) {
    if (materialName.empty()) return;
    for (const Ref<Renderer>& renderer : M::Named(MaterialItem(id), materialName)) {
        MapPart(*renderer, texture, uv, size, scale, clip, clipRange);
    }
}

void GearEnpowerAnim::SetMaterialGenerateItem(int id, const std::shared_ptr<Texture>& texture, Vector2 uv, Vector2 size,
                                              std::string_view materialName) {
    if (materialName.empty()) return;
    // The full range cuts nothing between 0 and 1. The shader is left as it is, unlike in
    // SetMaterial, which picks one by `clip`.
    const Vector4 whole{0, 0, 1, 1};
    for (const Ref<Renderer>& renderer : M::Named(MaterialItem(id), materialName)) {
        M::Map(*renderer, texture, uv, size, Vector2(1), &whole);
    }
}

// The table covers all ten slots; the stage picks the cues for the actual material count in Play.
std::vector<C::SEData> GearEnpowerAnim::CueTable() const {
    return C::MakeCueTable(FLIGHT_FRAMES);
}

// Reads the flags once, during Play; a flag changed later no longer reaches the caption.
void GearEnpowerAnim::PrepareCaption() {
    if (!m_UIObject) return;
    m_UIObject->Prepare(m_bFever, m_bLimitBleak, false, false, false, m_bFailed, m_bGenerateItem, m_bGrantExtraAbility);
}

Color GearEnpowerAnim::FinalRootColor() const {
    // Generating with the total not reached gives grey. Generating with it reached gives white,
    // and so does any run that generates nothing, whatever the complete flag says.
    return m_bGenerateItem && !m_bCompleteGenerateItem ? kGrey : Color::White();
}

}  // namespace tw
