/*
 * Drives the title from the version check, through caution, terms and downloads, to login as a
 * state machine. Each UpdateMain call runs at most one step, picked from kSteps by m_State, and a
 * step moves on by writing m_State. Button handlers and replies write it too, which is why some
 * entries are empty. Messages go through the shared error window: a step opens one, sets an error
 * state, and that state's step polls for the press. Setup puts the whole flow back to its first
 * state.
 */
#include "game/title/TitleMainManager.h"

#include "base/Random.h"
#include "base/Text.h"
#include "engine/Application.h"
#include "engine/Time.h"
#include "game/core/NotificationAccess.h"
#include "game/core/SoundManager.h"
#include "game/core/Version.h"
#include "game/core/assets/BundleDownloaders.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/title/CharaMessage.h"
#include "game/title/DownloadConfirmWindow.h"
#include "game/title/InitialObjectManager.h"
#include "game/title/TitleDispController.h"
#include "game/title/TitleFlowSupport.h"
#include "game/title/TitleInviteConfirmWindow.h"
#include "game/title/TitleSexSelectWindow.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/LoadingIndicater.h"
#include "game/ui/ScreenKit.h"
#include "messages/common.h"
#include "platform/Device.h"
#include "platform/Settings.h"
#include "widgets/Label.h"

namespace tw {

namespace {

using eState = TitleMainManager::eState;
using eDispState = TitleDispController::eDispState;

constexpr const char* kTitleSprite = "UI_main_text_030";
constexpr const char* kNetworkErrorText = "通信エラーが発生しました。\n電波環境のいい場所で\n再度お試しください。";
constexpr const char* kRefusedTermsText = "たーんうぃっくほーるで遊ぶには\n利用規約への同意が必要です。";
constexpr const char* kLoadFailedText =
    "セーブデータのロードに失敗しました。\nフェノリー連携がお済みの方は、お手数ですが\nアプリの再インストール後、"
    "引き継ぎを\n行ってください。";
constexpr const char* kDeleteSaveText = "セーブデータを削除しますか？";
/// The player record's tutorial states that the bundle choice and the hand-over test.
constexpr int kTutorialABDownloading = 496;
constexpr int kTutorialChapter02End = 138;
constexpr float kTitleMusicFade = 0.5f;

/// Where the error window's game-font label and its button go for a save that could not be loaded. The window is
/// 580 by 320 around its centre, with its title plate over the top edge: the label's block of lines is centred
/// between the plate and the button, which sits above the bottom edge.
struct LoadFailedLook {
    Vector3 textPos;
    float textSize;
    const char* buttonSprite;
    Vector3 buttonPos;
};
// Positions count from the window's centre, so with a height of 320 the bottom edge lies at -160.
// This button at -100 stands 60 above it, and the support look's button at -108 stands 52 above
// it.
constexpr LoadFailedLook kLoadFailedLook{{0, 42, 0}, 23, "UI_main_text_111", {0, -100, 0}};
constexpr LoadFailedLook kSupportLook{{0, 30, 0}, 21, "UI_main_text_112", {0, -108, 0}};

/// The support text of a save that could not be loaded: what the player should tell the support.
std::string SupportText() {
    // Only known values are listed, and the wording depends on whether there are any. With player
    // ID 0, level 12 and no name, info is "Lv : 12  " and the text asks the player to quote the
    // details below; with nothing known it only asks him to get in touch.
    std::string info;
    if (title::DeviceRecord().playerID != 0)
        info += "ID : " + std::to_string(title::DeviceRecord().getScrambledPlayerID()) + "\n";
    const PlayerDataManager& player = PlayerData();
    if (player.level != 0) info += "Lv : " + std::to_string(player.level) + "  ";
    if (!player.name.empty()) info += "城主名 : " + player.name;
    std::string text = "フェノリー連携が未完了の方は、";
    text += info.empty()
                ? "サポートまで\nご連絡ください。\nご不便をお掛けして申し訳ございません。\n"
                : "下記の情報を\nご記載の上、サポートまでご連絡ください。\nご不便をお掛けして申し訳ございません。\n";
    return text + "\n" + info;
}

}  // namespace

DEFINE_COMPONENT(TitleMainManager) {
    BINDS(m_CautionObject, m_AgreementObject, m_TitleDispController, m_SexSelectWindow, m_InviteConfirmWindow,
          m_TouchBlocker, m_tosLabel);
    HANDLERS(OnClickAgreementButton, OnClickRedjectButton, OnClickCautionTouchSencer, OpenWindowToInputInvitationCode,
             OpenWindowToConfirmDeletionOfSavedata);
}

// The states without work are left empty: they wait for a reply, a handler, or stay where they are on purpose.
const TitleMainManager::Step TitleMainManager::kSteps[] = {
    &TitleMainManager::StepSetup,
    &TitleMainManager::StepCheckStrageFreeSize,
    nullptr,  // eErrorStrageFreeSize
    &TitleMainManager::StepVersionCheck,
    &TitleMainManager::StepErrorVirsionCheck,
    &TitleMainManager::StepJumpAppStore,
    &TitleMainManager::StepTitleLoading,
    nullptr,  // eErrorTitleLoading
    nullptr,  // eMaintenance
    &TitleMainManager::StepWaitRegisterDeviceToken,
    &TitleMainManager::StepCaution,
    nullptr,  // eAgreement: the terms buttons move on
    &TitleMainManager::StepErrorRedjectAgreement,
    &TitleMainManager::StepErrorTermsOfService,
    &TitleMainManager::StepFirstDBLoading,
    &TitleMainManager::StepErrorFirstDBLoading,
    &TitleMainManager::StepConfirmFirstLoading,
    &TitleMainManager::StepFirstLoading,
    &TitleMainManager::StepErrorFirstLoading,
    &TitleMainManager::StepTransferSelect,
    &TitleMainManager::StepErrorFennory,
    &TitleMainManager::StepCompleteFennory,
    &TitleMainManager::StepInitializeSignupParam,
    nullptr,  // eNameInput
    nullptr,  // eFennoryIDInput
    &TitleMainManager::StepSexSelect,
    nullptr,  // ePrefConfirm
    nullptr,  // ePrefSelect
    nullptr,  // eInviteSelect
    nullptr,  // eInviteIDInput
    nullptr,  // eInputConfirm
    nullptr,  // eWaitPlayerSignup: the sign-up reply moves on
    &TitleMainManager::StepErrorPlayerSignup,
    &TitleMainManager::StepStartTransferMessage,
    &TitleMainManager::StepConfirmTransfer,
    &TitleMainManager::StepWaitTransfer,
    &TitleMainManager::StepEndTransferMessage,
    &TitleMainManager::StepTitle,
    &TitleMainManager::StepSaveDataLoadFailed,
    nullptr,  // eSaveDataLoadFailed_Wait: the support text stays until the app is closed
    &TitleMainManager::StepWaitDBLoading,
    &TitleMainManager::StepErrorDBLoading,
    &TitleMainManager::StepConfirmABUpdate,
    &TitleMainManager::StepWaitABUpdate,
    &TitleMainManager::StepErrorABUpdate,
    &TitleMainManager::StepWaitPlayerLogin,
    &TitleMainManager::StepWaitPurchaseResume,
    &TitleMainManager::StepErrorInvalidAccessToken,
    nullptr,  // eReinputFennory: the account service's answer moves on
    &TitleMainManager::StepErrorReinputFennory,
    &TitleMainManager::StepCompleteReimputFennory,
    &TitleMainManager::StepStartGearRequest,
    &TitleMainManager::StepWaitGearRequest,
    &TitleMainManager::StepWaitLoadAnim,
    &TitleMainManager::StepError,
    &TitleMainManager::StepErrorPlayerNotFound,
    nullptr,  // eConfirmDeleteSaveData
    &TitleMainManager::StepSaveDataLoadFatalError,
    &TitleMainManager::StepSetGearRequest,
    nullptr,  // eWaitRestChallengeMissionData: the reply moves on
    &TitleMainManager::StepErrorChallengeMissionData,
    &TitleMainManager::StepErrorBundleLost,
};

void TitleMainManager::Awake() {
    // This compares only the number of entries. The order must also follow eState, since
    // UpdateMain uses the state's value as the index; a new state needs its entry at the same
    // place in both.
    static_assert(std::size(kSteps) == static_cast<size_t>(eState::eMax));
    Instance = this;
    TitleFlow::Instance = this;
}

// Also called by StepError and StepErrorPlayerNotFound to run the flow again. Only the display,
// the bundle manager and the state are set here; members such as m_bInitialize keep their values,
// which shortens the second run.
void TitleMainManager::Setup() {
    // Both landscape orientations are allowed on a phone; the desktop window has one, so there is nothing to set.
    m_TitleDispController->Setup();
    m_ABManager = Object()->GetComponent<FirstAssetBundleManager>();
    m_State = eState::eSetup;
}

void TitleMainManager::Destruct() {
    Object()->Destroy();
}

void TitleMainManager::UpdateMain() {
    // The speech window has no place in this flow, so it is told to close on each call that finds
    // it in another state than eClose.
    if (CharaMessage::Instance &&
        CharaMessage::Instance->GetWindowState() != CommonWindowController::eWindowState::eClose)
        CharaMessage::Instance->Close();
    const int state = static_cast<int>(m_State);
    if (state < 0 || state >= static_cast<int>(eState::eMax)) return;
    // A window that opens while the loading animation covers the screen could never be pressed.
    if (m_bUncover && !LoadAnimManager::Instance->IsFadeIn()) {
        if (title::FadeInEnded()) LoadAnimManager::Instance->FadeOut(true);
        m_bUncover = false;
    }
    // An empty entry skips only the step: the uncovering above still happens in states that merely
    // wait, so their windows can be reached.
    if (const Step step = kSteps[state]) (this->*step)();
}

// ---- Words of the state table ----

void TitleMainManager::Uncover() {
    // Only leaves a request. UpdateMain looks at it before running a step, so one made inside a
    // step takes effect on the next call at the earliest.
    m_bUncover = true;
}

void TitleMainManager::Show(const std::string& text) {
    Uncover();
    m_Message.Open(text);
}

bool TitleMainManager::Pressed() {
    return m_Message.Dismissed();
}

bool TitleMainManager::ErrorWindowClosed() const {
    return title::Error().GetWindowState() == CommonWindowController::eWindowState::eClose;
}

bool TitleMainManager::CloseOnPress() {
    // The result is ignored on purpose: the press starts the closing, and the caller goes on only
    // when the window itself reports eClose, which can be some calls later.
    Pressed();
    return ErrorWindowClosed();
}

void TitleMainManager::Loading(bool on) {
    if (on) {
        LoadingIndicater::Instance->Activate(true);
    } else {
        LoadingIndicater::Instance->Deactivate();
    }
}

void TitleMainManager::Blocker(bool on) {
    m_TouchBlocker->SetActive(on);
}

void TitleMainManager::TitleShown(bool on) {
    m_TitleDispController->Object()->SetActive(on);
}

void TitleMainManager::FirstSelectDisplay() {
    m_TitleDispController->SetDispState(Version::IsApplying ? eDispState::eFirstSelectForApplying
                                                            : eDispState::eFirstSelect);
}

void TitleMainManager::SizeConfirm() {
    Uncover();
    Loading(false);
    kit::Dim(kDimmerLayer);
    DownloadConfirmWindow::Instance->SetSize(m_ABManager->GetSize());
    DownloadConfirmWindow::Instance->Open();
}

void TitleMainManager::TutorialBundlesDone() {
    // Acts only at exactly 496. The state is changed to 138 before the tutorial is kicked, so a
    // second call returns at once.
    PlayerDataManager& player = PlayerData();
    if (player.tutorialState != kTutorialABDownloading) return;
    player.tutorialState = kTutorialChapter02End;
    TutorialMainManager::KickTutorialProgress();
}

void TitleMainManager::StartDBLoad() {
    title::DB().Load();
}

int TitleMainManager::DownloadKind() const {
    // 496 and above give 2, and 495 and below give 1. After TutorialBundlesDone has written 138
    // the answer is 1 again.
    return PlayerData().tutorialState > kTutorialABDownloading - 1 ? 2 : 1;
}

std::string TitleMainManager::DefaultName() const {
    const int r = Random::Shared().Range(0, 2);
    // The random offset is added to the first id, so the default names must keep consecutive ids
    // from DefaultName1 on.
    return GameMessage::Get(static_cast<GameMessage::eID>(static_cast<int>(Msg::DefaultName1) + r));
}

void TitleMainManager::ShowLoadFailureDialog(const std::string& text) {
    Uncover();
    // Text and layout are put into the window first; OpenFilled takes no text and opens it as
    // filled here.
    title::Error().SetTextInfo_forLoadFailedDialog(text, kLoadFailedLook.textPos, kLoadFailedLook.textSize,
                                                   kLoadFailedLook.buttonSprite, kLoadFailedLook.buttonPos);
    m_Message.OpenFilled();
}

bool TitleMainManager::ShowBundleLost() {
    // With no lost bundle nothing changes and the caller carries on. A true result means that
    // m_State has already been set, so the caller must return without writing another state over
    // it.
    const std::string& lost = m_ABManager->GetLostBundle();
    if (lost.empty()) return false;
    kit::Dim(kDimmerLayer);
    ShowLoadFailureDialog(BundleLostText(lost));
    m_State = eState::eErrorBundleLost;
    return true;
}

// ---- The states ----

void TitleMainManager::StepSetup() {
    m_CautionObject->SetActive(true);
    m_AgreementObject->SetActive(false);
    TitleShown(false);
    // The caution's time starts again from zero on each run; StepCaution adds to it.
    m_DispSec = 0;
    if (InitialObjectManager::Instance) InitialObjectManager::Instance->Destruct();
    // A return to the title arrives covered; the caution shows at once, and its error windows must be reachable.
    if (title::FadeInEnded()) LoadAnimManager::Instance->FadeOut(true);
    SoundManager::Instance->PlayBgm(eBgmIdx::Title, 1, 1, kTitleMusicFade);
    m_State = eState::eCheckStrageFreeSize;
}

void TitleMainManager::StepCheckStrageFreeSize() {
    // Despite the state's name no storage is measured here: the step starts the version check and
    // moves straight on. The touch blocker stays up while the request runs.
    Loading(true);
    KickCheckVersion();
    Blocker(true);
    m_State = eState::eVersionCheck;
}

void TitleMainManager::StepVersionCheck() {
    // Two things hold the flow here: a request still in progress, and a client marked as outdated,
    // which does not get as far as loading the title. m_titleABVer is read only after the request
    // has ended.
    if (GameServer::IsCalcRequest() || Version::IsOutdated) return;
    Loading(true);
    m_TitleDispController->LoadTitle(m_titleABVer);
    m_State = eState::eTitleLoading;
}

void TitleMainManager::StepErrorVirsionCheck() {
    // The check is repeated only after the error window has closed, so a second failure can open
    // it afresh.
    if (!CloseOnPress()) return;
    Loading(true);
    KickCheckVersion();
    m_State = eState::eVersionCheck;
}

// The message stays: every press opens the store's page.
void TitleMainManager::StepJumpAppStore() {
    if (!m_Message.Answered()) return;
    Device::OpenAddress(Settings::Get("app_page_url"));
    m_Message.OpenFilled();
}

void TitleMainManager::StepTitleLoading() {
    m_TitleDispController->LoadingUpdate();
    if (!m_TitleDispController->IsTitleLoaded()) return;
    Loading(false);
    // On a first run this goes on to the device token and the caution. After a restart of the flow
    // on this object, or with a player logged in, both are skipped and the title waits for its tap
    // directly.
    if (m_bInitialize || GlobalData::GetInstance().playerLogin()) {
        m_CautionObject->SetActive(false);
        TitleShown(true);
        m_TitleDispController->SetDispState(eDispState::eTap);
        if (title::FadeInEnded()) LoadAnimManager::Instance->FadeOut(true);
        m_State = eState::eTitle;
        return;
    }
    NotificationAccess::Instance->RequestRegister();
    m_State = eState::eWaitRegisterDeviceToken;
}

void TitleMainManager::StepWaitRegisterDeviceToken() {
    m_bInitialize = true;
    const NotificationAccess& push = *NotificationAccess::Instance;
    // Complete covers failure too: a refused or failed registration only skips the saving below,
    // and the caution follows either way.
    if (!push.IsRequestComplete()) return;
    const auto& id = push.GetRegistrationID();
    // The record is written to disk only for a token that is present, not empty and different from
    // the stored one, so an ordinary start causes no save.
    if (!push.IsError() && id && !id->empty() && title::DeviceRecord().pushRegistrationId != *id) {
        title::DeviceRecord().pushRegistrationId = *id;
        LocalSaveDataManager::Instance().SaveSystem();
    }
    m_State = eState::eCaution;
}

void TitleMainManager::StepCaution() {
    m_DispSec += Time::Delta();
    if (m_DispSec <= CAUTION_SECONDS) return;
    m_CautionObject->SetActive(false);
    // The time ran out without a tap. EndCaution tells the two apart, because a tap lets a player
    // with fennoryProcess set go to the title.
    EndCaution(false);
}

void TitleMainManager::EndCaution(bool byTap) {
    const SystemDataManager& device = title::DeviceRecord();
    // Files that could not be read may hold a lord, so they never lead to the first select, whose only way on signs
    // up anew over him: the title's tap tells of the failure instead.
    const bool isLoadFailed = GlobalData::GetInstance().loadFailed;
    const bool known = device.playerID != 0 || isLoadFailed;
    // Say playerID is 5, fennoryProcess is set and the accepted terms are current. A tap leads to
    // the title; running out of time fails this test and, outside applying mode, leads to the
    // terms. With fennoryProcess clear both lead to the title. Outdated terms fail the test in
    // either case, while loadFailed passes it regardless of the rest.
    if (isLoadFailed || (known && (byTap || !device.fennoryProcess) && device.tosVer >= m_tosVer)) {
        TitleShown(true);
        m_TitleDispController->SetDispState(eDispState::eTap);
        m_State = eState::eTitle;
    } else if (Version::IsApplying && known) {
        // A device that holds a player must never reach the first select, whose only button signs up anew over the
        // stored player; under review it skips the terms as a new player does.
        TitleShown(true);
        m_TitleDispController->SetDispState(eDispState::eTap);
        m_State = eState::eTitle;
    } else if (Version::IsApplying) {
        // No player is stored here, so the master data is loaded straight away, as after accepting
        // the terms, but tosVer is not recorded.
        Blocker(true);
        kit::Dim(kDimmerLayer);
        Loading(true);
        StartDBLoad();
        m_State = eState::eFirstDBLoading;
    } else {
        m_AgreementObject->SetActive(true);
        m_State = eState::eAgreement;
    }
}

void TitleMainManager::OnClickCautionTouchSencer() {
    // Before state 9 the version check and the title picture are still on their way.
    if (m_State != eState::eWaitRegisterDeviceToken && m_State != eState::eCaution) return;
    // Set here as well, since a tap may come before the token step has run. EndCaution then
    // changes the state, so the check above ignores further taps.
    m_bInitialize = true;
    m_CautionObject->SetActive(false);
    EndCaution(true);
}

void TitleMainManager::OnClickAgreementButton() {
    // Saved before the branch, so it holds for known and new players alike. EndCaution compares it
    // with m_tosVer: a device that accepted 3 is asked again once m_tosVer is 4.
    title::DeviceRecord().tosVer = m_tosVer;
    LocalSaveDataManager::Instance().SaveSystem();
    if (title::DeviceRecord().playerID != 0) {
        m_AgreementObject->SetActive(false);
        Blocker(false);
        TitleShown(true);
        m_TitleDispController->SetDispState(eDispState::eTap);
        m_State = eState::eTitle;
        return;
    }
    Blocker(true);
    kit::Dim(kDimmerLayer);
    Loading(true);
    StartDBLoad();
    m_State = eState::eFirstDBLoading;
}

void TitleMainManager::OnClickRedjectButton() {
    Show(kRefusedTermsText);
    Blocker(true);
    kit::Dim(kDimmerLayer);
    // The terms stay active beneath the message. StepErrorRedjectAgreement therefore only has to
    // lift the dimmer and the blocker before returning to eAgreement.
    m_State = eState::eErrorRedjectAgreement;
}

void TitleMainManager::StepErrorRedjectAgreement() {
    if (!Pressed()) return;
    kit::Undim();
    Blocker(false);
    m_State = eState::eAgreement;
}

void TitleMainManager::StepErrorTermsOfService() {
    if (!Pressed()) return;
    // The flow resumes at the version check rather than at the terms, so the title is loaded again
    // on the way.
    Loading(true);
    KickCheckVersion();
    Blocker(true);
    m_State = eState::eVersionCheck;
}

void TitleMainManager::StepTitle() {
    // The state has two phases, told apart by m_bFading. The first waits for the tap and starts
    // the fade; the second waits until the screen is covered. The call that takes the tap runs on
    // into the second check.
    if (!m_bFading) {
        // Reading clears the answer, so any other answer found here is dropped.
        if (m_TitleDispController->GetAnswer() != TitleDispController::eAnswer::eTapped) return;
        GlobalData& session = GlobalData::GetInstance();
        session.jampBattle = true;
        session.bPlayLoginBonusDirection = false;
        UserDataManager::Instance().GetSearchManager().bLoginCheck = true;
        m_TitleDispController->SetDispState(eDispState::eIdle);
        LoadAnimManager::Instance->FadeIn(true);
        SoundManager::Instance->PlaySe(SoundManager::eSE::eGameStart, 1, 1);
        m_bFading = true;
    }
    if (!title::FadeInEnded()) return;
    m_bFading = false;
    // A failed load is tested first and so wins over a fatal error. Both dialogs uncover the
    // screen again, and the title picture is still there behind them.
    if (GlobalData::GetInstance().loadFailed) {
        ShowLoadFailureDialog(kLoadFailedText);
        m_State = eState::eSaveDataLoadFailed;
    } else if (LocalSaveDataManager::Instance().IsFatalError()) {
        ShowLoadFailureDialog(LocalSaveDataManager::Instance().GetFatalErrorMessage());
        m_State = eState::eSaveDataLoadFatalError;
    } else {
        // The picture is given up only now, with the fade complete; releasing it at the tap would
        // take it away while still in view.
        m_TitleDispController->ReleaseTexture();
        Loading(true);
        StartDBLoad();
        m_State = eState::eWaitDBLoading;
    }
}

void TitleMainManager::StepSaveDataLoadFailed() {
    // Pressed is not used here: the first message's answer only swaps the support text and button
    // into the same window. The state that follows has no step, so the text remains.
    if (m_Message.IsWaiting()) return;
    title::Error().SetTextInfo_forLoadFailedDialog(SupportText(), kSupportLook.textPos, kSupportLook.textSize,
                                                   kSupportLook.buttonSprite, kSupportLook.buttonPos);
    m_State = eState::eSaveDataLoadFailed_Wait;
}

void TitleMainManager::StepError() {
    Loading(false);
    // m_bFading marks the press as handled, so the screen is put back and the fade-out started
    // once, and later calls only wait. The caution is made active before the fade-out so that it
    // is what appears.
    if (!m_bFading && Pressed()) {
        m_TitleDispController->Setup();
        m_CautionObject->SetActive(true);
        m_AgreementObject->SetActive(false);
        TitleShown(false);
        if (InitialObjectManager::Instance) InitialObjectManager::Instance->Object()->SetActive(false);
        kit::Undim();
        LoadAnimManager::Instance->FadeOut(true);
        m_bFading = true;
    }
    // Both must be over before the restart: the window closed and the cover gone.
    if (!m_bFading || !ErrorWindowClosed() || !LoadAnimManager::Instance->IsEndFadeOut()) return;
    // StepTitle uses the same flag. Left set, it would make the next title skip its wait for the
    // tap.
    m_bFading = false;
    Setup();
}

void TitleMainManager::StepErrorPlayerNotFound() {
    Loading(false);
    if (!Pressed()) return;
    kit::Undim();
    // Unlike StepError this restarts at once, without waiting for the fade-out to end.
    Setup();
    LoadAnimManager::Instance->FadeOut(true);
}

void TitleMainManager::StepSaveDataLoadFatalError() {
    if (!Pressed()) return;
    // Cleared before going on, since StepTitle tests it at every tap and would show the same
    // message on the next visit to the title. The flow then joins the ordinary path at the master
    // data load.
    LocalSaveDataManager::Instance().ClearFatalError();
    Loading(true);
    StartDBLoad();
    m_State = eState::eWaitDBLoading;
}

void TitleMainManager::StepErrorBundleLost() {
    // There is no way back from a lost bundle: the state stays as it is until the message is
    // answered, and then the app quits.
    if (m_Message.Answered()) Application::Quit();
}

// ---- Windows that nothing in the flow reads ----

void TitleMainManager::OpenCommonErrorWindow() {
    Show(kNetworkErrorText);
}

void TitleMainManager::OpenWindowToInputInvitationCode() {
    m_InviteConfirmWindow->Open();
}

void TitleMainManager::OpenWindowToConfirmDeletionOfSavedata() {
    // The confirm window is a shared instance, so its subtitle, text and both button words are set
    // before each opening instead of relying on what its last user left.
    ConfirmWindow& confirm = *ConfirmWindow::Instance;
    confirm.SetSubTitle("確認");
    confirm.SetText(kDeleteSaveText);
    confirm.SetYesButtonText(YesNoWindow::eButtonText::eYes);
    confirm.SetNoButtonText(YesNoWindow::eButtonText::eNo);
    confirm.Open(kTitleSprite);
}

}  // namespace tw
