// Connections that a client keeps open and idle hold a thread each on the server, and must not starve the others.
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "game/api/AppApi.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

/// A connection that is open and says nothing, as a client's spare one between its requests.
class IdleConnection {
public:
    explicit IdleConnection(int port) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    IdleConnection(const IdleConnection&) = delete;
    ~IdleConnection() { close(m_socket); }

private:
    int m_socket;
};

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

}  // namespace
}  // namespace tw
