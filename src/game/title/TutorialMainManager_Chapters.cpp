// The chapters that feature screens start after the main tutorial: each explains its screen once and ends by storing
// eEnd in its own progress field, so it is not offered again.
#include "game/core/SoundManager.h"
#include "game/core/screens/FeatureScreens.h"
#include "game/core/screens/TownScreen.h"
#include "game/title/TutorialMainManager.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadAnimManager.h"
#include "widgets/TouchArea.h"

namespace tw {
namespace {

constexpr eBgmIdx kEnpowerMusic{4};
/// Frames that the enhancement chapter waits for its screen to be asked for.
constexpr int kEnpowerWait = 30;
// The town's main state, as CastleTownState numbers it.
constexpr int kTownMain = 15;

bool CoverGone() {
    const LoadAnimManager* cover = LoadAnimManager::Instance.Get();
    return !cover || cover->IsEndFadeOut();
}

}  // namespace

void TutorialMainManager::EndChapter() {
    m_bGGAppearEffect = false;
    m_State = eState::eEnd;
    SetPlayerDataState();
    KickTutorialProgress();
}

void TutorialMainManager::EnterExplainChapter() {
    const int line = m_State == eState::eWareHouse_00_Explanation ? 10720 : 10730;
    SayDimmed(line, true);
    HideCircleScope(false);
}

void TutorialMainManager::ProcEndChapterOnMessage() {
    if (!CharaMessageProc(false)) return;
    EndChapter();
}

void TutorialMainManager::ProcSearch00() {
    if (!CharaMessageProc(false)) return;
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
    EndChapter();
}

// The enhancement screen is asked for by the list that started the chapter; the line waits for it to be shown.
void TutorialMainManager::EnterUnitEnpower04() {
    Wait(kEnpowerWait);
}

void TutorialMainManager::ProcUnitEnpower04() {
    if (isInitializeInProc) {
        if (!CoverGone()) return;
        isInitializeInProc = false;
        if (SoundManager::Instance) SoundManager::Instance->PlayBgm(kEnpowerMusic, 1, 1, 1);
        return SayDimmed(10630, true);
    }
    ProcEndChapterOnMessage();
}

}  // namespace tw

// ---- The new town: the town selection's list, the miniature and the move

namespace tw {
namespace {

Ref<TownSelectScreen> TownSelect() {
    return SubSceneScreen::Find(TownSelectScreen::SCENE_NAME).As<TownSelectScreen>();
}

Ref<SceneObject> TownSelectControl(Ref<SceneObject> (TownSelectScreen::*control)() const) {
    const Ref<TownSelectScreen> screen = TownSelect();
    return screen ? ((*screen).*control)() : Ref<SceneObject>();
}

bool ConfirmOpen() {
    const ConfirmWindow* window = ConfirmWindow::Instance.Get();
    return window && window->GetWindowState() == CommonWindowController::eWindowState::eOpen;
}

void SetConfirmNoUsable(bool usable) {
    if (!ConfirmWindow::Instance) return;
    const Ref<SceneObject>& no = ConfirmWindow::Instance->NoButton();
    TutorialMainManager::SetObjectColor(no, usable ? Color::White() : Color::Grey());
    if (const Ref<TouchArea> area = no ? no->GetComponent<TouchArea>() : Ref<TouchArea>()) area->SetTouchable(usable);
}

}  // namespace

void TutorialMainManager::EnterCastleSelectExplanation() {
    const bool first = m_State == eState::eCastleSelect_00_Explanation;
    const int line = first ? 10450 : m_State == eState::eCastleSelect_02_Explanation ? 10460 : 10470;
    SayDimmed(line, first);
    HideCircleScope(false);
}

void TutorialMainManager::EnterCastleSelect01() {
    PointAt(TownSelectControl(&TownSelectScreen::TutorialTownIcon));
}

void TutorialMainManager::EnterCastleSelect03() {
    PointAt(TownSelectControl(&TownSelectScreen::PreviewBackground));
}

void TutorialMainManager::EnterCastleSelect05() {
    PointAt(TownSelectControl(&TownSelectScreen::MoveButtonControl));
}

void TutorialMainManager::EnterCastleSelect06() {
    Wait(0);
}

// The move's question may only be answered yes.
void TutorialMainManager::ProcCastleSelect06() {
    SetConfirmNoUsable(false);
    if (!isInitializeInProc || !ConfirmOpen()) return;
    PointAt(ConfirmWindow::Instance->YesButton());
    m_bDispScope = false;
}

void TutorialMainManager::EnterCastleSelect07() {
    SetConfirmNoUsable(true);
    Wait(5);
}

void TutorialMainManager::ProcCastleSelect07() {
    if (isInitializeInProc) {
        WaitCallAPIProc();
        const Ref<TownScreen> town = TownScreen::Instance;
        if (!town || town->GetTownStateNumber() != kTownMain) return;
        isInitializeInProc = false;
        return SayDimmed(10480, false);
    }
    ProcEndChapterOnMessage();
}

}  // namespace tw
