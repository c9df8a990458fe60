#pragma once

#include <string>

namespace tw {

/// The windows in which the request queue tells of failures. It opens one at a time, and polls that one until it is
/// answered. Opening one hides the busy indicator, and an answer that lets the request go on shows it again.
class RequestDialogs {
public:
    enum class Answer { None, Yes, No };

    virtual ~RequestDialogs() = default;

    /// Whether a screen's own window is up, and replies must wait until it is closed.
    virtual bool IsHoldingReplies() const = 0;

    /// With `endsSession`, the screen is covered behind the window, and the button counts only once it is.
    virtual void OpenError(const std::string& text, bool endsSession) = 0;
    /// Whether the player has pressed the button, which closes the window.
    virtual bool PollError() = 0;

    virtual void OpenConfirm(const std::string& text) = 0;
    /// An answer closes the window. Its close button is no answer.
    virtual Answer PollConfirm() = 0;

    /// Uncovers the screen and starts the title.
    virtual void ReturnToTitle() = 0;
};

/// What the frame needs of the request queue, which the net layer owns and registers in Instance as the program starts.
class RequestQueue {
public:
    static inline RequestQueue* Instance = nullptr;

    virtual ~RequestQueue() = default;

    /// The queue's step of each frame, in the late update.
    virtual void Update(RequestDialogs& dialogs) = 0;
};

}  // namespace tw
