/*
 * Gathers the held tickets, hands them to the list and turns button and press events into an
 * answer or a description balloon. HeldTickets needs no window, so a caller can find out whether
 * there is anything to show before it opens one. A long press locks the list and shows the
 * balloon; release, closing and destruction all undo both through OnReleaseItem.
 */
#include "game/shop/gacha/ShopGachaTicketTableWindow.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "game/master/GameMessage.h"
#include "game/master/item_param.h"
#include "game/shop/gacha/ShopGachaTicketListController.h"
#include "game/ui/CommonItemDescriptionController.h"
#include "messages/gacha.h"
#include "widgets/Label.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(ShopGachaTicketTableWindow) {
    BINDS(m_LabelTitle, m_ShopGachaTicketListController);
    HANDLERS(OnClickButton, OnLongPressItem, OnReleaseItem);
}

// The order comes from walking the item table's ticket kinds, not from the player's items. Counts
// of 0 and 3 give two entries, while 0 and 0 add up to nothing and give an empty list.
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

void ShopGachaTicketTableWindow::Setup(std::vector<RDHTypes::DeckItem> itemList) {
    m_ShopGachaTicketListController->Setup(std::move(itemList));
    if (m_LabelTitle) m_LabelTitle->SetText(GameMessage::Get(Msg::ShopGachaItemWindowTitle));
}

const std::vector<RDHTypes::DeckItem>& ShopGachaTicketTableWindow::Items() const {
    return m_ShopGachaTicketListController->Items();
}

void ShopGachaTicketTableWindow::OnClickButton(Ref<SceneObject> button) {
    if (button && button->Name() == "ButtonClose") m_Answer = eAnswer::eClose;
}

// The list stands still while the balloon tells what the ticket is.
void ShopGachaTicketTableWindow::OnLongPressItem(Ref<SceneObject> cell) {
    const auto pressed = m_ShopGachaTicketListController->GetPushedImageObject(cell);
    // All the checks come before the panel is switched off, so a press that shows no balloon
    // leaves the list free to scroll.
    if (!pressed || !CommonItemDescriptionController::Instance) return;
    const item_param::Ptr row = item_param::Get(pressed->m_DeckItem.itemId);
    if (!row) return;
    if (const Ref<UIDraggablePanel> panel = m_ShopGachaTicketListController->GetDraggablePanel()) {
        panel->SetEnabled(false);
    }
    CommonItemDescriptionController::Instance->Disp(pressed->m_SpriteIconObj, "", row->m_Description, false);
}

void ShopGachaTicketTableWindow::OnReleaseItem(Ref<SceneObject>) {
    // Closing and destruction call this too, with or without a balloon showing, so each object is
    // checked before use.
    if (m_ShopGachaTicketListController) {
        if (const Ref<UIDraggablePanel> panel = m_ShopGachaTicketListController->GetDraggablePanel()) {
            panel->SetEnabled(true);
        }
    }
    if (CommonItemDescriptionController::Instance) CommonItemDescriptionController::Instance->Hide();
}

// The balloon may be showing in this window's root: it goes home before the window goes or is destroyed with it.
void ShopGachaTicketTableWindow::BeforeClose() {
    // Drops an answer that nobody has read, so that it can't count for the next opening.
    m_Answer = eAnswer::eNone;
    OnReleaseItem({});
}

void ShopGachaTicketTableWindow::OnDestroy() {
    OnReleaseItem({});
    Super::OnDestroy();
}

}  // namespace tw
