// How many requests a second the local server answers to 50 clients at once, each of which also keeps a second
// connection open that is idle most of the time, as a game's transport does between its requests. A server that
// gave each open connection a thread of a fixed pool would leave the busy ones waiting for the idle ones.
#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "BenchServer.h"
#include "Budget.h"
#include "base/Json.h"
#include "game/api/AppApi.h"
#include "game/api/FriendApi.h"
#include "game/api/MailApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PresentApi.h"
#include "game/api/RankingApi.h"
#include "game/api/StockedAccount.h"
#include "game/net/RequestHash.h"
#include "platform/Crypto.h"
#include "platform/Settings.h"

namespace tw {
namespace {

constexpr int kClients = 50;
constexpr auto kMeasured = std::chrono::seconds(3);
/// How often the second connection is used; less than the server's keep-alive, so that it stays open.
constexpr auto kIdleUse = std::chrono::seconds(1);
/// One request in this many may fail.
constexpr long kMostFailures = 100;

/// The version check, signed as the game signs it: a request that every client may send before its login.
struct SignedRequest {
    std::string path;
    std::string body;
    httplib::Headers headers;
};

SignedRequest VersionCheck() {
    const GameServer::WWWReq request = GameServer::App::Check_Version.Prepare(
        {.appVersion = "6.10.2", .platform = GameServer::eDevicePlatform::Android});
    const std::string hash =
        GameServer::RequestHash("", request.path, request.jsonparam, Settings::Get("request_salt"));
    return {"/api/" + request.path, request.jsonparam, {{"X-KV-REQUESTHASH", hash}}};
}

bool Send(httplib::Client& client, const SignedRequest& request) {
    const httplib::Result reply = client.Post(request.path.c_str(), request.headers, request.body, "text/plain");
    return reply && reply->status == 200 && reply->body.find("\"resultCode\":0") != std::string::npos;
}

/// The answered requests a second of the busy connections, each client sending one after the other.
double RequestsPerSecond(bool withIdleConnections) {
    const BenchServer server(false);
    const SignedRequest request = VersionCheck();
    std::atomic<bool> isMeasuring = true;
    std::atomic<long> answered = 0;
    std::atomic<long> failed = 0;
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&] {
            httplib::Client busy = server.Client();
            httplib::Client idle = server.Client();
            auto idleUse = std::chrono::steady_clock::now();
            while (isMeasuring) {
                if (withIdleConnections && std::chrono::steady_clock::now() >= idleUse) {
                    if (!Send(idle, request)) ++failed;
                    idleUse += kIdleUse;
                }
                ++(Send(busy, request) ? answered : failed);
            }
        });
    }
    std::this_thread::sleep_for(kMeasured);
    isMeasuring = false;
    for (std::thread& client : clients) client.join();
    // A connection that the server closes at its count of requests as the client sends on it is one failure, and
    // the client goes on with a new one; more than a few show a server that drops requests.
    if (failed * kMostFailures > answered) throw std::runtime_error(fmt::format("{} requests failed", failed.load()));
    return static_cast<double>(answered) / std::chrono::duration<double>(kMeasured).count();
}

}  // namespace

// Ten runs gave 909 to 1151 a second on the shared machine; the floor is the slowest less a third.
FLOOR(ServerRequestsWithIdleConnections, "requests/s", 600) {
    return RequestsPerSecond(true);
}

FLOOR(ServerIdleConnectionsShareOfRate, "ratio", 0.5) {
    return RequestsPerSecond(true) / RequestsPerSecond(false);
}

// A normal player's rate of requests beside a hostile client, against his rate alone, in one run: no player may slow
// another. The normal player is a stocked lord who goes round the reads of his town over and over (his whole record,
// his letters, his box and his allies); each hostile client goes after one of the store's shared costs, in a world of
// 422 lords: the visitors' ranking asked for in a loop, eight connections that read a lord whose box holds 16,826
// treasure boxes, an ally's flood of letters to the normal player, and a flood of invitation codes that nobody has.
namespace {
namespace fairshare {

constexpr int kLords = 422;
/// The lords that a new world is made with.
constexpr int kWorldsOwn = 20;
constexpr int kBoxes = 16'826;
constexpr int kReaders = 8;
/// The connections of each of the other floods.
constexpr int kFlooders = 4;
/// Each rate is measured over this many windows of this length, alone and beside the hostile client by turns.
constexpr int kWindows = 3;
constexpr auto kWindow = std::chrono::milliseconds(1500);
/// How long a hostile client runs before the normal player is measured beside it.
constexpr auto kWarmUp = std::chrono::milliseconds(300);

/// A lord of the bench's world with his connection and his session.
struct Lord {
    httplib::Client client;
    std::string session;
    int id = 0;
};

class World {
public:
    explicit World(int lords = kLords) {
        // The world's own lords are there already; the rest sign up as new players do.
        httplib::Client client = server.Client();
        server.Test(client, "lords", fmt::format(R"({{"count": {}}})", lords - kWorldsOwn));
    }

    /// A stocked lord, logged in on a connection of his own.
    Lord Stocked() {
        httplib::Client client = server.Client();
        const auto account = JsonMapper::ToObject<StockedAccount>(server.Test(client, "stock", "{}"));
        return LogIn(account.uuid, account.playerId);
    }
    /// A new lord, signed up and logged in.
    Lord NewLord() {
        httplib::Client client = server.Client();
        std::string none;
        const std::string uuid = Crypto::NewGuid();
        const auto signup = JsonMapper::ToObject<RDHPlayerSignup>(
            server.Send(client, none, GameServer::Player::Signup, {.name = "曲者", .uuid = uuid}));
        return LogIn(uuid, signup.playerId);
    }
    /// Another connection of the same lord, with his session.
    Lord Again(const Lord& lord) const { return {server.Client(), lord.session, lord.id}; }

    template <class Body, class Reply>
    bool Send(Lord& lord, const GameServer::Endpoint<Body, Reply>& endpoint, const Body& body) const {
        return Answered(server.Send(lord.client, lord.session, endpoint, body));
    }

    BenchServer server;

private:
    Lord LogIn(const std::string& uuid, int id) {
        Lord lord{server.Client(), {}, id};
        if (!Answered(server.Send(lord.client, lord.session, GameServer::Player::Login, {.uuid = uuid}))) {
            throw std::runtime_error("a lord of the bench could not log in");
        }
        return lord;
    }
};

/// One round of the normal player's reads of his town.
void NormalRound(World& world, Lord& lord) {
    if (!world.Send(lord, GameServer::Player::Get_All, {}) ||
        !world.Send(lord, GameServer::Mail::Get_List, {.limit = 50, .offset = 0}) ||
        !world.Send(lord, GameServer::Present_Box::Get_List, {.kind = 0, .limit = 50, .offset = 0}) ||
        !world.Send(lord, GameServer::Friend::Get_List, {})) {
        throw std::runtime_error("a normal player's read failed");
    }
}

/// The normal player's rounds a second over one window.
double RoundsPerSecond(World& world, Lord& lord) {
    const auto ends = std::chrono::steady_clock::now() + kWindow;
    int rounds = 0;
    for (; std::chrono::steady_clock::now() < ends; ++rounds) NormalRound(world, lord);
    return rounds / std::chrono::duration<double>(kWindow).count();
}

/// Hostile connections, each of which sends its request over and over for as long as this lives.
class Hostile {
public:
    Hostile(std::vector<Lord> lords, std::function<void(Lord&, long)> send) {
        for (Lord& lord : lords) {
            m_threads.emplace_back([this, send, lord = std::move(lord)]() mutable {
                for (long sent = 0; m_isRunning; ++sent) send(lord, sent);
            });
        }
        std::this_thread::sleep_for(kWarmUp);
    }
    ~Hostile() {
        m_isRunning = false;
        for (std::thread& thread : m_threads) thread.join();
    }

private:
    std::atomic<bool> m_isRunning = true;
    std::vector<std::thread> m_threads;
};

/// The normal player's rate beside the hostile client against his rate alone, over windows taken by turns.
double ShareBeside(World& world, Lord& normal, const std::function<std::unique_ptr<Hostile>()>& hostile) {
    NormalRound(world, normal);
    double alone = 0, beside = 0;
    for (int window = 0; window < kWindows; ++window) {
        alone += RoundsPerSecond(world, normal);
        const std::unique_ptr<Hostile> running = hostile();
        beside += RoundsPerSecond(world, normal);
    }
    fmt::print("  {:.0f} rounds a second alone, {:.0f} beside\n", alone / kWindows, beside / kWindows);
    return beside / alone;
}

std::vector<Lord> Connections(const World& world, const Lord& lord, int count) {
    std::vector<Lord> connections;
    for (int i = 0; i < count; ++i) connections.push_back(world.Again(lord));
    return connections;
}

}  // namespace fairshare
}  // namespace

// With clients that waited on the delayed acknowledgement, five runs on the shared machine gave 0.85 to 1.06 beside
// each of these clients, the eight readers the lowest. With clients that send at once, ten runs gave 0.60 to 0.64
// beside the ranking loop: inside the store its page of 100 lords costs about 0.4 ms and the normal lord's round about
// 1.2 ms. The page cost about 5 ms while it read each lord's whole record, notes and first town; it reads the store's
// index of profiles and its table of the commanders who stand for the lords. With reads beside each other, twenty runs
// on the shared machine, busy with other work, gave 0.70 to 0.95, nineteen of them 0.85 or more.
// With the writes on the writer's own thread and eight readers, ten runs gave 0.90 to 0.97.
FLOOR(FairShareBesideARankingLoop, "ratio", 0.5) {
    fairshare::World world;
    fairshare::Lord normal = world.Stocked();
    const fairshare::Lord looper = world.NewLord();
    return fairshare::ShareBeside(world, normal, [&] {
        return std::make_unique<fairshare::Hostile>(
            fairshare::Connections(world, looper, 1), [&](fairshare::Lord& lord, long) {
                world.Send(lord, GameServer::Ranking::Get_Daily_Visitor_Ranking, {.limit = 100, .offset = 0});
            });
    });
}

// Inside the store the normal lord's round of four requests costs about 1.2 ms; the readers' game start costs 1.0 ms,
// as it reads the same 337 commanders as his own (0.8 ms) and a page of 100 treasure boxes, and their box's list
// 0.3 ms. While every request took its turn at one connection, his waited behind theirs, and ten runs on the shared
// machine gave 0.43 to 0.44. Reads go beside each other: twenty runs, on the shared machine busy with up to a dozen
// cores' worth of other work, gave 0.52 to 0.85, eighteen of them 0.67 or more. Counting the box cost 1.2 ms a request
// while it read all 16,826 treasure boxes; the store keeps the box's counts.
// With eight readers, ten runs gave 0.92 to 0.98.
FLOOR(FairShareBesideEightReadersOfAFullBox, "ratio", 0.5) {
    fairshare::World world;
    fairshare::Lord normal = world.Stocked();
    const fairshare::Lord hoarder = world.Stocked();
    httplib::Client client = world.server.Client();
    world.server.Test(client, "box",
                      fmt::format(R"({{"playerId": {}, "treasures": {}}})", hoarder.id, fairshare::kBoxes));
    return fairshare::ShareBeside(world, normal, [&] {
        return std::make_unique<fairshare::Hostile>(
            fairshare::Connections(world, hoarder, fairshare::kReaders), [&](fairshare::Lord& lord, long sent) {
                if (sent % 2 == 0) {
                    world.Send(lord, GameServer::Player::Get_All, {});
                } else {
                    world.Send(lord, GameServer::Present_Box::Get_List, {.kind = 0, .limit = 50, .offset = 0});
                }
            });
    });
}

// The floods below write, through the store's one writer, and the normal lord's reads go beside them: what he loses is
// the machine's time that the flood's connections take outside the store. Twenty runs on the shared machine, busy with
// up to a dozen cores' worth of other work, gave 0.39 to 0.80 beside the letters, fifteen of them 0.60 or more, and
// 0.497 to 0.87 beside the codes, sixteen of them 0.58 or more. In three pairs of runs by turns, the build that served
// one request at a time gave 0.58 to 0.67 beside the letters, and this one 0.75 to 0.81.
// With the writes on the writer's own thread, ten runs gave 0.84 to 0.94 beside the letters and 0.85 to 0.98 beside
// the codes.
FLOOR(FairShareBesideAnAllysFloodOfLetters, "ratio", 0.5) {
    fairshare::World world;
    fairshare::Lord normal = world.Stocked();
    fairshare::Lord ally = world.NewLord();
    if (!world.Send(ally, GameServer::Friend::Propose, {.playerId = normal.id}) ||
        !world.Send(normal, GameServer::Friend::Accept, {.playerId = ally.id})) {
        throw std::runtime_error("the flooder did not become the normal player's ally");
    }
    return fairshare::ShareBeside(world, normal, [&] {
        return std::make_unique<fairshare::Hostile>(
            fairshare::Connections(world, ally, fairshare::kFlooders), [&](fairshare::Lord& lord, long sent) {
                world.Send(lord, GameServer::Mail::Send,
                           {.playerId = normal.id, .body = fmt::format("書状{}", sent), .battleFieldId = -1});
            });
    });
}

FLOOR(FairShareBesideAFloodOfUnknownCodes, "ratio", 0.5) {
    fairshare::World world;
    fairshare::Lord normal = world.Stocked();
    const fairshare::Lord flooder = world.NewLord();
    return fairshare::ShareBeside(world, normal, [&] {
        return std::make_unique<fairshare::Hostile>(
            fairshare::Connections(world, flooder, fairshare::kFlooders), [&](fairshare::Lord& lord, long sent) {
                world.Send(lord, GameServer::Player::Enter_Invitation_Code, {.code = fmt::format("Z{:07}", sent)});
            });
    });
}

namespace {

/// The lords of the world in which the lookups are looped: enough that reading them all shows. Reading every lord
/// until ten matched gave 0.27 to 0.47 beside these loops; three runs by the indexes gave 0.85 to 1.05, the
/// candidates the lowest.
constexpr int kManyLords = 3'000;

/// The share beside a lord's connection that loops a lookup of other lords, in which nobody or few match among
/// the world's lords: his work must be bounded by the page, not by the lords that are read to fill it.
template <class Body, class Reply>
double ShareBesideALookupLoop(const GameServer::Endpoint<Body, Reply>& lookup, const Body& body) {
    fairshare::World world(kManyLords);
    fairshare::Lord normal = world.Stocked();
    const fairshare::Lord looper = world.Stocked();
    return fairshare::ShareBeside(world, normal, [&] {
        return std::make_unique<fairshare::Hostile>(
            fairshare::Connections(world, looper, 1),
            [&](fairshare::Lord& lord, long) { world.Send(lord, lookup, body); });
    });
}

/// A speciality and a building that no lord of the bench's world holds.
constexpr int kUnheld = 977;

}  // namespace

FLOOR(FairShareBesideASpecialitySearchLoop, "ratio", 0.5) {
    return ShareBesideALookupLoop(GameServer::Friend::Search_By_Speciality, {.specialityId = kUnheld});
}

FLOOR(FairShareBesideABuildingSearchLoop, "ratio", 0.5) {
    return ShareBesideALookupLoop(GameServer::Friend::Search_By_Building, {.buildingId = kUnheld});
}

// The signed-up lords are all of the first level, far below the stocked lord who asks. With clients that send at once,
// ten runs on the shared machine gave 0.66 to 0.70: inside the store a list of candidates costs about 0.33 ms. It cost
// about 2.5 ms while the lords near his level came from a union of a statement for each of the 61 levels, compiled
// again at every request, where one statement now walks the list of levels. With reads beside each other, twenty runs
// gave 0.76 to 0.90.
// With eight readers, ten runs gave 0.92 to 1.01, and 0.94 to 1.01 beside the searches by a speciality and a building.
FLOOR(FairShareBesideACandidatesLoop, "ratio", 0.5) {
    return ShareBesideALookupLoop(GameServer::Friend::Get_Candidates, {});
}

}  // namespace tw
