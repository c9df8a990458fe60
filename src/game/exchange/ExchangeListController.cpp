/*
 * Shows a tab's goods through a fixed set of cells that are filled again with whichever good their
 * place in the list calls for. Setup replaces the list and drops the choice, Select moves the
 * cursor, and the UpdateCell overloads redraw all cells, one good or one cell. Goods are matched
 * by pointer, so the caller must pass the same shared objects that it gave to Setup.
 */
#include "game/exchange/ExchangeListController.h"

#include "game/exchange/ExchangeWidgets.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {

DEFINE_COMPONENT(ExchangeListController) {
    BINDS(m_ButtonArray);
}

void ExchangeListController::Setup(const std::vector<ExchangeItemPtr>& itemList, int ticketID) {
    m_SelectItemInfo = nullptr;
    m_ItemList = itemList;
    m_TicketID = ticketID;
    SetupRoop(static_cast<int>(m_ItemList.size()), CELLNUM_ICON, CELLHEIGHT_ICON, CELLMAXPERLINE_ICON,
              CELLCHANGEOFFSET_ICON, CLIPRANGE, ScrollType::eVertical);
    LayOutCellGrid(FIRST_CELL, 0);
    UpdateCell();
    if (m_DraggablePanel) m_DraggablePanel->ResetPosition();
}

void ExchangeListController::UpdateCell() {
    for (int cell = 0; cell < static_cast<int>(m_ButtonArray.size()); ++cell) UpdateCell(cell, GetDataIndex(cell));
}

void ExchangeListController::UpdateCell(const ExchangeItemPtr& item, bool select) {
    if (!item) return;
    for (const Ref<ExchangeListButtonController>& button : m_ButtonArray) {
        // A good that is scrolled out of sight matches no cell and is skipped; it is drawn in its
        // current state once a cell is filled with it.
        if (button->GetItemInfo() == item) button->UpdateInfo(item, select);
    }
}

void ExchangeListController::UpdateCell(int cellIndex, int dataIndex) {
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_ButtonArray.size())) return;
    ExchangeListButtonController& button = *m_ButtonArray[static_cast<size_t>(cellIndex)];
    const bool shown = dataIndex >= 0 && dataIndex < static_cast<int>(m_ItemList.size());
    // With 3 goods, a cell whose data index is 3 or more is hidden, and the return keeps it from
    // reading past the list.
    button.Object()->SetActive(shown);
    if (!shown) return;
    const ExchangeItemPtr& item = m_ItemList[static_cast<size_t>(dataIndex)];
    button.UpdateInfo(item, item == m_SelectItemInfo);
    button.UpdateCostSprite(m_TicketID);
}

void ExchangeListController::UpdateUnlockItem() {
    if (!m_SelectItemInfo || !m_SelectItemInfo->m_Item) return;
    const int itemId = m_SelectItemInfo->m_Item->itemId;
    for (const ExchangeItemPtr& item : m_ItemList) {
        if (!item->m_Item || item->m_Item->itemId != itemId || !item->m_bLock) continue;
        // The flag lives in the shared good, so the tab's own list sees it unlocked too and the
        // lock stays off when that tab is shown again.
        item->m_bLock = false;
        UpdateCell(item, false);
    }
}

ExchangeItemPtr ExchangeListController::GetItemInfo(const Ref<SceneObject>& go) const {
    if (!go) return nullptr;
    for (const Ref<ExchangeListButtonController>& button : m_ButtonArray) {
        const Ref<SceneObject> cell = button->Object();
        if (cell == go || go->Parent() == cell) return button->GetItemInfo();
    }
    return nullptr;
}

void ExchangeListController::Select(const ExchangeItemPtr& item) {
    m_SelectItemInfo = item;
    for (const Ref<ExchangeListButtonController>& button : m_ButtonArray) {
        // Without the test of the item, clearing the choice would put the cursor on a cell that
        // holds no good yet, since null equals null.
        button->Select(item && button->GetItemInfo() == item);
    }
}

}  // namespace tw
