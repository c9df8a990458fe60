// What the server has answered as done stays done when its process is killed in the middle of a crowd's writes.
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "game/api/PlayerApi.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

/// A lord of the crowd, with his own connection and session, as a device of his own would have.
struct CrowdLord {
    std::string uuid = Crypto::NewGuid();
    std::string session;
    /// The last save that the server answered as kept.
    int kept = -1;
};

/// Posts an endpoint's body, signed with the lord's session; the reply's text, or empty without one.
template <class Body, class Reply>
std::string Post(httplib::Client& client, CrowdLord& lord, const GameServer::Endpoint<Body, Reply>& endpoint,
                 const Body& body) {
    const GameServer::WWWReq request = endpoint.Prepare(body);
    httplib::Headers headers = {
        {"X-KV-REQUESTHASH",
         GameServer::RequestHash(lord.session, request.path, request.jsonparam, Settings::Get("request_salt"))}};
    if (!lord.session.empty()) headers.emplace("X-KV-SESSIONID", lord.session);
    const httplib::Result reply =
        client.Post(("/api/" + request.path).c_str(), headers, request.jsonparam, "text/plain");
    if (!reply || reply->status != 200) return {};
    if (reply->has_header("X-KV-SESSIONID")) lord.session = reply->get_header_value("X-KV-SESSIONID");
    return reply->body;
}

bool Succeeded(const std::string& reply) {
    return !reply.empty() && RDHBase::Read<RDHBase>(reply).resultCode == GameServer::eResult::SUCCESS;
}

std::string SaveText(int number) {
    return fmt::format("save {}", number);
}

TEST(ServerDurability, AKillInTheMiddleOfACrowdsWritesLosesNoWriteThatWasAnswered) {
    constexpr int kLords = 16;
    constexpr int kKills = 3;
    ServerProcess server;
    std::vector<CrowdLord> lords(kLords);
    for (CrowdLord& lord : lords) {
        httplib::Client client = server.Client();
        ASSERT_TRUE(Succeeded(Post(client, lord, GameServer::Player::Signup, {.name = "足軽", .uuid = lord.uuid})));
    }
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(fmt::format("kill {}", kill + 1));
        std::atomic<int> answered = 0;
        std::vector<std::thread> crowd;
        for (CrowdLord& lord : lords) {
            crowd.emplace_back([&] {
                httplib::Client client = server.Client();
                if (!Succeeded(Post(client, lord, GameServer::Player::Login, {.uuid = lord.uuid}))) return;
                // Each save names itself, so that what the store holds tells which were kept.
                for (int next = lord.kept + 1;; ++next) {
                    if (!Succeeded(Post(client, lord, GameServer::Player::Save, {.data = SaveText(next)}))) return;
                    lord.kept = next;
                    ++answered;
                }
            });
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (answered < kLords * 20 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        ASSERT_GE(answered, kLords * 20) << "the crowd's saves were not answered";
        server.KillAndRestart();
        for (std::thread& thread : crowd) thread.join();

        for (CrowdLord& lord : lords) {
            httplib::Client client = server.Client();
            ASSERT_TRUE(Succeeded(Post(client, lord, GameServer::Player::Login, {.uuid = lord.uuid})));
            const std::string loaded = Post(client, lord, GameServer::Player::Load, {});
            // A lord whose first save was under way when the process died may have none.
            if (lord.kept < 0 && !loaded.empty() &&
                RDHBase::Read<RDHBase>(loaded).resultCode == GameServer::eResult::PLAYER_SAVE_NOT_EXIST)
                continue;
            ASSERT_TRUE(Succeeded(loaded)) << loaded;
            const std::string data = RDHBase::Read<RDHPlayerLoad>(loaded).data;
            // The save that was under way when the process died may have been kept without its answer.
            EXPECT_THAT(data, testing::AnyOf(SaveText(lord.kept), SaveText(lord.kept + 1)));
            // The lord goes on from what the store holds.
            if (data == SaveText(lord.kept + 1)) ++lord.kept;
        }
    }
}

}  // namespace
}  // namespace tw
