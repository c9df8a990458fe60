// The one queue of requests to the game server. The endpoints of game/api fill it; it sends one request at a time, in
// order, and settles each reply as the request's eRetry says before the next one leaves. Main thread only.
//
// MAINTENANCE and LOGIN_REQUIRED never reach a callback: they drop the queue and return the game to the title.
#pragma once

#include <string>

#include "game/api/Request.h"
#include "game/core/screens/RequestQueue.h"

namespace tw::GameServer {

/// The windows in which the queue tells of failures; the frame hands them to Update.
using Dialogs = RequestDialogs;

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
