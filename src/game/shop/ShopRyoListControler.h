#pragma once

#include <string>
#include <vector>

#include "game/api/records/Shop.h"
#include "game/ui/CastleMenuListController.h"
#include "game/ui/ErrorWindow.h"

namespace tw {

class Label;

/// One gem pack of the list: how many gems, for how many yen.
class ShopRyoCellController : public Component {
    COMPONENT(ShopRyoCellController, Component);

public:
    void SetRyo(int ryo);
    void SetCost(int cost);

private:
    Ref<Label> m_LabelCostNum;
    Ref<Label> m_LabelRyoNum;
};

/// The gem packs, bought through the platform's store. A tap asks the game server to prepare the purchase and for
/// its payload, hands both to the store, and shows how it went. In the gem menu the menu fills the list; as a page of
/// the hub it fetches the packs itself.
class ShopRyoListControler : public CastleMenuListController {
    COMPONENT(ShopRyoListControler, CastleMenuListController);

public:
    enum class eState {
        eWaitShopGetList = 0,
        eMain = 1,
        eWaitShopGetPayLoad = 3,
        eWaitStoreSheet = 4,
        eWaitShopParchaseProduct = 5,
        eSuccess = 6,
        eErrorShopParchaseProduct = 9,
    };
    enum class eAnswer { eNone, eUpdateRyo, eBack };

    static constexpr int CELLNUM = 16;
    static constexpr int CELLHEIGHT = 245;
    static constexpr int CELLMAXPERLINE = 4;
    static constexpr int CELLCHANGEOFFSET = -200;
    static constexpr Vector4 CLIPRANGE{0, 0, 900, 492};
    static constexpr float CELLWIDTH = 224;
    /// The first cell's place, from the top middle of the list.
    static constexpr Vector2 FIRST_CELL{-336, -122};
    /// The list arrows show above this many packs.
    static constexpr int ARROW_MAX_HIDDEN = 8;
    /// The store whose packs this client sells.
    static constexpr GameServer::eDevicePlatform PLATFORM = GameServer::eDevicePlatform::Android;

    /// Keeps the packs of this client's store, in the reply's order.
    void SetItemList(const std::vector<RDHTypes::ShopItem>& itemArray);
    /// Returns the answer and clears it.
    int GetAnswer() override { return static_cast<int>(std::exchange(m_Answer, eAnswer::eNone)); }
    /// A purchase being asked ends: its question or its closing message, while it stands, closes at once, answers
    /// still on their way for it are let be, and the packs are shown again.
    void EndQuestion();
    bool IsReturnTitleEnable() override { return m_State == eState::eMain; }
    eState GetPageState() const { return m_State; }

    using CastleMenuListController::UpdateCell;
    void UpdateCell(int cellIndex, int dataIndex) override;
    void OnClickButton(Ref<SceneObject> button);

protected:
    void AfterSetup(CastleList::eState state) override;
    void AfterUpdateMain() override;
    void AfterDelete() override;

private:
    void ShowPacks();
    void KickPreparePurchase();
    void OnPrepared(bool failed);
    void OnPayload(bool failed, const std::string& payload);
    void BackToMain();
    void UpdateStoreSheet();
    void UpdatePurchase();
    void UpdateMessage(bool success);

    std::vector<Ref<ShopRyoCellController>> m_ButtonArray;
    /// False when the list fetches its packs itself, as a page of the hub.
    bool m_bWindow = true;
    Ref<SceneObject> m_TouchBlocker;
    /// The purchase's outcome in the shared error window.
    ErrorMessage m_Message;
    eAnswer m_Answer = eAnswer::eNone;
    eState m_State = eState::eMain;
    std::vector<RDHTypes::ShopItem> m_ItemList;
    int m_SelectedIndex = -1;
    std::string m_PayLoad;
};

ENUM_NAMES(ShopRyoListControler::eState, eWaitShopGetList, eMain, eWaitShopGetPayLoad, eWaitStoreSheet,
           eWaitShopParchaseProduct, eSuccess, eErrorShopParchaseProduct);

}  // namespace tw
