/*
 * Asks the player to confirm an exchange, sends it to the shop of the chosen currency and shows
 * the outcome in the same window. SetOpenItemInfo picks either the question or a plain notice. A
 * yes only changes the state; UpdateMain sees that, checks the price and lets KickBuy send the
 * request. The three reply handlers meet in OnReply, which shows an error or hands the reply to
 * ApplyPurchase to update the player's data. Buttons count only in the main state with the window
 * open, so a second press cannot send a second request meanwhile.
 */
#include "game/exchange/ExchangeConfirmWindow.h"

#include <fmt/format.h>

#include "game/api/ShopApi.h"
#include "game/core/ConnectionError.h"
#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/BuildingParam.h"
#include "game/master/CardData.h"
#include "game/master/GameMessage.h"
#include "game/master/GearData.h"
#include "game/master/item_param.h"
#include "game/ui/ItemParam.h"
#include "game/ui/ScreenKit.h"
#include "messages/exchange.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using eKey = GameMessage::eKeyword;

constexpr const char* kHeldCount = "\n現在の所持数：";

}  // namespace

namespace exchange {

// Picks the text for a failed exchange. A shortage that does not fit the currency, such as
// RYO_SHORTAGE on a ticket exchange, breaks out of the switch and gets the general text with its
// error code.
std::string ErrorMessage(exchange::eCurrency currency, GameServer::eResult result, const std::string& itemName,
                         const std::string& ticketName) {
    using exchange::eCurrency;
    using GameServer::eResult;
    switch (result) {
        case eResult::ERROR: return kConnectionErrorText;
        case eResult::RYO_SHORTAGE:
            if (currency != eCurrency::Gems) break;
            return GameMessage::Get(Msg::GoldShopErrorMessageText1);
        case eResult::BATTLEPOINT_SHORTAGE:
            // Only gems are ruled out, so a ticket exchange can end with this text too.
            if (currency == eCurrency::Gems) break;
            return GameMessage::Get(Msg::GoldShopErrorMessageText1);
        case eResult::COMMON_ITEM_SHORTAGE:
            if (currency != eCurrency::Tickets) break;
            return ticketName + "が足りません";
        case eResult::BATTLEPOINTSHOP_ITEM_NOT_EXIST:
            return itemName + GameMessage::Get(Msg::GoldShopErrorMessageText2);
        case eResult::BATTLEPOINTSHOP_ITEM_EXPIRED: return itemName + GameMessage::Get(Msg::GoldShopErrorMessageText3);
        case eResult::BATTLEPOINTSHOP_ITEM_BUY_LIMIT:
            return itemName + GameMessage::Get(Msg::GoldShopErrorMessageText4);
        default: break;
    }
    return fmt::format("交換エラーが発生しました。\nエラーコード:{}", static_cast<int>(result));
}

}  // namespace exchange

DEFINE_COMPONENT(ExchangeConfirmWindow) {
    BINDS(m_TouchBlocker, m_LabelMessageText, m_ButtonYes, m_ButtonNo, m_ButtonConfirm);
    BUTTONS(OnClickButton, ButtonYes, ButtonNo, ButtonClose, ButtonConfirm);
}

void ExchangeConfirmWindow::SetOpenItemInfo(const ExchangeItemPtr& item, exchange::eCurrency currency, int ticketID) {
    m_bBuyFlag = false;
    m_ItemInfo = item;
    m_Currency = currency;
    m_TicketID = ticketID;
    if (!item || !item->m_Item) return;
    // A lock does not hold back an exchange for gems. For an item that is both locked and sold
    // out, the sold-out text wins below.
    const bool locked = currency != exchange::eCurrency::Gems && item->m_bLock;
    if (item->IsSoldOut() || locked) {
        SetMessage(
            GameMessage::Get(item->IsSoldOut() ? Msg::GoldShopDialogSoldOutText : Msg::GoldShopDialogItemLockText));
        ShowOnlyOk(true);
        return;
    }
    std::string text = QuestionText(false);
    if (item->m_Item->kind == GameServer::ePresentKind::GEAR) {
        // The count is kept in the member because ApplyPurchase needs the number from before the
        // exchange: 4 held gear shows as 4 here and as 4→5 afterwards.
        m_ItemCount = exchange::HeldGearCount(*item->m_Item);
        text += kHeldCount + std::to_string(m_ItemCount);
    }
    SetMessage(std::move(text));
    ShowOnlyOk(false);
}

std::string ExchangeConfirmWindow::CurrencyName() const {
    using exchange::eCurrency;
    switch (m_Currency) {
        case eCurrency::Gems: return "宝玉";
        case eCurrency::BattlePoints: return "黄金";
        case eCurrency::Tickets: return ItemParam::GetItemName(m_TicketID);
    }
    return {};
}

std::string ExchangeConfirmWindow::CostText() const {
    const std::string cost = std::to_string(m_ItemInfo->m_Item->cost);
    // Tickets take a counter word after the number, so a cost of 3 reads 3枚; the other currencies
    // show the bare number.
    return m_Currency == exchange::eCurrency::Tickets ? cost + "枚" : cost;
}

// The question and the confirmation fill the same three placeholders, so both message templates
// must keep STR1 as the currency, STR2 as the cost and STR3 as the item. The item must be set
// before this is called.
std::string ExchangeConfirmWindow::QuestionText(bool bought) const {
    return GameMessage::Get(
        bought ? Msg::ExchangeBuyConfirm : Msg::ExchangeConfirm,
        {{eKey::STR1, CurrencyName()}, {eKey::STR2, CostText()}, {eKey::STR3, m_ItemInfo->m_Item->name}});
}

void ExchangeConfirmWindow::SetMessage(std::string text) {
    m_Message = std::move(text);
    m_LabelMessageText->SetText(m_Message);
}

void ExchangeConfirmWindow::ShowOnlyOk(bool onlyOk) {
    m_ButtonYes->SetActive(!onlyOk);
    m_ButtonNo->SetActive(!onlyOk);
    m_ButtonConfirm->SetActive(onlyOk);
}

// Both button handlers pass through this test, so a press while a request is under way, or while
// the window is not fully open, is dropped.
bool ExchangeConfirmWindow::IsIdle() const {
    return m_State == eState::eMain && GetWindowState() == eWindowState::eOpen;
}

void ExchangeConfirmWindow::OnButtonYes() {
    // Only leaves a mark; the price check and the request happen in UpdateMain.
    if (IsIdle()) m_State = eState::eBuyRequest;
}

void ExchangeConfirmWindow::Answer() {
    if (IsIdle()) m_Answer = eAnswer::eClose;
}

void ExchangeConfirmWindow::BeforeOpen() {
    // Clears what the previous opening left, so that an old answer is not taken for a new one.
    m_Answer = eAnswer::eNone;
    m_State = eState::eMain;
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
}

void ExchangeConfirmWindow::JustClose() {
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
}

void ExchangeConfirmWindow::UpdateMain() {
    if (m_State != eState::eBuyRequest) return;
    const int cost = m_ItemInfo->m_Item->cost;
    // Only gems are counted here; the server checks every currency.
    if (m_Currency == exchange::eCurrency::Gems && cost >= 1 && cost > PlayerData().ryo) {
        m_Answer = eAnswer::eShortRyo;
        m_State = eState::eMain;
        return;
    }
    KickBuy();
}

template <class Reply>
void ExchangeConfirmWindow::OnReply(const Reply& reply) {
    using GameServer::eResult;
    kit::ShowBusy(false);
    // A failed connection is turned into ERROR first, so the code below has a single value to
    // test.
    const eResult result = reply.IsErrorHappened() ? eResult::ERROR : reply.GetResult();
    // The id keeper is told whether the result was ERROR; a refusal such as a shortage counts as a
    // proper answer.
    m_RequestId.Answered(result == eResult::ERROR);
    if (result != eResult::SUCCESS) {
        SetMessage(exchange::ErrorMessage(m_Currency, result, m_ItemInfo->m_Item->name, CurrencyName()));
        m_bBuySuccess = false;
    } else {
        ApplyPurchase(reply);
    }
    // Success and failure both end with the single confirm button, so another exchange needs a new
    // SetOpenItemInfo to bring back yes and no.
    ShowOnlyOk(true);
    m_bBuyFlag = true;
    m_State = eState::eMain;
}

template <class Reply>
void ExchangeConfirmWindow::ApplyPurchase(const Reply& reply) {
    RDHTypes::ExchangeShopItem& good = *m_ItemInfo->m_Item;
    std::string text = QuestionText(true);
    if (good.kind == GameServer::ePresentKind::GEAR)
        text += fmt::format("{}{}→{}", kHeldCount, m_ItemCount, m_ItemCount + 1);
    if (good.kind == GameServer::ePresentKind::BUILDING) {
        if (const BuildingParam::Ptr row = BuildingParam::Get(good.itemId))
            text += "\n" + row->m_Name + "が建てられるようになりました。";
    }
    SetMessage(std::move(text));
    exchange::CountPurchase(good);

    UserDataManager& user = UserDataManager::Instance();
    // Each balance is written only when the reply type has that field, decided at compile time.
    // This lets one template serve all three replies, and a balance that a reply does not carry
    // stays as it is.
    if constexpr (requires { reply.ryo; }) user.GetPlayerDataManager().ryo = reply.ryo;
    if constexpr (requires { reply.battle_point; }) user.GetPlayerDataManager().UpdateBattlePoint(reply.battle_point);
    if constexpr (requires { reply.ticket; }) {
        if (ItemParam::Instance) ItemParam::Instance->Set({reply.ticket});
    }
    CardManager& cards = user.GetCardManager();
    for (const RDHTypes::DeckCard& card : reply.commanders) {
        // One shared object goes to both calls, so the favourite handling works on the very card
        // that was added.
        const auto data = std::make_shared<CardData>(card);
        cards.Add(data);
        cards.AddAutoFavorite(data);
    }
    for (const RDHTypes::DeckGear& gear : reply.gears) user.GetGearManager().Add(std::make_shared<GearData>(gear));
    user.GetBuildingLockManager().OnBuyBuilding(reply);
    m_bBuySuccess = true;
    // What was bought is kept on the device at once, so that a quit now does not lose it.
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().Save(0);
}

// Bind needs a plain member function for each reply type; the work itself is in the shared
// template.
void ExchangeConfirmWindow::OnRyoBuy(RDHRyo_ShopBuy& reply) {
    OnReply(reply);
}

void ExchangeConfirmWindow::OnPointBuy(RDHBattle_Point_ShopBuy& reply) {
    OnReply(reply);
}

void ExchangeConfirmWindow::OnTicketBuy(RDHTicket_ShopBuy& reply) {
    OnReply(reply);
}

void ExchangeConfirmWindow::KickBuy() {
    using exchange::eCurrency;
    using GameServer::eRetry;
    // The state and the busy display are set before the request goes out, because OnReply resets
    // both when the answer arrives.
    m_State = eState::eBuyResponseWait;
    kit::ShowBusy(true);
    const int shopId = m_ItemInfo->m_nShopID;
    const int goodId = m_ItemInfo->m_Item->id;
    // The key joins currency, shop and good, so the request id belongs to this one purchase: shop
    // 3 and good 12 give a key that ends in /3/12.
    const std::string what = fmt::format("{}/{}/{}", static_cast<int>(m_Currency), shopId, goodId);
    const BuyBody body{.shopId = shopId, .id = goodId, .requestId = m_RequestId.For(what)};
    switch (m_Currency) {
        case eCurrency::Gems:
            return GameServer::Ryo_Shop::Buy(Bind(this, &ExchangeConfirmWindow::OnRyoBuy), body, eRetry::None);
        case eCurrency::BattlePoints:
            return GameServer::Battle_Point_Shop::Buy(Bind(this, &ExchangeConfirmWindow::OnPointBuy), body,
                                                      eRetry::None);
        case eCurrency::Tickets:
            return GameServer::Ticket_Shop::Buy(Bind(this, &ExchangeConfirmWindow::OnTicketBuy), body, eRetry::None);
    }
}

}  // namespace tw
