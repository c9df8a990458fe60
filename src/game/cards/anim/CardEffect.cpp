/*
 * Slides a shine mask across pictures by moving the texture offset of their materials. Start
 * collects the materials, Update advances the offset and LateUpdate writes it to them, except
 * during a rest.
 */
#include "game/cards/anim/CardEffect.h"

#include "engine/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "widgets/Panel.h"
#include "widgets/Picture.h"

namespace tw {

DEFINE_COMPONENT(CardEffect) {
    SETTINGS(PAUSE_SEC);
}

// Each masked picture gets a material of its own that adds the mask's light and repeats it, so the slide can wrap.
void CardEffect::Start() {
    m_Panel = GetComponent<Panel>();
    const std::shared_ptr<Texture> mask = Texture::Load(kMaskTexture);
    if (!mask) return;
    mask->SetRepeats(true);
    for (const Ref<Picture>& picture : Object()->GetComponentsInChildren<Picture>(Search::IncludeInactive)) {
        // Compares pointers, so only pictures that share the loaded mask object are taken.
        if (picture->GetTexture() != mask) continue;
        auto material = std::make_shared<Material>();
        material->name = kMaskTexture;
        material->texture = mask;
        material->shader = Shader::Additive;
        material->tiling = {kMaskTiling, 1};
        picture->SetMaterial(material);
        m_masks.push_back(std::move(material));
    }
    ApplyOffset();
}

void CardEffect::Update() {
    Step(Time::UnscaledDelta());
}

void CardEffect::Step(float seconds) {
    if (m_bPause) {
        m_PauseSec += seconds;
        if (m_PauseSec < PAUSE_SEC) return;
        m_bPause = false;
    }
    m_Offset -= kSpeed * seconds;
    // From 0.02, a step of 0.1 seconds gives -0.04, which wraps to 0.96 and allows the next rest.
    if (m_Offset < 0) {
        m_Offset += 1;
        m_bPaused = false;
    }
    if (m_Offset < kRestOffset && !m_bPaused) {
        m_Offset = kRestOffset;
        // Written here because LateUpdate skips the write once the pause is set.
        ApplyOffset();
        m_bPause = true;
        m_bPaused = true;
        m_PauseSec = 0;
    }
}

void CardEffect::LateUpdate() {
    if (!m_bPause) ApplyOffset();
}

void CardEffect::ApplyOffset() {
    for (const std::shared_ptr<Material>& material : m_masks) material->offset.x = m_Offset;
}

}  // namespace tw
