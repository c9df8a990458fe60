// How many requests a second the local server answers to 50 clients at once, each of which also keeps a second
// connection open that is idle most of the time, as a game's transport does between its requests. A server that
// gave each open connection a thread of a fixed pool would leave the busy ones waiting for the idle ones.
#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "BenchServer.h"
#include "Budget.h"
#include "game/api/AppApi.h"
#include "game/net/RequestHash.h"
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

}  // namespace tw
