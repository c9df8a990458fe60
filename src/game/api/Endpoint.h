// One line declares an endpoint, for the client and for the server:
//
//     ENDPOINT(65, Battle, Setact, "battle/setact", BattleActBody, RDHBattleSetact);
//
// That gives the builder GameServer::Battle::Setact, and the names GameServer::Battle::SetactParam and RDHBattleSetact
// for its body and reply, whichever records those are:
//
//     GameServer::Battle::Setact(Bind(this, &Screen::OnActed), {.deckId = 3, .fieldId = 12}, eRetry::DialogRetry,
//                                {eResult::BATTLE_TURN_ENDED});
//     void Screen::OnActed(RDHBattleSetact& reply) { if (reply.Succeeded()) Show(reply.drops); }
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "game/api/Request.h"

/// Stands in `namespace tw`. A last argument of `.hasQuery = true` repeats the body's fields in the address.
#define ENDPOINT(number, Group, Name, address, Body, Reply, ...)                                          \
    using RDH##Group##Name = Reply;                                                                       \
    namespace GameServer::Group {                                                                         \
    using Name##Param = Body;                                                                             \
    inline constexpr Endpoint<Body, Reply> Name{{.id = eWWWReqID{number}, .path = address, __VA_ARGS__}}; \
    LIST_ENDPOINT(Name)                                                                                   \
    }                                                                                                     \
    static_assert(true)

// Only the catalogue lists the endpoints, so that nobody else compiles those that they do not call.
#ifndef LIST_ENDPOINT
#define LIST_ENDPOINT(Name)
#endif

namespace tw {

/// The body of an endpoint without fields, which is sent as no text at all.
struct NoBody {
    FIELDS();
};

struct PageBody {
    int limit = 0;
    int offset = 0;
    FIELDS(limit, offset);
};

/// Names another player.
struct PlayerBody {
    int playerId = 0;
    FIELDS(playerId);
};

struct PlayersTownBody {
    int playerId = 0;
    int townCd = 0;
    FIELDS(playerId, townCd);
};

struct IdBody {
    int id = 0;
    FIELDS(id);
};

struct IdListBody {
    std::vector<int> ids;
    FIELDS(ids);
};

/// A reply to something that has earned gacha points.
struct FriendPointReply : RDHBase {
    int friendPoint = 0;  ///< The new total.
    int gainedFriendPoint = 0;
    REPLY_FIELDS(friendPoint, gainedFriendPoint);
};

namespace GameServer {

struct EndpointAddress {
    /// A request with its id, path and body.
    WWWReq Write(ValueRef body) const;

    eWWWReqID id;
    const char* path;
    bool hasQuery = false;
};

template <class Body, class Reply>
struct Endpoint : EndpointAddress {
    /// May be null, and may take an RDHBase instead.
    using Handler = std::function<void(Reply& reply)>;

    /// Queues a request.
    void operator()(Handler callback, const Body& body, eRetry retry, SilentErrors silent = {}) const {
        WWWReq request = Prepare(body);
        if (callback) {
            request.callback = [callback = std::move(callback)](RDHBase& reply) {
                callback(static_cast<Reply&>(reply));
            };
        }
        request.retry = retry;
        request.silent_errors = std::move(silent);
        Request(std::move(request));
    }

    void operator()(Handler callback, eRetry retry,
                    SilentErrors silent = {}) const requires std::is_same_v<Body, NoBody> {
        (*this)(std::move(callback), Body{}, retry, std::move(silent));
    }

    /// The request without a callback, for those who send it themselves.
    WWWReq Prepare(const Body& body = {}) const {
        WWWReq request = Write(body);
        request.makeReply = &MakeReply;
        return request;
    }

    static std::shared_ptr<RDHBase> MakeReply(std::string_view text, const std::optional<std::string>& netError) {
        return std::make_shared<Reply>(RDHBase::Read<Reply>(text, netError));
    }
};

}  // namespace GameServer
}  // namespace tw
