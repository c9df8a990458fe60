#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/ConnectionError.h"
#include "game/core/clsCommonDefine.h"
#include "game/exchange/ExchangeConfirmWindow.h"
#include "game/exchange/ExchangeItem.h"
#include "game/ui/ScreenKit.h"

namespace tw {

class CastleEstateDispController;
class CastleInitialInfoWindow;
class ExchangeBuildingInfo;
class ExchangeCardInfo;
class ExchangeGearInfo;
class ExchangeItemPanel;
class ExchangeListController;
class Label;
class RDHBase;
class Sprite;

/// What every exchange shares, told once: the goods of its shops in tabs, the chosen good in the panel of its kind,
/// the confirmation that buys it, the favourites of the commanders it gave, and the shop's web page. An exchange gives
/// only what differs: its currency and tab layout (Setup), and the tabs that its list reply fills (SetTabs). It runs
/// UpdateMain every frame while it shows the goods, and acts on TakeEvent.
class ExchangeShopFrame : public Component {
    COMPONENT(ExchangeShopFrame, Component);

public:
    /// The message of a purchase whose request did not reach the server.

    /// The goods of one tab, from one shop; the shop gives the bottom text, the web page and the paying ticket.
    struct Tab {
        std::vector<ExchangeItemPtr> items;
        std::shared_ptr<RDHTypes::ExchangeShop> shop;
    };
    /// The tab bar's widths and places, by the number of shown tabs minus one.
    struct TabLayout {
        std::array<int, 5> width{220, 190, 170, 150, 130};
        std::array<int, 5> initX{0, 0, -100, -160, -180};
        std::array<int, 5> space{210, 170, 150, 125, 100};
    };
    enum class eState { eMain, eConfirm, eWaitSetAutoFavorites, eErrorSetAutoFavorites, eWebPage, eCommanderDetail };
    /// What the exchange itself must do: take the player to the gem shop after a shortage.
    enum class eEvent { eNone, eShortRyo };

    static constexpr int TAB_FRONT_DEPTH = 38;
    static constexpr int TAB_BACK_DEPTH = 37;
    static constexpr const char* TAB_FRONT_SPRITE_NAME = "UI_main_window_menu_tab02";
    static constexpr const char* TAB_BACK_SPRITE_NAME = "UI_main_window_menu_tab03";
    static constexpr Color TAB_FRONT_COLOR = Color::FromBytes(104, 27, 0);
    static constexpr Color TAB_BACK_COLOR = Color::FromBytes(255, 241, 148);
    static constexpr float TAB_HEIGHT = 48;
    static constexpr float TAB_TOUCH_MARGIN = 25;
    static constexpr float TAB_LABEL_MAX_WIDTH = 90;
    static constexpr float TAB_LABEL_SMALL = 19;
    /// The clear margin at each side of a tab's picture, and the room kept between a caption and the picture of the
    /// chosen tab beside it.
    static constexpr float TAB_PICTURE_EDGE = 4;
    static constexpr float TAB_CAPTION_GAP = 8;

    /// `blocker` stops touches on the exchange while a window of the frame is up; `estate`, which may be empty, is
    /// the exchange's currency display.
    void Setup(exchange::eCurrency currency, const TabLayout& layout, Ref<SceneObject> blocker,
               Ref<CastleEstateDispController> estate);
    /// Fills the tabs, in the order of the tab objects, and opens `first`: or, when it has no goods, the first tab
    /// that has some, so that no goods are out of reach. The bar shows when `barAllowed` and two tabs or more have
    /// goods. Nothing is chosen afterwards.
    void SetTabs(std::vector<Tab> tabs, int first, bool barAllowed);
    /// Hides the panels and the buy buttons and shows the explanation.
    void ResetItemInfoViewObject();
    /// Steps the frame's windows and requests. True while the frame waits for the player.
    bool UpdateMain();
    bool IsMain() const { return m_State == eState::eMain; }
    eState GetState() const { return m_State; }
    /// Read once.
    eEvent TakeEvent() { return std::exchange(m_Event, eEvent::eNone); }
    /// After the exchange was covered: every cell, and the building panel of the chosen good, again.
    void RefreshCells();
    ExchangeListController& GetList();
    ScreenModal& Modal() { return m_Modal; }
    /// The shop of the active tab, or null.
    const RDHTypes::ExchangeShop* ActiveShop() const;

    // The controls' handlers, which act only while the frame waits for the player
    void OnClickTab(Ref<SceneObject> tab);
    void OnClickItem(Ref<SceneObject> button);
    void OnClickBuyButton();
    void OnClickCancelButton();
    void OnClickDetailButton();
    /// A long touch on a cell, or on the commander panel's picture, shows the commander's card.
    void OnLongTouchListIcon(Ref<SceneObject> cell);
    void OnLongTouchCharaIcon();

protected:
    void Awake() override;

private:
    enum class eConfirmAnswer { eNone, eShortRyo, eClose, eCloseForFavorites };

    bool ChangeTab(int tab);
    void PaintTabs();
    void LayOutTabs();
    void ShowActiveList();
    void SelectItem(const ExchangeItemPtr& item);
    /// Items, in every exchange, and the gem exchange's other goods that are items, show the item panel.
    static bool ShowsItemPanel(const RDHTypes::ExchangeShopItem& good);
    void UpdateConfirm();
    eConfirmAnswer ReadConfirm(ExchangeConfirmWindow& window);
    void KickCommanderFavorites();
    void CallbackFavorites(RDHBase& reply);
    void UpdateErrorFavorites();
    void UpdateWebPage();
    /// For a commander good: its card at level 1 in the commander detail. False for anything else.
    bool OpenCommanderDetail(const ExchangeItemPtr& item);
    void UpdateCommanderDetail();
    int TicketOf(int tab) const;

    // Set in the scene
    Ref<SceneObject> m_TabObject;
    std::vector<Ref<SceneObject>> m_TabObjects;
    std::vector<Ref<Sprite>> m_SpritesItem;
    std::vector<Ref<Label>> m_LabelsItem;
    Ref<ExchangeCardInfo> m_CardInfo;
    Ref<ExchangeGearInfo> m_GearInfo;
    Ref<ExchangeBuildingInfo> m_BuildingInfo;
    Ref<ExchangeItemPanel> m_ItemInfo;
    Ref<Label> m_LabelExplain;
    Ref<SceneObject> m_ButtonBuy;
    Ref<SceneObject> m_ButtonCancel;
    Ref<SceneObject> m_ButtonDetail;
    Ref<ExchangeListController> m_List;
    Ref<Label> m_Terop;
    Ref<ExchangeConfirmWindow> m_ConfirmWindow;
    Ref<CastleEstateDispController> m_CastleEstateDispController;
    Ref<CastleInitialInfoWindow> m_CastleInitialInfoWindow;
    /// The layer of the frame's windows, which the dimmer goes under.
    int m_WindowLayer = static_cast<int>(clsCommonDefine::eLayer::UiHeightGame);

    exchange::eCurrency m_Currency = exchange::eCurrency::Gems;
    TabLayout m_Layout;
    eState m_State = eState::eMain;
    eEvent m_Event = eEvent::eNone;
    std::vector<Tab> m_Tabs;
    int m_ActiveTab = -1;
    ExchangeItemPtr m_SelectItemInfo;
    ScreenModal m_Modal;
};

ENUM_NAMES(ExchangeShopFrame::eState, eMain, eConfirm, eWaitSetAutoFavorites, eErrorSetAutoFavorites, eWebPage,
           eCommanderDetail);

}  // namespace tw
