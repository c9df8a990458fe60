#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/api/AppApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/records/Cards.h"
#include "game/core/clsCommonDefine.h"
#include "game/core/screens/TitleFlow.h"
#include "game/ui/ErrorWindow.h"

namespace tw {

class DownloadConfirmWindow;
class FirstAssetBundleManager;
class Label;
class TitleDispController;
class TitleInviteConfirmWindow;
class TitleSexSelectWindow;
struct RDHMissionDecrease_Challenge_Num;
struct RDHPlayerGet_All;
struct RDHPlayerLoad;

/// The title flow: everything from the first frame of the title mode to the hand-over to the castle. Each step is a
/// state of eState; window answers, button handlers and server replies only choose the next state, and the work of
/// a state runs in UpdateMain. Every failure ends in the shared error window, whose button repeats the failed step
/// or returns the flow to eSetup.
///
/// Server replies arrive in the request queue's late update, never inside the call that sends them.
class TitleMainManager : public TitleFlow {
    COMPONENT(TitleMainManager, TitleFlow);

public:
    enum class eState {
        eSetup,
        eCheckStrageFreeSize,
        eErrorStrageFreeSize,
        eVersionCheck,
        eErrorVirsionCheck,
        eJumpAppStore,
        eTitleLoading,
        eErrorTitleLoading,
        eMaintenance,
        eWaitRegisterDeviceToken,
        eCaution,
        eAgreement,
        eErrorRedjectAgreement,
        eErrorTermsOfService,
        eFirstDBLoading,
        eErrorFirstDBLoading,
        eConfirmFirstLoading,
        eFirstLoading,
        eErrorFirstLoading,
        eTransferSelect,
        eErrorFennory,
        eCompleteFennory,
        eInitializeSignupParam,
        eNameInput,
        eFennoryIDInput,
        eSexSelect,
        ePrefConfirm,
        ePrefSelect,
        eInviteSelect,
        eInviteIDInput,
        eInputConfirm,
        eWaitPlayerSignup,
        eErrorPlayerSignup,
        eStartTransferMessage,
        eConfirmTransfer,
        eWaitTransfer,
        eEndTransferMessage,
        eTitle,
        eSaveDataLoadFailed,
        eSaveDataLoadFailed_Wait,
        eWaitDBLoading,
        eErrorDBLoading,
        eConfirmABUpdate,
        eWaitABUpdate,
        eErrorABUpdate,
        eWaitPlayerLogin,
        eWaitPurchaseResume,
        eErrorInvalidAccessToken,
        eReinputFennory,
        eErrorReinputFennory,
        eCompleteReimputFennory,
        eStartGearRequest,
        eWaitGearRequest,
        eWaitLoadAnim,
        eError,
        eErrorPlayerNotFound,
        eConfirmDeleteSaveData,
        eSaveDataLoadFatalError,
        eSetGearRequest,
        eWaitRestChallengeMissionData,
        eErrorChallengeMissionData,
        /// A bundle that the server lacks or sends damaged: its name is shown, and the press ends the game.
        eErrorBundleLost,
        eMax
    };

    /// The largest difference in seconds between the server's clock and the device's that the login accepts.
    static constexpr int SERVER_TIME_DIFFERENCE_LIMIT = 300;
    /// The dimmer lies behind the shared windows of its layer, and the error and confirm windows open in the upper
    /// of the game's window layers; a dimmer in the front layer would cover them.
    static constexpr clsCommonDefine::eLayer kDimmerLayer = clsCommonDefine::UiHeightGame;
    /// Seconds that the caution stays after everything behind it is ready.
    static constexpr float CAUTION_SECONDS = 3.0f;

    static inline Ref<TitleMainManager> Instance;

    /// Takes the downloader of its own object and starts at eSetup. m_bInitialize keeps its value.
    void Setup() override;
    void UpdateMain() override;
    int GetMoveState() const override { return m_MoveState; }
    void Delete() override { m_MoveState = -1; }
    void Destruct();

    eState GetState() const { return m_State; }

    void KickCheckVersion();
    void OnClickAgreementButton();
    void OnClickRedjectButton();
    /// Counts only once the caution is up behind the blocker, in states 9 and 10.
    void OnClickCautionTouchSencer();
    void OpenCommonErrorWindow();
    void OpenWindowToInputInvitationCode();
    void OpenWindowToConfirmDeletionOfSavedata();

    // Sign-up, login and transfer.
    void InitializeSignupParam();
    void KickPlayerSignup();
    /// Queues the four requests of a login; their bodies are built now, from the user data as it is.
    void KickPlayerLogin();
    void KickPlayerLoginForTransfer();
    void KickPlayerLoad();
    void KickMissionGetList();
    void KickSearchGetList();
    void KickGetDeck();
    void KickGetRecords();
    void KickDecreaseChallengeNum();
    void CallbackDecreaseChallengeNum(RDHMissionDecrease_Challenge_Num& reply);
    void openTransferMessage();
    void openConfirmTransfer();
    void endTransferMessage();
    /// The decks to send after taking away gear that does not fit the first commander, or that no commander carries.
    /// The gear manager's own decks are changed.
    std::vector<RDHTypes::Deck> createRemoveInvalidEquipGearDecks();
    std::vector<RDHTypes::Deck> createRemoveEmptyUnitEquipGearDecks();

    // The replies, which tests may also call.
    void CallbackCheckVersion(RDHAppCheck_Version& reply);
    void CallbackPlayerSignUp(RDHPlayerSignup& reply);
    void CallbackPlayerLogin(RDHPlayerLogin& reply);
    void CallbackPlayerSaveOrSetAll(RDHBase& reply);
    void CallbackPlayerGetAll(RDHPlayerGet_All& reply);
    void CallbackPlayerLoad(RDHPlayerLoad& reply);
    void CallbackSetDecks(RDHBase& reply);

protected:
    void Awake() override;

    using Step = void (TitleMainManager::*)();
    /// The work of each state, by its number; empty for the states that only wait.
    static const Step kSteps[];

private:
    // One function for each state that has work.
    void StepSetup();
    void StepCheckStrageFreeSize();
    void StepVersionCheck();
    void StepErrorVirsionCheck();
    void StepJumpAppStore();
    void StepTitleLoading();
    void StepWaitRegisterDeviceToken();
    void StepCaution();
    void StepErrorRedjectAgreement();
    void StepErrorTermsOfService();
    void StepFirstDBLoading();
    void StepErrorFirstDBLoading();
    void StepConfirmFirstLoading();
    void StepFirstLoading();
    void StepErrorFirstLoading();
    void StepTransferSelect();
    void StepErrorFennory();
    void StepCompleteFennory();
    void StepInitializeSignupParam();
    void StepSexSelect();
    void StepErrorPlayerSignup();
    void StepStartTransferMessage();
    void StepConfirmTransfer();
    void StepWaitTransfer();
    void StepEndTransferMessage();
    void StepTitle();
    void StepSaveDataLoadFailed();
    void StepWaitDBLoading();
    void StepErrorDBLoading();
    void StepConfirmABUpdate();
    void StepWaitABUpdate();
    void StepErrorABUpdate();
    void StepWaitPlayerLogin();
    void StepWaitPurchaseResume();
    void StepErrorInvalidAccessToken();
    void StepErrorReinputFennory();
    void StepCompleteReimputFennory();
    void StepStartGearRequest();
    void StepWaitGearRequest();
    void StepSetGearRequest();
    void StepWaitLoadAnim();
    void StepError();
    void StepErrorPlayerNotFound();
    void StepSaveDataLoadFatalError();
    void StepErrorChallengeMissionData();
    void StepErrorBundleLost();

    // Words of the state table.
    /// Fades the loading animation out once it has covered the screen, so that a window can be pressed.
    void Uncover();
    void Show(const std::string& text);
    /// True once, when the flow's message has been dismissed; the window is closed then.
    bool Pressed();
    /// The same; true once the window is closed.
    bool CloseOnPress();
    bool ErrorWindowClosed() const;
    void Loading(bool on);
    void Blocker(bool on);
    void TitleShown(bool on);
    void FirstSelectDisplay();
    void SizeConfirm();
    void TutorialBundlesDone();
    void StartDBLoad();
    int DownloadKind() const;
    std::string DefaultName() const;
    void ShowLoadFailureDialog(const std::string& text);
    /// After a failed batch of bundles: true, with the error shown, when retrying cannot help.
    bool ShowBundleLost();
    /// The end of the caution, by time or by a tap.
    void EndCaution(bool byTap);
    /// The caution's push registration and terms check are over: the title tap, the terms, or the master data.
    void FennoryLogin(bool relink);
    void OnFennoryAnswer(bool relink);
    /// The network error, the queue dropped, and back to the start after the press.
    void NetworkErrorAndStop();
    /// A failed step of the transfer chain: the error window, and the step again after the press.
    void FailTransferStep(void (TitleMainManager::*kick)());
    void KickShopList();
    /// Whether the store still finishes a purchase.
    bool IsPurchasing() const;
    void KickSetDecks(std::vector<RDHTypes::Deck> decks);
    bool HasPendingChallenge() const;

    Ref<SceneObject> m_CautionObject;
    Ref<SceneObject> m_AgreementObject;
    Ref<TitleDispController> m_TitleDispController;
    Ref<TitleSexSelectWindow> m_SexSelectWindow;
    Ref<TitleInviteConfirmWindow> m_InviteConfirmWindow;
    Ref<SceneObject> m_TouchBlocker;
    Ref<Label> m_tosLabel;
    /// The flow's own message in the shared error window.
    ErrorMessage m_Message;

    eState m_State = eState::eTitle;
    eState m_NextState = eState::eTitle;
    int m_MoveState = 0;
    bool m_bInitialize = false;
    /// The account link of this title run set fennoryProcess, so declining forgets the account.
    bool m_bLinkedInThisRun = false;
    /// The sign-up or the title tap has started the fade-in and waits for it.
    bool m_bFading = false;
    /// The gear repair was refused, and the error window waits for its press.
    bool m_bGearFailed = false;
    bool m_bUncover = false;
    float m_DispSec = 0;
    SignupBody m_SignupParam;
    Ref<FirstAssetBundleManager> m_ABManager;
    int m_LoadNum = 0;
    int m_titleABVer = 0;
    int m_tosVer = 0;
    /// The transfer step whose reply failed, which the error window's press sends again.
    void (TitleMainManager::*m_RetryTransfer)() = nullptr;
};

ENUM_NAMES(TitleMainManager::eState, eSetup, eCheckStrageFreeSize, eErrorStrageFreeSize, eVersionCheck,
           eErrorVirsionCheck, eJumpAppStore, eTitleLoading, eErrorTitleLoading, eMaintenance, eWaitRegisterDeviceToken,
           eCaution, eAgreement, eErrorRedjectAgreement, eErrorTermsOfService, eFirstDBLoading, eErrorFirstDBLoading,
           eConfirmFirstLoading, eFirstLoading, eErrorFirstLoading, eTransferSelect, eErrorFennory, eCompleteFennory,
           eInitializeSignupParam, eNameInput, eFennoryIDInput, eSexSelect, ePrefConfirm, ePrefSelect, eInviteSelect,
           eInviteIDInput, eInputConfirm, eWaitPlayerSignup, eErrorPlayerSignup, eStartTransferMessage,
           eConfirmTransfer, eWaitTransfer, eEndTransferMessage, eTitle, eSaveDataLoadFailed, eSaveDataLoadFailed_Wait,
           eWaitDBLoading, eErrorDBLoading, eConfirmABUpdate, eWaitABUpdate, eErrorABUpdate, eWaitPlayerLogin,
           eWaitPurchaseResume, eErrorInvalidAccessToken, eReinputFennory, eErrorReinputFennory,
           eCompleteReimputFennory, eStartGearRequest, eWaitGearRequest, eWaitLoadAnim, eError, eErrorPlayerNotFound,
           eConfirmDeleteSaveData, eSaveDataLoadFatalError, eSetGearRequest, eWaitRestChallengeMissionData,
           eErrorChallengeMissionData, eErrorBundleLost, eMax);

}  // namespace tw
