#pragma once

#include <functional>
#include <vector>

#include "game/api/records/Gear.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class ShopGachaTicketListController;

/// The gacha tickets that the player holds: one line per kind with its name and count, in the item table's order. It
/// only shows; a long press on a line tells what the ticket is in the description balloon until the finger lifts.
/// Its close button answers eClose, and the screen that opened it closes it.
class ShopGachaTicketTableWindow : public CommonWindowController {
    COMPONENT(ShopGachaTicketTableWindow, CommonWindowController);

public:
    enum class eAnswer { eNone = 0, eYes = 1, eClose = 2 };

    /// What the player holds of each kind of gacha ticket, in the item table's order, as `held` tells it (null for a
    /// kind that he holds none of); empty when all of them come to 0 tickets, which the table does not show.
    static std::vector<RDHTypes::DeckItem> HeldTickets(
        const std::function<const RDHTypes::DeckItem*(int itemId)>& held);
    /// Lists the tickets in the item table's order; kinds held at 0 stay in the list.
    void Setup(std::vector<RDHTypes::DeckItem> itemList);
    /// Reads once.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    void OnClickButton(Ref<SceneObject> button);
    void OnLongPressItem(Ref<SceneObject> cell);
    void OnReleaseItem(Ref<SceneObject> cell);
    const std::vector<RDHTypes::DeckItem>& Items() const;

protected:
    void BeforeOpen() override { m_Answer = eAnswer::eNone; }
    void BeforeClose() override;
    void OnDestroy() override;

private:
    eAnswer m_Answer = eAnswer::eNone;
    Ref<Label> m_LabelTitle;
    Ref<ShopGachaTicketListController> m_ShopGachaTicketListController;
};

}  // namespace tw
