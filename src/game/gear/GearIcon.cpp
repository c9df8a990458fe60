#include "game/gear/GearIcon.h"

#include "game/core/assets/GearIconLoader.h"
#include "game/gear/GearUtil.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(GearIcon) {
    BINDS(m_SpriteIcon, m_SpriteFrame);
}

void GearIcon::SetupIcon(const RDHTypes::DeckGear& gearInfo) {
    const GearParam::Ptr row = GearParam::Get(gearInfo);
    if (!row) {
        m_GearData = nullptr;
        return;
    }
    // The atlas goes first: a name set on the old atlas would look for the icon there.
    m_SpriteIcon->SetAtlas(GearIconLoader::GetInstance().GetIcon(gearInfo.gearId, gearInfo.level));
    m_SpriteIcon->SetSpriteName(GearUtil::CreateGearIconTextureName(row->m_IconTextureID));
    m_SpriteFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(row->m_Rank));
    m_GearData = std::make_shared<GearData>(gearInfo);
    m_GearData->level = gearInfo.level;
}

}  // namespace tw
