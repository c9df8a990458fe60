#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "base/Fields.h"
#include "game/api/Result.h"

/// FIELDS for a reply: adds the three that every reply has.
#define REPLY_FIELDS(...) FIELDS(resultCode, serverTime, serverVersion __VA_OPT__(, ) __VA_ARGS__)
#define GEM_REPLY_FIELDS(...) REPLY_FIELDS(limitedRyo, unlimitedRyo, ryoLastAddedAt __VA_OPT__(, ) __VA_ARGS__)

namespace tw {

/// The base of all replies, and the whole of one that says nothing but its result. Replies are plain values: copy one
/// to keep it. One that is made on the device starts as a success.
class RDHBase {
public:
    /// ERROR after every failed transfer, for an unreadable reply and during maintenance.
    GameServer::eResult resultCode = GameServer::eResult::SUCCESS;
    DateTime serverTime;
    int serverVersion = 0;
    REPLY_FIELDS();

    bool Succeeded() const { return resultCode == GameServer::eResult::SUCCESS; }
    /// As `resultCode`, except that it tells MAINTENANCE.
    GameServer::eResult GetResult() const { return m_isMaintenance ? GameServer::eResult::MAINTENANCE : resultCode; }
    /// Whether there is an error text, even an empty one. A refusal and an unreadable reply have none.
    bool IsErrorHappened() const { return m_netErrorMsg.has_value(); }
    /// What to tell the player of a failed transfer or of maintenance; empty when there is nothing to tell.
    std::string GetNetErrorMsg() const { return m_netErrorMsg.value_or(""); }

    /// Builds a reply from what the transport brought back. `netError` only marks that the transfer failed. A text
    /// that cannot be read as a whole gives an empty reply with the result ERROR.
    template <class Reply>
    static Reply Read(std::string_view text, const std::optional<std::string>& netError = {});

private:
    /// `self` is this object as its full type.
    bool Serialize(ValueRef self, std::string_view text);
    void TakeFailure(std::string_view text);

    std::optional<std::string> m_netErrorMsg;
    bool m_isMaintenance = false;
};

/// A reply to a request that may have cost gems.
struct GemReply : RDHBase {
    int limitedRyo = 0;    ///< Free gems.
    int unlimitedRyo = 0;  ///< Paid gems.
    std::optional<DateTime> ryoLastAddedAt;
    GEM_REPLY_FIELDS();

    /// The balance that the player sees.
    int Ryo() const { return limitedRyo + unlimitedRyo; }
};

template <class Reply>
Reply RDHBase::Read(std::string_view text, const std::optional<std::string>& netError) {
    Reply reply;
    bool isRead = !netError && reply.RDHBase::Serialize(reply, text);
    // A reply whose fields must agree with each other says so with IsConsistent().
    if constexpr (requires { reply.IsConsistent(); }) isRead = isRead && (!reply.Succeeded() || reply.IsConsistent());
    if (isRead) return reply;

    Reply failure;
    failure.resultCode = GameServer::eResult::ERROR;
    if (netError) failure.RDHBase::TakeFailure(text);
    return failure;
}

}  // namespace tw
