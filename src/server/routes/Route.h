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
// Every text and list that a body may hold has a bound, which the route gives beside its handler, and the router
// refuses a body past them before the handler runs:
//
//     router.On(GameServer::Town::Save, Save, {{"name", Counts::kTownName}, {"gridData", &Counts::LordTownText}});
//
// A route that names no bound for a text or list of its body cannot be added: the server does not start.
//
// A route that pays or charges is added with Pays() in place of On(): the same request sent again, after its answer was
// lost on the way, is answered as it was the first time and pays nothing more (see Pays()).
//
// A group's handlers take the names of its endpoints (Get, Getlist, Cancel ...), which other groups take too: a file
// keeps them in a namespace of its group's own, inside its unnamed one.
#pragma once

#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "base/Json.h"
#include "base/Random.h"
#include "game/api/Endpoint.h"
#include "server/store/Account.h"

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

/// What a route does with the store.
enum class Writing {
    Writes,  ///< Through the store's one writer, in the line's fair order.
    None,    ///< Only reads, beside other reads; one that writes all the same is a fault, which fails under test.
    Seldom,  ///< Begins as a reader, and where it finds that it must write, is run again, whole, through the writer.
};

/// The endpoint's reply, and whether its work is to be kept. The reply is written as text by `write` where it is
/// given, after the store's turn, which need not wait for it; else it is `json`.
struct Answer {
    std::string json;
    bool isKept = false;
    std::function<std::string()> write;
    std::string Json() { return write ? write() : std::move(json); }
};
using RouteHandler = std::function<Answer(Call& call, std::string_view body)>;

/// Parses a body into `body`: a JSON object that names every field of it but those that may be null, or "0" for an
/// endpoint without fields.
/// Throws Refusal INSUFFICIENT_PARAMETERS or INVALID_JSON_SCHEMA.
void ReadBody(ValueRef body, std::string_view text);
std::string Reply(ValueRef reply, RDHBase& base, const DateTime& now);

/// How many entries a list may hold, or UTF-16 units a text: a number, or one that follows from the lord, as the decks
/// that he has bought.
class Most {
public:
    Most(int count) : m_count(count) {}
    Most(int (*ofLord)(Call& call)) : m_ofLord(ofLord) {}
    int Of(Call& call) const { return m_ofLord ? m_ofLord(call) : m_count; }
    /// The count whoever the lord is, or nothing for one that follows from the lord.
    std::optional<int> OfAnyLord() const { return m_ofLord ? std::nullopt : std::optional(m_count); }

private:
    int m_count = 0;
    int (*m_ofLord)(Call& call) = nullptr;
};

/// The most that a text, a list or a map of a body may hold. It names its field wherever the field stands, so that
/// {"name", 6} bounds the name of every deck of a list of decks; a bound of a list of texts bounds each of them too.
struct Bound {
    std::string_view field;
    Most most;
    /// What a body past it is told: LONG_WORD for a text, INVALID_PARAMETERS for a list, unless the route says.
    std::optional<GameServer::eResult> refusal = std::nullopt;
};
using Bounds = std::vector<Bound>;

/// What a body may hold: each of its texts, lists and maps with its bound, and so the most bytes that the body can
/// take, which the router looks at before it reads a byte of it.
class BodyShape {
public:
    /// Throws std::logic_error naming a text, list or map of the body that `bounds` leave without a bound, or a bound
    /// that names no field: a route cannot take what it has not bounded.
    BodyShape(std::string_view path, ValueRef sample, Bounds bounds);

    /// Throws a Refusal for a body text longer than any body within the bounds could be: the one that the bounds give
    /// where they all give the same, else INVALID_PARAMETERS.
    void CheckSize(Call& call, std::string_view text) const;
    /// Throws the refusal of the first text or list of the read body that passes its bound.
    void Check(Call& call, ValueRef body) const;
    /// The most bytes that CheckSize lets through for any lord, before anything is known of him: the transport
    /// refuses a longer body from its head. A bound that follows from the lord lets through as much as there is.
    size_t MostBytesOfAnyLord() const;
    /// What CheckSize refuses with.
    GameServer::eResult TooLong() const { return m_tooLong; }

private:
    struct Node {
        std::string_view name;
        const TypeInfo* type = nullptr;
        int bound = -1;             ///< Into m_bounds, for a text, a list or a map.
        std::vector<Node> members;  ///< A record's fields, or the one element of a list, map or nullable.
    };
    Node Describe(std::string_view name, ValueRef sample, int bound, std::vector<const TypeInfo*>& records);
    /// Of the lord of the call, or of any lord for none.
    size_t MostBytes(Call* call, const Node& node) const;
    void Check(Call& call, const Node& node, ValueRef value) const;

    std::string m_path;
    Bounds m_bounds;
    Node m_root;
    GameServer::eResult m_tooLong = GameServer::eResult::INVALID_PARAMETERS;
};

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
        /// The most bytes that the route's body may take for any lord (see BodyShape::MostBytesOfAnyLord), and what
        /// a longer one is told.
        size_t mostBodyBytes = std::numeric_limits<size_t>::max();
        GameServer::eResult bodyTooLong = GameServer::eResult::INVALID_PARAMETERS;
        Writing writing = Writing::Writes;

        /// Marks the route as one that only reads, at the line that adds it: router.On(...).OnlyReads().
        Route& OnlyReads() {
            writing = Writing::None;
            return *this;
        }
        /// Marks the route as one that reads, and writes only now and then (see Writing::Seldom).
        Route& MostlyReads() {
            writing = Writing::Seldom;
            return *this;
        }
    };

    Router() = default;
    // The routes' handlers hold on to the router's memory of what each player's device has heard.
    Router(const Router&) = delete;
    Router& operator=(const Router&) = delete;

    /// `handler` is called as handler(Call&, const Body&, Reply&), once the body is read and within `bounds`: every
    /// text, list and map that the body may hold has one (see BodyShape), and a body past them is refused before the
    /// handler sees it.
    template <class Body, class Reply, class Handler>
    Route& On(const GameServer::Endpoint<Body, Reply>& endpoint, Handler handler, Bounds bounds = {},
              Access access = Access::Session) {
        const std::string path = endpoint.path;
        BodyShape shape = Shape<Body>(path, std::move(bounds));
        const size_t mostBytes = shape.MostBytesOfAnyLord();
        const GameServer::eResult tooLong = shape.TooLong();
        return m_routes[path] = {[this, path, shape = std::move(shape), handler = std::move(handler)](
                                     Call& call, std::string_view text) {
                                     const Body body = ReadWithin<Body>(shape, call, text);
                                     NoteAsked(call, path, 0);
                                     auto reply = std::make_shared<Reply>();
                                     handler(call, body, *reply);
                                     const bool isKept = reply->Succeeded();
                                     return Answer{{}, isKept, [reply, now = call.now] {
                                                       return Server::Reply(*reply, *reply, now);
                                                   }};
                                 },
                                 access, mostBytes, tooLong};
    }
    template <class Body, class Reply, class Handler>
    Route& On(const GameServer::Endpoint<Body, Reply>& endpoint, Handler handler, Access access) {
        return On(endpoint, std::move(handler), {}, access);
    }

    /// A route that pays or charges, whose answer the game cannot do without: a request that it sends again, after
    /// the answer was lost on the way, must get that answer, and pay and charge nothing more.
    ///
    /// A body with a `requestId` names its request: the same id sent again to the same endpoint gets the first
    /// answer, and another body under a used id is refused. A body without one is taken for the same request when it
    /// is the same body, as the server reads it whatever spaces a device puts in, and now, done afresh, would be
    /// refused, or would pay nothing by `pays` (as a take of presents that finds them gone): the device sends a lost
    /// request again before it asks that group of endpoints (the missions, the present box) anything else, though
    /// it may ask others first, as a new login does. The device has heard the answer once it asks the group
    /// something else, or asks anything after the answer came again; the same body is then a request of its own. A
    /// request that may be made twice in a row, as a second draw of a gacha, is made again; where two requests that are
    /// both to be carried out send the same body, as two sales of one piece of a stack each, the body names its
    /// request.
    template <class Body, class Reply, class Handler, class PaidTest = AlwaysPays>
    void Pays(const GameServer::Endpoint<Body, Reply>& endpoint, Handler handler, Bounds bounds, PaidTest pays = {}) {
        const std::string path = endpoint.path;
        BodyShape shape = Shape<Body>(path, std::move(bounds));
        const size_t mostBytes = shape.MostBytesOfAnyLord();
        const GameServer::eResult tooLong = shape.TooLong();
        m_routes[path] = {[this, path, shape = std::move(shape), handler = std::move(handler), pays](
                              Call& call, std::string_view text) {
                              const Body body = ReadWithin<Body>(shape, call, text);
                              // The body as the server writes it, which is the same whatever spaces a device puts in.
                              const std::string written = JsonMapper::ToJson(body);
                              const std::string requestId = RequestIdOf(body);
                              const int64_t key = AnswerKey(path, requestId, written);
                              // A body that may name its request but does not, as an older device's, is made afresh.
                              const bool mayBeAgain = requestId.empty() && !kNamesItself<Body>;
                              NoteAsked(call, path, mayBeAgain ? key : 0);
                              const auto again = [&]() -> std::optional<Answer> {
                                  if (!requestId.empty() || (mayBeAgain && !IsHeard(call, key))) {
                                      if (const auto first = AnswerTo(call, key, path, requestId, written)) {
                                          if (mayBeAgain) NoteAnsweredAgain(call, key);
                                          return Again<Reply>(call, *first);
                                      }
                                  }
                                  return std::nullopt;
                              };
                              if (!requestId.empty()) {
                                  if (auto first = again()) return *first;
                              }
                              Reply reply{};
                              try {
                                  handler(call, body, reply);
                              } catch (const Refusal&) {
                                  if (auto first = mayBeAgain ? again() : std::nullopt) return *first;
                                  throw;
                              }
                              if (mayBeAgain && (!reply.Succeeded() || !pays(reply))) {
                                  if (auto first = again()) return *first;
                              }
                              Answer answer{Server::Reply(reply, reply, call.now), reply.Succeeded()};
                              if (answer.isKept && (mayBeAgain || !requestId.empty())) {
                                  KeepAnswer(call, key, {path, requestId, written, answer.json});
                                  if (mayBeAgain) NoteKept(call, path, key);
                              }
                              return answer;
                          },
                          Access::Session, mostBytes, tooLong};
    }
    template <class Body, class Reply, class Handler, class PaidTest = AlwaysPays>
    void Pays(const GameServer::Endpoint<Body, Reply>& endpoint, Handler handler, PaidTest pays = {}) {
        Pays(endpoint, std::move(handler), Bounds{}, pays);
    }

    /// An endpoint that keeps nothing of its body: it is read, within kClosedBodyBytes, and then refused, beside
    /// the other reads.
    template <class Body, class Reply>
    void Closed(const GameServer::Endpoint<Body, Reply>& endpoint, GameServer::eResult result) {
        Route closed{[result](Call&, std::string_view text) -> Answer {
                         RefuseIf(text.size() > kClosedBodyBytes, GameServer::eResult::INVALID_PARAMETERS);
                         Body body{};
                         ReadBody(body, text);
                         Refuse(result);
                     },
                     Access::Session, kClosedBodyBytes};
        m_routes[endpoint.path] = std::move(closed.OnlyReads());
    }
    static constexpr size_t kClosedBodyBytes = 64 * 1024;

    /// Answers UNAVAILABLE on every endpoint of the catalogue that has no route, beside the other reads.
    void RefuseTheRest();

    /// Null for a path without a route.
    const Route* Find(std::string_view path) const;

    /// How many first answers the server keeps of each player: many more than a device sends again after it lost
    /// their answers, which it does within its session, and few enough that a player's memory stays small.
    static constexpr size_t kMostAnswers = 64;

private:
    template <class Body>
    static constexpr bool kNamesItself = requires(const Body& body) {
        body.requestId;
    };

    template <class Body>
    static BodyShape Shape(std::string_view path, Bounds bounds) {
        Body sample{};
        return BodyShape(path, sample, std::move(bounds));
    }
    template <class Body>
    static Body ReadWithin(const BodyShape& shape, Call& call, std::string_view text) {
        shape.CheckSize(call, text);
        Body body{};
        ReadBody(body, text);
        shape.Check(call, body);
        return body;
    }

    template <class Body>
    static std::string RequestIdOf(const Body& body) {
        if constexpr (requires { body.requestId.value_or(""); }) {
            return body.requestId.value_or("");
        } else if constexpr (requires { body.requestId.empty(); }) {
            // A body that must name its request names it.
            RefuseIf(body.requestId.empty(), GameServer::eResult::INVALID_PARAMETERS);
            return body.requestId;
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

    /// Where the first answer to a request is kept: by its endpoint and request id, or its endpoint and body.
    static int64_t AnswerKey(std::string_view path, std::string_view requestId, std::string_view body);
    /// The first answer to this request, if it was made and is still kept; throws Refusal INVALID_PARAMETERS for
    /// another request under a used request id.
    static std::optional<FirstAnswer> AnswerTo(Call& call, int64_t key, const std::string& path,
                                               const std::string& requestId, std::string_view body);
    /// Keeps the answer in place of any before it to the same request, and forgets the player's oldest past
    /// kMostAnswers.
    static void KeepAnswer(Call& call, int64_t key, const FirstAnswer& answer);

    /// What the router knows of a player's device hearing its answers, for as long as the server runs: before it has
    /// seen a request of his, every answer kept is still to be heard.
    struct Heard {
        std::deque<int64_t> heard;                         ///< The most recent kMostAnswers.
        std::deque<std::pair<std::string, int64_t>> kept;  ///< With their endpoints, the most recent kMostAnswers.
        int64_t answeredAgain = 0;                         ///< The answer that the last request got again; 0 for none.
    };
    /// Notes a request of the player's to `path`: `key` names a request without a request id of a paying route, and
    /// is 0 for any other.
    void NoteAsked(const Call& call, std::string_view path, int64_t key);
    bool IsHeard(const Call& call, int64_t key) const;
    void NoteAnsweredAgain(const Call& call, int64_t key);
    void NoteKept(const Call& call, std::string_view path, int64_t key);

    std::map<std::string, Route, std::less<>> m_routes;
    mutable std::mutex m_heardMutex;
    std::unordered_map<int, Heard> m_heard;  ///< By player.
};

/// An endpoint of a feature that this server does not run: its body is checked, and then it is refused.
template <class Body, class Reply>
void Close(Router& router, const GameServer::Endpoint<Body, Reply>& endpoint, GameServer::eResult result) {
    router.Closed(endpoint, result);
}

/// Each group's file adds its routes with one of these.
struct RouteGroup {
    using Adder = void (*)(Router& router);
    explicit RouteGroup(Adder adder);
    static void AddAll(Router& router);
};

}  // namespace tw::Server
