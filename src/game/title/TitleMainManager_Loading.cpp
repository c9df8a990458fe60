// The title's loading states: the master tables, the bundles of the first start and of an update, and what the login
// still fetches before the town (pending purchases, gear decks to repair, a pending limited challenge).
#include "game/core/ConnectionError.h"
#include "game/core/assets/BundleDownloaders.h"
#include "game/data/GearManager.h"
#include "game/data/UserDataManager.h"
#include "game/net/GameServer.h"
#include "game/title/DownloadConfirmWindow.h"
#include "game/title/TitleDispController.h"
#include "game/title/TitleFlowSupport.h"
#include "game/title/TitleMainManager.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/ScreenKit.h"

namespace tw {

namespace {

using eState = TitleMainManager::eState;
using eDispState = TitleDispController::eDispState;

}  // namespace

// Polls the master data each frame and acts only on loaded or error. The first start leaves here
// either for the first select, when no bundle has to be fetched, or for the size question.
void TitleMainManager::StepFirstDBLoading() {
    switch (title::DB().GetLoadState()) {
        case DataBaseManager::eLoadState::eLoaded:
            m_AgreementObject->SetActive(false);
            TitleShown(true);
            Blocker(false);
            Loading(false);
            m_LoadNum = m_ABManager->Setup(FirstAssetBundleManager::eDownloadKind::eFirst);
            // The count decides the branch: with 0 the first select opens at once, while 1 or more
            // asks the player first and fetches nothing until StepConfirmFirstLoading sees a yes.
            if (m_LoadNum < 1) {
                kit::Undim();
                FirstSelectDisplay();
                m_State = eState::eTransferSelect;
            } else {
                SizeConfirm();
                m_State = eState::eConfirmFirstLoading;
            }
            return;
        case DataBaseManager::eLoadState::eError:
            Loading(false);
            Show(kConnectionRetryText);
            m_State = eState::eErrorFirstDBLoading;
            return;
        default: return;
    }
}

void TitleMainManager::StepErrorFirstDBLoading() {
    // The press and the closed window are tested apart because they may fall in different frames:
    // the loading sign goes on once with the press, and the load starts again only when the window
    // is gone.
    if (Pressed()) {
        Loading(true);
    }
    if (!ErrorWindowClosed()) return;
    StartDBLoad();
    m_State = eState::eFirstDBLoading;
}

void TitleMainManager::StepConfirmFirstLoading() {
    // Only yes goes on: no and back leave the window open, and the title waits on it.
    if (DownloadConfirmWindow::Instance->GetAnswerState() != DownloadConfirmWindow::eAnswerState::eYes) return;
    kit::Undim();
    DownloadConfirmWindow::Instance->Close();
    m_TitleDispController->SetDispState(eDispState::eLoading);
    // Works on the batch that Setup counted in StepFirstDBLoading, so Setup has to come first.
    m_ABManager->Download();
    m_State = eState::eFirstLoading;
}

void TitleMainManager::StepFirstLoading() {
    switch (m_ABManager->GetAnswer()) {
        case BundleBatchDownloader::eAnswer::eError:
            // When a retry cannot help, the error is already on screen, and the retry message must
            // not replace it.
            if (ShowBundleLost()) return;
            kit::Dim(kDimmerLayer);
            Show(kConnectionRetryText);
            m_State = eState::eErrorFirstLoading;
            return;
        case BundleBatchDownloader::eAnswer::eDone:
            TutorialBundlesDone();
            FirstSelectDisplay();
            m_State = eState::eTransferSelect;
            return;
        default: return;
    }
}

void TitleMainManager::StepErrorFirstLoading() {
    if (Pressed()) {
        kit::Undim();
    }
    if (!ErrorWindowClosed()) return;
    // The batch is set up again before the retry. The size is not asked a second time, since the
    // player has already agreed to the download.
    m_LoadNum = m_ABManager->Setup(FirstAssetBundleManager::eDownloadKind::eFirst);
    m_ABManager->Download();
    m_State = eState::eFirstLoading;
}

void TitleMainManager::StepWaitDBLoading() {
    switch (title::DB().GetLoadState()) {
        case DataBaseManager::eLoadState::eLoaded:
            // A linked account whose transfer is not finished takes the transfer path instead of
            // the login. endTransferMessage clears the flag and StepEndTransferMessage returns to
            // this state, so the second pass reaches the login below.
            if (title::DeviceRecord().fennoryProcess) {
                Loading(false);
                openTransferMessage();
                return;
            }
            KickPlayerLogin();
            if (const auto tutorial = TutorialMainManager::Revived()) tutorial->checkTutorialState();
            // Set after the requests are queued without overwriting an error state from a reply,
            // because replies come only in the late update.
            m_State = eState::eWaitPlayerLogin;
            return;
        case DataBaseManager::eLoadState::eError:
            Show(kConnectionRetryText);
            m_State = eState::eErrorDBLoading;
            return;
        default: return;
    }
}

void TitleMainManager::StepErrorDBLoading() {
    if (Pressed()) {
        kit::Undim();
    }
    if (!ErrorWindowClosed()) return;
    Loading(true);
    StartDBLoad();
    m_State = eState::eWaitDBLoading;
}

void TitleMainManager::StepConfirmABUpdate() {
    if (DownloadConfirmWindow::Instance->GetAnswerState() != DownloadConfirmWindow::eAnswerState::eYes) return;
    kit::Undim();
    DownloadConfirmWindow::Instance->Close();
    m_ABManager->Download();
    Loading(false);
    m_State = eState::eWaitABUpdate;
}

void TitleMainManager::StepWaitABUpdate() {
    switch (m_ABManager->GetAnswer()) {
        case BundleBatchDownloader::eAnswer::eError:
            if (ShowBundleLost()) return;
            kit::Dim(kDimmerLayer);
            Show(kConnectionRetryText);
            m_State = eState::eErrorABUpdate;
            return;
        case BundleBatchDownloader::eAnswer::eDone:
            Loading(true);
            TutorialBundlesDone();
            // Goes back to the login wait, which counts the bundles again. If Setup gave 3 before
            // the download and gives 0 now, the flow passes on to the shop list; a count still
            // above 0 would ask again.
            m_State = eState::eWaitPlayerLogin;
            return;
        default: return;
    }
}

void TitleMainManager::StepErrorABUpdate() {
    if (Pressed()) {
        kit::Undim();
    }
    if (!ErrorWindowClosed()) return;
    // The kind is worked out anew for the retry, by the same call that StepWaitPlayerLogin uses.
    m_LoadNum = m_ABManager->Setup(static_cast<FirstAssetBundleManager::eDownloadKind>(DownloadKind()));
    m_ABManager->Download();
    m_State = eState::eWaitABUpdate;
}

void TitleMainManager::StepWaitPlayerLogin() {
    // Holds until the login's requests are done. A failed reply moves m_State elsewhere, so this
    // step does not go on after a refused login.
    if (GameServer::IsCalcRequest()) return;
    m_LoadNum = m_ABManager->Setup(static_cast<FirstAssetBundleManager::eDownloadKind>(DownloadKind()));
    if (m_LoadNum >= 1) {
        SizeConfirm();
        m_State = eState::eConfirmABUpdate;
        return;
    }
    KickShopList();
    m_State = eState::eWaitPurchaseResume;
}

void TitleMainManager::StepWaitPurchaseResume() {
    if (GameServer::IsCalcRequest() || IsPurchasing()) return;
    m_State = eState::eStartGearRequest;
}

// Entered after the purchases and again after every gear repair, accepted or refused. The lists
// are fetched afresh each time because a repair has already changed the gear manager's own decks.
void TitleMainManager::StepStartGearRequest() {
    GearManager& gear = OwnedGear();
    gear.Clear();
    gear.KickGearGetlist();
    gear.KickGearGetdeck();
    m_State = eState::eWaitGearRequest;
}

void TitleMainManager::StepWaitGearRequest() {
    if (GameServer::IsCalcRequest()) return;
    const UserDataManager& user = UserDataManager::Instance();
    // One repair is sent per pass, and KickSetDecks sets the next state itself. With both faults
    // present it can take three passes: gear unfit for the first commander, then gear on decks
    // without a commander, then neither. Only then is a pending challenge looked at.
    if (user.IsInvalidEquipGear()) {
        KickSetDecks(createRemoveInvalidEquipGearDecks());
    } else if (user.IsEmptyUnitEquipGear()) {
        KickSetDecks(createRemoveEmptyUnitEquipGearDecks());
    } else if (HasPendingChallenge()) {
        KickDecreaseChallengeNum();
        m_State = eState::eWaitRestChallengeMissionData;
    } else {
        m_State = eState::eWaitLoadAnim;
    }
}

// Acts only on a refused repair; an accepted one leaves this state through CallbackSetDecks.
void TitleMainManager::StepSetGearRequest() {
    // A refused repair waits for the press before the gear is fetched and tested again.
    if (!m_bGearFailed || !Pressed()) return;
    // Cleared so that a later refusal waits for its own press.
    m_bGearFailed = false;
    m_State = eState::eStartGearRequest;
}

void TitleMainManager::StepWaitLoadAnim() {
    // A window on the way may have uncovered the screen; the castle is entered covered.
    if (!LoadAnimManager::Instance->IsPlaying()) LoadAnimManager::Instance->FadeIn(true);
    // m_State stays here, so the same value is set again each frame until the owner of the flow
    // reads it through GetMoveState.
    if (title::FadeInEnded()) m_MoveState = MOVE_CASTLE;
}

void TitleMainManager::StepErrorChallengeMissionData() {
    if (!Pressed()) return;
    // The failed reply left the pending challenge in place, so the request is built again from the
    // same mission id and end time.
    KickDecreaseChallengeNum();
    m_State = eState::eWaitRestChallengeMissionData;
}

}  // namespace tw
