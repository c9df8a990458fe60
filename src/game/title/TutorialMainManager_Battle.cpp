// The steps of the tutorial's second part: the offer of the battle's lesson, and the way to the battle table for a
// lord who declines it, to the end of the tutorial.
#include "game/core/screens/TownScreen.h"
#include "game/title/CharaMessage.h"
#include "game/title/TutorialMainManager.h"
#include "game/title/TutorialSupport.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/LoadAnimManager.h"

namespace tw {
namespace {

using eWindow = CommonWindowController::eWindowState;

constexpr const char* kAskBattleLessonText = "合戦のチュートリアルを行いますか？";
constexpr const char* kAskBattleLessonTitle = "確認";
constexpr const char* kConfirmTitleSprite = "UI_main_text_030";

}  // namespace

void TutorialMainManager::EnterUnitEdit00() {
    SayDimmed(10500, m_bGGAppearEffect);
}

void TutorialMainManager::EnterUnitEdit001() {
    ConfirmWindow* confirm = ConfirmWindow::Instance.Get();
    if (confirm) {
        confirm->SetText(kAskBattleLessonText);
        confirm->SetSubTitle(kAskBattleLessonTitle);
        confirm->SetYesButtonText(YesNoWindow::eButtonText::eYes);
        confirm->SetNoButtonText(YesNoWindow::eButtonText::eNo);
        confirm->Open(kConfirmTitleSprite);
    }
    waitCnt = 10;
}

void TutorialMainManager::ProcUnitEdit001() {
    ConfirmWindow* confirm = ConfirmWindow::Instance.Get();
    if (!confirm || confirm->GetWindowState() != eWindow::eOpen) return;
    switch (confirm->GetAnswer()) {
        case ConfirmWindow::eAnswer::eYes:
            confirm->Close();
            // The lesson: the deck, the table, the sortie and the battle follow.
            m_State = eState::eUnitEdit_003_Explanation;
            return gotoNextState();
        // The window's way out declines the lesson too, so that the lord is never left without a step.
        case ConfirmWindow::eAnswer::eNo:
        case ConfirmWindow::eAnswer::eClose:
            confirm->Close();
            gotoNextState();
            return EnableBGPanel();
        default: return;
    }
}

void TutorialMainManager::EnterUnitEdit002() {
    Wait(10);
}

void TutorialMainManager::ProcUnitEdit002() {
    if (isInitializeInProc) {
        if (!LoadAnimManager::Uncovered()) return;
        isInitializeInProc = false;
        return Say(10420, false);
    }
    ProcMessageEnd();
}

void TutorialMainManager::EnterUnitEdit0021() {
    const Ref<TownScreen> town = TownScreen::Instance;
    PointAt(town ? town->FindHudControl("ButtonBattle") : Ref<SceneObject>());
}

void TutorialMainManager::ProcPointAtHubButton() {
    if (isInitializeInProc) PointAtHubButton();
}

void TutorialMainManager::EnterUnitEdit0022() {
    Wait(30);
}

void TutorialMainManager::EnterUnitEdit003() {
    // The battle table has been opened by the touch that ended the step before.
    HideCircleScope(true);
    Wait(30);
}

void TutorialMainManager::ProcUnitEdit003() {
    if (isInitializeInProc) {
        if (!LoadAnimManager::Uncovered()) return;
        isInitializeInProc = false;
        return SayDimmed(10430, false);
    }
    if (!CharaMessageProc(false)) return;
    KickTutorialProgress();
    // The lesson declined: the battle is passed over, and the part ends on the battle table.
    m_bSkipBattle = true;
    m_State = eState::eBattle_44_TouchReturnCastle;
    gotoNextState();
}

void TutorialMainManager::EnterBattle45() {
    HideCircleScope(false);
    ClearBattleStore();
    gotoNextState();
}

}  // namespace tw
