/*
 * Runs two exchange windows and the flow that opens them over another screen. The flow waits for
 * the cover, hides the caller, calls Setup and then Open on the window, and polls its answer every
 * frame. Inside the window UpdateMain steps through states: icons and held items first, then the
 * list request, whose reply fills the frame and lifts the cover. Click handlers and network
 * callbacks change state or leave an answer, and the flow acts on that answer. Setup must come
 * before Open, because it puts the window into the loading state.
 */
#include "game/exchange/ExchangeWindows.h"

#include <fmt/format.h>
#include <memory>

#include "game/api/GearApi.h"
#include "game/api/ShopApi.h"
#include "game/core/assets/SharedIcons.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/exchange/ExchangeItem.h"
#include "game/exchange/ExchangeLists.h"
#include "game/master/GameMessage.h"
#include "game/master/item_param.h"
#include "game/net/GameServer.h"
#include "game/shop/gacha/ShopGachaTicketTableWindow.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/CommonFitToTextConfirmWindow.h"
#include "game/ui/ItemParam.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/SharedOverlays.h"
#include "messages/exchange.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using eLayer = clsCommonDefine::eLayer;

// Null when there is no load animation. The callers test for that and go on as if the fade had
// ended, so a scene without a cover does not wait for one.
LoadAnimManager* Cover() {
    return LoadAnimManager::Instance.Get();
}

// An error in the transport takes precedence over the result code, so callers can compare one
// value and need not ask about errors separately.
GameServer::eResult ResultOf(const RDHBase& reply) {
    return reply.IsErrorHappened() ? GameServer::eResult::ERROR : reply.GetResult();
}

/// "枚" for a ticket, "個" for any other item.
std::string UnitOf(int itemId) {
    return item_param::GetType(itemId) == item_param::eType::e_GachaTicket ? "枚" : "個";
}

// Gives 0 both when the item store does not exist and when it has no entry for the item.
int HeldCount(int itemId) {
    const ItemParam::ItemPtr held = ItemParam::Instance ? ItemParam::Instance->Get(itemId) : nullptr;
    return held ? held->count : 0;
}

/// The held items and the tickets' pictures, which the prices of the ticket exchange and the ticket goods show: a
/// list filled before them would keep its price plates without a picture.
bool HeldItemsReady() {
    // Without an item store there is nothing to wait for, so it answers true. Otherwise
    // UpdateLoadTexture would hold the window in its loading state for good.
    return !ItemParam::Instance || ItemParam::Instance->IsEndLoad();
}

}  // namespace

// ---- What both windows share

DEFINE_COMPONENT(ExchangeWindow) {
    BINDS(m_Frame, m_TouchBlocker);
    SETTINGS(m_CastleEstateDispController);
    HANDLERS(OnClickReturnButton, OnClickCloseButton);
}

// Sends no list request itself: it leaves the state at eLoadTexture, and UpdateMain asks for the
// list once icons and held items are there. It runs at each opening, so a modal window left from
// the last one is ended here.
void ExchangeWindow::Setup() {
    exchange::EnsureHeldItems();
    m_Frame->Setup(Currency(), Layout(), m_TouchBlocker, m_CastleEstateDispController);
    m_Frame->Modal().End();
    if (m_CastleEstateDispController) m_CastleEstateDispController->Setup();
    // Load is called whatever the state of the held items, since its result is taken before the
    // test. The busy sign raised here stays up through the list request and comes down in the
    // list's callback.
    const bool loading = SharedIcons::Load();
    if (loading || !HeldItemsReady()) kit::ShowBusy(true);
    m_State = eState::eLoadTexture;
}

// An answer left from an earlier opening would make the flow close the window at once, so it is
// dropped. The state is left alone because Setup has already chosen it.
void ExchangeWindow::BeforeOpen() {
    m_AnswerState = eAnswerState::eNone;
    if (m_CastleEstateDispController) m_CastleEstateDispController->Setup();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
}

void ExchangeWindow::JustOpen() {
    // The list's reply lifts the blocker once the cover has gone.
    if (m_TouchBlocker && m_State == eState::eMain) m_TouchBlocker->SetActive(false);
}

// eIdle stops the state machine while the window goes away: UpdateMain passes it to
// UpdateOwnState, which does nothing with it. It also replaces the eMain that Delete sets just
// before the flow closes the window.
void ExchangeWindow::BeforeClose() {
    m_AnswerState = eAnswerState::eNone;
    m_State = eState::eIdle;
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
}

void ExchangeWindow::JustClose() {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    // An exchange closed at once, as when a battle takes the screen, takes the windows of its frame with it, such as
    // its web page, which would stand over the next screen.
    if (m_Frame) m_Frame->Modal().EndAtOnce();
}

// The answer is taken only while the goods are shown and the frame has nothing else open, so a
// click during loading or under a message is dropped. The flow picks it up through GetAnswerState,
// which clears it.
void ExchangeWindow::OnClickReturnButton() {
    if (m_State == eState::eMain && m_Frame->IsMain()) m_AnswerState = eAnswerState::eBack;
}

void ExchangeWindow::OnClickCloseButton() {
    if (m_State == eState::eMain && m_Frame->IsMain()) m_AnswerState = eAnswerState::eClose;
}

void ExchangeWindow::UpdateMain() {
    switch (m_State) {
        case eState::eLoadTexture: return UpdateLoadTexture();
        case eState::eGetListRequest:
            // The state moves on before the request is sent, so the next frame does not send a
            // second one, and a reply handled inside the call would not have its new state
            // overwritten.
            m_State = eState::eGetListResponseWait;
            kit::ShowBusy(true);
            return KickGetList();
        case eState::eWaitOpenLoadAnim:
            if (Cover() && !Cover()->IsEndFadeOut()) return;
            if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
            m_State = eState::eMain;
            return;
        case eState::eMain: m_Frame->UpdateMain(); return;
        case eState::eGetListError:
            if (!m_Frame->Modal().MessageDone()) return;
            // The ticket exchange goes back to its caller, the battle-point one closes over the town.
            m_AnswerState = Currency() == exchange::eCurrency::Tickets ? eAnswerState::eBack : eAnswerState::eClose;
            m_State = eState::eMain;
            return;
        // eIdle and eGetListResponseWait also land here and are ignored. In the second case the
        // reply's callback is what moves the window on.
        default: return UpdateOwnState();
    }
}

void ExchangeWindow::UpdateLoadTexture() {
    // Polled every frame. The order matters: icons are not built until the held items have
    // arrived.
    if (!HeldItemsReady() || !SharedIcons::BuildWhenLoaded()) return;
    m_State = eState::eGetListRequest;
}

void ExchangeWindow::ListFailed(GameServer::eResult result) {
    ListFailed(fmt::format("商品の取得に失敗しました。\nエラーコード:{}", static_cast<int>(result)));
}

// The message stays up until the player dismisses it; UpdateMain then gives the answer in his
// place, so the flow leaves as it would after a click.
void ExchangeWindow::ListFailed(const std::string& text) {
    m_Frame->Modal().OpenMessage(text);
    m_State = eState::eGetListError;
}

// The player cannot touch the goods yet. UpdateMain lifts the blocker and enters eMain when the
// fade has ended.
void ExchangeWindow::ShowList() {
    if (Cover()) Cover()->FadeOut(true);
    m_State = eState::eWaitOpenLoadAnim;
}

// ---- The battle-point exchange

DEFINE_COMPONENT(CommonPointExchange) {}

void CommonPointExchange::Awake() {
    Super::Awake();
    Instance = Ref<CommonPointExchange>(this);
    // The factory lets code that knows only ExchangeRun start this exchange. The flow holds no
    // pointer to the window; it looks up Instance each time, so it notices when the window is
    // gone.
    ExchangeRun::MakePointExchange = [] { return std::make_unique<PointExchangeFlow>(); };
}

void CommonPointExchange::OnDestroy() {
    // If a newer window has already taken Instance, the older one must leave both the pointer and
    // the factory to it.
    if (Instance.Get() != this) return;
    Instance = {};
    ExchangeRun::MakePointExchange = nullptr;
}

void CommonPointExchange::KickGetList() {
    GameServer::Battle_Point_Shop::Get_List(Bind(this, &CommonPointExchange::CallbackGetList),
                                            GameServer::eRetry::None);
}

void CommonPointExchange::CallbackGetList(RDHBattle_Point_ShopGet_List& reply) {
    kit::ShowBusy(false);
    if (ResultOf(reply) != GameServer::eResult::SUCCESS) return ListFailed(ResultOf(reply));
    exchange::Tabs tabs = exchange::PointTabs(reply.shops);
    // A shop of gear and commanders alone needs no bar.
    const bool bar =
        !tabs[0].items.empty() || !tabs[1].items.empty() || !tabs[3].items.empty() || !tabs[4].items.empty();
    // The bar was worked out above because the tabs are moved away here. Goods in tab 2 alone, the
    // normal one, give no bar; a single item in tab 3, the buildings, gives one.
    m_Frame->SetTabs(std::move(tabs), static_cast<int>(eTab::eNormal), bar);
    ShowList();
}

// ---- The ticket exchange

DEFINE_COMPONENT(CommonTicketExchange) {
    SETTINGS(m_GachaTicketTableWindow);
    HANDLERS(OnClickGachaTicketListButton);
}

void CommonTicketExchange::Awake() {
    Super::Awake();
    Instance = Ref<CommonTicketExchange>(this);
}

void CommonTicketExchange::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

ExchangeShopFrame::TabLayout CommonTicketExchange::Layout() const {
    return {.width = {220, 190, 160, 150, 130}, .initX = {0, 0, -80, -160, -180}, .space = {210, 170, 140, 125, 100}};
}

void CommonTicketExchange::KickGetList() {
    GameServer::Ticket_Shop::Get_List(Bind(this, &CommonTicketExchange::CallbackGetList), GameServer::eRetry::None);
}

std::string CommonTicketExchange::ConvertText(const RDHTypes::ExpiredItemConvertInfo& info) {
    std::string text = "有効期限の過ぎたアイテムを\n別のアイテムに変換します\n";
    const size_t lines = std::min(info.expiredItems.size(), info.resultItems.size());
    for (size_t i = 0; i < lines; ++i) {
        const RDHTypes::DeckItem& expired = info.expiredItems[i];
        const RDHTypes::DeckItem& result = info.resultItems[i];
        if (i > 0) text += "\n";
        // For 3 expired tickets A that became 5 of item B, with 20 of B held, the line reads
        // "Ax3枚→Bx20個+5個". The 20 comes from the local item store, which is fetched again after
        // the player confirms.
        text += fmt::format("{}x{}{}→{}x{}{}+{}{}", expired.name, expired.count, UnitOf(expired.itemId), result.name,
                            HeldCount(result.itemId), UnitOf(result.itemId), result.count, UnitOf(result.itemId));
    }
    return text;
}

void CommonTicketExchange::CallbackGetList(RDHTicket_ShopGet_List& reply) {
    kit::ShowBusy(false);
    if (ResultOf(reply) != GameServer::eResult::SUCCESS) return ListFailed(ResultOf(reply));
    // A successful reply without shops takes the same way out as a failure, but with a text of its
    // own instead of an error code.
    if (reply.shops.empty()) return ListFailed(NO_SHOP_TEXT);
    exchange::Tabs tabs = exchange::TicketTabs(reply.shops);
    // The normal tab opens first when it has a shop, then the limited tab 0, with the normal tab
    // again as the fallback. This has to be read before the tabs are moved into the frame.
    const eTab first = tabs[2].shop ? eTab::eNormal : tabs[0].shop ? eTab::eLimit : eTab::eNormal;
    const bool bar = !tabs[0].items.empty() || !tabs[1].items.empty();
    m_Frame->SetTabs(std::move(tabs), static_cast<int>(first), bar);
    const std::shared_ptr<RDHTypes::ExpiredItemConvertInfo>& converted = reply.convertInfo;
    // ShowList is put off when something was converted. The goods are already in the frame, but
    // the held counts are out of date until the items have been fetched again, so
    // CallbackItemGetList calls it instead.
    if (!converted || converted->expiredItems.empty()) return ShowList();
    // The conversion is told over the goods, so the cover goes first.
    if (Cover()) Cover()->FadeOut(true);
    CommonFitToTextConfirmWindow& window = *CommonFitToTextConfirmWindow::Instance;
    window.SetText(ConvertText(*converted));
    m_Frame->Modal().Open(window, [&window] { window.Open(SharedOverlays::kTitleSprite); });
    m_State = eState::eWaitConvertInfoConfirm;
}

// Reached from the confirmed conversion and again after each failed attempt. No case handles
// eWaitItemGetList, so the reply alone moves the window on.
void CommonTicketExchange::KickItemGetList() {
    kit::ShowBusy(true);
    m_State = eState::eWaitItemGetList;
    GameServer::Item::Getlist(Bind(this, &CommonTicketExchange::CallbackItemGetList), GameServer::eRetry::None);
}

void CommonTicketExchange::CallbackItemGetList(ItemsReply& reply) {
    kit::ShowBusy(false);
    if (ResultOf(reply) != GameServer::eResult::SUCCESS) {
        m_Frame->Modal().OpenMessage(kConnectionErrorText);
        m_State = eState::eErrorItemGetList;
        return;
    }
    // The store is replaced before RefreshCells, so that the cells are drawn from the new counts.
    // ShowList then passes through the fade state, which is where the blocker is lifted.
    if (ItemParam::Instance) ItemParam::Instance->SetItemList(reply.items);
    m_Frame->Modal().End();
    m_Frame->RefreshCells();
    ShowList();
}

void CommonTicketExchange::OnClickGachaTicketListButton() {
    if (m_State != eState::eMain || !m_Frame->IsMain() || !m_GachaTicketTableWindow) return;
    // The lookup hands out plain pointers to items that the store holds, and null for one it
    // lacks. The result is a vector of items by value, which the table window is then set up with.
    const std::vector<RDHTypes::DeckItem> tickets =
        ShopGachaTicketTableWindow::HeldTickets([](int itemId) -> const RDHTypes::DeckItem* {
            return ItemParam::Instance ? ItemParam::Instance->Get(itemId).get() : nullptr;
        });
    if (tickets.empty()) {
        m_Frame->Modal().OpenMessage(GameMessage::Get(Msg::GachaPlayShortTicket));
        m_State = eState::eWaitNotHaveTicketError;
        return;
    }
    m_GachaTicketTableWindow->Setup(tickets);
    m_Frame->Modal().Open(*m_GachaTicketTableWindow);
    m_State = eState::eWaitCloseGachaTicketTableWindow;
}

void CommonTicketExchange::UpdateOwnState() {
    switch (m_State) {
        case eState::eWaitNotHaveTicketError:
            if (m_Frame->Modal().MessageDone()) m_State = eState::eMain;
            return;
        case eState::eWaitCloseGachaTicketTableWindow:
            // This state is entered only after OnClickGachaTicketListButton has found the table
            // window present, so it is used here without another test.
            if (m_Frame->Modal().Answer(*m_GachaTicketTableWindow)) m_State = eState::eMain;
            return;
        case eState::eWaitConvertInfoConfirm: {
            CommonFitToTextConfirmWindow& window = *CommonFitToTextConfirmWindow::Instance;
            if (m_Frame->Modal().Answer(window, &CommonFitToTextConfirmWindow::IsPushButton, {true})) KickItemGetList();
            return;
        }
        case eState::eErrorItemGetList:
            // The items are asked for again after every failure.
            if (m_Frame->Modal().MessageDone(true)) KickItemGetList();
            return;
        default: return;
    }
}

// ---- The flow

void ExchangeFlow::OpenNoConfirm(Ref<SceneObject> editObject, Ref<Label> label, bool returnBackLoadAnim) {
    // The window is not touched yet; it is prepared once the cover hides the screen. The answer is
    // reset so that the owner cannot read one from an earlier run.
    m_Answer = eAnswer::eNone;
    m_EditObject = std::move(editObject);
    m_Label = std::move(label);
    m_bReturnBackLoadAnim = returnBackLoadAnim;
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    if (Cover()) Cover()->FadeIn(true);
    m_State = eState::eWaitLoadAnim;
}

void ExchangeFlow::OpenNoConfirm(Ref<SceneObject> editObject, Ref<Label> label, std::function<void()> returnBack,
                                 bool returnBackLoadAnim) {
    m_returnBackCallback = std::move(returnBack);
    OpenNoConfirm(std::move(editObject), std::move(label), returnBackLoadAnim);
}

void ExchangeFlow::UpdateMain() {
    const Ref<ExchangeWindow> window = Window();
    switch (m_State) {
        case eState::eWaitLoadAnim:
            // The caller is hidden and the window opened only behind a complete cover, so the
            // player does not see the change.
            if (Cover() && !Cover()->IsEndFadeIn()) return;
            if (!window) {
                // A castle scene without the window: the caller comes back at once.
                ShowCaller();
                // The answer stays eNone on this path, so an owner that reads it after IsEnd can
                // tell that no exchange took place.
                m_State = eState::eWaitLoadAnimOpen;
                return;
            }
            if (m_EditObject) m_EditObject->SetActive(false);
            window->Setup();
            window->Open();
            m_State = eState::eExchange;
            return;
        case eState::eExchange: return UpdateExchange();
        case eState::eWaitLoadAnimClose: return UpdateWaitLoadAnimClose();
        case eState::eWaitLoadAnimOpen:
            // A cover that is still fully in is told to lift, and the check is made again next
            // frame. With no cover, or one that has stopped playing, the flow ends.
            if (Cover() && Cover()->IsEndFadeIn()) {
                Cover()->FadeOut(true);
                return;
            }
            if (!Cover() || !Cover()->IsPlaying()) m_State = eState::eEnd;
            return;
        case eState::eNone:
        case eState::eEnd: return;
    }
}

void ExchangeFlow::UpdateExchange() {
    const Ref<ExchangeWindow> window = Window();
    if (!window) {
        m_State = eState::eWaitLoadAnimOpen;
        return;
    }
    // Reading the answer also clears it in the window, so one click is handled once.
    switch (window->GetAnswerState()) {
        case eAnswer::eNone: return;
        case eAnswer::eClose:
            m_Answer = eAnswer::eClose;
            // The caller is shown before the window closes, so the screen is already there behind
            // it.
            ShowCaller();
            window->Delete();
            window->Close();
            m_State = eState::eWaitLoadAnimOpen;
            return;
        case eAnswer::eBack:
            m_Answer = eAnswer::eBack;
            window->Delete();
            // With the load animation the window stays open until the cover has come, and
            // UpdateWaitLoadAnimClose does the swap. Without it the swap happens here at once.
            if (m_bReturnBackLoadAnim) {
                if (Cover()) Cover()->FadeIn(true);
                m_State = eState::eWaitLoadAnimClose;
            } else {
                ShowCaller();
                window->Close();
                m_State = eState::eWaitLoadAnimOpen;
            }
            // Runs for a return and not for a close. The next state is already set, so an action
            // that stops the cover is noticed by UpdateWaitLoadAnimClose on the next frame.
            if (m_returnBackCallback) m_returnBackCallback();
            return;
    }
}

void ExchangeFlow::UpdateWaitLoadAnimClose() {
    const Ref<ExchangeWindow> window = Window();
    if (Cover() && Cover()->IsEndFadeIn()) {
        ShowCaller();
        // This branch repeats each frame until the window has closed. Close is called only in the
        // eOpen state, so a closing already under way is not started again, and the cover lifts
        // after isOpen turns false.
        if (window && window->GetWindowState() == CommonWindowController::eWindowState::eOpen) window->Close();
        if (window && window->isOpen()) return;
        Cover()->FadeOut(true);
        m_State = eState::eWaitLoadAnimOpen;
    } else if (!Cover() || !Cover()->IsPlaying()) {
        // The cover was stopped by someone else before it had come (the gear enhancement's return action lifts it as
        // its entry ends): the window goes and the caller comes back without waiting.
        ShowCaller();
        if (window && window->GetWindowState() == CommonWindowController::eWindowState::eOpen) window->Close();
        m_State = eState::eWaitLoadAnimOpen;
    }
}

void ExchangeFlow::ShowCaller() {
    if (m_EditObject) m_EditObject->SetActive(true);
    RefreshLabel();
}

void ExchangeFlow::RefreshLabel() {
    // Battle points may have been spent in the exchange, so the label is written anew from the
    // player data whenever the caller comes back.
    if (m_Label) m_Label->SetText(std::to_string(PlayerData().battlePoint));
}

}  // namespace tw
