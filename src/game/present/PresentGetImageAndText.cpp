/*
 * Shows the pages of opened things one at a time, from a queue that Open fills and each Close
 * shortens by one. Close both advances and ends the part: with pages left it shows the next, and
 * with none it hides the object, which is what IsClose reports. Each page puts its name and
 * message on the labels and takes its picture from the atlas that fits its type.
 */
#include "game/present/PresentGetImageAndText.h"

#include "engine/SceneObject.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/gear/GearUtil.h"
#include "game/location/SpecialityAtlasLoader.h"
#include "game/master/AreaParam.h"
#include "game/master/BGParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/GearParam.h"
#include "game/ui/BuildingAtlasLoader.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(PresentGetImageAndText) {
    BINDS(m_Icon, m_IconFrame, m_LabelName, m_LabelMessage);
}

// With two pages, this call shows the first, one tap shows the second and another tap hides the
// part. With no pages the object is hidden again before the call returns.
void PresentGetImageAndText::Open(const std::vector<ReceiptImagePage>& pages) {
    Object()->SetActive(true);
    m_List.assign(pages.begin(), pages.end());
    Close();  // Shows the first page as a tap shows the next.
}

void PresentGetImageAndText::Close() {
    if (m_List.empty()) return Object()->SetActive(false);
    ShowPage(m_List.front());
    m_List.pop_front();
}

void PresentGetImageAndText::ShowPage(const ReceiptImagePage& page) {
    ShowPicture(page);
    m_LabelName->SetText(page.name);
    m_LabelMessage->SetText(page.message);
}

// The picture of what the page opens, from the atlas of its kind. A kind whose row is missing keeps the picture that
// the icon showed; the frame shows only for gear.
void PresentGetImageAndText::ShowPicture(const ReceiptImagePage& page) {
    using eType = ReceiptImagePage::eType;
    // Hidden first, so that a gear's frame does not stay on over the next page; only the end of
    // the gear case shows it again.
    m_IconFrame->Object()->SetActive(false);
    // Changes the icon only when the atlas is there and holds the sprite, so callers may pass a
    // null atlas.
    const auto show = [this](std::shared_ptr<Atlas> atlas, const std::string& sprite) {
        if (!atlas || !atlas->GetSprite(sprite)) return;
        m_Icon->SetAtlas(std::move(atlas));
        m_Icon->SetSpriteName(sprite);
        m_Icon->FitToPicture();
    };
    switch (page.type) {
        case eType::eBuilding:
            if (const BuildingParam::Ptr row = BuildingParam::Get(page.id)) {
                show(BuildingAtlasLoader::GetInstance().GetAtlas(*row, BuildingAtlasLoader::Usage::eUI),
                     row->m_BuildingTextureID);
            }
            return;
        case eType::eSpeciality:
            if (const SpecialityParam::Ptr row = SpecialityParam::Get(page.id)) {
                show(SpecialityAtlasLoader::GetInstance().GetAtlas(*row), row->m_TextureName);
            }
            return;
        case eType::eBG:
            // This atlas is null until SetAtlasBGEffect has been called, and until then the icon
            // is left as it was.
            if (const BGParam::Ptr row = BGParam::Get(page.id)) show(m_AtlasBGEffect, row->m_IconName);
            return;
        case eType::eEffect:
            if (const CastleEffectParam::Ptr row = CastleEffectParam::Get(page.id)) {
                show(m_AtlasBGEffect, row->m_IconName);
            }
            return;
        case eType::eGear: {
            const GearParam::Ptr row = GearParam::Get(page.id, page.level);
            if (!row) return;
            GearIconLoader& icons = GearIconLoader::GetInstance();
            // The atlas is built only once the loader has ended; PresentGetWindow starts that load
            // when a receipt has a gear.
            if (icons.IsEnd()) icons.CreateAtlas();
            show(icons.GetIcon(page.id, page.level), GearUtil::CreateGearIconTextureName(row->m_IconTextureID));
            m_IconFrame->SetSpriteName(GearUtil::CreateGearIconFrameTextureName(row->m_Rank));
            m_IconFrame->FitToPicture();
            // Set after the fit, so the fixed 134 by 134 is the scale that stays, whatever the
            // size of the frame's sprite.
            m_IconFrame->Object()->SetLocalScale({ICON_FRAME_SCALE_X, ICON_FRAME_SCALE_Y, 1});
            // One above the icon's depth, so that the frame is drawn over the picture.
            m_IconFrame->SetDepth(m_Icon->Depth() + 1);
            m_IconFrame->Object()->SetActive(true);
            return;
        }
    }
}

}  // namespace tw
