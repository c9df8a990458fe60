// How many history requests of a running siege the local server answers in a second: lords who have entered ask for
// the entries that follow the oldest, as devices that come back to a siege do, while the siege goes on.
#include <fmt/format.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Budget.h"
#include "base/Json.h"
#include "game/api/PlayerApi.h"
#include "game/api/WtbApi.h"
#include "game/net/RequestHash.h"
#include "platform/ChildProcess.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

namespace tw {
namespace {

constexpr int kClients = 20;
constexpr auto kMeasured = std::chrono::seconds(3);

/// The server in test mode on a fresh data folder, and a signed way to talk to it with one session.
class SiegeServer {
public:
    SiegeServer() : m_folder(Files::CreateTemporaryFolder()) {
        m_process = std::make_unique<ChildProcess>(
            std::vector<std::string>{Paths::Program() + "/tarnwick-server", "--port", "0", "--data", m_folder,
                                     "--content", Paths::Program() + "/content", "--test"});
        const std::optional<std::string> line = m_process->ReadLine();
        if (!line || !line->starts_with("listening on ")) throw std::runtime_error("the server did not start");
        m_port = std::stoi(line->substr(std::string_view("listening on ").size()));
    }
    ~SiegeServer() {
        m_process->Terminate();
        Files::RemoveFolder(m_folder);
    }

    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", m_port);
        client.set_keep_alive(true);
        client.set_read_timeout(30);
        return client;
    }

    /// Posts an endpoint's body, signed, with the session once there is one; the reply's text, or empty.
    template <class Body, class Reply>
    std::string Send(httplib::Client& client, const GameServer::Endpoint<Body, Reply>& endpoint, const Body& body) {
        const GameServer::WWWReq request = endpoint.Prepare(body);
        httplib::Headers headers = {
            {"X-KV-REQUESTHASH",
             GameServer::RequestHash(m_session, request.path, request.jsonparam, Settings::Get("request_salt"))}};
        if (!m_session.empty()) headers.emplace("X-KV-SESSIONID", m_session);
        const httplib::Result reply =
            client.Post(("/api/" + request.path).c_str(), headers, request.jsonparam, "text/plain");
        if (!reply || reply->status != 200) return {};
        if (reply->has_header("X-KV-SESSIONID")) m_session = reply->get_header_value("X-KV-SESSIONID");
        return reply->body;
    }

    void Test(httplib::Client& client, const std::string& route, const std::string& body) {
        const httplib::Result reply = client.Post(("/test/" + route).c_str(), body, "application/json");
        if (!reply || reply->status != 200) throw std::runtime_error("the test route " + route + " failed");
        m_lastTest = reply->body;
    }
    const std::string& LastTest() const { return m_lastTest; }

private:
    std::string m_folder;
    std::unique_ptr<ChildProcess> m_process;
    int m_port = 0;
    std::string m_session;
    std::string m_lastTest;
};

bool Answered(const std::string& text) {
    return text.find("\"resultCode\":0") != std::string::npos;
}

double NextPollsPerSecond() {
    SiegeServer server;
    httplib::Client client = server.Client();
    server.Test(client, "stock", "{}");
    const auto account = JsonMapper::ToObject<LoginBody>(server.LastTest());
    if (!Answered(server.Send(client, GameServer::Player::Login, {.uuid = account.uuid})))
        throw std::runtime_error("the login failed");

    // The first siege that takes entries, found by moving the clock along; then into its battle. Entry opens every
    // twenty minutes, and the list asks again within ten seconds.
    int fieldId = 0;
    double offset = 0;
    for (int tries = 0; tries < 150 && fieldId == 0; ++tries) {
        const auto fields = JsonMapper::ToObject<RDHWtbFields>(server.Send(client, GameServer::Wtb::Fields, {}));
        for (const RDHTypes::WTBListData& siege : fields.list) {
            if (siege.status == GameServer::eWTBattleStatus::ENTRY) fieldId = siege.id;
        }
        if (fieldId != 0) break;
        offset += fields.wait_time + 1;
        server.Test(client, "clock", fmt::format(R"({{"offsetSeconds": {}}})", offset));
    }
    if (fieldId == 0) throw std::runtime_error("no siege takes entries");
    if (!Answered(server.Send(client, GameServer::Wtb::Enter, {.fieldId = fieldId, .deckIds = {0}})))
        throw std::runtime_error("the entry failed");
    const auto info =
        JsonMapper::ToObject<RDHWtbInfo>(server.Send(client, GameServer::Wtb::Info, {.fieldId = fieldId}));
    offset += (info.startTime - info.serverTime).TotalSeconds() + 60;
    server.Test(client, "clock", fmt::format(R"({{"offsetSeconds": {}}})", offset));

    std::atomic<bool> isMeasuring = true;
    std::atomic<long> answered = 0;
    std::atomic<long> failed = 0;
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&] {
            httplib::Client own = server.Client();
            while (isMeasuring) {
                const std::string reply = server.Send(own, GameServer::Wtb::Next, {.historyId = 1, .fieldId = fieldId});
                ++(Answered(reply) ? answered : failed);
            }
        });
    }
    std::this_thread::sleep_for(kMeasured);
    isMeasuring = false;
    for (std::thread& each : clients) each.join();
    if (failed > answered / 100) throw std::runtime_error(fmt::format("{} requests failed", failed.load()));
    return static_cast<double>(answered) / std::chrono::duration<double>(kMeasured).count();
}

}  // namespace

// Devices of a siege ask every few seconds; a server that answers 200 a second serves a few hundred lords. Seven runs
// gave 344 to 475 a second on the shared machine, whose slowest less a third stays above that floor.
FLOOR(SiegeNextPolls, "requests/s", 200) {
    return NextPollsPerSecond();
}

}  // namespace tw
