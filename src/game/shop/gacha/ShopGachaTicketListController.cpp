/*
 * Fills a fixed set of row objects from a sorted copy of the tickets. Setup stores the list, sizes
 * the ring of rows and hides them, then fills the ones that have a ticket. From then on
 * GetDataIndex links a row object to a place in m_ItemList, both when a row is drawn and when a
 * pressed row is turned back into its ticket. A cell index and a data index are therefore
 * different things once the list has scrolled.
 */
#include "game/shop/gacha/ShopGachaTicketListController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/master/item_param.h"
#include "game/ui/ItemParam.h"
#include "widgets/Atlas.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

// An item that the item table doesn't know counts as order 0. The sort that uses this is stable,
// so items with the same order keep the sequence in which they were handed in.
int OrderOf(const RDHTypes::DeckItem& item) {
    const item_param::Ptr row = item_param::Get(item.itemId);
    return row ? row->m_Order : 0;
}

}  // namespace

DEFINE_COMPONENT(ShopGachaTicketListController) {
    BINDS(m_SpriteIcon, m_LabelItemName, m_LabelItemNum);
}

void ShopGachaTicketListController::Setup(std::vector<RDHTypes::DeckItem> itemList) {
    std::ranges::stable_sort(itemList, {}, OrderOf);
    m_ItemList = std::move(itemList);
    SetupRoop(static_cast<int>(m_ItemList.size()), CELLNUM, CELLHEIGHT, CELLMAXPERLINE, CELLCHANGEOFFSET, CLIPRANGE,
              ScrollType::eVertical);
    if (m_DraggablePanel) m_DraggablePanel->InvalidateBounds();
    // Hiding must come before filling, because UpdateCell only ever switches rows on. With 2
    // tickets after a longer list, the rows for data index 2 and up would otherwise still show
    // their old tickets.
    HideCellAll();
    UpdateCell();
}

void ShopGachaTicketListController::HideCellAll() {
    for (const Ref<SceneObject>& cell : m_CellArray) cell->SetActive(false);
}

// Finds the pressed object among the rows, then asks which ticket that row shows at the moment. If
// row 0 has turned round to data index 6, the result is m_ItemList[6]. An object that is no row,
// or a row without a ticket, gives none. The ticket is copied, so the result outlives a later
// Setup.
std::optional<ShopGachaTicketListController::CellData> ShopGachaTicketListController::GetPushedImageObject(
    const Ref<SceneObject>& pressed) const {
    const auto found = std::ranges::find(m_CellArray, pressed);
    if (found == m_CellArray.end()) return std::nullopt;
    const auto cell = static_cast<int>(found - m_CellArray.begin());
    const int data = GetDataIndex(cell);
    if (data < 0 || data >= static_cast<int>(m_ItemList.size())) return std::nullopt;
    const auto index = static_cast<size_t>(cell);
    // The balloon needs an object to stand at, so the row itself serves where no icon is bound for
    // it.
    const Ref<SceneObject> icon = index < m_SpriteIcon.size() ? m_SpriteIcon[index]->Object() : pressed;
    return CellData{icon, m_ItemList[static_cast<size_t>(data)]};
}

void ShopGachaTicketListController::UpdateCell() {
    if (m_ItemList.empty()) return;
    for (size_t cell = 0; cell < m_CellArray.size(); ++cell) {
        UpdateCell(static_cast<int>(cell), GetDataIndex(static_cast<int>(cell)));
    }
}

// A row past the last ticket is left as it is, hidden since the set-up. A ticket's own picture replaces the common one
// once it has loaded.
void ShopGachaTicketListController::UpdateCell(int cellIndex, int dataIndex) {
    const auto cell = static_cast<size_t>(cellIndex);
    if (cellIndex < 0 || cell >= m_CellArray.size() || dataIndex < 0 ||
        dataIndex >= static_cast<int>(m_ItemList.size())) {
        return;
    }
    const RDHTypes::DeckItem& item = m_ItemList[static_cast<size_t>(dataIndex)];
    const item_param::Ptr row = item_param::Get(item.itemId);
    // Tickets are counted in sheets, anything else in pieces.
    const bool ticket = row && row->m_Type == item_param::eType::e_GachaTicket;
    if (cell < m_LabelItemNum.size())
        m_LabelItemNum[cell]->SetText(fmt::format("{}{}", item.count, ticket ? "枚" : "個"));
    // The name that came with the item wins; the item table's name fills in only when that one is
    // empty.
    if (cell < m_LabelItemName.size())
        m_LabelItemName[cell]->SetText(item.name.empty() && row ? row->m_Name : item.name);
    if (row && cell < m_SpriteIcon.size() && ItemParam::Instance && DynamicAssetMaker::Instance) {
        const AssetTicket icon = ItemParam::Instance->GetUIAtlasHandleLarge(row->m_LargeABVersionID);
        const auto atlas = icon != 0 && icon != kNoTicket ? DynamicAssetMaker::Instance->GetAtlas(icon) : nullptr;
        const std::string sprite = ItemParam::GetGachaTicketIconTextureName(row->m_LargeABVersionID);
        // Atlas and sprite name change together or not at all, so the icon never points at a name
        // that its atlas lacks.
        if (atlas && atlas->GetSprite(sprite)) {
            m_SpriteIcon[cell]->SetAtlas(atlas);
            m_SpriteIcon[cell]->SetSpriteName(sprite);
        }
    }
    m_CellArray[cell]->SetActive(true);
}

}  // namespace tw
