#pragma once

#include <string>

#include "game/ui/ConfirmWindow.h"
#include "game/ui/ErrorWindow.h"

namespace tw {

/// Runs one dialog from start to end: the shared yes/no window, or the error window for one button, optionally over
/// the dimmer. A screen keeps one, calls Setup and Open for each dialog, and steps it from its own update until IsEnd.
class ConfirmWindowLight {
public:
    enum class DialogType { eYesNo, eYes };
    enum class State { eNone, eExec, eClosing, eEnd };

    static constexpr Vector2 DEFAULT_TEXT_SIZE = ConfirmWindow::DEFAULT_TEXT_SIZE;

    struct DIALOG_ARG {
        DialogType m_eType = DialogType::eYesNo;
        std::string m_strText;
        /// These and the rest are for the yes/no window only.
        std::string m_strSubTitle;
        bool m_bBlackBoard = false;
        Vector2 m_size = DEFAULT_TEXT_SIZE;
        /// Both or none.
        std::string m_strYesText, m_strNoText;
        bool m_bChangeBG = false;
    };

    /// Fills the window and starts over.
    void Setup(const DIALOG_ARG& arg);
    /// Shows the dimmer if asked, and opens the window.
    void Open();
    /// One step; true once the dialog has ended.
    bool UpdateMain();
    bool IsEnd() const { return m_eState == State::eEnd; }
    State GetState() const { return m_eState; }
    /// The answer, which stays until the next Setup.
    ConfirmWindow::eAnswer GetAnswer() const { return m_eAnswer; }
    /// Closes the yes/no window at once, whatever the dialog, and leaves the state and the dimmer as they are.
    void Stop();
    /// For a screen that another mode takes the screen from: a dialog under way closes at once, its message too while
    /// the shared window still shows it, and ends without an answer. The dimmer is the hand-over's to lift.
    void EndAtOnce();

private:
    void Answer(ConfirmWindow::eAnswer answer);
    void UpdateYesNo();
    void UpdateYes();

    State m_eState = State::eNone;
    ConfirmWindow::eAnswer m_eAnswer = ConfirmWindow::eAnswer::eNone;
    DIALOG_ARG m_Arg;
    /// The one-button dialog's message in the shared error window.
    ErrorMessage m_Message;
};

}  // namespace tw
