#pragma once

#include <string>

#include "engine/Component.h"
#include "game/api/Result.h"
#include "game/exchange/ExchangeItem.h"
#include "game/net/RequestId.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Label;
class RDHBase;
struct RDHBattle_Point_ShopBuy;
struct RDHRyo_ShopBuy;
struct RDHTicket_ShopBuy;

namespace exchange {

/// What an exchange is paid in, which names its requests, its currency and its shortage.
enum class eCurrency { Gems, BattlePoints, Tickets };

/// The error text of a refused purchase: a shortage of the shop's currency, a good that is gone, over or past its
/// limit, a failed transfer, or any other refusal with its code.
std::string ErrorMessage(eCurrency currency, GameServer::eResult result, const std::string& itemName,
                         const std::string& ticketName);

}  // namespace exchange

/// Asks whether to buy the chosen good, sends the purchase once, books the reply into the player's data and says how
/// it went. The screen fills it with SetOpenItemInfo, opens it and reads GetAnswer. A sold-out or locked good gets
/// only the OK button. The buttons do nothing while a purchase is under way.
class ExchangeConfirmWindow : public CommonWindowController {
    COMPONENT(ExchangeConfirmWindow, CommonWindowController);

public:
    enum class eAnswer { eNone, eShortRyo, eClose };
    enum class eState { eMain, eBuyRequest, eBuyResponseWait };

    void SetOpenItemInfo(const ExchangeItemPtr& item, exchange::eCurrency currency, int ticketID = 0);
    /// Read once.
    eAnswer GetAnswer() { return std::exchange(m_Answer, eAnswer::eNone); }
    /// A purchase reply has arrived since the window was filled.
    bool IsBuy() const { return m_bBuyFlag; }
    /// The last purchase reply was a success. It stays so until the next reply, also across fillings.
    bool IsBuySuccess() const { return m_bBuySuccess; }
    const std::string& GetMessage() const { return m_Message; }
    eState GetState() const { return m_State; }

protected:
    void UpdateMain() override;
    void BeforeOpen() override;
    void BeforeClose() override { m_Answer = eAnswer::eNone; }
    void JustClose() override;

private:
    // The buttons, which the layout's OnClickButton dispatches by name; they act only while the window waits.
    bool IsIdle() const;
    void OnButtonYes();
    void OnButtonNo() { Answer(); }
    void OnButtonClose() { Answer(); }
    void OnButtonConfirm() { Answer(); }
    void Answer();

    void KickBuy();
    void OnRyoBuy(RDHRyo_ShopBuy& reply);
    void OnPointBuy(RDHBattle_Point_ShopBuy& reply);
    void OnTicketBuy(RDHTicket_ShopBuy& reply);
    template <class Reply>
    void OnReply(const Reply& reply);
    /// Books a successful reply of any of the three exchanges, then writes the user save.
    template <class Reply>
    void ApplyPurchase(const Reply& reply);
    void SetMessage(std::string text);
    void ShowOnlyOk(bool onlyOk);
    /// The question, or after a success the same words in the past.
    std::string QuestionText(bool bought) const;
    std::string CurrencyName() const;
    std::string CostText() const;

    eAnswer m_Answer = eAnswer::eNone;
    eState m_State = eState::eMain;
    Ref<SceneObject> m_TouchBlocker;
    Ref<Label> m_LabelMessageText;
    Ref<SceneObject> m_ButtonYes;
    Ref<SceneObject> m_ButtonNo;
    Ref<SceneObject> m_ButtonConfirm;
    ExchangeItemPtr m_ItemInfo;
    exchange::eCurrency m_Currency = exchange::eCurrency::Gems;
    int m_TicketID = 0;
    int m_ItemCount = 0;
    bool m_bBuyFlag = false;
    bool m_bBuySuccess = false;
    RequestId m_RequestId;
    std::string m_Message;
};

}  // namespace tw
