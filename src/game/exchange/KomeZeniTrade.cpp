/*
 * Trades rice (kome) for coins (zeni) and back at rates fetched from the merchant. The manager
 * fetches the rates, opens the amount window, hands its amounts to the confirmation window and
 * returns to its main state when that closes. The windows only record an answer; the manager polls
 * it each frame and decides what comes next. The trade itself is sent by the confirmation window,
 * which changes the player's holdings after the server reports success.
 */
#include "game/exchange/KomeZeniTrade.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "base/Number.h"
#include "game/api/ShopApi.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/ui/CastleEstateDispController.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/castle_hints.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

namespace tw {
namespace {

constexpr Color kWholeHolding{1, 0, 0, 1};
constexpr Color kPartOfHolding{1, 1, 1, 1};
// The server's rates are per single unit. CallbackGetList multiplies them by this for display, and
// Yield divides by it again.
constexpr float kPer = 100;

/// The step buttons, by the names of their objects, which the adding and the taking buttons share.
constexpr std::array<std::pair<std::string_view, int64_t>, 6> kSteps{{{"Button1", 1},
                                                                      {"Button10", 10},
                                                                      {"Button100", 100},
                                                                      {"Button1000", 1000},
                                                                      {"Button10000", 10000},
                                                                      {"Button100000", 100000}}};

// Names are compared whole, so "Button10" does not match "Button100". A missing button or an
// unknown name gives 0, which leaves the amount as it was.
int64_t StepOf(const Ref<SceneObject>& button) {
    if (!button) return 0;
    const auto step =
        std::ranges::find(kSteps, std::string_view(button->Name()), &std::pair<std::string_view, int64_t>::first);
    return step == kSteps.end() ? 0 : step->second;
}

}  // namespace

namespace merchant {

// The fraction is dropped, not rounded. At a rate of 50 per 100, giving 3 yields 1 and giving 1
// yields 0.
int64_t Yield(int64_t given, float ratePer100) {
    const float perOne = ratePer100 / kPer;
    return static_cast<int64_t>(static_cast<float>(given) * perOne);
}

int64_t Stepped(int64_t given, int64_t step, int64_t holding) {
    // With 950 held and 900 given, a step of 100 stops at 950; with 5 given, a step of -10 stops
    // at 0. A negative holding is raised to 0 because std::clamp needs its upper bound to be no
    // less than its lower one.
    return std::clamp<int64_t>(given + step, 0, std::max<int64_t>(holding, 0));
}

std::string TradeText(merchant::TradeType type, int64_t given, int64_t received, bool done) {
    // The type names what the player gives, so Kome means rice out and coins in. The flag done
    // changes just the ending, from a question to a report.
    const bool rice = type == merchant::TradeType::Kome;
    return fmt::format("{}[00bfff] {} [ffffff]と、{}[ff8000] {} [ffffff]を\n{}", rice ? "米" : "銭", given,
                       rice ? "銭" : "米", received, done ? "交換しました。" : "交換しますか？");
}

int64_t Holding(merchant::TradeType type) {
    const PlayerDataManager& player = PlayerData();
    return type == merchant::TradeType::Zeni ? player.zeni : player.kome;
}

}  // namespace merchant

// ---- The amount window

DEFINE_COMPONENT(KomeZeniTradeWindow) {
    BINDS(m_LabelOutputValue, m_LabelOutputText, m_LabelInputValue, m_LabelInputText, m_ButtonTrade,
          m_CastleEstateDispController, m_Money, m_Meal);
    HANDLERS(OnClickAddButton, OnClickSubButton);
    BUTTONS(OnClickButton, ButtonClose, ButtonTrade);
}

void KomeZeniTradeWindow::Setup(merchant::TradeType type, float rate) {
    m_CastleEstateDispController->Setup();
    m_TradeType = type;
    m_fTradeRate = rate;
    m_Answer = eAnswer::eNone;
    // With the shown value equal to the target, UpdateMain has nothing to count and writes
    // nothing, which is why the output label is set to "0" by hand below.
    m_InputValue = m_OutputValue = m_OldOutputValue = m_DispOutputValue = 0;
    m_TimeCount = 0;
    const bool rice = type == merchant::TradeType::Kome;
    m_LabelOutputText->SetText(rice ? "銭を貰う" : "米を貰う");
    m_LabelInputText->SetText(rice ? "米を渡す" : "銭を渡す");
    (rice ? m_Money : m_Meal)->SetLocalPosition(UPPER_PICTURE);
    (rice ? m_Meal : m_Money)->SetLocalPosition(LOWER_PICTURE);
    m_LabelOutputValue->SetText("0");
    updateLabelText();
}

void KomeZeniTradeWindow::JustOpen() {
    updateLabelText();
}

void KomeZeniTradeWindow::OnClickAddButton(Ref<SceneObject> button) {
    Step(button, 1);
}

void KomeZeniTradeWindow::OnClickSubButton(Ref<SceneObject> button) {
    Step(button, -1);
}

void KomeZeniTradeWindow::Step(const Ref<SceneObject>& button, int sign) {
    // Clicks that come while the window is still opening or already closing are ignored.
    if (GetWindowState() != eWindowState::eOpen) return;
    m_InputValue = merchant::Stepped(m_InputValue, sign * StepOf(button), merchant::Holding(m_TradeType));
    updateLabelText();
}

void KomeZeniTradeWindow::updateLabelText() {
    // The count-up starts from the previous target, not from the number on the screen. If the
    // output goes from 0 to 50 and then to 80 while 30 is shown, the count continues from 50.
    m_OldOutputValue = m_OutputValue;
    m_OutputValue = merchant::Yield(m_InputValue, m_fTradeRate);
    m_TimeCount = 0;
    m_LabelInputValue->SetText(std::to_string(m_InputValue));
    // A player who holds nothing also sees the whole-holding colour, since 0 given equals 0 held.
    const bool whole = m_InputValue == merchant::Holding(m_TradeType);
    m_LabelInputValue->SetColor(whole ? kWholeHolding : kPartOfHolding);
    // Both sides must reach 1. At 50 per 100, an input of 1 yields 0, and the button stays off so
    // that nothing is given for no return.
    const bool tradable = m_InputValue >= 1 && m_OutputValue >= 1;
    if (const Ref<Button> trade = m_ButtonTrade->GetComponent<Button>()) {
        trade->SetAvailable(tradable);
        trade->UpdateColor(tradable, true);
    }
}

void KomeZeniTradeWindow::UpdateMain() {
    if (GetWindowState() != eWindowState::eOpen || m_DispOutputValue == m_OutputValue) return;
    const auto from = static_cast<float>(m_OldOutputValue);
    const auto to = static_cast<float>(m_OutputValue);
    // Moves in a straight line between the two targets: from 0 to 200, a time of 0.5 shows 100.
    // The time is advanced after drawing, so the first frame shows the starting value.
    m_DispOutputValue = static_cast<int64_t>(from + (to - from) * m_TimeCount);
    m_LabelOutputValue->SetText(std::to_string(m_DispOutputValue));
    m_TimeCount = std::min(m_TimeCount + COUNT_UP_STEP, 1.0f);
}

void KomeZeniTradeWindow::OnButtonClose() {
    if (GetWindowState() != eWindowState::eOpen) return;
    m_InputValue = m_OutputValue = 0;
    m_Answer = eAnswer::eClose;
}

void KomeZeniTradeWindow::OnButtonTrade() {
    // Checks the same limits as updateLabelText does for the button, so a press cannot pass an
    // empty trade on to the confirmation.
    if (GetWindowState() != eWindowState::eOpen || m_InputValue < 1 || m_OutputValue < 1) return;
    m_Answer = eAnswer::eTrade;
}

// ---- The confirmation

DEFINE_COMPONENT(KomeZeniTradeConfirmWindow) {
    BINDS(m_LabelText, m_ButtonConfirm, m_ButtonYes, m_ButtonNo);
    BUTTONS(OnClickButton, ButtonYes, ButtonNo, ButtonConfirm);
}

// Keeps its own copy of the amounts, so the figures in the question are the same ones that are
// sent, applied and reported later.
void KomeZeniTradeConfirmWindow::Setup(merchant::TradeType type, int64_t input, int64_t output) {
    m_TradeType = type;
    m_InputValue = input;
    m_OutputValue = output;
    m_bSending = false;
    m_ButtonConfirm->SetActive(false);
    m_ButtonYes->SetActive(true);
    m_ButtonNo->SetActive(true);
    m_LabelText->SetText(merchant::TradeText(type, input, output, false));
}

const std::string& KomeZeniTradeConfirmWindow::GetText() const {
    return m_LabelText->Text();
}

void KomeZeniTradeConfirmWindow::OnButtonYes() {
    if (GetWindowState() != eWindowState::eOpen || m_bSending) return;
    // Until the reply comes this flag holds back a second press and also the two buttons that
    // close the window.
    m_bSending = true;
    m_ButtonYes->SetActive(false);
    m_ButtonNo->SetActive(false);
    kit::ShowBusy(true);
    const bool rice = m_TradeType == merchant::TradeType::Kome;
    // The coins go under "ryo", as the merchant has always read them.
    const std::string what = fmt::format("{}/{}", rice ? "kome" : "zeni", m_InputValue);
    // One of the two amounts is 0: giving 500 coins sends kome 0 and ryo 500. The output is not
    // sent.
    GameServer::Merchant::Exchange(
        Bind(this, &KomeZeniTradeConfirmWindow::CallbackExchange),
        {.kome = rice ? m_InputValue : 0, .ryo = rice ? 0 : m_InputValue, .requestId = m_RequestId.For(what)},
        GameServer::eRetry::None);
}

void KomeZeniTradeConfirmWindow::CallbackExchange(RDHMerchantExchange& reply) {
    using GameServer::eResult;
    kit::ShowBusy(false);
    // Cleared before the result is looked at, so the confirm button can close the window after a
    // failure as well as after a trade.
    m_bSending = false;
    m_ButtonConfirm->SetActive(true);
    const eResult result = reply.IsErrorHappened() ? eResult::ERROR : reply.GetResult();
    // True is passed for an error only; a refusal with a code counts as an answer from the server.
    m_RequestId.Answered(result == eResult::ERROR);
    if (result != eResult::SUCCESS) {
        // Nothing was traded, and the text says so rather than what was asked.
        m_LabelText->SetText(result == eResult::ERROR
                                 ? std::string("通信エラーが発生しました。\n交換できませんでした。")
                                 : fmt::format("交換できませんでした（エラーコード:{}）", static_cast<int>(result)));
        return;
    }
    PlayerDataManager& player = PlayerData();
    // What passes the storehouse's limit is lost, as the merchant has always paid.
    if (m_TradeType == merchant::TradeType::Zeni) {
        // The holdings change by the amounts kept in this window, not by figures from the reply.
        // Giving 200 coins at 50 per 100 takes 200 coins and adds 100 rice.
        player.AddZeni(-m_InputValue);
        player.AddKome(m_OutputValue);
    } else {
        player.AddKome(-m_InputValue);
        player.AddZeni(m_OutputValue);
    }
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().Save(0);
    m_LabelText->SetText(merchant::TradeText(m_TradeType, m_InputValue, m_OutputValue, true));
}

// Closes nothing itself; the manager sees the answer in UpdateConfirm.
void KomeZeniTradeConfirmWindow::OnButtonNo() {
    if (GetWindowState() == eWindowState::eOpen && !m_bSending) m_Answer = eAnswer::eClose;
}

void KomeZeniTradeConfirmWindow::OnButtonConfirm() {
    if (GetWindowState() == eWindowState::eOpen && !m_bSending) m_Answer = eAnswer::eClose;
}

// ---- The screen

DEFINE_COMPONENT(KomeZeniTradeManager) {
    BINDS(m_LabelKomeTradeRate, m_LabelZeniTradeRate, m_Terop, m_KomeZeniTradeWindow, m_KomeZeniTradeConfirmWindow,
          m_CastleEstateDispController, m_TouchBlocker);
    SETTINGS(m_bShownAtLoad);
    HANDLERS(OnClickReturnButton, OnClickCloseButton, OnClickKomeTradeButton, OnClickZeniTradeButton);
}

void KomeZeniTradeManager::Awake() {
    Instance = Ref<KomeZeniTradeManager>(this);
    m_Modal.SetBlocker(m_TouchBlocker);
    Register(SCENE_NAME, Ref<SubSceneScreen>(this));
    // Comes after Instance and the scene name are registered, so the hidden screen can still be
    // found and opened later.
    if (!m_bShownAtLoad) Object()->SetActive(false);
}

void KomeZeniTradeManager::OnDestroy() {
    // An older screen must not clear the pointer once a newer one has taken it.
    if (Instance.Get() == this) Instance = {};
}

void KomeZeniTradeManager::DestructForReturnTitle() {
    Object()->Destroy();
    Instance = {};
}

void KomeZeniTradeManager::Setup() {
    m_Modal.End();
    m_Answer = eAnswer::eNone;
    m_State = eState::eWaitList;
    // The blocker and the busy sign hold the player off until CallbackGetList, which removes both
    // on success and on failure alike.
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    kit::ShowBusy(true);
    GameServer::Merchant::Getlist(Bind(this, &KomeZeniTradeManager::CallbackGetList), GameServer::eRetry::None);
}

void KomeZeniTradeManager::Delete() {
    m_State = eState::eMain;
    m_Answer = eAnswer::eNone;
}

// Reading does not clear the answer: the same move is reported until Setup or Delete resets it.
int KomeZeniTradeManager::GetMoveState() const {
    switch (m_Answer) {
        case eAnswer::eClose: return MOVE_MAIN;
        case eAnswer::eReturn: return MOVE_LIST;
        case eAnswer::eNone: break;
    }
    return MOVE_NONE;
}

void KomeZeniTradeManager::CallbackGetList(RDHMerchantGetlist& reply) {
    kit::ShowBusy(false);
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        m_Modal.OpenMessage("通信エラーが発生しました。");
        m_State = eState::eCommonError;
        return;
    }
    m_CastleEstateDispController->Setup();
    if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeOut(true);
    // A reply of 0.5 coins per rice is kept as 50, the figure shown per 100. The same value goes
    // to the amount window as its rate.
    m_fKomeTradeRate = reply.kome_zeni * kPer;
    m_fZeniTradeRate = reply.zeni_kome * kPer;
    m_LabelKomeTradeRate->SetText("100米あたり" + FormatNumber(m_fKomeTradeRate) + "銭");
    m_LabelZeniTradeRate->SetText("100銭あたり" + FormatNumber(m_fZeniTradeRate) + "米");
    m_Terop->SetText(GameMessage::Get(Msg::BottomText_KomeZeniTrade));
    m_State = eState::eMain;
}

void KomeZeniTradeManager::UpdateMain() {
    switch (m_State) {
        case eState::eCommonError:
            // After a failed fetch there are no rates to trade at, so dismissing the message
            // leaves the screen as the return button would.
            if (m_Modal.MessageDone()) m_Answer = eAnswer::eReturn;
            return;
        case eState::eOpenTradeWindow: return UpdateTradeWindow();
        case eState::eConfirm: return UpdateConfirm();
        case eState::eMain:
        case eState::eWaitList: return;
    }
}

void KomeZeniTradeManager::OnClickReturnButton() {
    if (m_State == eState::eMain) m_Answer = eAnswer::eReturn;
}

void KomeZeniTradeManager::OnClickCloseButton() {
    if (m_State == eState::eMain) m_Answer = eAnswer::eClose;
}

void KomeZeniTradeManager::OnClickKomeTradeButton() {
    // The eMain test keeps a second window from opening over the first, and keeps trades from
    // starting before the rates have arrived.
    if (m_State == eState::eMain) OpenTradeWindow(merchant::TradeType::Kome, m_fKomeTradeRate);
}

void KomeZeniTradeManager::OnClickZeniTradeButton() {
    if (m_State == eState::eMain) OpenTradeWindow(merchant::TradeType::Zeni, m_fZeniTradeRate);
}

void KomeZeniTradeManager::OpenTradeWindow(merchant::TradeType type, float rate) {
    // Remembered here because the confirmation is set up later, in UpdateTradeWindow, and needs
    // the same side.
    m_TradeType = type;
    m_KomeZeniTradeWindow->Setup(type, rate);
    m_Modal.Open(*m_KomeZeniTradeWindow);
    m_State = eState::eOpenTradeWindow;
}

void KomeZeniTradeManager::UpdateTradeWindow() {
    using eTrade = KomeZeniTradeWindow::eAnswer;
    const auto answer = m_Modal.Answer(*m_KomeZeniTradeWindow, {eTrade::eTrade});
    if (!answer) return;
    if (*answer != eTrade::eTrade) {
        m_State = eState::eMain;
        return;
    }
    // The amounts are still in the amount window at this point: its trade button leaves them
    // alone, while its close button sets them to 0.
    m_KomeZeniTradeConfirmWindow->Setup(m_TradeType, m_KomeZeniTradeWindow->GetInputValue(),
                                        m_KomeZeniTradeWindow->GetOutputValue());
    m_Modal.Open(*m_KomeZeniTradeConfirmWindow);
    m_State = eState::eConfirm;
}

void KomeZeniTradeManager::UpdateConfirm() {
    if (!m_Modal.Answer(*m_KomeZeniTradeConfirmWindow)) return;
    // Runs after a refusal or a failure too, since the answer does not tell whether a trade took
    // place; the holdings are then simply unchanged.
    m_CastleEstateDispController->UpdateDisp();
    m_State = eState::eMain;
}

}  // namespace tw
