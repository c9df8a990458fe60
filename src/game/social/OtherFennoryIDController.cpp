/*
 * Drives the account link as a small state machine: Begin picks the path, UpdateMain polls the
 * open dialogs, and the server callbacks move the state on between them. An unlinked device goes
 * through login, save and Change_Kind in that order; a linked one asks for confirmation and only
 * saves. Both paths end in a message whose state decides how Finish answers. The device record is
 * shared with the rest of the game, so each outcome of the bind writes its account fields and
 * fennoryProcess together.
 */
#include "game/social/OtherFennoryIDController.h"

#include "game/api/PlayerApi.h"
#include "game/core/social/fennoryManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/ui/ConfirmWindow.h"
#include "messages/account_link.h"

namespace tw {
namespace {

constexpr const char* kTryAgainText = "通信エラーが発生しました。\nもう一度やり直してください。";

SystemDataManager& DeviceRecord() {
    return SystemDataManager::Instance();
}

void SaveDeviceRecord() {
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().SaveSystem();
}

// Both tests are needed: a reply can arrive without an error and still carry a result that is not
// a success.
bool Succeeded(const RDHBase& reply) {
    return !reply.IsErrorHappened() && reply.Succeeded();
}

}  // namespace

DEFINE_COMPONENT(OtherFennoryIDController) {
    SETTINGS(m_TouchBlocker);
}

void OtherFennoryIDController::Awake() {
    m_Modal.SetBlocker(m_TouchBlocker);
}

void OtherFennoryIDController::Begin() {
    m_Answer = eAnswer::eNone;
    if (m_TouchBlocker) m_TouchBlocker->SetActive(true);
    // A device linked when the account followed from the lord's name alone links again, so that its town can move only
    // with the password.
    if (!fennoryManager::HoldsLink(DeviceRecord().fennoryID)) {
        // The state is set before login is called because CallbackFennoryPI ignores a call in any
        // other state. The direct call on the next line, made when there is no manager, depends on
        // this too.
        m_State = eState::eWaitFennoryPI;
        if (!fennoryManager::Instance) return CallbackFennoryPI();
        fennoryManager::Instance->login(Bind(this, [this] { CallbackFennoryPI(); }));
        return;
    }
    ConfirmWindow& confirm = *ConfirmWindow::Instance;
    confirm.SetSubTitle(Msg::Fennory_Confirm_Save_SubTitle);
    confirm.SetText(Msg::Fennory_Confirm_Save_Text);
    confirm.SetYesButtonText(YesNoWindow::eButtonText::eYes);
    confirm.SetNoButtonText(YesNoWindow::eButtonText::eNo);
    m_Modal.OpenConfirm();
    m_State = eState::eConfirmSendData;
}

// ---- The first link

void OtherFennoryIDController::CallbackFennoryPI() {
    // Drops a login that closes after End has put the state back to eIdle.
    if (m_State != eState::eWaitFennoryPI) return;
    const std::string token =
        fennoryManager::Instance ? fennoryManager::Instance->getAccessToken().value_or("") : std::string();
    // An empty token covers both a missing manager and a login that was not completed. Past this
    // line the manager exists, so the next use of it needs no test.
    if (token.empty()) return Tell(GameMessage::Get(Msg::Fennory_Error), eState::eCommonError);
    m_accessToken = token;
    m_fennoryID = fennoryManager::Instance->getUserId().value_or("");
    // Raised in memory only; the device record is written once the outcome is known. Success and
    // FailLink lower the flag, while an account that belongs to another lord leaves it raised.
    DeviceRecord().fennoryProcess = true;
    KickPlayerSave();
}

// Leaves the busy sign on for the callback to take down, and the dimmer on until Finish.
void OtherFennoryIDController::SendSave(eState wait, void (OtherFennoryIDController::*callback)(RDHBase&)) {
    kit::ShowBusy(true);
    kit::Dim();
    m_State = wait;
    GameServer::Player::Save(Bind(this, callback), {.data = UserDataManager::Instance().ExportJson(false)},
                             GameServer::eRetry::DialogRetryAll);
}

void OtherFennoryIDController::KickPlayerSave() {
    SendSave(eState::eWaitPlayerSave, &OtherFennoryIDController::CallbackPlayerSave);
}

void OtherFennoryIDController::CallbackPlayerSave(RDHBase& reply) {
    // The bind is asked for only after the save succeeded. The busy sign stays up across both
    // requests, and CallbackPlayerChangeKind or FailLink removes it.
    if (!Succeeded(reply)) return FailLink();
    KickPlayerChangeKind();
}

void OtherFennoryIDController::KickPlayerChangeKind() {
    m_State = eState::eWaitPlayerChangeKind;
    GameServer::Player::Change_Kind(Bind(this, &OtherFennoryIDController::CallbackPlayerChangeKind),
                                    {.fennoryId = m_fennoryID, .accessToken = m_accessToken}, GameServer::eRetry::None);
}

void OtherFennoryIDController::CallbackPlayerChangeKind(RDHBase& reply) {
    SystemDataManager& device = DeviceRecord();
    if (Succeeded(reply)) {
        device.accessToken = m_accessToken;
        device.fennoryID = m_fennoryID;
        device.fennoryProcess = false;
        SaveDeviceRecord();
        kit::ShowBusy(false);
        // A successful link also uses eCommonError: the state only means that the lord reads the
        // message and stays in the menu, answered with eEnd.
        return Tell(GameMessage::Get(Msg::Fennory_Regist), eState::eCommonError);
    }
    // The result code is looked at only when no error happened. Any refusal other than
    // PLAYER_ALREADY_EXISTS undoes the link.
    if (reply.IsErrorHappened() || reply.resultCode != GameServer::eResult::PLAYER_ALREADY_EXISTS) return FailLink();
    // The account belongs to another lord. The device record keeps the account with fennoryProcess set, and the title
    // takes that lord's data over, asking first, and resumes the take-over if the game stops half-way.
    device.fennoryID = m_fennoryID;
    device.accessToken = m_accessToken;
    device.fennoryProcess = true;
    SaveDeviceRecord();
    kit::ShowBusy(false);
    Tell(GameMessage::Get(Msg::Fennory_Convert_ReturnTitle), eState::eEndPlayerLoad);
}

void OtherFennoryIDController::FailLink() {
    kit::ShowBusy(false);
    SystemDataManager& device = DeviceRecord();
    // Clears the record as well as the members, so that the next Begin does not take the device
    // for a linked one.
    device.accessToken.clear();
    device.fennoryID.clear();
    device.fennoryProcess = false;
    m_accessToken.clear();
    m_fennoryID.clear();
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().Save(0);
    SaveDeviceRecord();
    Tell(kTryAgainText, eState::eCommonError);
}

// ---- The send

void OtherFennoryIDController::KickPlayerSaveForTransition() {
    SendSave(eState::eWaitPlayerSaveForTransition, &OtherFennoryIDController::CallbackPlayerSaveForTransition);
}

void OtherFennoryIDController::CallbackPlayerSaveForTransition(RDHBase& reply) {
    kit::ShowBusy(false);
    // The queue repeats a failed save until it goes through; a reply that still fails leaves the lord where he was.
    if (!Succeeded(reply)) return Tell(kTryAgainText, eState::eCommonError);
    // eEndSendData makes UpdateMain finish with eReturnTitle, whereas the failure above ends with
    // eEnd and stays in the menu.
    Tell(GameMessage::Get(Msg::Fennory_Save_ReturnTitle), eState::eEndSendData);
}

// ---- The steps

void OtherFennoryIDController::Tell(const std::string& text, eState next) {
    m_Modal.OpenMessage(text);
    m_State = next;
}

// Releases the modal, the dimmer and the touch blocker together, then leaves the answer for
// GetAnswer, which hands it out once.
void OtherFennoryIDController::Finish(eAnswer answer) {
    m_Modal.End();
    kit::Undim();
    if (m_TouchBlocker) m_TouchBlocker->SetActive(false);
    m_State = eState::eEnd;
    m_Answer = answer;
}

void OtherFennoryIDController::UpdateMain() {
    switch (m_State) {
        case eState::eConfirmSendData: {
            const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {ConfirmWindow::eAnswer::eYes});
            if (!answer) return;
            if (*answer == ConfirmWindow::eAnswer::eYes) return KickPlayerSaveForTransition();
            return Finish(eAnswer::eEnd);
        }
        case eState::eEndSendData:
        case eState::eEndPlayerLoad:
            if (m_Modal.MessageDone()) Finish(eAnswer::eReturnTitle);
            return;
        case eState::eCommonError:
            if (m_Modal.MessageDone()) Finish(eAnswer::eEnd);
            return;
        // The waiting states do nothing here; their callbacks move them on.
        default: return;
    }
}

}  // namespace tw
