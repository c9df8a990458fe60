/*
 * Asks whether to go on with a download: the caller sets the size, opens the window and polls
 * GetAnswerState, which the buttons feed and closing resets.
 */
#include "game/title/DownloadConfirmWindow.h"

#include "base/Number.h"
#include "widgets/Label.h"

namespace tw {
namespace {

constexpr float kKiBPerMB = 1024;

}  // namespace

DEFINE_COMPONENT(DownloadConfirmWindow) {
    BINDS(m_TouchBlocker, m_labelSizeR);
    BUTTONS(OnClickButton, ButtonYes, ButtonNo, ButtonBack);
}

void DownloadConfirmWindow::Awake() {
    Instance = this;
}

// `size` counts units of which 1024 make one MB. The cast comes before the division to keep the
// fraction: 1536 shows as "1.5 MB".
void DownloadConfirmWindow::SetSize(int size) {
    m_labelSizeR->SetText(FormatNumber(static_cast<float>(size) / kKiBPerMB, "F1") + " MB");
}

// Reading does not clear the answer, so it repeats until the window leaves eOpen.
DownloadConfirmWindow::eAnswerState DownloadConfirmWindow::GetAnswerState() const {
    return m_WindowState == eWindowState::eOpen ? m_AnswerState : eAnswerState::eNone;
}

void DownloadConfirmWindow::OnButtonYes() {
    if (m_WindowState != eWindowState::eOpen) return;
    m_AnswerState = eAnswerState::eYes;
}

void DownloadConfirmWindow::OnButtonNo() {
    if (m_WindowState != eWindowState::eOpen) return;
    m_AnswerState = eAnswerState::eNo;
}

void DownloadConfirmWindow::OnButtonBack() {
    if (m_WindowState != eWindowState::eOpen) return;
    m_AnswerState = eAnswerState::eClose;
}

void DownloadConfirmWindow::BeforeOpen() {
    m_AnswerState = eAnswerState::eNone;
    // The blocker stays up from here until JustClose, so it also covers the opening and closing
    // phases.
    m_TouchBlocker->SetActive(true);
}

void DownloadConfirmWindow::BeforeClose() {
    m_AnswerState = eAnswerState::eNone;
}

void DownloadConfirmWindow::JustClose() {
    m_TouchBlocker->SetActive(false);
}

}  // namespace tw
