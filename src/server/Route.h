// How a handler answers one endpoint:
//
//     router.On(GameServer::Player::Save, [](Call& call, const PlayerSaveBody& body, RDHBase&) {
//         call.account.SetSave(body.data);
//     });
//
// The router has checked the hash, the session and the body. The handler runs inside one transaction, which is
// committed only when the reply's result is SUCCESS; so a handler refuses before or after it changes anything, with
// Refuse() for a bare reply, or by setting the reply's own resultCode where the reply must still carry its fields.
//
// A group's handlers take the names of its endpoints (Get, Getlist, Cancel ...), which other groups take too: a file
// keeps them in a namespace of its group's own, inside its unnamed one.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "base/Json.h"
#include "base/Random.h"
#include "game/api/Endpoint.h"
#include "server/Account.h"

namespace tw::Server {

class Store;
struct ServerContent;

/// Ends a request with this result. Nothing that it did is kept.
struct Refusal {
    GameServer::eResult result;
};
[[noreturn]] inline void Refuse(GameServer::eResult result) {
    throw Refusal{result};
}
inline void RefuseIf(bool condition, GameServer::eResult result) {
    if (condition) Refuse(result);
}

/// What a handler works with.
struct Call {
    Store& store;
    const ServerContent& content;
    Account account;  ///< The session's player; id 0 before the login.
    DateTime now;     ///< Japan time, by the server's clock.
    bool isTestMode = false;
    Random random;            ///< Seeded afresh for each request.
    std::string newSession;   ///< Set by the login, and sent back in its header.
    std::string siteAddress;  ///< The address of the server's web pages, ending in "/".
    /// Set by a handler whose answer has no news yet: the server keeps its work, waits for the store to change and
    /// asks the handler again, for a few seconds, before it sends the answer as it is.
    bool isHeld = false;
    /// What a held answer tells besides the news that it waits for: once the handler, asked again, tells otherwise,
    /// that is news too, and the answer goes out.
    std::string heldState;
    /// New players start at the beginning of the tutorial; a test may have them start past it.
    bool newPlayersPlayTutorial = true;
    /// In test mode, the commander that every gacha draw gives, so that a journey can meet a chosen one; 0 draws by
    /// the gacha's weights.
    int drawnCard = 0;

    /// The game's day begins at four in the morning, Japan time: the start of the present one.
    DateTime Today() const { return (now - kDayStart).Date() + kDayStart; }
    static constexpr TimeSpan kDayStart = TimeSpan::FromHours(4);
};

/// Who may call an endpoint.
enum class Access {
    Anyone,   ///< Before the login: the version check, sign-up and login.
    Session,  ///< A player with a session.
};

/// The endpoint's reply as text, and whether its work is to be kept.
struct Answer {
    std::string json;
    bool isKept = false;
};
using RouteHandler = std::function<Answer(Call& call, std::string_view body)>;

/// Parses a body into `body`: a JSON object that names every field of it but those that may be null, or "0" for an
/// endpoint without fields.
/// Throws Refusal INSUFFICIENT_PARAMETERS or INVALID_JSON_SCHEMA.
void ReadBody(ValueRef body, std::string_view text);
std::string Reply(ValueRef reply, RDHBase& base, const DateTime& now);

class Router {
public:
    struct Route {
        RouteHandler handler;
        Access access = Access::Session;
    };

    /// `handler` is called as handler(Call&, const Body&, Reply&).
    template <class Body, class Reply, class Handler>
    void On(const GameServer::Endpoint<Body, Reply>& endpoint, Handler handler, Access access = Access::Session) {
        m_routes[endpoint.path] = {[handler = std::move(handler)](Call& call, std::string_view text) {
                                       Body body{};
                                       ReadBody(body, text);
                                       Reply reply{};
                                       handler(call, body, reply);
                                       return Answer{Server::Reply(reply, reply, call.now), reply.Succeeded()};
                                   },
                                   access};
    }

    /// Answers UNAVAILABLE on every endpoint of the catalogue that has no route.
    void RefuseTheRest();

    /// Null for a path without a route.
    const Route* Find(std::string_view path) const;

private:
    std::map<std::string, Route, std::less<>> m_routes;
};

/// An endpoint of a feature that this server does not run: its body is checked, and then it is refused.
template <class Body, class Reply>
void Close(Router& router, const GameServer::Endpoint<Body, Reply>& endpoint, GameServer::eResult result) {
    router.On(endpoint, [result](Call&, const Body&, Reply&) { Refuse(result); });
}

/// Each group's file adds its routes with one of these.
struct RouteGroup {
    using Adder = void (*)(Router& router);
    explicit RouteGroup(Adder adder);
    static void AddAll(Router& router);
};

}  // namespace tw::Server
