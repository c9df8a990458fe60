// What a connection holds of the server while it waits: no thread, and no share that a crowd behind one address runs
// out of.
#include <gmock/gmock.h>

#include <chrono>

#include "base/Json.h"
#include "game/api/PlayerApi.h"
#include "platform/Crypto.h"
#include "server/PeerConnection.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

using namespace std::chrono_literals;

/// The start of a request whose head never ends.
constexpr std::string_view kUnfinishedHead = "POST /api/player/get_all HTTP/1.1\r\nHost: 127.0.0.1\r\nX-KV-";
constexpr std::string_view kNewsPage = "GET /pages/newsapp/ HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// Each connection has had an answer and waits on for its next request, as a device's does between two requests.
// Two thousand of them leave the server with a few threads, where a thread for each would be two thousand, and a
// request is answered beside them.
TEST(ServerConnections, TwoThousandKeptOnesTakeNoThreadAndLeaveARequestAnsweredInEveryMode) {
    constexpr int kKept = 2000;
    OpenEveryFile();
    for (const bool isTestMode : {false, true}) {
        SCOPED_TRACE(isTestMode ? "test mode" : "play");
        ServerProcess server(isTestMode);
        std::vector<std::unique_ptr<PeerConnection>> kept;
        for (int i = 0; i < kKept; ++i) {
            kept.push_back(std::make_unique<PeerConnection>(server.Port(), Loopback(1 + i % 5)));
            kept.back()->Say(kNewsPage);
            const std::optional<PeerAnswer> answer = kept.back()->Answer(10s);
            ASSERT_TRUE(answer && answer->status == 200) << "connection " << i;
        }
        EXPECT_LT(server.Status("Threads"), 100);

        httplib::Client client = server.Client();
        client.set_read_timeout(3);
        const httplib::Result reply = client.Get("/pages/newsapp/");
        ASSERT_TRUE(reply) << "no answer while the kept connections are open";
        EXPECT_EQ(reply->status, 200);
        EXPECT_FALSE(kept.front()->IsClosedWithin(0ms)) << "the first kept connection has been closed";
    }
}

// A head that does not end within five seconds of its first byte loses its connection, which it would otherwise hold
// for as long as it liked; a byte now and then does not keep it.
TEST(ServerConnections, AHeadThatIsNotFinishedInTimeLosesItsConnection) {
    ServerProcess server(false);
    PeerConnection slow(server.Port());
    slow.Say(kUnfinishedHead);
    EXPECT_FALSE(slow.IsClosedWithin(2500ms));
    slow.Say("S");
    EXPECT_TRUE(slow.IsClosedWithin(6s)) << "still open well after the head's time";
}

// Five hundred and twenty heads that never end, from one address, are each kept until their own time is up, and a
// request of another address is answered at once beside them.
TEST(ServerConnections, HeadsThatNeverEndFromOneAddressLeaveTheOthersAnswered) {
    constexpr int kHeads = 520;
    ServerProcess server(false);
    std::vector<std::unique_ptr<PeerConnection>> heads;
    for (int i = 0; i < kHeads; ++i) {
        heads.push_back(std::make_unique<PeerConnection>(server.Port(), Loopback(1)));
        heads.back()->Say(kUnfinishedHead);
    }
    EXPECT_FALSE(heads.back()->IsClosedWithin(1s)) << "a connection was refused for the count of its address's";

    httplib::Client client = server.Client();
    client.set_read_timeout(2);
    client.set_connection_timeout(2);
    const auto asked = std::chrono::steady_clock::now();
    const httplib::Result reply = client.Get("/pages/newsapp/");
    ASSERT_TRUE(reply) << "no answer within two seconds beside the unfinished heads";
    EXPECT_EQ(reply->status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s);
}

/// Sends the endpoint's request on each connection, all before any answer is read, and gives the answers' bodies.
std::vector<std::string> AskAll(std::vector<std::unique_ptr<PeerConnection>>& connections,
                                const std::function<std::string(int lord)>& head) {
    for (size_t lord = 0; lord < connections.size(); ++lord) connections[lord]->Say(head(static_cast<int>(lord)));
    std::vector<std::string> bodies;
    for (auto& connection : connections) {
        const std::optional<PeerAnswer> answer = connection->Answer(30s);
        bodies.push_back(answer ? answer->head + answer->body : "no answer");
    }
    return bodies;
}

// A household or a campus behind one router: two hundred lords of one address, each on a connection of his own that
// he keeps, sign up, log in and read their state, every one of them.
TEST(ServerConnections, TwoHundredLordsBehindOneAddressAllSignUpAndPlay) {
    constexpr int kLords = 200;
    ServerProcess server(false);
    std::vector<std::unique_ptr<PeerConnection>> lords;
    for (int lord = 0; lord < kLords; ++lord)
        lords.push_back(std::make_unique<PeerConnection>(server.Port(), Loopback(1)));
    std::vector<std::string> devices;
    for (int lord = 0; lord < kLords; ++lord) devices.push_back(Crypto::NewGuid());
    const auto signed_ = [](const GameServer::WWWReq& request, const std::string& session = {}) {
        const std::string hash =
            GameServer::RequestHash(session, request.path, request.jsonparam, Settings::Get("request_salt"));
        return fmt::format(
            "POST /api/{} HTTP/1.1\r\nHost: 127.0.0.1\r\nX-KV-REQUESTHASH: {}\r\n{}Content-Length: "
            "{}\r\n\r\n{}",
            request.path, hash, session.empty() ? "" : "X-KV-SESSIONID: " + session + "\r\n", request.jsonparam.size(),
            request.jsonparam);
    };
    const auto succeeded = testing::Each(testing::HasSubstr("\"resultCode\":0"));

    EXPECT_THAT(AskAll(lords,
                       [&](int lord) {
                           return signed_(GameServer::Player::Signup.Prepare(
                               {.name = fmt::format("足軽{}", lord), .uuid = devices[lord]}));
                       }),
                succeeded);
    const std::vector<std::string> logins =
        AskAll(lords, [&](int lord) { return signed_(GameServer::Player::Login.Prepare({.uuid = devices[lord]})); });
    EXPECT_THAT(logins, succeeded);
    EXPECT_THAT(AskAll(lords,
                       [&](int lord) {
                           const std::string& login = logins[lord];
                           const size_t at = login.find("X-KV-SESSIONID: ");
                           const std::string session =
                               at == std::string::npos ? "" : login.substr(at + 16, login.find('\r', at) - at - 16);
                           return signed_(GameServer::Player::Get_All.Prepare(), session);
                       }),
                succeeded);
}

}  // namespace
}  // namespace tw
