/*
 * Draws a gear's icon and rank frame from its parameter row, and tints both together to show
 * whether the gear is available.
 */
#include "game/gear/enpower/GearMaterialIcon.h"

#include "game/core/assets/GearIconLoader.h"
#include "game/gear/GearUtil.h"
#include "widgets/Sprite.h"

namespace tw {

namespace {

constexpr Color kGreyed{0.5f, 0.5f, 0.5f, 1};

}  // namespace

DEFINE_COMPONENT(GearMaterialIcon) {
    BINDS(m_SpriteGearIcon, m_SpriteGearIconFrame);
}

void GearMaterialIcon::UpdateData(const GearPtr& gear) {
    // Kept even when no row is found, so Gear() returns what was passed while the icon is hidden.
    m_Gear = gear;
    const GearParam::Ptr row = GearParam::Get(gear);
    Object()->SetActive(row != nullptr);
    if (!row) return;
    m_SpriteGearIcon->SetAtlas(GearIconLoader::GetInstance().GetIcon(gear));
    m_SpriteGearIcon->SetSpriteName(GearUtil::CreateGearIconTextureName(row->m_IconTextureID));
    m_SpriteGearIconFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(row->m_Rank));
    // Clears any grey tint left from the slot's previous gear.
    SetActiveDisp(true);
}

void GearMaterialIcon::SetActiveDisp(bool active) {
    const Color tint = active ? Color::White() : kGreyed;
    m_SpriteGearIcon->SetColor(tint);
    m_SpriteGearIconFrame->SetColor(tint);
}

}  // namespace tw
