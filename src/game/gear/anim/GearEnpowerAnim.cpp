#include "game/gear/anim/GearEnpowerAnim.h"

#include "engine/SceneObject.h"
#include "game/gear/anim/CardEnpowerAnimUIObject.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"

namespace tw {

namespace C = EnpowerAnimCurves;

namespace {

constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

void Fill(const Ref<Sprite>& sprite, const std::shared_ptr<Atlas>& atlas, const std::string& name) {
    if (!sprite) return;
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName(atlas ? name : std::string());
}

}  // namespace

DEFINE_COMPONENT(GearEnpowerAnim) {
    BINDS(m_RendererGear, m_RendererGearEffect, m_SpriteGear, m_SpriteGearFrame, m_MaterialSprites, m_MaterialFrames);
    SETTINGS(m_ItemBackground);
}

void GearEnpowerAnim::SetBase(const std::shared_ptr<Atlas>& atlas, const std::string& sprite, const std::string& frame,
                              bool itemBackground) {
    Fill(m_SpriteGear, atlas, sprite);
    if (m_SpriteGearFrame) m_SpriteGearFrame->SetSpriteName(frame);
    if (m_ItemBackground) m_ItemBackground->SetActive(itemBackground);
    // The middle is white until the sixth second; only an item still being gathered turns grey then.
    Tint(m_RendererGear, Color::White());
}

void GearEnpowerAnim::SetMaterial(int id, const std::shared_ptr<Atlas>& atlas, const std::string& sprite,
                                  const std::string& frame) {
    if (id < 0 || id >= static_cast<int>(m_MaterialSprites.size())) return;
    const size_t slot = static_cast<size_t>(id);
    Fill(m_MaterialSprites[slot], atlas, sprite);
    if (slot < m_MaterialFrames.size() && m_MaterialFrames[slot]) m_MaterialFrames[slot]->SetSpriteName(frame);
}

std::vector<C::SEData> GearEnpowerAnim::CueTable() const {
    return C::MakeCueTable(FLIGHT_FRAMES);
}

void GearEnpowerAnim::PrepareCaption() {
    if (!m_UIObject) return;
    m_UIObject->Prepare(m_bFever, m_bLimitBleak, false, false, false, m_bFailed, m_bGenerateItem, m_bGrantExtraAbility);
}

Color GearEnpowerAnim::FinalRootColor() const {
    return m_bGenerateItem && !m_bCompleteGenerateItem ? kGrey : Color::White();
}

}  // namespace tw
