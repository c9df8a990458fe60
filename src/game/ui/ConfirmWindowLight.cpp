/*
 * Steps one dialog through a small state machine over windows that other screens share. Setup
 * fills the window that the type calls for, Open shows it and enters eExec, and repeated
 * UpdateMain calls take the answer, move to eClosing and reach eEnd once the window has gone. The
 * text goes into the shared window at Setup, so Open should follow before anyone else fills it.
 */
#include "game/ui/ConfirmWindowLight.h"

#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ErrorWindow.h"

namespace tw {
namespace {

constexpr const char* kTitle = "UI_main_text_030";
using eAnswer = ConfirmWindow::eAnswer;
using eWindowState = CommonWindowController::eWindowState;

}  // namespace

void ConfirmWindowLight::Setup(const DIALOG_ARG& arg) {
    m_eState = State::eNone;
    m_eAnswer = eAnswer::eNone;
    m_Arg = arg;
    switch (arg.m_eType) {
        case DialogType::eYes: ErrorWindow::Instance->SetText(arg.m_strText); break;
        case DialogType::eYesNo: {
            ConfirmWindow& window = *ConfirmWindow::Instance;
            window.SetSubTitle(arg.m_strSubTitle);
            window.SetText(arg.m_strText);
            window.SetYesButtonText(YesNoWindow::eButtonText::eYes);
            window.SetNoButtonText(YesNoWindow::eButtonText::eNo);
            window.SetTextSize(arg.m_size);
            window.SetButtonText(arg.m_strYesText, arg.m_strNoText);
            // False leaves the plates as they are; it is ResetButtonText at the end of UpdateYesNo
            // that puts the usual ones back.
            window.ChangeButtonBG(arg.m_bChangeBG);
            break;
        }
    }
}

void ConfirmWindowLight::Open() {
    if (m_Arg.m_bBlackBoard) CommonBlackBoardController::Instance->Disp(clsCommonDefine::UiHeightGame);
    switch (m_Arg.m_eType) {
        case DialogType::eYes: m_Message.OpenFilled(kTitle); break;
        case DialogType::eYesNo: ConfirmWindow::Instance->Open(kTitle); break;
    }
    m_eState = State::eExec;
}

bool ConfirmWindowLight::UpdateMain() {
    switch (m_eState) {
        case State::eExec:
        case State::eClosing:
            if (m_Arg.m_eType == DialogType::eYesNo) UpdateYesNo();
            if (m_Arg.m_eType == DialogType::eYes) UpdateYes();
            break;
        default: break;
    }
    return IsEnd();
}

void ConfirmWindowLight::Answer(eAnswer answer) {
    if (m_Arg.m_bBlackBoard) CommonBlackBoardController::Instance->Hide();
    m_eAnswer = answer;
    m_eState = State::eClosing;
}

// GetAnswer clears the window's press in every state, so a press made while it opens is dropped.
void ConfirmWindowLight::UpdateYesNo() {
    ConfirmWindow& window = *ConfirmWindow::Instance;
    if (m_eState == State::eExec) {
        const eAnswer answer = window.GetAnswer();
        if (answer == eAnswer::eNone) return;
        Answer(answer);
        window.Close();
    } else if (window.GetWindowState() == eWindowState::eClose) {
        // Waits for the full close, so that the size and captions do not change while the window
        // can still be seen.
        window.SetTextSize(DEFAULT_TEXT_SIZE);
        window.ResetButtonText();
        m_eState = State::eEnd;
    }
}

void ConfirmWindowLight::UpdateYes() {
    if (m_eState == State::eExec) {
        // Dismissed also closes the window. It is true as well when another hand closed it, so
        // that too reads as eYes.
        if (m_Message.Dismissed()) Answer(eAnswer::eYes);
    } else if (m_Message.IsGone()) {
        m_eState = State::eEnd;
    }
}

void ConfirmWindowLight::Stop() {
    ConfirmWindow::Instance->CloseImmediate();
}

void ConfirmWindowLight::EndAtOnce() {
    // An ended dialog returns here and keeps its answer; one in eClosing goes on and loses it, so
    // eYes becomes eNone.
    if (m_eState != State::eExec && m_eState != State::eClosing) return;
    if (m_Arg.m_eType == DialogType::eYesNo && ConfirmWindow::Instance) Stop();
    m_Message.Withdraw();
    m_eAnswer = ConfirmWindow::eAnswer::eNone;
    m_eState = State::eEnd;
}

}  // namespace tw
