#include "game/ui/ErrorWindow.h"

namespace tw {
namespace {

/// The rounds of every error window made, so that a ticket of a window that a scene's change has replaced is never
/// taken for one of the new window's.
ErrorWindow::Ticket s_LastRound = 0;

}  // namespace

DEFINE_COMPONENT(ErrorWindow) {
    HANDLERS(OnClickButton);
}

void ErrorWindow::Awake() {
    Instance = this;
    // Whatever waited on an earlier window waits on nothing now.
    m_Round = m_AnsweredRound = s_LastRound;
}

ErrorWindow::Ticket ErrorWindow::Open(const std::string& spriteNameTitle) {
    // A message that comes while the last one's press still waits for its waiter to close the window starts a round
    // of its own, rather than take that press.
    if (m_WindowState == eWindowState::eOpen && m_AnsweredRound == m_Round) {
        m_Round = ++s_LastRound;
        m_bPushButton = false;
    }
    OneButtonWindow::Open(spriteNameTitle);
    return m_Round;
}

void ErrorWindow::OnClickButton() {
    if (m_WindowState != eWindowState::eOpen) return;
    m_bPushButton = true;
    m_AnsweredRound = m_Round;
}

bool ErrorWindow::IsAnswered(Ticket ticket) const {
    return ticket <= m_AnsweredRound || m_WindowState == eWindowState::eClose;
}

bool ErrorWindow::CloseIfAnswered(Ticket ticket) {
    if (!IsAnswered(ticket)) return false;
    if (ticket == m_Round) Close();
    return true;
}

bool ErrorWindow::IsGone(Ticket ticket) const {
    return IsAnswered(ticket) && (m_WindowState == eWindowState::eClose || m_Round > ticket);
}

ErrorWindow::Ticket ErrorWindow::Standing() const {
    return m_WindowState == eWindowState::eClose ? 0 : m_Round;
}

void ErrorWindow::BeforeOpen() {
    m_Round = ++s_LastRound;
    OneButtonWindow::BeforeOpen();
}

// However the window closes, with its button or by another's hand, every message that stood in it is answered.
void ErrorWindow::BeforeClose() {
    m_AnsweredRound = m_Round;
    OneButtonWindow::BeforeClose();
}

void ErrorMessage::Open(const std::string& text, const std::string& spriteNameTitle) {
    if (ErrorWindow::Instance) ErrorWindow::Instance->SetText(text);
    OpenFilled(spriteNameTitle);
}

void ErrorMessage::OpenFilled(const std::string& spriteNameTitle) {
    ErrorWindow* window = ErrorWindow::Instance.Get();
    m_Ticket = window ? window->Open(spriteNameTitle) : 0;
    m_bWaiting = true;
}

void ErrorMessage::Adopt() {
    const ErrorWindow* window = ErrorWindow::Instance.Get();
    m_Ticket = window ? window->Standing() : 0;
    m_bWaiting = true;
}

bool ErrorMessage::Dismissed() {
    return Take(true);
}

bool ErrorMessage::Answered() {
    return Take(false);
}

bool ErrorMessage::Take(bool close) {
    if (!m_bWaiting) return false;
    if (ErrorWindow* window = ErrorWindow::Instance.Get()) {
        if (close ? !window->CloseIfAnswered(m_Ticket) : !window->IsAnswered(m_Ticket)) return false;
    }
    m_bWaiting = false;
    return true;
}

bool ErrorMessage::IsGone() const {
    const ErrorWindow* window = ErrorWindow::Instance.Get();
    return !window || window->IsGone(m_Ticket);
}

void ErrorMessage::Withdraw() {
    if (!m_bWaiting) return;
    m_bWaiting = false;
    ErrorWindow* window = ErrorWindow::Instance.Get();
    if (window && m_Ticket != 0 && window->Standing() == m_Ticket) window->CloseImmediate();
}

bool ErrorMessage::IsWaiting() const {
    const ErrorWindow* window = ErrorWindow::Instance.Get();
    return m_bWaiting && window && !window->IsAnswered(m_Ticket);
}

}  // namespace tw
