// What a request's body may hold of the server: the bytes that its route may take, for a few seconds, within what its
// address and all addresses together may hold.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <thread>

#include "game/api/PlayerApi.h"
#include "server/PeerConnection.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

/// A body as long as the longest that the server takes, nearly all of which a slow sender sends.
constexpr size_t kLongBody = 4'000'000;

/// Whether a lord of the test's own address is answered within two seconds, as he is at once by an idle server.
bool IsALordAnswered(ServerProcess& server) {
    httplib::Client client = server.Client();
    client.set_read_timeout(2);
    client.set_connection_timeout(2);
    const auto asked = Steady::now();
    const httplib::Result reply = client.Post("/api/player/get_all", "0", "text/plain");
    return reply && reply->status == 200 && Steady::now() - asked < 2s;
}

// The head tells how long the body is, so a body longer than its route can take is refused before a byte of it is
// read: the answer comes although the body never does. Within the limit the server waits for the body, and answers
// once it has come.
TEST(ServerBodies, ABodyPastItsRoutesLimitIsRefusedFromItsHeadAndOneWithinItIsRead) {
    ServerProcess server(false);
    const struct {
        const char* path;
        size_t length;
    } tooLong[] = {
        {"player/get_all", 1'000'000},  // whose body is "0"
        {"player/save", 5'000'000},     // past the largest that any route takes
    };
    for (const auto& request : tooLong) {
        SCOPED_TRACE(request.path);
        PeerConnection peer(server.Port(), Loopback(1));
        peer.Say(SignedHead(request.path, "", request.length));
        const std::optional<PeerAnswer> answer = peer.Answer(2s);
        ASSERT_TRUE(answer) << "no answer without the body";
        EXPECT_EQ(answer->status, 200);
        EXPECT_THAT(answer->body, testing::HasSubstr("\"resultCode\":102"));
        EXPECT_TRUE(peer.IsClosedWithin(2s));
    }

    // Chunks are counted as they come, against the same limit.
    PeerConnection chunked(server.Port(), Loopback(1));
    chunked.Say("POST /api/player/get_all HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n10000\r\n" +
                std::string(0x10000, ' '));
    const std::optional<PeerAnswer> refused = chunked.Answer(2s);
    ASSERT_TRUE(refused);
    EXPECT_THAT(refused->body, testing::HasSubstr("\"resultCode\":102"));

    PeerConnection within(server.Port(), Loopback(1));
    within.Say(SignedHead("player/get_all", "0", 1));
    EXPECT_FALSE(within.Answer(1s)) << "answered before the body came";
    within.Say("0");
    const std::optional<PeerAnswer> answer = within.Answer(5s);
    ASSERT_TRUE(answer);
    // Read and judged by the route: this sender has not logged in.
    EXPECT_THAT(answer->body, testing::HasSubstr("\"resultCode\":219"));
}

// A hundred bodies from five addresses come a byte a second: each is cut off a few seconds after its head, however it
// trickles, and a lord is answered at once all the while.
TEST(ServerBodies, TrickledBodiesAreCutOffAtTheirTimeWhileALordIsAnswered) {
    constexpr int kTrickled = 100;
    ServerProcess server(false);
    std::vector<std::unique_ptr<PeerConnection>> trickled;
    for (int i = 0; i < kTrickled; ++i) {
        trickled.push_back(std::make_unique<PeerConnection>(server.Port(), Loopback(1 + i % 5)));
        trickled.back()->Say(SignedHead("player/save", "", kLongBody));
    }
    const auto started = Steady::now();
    std::vector<std::optional<Steady::duration>> closedAfter(kTrickled);
    bool isEveryLordAnswered = true;
    while (Steady::now() - started < 30s &&
           std::ranges::any_of(closedAfter, [](const auto& closed) { return !closed; })) {
        for (int i = 0; i < kTrickled; ++i) {
            if (closedAfter[i]) continue;
            trickled[i]->SayWhatFits("x");
            if (trickled[i]->IsClosedWithin(0ms)) closedAfter[i] = Steady::now() - started;
        }
        isEveryLordAnswered = IsALordAnswered(server) && isEveryLordAnswered;
        std::this_thread::sleep_for(1s);
    }
    EXPECT_TRUE(isEveryLordAnswered);
    for (int i = 0; i < kTrickled; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(closedAfter[i]) << "still open half a minute after its head";
        // Past the time of a head, which a body's bytes would have outlasted.
        EXPECT_GT(*closedAfter[i], 6s);
    }
}

// A hundred and twenty-eight bodies of one address, each nearly all sent: the server reads only those that its
// address's budget holds, and the others wait unread in the network's buffers, so the server's memory grows by far
// less than the half gigabyte that they send.
TEST(ServerBodies, NearlyWholeBodiesOfOneAddressHoldLittleOfTheServersMemory) {
    constexpr int kBodies = 128;
    constexpr long kMostGrowthKilobytes = 100 * 1024;
    constexpr long kMostLeftKilobytes = 8 * 1024;
    ServerProcess server(false);
    ASSERT_TRUE(IsALordAnswered(server));
    const long before = server.Status("VmRSS");

    std::vector<std::unique_ptr<PeerConnection>> senders;
    std::vector<size_t> sent(kBodies);
    const std::string body(kLongBody - 1000, '0');
    for (int i = 0; i < kBodies; ++i) {
        senders.push_back(std::make_unique<PeerConnection>(server.Port(), Loopback(1)));
        senders.back()->Say(SignedHead("player/save", "", kLongBody));
    }
    // Each sends what the network takes, until none takes more for a while.
    for (auto lastTaken = Steady::now(); Steady::now() - lastTaken < 2s;) {
        for (int i = 0; i < kBodies; ++i) {
            const size_t taken = senders[i]->SayWhatFits(std::string_view(body).substr(sent[i], 256 * 1024));
            if (taken > 0) lastTaken = Steady::now();
            sent[i] += taken;
        }
        std::this_thread::sleep_for(10ms);
    }
    const long grown = server.Status("VmRSS") - before;
    EXPECT_LT(grown, kMostGrowthKilobytes) << "of " << std::accumulate(sent.begin(), sent.end(), size_t{0}) << " sent";
    EXPECT_TRUE(IsALordAnswered(server));

    // The bodies' memory goes back to the system with their connections; only glibc's own allocator gives free pages
    // back, and the sanitizers' keeps them for a while to catch their use.
    senders.clear();
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "Only glibc's own allocator gives free pages back";
#endif
    const auto closed = Steady::now();
    while (server.Status("VmRSS") - before > kMostLeftKilobytes && Steady::now() - closed < 10s) {
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_LT(server.Status("VmRSS") - before, kMostLeftKilobytes);
}

}  // namespace
}  // namespace tw
