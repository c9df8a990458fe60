/*
 * Drives the other menu as a state machine: a press is acted on only while m_State is eMain, and
 * one that needs a window, a request or a download moves to a state that waits for it.
 * AfterUpdateMain advances the waiting state until it falls back to eMain. Requests to leave the
 * page go out through m_AnswerState, which GetAnswer hands over once and resets to eMax.
 * AfterSetup rebuilds the list at each showing, and AfterDelete ends what is still open. The flows
 * share one modal and one touch blocker, so each must release them before the next starts.
 */
#include "game/social/OtherTopListController.h"

#include <algorithm>
#include <array>

#include "engine/Application.h"
#include "engine/assets/BundleCache.h"
#include "game/api/PlayerApi.h"
#include "game/core/assets/BundleDownloaders.h"
#include "game/core/assets/CommonAssetBundle.h"
#include "game/data/GearManager.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/CardParam.h"
#include "game/net/GameServer.h"
#include "game/social/OtherFennoryIDController.h"
#include "game/social/OtherHougyokuInfoWindow.h"
#include "game/social/OtherSerialCodeController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ListArrowController.h"
#include "game/ui/LoadAnimManager.h"
#include "messages/other.h"
#include "platform/Device.h"
#include "platform/Settings.h"
#include "widgets/Label.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

using eRetry = GameServer::eRetry;

/// The login flag's bits that show the supporters' link and the card picture download.
constexpr int kSupportersBit = 19;
constexpr int kCardDownloadBit = 21;
constexpr int64_t kMiB = 1024 * 1024;
/// The card grounds, the grounds of a limit break and the frames: seven bundles from each of these ids.
constexpr int kCommanderBG000 = 11000, kCommanderLimitBG000 = 12000, kCommanderFrame000 = 13000, kCardDecorations = 7;

// In the order of the menu. The promotion code has no entry of its own among the game's fourteen, so it stands
// after the gem balance.
const OtherTopListController::Entry kEntries[] = {
    {"Button1", Msg::InfoOtherBtnAnnounce, Msg::InfoOtherAnnounce},
    {"Button2", Msg::InfoOtherBtnImportantAnnounce, Msg::InfoOtherImportantAnnounce},
    {"Button3", Msg::InfoOtherBtnOfficialHP, Msg::InfoOtherOfficialHP},
    {"Button4", Msg::InfoOtherBtnOfficialTwitter, Msg::InfoOtherOfficialTwitter},
    {"Button16", Msg::InfoOtherBtnSupportersLink, Msg::InfoOtherSupportersLink, kSupportersBit},
    {"Button6", Msg::InfoOtherBtnCaptureWiki, Msg::InfoOtherCaptureWiki},
    {"Button8", Msg::InfoOtherBtnHelp, Msg::InfoOtherHelp},
    {"Button9", Msg::InfoOtherBtnFAQ, Msg::InfoOtherFAQ},
    {"Button10", Msg::InfoOtherBtnProfile, Msg::InfoOtherProfile},
    {"Button11", Msg::InfoOtherBtnHougyoku, Msg::InfoOtherHougyoku},
    {"Button18", Msg::InfoOtherBtnSerialCode, Msg::InfoOtherSerialCode},
    {"Button12", Msg::InfoOtherBtnFennory, Msg::InfoOtherFennory},
    {"Button17", Msg::InfoOtherBtnCardDataDownload, Msg::InfoOtherCardDataDownload, kCardDownloadBit},
    {"Button14", Msg::InfoOtherBtnClearCache, Msg::InfoOtherClearCache},
    {"Button15", Msg::InfoOtherBtnBackTitle, Msg::InfoOtherBackTitle},
};

}  // namespace

DEFINE_COMPONENT(OtherTopListController) {
    BINDS(m_ButtonArray, m_LabelButtonArray, m_LabelButtonInfoArray, m_HougyokuInfoWindow, m_SerialCodeController,
          m_TouchBloker);
    // These three are tested for null before a flow that needs them starts.
    SETTINGS(m_InitialInfoWindow, m_FennoryIDController, m_CABManager);
    // The numbers are those in the button names of kEntries, not positions in the menu; 5, 7 and
    // 13 are not in use.
    BUTTONS(OnClickButton, Button1, Button2, Button3, Button4, Button6, Button8, Button9, Button10, Button11, Button12,
            Button14, Button15, Button16, Button17, Button18);
}

// Works from the flag alone, without the page or the session. A flag of 0 gives 13 of the 15
// names; with only bit 19 set (524288) Button16 joins them and Button17 stays out.
std::vector<const char*> OtherTopListController::ShownButtons(int64_t loginFlag) {
    std::vector<const char*> shown;
    for (const Entry& entry : kEntries) {
        // The sign is tested first because shifting by -1 is undefined. The shift binds tighter
        // than the &, so this reads exactly one bit.
        if (entry.flagBit >= 0 && (loginFlag >> entry.flagBit & 1) == 0) continue;
        shown.push_back(entry.button);
    }
    return shown;
}

void OtherTopListController::Awake() {
    Super::Awake();
    // The modal works the same blocker object that OnButton11 and OnButton17 switch by hand, so a
    // flow lowers it before handing over to the modal.
    m_Modal.SetBlocker(m_TouchBloker);
}

// Everything a former showing may have left is reset here, before the list is built: the state, a
// pending answer and the modal. For another page of the list window the object is only hidden.
void OtherTopListController::AfterSetup(CastleList::eState state) {
    if (state != CastleList::eState::eOtherTop) {
        Object()->SetActive(false);
        return;
    }
    Object()->SetActive(true);
    m_State = eState::eMain;
    m_AnswerState = eAnswerState::eMax;
    m_Modal.End();
    const GlobalData& session = GlobalData::GetInstance();
    int64_t flags = 0;
    for (const int bit : {kSupportersBit, kCardDownloadBit}) {
        // Only the two bits that kEntries asks about are gathered into a flag for ShownButtons.
        // The 1 is widened to 64 bits before the shift.
        if (session.IsFlagSet(bit)) flags |= int64_t{1} << bit;
    }
    const std::vector<const char*> shown = ShownButtons(flags);
    // The buttons stand in the list in the order of the entries; those not shown leave no gap.
    std::vector<Ref<SceneObject>> cells;
    for (const Ref<SceneObject>& button : m_ButtonArray) {
        const bool isShown = std::ranges::any_of(shown, [&](const char* name) { return button->Name() == name; });
        button->SetActive(isShown);
        if (isShown) cells.push_back(button);
    }
    m_CellArray = cells;
    // Texts are written for hidden buttons too, because the index runs over m_ButtonArray and not
    // over the shown cells.
    for (size_t index = 0; index < m_ButtonArray.size(); ++index) WriteTexts(index);
    SetupRoop(static_cast<int>(cells.size()), static_cast<int>(cells.size()), CELLHEIGHT, CELLMAXPERLINE,
              CELLCHANGEOFFSET, CLIPRANGE, ScrollType::eVertical);
    LayOutCellGrid(FIRST_CELL, 0);
    if (m_ArrowController) m_ArrowController->Disp();
    if (m_SerialCodeController) m_SerialCodeController->Setup();
    if (m_FennoryIDController) m_FennoryIDController->Setup();
    // The flag is static and is cleared as it is read, so the help opens for one showing only. The
    // early return skips the fade below, since UpdateOpenHelp lifts the cover itself and has to
    // wait for its end.
    if (std::exchange(s_bOpenHelpFlag, false)) {
        m_State = eState::eOpenHelpFadeStart;
        return;
    }
    if (LoadAnimManager::Instance && LoadAnimManager::Instance->IsEndFadeIn()) LoadAnimManager::Instance->FadeOut(true);
}

// The cover goes first, with its touch blocker, and the help page opens once it has gone.
void OtherTopListController::UpdateOpenHelp() {
    LoadAnimManager* cover = LoadAnimManager::Instance.Get();
    if (m_State == eState::eOpenHelpFadeStart) {
        if (cover && cover->IsEndFadeIn()) cover->FadeOut(true);
        m_State = eState::eOpenHelpFadeWait;
        return;
    }
    // Without a cover there is nothing to wait for, and the help opens on this step.
    if (cover && !cover->IsEndFadeOut()) return;
    // The state has to be eMain before the call, as OpenWeb does nothing in any other state.
    m_State = eState::eMain;
    OpenWeb(CastleInitialInfoWindow::eDispState::eHelp);
}

// The two label arrays run parallel to m_ButtonArray: the same index means the same cell. The
// entry is found by the button's name, so the array may stand in another order than kEntries. A
// button without an entry keeps the texts it has, and a label array that is too short is passed
// over.
void OtherTopListController::WriteTexts(size_t index) {
    const std::string name = m_ButtonArray[index]->Name();
    const auto entry = std::ranges::find_if(kEntries, [&](const Entry& each) { return name == each.button; });
    if (entry == std::end(kEntries)) return;
    if (index < m_LabelButtonArray.size()) m_LabelButtonArray[index]->SetText(GameMessage::Get(entry->text));
    if (index < m_LabelButtonInfoArray.size()) m_LabelButtonInfoArray[index]->SetText(GameMessage::Get(entry->info));
}

// An answer is dropped while a window, request or download is running, so the page cannot be left
// in the middle of one by a button.
void OtherTopListController::Answer(eAnswerState answer) {
    if (IsIdle()) m_AnswerState = answer;
}

// ---- The buttons

void OtherTopListController::OpenWeb(CastleInitialInfoWindow::eDispState page) {
    if (!IsIdle() || !m_InitialInfoWindow) return;
    // The page is chosen before the window opens.
    m_InitialInfoWindow->SetDispState(page);
    // The page stands in the front layer, and the dimmer with it, so that the menu and its close button lie under it.
    m_Modal.Open(*m_InitialInfoWindow, ScreenModal::eLayer::UiFrontGame);
    m_State = eState::eInitialInfo;
}

// The state stays eMain, since nothing in the game has to wait for the browser.
void OtherTopListController::OpenOutside(const std::string& address) {
    if (!IsIdle()) return;
    // Addresses come from settings and downloaded texts: only a web address goes to the browser, as one argument.
    Device::OpenAddress(address);
}

void OtherTopListController::OnButton3() {
    OpenOutside(Settings::Get("official_site_url"));
}

void OtherTopListController::OnButton4() {
    OpenOutside(Settings::Get("social_page_url"));
}

void OtherTopListController::OnButton6() {
    OpenOutside(Settings::Get("wiki_url"));
}

void OtherTopListController::OnButton16() {
    // This address comes from the message table, while the other three outside pages take theirs
    // from the settings.
    OpenOutside(GameMessage::Get(Msg::SupportersLinkUrl));
}

void OtherTopListController::OnButton10() {
    if (!IsIdle()) return;
    kit::ShowBusy(true);
    // The profile counts the gear, which is read afresh.
    GearManager& gear = UserDataManager::Instance().GetGearManager();
    // The old gear is dropped before the list and the deck are asked for, so that clearing cannot
    // wipe what the requests bring. The state stays eMain, which Answer below depends on.
    gear.Clear();
    gear.KickGearGetlist();
    gear.KickGearGetdeck();
    Answer(eAnswerState::eProfile);
}

void OtherTopListController::OnButton11() {
    if (!IsIdle()) return;
    // Blocker, busy sign and state are set before the request goes out, because CallbackPlayerGet
    // undoes all three. AfterUpdateMain does nothing in eWaitPlayerGet, so apart from a new
    // AfterSetup the callback is the only way out of it.
    if (m_TouchBloker) m_TouchBloker->SetActive(true);
    kit::ShowBusy(true);
    m_State = eState::eWaitPlayerGet;
    const std::string self = std::to_string(SystemDataManager::Instance().playerID);
    GameServer::Player::Get(Bind(this, &OtherTopListController::CallbackPlayerGet), {.playerId = self},
                            eRetry::DialogCancel);
}

void OtherTopListController::CallbackPlayerGet(RDHPlayerGet& reply) {
    // The busy sign and the blocker go before the reply is judged, so a failed request leaves the
    // menu usable. On success the modal takes over the blocker when it opens the window.
    kit::ShowBusy(false);
    if (m_TouchBloker) m_TouchBloker->SetActive(false);
    if (reply.IsErrorHappened() || !reply.Succeeded()) {
        m_State = eState::eMain;
        return;
    }
    m_HougyokuInfoWindow->SetupData(reply);
    // Over the menu, as the web pages are.
    m_Modal.Open(*m_HougyokuInfoWindow, ScreenModal::eLayer::UiFrontGame);
    m_State = eState::eDispHougyokuNum;
}

// Asks the first of two questions; nothing is deleted before both are answered with yes. The
// confirm window is one shared instance, so its title and text are set anew each time.
void OtherTopListController::OnButton14() {
    if (!IsIdle()) return;
    ConfirmWindow::Instance->SetSubTitle(Msg::ClearCacheConfirmTitle);
    ConfirmWindow::Instance->SetText(Msg::ClearCacheConfirmText);
    m_Modal.OpenConfirm();
    m_State = eState::eWaitClearCacheConfirm;
}

// ---- The card picture download

int64_t OtherTopListController::CheckStrageFreeSize() {
    // The division rounds down, so a part of a MiB does not count: 419430399 bytes give 399 and
    // fall short of the 400 asked for, while 419430400 bytes are enough.
    return Device::FreeStorageBytes() / kMiB;
}

// False can mean too little room or nothing to queue. m_reserveStorageFreeSize keeps the two
// apart, and OnButton17 picks its message by it, so it is refreshed on each call before any
// return.
bool OtherTopListController::SetupCardDataDownload() {
    m_reserveStorageFreeSize = CheckStrageFreeSize() >= REQUIRE_STORAGE_FREE_SIZE;
    m_loadNum = 0;
    if (!m_reserveStorageFreeSize || !m_CABManager || CardParam::GetAll().empty()) return false;
    std::vector<int> ids;
    for (const CardParam::Ptr& card : CardParam::GetAll()) ids.push_back(card->m_CardTextureID);
    // Seven rounds add 21 ids to those of the cards: 12000 to 12006, 11000 to 11006 and 13000 to
    // 13006.
    for (int i = 0; i < kCardDecorations; ++i) {
        ids.insert(ids.end(), {kCommanderLimitBG000 + i, kCommanderBG000 + i, kCommanderFrame000 + i});
    }
    m_loadNum = m_CABManager->Setup(ids);
    return m_loadNum > 0;
}

void OtherTopListController::OnButton17() {
    if (!IsIdle()) return;
    // The blocker goes up before the check and stays up through the whole download;
    // UpdateCardDataDownload lowers it once the downloader has answered.
    if (m_TouchBloker) m_TouchBloker->SetActive(true);
    if (SetupCardDataDownload()) {
        kit::ShowBusy(true);
        if (LoadAnimManager::Instance) LoadAnimManager::Instance->FadeIn(true);
        m_State = eState::eWaitCardDataDownloadStart;
        return;
    }
    // Nothing to fetch, or no room for it.
    if (m_TouchBloker) m_TouchBloker->SetActive(false);
    m_Modal.OpenMessage(
        GameMessage::Get(m_reserveStorageFreeSize ? Msg::AlreadyCardDownload : Msg::ConfirmStorageFreeSize));
    m_State = eState::eWaitWarningDownloadConfirm;
}

// Runs once per update while one of the three download states is set. The steps are: wait for the
// cover, start the download, wait for its answer, and after a failure wait until the message is
// closed.
void OtherTopListController::UpdateCardDataDownload() {
    LoadAnimManager* cover = LoadAnimManager::Instance.Get();
    switch (m_State) {
        case eState::eWaitCardDataDownloadStart:
            // The download starts only when the cover is fully in; without a cover it starts at
            // once.
            if (cover && !cover->IsEndFadeIn()) return;
            kit::ShowBusy(false);
            m_CABManager->Download();
            m_State = eState::eWaitCardDataDownload;
            return;
        case eState::eWaitCardDataDownload: {
            const auto answer = m_CABManager->GetAnswer();
            if (answer == SpecifiedAssetBundleDownloader::eAnswer::eNone) return;
            // Success and failure both pass through here, so blocker, busy sign and cover are
            // undone in one place before the two part.
            if (m_TouchBloker) m_TouchBloker->SetActive(false);
            kit::ShowBusy(false);
            if (cover) cover->FadeOut(true);
            // A download cut short says so; what arrived stays in the cache for the next try.
            if (answer == SpecifiedAssetBundleDownloader::eAnswer::eError) {
                m_Modal.OpenMessage(GameMessage::Get(Msg::CardDataDownloadError));
                m_State = eState::eWaitWarningDownloadConfirm;
                return;
            }
            m_State = eState::eMain;
            return;
        }
        // Also reached straight from OnButton17, when there was nothing to fetch or no room, with
        // no download before it.
        case eState::eWaitWarningDownloadConfirm:
            if (m_Modal.MessageDone()) m_State = eState::eMain;
            return;
        default: return;
    }
}

void OtherTopListController::OnButton18() {
    if (!IsIdle() || !m_SerialCodeController) return;
    // The controller runs its own windows from here; AfterUpdateMain passes each update on to it
    // until it reports eEnd.
    m_SerialCodeController->Begin();
    m_State = eState::eSerialCode;
}

void OtherTopListController::OnButton12() {
    if (!IsIdle() || !m_FennoryIDController) return;
    m_FennoryIDController->Begin();
    m_State = eState::eFennoryID;
}

// The code entry has a modal of its own, so it is aborted separately from the one ended here.
// States not named below keep their value until the next AfterSetup sets eMain.
void OtherTopListController::AfterDelete() {
    if (m_SerialCodeController) m_SerialCodeController->Abort();
    m_Modal.End();
    if (m_State == eState::eSerialCode || m_State == eState::eInitialInfo || m_State == eState::eDispHougyokuNum)
        m_State = eState::eMain;
}

// ---- The step

void OtherTopListController::AfterUpdateMain() {
    switch (m_State) {
        case eState::eSerialCode:
            m_SerialCodeController->UpdateMain();
            if (m_SerialCodeController->GetState() != OtherSerialCodeController::eState::eEnd) return;
            // Puts the controller back to eIdle, so that a finished entry does not stay in eEnd.
            m_SerialCodeController->Setup();
            m_State = eState::eMain;
            return;
        case eState::eFennoryID:
            m_FennoryIDController->UpdateMain();
            switch (m_FennoryIDController->GetAnswer()) {
                case OtherFennoryIDController::eAnswer::eNone: return;
                // Written directly because the state is still eFennoryID here, and Answer would
                // drop it. The break leads on to the common end below, so the controller is reset
                // in this case as well.
                case OtherFennoryIDController::eAnswer::eReturnTitle: m_AnswerState = eAnswerState::eTitle; break;
                case OtherFennoryIDController::eAnswer::eEnd: break;
            }
            m_FennoryIDController->Setup();
            m_State = eState::eMain;
            return;
        case eState::eInitialInfo:
            // The window is still up as long as the modal has no answer; whatever the answer is,
            // it leads back to the menu.
            if (m_Modal.Answer(*m_InitialInfoWindow)) m_State = eState::eMain;
            return;
        case eState::eDispHougyokuNum:
            if (m_Modal.Answer(*m_HougyokuInfoWindow)) m_State = eState::eMain;
            return;
        case eState::eWaitClearCacheConfirm:
        case eState::eWaitClearCacheQuitConfirm: return UpdateClearCacheConfirm();
        case eState::eOpenHelpFadeStart:
        case eState::eOpenHelpFadeWait: return UpdateOpenHelp();
        case eState::eWaitCardDataDownloadStart:
        case eState::eWaitCardDataDownload:
        case eState::eWaitWarningDownloadConfirm: return UpdateCardDataDownload();
        case eState::eMain:
        case eState::eWaitPlayerGet: return;
    }
}

// Serves both questions, and m_State tells which one was answered. Two times yes clears the data
// and quits; any other answer at either question returns to the menu with nothing deleted.
void OtherTopListController::UpdateClearCacheConfirm() {
    using eAnswer = ConfirmWindow::eAnswer;
    const auto answer = m_Modal.Answer(*ConfirmWindow::Instance, {eAnswer::eYes});
    if (!answer) return;
    if (*answer != eAnswer::eYes) {
        m_State = eState::eMain;
        return;
    }
    if (m_State == eState::eWaitClearCacheConfirm) {
        // The second question says that the game will close.
        ConfirmWindow::Instance->SetSubTitle(Msg::ClearCacheConfirmTitle);
        ConfirmWindow::Instance->SetText(Msg::ClearCacheQuitConfirmText);
        m_Modal.OpenConfirm();
        m_State = eState::eWaitClearCacheQuitConfirm;
        return;
    }
    BundleCache::Clear();
    SystemDataManager::Instance().limitCache = true;
    // The save is skipped when no save manager exists, rather than asking for its instance while
    // the game is closing.
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().SaveSystem();
    CommonAssetBundle::setMaximumAvailableDiskSpace();
    m_Modal.End();
    // State and answer are set before Quit, so that if the game still runs for some frames, the
    // page is idle and the title is already asked for.
    m_State = eState::eMain;
    m_AnswerState = eAnswerState::eTitle;
    Application::Quit();
}

}  // namespace tw
