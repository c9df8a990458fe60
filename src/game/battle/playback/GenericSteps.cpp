/*
 * Runs the general steps of battle playback: timed waits, effects played by the battle manager,
 * moves and zooms of the board, bundle downloads, facing, status windows and deployment. A step
 * does its one-time work in Init; one that takes time then either counts it in ExecLocal until a
 * local state says it is done, or asks the manager whether the effect still plays. The steps share
 * s_battleMgr, and the waits here mostly treat a missing manager as nothing left to wait for.
 * Bundle loading is the one with real branches, since a failed download leads through a message or
 * a question to a retry or back to the castle.
 */
#include "game/battle/playback/GenericSteps.h"

#include <algorithm>
#include <numbers>

#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/playback/PlaybackSupport.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/core/ConnectionError.h"
#include "game/core/assets/BundleDownloaders.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/master/CardParam.h"
#include "game/rules/BattleUnit.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/ScreenKit.h"
#include "widgets/Panel.h"

namespace tw {
namespace {

/// The tutorial scrolls at one pace, whatever its caller asked.
constexpr float kTutorialFocusSeconds = 0.4f;
constexpr float kScalingSeconds = 0.6f;

/// Eases from 0 to 1 as `elapsed` runs to `duration`.
float EaseOut(float elapsed, float duration) {
    // A duration of zero counts as complete, which avoids the division and makes the move jump to
    // its end. Halfway, as with 0.2 s of 0.4 s, t is 0.5 and the result about 0.71, so the motion
    // starts fast and settles slowly.
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    return std::sin(t * std::numbers::pi_v<float> / 2);
}

Vector2 ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace

void PROC_WaitTime::ExecLocal() {
    m_cnt += Time::Delta();
}

// With no manager or no local battle there is no worker to wait for, so the step is finished at
// once.
bool PROC_WaitForResolver::isFinished() const {
    const Ref<BattleMainManager>& manager = s_battleMgr;
    const LocalBattle* local = manager ? manager->localBattle() : nullptr;
    return !local || !local->WorkerRuns();
}

// ---- The battle's opening and turn starts

void PROC_FirstmoveRoulette::Init() {
    if (s_battleMgr) s_battleMgr->StartFirstmoveRoulette();
}

bool PROC_FirstmoveRoulette::isFinished() const {
    // Before Init has started the roulette nothing is playing either, so without the m_init test
    // the step would pass as finished before it began. The other effect waits below use the same
    // guard.
    return m_init && !(s_battleMgr && s_battleMgr->IsPlayingFirstmoveRouletteEffect());
}

void PROC_StartBattle::Init() {
    if (s_battleMgr) s_battleMgr->StartBattle();
}

bool PROC_StartBattle::isFinished() const {
    return m_init && !(s_battleMgr && s_battleMgr->IsPlayingBattleStartEffect());
}

void PROC_StartTurn::Init() {
    if (s_battleMgr) s_battleMgr->StartTurn();
}

bool PROC_StartTurn::isFinished() const {
    if (!m_init) return false;
    // A united siege does not wait for the turn effect, although Init still calls StartTurn for
    // it.
    return BattleEntryInfo::isUnitedSiege() || !(s_battleMgr && s_battleMgr->IsPlayingChangeTurnEffect());
}

// ---- The view

PROC_GridFocusing::PROC_GridFocusing(GridCell grid, float x_Offset, float y_Offset, float waitTime)
    : m_grid(grid), m_offsetX(x_Offset), m_offsetY(y_Offset), m_waitTime(waitTime) {
    // This runs when the step is built, not when it starts, so the flag is already lowered while
    // the step waits for its turn.
    if (s_battleMgr) s_battleMgr->centeringEnd(false);
}

void PROC_GridFocusing::Init() {
    // Without a board there is nothing to move, and the finished state makes ExecLocal return
    // before it uses the manager.
    if (!s_battleMgr || !s_battleMgr->GetGridManager() || !s_battleMgr->bgPanel()) {
        m_localState = eLocalState::FinishedFocusing;
        return;
    }
    const Vector2 screen = ScreenSize();
    const Vector2 shown = s_battleMgr->GetGridManager()->GridPosToScreenPos(m_grid);
    // The offsets are fractions of the screen: 0.5 and 0.5 on a screen of 1280 by 720 ask for the
    // cell to be placed at (640, 360).
    m_bgMoveEndPos = BoardPanPlacing(shown, {screen.x * m_offsetX, screen.y * m_offsetY});
    // Read at the start of the step, so the move begins wherever earlier steps or the player left
    // the board.
    m_bgMoveStartPos = BoardPan();
    focusingW = 0;
}

void PROC_GridFocusing::ExecLocal() {
    if (m_localState != eLocalState::WaitFocusing) return;
    focusingW += Time::Delta();
    const float duration = TutorialFlow::Instance ? kTutorialFocusSeconds : m_waitTime;
    // The easing clamps its time, so a long last frame lands on the end position instead of
    // running past it.
    SetBoardPan(glm::mix(m_bgMoveStartPos, m_bgMoveEndPos, EaseOut(focusingW, duration)));
    if (focusingW >= duration) m_localState = eLocalState::FinishedFocusing;
    s_battleMgr->centeringEnd(true);
}

void PROC_GridScaling::Init() {
    const Ref<BattleGridManager> grid = s_battleMgr ? s_battleMgr->GetGridManager() : nullptr;
    if (!grid) {
        m_localState = eLocalState::FinishedScaling;
        return;
    }
    m_startGridScale = grid->currentScale();
    // A zoom to the scale already shown ends here rather than holding the playback for the full
    // 0.6 s.
    if (m_startGridScale == m_endGridScale) m_localState = eLocalState::FinishedScaling;
}

void PROC_GridScaling::ExecLocal() {
    if (m_localState != eLocalState::WaitScaling) return;
    scalingW += Time::Delta();
    // Going from scale 1 to 2, the board is at about 1.71 after 0.3 s, half of the time.
    const float scale = std::lerp(m_startGridScale, m_endGridScale, EaseOut(scalingW, kScalingSeconds));
    // The zoom is given the middle of the screen as its point. If the grid is gone the time still
    // runs, so the step ends all the same.
    if (const Ref<BattleGridManager> grid = s_battleMgr->GetGridManager()) grid->Scaling(scale, ScreenSize() * 0.5f);
    if (scalingW >= kScalingSeconds) m_localState = eLocalState::FinishedScaling;
}

// ---- Waits, the log and the curtain

bool PROC_WaitEffect::isFinished() const {
    return m_init && !(s_battleMgr && s_battleMgr->IsPlayingEffect(m_effHandler));
}

void PROC_Comment::Init() {
    if (s_battleMgr) s_battleMgr->LogComment(m_unit, m_message, m_withAnime);
}

void PROC_FadeIn::Init() {
    if (s_battleMgr) s_battleMgr->FadeIn();
}

bool PROC_FadeIn::isFinished() const {
    return m_init && (!s_battleMgr || s_battleMgr->IsFinishedFade());
}

void PROC_FadeOut::Init() {
    if (s_battleMgr) s_battleMgr->FadeOut();
}

bool PROC_FadeOut::isFinished() const {
    return m_init && (!s_battleMgr || s_battleMgr->IsFinishedFade());
}

void PROC_FinishBattle::Init() {
    if (!s_battleMgr) return;
    // In a united siege that is not against the CPU, the battle is finished only while the
    // player's first unit exists and is alive; the units after it are not looked at.
    if (!BattleEntryInfo::vsCPU() && BattleEntryInfo::isUnitedSiege()) {
        const std::vector<BattleUnit*> units = s_battleMgr->GetPlayerUnit();
        if (units.empty() || units.front()->isDead()) return;
    }
    s_battleMgr->FinishBattle();
}

// ---- Bundles

namespace {

constexpr const char* kLoadFailedTitle = "UI_main_text_030";
constexpr const char* kRetryOrLeaveText =
    "通信エラーが発生しました。\n再試行しますか？\n※いいえを選ぶと城下町へ戻ります。";
constexpr float kRetryPause = 1.0f;

// Looked up anew on each call and null once the manager is gone, so callers test it or rely on a
// state that proves it exists.
SpecifiedAssetBundleDownloader* Downloader() {
    return PROC_ABLoading::s_battleMgr ? PROC_ABLoading::s_battleMgr->bundleDownloader().Get() : nullptr;
}

}  // namespace

// The list is queued on construction but downloaded only from Init. When Setup reports less than
// 1, the step is finished before it starts.
PROC_ABLoading::PROC_ABLoading(std::vector<int> list) : m_cardList(std::move(list)) {
    Queue();
}

void PROC_ABLoading::Queue() {
    SpecifiedAssetBundleDownloader* downloader = Downloader();
    const bool queued = downloader && downloader->Setup(m_cardList) >= 1;
    m_localState = queued ? eLocalState::WaitLoading : eLocalState::FinishedLoading;
}

void PROC_ABLoading::Init() {
    if (m_localState == eLocalState::WaitLoading && Downloader()) Downloader()->Download();
}

void PROC_ABLoading::ExecLocal() {
    // For a second after a retry the downloader's answer is not read.
    if (m_waitCnt > 0) {
        m_waitCnt -= Time::Delta();
        return;
    }
    SpecifiedAssetBundleDownloader* downloader = Downloader();
    if (!downloader) {
        m_localState = eLocalState::FinishedLoading;
        return;
    }
    const bool tutorial = static_cast<bool>(TutorialFlow::Instance);
    if (m_localState == eLocalState::WaitLoading) {
        switch (downloader->GetAnswer()) {
            case BundleBatchDownloader::eAnswer::eDone: m_localState = eLocalState::FinishedLoading; break;
            case BundleBatchDownloader::eAnswer::eError: ShowError(*downloader, tutorial); break;
            case BundleBatchDownloader::eAnswer::eNone: break;
        }
        return;
    }
    // A lost bundle offers no retry: closing the message leads back to the castle.
    if (m_localState == eLocalState::Lost) {
        if (!m_Message.Dismissed()) return;
        kit::Undim();
        s_battleMgr->ReturnToCastle(BattleEntryInfo::vsCPU());
        m_localState = eLocalState::FinishedLoading;
        return;
    }
    if (m_localState != eLocalState::Error) return;
    // The tutorial gives no choice, so closing its message is itself the retry.
    if (tutorial) {
        if (!m_Message.Dismissed()) return;
        kit::Undim();
        return Retry();
    }
    if (!ConfirmWindow::Instance) return;
    switch (ConfirmWindow::Instance->GetAnswer()) {
        case ConfirmWindow::eAnswer::eNo:
            kit::Undim();
            ConfirmWindow::Instance->Close();
            s_battleMgr->ReturnToCastle(BattleEntryInfo::vsCPU());
            m_localState = eLocalState::FinishedLoading;
            break;
        case ConfirmWindow::eAnswer::eYes:
            kit::Undim();
            ConfirmWindow::Instance->Close();
            Retry();
            break;
        default: break;
    }
}

void PROC_ABLoading::ShowError(const BundleBatchDownloader& downloader, bool tutorial) {
    // The branches of ExecLocal that take the player's answer undim the screen again; a new branch
    // there must do so too, or the screen stays dark.
    kit::Dim(clsCommonDefine::UiFrontGame);
    // Only a failed connection is worth another try; a bundle that cannot be had would fail for ever.
    const std::string& lost = downloader.GetLostBundle();
    m_localState = lost.empty() ? eLocalState::Error : eLocalState::Lost;
    // The plain message serves the two cases with a single way on, the tutorial and a lost bundle.
    // Otherwise the player is asked whether to retry or leave.
    if (tutorial || !lost.empty()) {
        m_Message.Open(lost.empty() ? kConnectionRetryText : BundleLostText(lost), kLoadFailedTitle);
    } else if (!tutorial && ConfirmWindow::Instance) {
        ConfirmWindow::Instance->SetText(kRetryOrLeaveText);
        ConfirmWindow::Instance->SetSubTitle("確認");
        ConfirmWindow::Instance->Open(kLoadFailedTitle);
    }
}

void PROC_ABLoading::Retry() {
    Queue();
    // Queue sets WaitLoading only when it found a downloader, so the next line needs no test. If
    // nothing is left to fetch, the step is already finished.
    if (m_localState != eLocalState::WaitLoading) return;
    Downloader()->Download();
    m_waitCnt = kRetryPause;
}

PROC_CardABLoading::PROC_CardABLoading() {
    if (!s_battleMgr) return;
    // A united siege loads for the player's own units only, other battles for every unit in the
    // manager's list.
    m_cardList = BundleList(BattleEntryInfo::isUnitedSiege() ? s_battleMgr->GetPlayerUnit()
                                                             : s_battleMgr->GetUnitManager().unitList());
    Queue();
}

// Gathers each id once, in the order first met: texture ids 7, 9 and 7 give a list of 7 and 9.
// Cards without master data are left out.
std::vector<int> PROC_CardABLoading::BundleList(const std::vector<BattleUnit*>& units) {
    std::vector<int> list;
    const auto add = [&list](int id) {
        if (std::ranges::find(list, id) == list.end()) list.push_back(id);
    };
    const auto addCard = [&add](int cardID) {
        if (const auto card = CardParam::Get(cardID)) add(card->m_CardTextureID);
    };
    for (const BattleUnit* unit : units) {
        if (!unit) continue;
        addCard(unit->unitID);
        // In a siege only the unit's own card counts; its building and deck are skipped.
        if (BattleEntryInfo::isUnitedSiege()) continue;
        if (unit->BuildingElem) {
            // An id of -1 means that the building has no such bundle.
            if (unit->BuildingElem->m_ABverID != -1) add(unit->BuildingElem->m_ABverID);
            if (unit->BuildingElem->m_ABverIDSkill != -1) add(unit->BuildingElem->m_ABverIDSkill);
        }
        // The first deck entry is not read here, and entries with an id of 0 or less are passed
        // over.
        for (size_t i = 1; i < unit->deckCards.size(); ++i) {
            if (unit->deckCards[i].cardId > 0) addCard(unit->deckCards[i].cardId);
        }
    }
    return list;
}

// ---- Facing

void PROC_SetDirection::Init() {
    const Ref<BattleGridManager> grid = s_battleMgr ? s_battleMgr->GetGridManager() : nullptr;
    if (!m_unit || !grid) return;
    // The target's cell is read when the step starts, so a target that moved after the step was
    // built is faced where it now stands.
    if (m_target) m_tarGrid = m_target->GetGridPos();
    const Vector2 d = grid->GridPosToBGPos(m_tarGrid) - grid->GridPosToBGPos(m_unit->GetGridPos());
    // The unit's figure on the board turns with it.
    m_unit->direction = GetScreenDirection(d);
}

// ---- The status windows and the marks of the acting unit

void PROC_HideUnitStatus::Init() {
    if (s_battleMgr) s_battleMgr->HideUnitStatus();
}

void PROC_HideTargetUnitStatus::Init() {
    if (s_battleMgr) s_battleMgr->HideTargetUnitStatus();
}

PROC_DispUnitStatus::PROC_DispUnitStatus(BattleUnit* unit, bool reset) : m_reset(reset), m_unit(HandleOf(unit)) {}

void PROC_DispUnitStatus::Init() {
    const auto unit = m_unit.lock();
    if (s_battleMgr && unit) Open(*unit);
}

void PROC_DispUnitStatus::ExecLocal() {
    if (m_finished) return;
    const auto unit = m_unit.lock();
    // Unscaled time keeps the limit the same in real seconds at any playback speed.
    m_waited += Time::UnscaledDelta();
    // A unit that has gone, or a window that never shows it, ends the wait too, so the playback
    // cannot hang here.
    if (!s_battleMgr || !unit || Shows(*unit) || m_waited >= kWaitMax) m_finished = true;
}

// Init checks the manager before calling this, so an override may use it without a test.
void PROC_DispUnitStatus::Open(BattleUnit& unit) const {
    s_battleMgr->DispUnitStatus(&unit, m_reset, true);
}

bool PROC_DispUnitStatus::Shows(const BattleUnit& unit) const {
    return s_battleMgr->IsDispUnitStatus(&unit);
}

void PROC_DispTargetUnitStatus::Open(BattleUnit& unit) const {
    s_battleMgr->DispTargetUnitStatus(&unit, m_reset);
}

bool PROC_DispTargetUnitStatus::Shows(const BattleUnit& unit) const {
    return s_battleMgr->IsDispTargetUnitStatus(&unit);
}

void PROC_SetCurrentUnit::Init() {
    if (s_battleMgr) s_battleMgr->SetCurrentUnit(m_unit);
}

void PROC_SetCurrentTargetUnit::Init() {
    if (s_battleMgr) s_battleMgr->SetCurrentTargetUnit(m_unit);
}

// ---- Deploying

namespace {

/// The members that never report that they stand are waited for this long.
constexpr float kDeploySeconds = 1.0f;

}  // namespace

void PROC_DeployUnit::Init() {
    m_stateCnt = 0;
    // A unit that already stands is not deployed a second time. A missing unit also ends here,
    // which lets ExecLocal use m_unit unchecked.
    if (!s_battleMgr || !m_unit || s_battleMgr->IsUnitDeployed(*m_unit)) {
        m_localState = eLocalState::FinishDeploy;
        return;
    }
    s_battleMgr->DeployMembers(*m_unit);
    m_localState = eLocalState::WaitDeploying;
}

void PROC_DeployUnit::ExecLocal() {
    if (m_localState != eLocalState::WaitDeploying) return;
    m_stateCnt += Time::Delta();
    if (m_stateCnt > kDeploySeconds || s_battleMgr->IsUnitDeployed(*m_unit)) m_localState = eLocalState::FinishDeploy;
}

}  // namespace tw
