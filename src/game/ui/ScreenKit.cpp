/*
 * Shows and hides the shared overlays and runs one window at a time over the dimmer and a touch
 * blocker. In ScreenModal, Open covers the screen and remembers the window, Settle records the
 * answer, and Finish forgets the closed window and ends the hold unless the answer was kept. The
 * screen has to keep polling Answer or MessageDone, as these calls are what move a window from
 * answered to finished. The flags for the dimmer and the blocker are cleared as each is released,
 * so a second End releases nothing.
 */
#include "game/ui/ScreenKit.h"

#include "engine/SceneObject.h"
#include "game/core/CommonOverlays.h"
#include "game/ui/CommonBlackBoardController.h"
#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadingIndicater.h"
#include "game/ui/SharedOverlays.h"
#include "widgets/Label.h"

namespace tw {

// Through the registered overlays, which a test of a screen may stand in for.
void kit::ShowBusy(bool shown, bool fromStart) {
    // Only showing without a restart goes to the indicator directly; hiding goes through Busy
    // whatever `fromStart` is.
    if (shown && !fromStart && LoadingIndicater::Instance) return LoadingIndicater::Instance->Activate(false);
    CommonOverlays::Busy(shown);
}

void kit::PaintTabCaption(Label& caption, Color color, bool chosen) {
    caption.SetColor(color);
    caption.SetEffect(chosen ? LabelEffect::None : LabelEffect::Outline);
}

void kit::Dim(clsCommonDefine::eLayer layer) {
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Disp(layer);
}

void kit::Undim() {
    if (CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->Hide();
}

void ScreenModal::Open(CommonWindowController& window, eLayer layer) {
    Open(
        window, [&window] { window.Open(); }, layer);
}

void ScreenModal::Open(CommonWindowController& window, const std::function<void()>& open, eLayer layer) {
    Cover(layer);
    m_Window = Ref<CommonWindowController>(&window);
    // An answer to an earlier window that was never handed back must not count for this one.
    m_bAnswered = false;
    open();
}

void ScreenModal::OpenMessage(const std::string& text, eLayer layer) {
    // ErrorWindow::Instance must be set here, unlike for Dim and Undim. Capturing `text` by
    // reference is fine because Open runs the callback before it returns.
    Open(
        *ErrorWindow::Instance, [this, &text] { m_Message.Open(text); }, layer);
}

void ScreenModal::OpenConfirm(eLayer layer) {
    ConfirmWindow& window = *ConfirmWindow::Instance;
    Open(
        window, [&window] { window.Open(SharedOverlays::kTitleSprite); }, layer);
}

bool ScreenModal::MessageDone(bool keep) {
    if (!MessageAnswered()) return false;
    // Runs once per message; later polls skip it and only wait for the message to be gone.
    if (!m_bAnswered) {
        m_Message.Dismissed();
        Settle(keep);
    }
    if (!m_Message.IsGone()) return false;
    Finish();
    return true;
}

bool ScreenModal::MessageAnswered() const {
    const ErrorWindow* window = ErrorWindow::Instance.Get();
    // m_bAnswered keeps this true while the window closes, whatever the message then reports.
    return window && m_Window.Get() == window && (m_bAnswered || !m_Message.IsWaiting());
}

// A window still on its way open takes no Close, so it is turned back from where its opening stands; left to open, it
// would stand there with nobody waiting on its answer.
void ScreenModal::Dismiss() {
    using eWindow = CommonWindowController::eWindowState;
    if (m_Window) {
        const eWindow state = m_Window->GetWindowState();
        if (state == eWindow::eOpen) {
            m_Window->Close();
        } else if (m_Window->IsTweening() && state != eWindow::eClosing) {
            m_Window->ForceClose();
        }
    }
    // Does not wait for the window to finish closing, so the blocker drops at once and Answer
    // returns nothing for this window afterwards.
    End();
}

void ScreenModal::EndAtOnce() {
    // The error window is shared, so the message is withdrawn through its own handle instead of
    // closing a window that may show another's text.
    if (m_Window && m_Window.Get() == ErrorWindow::Instance.Get()) {
        m_Message.Withdraw();
    } else if (m_Window && m_Window->isOpen()) {
        m_Window->CloseImmediate();
    }
    End();
}

void ScreenModal::End() {
    if (std::exchange(m_bDimmed, false)) LiftDimmer();
    if (std::exchange(m_bBlocked, false) && m_Blocker) m_Blocker->SetActive(false);
    m_bAnswered = m_bKeep = false;
    m_Window = {};
}

void ScreenModal::HideDimmerForNow() {
    CommonBlackBoardController* dimmer = CommonBlackBoardController::Instance.Get();
    if (!m_bDimmed || !dimmer) return;
    dimmer->HideImidiate();
    // Set only if the dimmer really went into its forced hiding, since LiftDimmer relies on it to
    // choose the way out.
    m_bHiddenForNow = dimmer->GetState() == CommonBlackBoardController::eState::eForceHide;
}

void ScreenModal::ShowDimmerAgain() {
    // If an answer lifted the dimmer in the meantime, m_bDimmed is false and nothing comes back.
    if (m_bDimmed && CommonBlackBoardController::Instance) CommonBlackBoardController::Instance->DispImidiate();
    m_bHiddenForNow = false;
}

// A dimmer taken away for now is hidden already and only waits to be shown again: it is forgotten instead, since a
// fade-out would do nothing there and leave it waiting, so that no later window of any screen could dim.
void ScreenModal::LiftDimmer() {
    const bool hiddenForNow = std::exchange(m_bHiddenForNow, false);
    CommonBlackBoardController* dimmer = CommonBlackBoardController::Instance.Get();
    if (!dimmer) return;
    if (hiddenForNow && dimmer->GetState() == CommonBlackBoardController::eState::eForceHide) {
        return dimmer->ForceHideEnd();
    }
    dimmer->Hide();
}

void ScreenModal::Cover(eLayer layer) {
    if (CommonBlackBoardController* dimmer = CommonBlackBoardController::Instance.Get()) {
        // After a kept answer the dimmer is still held, so the next window on the same layer
        // reuses it without a second fade.
        if (!m_bDimmed) {
            dimmer->Disp(layer);
        } else if (layer != m_Layer) {
            dimmer->ExclusiveDisp(layer);
        }
    }
    m_bDimmed = true;
    m_Layer = layer;
    m_bBlocked = true;
    if (m_Blocker) m_Blocker->SetActive(true);
}

void ScreenModal::Answered(CommonWindowController& window, bool keep) {
    window.Close();
    Settle(keep);
}

void ScreenModal::Settle(bool keep) {
    m_bAnswered = true;
    m_bKeep = keep;
    // Clearing the flag here lets the dimmer fade along with the window, while the blocker stays
    // until Finish calls End, which then finds no dimmer left to lift.
    if (!keep && std::exchange(m_bDimmed, false)) LiftDimmer();
}

bool ScreenModal::Closed(const CommonWindowController& window) {
    if (window.GetWindowState() != CommonWindowController::eWindowState::eClose) return false;
    Finish();
    return true;
}

void ScreenModal::Finish() {
    m_bAnswered = false;
    m_Window = {};
    // With a kept answer m_bBlocked stays set, so IsHeld remains true until End or the finish of a
    // later window whose answer is not kept.
    if (!m_bKeep) End();
}

}  // namespace tw
