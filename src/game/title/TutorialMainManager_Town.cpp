// The steps of the first part that play in the lord's own town: the farm and its speed-up, collecting, the first
// mission's reward, and the lord's name, home and side, to the end of the first part.
#include "base/Random.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/core/LocalClock.h"
#include "game/core/screens/TownScreen.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/title/CharaMessage.h"
#include "game/title/TitleCorpsSelectWindow.h"
#include "game/title/TitleNameInputWindow.h"
#include "game/title/TitlePrefSelectWindow.h"
#include "game/title/TutorialMainManager.h"
#include "game/title/TutorialSupport.h"
#include "game/ui/CastleListState.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/LoadAnimManager.h"
#include "game/ui/LoadingIndicater.h"
#include "messages/castle_profile.h"
#include "messages/common.h"
#include "messages/tutorial.h"
#include "widgets/TouchArea.h"

namespace tw {
namespace {

using eWindow = CommonWindowController::eWindowState;
using Notice = TownScreen::MissionNotice;

// The controls of the town and of its windows that the steps point at or grey.
constexpr std::string_view kExtensionWindow = "ExtentionConfirmWindow";
constexpr std::string_view kExtensionRyo = "ExtentionConfirmWindow/Buttons/ButtonRyo";
constexpr std::string_view kExtensionClose = "ExtentionConfirmWindow/Buttons/ButtonClose";
constexpr std::string_view kReduceWindow = "ReduceTimeConfirmWindow";
constexpr std::string_view kReduceYes = "ReduceTimeConfirmWindow/Buttons/ButtonOk";
constexpr std::string_view kReduceBack = "ReduceTimeConfirmWindow/Buttons/ButtonClose";
constexpr std::string_view kShopButton = "ButtonShop";
constexpr std::string_view kRiceButton = "ButtonKome";
constexpr std::string_view kCoinButton = "ButtonCoin";
constexpr std::string_view kNaviWindow = "CastleCharaWindow";
constexpr std::string_view kNaviLeft = "ButtonLeft";
constexpr std::string_view kNaviRight = "ButtonRight";
constexpr std::string_view kNaviClose = "Frame/ButtonClose";

// The town's states that the steps wait for, as CastleTownState numbers them.
constexpr int kTownWaitConfirmReduceTime = 50;
// The answers of the building menu's buttons, as eBuildingMenuAnswer numbers them.
constexpr int kMenuExtension = 1;
constexpr int kMenuReduceTime = 3;
/// The building menu's slot of the placement's decide button.
constexpr int kMenuDecideSlot = 1;
/// The rows of the farm's cell above its grid position, where the zoom centres.
constexpr float kFarmZoomLift = 38;
constexpr float kFarmZoom = 3;
constexpr float kOwnTownZoom = 1.7f;
/// What the storehouse pays out in the collecting steps.
constexpr int kCollectRice = 200;
constexpr int kCollectCoin = 200;
/// Frames that the speed-up's line waits.
constexpr int kReduceTimeWait = 150;
/// The paid currency that the purse shows once the free draw is made.
constexpr int kRyoAfterDraw = TutorialMainManager::INIT_RYO - 500;

// The placement's target cell, which PointAtFarm asks the town for and the zooming steps centre
// on. All of them must use the same two constants, or the camera and the circle would go to
// different places.
Vector2 FarmCell() {
    return {TutorialMainManager::GRID_TARGET_POS_X, TutorialMainManager::GRID_TARGET_POS_Y};
}

/// The roots of the town's windows, menus and navigator, which lie beside the town's own.
constexpr std::string_view kTownRoots[] = {"CastleBuildingWindows", "CastleNavi"};

/// A control of the town's scene or of its windows by its path, while it is shown.
Ref<SceneObject> TownControl(std::string_view path) {
    const Ref<TownScreen> town = tutorial::Town();
    if (!town) return {};
    // The town's own controls come first, so a name found there wins over the same name in the
    // windows below.
    if (Ref<SceneObject> control = town->FindHudControl(path)) return control;
    for (const std::string_view name : kTownRoots) {
        const Ref<SceneObject> root = World::Find(name);
        const Ref<SceneObject> control = root ? root->FindRecursive(path) : Ref<SceneObject>();
        // Hidden controls under these roots are passed over, so the search goes on to the next
        // root. Callers use an empty result as "not shown yet" and ask again on the next frame.
        if (control && control->IsActiveInTree()) return control;
    }
    return {};
}

/// A button of the town's navigator window, shown or not.
Ref<SceneObject> NaviControl(std::string_view path) {
    // Only the window has to be shown. The button below it is returned even while it is hidden, so
    // that its colour and touch can be set in advance.
    const Ref<SceneObject> window = TownControl(kNaviWindow);
    return window ? window->FindRecursive(path) : Ref<SceneObject>();
}

// True only for a window that is fully open. One that is opening or closing, is missing or has no
// controller counts as not open, which keeps the steps from circling a button that still moves.
bool IsOpen(const Ref<SceneObject>& window) {
    const auto* controller = ComponentOf<CommonWindowController>(window).Get();
    return controller && controller->GetWindowState() == eWindow::eOpen;
}

// This is the shared black board, not the effect of SayDimmed, so CharaMessageProc does not take
// it away. Each step that shows it relies on a later one to hide it: 021 on 022, the name on 011
// and the home on 013.
void Dimmer(bool shown) {
    if (!CommonBlackBoardController::Instance) return;
    shown ? CommonBlackBoardController::Instance->Disp(clsCommonDefine::UiHeightGame)
          : CommonBlackBoardController::Instance->Hide();
}

void Loading(bool shown) {
    if (!LoadingIndicater::Instance) return;
    shown ? LoadingIndicater::Instance->Activate(true) : LoadingIndicater::Instance->Deactivate();
}

}  // namespace

// ---- The farm

void TutorialMainManager::EnterMakeFarm00() {
    Wait(15);
}

void TutorialMainManager::ProcMakeFarm00() {
    if (isInitializeInProc) {
        isInitializeInProc = false;
        SayDimmed(10180, true);
        // Lowered by hand because ProcIAffairs10 leaves the barrier raised when it goes on, and
        // this step does not call WaitCallAPIProc. With the barrier up the line could not be
        // touched away.
        SetFrontBarrier(false);
        return;
    }
    if (!CharaMessageProc(false)) return;
    m_bGGAppearEffect = false;
    gotoNextState();
}

void TutorialMainManager::EnterMakeFarm00Shop() {
    PointAt(TownControl(kShopButton));
}

// Serves two steps with different conditions. The food step needs the town in its list state; the
// farm step needs the list to have changed to the meal page and the cover to be gone. Asking only
// for the list in the second case could circle a button of the page that is being left.
void TutorialMainManager::ProcPointAtListButton() {
    if (!isInitializeInProc) return;
    const bool ready =
        m_State == eState::eMakeFarm_01_TouchFood
            ? tutorial::TownIs(tutorial::kTownList)
            : tutorial::Town() &&
                  tutorial::Town()->GetListStateNumber() == static_cast<int>(CastleList::eState::eShopMeal) &&
                  LoadAnimManager::Uncovered();
    if (ready) PointAtHubButton();
}

void TutorialMainManager::EnterWaitProc0() {
    Wait(0);
}

void TutorialMainManager::EnterMakeFarm03() {
    Wait(20);
}

void TutorialMainManager::ProcMakeFarm03() {
    // The state is tested first because the next statement uses the town without a null test. The
    // slot may still be empty; PointAt then ignores it and the step tries again.
    if (!isInitializeInProc || !tutorial::TownIs(tutorial::kTownBuildPosSelect)) return;
    PointAt(tutorial::Town()->GetBuildingMenuSlot(kMenuDecideSlot));
}

// ---- The speed-up

void TutorialMainManager::EnterReduceTime000() {
    // The placement is ended before the zoom starts, so that the town is no longer choosing a
    // position when the camera moves to the farm.
    if (const Ref<TownScreen> town = tutorial::Town()) town->EndSelectBuildingPos();
    // The centre lies 38 rows less than the farm's own cell: for a farm at row 100 the camera goes
    // to row 62. EnterReduceTime05 zooms out over the same point, so change both together.
    StartScaling(kFarmZoom, GRID_TARGET_POS_X, GRID_TARGET_POS_Y - kFarmZoomLift, false);
    Wait(0);
}

// Says 10190 after the zoom and 10200 in the step that follows; a third step in the table with
// this Proc would also get 10200.
void TutorialMainManager::ProcExplainDimmed() {
    if (isInitializeInProc) {
        isInitializeInProc = false;
        return SayDimmed(m_State == eState::eReduceTime_000_ZoomToFarm ? 10190 : 10200, false);
    }
    ProcMessageEnd();
}

void TutorialMainManager::EnterReduceTime00() {
    Wait(kReduceTimeWait);
    // Despite its name this holds a time that lies ahead: with a dispBuildTime of 60 it is one
    // minute from now. It is taken at the entry, so the 150 frames of waiting are part of that
    // time.
    StartTime = LocalClock::GetNowTime() + TimeSpan::FromSeconds(dispBuildTime);
}

// Shared by two steps. The first points at once and has no per-frame work; 014 sets the purse,
// waits 15 frames and leaves the pointing to ProcTouchFarm.
void TutorialMainManager::EnterTouchFarm() {
    if (m_State == eState::eReduceTime_014_TouchFarm) {
        // Set to a fixed amount instead of subtracting, so the purse shows INIT_RYO less 500
        // whatever the steps before have done to it. The refresh has to follow, as it draws the
        // new amount.
        PlayerData().ryo = kRyoAfterDraw;
        if (const Ref<TownScreen> town = tutorial::Town()) town->RefreshCurrency();
        return Wait(15);
    }
    PointAtFarm();
}

void TutorialMainManager::PointAtFarm() {
    const Ref<TownScreen> town = tutorial::Town();
    PointAt(town ? town->GetBuildingObjectAt(FarmCell()) : Ref<SceneObject>());
}

// Asks for the farm each frame until the town returns its building; PointAt then lowers the flag.
void TutorialMainManager::ProcTouchFarm() {
    if (isInitializeInProc) PointAtFarm();
}

void TutorialMainManager::EnterWaitProc20() {
    Wait(20);
}

void TutorialMainManager::ProcTouchMenuButton() {
    // The menu is asked for only when no cover lies over the town. As long as the button does not
    // exist PointAt leaves the flag set, so the step keeps asking.
    if (!isInitializeInProc || !LoadAnimManager::Uncovered() || !tutorial::Town()) return;
    const int answer = m_State == eState::eReduceTime_011_TouchExtension ? kMenuExtension : kMenuReduceTime;
    PointAt(tutorial::Town()->GetBuildingMenuButton(answer));
}

void TutorialMainManager::EnterReduceTime012() {
    Wait(0);
    SetObjectColor(TownControl(kExtensionClose), Color::Grey());
}

void TutorialMainManager::ProcReduceTime012() {
    if (!isInitializeInProc) return;
    // Only the coins lead on: the way back out of the window stays grey and cannot be touched.
    const Ref<SceneObject> close = TownControl(kExtensionClose);
    // Done again here although the entry did it, because TownControl finds the button only while
    // its window is shown, which may not yet have been so at the entry.
    SetObjectColor(close, Color::Grey());
    if (!IsOpen(TownControl(kExtensionWindow))) return;
    PointAt(TownControl(kExtensionRyo));
    // Cleared after PointAt, as in the steps with a question window, because PointAt starts the
    // circle.
    m_bDispScope = false;
}

void TutorialMainManager::EnterReduceTime013() {
    // Gives the button its colour back at the first step after the question; the window stays in
    // the town and is used again outside the tutorial.
    SetObjectColor(TownControl(kExtensionClose), Color::White());
    SayDimmed(10210, false);
    HideCircleScope(false);
}

void TutorialMainManager::EnterReduceTime03() {
    Wait(0);
}

void TutorialMainManager::ProcReduceTime03() {
    if (!isInitializeInProc) return;
    SetObjectColor(TownControl(kReduceBack), Color::Grey());
    // The window being open is not enough: the town must also have reached the state in which it
    // waits for the answer. Either one alone keeps the step waiting.
    if (!IsOpen(TownControl(kReduceWindow)) || !tutorial::TownIs(kTownWaitConfirmReduceTime)) return;
    PointAt(TownControl(kReduceYes));
    m_bDispScope = false;
}

void TutorialMainManager::EnterReduceTime04() {
    // The tutorial carries out the speed-up itself here, before the line about it is said.
    if (const Ref<TownScreen> town = tutorial::Town()) town->ReduceTime_Proc();
    SetObjectColor(TownControl(kReduceBack), Color::White());
    SayDimmed(10220, false);
    HideCircleScope(false);
}

void TutorialMainManager::EnterReduceTime05() {
    StartScaling(kOwnTownZoom, GRID_TARGET_POS_X, GRID_TARGET_POS_Y - kFarmZoomLift, false);
    Wait(10);
    KickTutorialProgress();
}

void TutorialMainManager::ProcReduceTime05() {
    if (!isInitializeInProc) return;
    isInitializeInProc = false;
    // The side's steps and the chapters' states lie between; the collecting follows.
    m_State = eState::eRequestFriend_02_LevelUp;
    // The play order differs from the numbering. From here it goes to collecting, the mission and
    // the profile up to 02; ProcInputInfo02 then sets m_State back to this step, so that its
    // successor, the side's step 021, runs; after 022 it jumps behind 05. Moving a step in the
    // enum changes these jumps.
    gotoNextState();
}

// ---- The side

void TutorialMainManager::EnterInputInfo021() {
    HideCircleScope(false);
    Dimmer(true);
    // Raised together with the black board for as long as the window is up; ProcInputInfo022
    // lowers both.
    if (m_BarrierHi) m_BarrierHi->SetActive(true);
    if (m_CorpsSelectWindow) {
        m_CorpsSelectWindow->SetText(GameMessage::Get(Msg::CorpsSelect_Text),
                                     GameMessage::Get(Msg::CorpsSelect_SubTitle));
        m_CorpsSelectWindow->SetWarningText(GameMessage::Get(Msg::Tutorial_CorpsWarning));
        m_CorpsSelectWindow->Open();
    }
    // ProcInputInfo021 takes a closed window to mean that the choice is made. The pause keeps it
    // from looking before the window just told to open has left its closed state.
    waitCnt = 15;
}

// The answer is read while the window is open and stored before it is told to close; the frames of
// the closing movement pass without effect, and only the closed window leads on. Any answer other
// than east or west keeps the window open.
void TutorialMainManager::ProcInputInfo021() {
    if (!m_CorpsSelectWindow) return;
    using eAnswer = TitleCorpsSelectWindow::eAnswer;
    if (m_CorpsSelectWindow->GetWindowState() == eWindow::eOpen) {
        const eAnswer answer = m_CorpsSelectWindow->GetAnswer();
        if (answer == eAnswer::eEast || answer == eAnswer::eWest) {
            m_SelectCorps = static_cast<int>(answer);
            m_CorpsSelectWindow->Close();
        }
        return;
    }
    if (m_CorpsSelectWindow->GetWindowState() != eWindow::eClose) return;
    // The step changes before the request goes out. A refusal enters the side's step again from
    // its reply, and a move made after the request could overwrite that.
    gotoNextState();
    kickCorpsChange();
}

void TutorialMainManager::EnterWaitProc15() {
    Wait(15);
}

void TutorialMainManager::ProcInputInfo022() {
    WaitCallAPIProc();
    // The black board and the high barrier stay up while the request runs, since they are lowered
    // only after this test.
    if (GameServer::IsCalcRequest()) return;
    // A refused side has entered the side's step again from its reply.
    if (m_State != eState::eInputInfo_022_Explanation) return;
    if (m_BarrierHi) m_BarrierHi->SetActive(false);
    Dimmer(false);
    m_State = eState::eInputInfo_05_Explanation;
    gotoNextState();
}

// ---- Collecting

void TutorialMainManager::EnterCollect00() {
    SayDimmed(10230, true);
    HideCircleScope(false);
}

void TutorialMainManager::ProcMessageEndClearEffect() {
    // For lines said with the appear effect: the flag is lowered before gotoNextState runs the
    // next entry.
    if (!CharaMessageProc(false)) return;
    m_bGGAppearEffect = false;
    gotoNextState();
}

void TutorialMainManager::EnterCollect01() {
    // Coins come first and rice second in this call. Both stores are filled here, so the coin step
    // that follows finds its part ready and only waits.
    if (const Ref<TownScreen> town = tutorial::Town()) town->RefillStorehouse(kCollectCoin, kCollectRice);
    Wait(20);
}

// Circles the rice store in step 01 and the coin store in 02. The flag stays set until the button
// is shown, so the call repeats without harm.
void TutorialMainManager::ProcCollect() {
    if (!isInitializeInProc) return;
    PointAt(TownControl(m_State == eState::eCollect_01_TouchRiceHouse ? kRiceButton : kCoinButton));
}

void TutorialMainManager::EnterCollect03() {
    SayDimmed(10240, false);
    HideCircleScope(false);
}

// ---- The first mission's reward

void TutorialMainManager::EnterGoOn() {
    // For steps that keep their number but show nothing; the next entry runs inside this call.
    gotoNextState();
}

void TutorialMainManager::EnterWaitProc10() {
    Wait(10);
}

void TutorialMainManager::EnterWaitProc30() {
    Wait(30);
}

void TutorialMainManager::ProcMission01() {
    // Waits for the town to show any notice at all; which one it is matters only to the steps that
    // follow.
    if (!tutorial::Town() || tutorial::Town()->GetMissionNotice() == Notice::eNone) return;
    isInitializeInProc = false;
    gotoNextState();
}

void TutorialMainManager::ProcMission03() {
    if (isInitializeInProc && tutorial::Town() && tutorial::Town()->GetMissionNotice() == Notice::eMessage) {
        // The line is read with a touch on the window.
        isInitializeInProc = false;
        // The circle is taken away so that the whole window can be touched. The step does not go
        // on from here: it is left from outside once the message has been read.
        HideCircleScope(false);
    }
}

void TutorialMainManager::GreyNaviWayOut() {
    SetObjectColor(NaviControl(kNaviRight), Color::Grey());
    SetObjectColor(NaviControl(kNaviClose), Color::Grey());
    tutorial::SetTouchable(NaviControl(kNaviRight), false);
}

void TutorialMainManager::ProcMission04() {
    if (!isInitializeInProc) return;
    // Repeated on each frame until the question is there, because the window's buttons can be
    // found only once it is shown.
    GreyNaviWayOut();
    if (!tutorial::Town() || tutorial::Town()->GetMissionNotice() != Notice::eRewardQuestion) return;
    PointAt(NaviControl(kNaviLeft));
    m_bDispScope = false;
}

void TutorialMainManager::ProcMission05() {
    if (!isInitializeInProc) return;
    GreyNaviWayOut();
    WaitCallAPIProc();
    // Until the second question comes, the barrier is kept up by WaitCallAPIProc and the way out
    // stays grey.
    if (!tutorial::Town() || tutorial::Town()->GetMissionNotice() != Notice::eContributionQuestion) return;
    HideCircleScope(false);
    EnableArrow();
    isInitializeInProc = false;
}

// Undoes GreyNaviWayOut. It sets fixed values, so running it in 06 and again in 07 changes nothing
// further. A button added there has to be restored here as well.
void TutorialMainManager::RestoreNaviButtons() {
    tutorial::SetTouchable(NaviControl(kNaviRight), true);
    SetObjectColor(NaviControl(kNaviRight), Color::White());
    SetObjectColor(NaviControl(kNaviClose), Color::White());
}

void TutorialMainManager::EnterMission06() {
    RestoreNaviButtons();
    Wait(15);
}

// The step is nothing but its 15 frames of pause: the first call after them leads on.
void TutorialMainManager::ProcMission06() {
    isInitializeInProc = false;
    gotoNextState();
}

void TutorialMainManager::EnterMission07() {
    RestoreNaviButtons();
    HideCircleScope(false);
    gotoNextState();
}

void TutorialMainManager::EnterMission08() {
    SayDimmed(10250, false);
    HideCircleScope(false);
    KickTutorialProgress();
}

void TutorialMainManager::ProcMission08() {
    // The window is reset and not closed, because the profile's first entry says its line at once.
    if (!CharaMessageProc(true)) return;
    // The location chapter's states and the first chapter's end lie between; the profile follows.
    m_State = eState::eChapter01_END;
    gotoNextState();
}

// ---- The profile

void TutorialMainManager::EnterInputInfo00() {
    SayDimmed(10260, true);
    HideCircleScope(false);
}

void TutorialMainManager::EnterInputInfo01() {
    HideCircleScope(false);
    if (m_BarrierHi) m_BarrierHi->SetActive(true);
    // The same as Wait except for the argument to HideCircleScope.
    isInitializeInProc = true;
    waitCnt = 30;
}

void TutorialMainManager::ProcInputInfo01() {
    if (!m_NameInputWindow) return;
    if (isInitializeInProc) {
        isInitializeInProc = false;
        Dimmer(true);
        // Either of the two default names, with equal chance.
        const int pick = Random::Shared().Range(0, 2);
        // The drawn number is 0 or 1 and is added to the first name's message id, so the two names
        // must have neighbouring ids. The text is only what the field starts with; the player can
        // overwrite it.
        m_NameInputWindow->SetInputText(GameMessage::Get(Msg::DefaultName1 + pick));
        m_NameInputWindow->Open();
        // Leaves on the frame that opens the window, so that the test for a closed window at the
        // end is not reached before the opening has begun.
        return;
    }
    if (m_NameInputWindow->GetWindowState() == eWindow::eOpen) {
        if (m_NameInputWindow->GetAnswer() == TitleNameInputWindow::eAnswer::eComplete) {
            // The text is taken while the window is still open, before it is told to close.
            m_newPlayerName = m_NameInputWindow->GetInputText();
            m_NameInputWindow->Close();
        }
        return;
    }
    if (m_NameInputWindow->GetWindowState() == eWindow::eClose) gotoNextState();
}

void TutorialMainManager::EnterInputInfo011() {
    if (m_BarrierHi) m_BarrierHi->SetActive(false);
    Dimmer(false);
    SayDimmed(10414, false);
    HideCircleScope(false);
}

void TutorialMainManager::EnterInputInfo012() {
    HideCircleScope(false);
    if (m_BarrierHi) m_BarrierHi->SetActive(true);
    Dimmer(true);
    if (m_PrefSelectWindow) {
        // The last choice is set before opening, so that coming back to this step shows the region
        // picked before.
        m_PrefSelectWindow->SetSelectedPref(m_newPref);
        m_PrefSelectWindow->Open();
    }
    // As in the side's step, the pause gives the window time to leave its closed state, which the
    // Proc reads as finished.
    waitCnt = 15;
}

void TutorialMainManager::ProcInputInfo012() {
    if (!m_PrefSelectWindow) return;
    if (m_PrefSelectWindow->GetWindowState() == eWindow::eOpen) {
        if (m_PrefSelectWindow->GetAnswer() == TitlePrefSelectWindow::eAnswer::eDecide) {
            m_newPref = m_PrefSelectWindow->GetSelectedPref();
            m_PrefSelectWindow->ForceClose();
        }
        return;
    }
    if (m_PrefSelectWindow->GetWindowState() == eWindow::eClose) gotoNextState();
}

void TutorialMainManager::EnterInputInfo013() {
    Dimmer(false);
    if (m_BarrierHi) m_BarrierHi->SetActive(false);
    Loading(true);
    // The step's only per-frame work is WaitCallAPIProc, so this barrier holds except while a
    // window asks for a touch, and the step is left from outside, not by its Proc.
    SetFrontBarrier(true);
    KickPlayerProfileSet();
}

void TutorialMainManager::EnterInputInfo014() {
    Loading(true);
    KickCheckVersion();
    // The 5 frames keep the Proc from asking whether a request is running on the very frame that
    // started it.
    Wait(5);
}

void TutorialMainManager::ProcInputInfo014() {
    WaitCallAPIProc();
    if (GameServer::IsCalcRequest()) return;
    Loading(false);
    isInitializeInProc = false;
    gotoNextState();
}

void TutorialMainManager::EnterInputInfo02() {
    SayDimmed(10740, false);
    HideCircleScope(false);
}

void TutorialMainManager::ProcInputInfo02() {
    if (!CharaMessageProc(false)) return;
    // The side's step lies before the profile's in the numbering.
    m_State = eState::eReduceTime_05_GetKomeRyo;
    gotoNextState();
}

void TutorialMainManager::EnterWaitProc45() {
    Wait(45);
}

// Serves the level-up and the cleared mission. The first call only starts things and returns, so
// the town has a chance to leave its main state; later calls wait until it is back there, when
// what it was showing is over.
void TutorialMainManager::ProcInputInfo06() {
    if (isInitializeInProc) {
        isInitializeInProc = false;
        SetFrontBarrier(false);
        if (m_State == eState::eInputInfo_061_TutorialClearMission) {
            MissionManager& missions = UserDataManager::Instance().GetMissionManager();
            // The list has to exist before the judging, which works on its missions.
            missions.CreateMissionList();
            missions.RegularJudge();
        }
        return;
    }
    if (tutorial::TownIs(tutorial::kTownMain)) gotoNextState();
}

void TutorialMainManager::EnterInputInfo07() {
    // The line is said at once, but the Proc that reads its answer does not run until these 45
    // frames have passed, so it stays at least that long.
    waitCnt = 45;
    SayDimmed(10290, false);
    HideCircleScope(false);
}

void TutorialMainManager::ProcInputInfo07() {
    if (!CharaMessageProc(false)) return;
    // The first part is over: the host saves the decks and fetches the remaining bundles.
    m_State = eState::eABDownloading;
    // m_State is written directly and gotoNextState is not called, so no entry runs. It is set
    // before these two calls so that both work with the new state.
    SetPlayerDataState();
    KickTutorialProgress();
}

}  // namespace tw
