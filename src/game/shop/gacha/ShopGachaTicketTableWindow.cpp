#include "game/shop/gacha/ShopGachaTicketTableWindow.h"

#include <fmt/format.h>

#include "engine/SceneObject.h"
#include "game/master/GameMessage.h"
#include "game/master/item_param.h"
#include "messages/gacha.h"
#include "widgets/Label.h"

namespace tw {

DEFINE_COMPONENT(ShopGachaTicketTableWindow) {
    BINDS(m_LabelTitle, m_CellArray, m_LabelItemName, m_LabelItemNum);
    HANDLERS(OnClickButton);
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

void ShopGachaTicketTableWindow::Setup(const std::vector<RDHTypes::DeckItem>& itemList) {
    m_ItemList = itemList;
    if (m_LabelTitle) m_LabelTitle->SetText(GameMessage::Get(Msg::ShopGachaItemWindowTitle));
    for (size_t cell = 0; cell < m_CellArray.size(); ++cell) {
        const bool shown = cell < m_ItemList.size();
        m_CellArray[cell]->SetActive(shown);
        if (!shown) continue;
        const RDHTypes::DeckItem& item = m_ItemList[cell];
        const item_param::Ptr row = item_param::Get(item.itemId);
        if (cell < m_LabelItemName.size()) m_LabelItemName[cell]->SetText(row ? row->m_Name : item.name);
        if (cell < m_LabelItemNum.size()) m_LabelItemNum[cell]->SetText(fmt::format("{}枚", item.count));
    }
}

void ShopGachaTicketTableWindow::OnClickButton(Ref<SceneObject> button) {
    if (button && button->Name() == "ButtonClose") m_Answer = eAnswer::eClose;
}

}  // namespace tw
