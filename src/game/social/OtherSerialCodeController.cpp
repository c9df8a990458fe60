/*
 * Runs the entry of a serial code: the input window takes the code, the server is asked to redeem
 * it, and the granted presents are shown one after another in the reward window. The controller's
 * state links the steps, with UpdateMain polling the windows and CallbackPromotionEnterCode
 * leading from the request to the rewards. The reply is kept in a member because the rewards are
 * shown over many frames. Granted presents also go into the global present list, even when the
 * flow was aborted before the reply came.
 */
#include "game/social/OtherSerialCodeController.h"

#include <fmt/format.h>

#include "base/Text.h"
#include "game/cards/UnitUtil.h"
#include "game/data/GlobalData.h"
#include "game/master/AreaParam.h"
#include "game/master/BGParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/CardParam.h"
#include "game/net/GameServer.h"
#include "widgets/Button.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"
#include "widgets/TextInput.h"

namespace tw {
namespace {

using Kind = GameServer::ePresentKind;

constexpr const char* kInputHint = "タップして入力";

/// "before" + name + "after", or empty for a row that the table lacks.
template <class Row>
std::string Named(const Row& row, const char* before, const char* after) {
    // With before "背景『", after "』開放" and a row named "城", this gives "背景『城』開放".
    return row ? before + row->m_Name + after : std::string();
}

}  // namespace

// ---- The input window

DEFINE_COMPONENT(OtherSerialCodeInputWindow) {
    BINDS(m_Input, m_DecideButton);
    BUTTONS(OnClickButton, ButtonClose, ButtonConfirm);
}

void OtherSerialCodeInputWindow::BeforeOpen() {
    m_Answer = eAnswer::eNone;
    m_Input->SetText("");
    m_Input->SetHint(kInputHint);
    m_Input->SetLimit(CODE_LENGTH);
    // The field has just been emptied, so the button starts disabled and UpdateMain enables it
    // once the length fits.
    m_DecideButton->SetAvailable(false);
}

void OtherSerialCodeInputWindow::UpdateMain() {
    // Checked again on every update, so deleting a character disables the button again. Only a
    // code of exactly CODE_LENGTH can be confirmed.
    m_DecideButton->SetAvailable(Text::Length(m_Input->Text()) == CODE_LENGTH);
}

std::string OtherSerialCodeInputWindow::GetInputedCode() const {
    return m_Input->Text();
}

// ---- The reward window

DEFINE_COMPONENT(OtherserialCodeRewardWindow) {
    BINDS(m_LabelTitle, m_LabelItem, m_ParamObject, m_SpriteParamIcon, m_LabelParamNum);
    BUTTONS(OnClickButton, ButtonConfirm);
}

void OtherserialCodeRewardWindow::UpdateData(const RDHTypes::PresentBox& present) {
    // Both parts are cleared first, so that nothing of the previous present stays on show.
    m_LabelTitle->SetText(present.title);
    m_LabelItem->SetText("");
    m_LabelParamNum->SetText("");
    const int id = present.itemId;
    // Currencies show an icon and a number in place of the text line. The object is switched on
    // here and off below for the other kinds, as the same window serves each present in turn.
    const auto currency = [&](const char* icon) {
        m_ParamObject->SetActive(true);
        m_LabelItem->Object()->SetActive(false);
        m_SpriteParamIcon->SetSpriteName(icon);
        m_LabelParamNum->SetText(std::to_string(present.amount));
    };
    // The three currencies return from this switch, so the second one runs only for kinds shown as
    // text.
    switch (present.kind) {
        case Kind::ZENI: return currency("UI_main_zeni_L_00");
        case Kind::FOOD: return currency("UI_main_kome_L_00");
        case Kind::RYO: return currency("UI_main_window_ryo_00");
        default: break;
    }
    m_ParamObject->SetActive(false);
    m_LabelItem->Object()->SetActive(true);
    switch (present.kind) {
        case Kind::FRIEND_POINT: return m_LabelItem->SetText(fmt::format("ガチャP : {}", present.amount));
        case Kind::BUILDING: return m_LabelItem->SetText(Named(BuildingParam::Get(id), "建物『", "』開放"));
        case Kind::SPECIALITY: return m_LabelItem->SetText(Named(SpecialityParam::Get(id), "特産品『", "』獲得"));
        case Kind::COMMANDER: {
            const auto card = CardParam::Get(id);
            // A card that the table lacks leaves the line empty, as it was cleared above; the
            // title still shows.
            if (card)
                m_LabelItem->SetText(
                    fmt::format("{}{} x {}", card->m_Name, UnitUtil::RarityName(card->m_Rarity, 0), present.amount));
            return;
        }
        case Kind::BACKGROUND: return m_LabelItem->SetText(Named(BGParam::Get(id), "背景『", "』開放"));
        case Kind::EFFECT: return m_LabelItem->SetText(Named(CastleEffectParam::Get(id), "演出『", "』開放"));
        default: return;
    }
}

// ---- The flow

DEFINE_COMPONENT(OtherSerialCodeController) {
    BINDS(m_InputWindow, m_RewardWindow, m_TouchBlocker);
}

void OtherSerialCodeController::Awake() {
    m_Modal.SetBlocker(m_TouchBlocker);
}

void OtherSerialCodeController::Begin() {
    // Over the menu, as its other windows are.
    m_Modal.Open(*m_InputWindow, ScreenModal::eLayer::UiFrontGame);
    m_State = eState::eWaitInput;
}

void OtherSerialCodeController::UpdateMain() {
    using Input = OtherSerialCodeInputWindow::eAnswer;
    switch (m_State) {
        case eState::eWaitInput: {
            // The code is read as the window answers, before its closing empties the field.
            const auto answer = m_Modal.Answer(*m_InputWindow,
                                               [this](OtherSerialCodeInputWindow& window) {
                                                   const Input said = window.GetAnswer();
                                                   if (said == Input::eDecide) m_Code = window.GetInputedCode();
                                                   return said;
                                               },
                                               {Input::eDecide});
            if (!answer) return;
            if (*answer != Input::eDecide) {
                m_State = eState::eEnd;
                return;
            }
            return KickPromotionEnterCode(m_Code);
        }
        case eState::eInitRewardConfirm: return ShowNextReward();
        case eState::eRewardConfirm:
            // Confirming goes back to eInitRewardConfirm, so the next present, or the end, follows
            // on the next update.
            if (m_Modal.Answer(*m_RewardWindow, {OtherserialCodeRewardWindow::eAnswer::eConfirm})) {
                m_State = eState::eInitRewardConfirm;
            }
            return;
        case eState::eIdle:
        case eState::eWaitPromotionEnterCode:
        case eState::eEnd: return;
    }
}

void OtherSerialCodeController::KickPromotionEnterCode(const std::string& code) {
    kit::ShowBusy(true);
    m_State = eState::eWaitPromotionEnterCode;
    GameServer::Promotion::Enter_Code(Bind(this, &OtherSerialCodeController::CallbackPromotionEnterCode),
                                      {.code = code}, GameServer::eRetry::DialogCancel);
}

// Can be called in any state. The busy sign is taken down only while a request is out, and the
// idle state set at the end tells a late reply that its entry is over.
void OtherSerialCodeController::Abort() {
    if (m_State == eState::eIdle) return;
    if (m_State == eState::eWaitPromotionEnterCode) kit::ShowBusy(false);
    // The casts give the two window types a common pointer type, which the list in the loop needs.
    for (CommonWindowController* window : {static_cast<CommonWindowController*>(m_InputWindow.Get()),
                                           static_cast<CommonWindowController*>(m_RewardWindow.Get())}) {
        if (window && window->isOpen()) window->CloseImmediate();
    }
    m_Modal.End();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_State = eState::eIdle;
}

void OtherSerialCodeController::CallbackPromotionEnterCode(NewPresentsReply& reply) {
    // Taken before anything changes the state. Abort has already removed the busy sign for an
    // ended entry, so it is not touched again here.
    const bool ended = m_State != eState::eWaitPromotionEnterCode;
    if (!ended) kit::ShowBusy(false);
    m_RDHPromotionEnterCode = reply;
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        if (ended) return;
        m_Modal.End();
        m_State = eState::eEnd;
        return;
    }
    // The granted presents are in the box before the first of them is shown.
    auto& box = GlobalData::GetInstance().presentList;
    box.insert(box.end(), reply.players_present_box_entries.begin(), reply.players_present_box_entries.end());
    // An entry ended meanwhile keeps the presents and shows nothing.
    if (ended) return;
    // ShowNextReward counts up before it reads, so -1 makes it start at entry 0.
    m_CurrentRewardIndex = -1;
    m_State = eState::eInitRewardConfirm;
}

void OtherSerialCodeController::ShowNextReward() {
    const auto& granted = m_RDHPromotionEnterCode.players_present_box_entries;
    ++m_CurrentRewardIndex;
    // With two presents, indexes 0 and 1 are shown and 2 ends the flow. An empty grant ends on the
    // first call, without opening the reward window.
    if (m_CurrentRewardIndex >= static_cast<int>(granted.size())) {
        m_Modal.End();
        m_State = eState::eEnd;
        return;
    }
    // The window is filled before it opens, so it does not appear with the previous present.
    m_RewardWindow->UpdateData(*granted[static_cast<size_t>(m_CurrentRewardIndex)]);
    m_Modal.Open(*m_RewardWindow, ScreenModal::eLayer::UiFrontGame);
    m_State = eState::eRewardConfirm;
}

}  // namespace tw
