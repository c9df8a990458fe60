/*
 * Runs the part that the exchanges share: the tab bar, the list of goods, the panel of the chosen
 * good, and the windows that open from them. Setup comes first, since SetTabs lays out and fills
 * the tabs with the currency and layout it stores. The taps act only in eMain; one that opens a
 * window moves m_State on, and UpdateMain then polls that window until the state returns to eMain.
 * A purchase may pass through a further request for the commanders' favorites before that happens.
 */
#include "game/exchange/ExchangeShopFrame.h"

#include <algorithm>

#include "engine/input/BoxCollider.h"
#include "game/api/RDHBase.h"
#include "game/cards/detail/CommanderDetailController.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/CardManager.h"
#include "game/data/UserDataManager.h"
#include "game/exchange/ExchangeListController.h"
#include "game/exchange/ExchangeLists.h"
#include "game/exchange/ExchangeWidgets.h"
#include "game/master/CardData.h"
#include "game/master/GameMessage.h"
#include "game/master/item_param.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/CastleInitialInfoWindow.h"
#include "game/ui/PartShown.h"
#include "messages/exchange.h"
#include "platform/Device.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/TouchArea.h"

namespace tw {
namespace {

using eLayer = clsCommonDefine::eLayer;

}  // namespace

DEFINE_COMPONENT(ExchangeShopFrame) {
    BINDS(m_TabObject, m_TabObjects, m_SpritesItem, m_LabelsItem, m_CardInfo, m_GearInfo, m_BuildingInfo,
          m_LabelExplain, m_ButtonBuy, m_ButtonCancel, m_ButtonDetail, m_List, m_Terop, m_ConfirmWindow,
          m_CastleInitialInfoWindow);
    SETTINGS(m_ItemInfo, m_WindowLayer);
    HANDLERS(OnClickTab, OnClickItem, OnClickBuyButton, OnClickCancelButton, OnClickDetailButton, OnLongTouchListIcon,
             OnLongTouchCharaIcon);
}

ExchangeListController& ExchangeShopFrame::GetList() {
    return *m_List;
}

void ExchangeShopFrame::Awake() {
    // Gives every tab object an empty tab from the start, so that an index into the objects is
    // also valid in m_Tabs before SetTabs has run.
    m_Tabs.resize(m_TabObjects.size());
}

void ExchangeShopFrame::Setup(exchange::eCurrency currency, const TabLayout& layout, Ref<SceneObject> blocker,
                              Ref<CastleEstateDispController> estate) {
    m_Currency = currency;
    m_CastleEstateDispController = std::move(estate);
    m_Layout = layout;
    m_Modal.SetBlocker(std::move(blocker));
    m_State = eState::eMain;
    m_LabelExplain->SetText(GameMessage::Get(Msg::GoldShopInformationText));
}

// ---- The tabs

void ExchangeShopFrame::SetTabs(std::vector<Tab> tabs, int first, bool barAllowed) {
    // Missing tabs are filled up with empty ones and surplus ones dropped, because the loop below
    // uses one index for both the tabs and their objects.
    tabs.resize(m_TabObjects.size());
    m_Tabs = std::move(tabs);
    const auto hasGoods = [&](int tab) { return !m_Tabs[static_cast<size_t>(tab)].items.empty(); };
    int shown = 0;
    for (int tab = 0; tab < static_cast<int>(m_Tabs.size()); ++tab) {
        PartShown::Show(m_TabObjects[static_cast<size_t>(tab)], hasGoods(tab));
        if (hasGoods(tab)) ++shown;
    }
    // Without this reset, ChangeTab would return early when the new first tab has the same index
    // as the old one, and the tabs would not be painted.
    m_ActiveTab = -1;
    ChangeTab(exchange::FirstTab(m_Tabs, first));
    PartShown::Show(m_TabObject, barAllowed && shown >= 2);
    // LayOutTabs counts the active tab objects, so it has to come after the loop that shows and
    // hides them.
    if (barAllowed && shown >= 2) LayOutTabs();
    ShowActiveList();
}

bool ExchangeShopFrame::ChangeTab(int tab) {
    // The false result tells OnClickTab that the tab is already in front, so tapping it again
    // neither scrolls the list back nor drops the chosen good.
    if (tab == m_ActiveTab) return false;
    m_ActiveTab = tab;
    PaintTabs();
    return true;
}

void ExchangeShopFrame::PaintTabs() {
    for (size_t tab = 0; tab < m_SpritesItem.size(); ++tab) {
        const bool front = static_cast<int>(tab) == m_ActiveTab;
        m_SpritesItem[tab]->SetDepth(front ? TAB_FRONT_DEPTH : TAB_BACK_DEPTH);
        m_SpritesItem[tab]->SetSpriteName(front ? TAB_FRONT_SPRITE_NAME : TAB_BACK_SPRITE_NAME);
        if (tab >= m_LabelsItem.size()) continue;
        // The caption stays above its own tab, whichever tab is in front.
        m_LabelsItem[tab]->SetDepth((front ? TAB_FRONT_DEPTH : TAB_BACK_DEPTH) + 2);
        kit::PaintTabCaption(*m_LabelsItem[tab], front ? TAB_FRONT_COLOR : TAB_BACK_COLOR, front);
    }
}

void ExchangeShopFrame::LayOutTabs() {
    const auto shown = std::ranges::count_if(m_TabObjects, [](const auto& tab) { return tab->IsActive(); });
    // The layout has one entry for each number of shown tabs, from 1 to 5. Three shown tabs use
    // index 2; the clamp keeps 0 tabs at index 0 and more than 5 at index 4.
    const auto k = static_cast<size_t>(std::clamp<std::ptrdiff_t>(shown, 1, 5) - 1);
    const auto width = static_cast<float>(m_Layout.width[k]);
    int before = 0;
    for (size_t tab = 0; tab < m_TabObjects.size(); ++tab) {
        if (tab < m_SpritesItem.size()) m_SpritesItem[tab]->Object()->SetLocalScale({width, TAB_HEIGHT, 1});
        // Hidden tabs leave no gap, since only shown tabs raise the counter. If the second of
        // three tabs is hidden, the third has one tab before it and stands at initX plus one
        // space.
        m_TabObjects[tab]->SetLocalPosition({static_cast<float>(m_Layout.initX[k] + before * m_Layout.space[k]), 0, 0});
        if (const Ref<TouchArea> area = m_TabObjects[tab]->GetComponent<TouchArea>()) {
            if (const Ref<BoxCollider> collider = area->Collider()) {
                const Vector3 size = collider->Size();
                // The touch area follows the width of the tab's picture, less a margin; its height
                // and depth stay as they were.
                collider->SetSize({width - TAB_TOUCH_MARGIN, size.y, size.z});
            }
        }
        if (shown > 2 && tab < m_LabelsItem.size()) {
            Label& label = *m_LabelsItem[tab];
            float size = label.FontSize();
            if (label.PrintedSize().x > TAB_LABEL_MAX_WIDTH) size = TAB_LABEL_SMALL;
            // The chosen tab lies over the ends of its neighbours; a caption keeps to the part that stays in sight.
            const float room =
                2 * (static_cast<float>(m_Layout.space[k]) - width / 2 + TAB_PICTURE_EDGE - TAB_CAPTION_GAP);
            // A caption longer than that narrows its letters rather than drop below the small size.
            Vector2 letters{size, size};
            const float along = label.RelativeSize().x;
            // The caption's width is taken as its relative width times the letter size. With a
            // relative width of 5, size 24 and room 100, it would take 120, so the letters become
            // 20 wide. Their height follows down to 20 but not below TAB_LABEL_SMALL, and never
            // exceeds the size they had. The test for above 0 keeps an empty caption out of the
            // division.
            if (along * size > room && along > 0)
                letters = {room / along, std::min(size, std::max(room / along, TAB_LABEL_SMALL))};
            if (letters != label.Size()) label.SetSize(letters);
        }
        if (m_TabObjects[tab]->IsActive()) ++before;
    }
}

const RDHTypes::ExchangeShop* ExchangeShopFrame::ActiveShop() const {
    // The index is -1 while SetTabs is changing the tabs, and a tab may have no shop, so callers
    // must expect null.
    if (m_ActiveTab < 0 || m_ActiveTab >= static_cast<int>(m_Tabs.size())) return nullptr;
    return m_Tabs[static_cast<size_t>(m_ActiveTab)].shop.get();
}

int ExchangeShopFrame::TicketOf(int tab) const {
    // The 0 for the other currencies is what the list and the confirm window take as "no ticket".
    if (m_Currency != exchange::eCurrency::Tickets || tab < 0 || tab >= static_cast<int>(m_Tabs.size())) return 0;
    const auto& shop = m_Tabs[static_cast<size_t>(tab)].shop;
    return shop ? shop->ticket_id : 0;
}

void ExchangeShopFrame::ShowActiveList() {
    const RDHTypes::ExchangeShop* shop = ActiveShop();
    m_Terop->SetText(shop ? shop->message : "");
    PartShown::Show(m_ButtonDetail, shop && Device::IsWebAddress(shop->url));
    // The choice belongs to the tab that was left. Dropping it here, together with its panel and
    // buttons, keeps a good of another tab from being bought with this tab's ticket.
    m_SelectItemInfo = nullptr;
    ResetItemInfoViewObject();
    // A named empty list lets the reference below bind to either branch directly; a temporary
    // there would make the conditional copy the tab's goods.
    static const std::vector<ExchangeItemPtr> kNone;
    const std::vector<ExchangeItemPtr>& items = m_ActiveTab >= 0 && m_ActiveTab < static_cast<int>(m_Tabs.size())
                                                    ? m_Tabs[static_cast<size_t>(m_ActiveTab)].items
                                                    : kNone;
    m_List->Setup(items, TicketOf(m_ActiveTab));
    m_List->Select(nullptr);
}

void ExchangeShopFrame::OnClickTab(Ref<SceneObject> tab) {
    // While a window is open or a request is running, a change of tab would clear the chosen good
    // that the purchase still refers to.
    if (m_State != eState::eMain) return;
    const auto found = std::ranges::find(m_TabObjects, tab);
    if (found == m_TabObjects.end()) return;
    if (ChangeTab(static_cast<int>(found - m_TabObjects.begin()))) ShowActiveList();
}

// ---- The chosen good

void ExchangeShopFrame::ResetItemInfoViewObject() {
    using PartShown::Show;
    Show(m_CardInfo, false);
    Show(m_GearInfo, false);
    Show(m_BuildingInfo, false);
    Show(m_ItemInfo, false);
    m_LabelExplain->Object()->SetActive(true);
    Show(m_ButtonBuy, false);
    Show(m_ButtonCancel, false);
}

void ExchangeShopFrame::OnClickItem(Ref<SceneObject> button) {
    if (m_State != eState::eMain) return;
    SelectItem(m_List->GetItemInfo(button));
}

bool ExchangeShopFrame::ShowsItemPanel(const RDHTypes::ExchangeShopItem& good) {
    using GameServer::ePresentKind;
    // The gem exchange's other goods are things of the item table (its whetstones); one that is not shows no panel,
    // as before, rather than an empty one.
    if (good.kind == ePresentKind::OTHER) return item_param::Get(good.itemId) != nullptr;
    return good.kind == ePresentKind::ITEM;
}

void ExchangeShopFrame::SelectItem(const ExchangeItemPtr& item) {
    using GameServer::ePresentKind;
    using PartShown::Show;
    m_SelectItemInfo = item;
    if (item && item->m_Item) {
        const ePresentKind kind = item->m_Item->kind;
        // Everything is hidden first, so the panel of the previous good cannot stay beside the new
        // one when the kind changes.
        ResetItemInfoViewObject();
        Show(m_CardInfo, kind == ePresentKind::COMMANDER);
        Show(m_GearInfo, kind == ePresentKind::GEAR);
        Show(m_BuildingInfo, kind == ePresentKind::BUILDING);
        Show(m_ItemInfo, ShowsItemPanel(*item->m_Item));
        m_LabelExplain->Object()->SetActive(false);
        Show(m_ButtonBuy, true);
        Show(m_ButtonCancel, true);
        switch (kind) {
            case ePresentKind::COMMANDER: m_CardInfo->UpdateInfo(item); break;
            case ePresentKind::GEAR: m_GearInfo->UpdateInfo(item); break;
            case ePresentKind::BUILDING: m_BuildingInfo->UpdateInfo(item); break;
            default:
                // The item panel is filled under the same test that showed it above, and only
                // where the layout has one.
                if (m_ItemInfo && ShowsItemPanel(*item->m_Item)) m_ItemInfo->UpdateInfo(item);
                break;
        }
    }
    m_List->Select(item);
}

void ExchangeShopFrame::OnClickCancelButton() {
    if (m_State != eState::eMain) return;
    m_SelectItemInfo = nullptr;
    ResetItemInfoViewObject();
    m_List->Select(nullptr);
}

void ExchangeShopFrame::RefreshCells() {
    // The cursor survives the refill, because each cell compares its good with the list's chosen
    // one.
    m_List->UpdateCell();
    if (m_SelectItemInfo && m_SelectItemInfo->m_Item &&
        m_SelectItemInfo->m_Item->kind == GameServer::ePresentKind::BUILDING)
        m_BuildingInfo->UpdateInfo(m_SelectItemInfo);
}

// ---- The purchase

void ExchangeShopFrame::OnClickBuyButton() {
    if (m_State != eState::eMain || !m_SelectItemInfo) return;
    // The window gets its good, currency and ticket before it opens. The ticket is that of the
    // active tab, since each shop of the ticket exchange names its own.
    m_ConfirmWindow->SetOpenItemInfo(m_SelectItemInfo, m_Currency, TicketOf(m_ActiveTab));
    m_Modal.Open(*m_ConfirmWindow, static_cast<eLayer>(m_WindowLayer));
    m_State = eState::eConfirm;
}

ExchangeShopFrame::eConfirmAnswer ExchangeShopFrame::ReadConfirm(ExchangeConfirmWindow& window) {
    // GetAnswer clears the answer as it hands it over, so it is called once here and the result
    // decides the whole step.
    switch (window.GetAnswer()) {
        case ExchangeConfirmWindow::eAnswer::eNone: return eConfirmAnswer::eNone;
        case ExchangeConfirmWindow::eAnswer::eShortRyo: return eConfirmAnswer::eShortRyo;
        case ExchangeConfirmWindow::eAnswer::eClose: break;
    }
    // Both flags are needed: IsBuySuccess keeps its value when the window is filled again, so by
    // itself it could still speak of an earlier purchase.
    if (window.IsBuy() && window.IsBuySuccess()) {
        // The gem exchange is left out because its tabs lock nothing. In the others, buying a
        // piece of gear opens the locked goods with the same id.
        if (m_Currency != exchange::eCurrency::Gems) m_List->UpdateUnlockItem();
    }
    if (window.IsBuy()) {
        // This has to follow the unlocking, which redraws its cells with the cursor off; here the
        // chosen good gets the cursor back. It also runs after a refused purchase, as any reply
        // may have changed what the cell shows.
        m_List->UpdateCell(m_SelectItemInfo, true);
        if (m_CastleEstateDispController) m_CastleEstateDispController->UpdateDisp();
    }
    const bool favorites = window.IsBuySuccess() && OwnedCards().NeedSetAutoFavorite();
    return favorites ? eConfirmAnswer::eCloseForFavorites : eConfirmAnswer::eClose;
}

void ExchangeShopFrame::UpdateConfirm() {
    const auto answer =
        m_Modal.Answer(*m_ConfirmWindow, [this](ExchangeConfirmWindow& window) { return ReadConfirm(window); },
                       {eConfirmAnswer::eShortRyo, eConfirmAnswer::eCloseForFavorites});
    // No answer yet: the state stays eConfirm and the next update asks again.
    if (!answer) return;
    switch (*answer) {
        case eConfirmAnswer::eShortRyo:
            // The shortage is only recorded as an event here; the frame itself is back in eMain
            // and ready for taps.
            m_Event = eEvent::eShortRyo;
            m_State = eState::eMain;
            return;
        case eConfirmAnswer::eCloseForFavorites: return KickCommanderFavorites();
        default: m_State = eState::eMain; return;
    }
}

void ExchangeShopFrame::KickCommanderFavorites() {
    kit::ShowBusy(true);
    // The state is set before the request goes out, so a callback that ran at once would not have
    // its own state overwritten.
    m_State = eState::eWaitSetAutoFavorites;
    OwnedCards().KickFavorites(Bind(this, &ExchangeShopFrame::CallbackFavorites));
}

void ExchangeShopFrame::CallbackFavorites(RDHBase& reply) {
    // The busy sign goes off on both paths, before the error message opens or the list is usable
    // again.
    kit::ShowBusy(false);
    // A failed transfer and a refusal by the server are treated alike: both show the connection
    // text and lead to another try once the message is done.
    if (reply.IsErrorHappened() || reply.GetResult() != GameServer::eResult::SUCCESS) {
        m_Modal.OpenMessage(kConnectionErrorText, static_cast<eLayer>(m_WindowLayer));
        m_State = eState::eErrorSetAutoFavorites;
        return;
    }
    m_Modal.End();
    m_State = eState::eMain;
}

void ExchangeShopFrame::UpdateErrorFavorites() {
    // The request goes again after every failure; the screen leaves only through a success.
    if (m_Modal.MessageDone(true)) KickCommanderFavorites();
}

// ---- The shop's web page

void ExchangeShopFrame::OnClickDetailButton() {
    if (m_State != eState::eMain) return;
    const RDHTypes::ExchangeShop* shop = ActiveShop();
    // Only a page of the web is opened: any other address from the reply could start something else.
    if (!shop || !Device::IsWebAddress(shop->url)) return;
    // The page's kind, address and width setting are given while the window is still closed, so it
    // opens with them in place.
    m_CastleInitialInfoWindow->SetDispState(CastleInitialInfoWindow::eDispState::eGachaInfo);
    m_CastleInitialInfoWindow->SetGachaInfoURL(shop->url);
    m_CastleInitialInfoWindow->SetWebViewHorizontalAdjuster(true);
    m_Modal.Open(*m_CastleInitialInfoWindow, static_cast<eLayer>(m_WindowLayer));
    m_State = eState::eWebPage;
}

void ExchangeShopFrame::UpdateWebPage() {
    if (!m_Modal.Answer(*m_CastleInitialInfoWindow)) return;
    // The page covered the list; what it showed may have changed meanwhile.
    RefreshCells();
    m_State = eState::eMain;
}

// ---- The commander's card

void ExchangeShopFrame::OnLongTouchListIcon(Ref<SceneObject> cell) {
    // A touch on something other than a cell or its icon yields a null good, which
    // OpenCommanderDetail turns down without changing the state.
    if (m_State == eState::eMain) OpenCommanderDetail(m_List->GetItemInfo(cell));
}

void ExchangeShopFrame::OnLongTouchCharaIcon() {
    if (m_State == eState::eMain) OpenCommanderDetail(m_SelectItemInfo);
}

bool ExchangeShopFrame::OpenCommanderDetail(const ExchangeItemPtr& item) {
    if (!item || !item->m_Item || item->m_Item->kind != GameServer::ePresentKind::COMMANDER) return false;
    CommanderDetailController* detail = CommanderDetailController::Instance.Get();
    // Without a detail screen the state must stay eMain, as there would be no answer to wait for.
    if (!detail) return false;
    // The card is built from the good's item id just for display; the player need not own the
    // commander.
    detail->UpdateData(std::make_shared<CardData>(item->m_Item->itemId, 1));
    detail->Disp();
    m_State = eState::eCommanderDetail;
    return true;
}

void ExchangeShopFrame::UpdateCommanderDetail() {
    CommanderDetailController* detail = CommanderDetailController::Instance.Get();
    // If the detail screen has gone away meanwhile, the wait ends as if the player had gone back;
    // otherwise the frame would stay in this state and ignore every tap.
    if (detail && detail->GetAnswer() != CommanderDetailController::eAnswer::eBack) return;
    if (detail) detail->Hide();
    m_State = eState::eMain;
}

bool ExchangeShopFrame::UpdateMain() {
    switch (m_State) {
        case eState::eMain: return true;
        case eState::eConfirm: UpdateConfirm(); break;
        // Nothing to poll here: CallbackFavorites moves the state on when the reply arrives.
        case eState::eWaitSetAutoFavorites: break;
        case eState::eErrorSetAutoFavorites: UpdateErrorFavorites(); break;
        case eState::eWebPage: UpdateWebPage(); break;
        case eState::eCommanderDetail: UpdateCommanderDetail(); break;
    }
    // The state is read again after the step, so the caller learns in the same update that a
    // window has closed and the frame is free.
    return m_State == eState::eMain;
}

}  // namespace tw
