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
// A route that pays or charges is added with Pays() in place of On(): the same request sent again, after its answer was
// lost on the way, is answered as it was the first time and pays nothing more (see Pays()).
//
// A group's handlers take the names of its endpoints (Get, Getlist, Cancel ...), which other groups take too: a file
// keeps them in a namespace of its group's own, inside its unnamed one.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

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

/// What a paying route answered to one request, which answers the same request when it comes again.
struct FirstAnswer {
    std::string path;
    std::string requestId;
    std::string body;
    std::string reply;
    FIELDS(path, requestId, body, reply);
};

/// A paying route whose every answer that succeeds has paid something.
struct AlwaysPays {
    bool operator()(const auto&) const { return true; }
};

class Router {
public:
    struct Route {
        RouteHandler handler;
        Access access = Access::Session;
    };

    Router() = default;
    // The routes' handlers hold on to the router's memory of what each player asked last.
    Router(const Router&) = delete;
    Router& operator=(const Router&) = delete;

    /// `handler` is called as handler(Call&, const Body&, Reply&).
    template <class Body, class Reply, class Handler>
    void On(const GameServer::Endpoint<Body, Reply>& endpoint, Handler handler, Access access = Access::Session) {
        const std::string path = endpoint.path;
        m_routes[path] = {[this, path, handler = std::move(handler)](Call& call, std::string_view text) {
                              NoteAsked(call, path, text);
                              Body body{};
                              ReadBody(body, text);
                              Reply reply{};
                              const int asker = call.account.Id();
                              handler(call, body, reply);
                              // A login is the first request of its player's session.
                              if (call.account.Id() != asker) NoteAsked(call, path, text);
                              return Answer{Server::Reply(reply, reply, call.now), reply.Succeeded()};
                          },
                          access};
    }

    /// A route that pays or charges, whose answer the game cannot do without: a request that it sends again, after
    /// the answer was lost on the way, must get that answer, and pay and charge nothing more.
    ///
    /// A body with a `requestId` names its request: the same id sent again to the same endpoint gets the first
    /// answer, and another body under a used id is refused. Without one, a request is taken for the last one sent
    /// again when it is the same endpoint and body as the player's last request that the server carried out, and
    /// now, done afresh, would be refused, or would pay nothing by `pays` (as a take of presents that finds them
    /// gone): the device sends a request again, after its answer was lost, before any other. A request that may be
    /// made twice in a row, as a second draw of a gacha, is made again.
    template <class Body, class Reply, class Handler, class PaidTest = AlwaysPays>
    void Pays(const GameServer::Endpoint<Body, Reply>& endpoint, Handler handler, PaidTest pays = {}) {
        const std::string path = endpoint.path;
        m_routes[path] = {[this, path, handler = std::move(handler), pays](Call& call, std::string_view text) {
                              Body body{};
                              ReadBody(body, text);
                              // The body as the server writes it, which is the same whatever spaces a device puts in.
                              const std::string written = JsonMapper::ToJson(body);
                              const std::string requestId = RequestIdOf(body);
                              if (!requestId.empty()) {
                                  if (const auto first = AnswerTo(call, path, requestId, written)) {
                                      return Again<Reply>(call, *first);
                                  }
                              }
                              // A body that may name its request but does not, as an older device's, is made afresh.
                              const bool maySendAgain = !kNamesItself<Body> && IsLastAsked(call, path, text);
                              NoteAsked(call, path, text);
                              Reply reply{};
                              try {
                                  handler(call, body, reply);
                              } catch (const Refusal&) {
                                  if (maySendAgain) {
                                      if (const auto first = AnswerTo(call, path, "", written)) {
                                          return Again<Reply>(call, *first);
                                      }
                                  }
                                  throw;
                              }
                              if (maySendAgain && (!reply.Succeeded() || !pays(reply))) {
                                  if (const auto first = AnswerTo(call, path, "", written))
                                      return Again<Reply>(call, *first);
                              }
                              Answer answer{Server::Reply(reply, reply, call.now), reply.Succeeded()};
                              if (answer.isKept && (!kNamesItself<Body> || !requestId.empty())) {
                                  KeepAnswer(call, {path, requestId, written, answer.json});
                              }
                              return answer;
                          },
                          Access::Session};
    }

    /// Answers UNAVAILABLE on every endpoint of the catalogue that has no route.
    void RefuseTheRest();

    /// Null for a path without a route.
    const Route* Find(std::string_view path) const;

private:
    template <class Body>
    static constexpr bool kNamesItself = requires(const Body& body) {
        body.requestId;
    };

    template <class Body>
    static std::string RequestIdOf(const Body& body) {
        if constexpr (requires { body.requestId.value_or(""); }) {
            return body.requestId.value_or("");
        } else if constexpr (requires { body.requestId; }) {
            // The device draws a positive id for each claim.
            RefuseIf(body.requestId <= 0, GameServer::eResult::INVALID_PARAMETERS);
            return std::to_string(body.requestId);
        } else {
            return {};
        }
    }
    /// The first answer again, as of now; it changes nothing, so nothing is kept.
    template <class Reply>
    static Answer Again(Call& call, const FirstAnswer& first) {
        Reply reply = JsonMapper::ToObject<Reply>(first.reply);
        return {Server::Reply(reply, reply, call.now), false};
    }

    /// The first answer to this request, if it was made; throws Refusal INVALID_PARAMETERS for another request under
    /// a used request id.
    static std::optional<FirstAnswer> AnswerTo(Call& call, const std::string& path, const std::string& requestId,
                                               std::string_view body);
    static void KeepAnswer(Call& call, const FirstAnswer& answer);

    /// Notes the player's last request, which the device sends again, before any other, when its answer is lost. The
    /// server keeps it for as long as it runs; before it has seen one of a player's, any request may be his last.
    void NoteAsked(const Call& call, std::string_view path, std::string_view body);
    bool IsLastAsked(const Call& call, std::string_view path, std::string_view body) const;

    std::map<std::string, Route, std::less<>> m_routes;
    mutable std::mutex m_askedMutex;
    std::unordered_map<int, size_t> m_lastAsked;  ///< By player: the hash of the path and body.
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
