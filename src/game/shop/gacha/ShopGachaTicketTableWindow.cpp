#include "game/shop/gacha/ShopGachaTicketTableWindow.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "game/master/GameMessage.h"
#include "game/master/item_param.h"
#include "game/ui/CommonItemDescriptionController.h"
#include "messages/gacha.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(ShopGachaTicketTableWindow) {
    BINDS(m_LabelTitle, m_CellArray, m_LabelItemName, m_LabelItemNum, m_IconArray);
    HANDLERS(OnClickButton, OnLongPressItem, OnReleaseItem);
}

std::vector<RDHTypes::DeckItem> ShopGachaTicketTableWindow::HeldTickets(
    const std::function<const RDHTypes::DeckItem*(int itemId)>& held) {
    std::vector<RDHTypes::DeckItem> tickets;
    int total = 0;
    for (const item_param::Ptr& kind : item_param::GetList(item_param::eType::e_GachaTicket)) {
        const RDHTypes::DeckItem* item = held(kind->m_ItemId);
        if (!item) continue;
        tickets.push_back(*item);
        total += item->count;
    }
    if (total <= 0) tickets.clear();
    return tickets;
}

namespace {

int OrderOf(const RDHTypes::DeckItem& item) {
    const item_param::Ptr row = item_param::Get(item.itemId);
    return row ? row->m_Order : 0;
}

}  // namespace

void ShopGachaTicketTableWindow::Setup(std::vector<RDHTypes::DeckItem> itemList) {
    std::ranges::stable_sort(itemList, {}, OrderOf);
    m_ItemList = std::move(itemList);
    if (m_LabelTitle) m_LabelTitle->SetText(GameMessage::Get(Msg::ShopGachaItemWindowTitle));
    for (size_t cell = 0; cell < m_CellArray.size(); ++cell) {
        const bool shown = cell < m_ItemList.size();
        m_CellArray[cell]->SetActive(shown);
        if (!shown) continue;
        const RDHTypes::DeckItem& item = m_ItemList[cell];
        const item_param::Ptr row = item_param::Get(item.itemId);
        if (cell < m_LabelItemName.size()) m_LabelItemName[cell]->SetText(row ? row->m_Name : item.name);
        // Tickets are counted in sheets, anything else in pieces.
        const bool ticket = row && row->m_Type == item_param::eType::e_GachaTicket;
        if (cell < m_LabelItemNum.size()) {
            m_LabelItemNum[cell]->SetText(fmt::format("{}{}", item.count, ticket ? "枚" : "個"));
        }
    }
}

void ShopGachaTicketTableWindow::OnClickButton(Ref<SceneObject> button) {
    if (button && button->Name() == "ButtonClose") m_Answer = eAnswer::eClose;
}

void ShopGachaTicketTableWindow::OnLongPressItem(Ref<SceneObject> cell) {
    const auto found = std::ranges::find(m_CellArray, cell);
    const auto index = static_cast<size_t>(found - m_CellArray.begin());
    if (found == m_CellArray.end() || index >= m_ItemList.size() || !CommonItemDescriptionController::Instance) return;
    const item_param::Ptr row = item_param::Get(m_ItemList[index].itemId);
    if (!row) return;
    const Ref<SceneObject> at = index < m_IconArray.size() ? m_IconArray[index] : cell;
    CommonItemDescriptionController::Instance->Disp(at, "", row->m_Description, false);
}

void ShopGachaTicketTableWindow::OnReleaseItem(Ref<SceneObject>) {
    if (CommonItemDescriptionController::Instance) CommonItemDescriptionController::Instance->Hide();
}

// The balloon may be showing in this window's root: it goes home before the window goes or is destroyed with it.
void ShopGachaTicketTableWindow::BeforeClose() {
    m_Answer = eAnswer::eNone;
    OnReleaseItem({});
}

void ShopGachaTicketTableWindow::OnDestroy() {
    OnReleaseItem({});
    Super::OnDestroy();
}

}  // namespace tw
