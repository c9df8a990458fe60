#pragma once

#include <vector>

#include "game/exchange/ExchangeItem.h"
#include "game/ui/ListControlerLight.h"

namespace tw {

class ExchangeListButtonController;

/// The goods of one tab in a scrolling list of reused cells, with the chosen good's cursor. It keeps its own copy of
/// the tab's list; the goods are shared with it.
class ExchangeListController : public ListControlerLight {
    COMPONENT(ExchangeListController, ListControlerLight);

public:
    static constexpr int CELLNUM_ICON = 8;
    static constexpr int CELLHEIGHT_ICON = 150;
    static constexpr int CELLMAXPERLINE_ICON = 1;
    static constexpr int CELLCHANGEOFFSET_ICON = 100;
    static constexpr Vector4 CLIPRANGE{0, 0, 520, 486};
    /// The first cell's place, from the top middle of the list.
    static constexpr Vector2 FIRST_CELL{0, -CELLHEIGHT_ICON / 2.0f};

    /// Shows a list from its top with nothing chosen; `ticketID` is the ticket that its prices are paid in, or 0.
    void Setup(const std::vector<ExchangeItemPtr>& itemList, int ticketID = 0);
    /// Fills every cell again.
    void UpdateCell() override;
    /// Fills again the cells that show this very good, with the cursor on or off.
    void UpdateCell(const ExchangeItemPtr& item, bool select);
    void UpdateCell(int cellIndex, int dataIndex) override;
    /// After a purchase: the locked goods of the list with the chosen good's id are unlocked and shown again.
    void UpdateUnlockItem();
    /// The good of the cell whose object, or whose icon's object, is `go`; null for another object.
    ExchangeItemPtr GetItemInfo(const Ref<SceneObject>& go) const;
    /// Moves the cursor to the good; none takes it away.
    void Select(const ExchangeItemPtr& item);
    const std::vector<ExchangeItemPtr>& GetList() const { return m_ItemList; }

private:
    std::vector<Ref<ExchangeListButtonController>> m_ButtonArray;
    std::vector<ExchangeItemPtr> m_ItemList;
    ExchangeItemPtr m_SelectItemInfo;
    int m_TicketID = 0;
};

}  // namespace tw
