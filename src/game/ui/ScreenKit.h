// How a screen reaches the shared windows of "CommonSet" and runs its windows over the dimmer. docs/screens.md shows
// a whole screen built with it.
#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/core/clsCommonDefine.h"
#include "game/ui/CommonWindowController.h"
#include "game/ui/ErrorWindow.h"

namespace tw {

class Label;
class SceneObject;

namespace kit {

/// The captions of the tabs that a screen colours itself: the chosen tab's on its amber plate, and the others', which
/// stay light on their dark plates so that they read as well.
inline constexpr Color kChosenTabCaption = Color::FromBytes(255, 236, 170);
inline constexpr Color kTabCaption = Color::FromBytes(236, 224, 196);

/// Colours the caption of a tab that a screen paints itself in its own colours: a dark caption on the chosen tab's
/// amber plate goes without the dark outline that the light captions of the other tabs need on their dark plates,
/// which would blur it.
void PaintTabCaption(Label& caption, Color color, bool chosen);

/// The busy sign, while a screen waits for the server; `fromStart` restarts its turning. Does nothing while the common
/// scene is not loaded, as in a test of a single screen.
void ShowBusy(bool shown, bool fromStart = true);
/// The shared dimmer over the layers below `layer`, for a screen that shows something of its own over it (a result,
/// a presentation) rather than a window, which ScreenModal dims. Both do nothing without the common scene.
void Dim(clsCommonDefine::eLayer layer = clsCommonDefine::eLayer::UiHeightGame);
void Undim();

/// What `read` takes from a window that a screen reads and closes by hand, taken only once the window stands fully
/// open; before that nothing is read and the answer is a value-initialised one (eNone, false). The buttons of a window
/// that still grows can be tapped and answer at once, while the window takes no Close until it is open: a screen that
/// acted on such an answer would leave the window standing over it, taking every touch, with nobody reading it. Read
/// this way the tap waits in the window and is acted on as soon as it stands open, where Close works. `read` is a
/// member such as `&GearWindow::GetAnswer`, or any callable on the window. ScreenModal reads its windows so too.
template <class Window, class Read, class Result = std::invoke_result_t<Read, Window&>>
Result AnswerOnceOpen(Window* window, Read read) {
    if (!window || window->GetWindowState() != CommonWindowController::eWindowState::eOpen) return Result{};
    return std::invoke(read, *window);
}
template <class Window, class Read>
auto AnswerOnceOpen(const Ref<Window>& window, Read read) {
    return AnswerOnceOpen(window.Get(), read);
}
/// The same through the window's own GetAnswer.
template <class Window>
auto AnswerOnceOpen(const Ref<Window>& window) {
    return AnswerOnceOpen(window.Get(), &Window::GetAnswer);
}

}  // namespace kit

/// One window at a time over the dimmer and the screen's own touch blocker. A screen keeps one as a member, keeps its
/// own states, and in the state that waits for a window reads the answer through it:
///
///     m_Modal.Open(*m_SexSelectWindow);                  // in the button's handler
///     ...
///     const auto answer = m_Modal.Answer(*m_SexSelectWindow);
///     if (!answer) return;                               // not answered, or still closing
///
/// The window is closed as soon as it answers, and the answer is handed back once, when the window has fully closed.
/// The dimmer starts to lift together with the closing window and the blocker drops once it is closed, unless the
/// answer is one of those that the caller keeps: then both stay for what the screen does next (another window, which
/// opens without a second dimming, or a request), until End.
class ScreenModal {
public:
    using eLayer = clsCommonDefine::eLayer;
    static constexpr eLayer kLayer = eLayer::UiHeightGame;

    /// The object that stops touches meant for the screen while a window is up. A screen without one needs none.
    void SetBlocker(Ref<SceneObject> blocker) { m_Blocker = std::move(blocker); }

    /// Dims `layer`, blocks the screen and opens the filled window. A dimmer that this modal holds already stays, and
    /// moves to `layer` when that is another.
    void Open(CommonWindowController& window, eLayer layer = kLayer);
    /// The same for a window that opens in its own way, such as with a title picture: `open` opens it.
    void Open(CommonWindowController& window, const std::function<void()>& open, eLayer layer = kLayer);
    /// The shared one-button message with the usual title.
    void OpenMessage(const std::string& text, eLayer layer = kLayer);
    /// The shared yes/no window, filled by the caller, with the usual title.
    void OpenConfirm(eLayer layer = kLayer);

    /// Reads `window`'s answer with `read` (a member such as `&ConfirmWindow::GetAnswer`, or any callable on the
    /// window) while the window is fully open; a value-initialised answer (eNone, false) is none yet. A reader may
    /// take what the window holds at the moment of the answer, before closing resets it. Answers in `keep` leave the
    /// dimmer and the blocker up. Returns the answer once the window has fully closed; nothing for a window that this
    /// modal did not open.
    template <class Window, class Read, class Result = std::invoke_result_t<Read, Window&>>
    std::optional<Result> Answer(Window& window, Read read, std::initializer_list<Result> keep = {}) {
        if (m_Window.Get() != &window) return std::nullopt;
        if (!m_bAnswered) {
            const Result answer = kit::AnswerOnceOpen(&window, read);
            if (answer == Result{}) return std::nullopt;
            m_Answer = static_cast<int>(answer);
            Answered(window, std::find(keep.begin(), keep.end(), answer) != keep.end());
        }
        if (!Closed(window)) return std::nullopt;
        return static_cast<Result>(m_Answer);
    }
    /// The same through the window's own GetAnswer.
    template <class Window, class Result = decltype(std::declval<Window&>().GetAnswer())>
    std::optional<Result> Answer(Window& window, std::initializer_list<Result> keep = {}) {
        return Answer(window, &Window::GetAnswer, keep);
    }
    /// Whether the shared message opened by OpenMessage has been dismissed and has closed; `keep` as in Answer. The
    /// message window is shared: the message is dismissed by a press while it stands there, whoever else waits on the
    /// window, or by the window closing under it, and it is done once the window has closed or shows a later message.
    bool MessageDone(bool keep = false);
    /// Whether that message has been dismissed, from the moment of the press on; MessageDone still closes it.
    bool MessageAnswered() const;

    /// Closes the window without an answer, as a second tap on the button that opened it does, and ends. A window
    /// still opening is turned back as well.
    void Dismiss();
    /// Lifts the dimmer and drops the blocker that a kept answer left up. Does nothing when nothing is held.
    void End();
    /// For a screen that another mode takes the screen from: its window, or its message while the shared window still
    /// shows it, closes at once, whatever it is doing, and the modal ends.
    void EndAtOnce();
    /// Takes the held dimmer away at once while another screen covers this one, and puts it back after; an answer or
    /// End while it is away lifts it for good.
    void HideDimmerForNow();
    void ShowDimmerAgain();
    /// Leaves a held dimmer to a flow that lifts it itself, such as the gem shop's; the blocker stays held.
    void LeaveDimmer() { m_bDimmed = m_bHiddenForNow = false; }
    /// A window is open, closing, or a kept answer still holds the screen.
    bool IsHeld() const { return m_bBlocked; }
    /// The window has answered and is closing: Answer hands the answer back once it has closed.
    bool IsAnswered() const { return m_bAnswered; }

private:
    void Cover(eLayer layer);
    void LiftDimmer();
    void Answered(CommonWindowController& window, bool keep);
    /// Takes the answer: lifts the dimmer unless it is kept.
    void Settle(bool keep);
    /// Once the answered window has closed: drops the blocker unless the answer was kept, and is true once.
    bool Closed(const CommonWindowController& window);
    void Finish();

    Ref<SceneObject> m_Blocker;
    /// The window that the last Open opened, until its answer has been handed back.
    Ref<CommonWindowController> m_Window;
    bool m_bDimmed = false;
    /// HideDimmerForNow took the dimmer away.
    bool m_bHiddenForNow = false;
    eLayer m_Layer = kLayer;
    bool m_bBlocked = false;
    bool m_bAnswered = false;
    bool m_bKeep = false;
    int m_Answer = 0;
    /// What OpenMessage opened in the shared message window.
    ErrorMessage m_Message;
};

}  // namespace tw
