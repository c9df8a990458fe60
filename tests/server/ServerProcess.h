// The local server as a process of its own on a fresh data folder, and the client's own transport to talk to it.
#pragma once

#include <fmt/format.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/DateTime.h"
#include "base/Json.h"
#include "game/api/BattleApi.h"
#include "game/api/Endpoint.h"
#include "game/api/PlayerApi.h"
#include "game/api/RDHBase.h"
#include "game/net/KWwww.h"
#include "game/net/RequestHash.h"
#include "platform/ChildProcess.h"
#include "platform/Crypto.h"
#include "platform/Http.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/TemporaryFolder.h"

namespace tw {

class ServerProcess {
public:
    /// Test mode opens the driver's routes: its clock, faults and stocked accounts.
    explicit ServerProcess(bool isTestMode = true) : m_isTestMode(isTestMode) { Start(); }
    ~ServerProcess() {
        Settings::Reset();
        KWwww::Instance().SetSessionID("");
    }

    int Port() const { return m_port; }
    const std::string& DataFolder() const { return m_data.Path(); }

    /// Asks it to stop, then starts it again on the same data; the port changes.
    void Restart() {
        EXPECT_EQ(m_process->Terminate(), 0);
        Start();
    }
    /// Copies its store as it stands into `folder`, stopped meanwhile; the port changes.
    void CopyStoreTo(const std::string& folder) {
        WhileStopped([&] { CopyStore(m_data.Path(), folder); });
    }
    /// Puts back the store that `CopyStoreTo` copied into `folder`, stopped meanwhile; the port changes.
    void PutStoreBackFrom(const std::string& folder) {
        WhileStopped([&] {
            for (const char* file : {"server.sqlite-wal", "server.sqlite-shm"})
                std::filesystem::remove(std::filesystem::path(m_data.Path()) / file);
            CopyStore(folder, m_data.Path());
        });
    }
    /// Kills it at once, then starts it again on the same data.
    void KillAndRestart() {
        m_process->Kill();
        m_process->Wait();
        Start();
    }
    bool IsRunning() { return m_process->IsRunning(); }
    /// A line of what the system tells of the process in /proc/PID/status, as "VmRSS" or "Threads": its number, in
    /// kilobytes for a size; -1 when there is none.
    long Status(std::string_view field) const {
        std::ifstream status(fmt::format("/proc/{}/status", m_process->Id()));
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
                return std::stol(line.substr(field.size() + 1));
        }
        return -1;
    }

    /// An endpoint's request through the client's transport, which signs it and keeps the session of a login.
    template <class Body, class Reply>
    Reply Send(const GameServer::Endpoint<Body, Reply>& endpoint, const Body& body = {}) {
        const GameServer::WWWReq request = endpoint.Prepare(body);
        KVwww::Send(request);
        std::shared_ptr<RDHBase> reply;
        while (!(reply = KVwww::WaitFor(request))) {
            Http::WaitUntilIdle(std::chrono::seconds(30));
            KWwww::Instance().Update();
        }
        return static_cast<Reply&>(*reply);
    }

    /// A request of this body to an endpoint's path, signed with the session that the transport holds, unless the
    /// hash is given.
    httplib::Result Post(const std::string& path, const std::string& body, std::string hash = {}) {
        const std::string session = KWwww::Instance().sessionID();
        if (hash.empty()) hash = GameServer::RequestHash(session, path, body, Settings::Get("request_salt"));
        httplib::Headers headers = {{"X-KV-REQUESTHASH", hash}};
        if (!session.empty()) headers.emplace("X-KV-SESSIONID", session);
        return Client().Post(("/api/" + path).c_str(), headers, body, "text/plain");
    }

    /// A new account of test mode's, stocked with gems, battle points and twenty of every item.
    LoginBody Stock() {
        const httplib::Result stock = Client().Post("/test/stock", "{}", "application/json");
        if (!stock || stock->status != 200) ADD_FAILURE() << "no stocked account";
        return stock ? JsonMapper::ToObject<LoginBody>(stock->body) : LoginBody{};
    }
    /// Logs a new stocked account in; the transport keeps his session.
    RDHPlayerLogin LogInStocked() { return Send(GameServer::Player::Login, {.uuid = Stock().uuid}); }
    /// Signs a new lord up under `name` on a new device and logs him in; the transport keeps his session. Returns his
    /// device's uuid, with which he logs in again.
    std::string SignUpNewLord(const std::string& name) {
        const std::string uuid = Crypto::NewGuid();
        EXPECT_EQ(Send(GameServer::Player::Signup, {.name = name, .uuid = uuid}).resultCode,
                  GameServer::eResult::SUCCESS);
        LogIn(uuid);
        return uuid;
    }
    /// Logs the lord of that device in again; the transport keeps his session.
    void LogIn(const std::string& uuid) {
        EXPECT_EQ(Send(GameServer::Player::Login, {.uuid = uuid}).resultCode, GameServer::eResult::SUCCESS);
    }

    /// Enters the lord's first deck in a turn-based field battle that takes entries, on the side that moves first, and
    /// stands the server's clock five seconds into its first turn. Returns the field.
    RDHTypes::BattleRegulation EnterTurnBasedField() {
        RDHTypes::BattleRegulation field;
        for (const auto& listed : Send(GameServer::Battle::Getlist).fields) {
            if (listed->status == GameServer::eBattleStatus::ENTRY && listed->realtime == 0) field = *listed;
        }
        const auto side =
            field.side_first == GameServer::eSideFirst::West ? GameServer::eSide::West : GameServer::eSide::East;
        EXPECT_EQ(
            Send(GameServer::Battle::Entryfield, {.fieldId = field.id, .deckIds = {0}, .entrySide = side}).resultCode,
            GameServer::eResult::SUCCESS);
        StopClockAt(field.battle_start_date + TimeSpan::FromSeconds(5));
        return field;
    }
    /// Stands the server's clock at that time of Japan.
    void StopClockAt(const DateTime& at) {
        const double utc = (at - kJapanOffset - DateTime::UnixEpoch()).TotalSeconds();
        Test("clock", fmt::format(R"({{"atSeconds": {:.3f}}})", utc));
    }

    /// A route of test mode.
    void Test(const std::string& route, const std::string& body) {
        const httplib::Result result = Client().Post(("/test/" + route).c_str(), body, "application/json");
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << route;
    }

    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", m_port);
        client.set_read_timeout(30);
        return client;
    }

private:
    template <class Meanwhile>
    void WhileStopped(Meanwhile&& meanwhile) {
        EXPECT_EQ(m_process->Terminate(), 0);
        meanwhile();
        Start();
    }
    static void CopyStore(const std::string& from, const std::string& to) {
        namespace fs = std::filesystem;
        fs::create_directories(to);
        for (const fs::directory_entry& file : fs::directory_iterator(from)) {
            if (file.path().filename().string().starts_with("server.sqlite"))
                fs::copy_file(file.path(), fs::path(to) / file.path().filename(), fs::copy_options::overwrite_existing);
        }
    }

    void Start() {
        std::vector<std::string> arguments = {
            Paths::Program() + "/tarnwick-server", "--port", "0", "--data", m_data.Path(), "--content",
            Paths::Program() + "/content"};
        if (m_isTestMode) arguments.push_back("--test");
        m_process = std::make_unique<ChildProcess>(arguments);
        const std::optional<std::string> line = m_process->ReadLine();
        ASSERT_TRUE(line && line->starts_with("listening on ")) << line.value_or("no line");
        m_port = std::stoi(line->substr(std::string_view("listening on ").size()));
        Settings::UseLocalServer(m_port);
    }

    bool m_isTestMode;
    TemporaryFolder m_data;
    std::unique_ptr<ChildProcess> m_process;
    int m_port = 0;
};

/// The result code of a reply that the server sent, or -1000 less the HTTP status when it sent none.
inline int ResultOf(const httplib::Result& reply) {
    if (!reply || reply->status != 200) return -1000 - (reply ? reply->status : 0);
    return static_cast<int>(RDHBase::Read<RDHBase>(reply->body).resultCode);
}

}  // namespace tw
