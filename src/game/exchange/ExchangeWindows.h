// The battle-point and ticket exchanges: windows of the castle scene that a screen opens over itself through a flow,
// which covers the screen, hides it while the exchange is open and brings it back.
#pragma once

#include <functional>

#include "game/core/screens/ExchangeRun.h"
#include "game/exchange/ExchangeShopFrame.h"
#include "game/ui/CommonWindowController.h"

namespace tw {

class Atlas;
class CastleEstateDispController;
class Label;
class ShopGachaTicketTableWindow;
struct ItemsReply;
struct RDHBattle_Point_ShopGet_List;
struct RDHTicket_ShopGet_List;

/// What the two exchange windows share: they fetch their icons and their list each time they open, show the goods
/// through the frame, and answer how the player left. The battle-point one also holds the atlases that every
/// exchange's cells draw from.
class ExchangeWindow : public CommonWindowController {
    COMPONENT(ExchangeWindow, CommonWindowController);

public:
    using eAnswerState = ExchangeRun::eAnswer;
    enum class eState {
        eIdle,
        eMain,
        eLoadTexture,
        eGetListRequest,
        eGetListResponseWait,
        eWaitOpenLoadAnim,
        eGetListError,
        eWaitConvertInfoConfirm,
        eWaitItemGetList,
        eErrorItemGetList,
        eWaitNotHaveTicketError,
        eWaitCloseGachaTicketTableWindow,
    };

    /// Prepares the window before the flow opens it.
    void Setup();
    /// Read once.
    eAnswerState GetAnswerState() { return std::exchange(m_AnswerState, eAnswerState::eNone); }
    void Delete() { m_State = eState::eMain; }
    eState GetState() const { return m_State; }
    ExchangeShopFrame& Frame() { return *m_Frame; }

    void OnClickReturnButton();
    void OnClickCloseButton();

protected:
    void UpdateMain() override;
    void BeforeOpen() override;
    void JustOpen() override;
    void BeforeClose() override;
    void JustClose() override;

    /// Sends the exchange's list request.
    virtual void KickGetList() = 0;
    virtual exchange::eCurrency Currency() const = 0;
    virtual ExchangeShopFrame::TabLayout Layout() const = 0;
    /// The states of the ticket exchange alone; nothing here.
    virtual void UpdateOwnState() {}

    void ListFailed(GameServer::eResult result);
    void ListFailed(const std::string& text);
    /// The list is shown: the cover goes and the player may choose.
    void ShowList();

    eState m_State = eState::eMain;
    eAnswerState m_AnswerState = eAnswerState::eNone;
    Ref<ExchangeShopFrame> m_Frame;
    Ref<SceneObject> m_TouchBlocker;
    Ref<CastleEstateDispController> m_CastleEstateDispController;

private:
    void UpdateLoadTexture();
};

/// The exchange of battle points, "黄金", for gear, commanders, buildings and items.
class CommonPointExchange : public ExchangeWindow {
    COMPONENT(CommonPointExchange, ExchangeWindow);

public:
    enum class eTab { eLimit, eLimit2, eNormal, eBuilding, eOther, eMax };
    static inline Ref<CommonPointExchange> Instance;

protected:
    void Awake() override;
    void OnDestroy() override;
    void KickGetList() override;
    exchange::eCurrency Currency() const override { return exchange::eCurrency::BattlePoints; }
    ExchangeShopFrame::TabLayout Layout() const override { return {}; }

private:
    void CallbackGetList(RDHBattle_Point_ShopGet_List& reply);
};

/// The exchange of tickets for goods. Each shop names the ticket that it takes. The list reply may tell that tickets
/// of the player's expired and what they became; the window shows that and fetches the player's items again.
class CommonTicketExchange : public ExchangeWindow {
    COMPONENT(CommonTicketExchange, ExchangeWindow);

public:
    enum class eTab { eLimit, eLimit2, eNormal, eMax };
    static inline Ref<CommonTicketExchange> Instance;
    static constexpr const char* NO_SHOP_TEXT = "現在開催中のショップはありません";

    /// The conversion's text, with the counts that the player holds now. It stops at the shorter of the two lists.
    static std::string ConvertText(const RDHTypes::ExpiredItemConvertInfo& info);

    /// Shows the gacha tickets that the player holds, or says that he holds none.
    void OnClickGachaTicketListButton();

protected:
    void Awake() override;
    void OnDestroy() override;
    void KickGetList() override;
    exchange::eCurrency Currency() const override { return exchange::eCurrency::Tickets; }
    ExchangeShopFrame::TabLayout Layout() const override;
    void UpdateOwnState() override;

private:
    void CallbackGetList(RDHTicket_ShopGet_List& reply);
    void KickItemGetList();
    void CallbackItemGetList(ItemsReply& reply);

    Ref<ShopGachaTicketTableWindow> m_GachaTicketTableWindow;
};

/// Runs an exchange window over the screen that owns the flow: the cover comes, the screen's object hides, the window
/// opens and, when the player leaves, the screen comes back with its label of battle points refreshed. The owner
/// starts it with OpenNoConfirm, runs UpdateMain every frame until IsEnd, and reads GetAnswer.
class ExchangeFlow : public ExchangeRun {
public:
    enum class eState { eNone, eWaitLoadAnim, eExchange, eWaitLoadAnimClose, eWaitLoadAnimOpen, eEnd };

    /// Keeps the return action that was given last.
    void OpenNoConfirm(Ref<SceneObject> editObject, Ref<Label> label, bool returnBackLoadAnim);
    void OpenNoConfirm(Ref<SceneObject> editObject, Ref<Label> label, std::function<void()> returnBack,
                       bool returnBackLoadAnim) override;
    void UpdateMain() override;
    bool IsEnd() const override { return m_State == eState::eEnd; }
    bool IsRunning() const { return m_State != eState::eNone && m_State != eState::eEnd; }
    eAnswer GetAnswer() const override { return m_Answer; }
    eState GetState() const { return m_State; }

protected:
    virtual Ref<ExchangeWindow> Window() const = 0;

private:
    void UpdateExchange();
    void UpdateWaitLoadAnimClose();
    void ShowCaller();
    void RefreshLabel();

    eState m_State = eState::eNone;
    eAnswer m_Answer = eAnswer::eNone;
    Ref<SceneObject> m_EditObject;
    Ref<Label> m_Label;
    bool m_bReturnBackLoadAnim = true;
    std::function<void()> m_returnBackCallback;
};

class PointExchangeFlow : public ExchangeFlow {
protected:
    Ref<ExchangeWindow> Window() const override { return CommonPointExchange::Instance; }
};

class TicketExchangeFlow : public ExchangeFlow {
protected:
    Ref<ExchangeWindow> Window() const override { return CommonTicketExchange::Instance; }
};

}  // namespace tw
