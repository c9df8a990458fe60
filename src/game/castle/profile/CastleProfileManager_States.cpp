// The profile screen: the answers of its windows, and the replies of the server.
#include "base/Log.h"
#include "game/api/PlayerApi.h"
#include "game/castle/profile/CastleProfileManager.h"
#include "game/castle/profile/CastleProfileNameInputWindow.h"
#include "game/core/clsCommonDefine.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/net/eResultExtension.h"
#include "game/shop/UseGemConfirmWindow.h"
#include "game/title/TitleCorpsSelectWindow.h"
#include "game/title/TitlePrefSelectWindow.h"
#include "game/title/TitleSexSelectWindow.h"
#include "game/ui/ScreenKit.h"
#include "messages/castle_profile.h"
#include "widgets/Label.h"

namespace tw {

// Drives the profile screen frame by frame: UpdateMain picks the step for m_State, and a step with
// a window changes nothing until that window has answered. Changes of name, gender and prefecture
// meet in KickPlayerSet, and the player record takes them over only once the server has accepted
// them. A change of side passes through its own window and a gem confirmation, with a detour to
// the gem shop when the gems fall short. While a request is out UpdateMain does nothing, and the
// reply's callback sets the next state.
void CastleProfileManager::UpdateMain() {
    switch (m_State) {
        case eState::eWaitBattleGetRecord:
        case eState::eMain:
        case eState::eWaitPlayerSet:
        case eState::eWaitCorpsChange: return;
        case eState::ePointExchangeFlow: return UpdatePointExchangeFlow();
        case eState::eSetup: return UpdateSetup();
        case eState::eWaitInputName: return UpdateWaitInputName();
        case eState::eWaitInputSex: return UpdateWaitInputSex();
        case eState::eWaitInputPref: return UpdateWaitInputPref();
        case eState::eCommonMessage:
        case eState::eCorpsError: return UpdateMessage();
        case eState::eWaitInputCorps: return UpdateWaitInputCorps();
        case eState::eConfirmCorpsChange: return UpdateConfirmCorpsChange();
        case eState::eGemShopFlow: return UpdateGemShopFlow();
    }
}

// ---- Name, gender, prefecture ----

// A changed name, gender or prefecture keeps the screen dimmed through player/set and its message.
void CastleProfileManager::UpdateWaitInputName() {
    using eAnswer = CastleProfileNameInputWindow::eAnswer;
    // The braces name the answer after which the dimmer stays. An empty result means that the lord
    // has not answered yet.
    const auto answer = m_Modal.Answer(*m_NameInputWindow, {eAnswer::eComplete});
    if (!answer) return;
    if (*answer != eAnswer::eComplete) {
        m_State = eState::eMain;
        return;
    }
    m_SelectedGender = PlayerData().gender;
    m_NewPlayerName = m_NameInputWindow->GetInputText();
    KickPlayerSet();
}

void CastleProfileManager::UpdateWaitInputSex() {
    using eAnswer = TitleSexSelectWindow::eAnswer;
    const bool isMale = PlayerData().gender == GameServer::eGender::Male;
    // Only the gender the lord does not have counts as a change. For a male record eFemale goes on
    // to the server, while eMale is treated like closing the window and sends nothing.
    const eAnswer other = isMale ? eAnswer::eFemale : eAnswer::eMale;
    const auto answer = m_Modal.Answer(*m_SexSelectWindow, {other});
    if (!answer) return;
    if (*answer != other) {
        m_State = eState::eMain;
        return;
    }
    m_SelectedGender = isMale ? GameServer::eGender::Female : GameServer::eGender::Male;
    m_NewPlayerName = PlayerData().name;
    KickPlayerSet();
}

void CastleProfileManager::UpdateWaitInputPref() {
    using eAnswer = TitlePrefSelectWindow::eAnswer;
    const auto answer = m_Modal.Answer(*m_PrefSelectWindow, {eAnswer::eDecide});
    if (!answer) return;
    if (*answer != eAnswer::eDecide) {
        m_State = eState::eMain;
        return;
    }
    // Name and gender are not set again here: they match the record since Setup, the last accepted
    // change, or the reset after a refused one.
    m_SelectedPref = m_PrefSelectWindow->GetSelectedPref();
    KickPlayerSet();
}

void CastleProfileManager::KickPlayerSet() {
    const PlayerDataManager& player = PlayerData();
    kit::ShowBusy(true);
    // The request carries the whole profile, not just the changed field. What this screen does not
    // edit is passed on from the record, so that it is sent back as it stands.
    GameServer::Player::Set(Bind(this, &CastleProfileManager::CallbackPlayerSet),
                            {.name = m_NewPlayerName,
                             .wtbUnlock = player.wtbUnlock,
                             .introduction = player.introduction,
                             .zeni = static_cast<int>(player.zeni),
                             .gender = m_SelectedGender,
                             .location = m_SelectedPref,
                             .food = static_cast<int>(player.kome)},
                            GameServer::eRetry::DialogCancel);
    m_State = eState::eWaitPlayerSet;
}

// A refused change must not ride along with the next one: what is sent next starts from the record again.
void CastleProfileManager::CallbackPlayerSet(RDHBase& reply) {
    kit::ShowBusy(false);
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        ResetSelectionFromPlayer();
        m_Modal.End();
        m_State = eState::eMain;
        return;
    }
    PlayerDataManager& player = PlayerData();
    player.name = m_NewPlayerName;
    player.gender = m_SelectedGender;
    player.pref = m_SelectedPref;
    // The session has a player record of its own, which is kept in step with PlayerData. It may be
    // absent, and then only the latter is changed.
    if (const auto& session = GlobalData::GetInstance().playerGet) {
        session->name = m_NewPlayerName;
        session->gender = m_SelectedGender;
        session->location = m_SelectedPref;
    }
    UpdateDisp();
    OpenMessage("プロフィールを更新しました。", eState::eCommonMessage);
}

void CastleProfileManager::UpdateMessage() {
    if (m_Modal.MessageDone()) m_State = eState::eMain;
}

// ---- Changing sides ----

void CastleProfileManager::UpdateWaitInputCorps() {
    using eAnswer = TitleCorpsSelectWindow::eAnswer;
    const auto answer = m_Modal.Answer(*m_CorpsSelectWindow, {eAnswer::eEast, eAnswer::eWest});
    if (!answer) return;
    if (*answer == eAnswer::eClose) {
        m_State = eState::eMain;
        return;
    }
    // eClose has been dealt with above, so an answer other than eEast means west.
    m_SelectCorps = *answer == eAnswer::eEast ? eCorps::eEast : eCorps::eWest;
    // This cast and the one in callbackCorpsChange rely on eCorps and GameServer::eSide using the
    // same numbers for east and west. Picking the present side ends in a message, before gems are
    // mentioned.
    if (static_cast<GameServer::eSide>(m_SelectCorps) == SessionSide()) {
        OpenMessage(GameMessage::Get(Msg::CorpsSelect_SameSide), eState::eCorpsError);
        return;
    }
    OpenCorpsConfirm(ScreenModal::kLayer);
}

// Opened from two places: after the choice of a side on the modal's usual layer, and after the gem
// shop on the front layer. m_SelectCorps must be set by then, as the confirmation leads to a
// request for that side.
void CastleProfileManager::OpenCorpsConfirm(clsCommonDefine::eLayer layer) {
    UseGemConfirmWindow& window = *UseGemConfirmWindow::Instance;
    window.SetupData(UseGemConfirmWindow::eDispState::eChangeCorps);
    m_Modal.Open(window, layer);
    m_State = eState::eConfirmCorpsChange;
}

void CastleProfileManager::UpdateConfirmCorpsChange() {
    using eAnswer = UseGemConfirmWindow::eAnswerState;
    UseGemConfirmWindow& window = *UseGemConfirmWindow::Instance;
    const auto answer = m_Modal.Answer(window, &UseGemConfirmWindow::GetAnswerState, {eAnswer::eYes});
    if (!answer) return;
    if (*answer != eAnswer::eYes) {
        m_State = eState::eMain;
        return;
    }
    // Having exactly the cost is enough: at a cost of 100, a lord with 100 ryo goes ahead and one
    // with 99 is taken to the shop.
    if (PlayerData().ryo >= GlobalData::GetInstance().GetCorpsChangeCost()) {
        m_State = eState::eWaitCorpsChange;
        kit::ShowBusy(true);
        kickCorpsChange();
        return;
    }
    // The gem shop lifts the dimmer itself; the offer comes back over the front layer.
    m_Modal.LeaveDimmer();
    // Tells UpdateGemShopFlow that the shop was entered from the confirmation, so that it returns
    // there and not to eMain.
    m_OldState = eState::eConfirmCorpsChange;
    m_GemShopFlow.Open(m_EditObject, m_RyoLabel, false);
    m_State = eState::eGemShopFlow;
}

void CastleProfileManager::kickCorpsChange() {
    const GameServer::eSide side = m_SelectCorps == eCorps::eWest ? GameServer::eSide::West : GameServer::eSide::East;
    GameServer::Player::Change_Side(Bind(this, &CastleProfileManager::callbackCorpsChange), {.side = side},
                                    GameServer::eRetry::None);
}

void CastleProfileManager::callbackCorpsChange(GemReply& reply) {
    kit::ShowBusy(false);
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        // A network error brings its own message; a reply that arrived but was refused is
        // explained through its result code. Both end in eMain once the message is done.
        const std::string text =
            reply.IsErrorHappened() ? reply.GetNetErrorMsg() : eResultExtension::ToMessageString(reply.resultCode);
        OpenMessage(text, eState::eCorpsError);
        return;
    }
    // The balance is taken from the reply and not worked out here from the cost.
    PlayerData().ryo = reply.Ryo();
    const auto side = static_cast<GameServer::eSide>(m_SelectCorps);
    // Written directly because UpdateDisp shows east for a lord without a prefecture, whatever
    // side was chosen.
    m_LabelCorps->SetText(CorpsText(side));
    if (const auto& session = GlobalData::GetInstance().playerGet) session->side = side;
    updateRyoLabel();
    updateBattlePointLabel();
    m_Modal.End();
    m_State = eState::eMain;
}

// ---- The gem shop ----

// The offer of the side change comes back once after the shop; a later visit through the gem button is a plain one.
void CastleProfileManager::UpdateGemShopFlow() {
    m_GemShopFlow.UpdateMain();
    if (!m_GemShopFlow.IsEnd()) return;
    // The exchange uses the mark up: the first end of the shop reopens the offer, and the next
    // finds eMain and returns to the plain screen. If the lord says yes again and is still short
    // of gems, UpdateConfirmCorpsChange sets the mark anew.
    if (std::exchange(m_OldState, eState::eMain) == eState::eConfirmCorpsChange) {
        // m_SelectCorps has kept the chosen side during the shop, so the lord does not have to
        // pick it again.
        OpenCorpsConfirm(clsCommonDefine::eLayer::UiFrontGame);
        return;
    }
    m_State = eState::eMain;
}

// The exchange's close button leaves for the town; going back returns here.
void CastleProfileManager::UpdatePointExchangeFlow() {
    m_PointExchangeFlow.UpdateMain();
    if (!m_PointExchangeFlow.IsEnd()) return;
    // Set for both ways out, so the screen is back in its resting state even when the move to the
    // town follows.
    m_State = eState::eMain;
    if (m_PointExchangeFlow.GetAnswer() == ExchangeFlow::eAnswer::eClose) m_MoveState = MOVE_CLOSE;
}

}  // namespace tw
