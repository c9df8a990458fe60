/*
 * Shows an item by its type: gear items take a fixed sprite from the caller's atlas, tickets take
 * theirs from an atlas that ItemParam has loaded. For tickets the material's render queue is
 * changed too, and m_PreRenderOrder holds the old value until OnDisable puts it back.
 */
#include "game/ui/ItemIcon.h"

#include "engine/render/Material.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/master/item_param.h"
#include "game/ui/ItemParam.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(ItemIcon) {
    BINDS(m_SpriteIcon);
    SETTINGS(m_SpriteFrame);
}

void ItemIcon::UpdateData(const RDHTypes::DeckItem& data, std::shared_ptr<Atlas> atlas, int gachaTicketRenderQueue) {
    // Kept first, since OnDisable looks up the type of this item to decide whether a queue must be
    // restored.
    m_Item = data;
    using eType = item_param::eType;
    // Moves the atlas out of the parameter, which works because each case returns after a single
    // call.
    const auto gearItem = [&](const char* sprite) {
        m_SpriteIcon->SetAtlas(std::move(atlas));
        m_SpriteIcon->SetSpriteName(sprite);
        m_SpriteIcon->Object()->SetLocalScale(GEAR_ITEM_SCALE);
    };
    switch (item_param::GetType(data.itemId)) {
        case eType::e_GachaTicket: return ShowTicket(data.itemId, gachaTicketRenderQueue);
        case eType::e_GearEnpower: return gearItem(SPRITE_GEAR_ENPOWER);
        case eType::e_GearLimitBreak: return gearItem(SPRITE_GEAR_LIMIT_BREAK);
        case eType::e_GearGrantExtraAbility: return gearItem(SPRITE_GEAR_GRANT_EXTRA_ABILITY);
        case eType::e_None: return;
    }
}

void ItemIcon::ShowTicket(int itemID, int renderQueue) {
    const item_param::Ptr row = item_param::Get(itemID);
    // A handle of 0 stands for no atlas, whether the item has no row, ItemParam does not exist or
    // the icon was not found.
    const AssetTicket handle =
        row && ItemParam::Instance ? ItemParam::Instance->GetUIAtlasHandleLarge(row->m_LargeABVersionID) : 0;
    if (handle != 0 && DynamicAssetMaker::Instance) {
        const AtlasDynamicMaker::Atlases atlases = DynamicAssetMaker::Instance->GetAtlasArray(handle);
        if (!atlases.empty() && atlases.front()) {
            m_SpriteIcon->Object()->SetLocalScale(TICKET_SCALE);
            m_SpriteIcon->SetAtlas(atlases.front());
            m_SpriteIcon->SetSpriteName(ItemParam::GetGachaTicketIconTextureName(row->m_LargeABVersionID));
        }
    }
    // Whatever atlas the icon has now, its material draws in the caller's queue while the icon is shown.
    if (m_PreRenderOrder != NO_RENDER_ORDER) return;
    const std::shared_ptr<Atlas> shown = m_SpriteIcon->GetAtlas();
    if (!shown || !shown->GetMaterial()) return;
    // The old queue must be read before it is overwritten; from here on m_PreRenderOrder also
    // marks the change as made, so a second UpdateData leaves the queue alone.
    m_PreRenderOrder = shown->GetMaterial()->queue;
    shown->GetMaterial()->queue = renderQueue;
}

void ItemIcon::OnDisable() {
    if (m_PreRenderOrder == NO_RENDER_ORDER || item_param::GetType(m_Item.itemId) != item_param::eType::e_GachaTicket)
        return;
    if (!m_SpriteIcon) return;
    const std::shared_ptr<Atlas> shown = m_SpriteIcon->GetAtlas();
    if (!shown || !shown->GetMaterial()) return;
    shown->GetMaterial()->queue = m_PreRenderOrder;
    // Clearing the mark lets the next ticket shown save and change the queue again.
    m_PreRenderOrder = NO_RENDER_ORDER;
}

}  // namespace tw
