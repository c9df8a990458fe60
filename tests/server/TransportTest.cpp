/*
 * Tests the local server over HTTP: the bundles and pages it serves by path, the faults that a
 * test switches on, and the clock it tells. Each test starts its own ServerProcess, so no fault or
 * clock offset reaches another test. A test sets a fault through server.Test, then looks at its
 * effect with typed requests (Send), raw posts or a plain httplib client, and lifts it with "up".
 * Requests held by a stall do not return until they are let go, so they are sent from threads of
 * their own while the test's thread goes on asking.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <future>
#include <thread>

#include "game/api/AppApi.h"
#include "game/api/PlayerApi.h"
#include "platform/Files.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

// A server without faults answers this version with SUCCESS, so another result from check_version
// shows the fault at work.
const AppVersionBody kVersion{.appVersion = "6.10.2", .platform = GameServer::eDevicePlatform::Android};
const std::string kMasterBundle = "/assets/AssetBundles_Android/xlsDB/xlsDB.pklod";

TEST(ServerBundles, AreServedByPathWithTheirLengthUnderBothBasesAndNeverOutsideTheirFolder) {
    ServerProcess server;
    httplib::Client client = server.Client();
    const std::string expected =
        Files::Read(Paths::Program() + "/content/assets/AssetBundles_Android/xlsDB/xlsDB.pklod").value();

    // Three spellings of one file: with a query, under a release folder, and with the file name in
    // another case. All must give the same bytes.
    const std::string paths[] = {kMasterBundle + "?version=12",
                                 "/assets/release53/AssetBundles_Android/xlsDB/xlsDB.pklod",
                                 "/assets/AssetBundles_Android/xlsDB/XLSDB.pklod"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const httplib::Result reply = client.Get(path.c_str());
        // A Result is false when no HTTP response came at all, and must not be dereferenced then.
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        EXPECT_EQ(reply->get_header_value("Content-Length"), std::to_string(expected.size()));
        EXPECT_EQ(reply->body, expected);
    }
    // Ways out of the folder: plain dots, encoded slashes ("..%2F..%2F" decodes to "../../"),
    // encoded dots, and a double slash that leaves "/etc/passwd" after the base. The last path is
    // merely absent. The status is left open, but an answer must come.
    for (const char* path :
         {"/assets/AssetBundles_Android/../bundles.csv", "/assets/AssetBundles_Android/xlsDB/..%2F..%2Fbundles.csv",
          "/assets/AssetBundles_Android/%2e%2e/%2e%2e/bundles.csv", "/assets/AssetBundles_Android//etc/passwd",
          "/assets/AssetBundles_Android/nothing/here.pklod"}) {
        SCOPED_TRACE(path);
        const httplib::Result reply = client.Get(path);
        ASSERT_TRUE(reply);
        EXPECT_NE(reply->status, 200);
    }
}

TEST(ServerPages, AreFoundByTheNamesThatTheGameUsesAndNeverOutsideTheirFolder) {
    ServerProcess server;
    httplib::Client client = server.Client();
    // One page may be asked for with a trailing slash, without it or with ".html"; a page in a
    // subfolder works too, and a query does not get in the way.
    for (const char* path :
         {"/pages/newsapp/", "/pages/faqapp", "/pages/helpapp.html", "/pages/help/united-siege?app=on"}) {
        SCOPED_TRACE(path);
        const httplib::Result reply = client.Get(path);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        EXPECT_THAT(reply->body, testing::HasSubstr("<h1>"));
    }
    for (const char* path : {"/pages/../bundles.csv", "/pages/%2e%2e/bundles", "/pages/..", "/pages/nothing/"}) {
        SCOPED_TRACE(path);
        const httplib::Result reply = client.Get(path);
        ASSERT_TRUE(reply);
        EXPECT_NE(reply->status, 200);
    }
}

TEST(ServerFaults, AreSwitchedByTheDriverAndLimitedToTheirPath) {
    using GameServer::eResult;
    ServerProcess server;
    server.Test("fault", R"({"fault": "result", "value": 1, "path": "app/check_version"})");
    EXPECT_EQ(server.Send(GameServer::App::Check_Version, kVersion).resultCode, eResult::OUTDATED);
    // PLAYER_NOT_FOUND is the ordinary answer to an unknown uuid, so this shows that the fault
    // left the login alone.
    EXPECT_EQ(server.Send(GameServer::Player::Login, {.uuid = "unknown"}).resultCode, eResult::PLAYER_NOT_FOUND);

    // With no path the fault is no longer tied to one endpoint.
    server.Test("fault", R"({"fault": "result", "value": 10})");
    const RDHAppCheck_Version maintenance = server.Send(GameServer::App::Check_Version, kVersion);
    EXPECT_EQ(maintenance.GetResult(), eResult::MAINTENANCE);
    EXPECT_FALSE(maintenance.GetNetErrorMsg().empty());
    EXPECT_EQ(server.Client().Get(kMasterBundle.c_str())->status, 200);  // A result code concerns endpoints only.

    server.Test("fault", R"({"fault": "garbage"})");
    // The reply cannot be read as a result, so Send reports ERROR in its place.
    EXPECT_EQ(server.Send(GameServer::App::Check_Version, kVersion).resultCode, eResult::ERROR);
    server.Test("fault", R"({"fault": "status", "value": 500})");
    EXPECT_TRUE(server.Send(GameServer::App::Check_Version, kVersion).IsErrorHappened());
    // A fault's path may start at any of the folders in the bundle's path: "xlsDB/" matches deep
    // inside it, "assets/" at its beginning.
    for (const char* prefix : {"xlsDB/", "AssetBundles_Android/xlsDB/", "assets/"}) {
        // Lifts the previous round's fault first; otherwise a prefix that matched nothing could
        // still pass on the 503 left over from the one before.
        server.Test("fault", R"({"fault": "up"})");
        // Doubled braces come out as single ones, so the first round sends {"fault": "down",
        // "path": "xlsDB/"}.
        server.Test("fault", fmt::format(R"({{"fault": "down", "path": "{}"}})", prefix));
        const httplib::Result asset = server.Client().Get(kMasterBundle.c_str());
        ASSERT_TRUE(asset);
        // "down" is still an HTTP answer with a status, not a broken connection.
        EXPECT_EQ(asset->status, 503) << prefix;
    }

    server.Test("fault", R"({"fault": "up"})");
    EXPECT_EQ(server.Send(GameServer::App::Check_Version, kVersion).resultCode, eResult::SUCCESS);
}

// A script that is wrong must fail at its line, not switch something else on or off.
TEST(ServerFaults, TheDriversRoutesRefuseWhatTheyDoNotKnowAndLeaveTheServerAsItWas) {
    ServerProcess server;
    // An unknown route gives 404. A known route gives 400 for a fault it has no name for, a number
    // in place of the name, text that is not JSON, and an array in place of an object.
    const struct {
        const char* route;
        const char* body;
        int status;
    } refused[] = {
        {"/test/nothing", "{}", 404},
        {"/test/fault", R"({"fault": "flood"})", 400},
        {"/test/fault", R"({"fault": 3})", 400},
        {"/test/clock", "not json", 400},
        {"/test/stock", "[1, 2]", 400},
    };
    for (const auto& request : refused) {
        SCOPED_TRACE(std::string(request.route) + " " + request.body);
        const httplib::Result reply = server.Client().Post(request.route, request.body, "application/json");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, request.status);
    }
    // A refused fault must not have been applied in part: the endpoint still answers normally.
    EXPECT_EQ(server.Send(GameServer::App::Check_Version, kVersion).resultCode, GameServer::eResult::SUCCESS);
}

// A client retries what it gave up on, so a stall gathers many requests, more than a small machine has cores. The
// test waits until the server holds every one of them, then asks for something else: the stall never ends on its
// own, so a server that let it hold up the others would miss a bound however slow the machine.
TEST(ServerFaults, StalledRequestsHoldUpNoOther) {
    constexpr int kStalled = 40;
    // Compared with the reply as text, so it must match to the space: {"stalled": 40}.
    const std::string allHeld = fmt::format(R"({{"stalled": {}}})", kStalled);
    ServerProcess server;
    server.Test("fault", R"({"fault": "stall", "path": "player/login"})");
    std::vector<std::future<httplib::Result>> stalled;
    for (int i = 0; i < kStalled; ++i) {
        // Post returns only once answered, so each held request needs its own thread.
        stalled.push_back(std::async(std::launch::async, [&] { return server.Post("player/login", "{}"); }));
    }
    // If the request itself fails, this gives the error's text, which equals no count, so the
    // polling loop simply tries again.
    const auto held = [&] {
        const httplib::Result reply = server.Client().Post("/test/stalled", std::string("{}"), "application/json");
        return reply ? reply->body : httplib::to_string(reply.error());
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (held() != allHeld && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(held(), allHeld);

    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(server.Send(GameServer::App::Check_Version, kVersion).resultCode, GameServer::eResult::SUCCESS);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(20));
    EXPECT_EQ(held(), allHeld);
    // A wait of zero seconds only looks: timeout means that the request is still held, so the
    // answer above did not come from the stall having ended.
    for (auto& request : stalled) EXPECT_EQ(request.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

    // Lifting the stall lets the held requests finish with their ordinary 200, where "release" in
    // the next test ends them with 503.
    server.Test("fault", R"({"fault": "up"})");
    for (auto& request : stalled) {
        const httplib::Result released = request.get();
        ASSERT_TRUE(released);
        EXPECT_EQ(released->status, 200);
    }
}

// The requests of a device that has gone are released: they end with an error and leave the count, while the stall
// goes on holding the requests that come after them.
TEST(ServerFaults, ReleasedRequestsEndAndLeaveTheCountWhileTheStallHoldsTheNext) {
    ServerProcess server;
    const auto held = [&] {
        const httplib::Result reply = server.Client().Post("/test/stalled", std::string("{}"), "application/json");
        return reply ? reply->body : httplib::to_string(reply.error());
    };
    // Polls until the server reports exactly this count. ASSERT_EQ ends its function with a plain
    // return, so the lambda must return nothing, and a failure leaves the lambda, not the test.
    const auto waitUntilHeld = [&](const std::string& count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (held() != count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(held(), count);
    };
    server.Test("fault", R"({"fault": "stall", "path": "player/login"})");
    auto gone = std::async(std::launch::async, [&] { return server.Post("player/login", "{}"); });
    // The request must be counted as held before the release is sent; one that arrived later would
    // be caught by the stall and not released.
    waitUntilHeld(R"({"stalled": 1})");

    server.Test("release", "{}");
    ASSERT_EQ(gone.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    const httplib::Result released = gone.get();
    ASSERT_TRUE(released);
    EXPECT_EQ(released->status, 503);
    EXPECT_EQ(held(), R"({"stalled": 0})");

    // Sent with no new fault set, so being held shows that the release emptied the stall without
    // lifting it.
    auto next = std::async(std::launch::async, [&] { return server.Post("player/login", "{}"); });
    waitUntilHeld(R"({"stalled": 1})");
    EXPECT_EQ(next.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    server.Test("fault", R"({"fault": "up"})");
    const httplib::Result answered = next.get();
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->status, 200);
    EXPECT_EQ(held(), R"({"stalled": 0})");
}

TEST(ServerClock, TheDateHeaderFollowsTheDriversOffset) {
    ServerProcess server;
    const auto dateOf = [&] {
        const httplib::Result reply =
            server.Post("app/check_version?appVersion=6.10.2&platform=2", JsonMapper::ToJson(kVersion));
        // Throws if the header is missing or cannot be parsed, which fails the test.
        return DateTime::TryParseHttpDate(reply->get_header_value("Date")).value();
    };
    const DateTime now = dateOf();
    server.Test("clock", R"({"offsetSeconds": 3600})");
    const TimeSpan moved = dateOf() - now;
    // The difference is the offset plus the time between the two requests: two seconds apart gives
    // about 3602. The bounds leave one second of slack below for a header that counts whole
    // seconds, and ten above for a slow machine.
    EXPECT_GE(moved, TimeSpan::FromSeconds(3599));
    EXPECT_LE(moved, TimeSpan::FromSeconds(3610));
}

}  // namespace
}  // namespace tw
