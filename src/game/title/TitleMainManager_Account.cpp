// The title's states of a new lord and of an account brought over: the first select, the sign-up with its choice of
// sex, the link to the account service and the transfer of a lord from another device.
#include "game/core/SoundManager.h"
#include "game/core/Version.h"
#include "game/core/social/fennoryManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/net/GameServer.h"
#include "game/title/TitleDispController.h"
#include "game/title/TitleFlowSupport.h"
#include "game/title/TitleMainManager.h"
#include "game/title/TitleSexSelectWindow.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ScreenKit.h"

namespace tw {

namespace {

using eState = TitleMainManager::eState;
using eDispState = TitleDispController::eDispState;

constexpr const char* kAlreadyLinkedText = "すでにフェノリー連携済みです。\nこのままゲームを始めてください。";
constexpr const char* kRelinkText = "端末移行されています。\nフェノリー連携を再度行ってください。";

}  // namespace

void TitleMainManager::StepTransferSelect() {
    switch (m_TitleDispController->GetAnswer()) {
        case TitleDispController::eAnswer::eNew:
            m_TitleDispController->SetDispState(eDispState::eIdle);
            m_State = eState::eInitializeSignupParam;
            return;
        case TitleDispController::eAnswer::eTransfer:
            // A link made when the account followed from the name alone is not one the title can vouch for: the
            // lord logs in again, with his password, as on a device with no link.
            if (!fennoryManager::HoldsLink(title::DeviceRecord().fennoryID)) return FennoryLogin(false);
            Show(kAlreadyLinkedText);
            kit::Dim(kDimmerLayer);
            Blocker(true);
            m_State = eState::eErrorFennory;
            return;
        default: return;
    }
}

void TitleMainManager::StepErrorFennory() {
    if (Pressed()) {
        kit::Undim();
    }
    if (!ErrorWindowClosed()) return;
    Blocker(false);
    m_State = eState::eTransferSelect;
}

void TitleMainManager::StepCompleteFennory() {
    if (!CloseOnPress()) return;
    Blocker(false);
    LoadAnimManager::Instance->FadeIn(true);
    InitializeSignupParam();
    m_SignupParam.name = DefaultName();
    m_SignupParam.location = -1;
    m_SignupParam.invitationId.clear();
    KickPlayerSignup();
    Loading(true);
    m_State = eState::eWaitPlayerSignup;
}

void TitleMainManager::StepInitializeSignupParam() {
    InitializeSignupParam();
    m_SignupParam.name = DefaultName();
    m_SexSelectWindow->Open();
    kit::Dim(kDimmerLayer);
    m_bFading = false;
    m_State = eState::eSexSelect;
}

void TitleMainManager::StepSexSelect() {
    if (!m_bFading) {
        // A choice touched while the window still grows is read once it stands open: a window closes only from
        // there, and the fade waits for it to be closed.
        if (m_SexSelectWindow->GetWindowState() != CommonWindowController::eWindowState::eOpen) return;
        const auto answer = m_SexSelectWindow->GetAnswer();
        if (answer != TitleSexSelectWindow::eAnswer::eMale && answer != TitleSexSelectWindow::eAnswer::eFemale) return;
        const auto gender =
            answer == TitleSexSelectWindow::eAnswer::eMale ? GameServer::eGender::Male : GameServer::eGender::Female;
        m_SignupParam.gender = gender;
        PlayerData().gender = gender;
        m_SexSelectWindow->Close();
        kit::Undim();
        SoundManager::Instance->PlaySe(SoundManager::eSE::eGameStart, 1, 1);
        LoadAnimManager::Instance->FadeIn(true);
        m_bFading = true;
    }
    if (m_SexSelectWindow->GetWindowState() != CommonWindowController::eWindowState::eClose ||
        !LoadAnimManager::Instance->IsPlaying() || !title::FadeInEnded())
        return;
    m_bFading = false;
    m_SignupParam.location = -1;
    m_SignupParam.invitationId.clear();
    KickPlayerSignup();
    Loading(true);
    m_State = eState::eWaitPlayerSignup;
}

void TitleMainManager::StepErrorPlayerSignup() {
    if (Pressed()) {
        Loading(true);
    }
    if (!ErrorWindowClosed()) return;
    KickPlayerSignup();
    m_State = eState::eWaitPlayerSignup;
}

void TitleMainManager::StepStartTransferMessage() {
    if (!CloseOnPress()) return;
    openConfirmTransfer();
}

void TitleMainManager::StepConfirmTransfer() {
    ConfirmWindow& confirm = *ConfirmWindow::Instance;
    switch (confirm.GetAnswer()) {
        case ConfirmWindow::eAnswer::eNo:
            // A transfer linked in this run forgets the account, so that a new game can be started; one resumed
            // from an earlier run keeps it and returns to the tap, which offers it again.
            if (m_bLinkedInThisRun) {
                title::DeviceRecord().fennoryID.clear();
                title::DeviceRecord().accessToken.clear();
                title::DeviceRecord().fennoryProcess = false;
                LocalSaveDataManager::Instance().SaveSystem();
                m_bLinkedInThisRun = false;
                m_NextState = eState::eTransferSelect;
            } else {
                m_NextState = eState::eTitle;
            }
            confirm.Close();
            kit::Undim();
            break;
        case ConfirmWindow::eAnswer::eYes:
            confirm.Close();
            Loading(true);
            m_NextState = eState::eWaitTransfer;
            break;
        default: break;
    }
    if (confirm.GetWindowState() != CommonWindowController::eWindowState::eClose) return;
    if (m_NextState == eState::eTransferSelect || m_NextState == eState::eTitle) {
        Blocker(false);
        m_TitleDispController->SetDispState(Version::IsApplying             ? eDispState::eFirstSelectForApplying
                                            : m_NextState == eState::eTitle ? eDispState::eTap
                                                                            : eDispState::eFirstSelect);
        LoadAnimManager::Instance->FadeOut(true);
    } else if (m_NextState == eState::eWaitTransfer) {
        KickPlayerLoginForTransfer();
    } else {
        return;
    }
    m_State = m_NextState;
}

void TitleMainManager::StepWaitTransfer() {
    // A failed step of the chain waits for the error window's button and is then sent again.
    if (!m_RetryTransfer || !Pressed()) return;
    kit::Undim();
    Loading(true);
    (this->*std::exchange(m_RetryTransfer, nullptr))();
}

void TitleMainManager::StepEndTransferMessage() {
    if (Pressed()) {
        Loading(true);
    }
    if (!ErrorWindowClosed()) return;
    GlobalData::GetInstance().jampBattle = true;
    GlobalData::GetInstance().bPlayLoginBonusDirection = false;
    m_State = eState::eWaitDBLoading;
}

void TitleMainManager::StepErrorInvalidAccessToken() {
    if (!ErrorWindowClosed()) return;
    FennoryLogin(true);
    m_State = eState::eReinputFennory;
}

void TitleMainManager::StepErrorReinputFennory() {
    if (!CloseOnPress()) return;
    Show(kRelinkText);
    m_State = eState::eErrorInvalidAccessToken;
}

void TitleMainManager::StepCompleteReimputFennory() {
    if (!CloseOnPress()) return;
    InitializeSignupParam();
    KickPlayerSignup();
    m_State = eState::eWaitPlayerSignup;
}

}  // namespace tw
