#pragma once

#include "game/ui/OneButtonWindow.h"

namespace tw {

/// The one-button message window of the whole game. The caller fills and opens it, waits on the ticket that the
/// opening hands back (a screen keeps it in an ErrorMessage), and then closes it.
///
/// The window is shared: a screen's message, the request queue's and a download's retry may all wait on it at once,
/// and a press read by one of them through IsPushButton is gone for the others. So every opening hands back a ticket
/// for its message, and each waiter asks after its own: a message is answered by a press of the button while it
/// stands in the window, or by the window closing under it. A message opened while another still waits joins it, and
/// one press answers both; once the button has been pressed, the next message waits for a press of its own.
class ErrorWindow : public OneButtonWindow {
    COMPONENT(ErrorWindow, OneButtonWindow);

public:
    /// Names a message that stood in the window: the round of openings that it joined. 0 is none.
    using Ticket = int;

    /// The last window created.
    static inline Ref<ErrorWindow> Instance;

    using OneButtonWindow::Open;
    /// Opens the window, whose text the caller has set, with this title picture, and hands back the message's ticket.
    Ticket Open(const std::string& spriteNameTitle);

    /// The button's handler; a press counts only while the window is fully open.
    void OnClickButton();
    /// Whether the message of `ticket` has been answered. Asks nothing of the window.
    bool IsAnswered(Ticket ticket) const;
    /// Whether it has been answered, and then closes the window, unless it already shows a later message.
    bool CloseIfAnswered(Ticket ticket);
    /// Whether it has been answered and the window has closed since, or shows a later message.
    bool IsGone(Ticket ticket) const;
    /// The ticket of the message that stands in the window now, whoever opened it; 0 once the window has closed.
    Ticket Standing() const;

protected:
    void Awake() override;
    void BeforeOpen() override;
    void BeforeClose() override;

private:
    /// The round of the message that stands in the window, or stood there last.
    Ticket m_Round = 0;
    /// The last round that a press or a close answered.
    Ticket m_AnsweredRound = 0;
};

/// One message of a screen in the shared error window, which keeps its ticket so that no other waiter on the window
/// takes its press, nor it another's. A screen keeps one as a member for the message that it waits on.
class ErrorMessage {
public:
    static constexpr const char* kTitleSprite = "UI_main_text_030";

    /// Fills the shared window and opens it with this title picture. Without the window, as in a test of a single
    /// screen, there is nothing to wait for and the message counts as answered.
    void Open(const std::string& text, const std::string& spriteNameTitle = kTitleSprite);
    /// Opens the window that the caller has filled in its own way.
    void OpenFilled(const std::string& spriteNameTitle = kTitleSprite);
    /// Waits on the message that another hand has just opened, for a screen that holds until it is answered. With
    /// the window closed there is nothing to wait for, and it counts as answered.
    void Adopt();
    /// True once, when the message has been answered; the window is closed then, unless it already shows a later
    /// message.
    bool Dismissed();
    /// The same, but the window stays as it is, for a message that stays after its press; opening it again waits
    /// for the next press.
    bool Answered();
    /// The message has been answered, and the window has closed since or shows a later message.
    bool IsGone() const;
    /// The message stands in the window and waits for its answer.
    bool IsWaiting() const;
    /// For a screen that goes while its message waits: the window closes if it still shows the message, which
    /// nobody would read and close after its press, and the message is no longer waited on.
    void Withdraw();

private:
    bool Take(bool close);

    ErrorWindow::Ticket m_Ticket = 0;
    bool m_bWaiting = false;
};

}  // namespace tw
