#pragma once

#include <memory>

#include "engine/Component.h"
#include "game/api/records/Gear.h"

namespace tw {

class Atlas;
class Sprite;

/// The icon of an item in a list cell: a gacha ticket's large icon from its downloaded atlas, or one of the three gear
/// items from the atlas that the caller passes. For a ticket it draws the ticket atlas's material in the caller's
/// render queue, which all sprites of that atlas share, and puts the old queue back when its object is switched off.
class ItemIcon : public Component {
    COMPONENT(ItemIcon, Component);

public:
    static constexpr const char* SPRITE_GEAR_ENPOWER = "UI_main_koduchi";
    static constexpr const char* SPRITE_GEAR_LIMIT_BREAK = "UI_main_koduchi_02";
    static constexpr const char* SPRITE_GEAR_GRANT_EXTRA_ABILITY = "UI_main_koduchi_03";
    static constexpr Vector3 TICKET_SCALE{80, 80, 1};
    static constexpr Vector3 GEAR_ITEM_SCALE{94.34f, 108.58f, 1};
    static constexpr int NO_RENDER_ORDER = -1;

    /// Shows `data`. A ticket whose icon atlas has not arrived keeps the sprite it had, but its queue changes all the
    /// same; the queue changes at most once until the object is switched off.
    void UpdateData(const RDHTypes::DeckItem& data, std::shared_ptr<Atlas> atlas, int gachaTicketRenderQueue);
    const RDHTypes::DeckItem& GetItemData() const { return m_Item; }

protected:
    void Awake() override { m_PreRenderOrder = NO_RENDER_ORDER; }
    void OnDisable() override;

private:
    void ShowTicket(int itemID, int renderQueue);

    Ref<Sprite> m_SpriteIcon;
    Ref<Sprite> m_SpriteFrame;
    int m_PreRenderOrder = NO_RENDER_ORDER;
    RDHTypes::DeckItem m_Item;
};

}  // namespace tw
