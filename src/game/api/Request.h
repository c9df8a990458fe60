// A request as the endpoints hand it to the queue in game/net.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/api/RDHBase.h"

namespace tw::GameServer {

/// Every other value is the `id` of an endpoint, as in `IsCalcRequest(GameServer::Wtb::Now.id)`.
enum class eWWWReqID { None = 0 };

/// What the queue does about a failure before the callback hears of it.
enum class eRetry {
    None,            ///< Nothing.
    DialogRetry,     ///< A failed transfer is shown and sent again; a refusal is shown.
    DialogCancel,    ///< The same, but the player may give up on an unreadable reply.
    DialogRetryAll,  ///< Every failure is shown and sent again.
};

/// The reply lives until the callback returns.
using Callback = std::function<void(RDHBase& reply)>;
/// Refusals that reach the callback without a window.
using SilentErrors = std::vector<eResult>;
/// Builds the endpoint's own reply, as RDHBase::Read does.
using ReplyFactory = std::shared_ptr<RDHBase> (*)(std::string_view text, const std::optional<std::string>& netError);

struct WWWReq {
    eWWWReqID id = eWWWReqID::None;
    std::string path;       ///< Below the base address, with its query, ready to be sent.
    std::string jsonparam;  ///< The body; empty for an endpoint without fields.
    ReplyFactory makeReply = nullptr;
    Callback callback;  ///< May be empty.
    eRetry retry = eRetry::None;
    SilentErrors silent_errors;
};

/// Appends to the queue. Nothing is sent before its next update.
void Request(WWWReq request);

/// The text as it stands between the quotes of a top-level JSON string: slashes are escaped, every kind of line break
/// becomes one line feed, and text outside ASCII stays as it is.
std::string escapeSpecialChars(std::string_view text);

}  // namespace tw::GameServer
