// Connections that a client keeps open and idle hold a thread each on the server, and must not starve the others.
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "game/api/AppApi.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

/// A connection from one of the loopback addresses, 127.0.0.1 by default, that says only what it is told to.
class IdleConnection {
public:
    explicit IdleConnection(int port, uint32_t from = INADDR_LOOPBACK) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(from);
        EXPECT_EQ(bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    IdleConnection(const IdleConnection&) = delete;
    ~IdleConnection() { close(m_socket); }

    void Say(std::string_view text) {
        EXPECT_EQ(send(m_socket, text.data(), text.size(), MSG_NOSIGNAL), std::ssize(text));
    }
    /// Whether the server closes the connection within the time, whatever it may say first.
    bool IsClosedWithin(std::chrono::milliseconds time) {
        const auto until = std::chrono::steady_clock::now() + time;
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd watched{.fd = m_socket, .events = POLLIN, .revents = 0};
            if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) != 1) return false;
            char bytes[256];
            if (recv(m_socket, bytes, sizeof bytes, 0) <= 0) return true;
        }
    }

private:
    int m_socket;
};

/// The start of a request whose head never ends.
constexpr std::string_view kUnfinishedHead = "POST /api/player/get_all HTTP/1.1\r\nHost: 127.0.0.1\r\nX-KV-";

TEST(ServerConnections, FortyIdleOnesLeaveARequestAnsweredAtOnceInEveryMode) {
    for (const bool isTestMode : {false, true}) {
        SCOPED_TRACE(isTestMode ? "test mode" : "play");
        ServerProcess server(isTestMode);
        std::vector<std::unique_ptr<IdleConnection>> idle;
        for (int i = 0; i < 40; ++i) idle.push_back(std::make_unique<IdleConnection>(server.Port()));

        // Each idle connection holds its thread for the whole keep-alive; a request that waited for the threads of
        // some of them would miss this.
        httplib::Client client = server.Client();
        client.set_read_timeout(3);
        const httplib::Result reply = client.Get("/pages/newsapp/");
        ASSERT_TRUE(reply) << "no answer while the idle connections are open";
        EXPECT_EQ(reply->status, 200);
    }
}

// A head that does not end within five seconds of its first byte loses its connection, which it would otherwise hold
// with its thread for as long as it liked; a byte now and then does not keep it.
TEST(ServerConnections, AHeadThatIsNotFinishedInTimeLosesItsConnection) {
    ServerProcess server(false);
    IdleConnection slow(server.Port());
    slow.Say(kUnfinishedHead);
    EXPECT_FALSE(slow.IsClosedWithin(std::chrono::milliseconds(2500)));
    slow.Say("S");
    EXPECT_TRUE(slow.IsClosedWithin(std::chrono::seconds(6))) << "still open well after the head's time";
}

// Five hundred and twenty heads that never end, from one address, hold at most its share of the threads: a request
// of another address is answered at once, and the address's own connections past its share are closed at once.
TEST(ServerConnections, HeadsThatNeverEndFromOneAddressLeaveTheOthersAnswered) {
    constexpr int kHeads = 520;
    constexpr uint32_t kOtherLoopback = INADDR_LOOPBACK + 1;
    ServerProcess server(false);
    std::vector<std::unique_ptr<IdleConnection>> heads;
    for (int i = 0; i < kHeads; ++i) {
        heads.push_back(std::make_unique<IdleConnection>(server.Port(), kOtherLoopback));
        heads.back()->Say(kUnfinishedHead);
    }
    EXPECT_TRUE(heads.back()->IsClosedWithin(std::chrono::seconds(2))) << "one past the address's share";

    httplib::Client client = server.Client();
    client.set_read_timeout(2);
    client.set_connection_timeout(2);
    const auto asked = std::chrono::steady_clock::now();
    const httplib::Result reply = client.Get("/pages/newsapp/");
    ASSERT_TRUE(reply) << "no answer within two seconds beside the unfinished heads";
    EXPECT_EQ(reply->status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
}

}  // namespace
}  // namespace tw
