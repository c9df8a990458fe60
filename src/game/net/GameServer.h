// The one queue of requests to the game server. The endpoints of game/api fill it; it sends one request at a time, in
// order, and settles each reply as the request's eRetry says before the next one leaves. Main thread only.
//
// MAINTENANCE and LOGIN_REQUIRED never reach a callback: they drop the queue and return the game to the title.
#pragma once

#include <string>

#include "game/api/Request.h"

namespace tw::GameServer {

/// The windows in which the queue tells of failures. It opens one at a time, and polls that one until it is answered.
/// Opening one hides the busy indicator, and an answer that lets the request go on shows it again.
class Dialogs {
public:
    enum class Answer { None, Yes, No };

    virtual ~Dialogs() = default;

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

/// The step of each frame, in the late update. Callbacks run inside it, and may queue or clear requests.
void Update(Dialogs& dialogs);

/// Drops every request, the one in flight too, without a callback.
void ClearAllRequest();

/// True from a request until the end of the update in which the last callback has run.
bool IsCalcRequest();
/// Whether this endpoint is in flight, which includes the time of its dialogs and of its callback.
bool IsCalcRequest(eWWWReqID id);
/// Whether this endpoint is in flight or waiting.
bool CheckHasRequest(eWWWReqID id);
bool IsHasRequest();
bool IsOpenDialog();

/// The results that end the session.
constexpr bool IsNeedFadeout(eResult result) {
    return result == eResult::LOGIN_REQUIRED || result == eResult::MAINTENANCE;
}

/// The results that say nothing of the request itself.
constexpr bool IsNeedRetry(eResult result) {
    return result == eResult::ERROR || result == eResult::MAINTENANCE;
}

}  // namespace tw::GameServer
