// The list of the ticket window: one row per kind of gacha ticket that the player holds, its picture, name and count,
// six pooled rows for any number of kinds.
#pragma once

#include <optional>
#include <vector>

#include "game/api/records/Gear.h"
#include "game/ui/ListControlerLight.h"

namespace tw {

class Label;
class Sprite;

class ShopGachaTicketListController : public ListControlerLight {
    COMPONENT(ShopGachaTicketListController, ListControlerLight);

public:
    static constexpr int CELLNUM = 6;
    static constexpr int CELLHEIGHT = 56;
    static constexpr int CELLMAXPERLINE = 1;
    static constexpr int CELLCHANGEOFFSET = CELLHEIGHT / 2;
    /// Five rows show at once, so that the sixth can turn round the ring.
    static inline const Vector4 CLIPRANGE{0, -140, 500, 280};

    /// A pressed row: its picture, where the description balloon stands, and the ticket that it shows.
    struct CellData {
        Ref<SceneObject> m_SpriteIconObj;
        RDHTypes::DeckItem m_DeckItem;
    };

    /// Shows the tickets from the top, in the item table's order.
    void Setup(std::vector<RDHTypes::DeckItem> itemList);
    void HideCellAll();
    /// The row that is `pressed`, or none.
    std::optional<CellData> GetPushedImageObject(const Ref<SceneObject>& pressed) const;
    const std::vector<RDHTypes::DeckItem>& Items() const { return m_ItemList; }

    void UpdateCell() override;
    void UpdateCell(int cellIndex, int dataIndex) override;

private:
    std::vector<Ref<Sprite>> m_SpriteIcon;
    std::vector<Ref<Label>> m_LabelItemName;
    std::vector<Ref<Label>> m_LabelItemNum;
    std::vector<RDHTypes::DeckItem> m_ItemList;
};

}  // namespace tw
