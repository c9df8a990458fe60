// The local server on a fresh data folder, for as long as this lives, and signed requests to it, each with the
// session of the lord who sends it.
#pragma once

#include <httplib.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/api/Endpoint.h"
#include "game/net/RequestHash.h"
#include "platform/ChildProcess.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

namespace tw {

class BenchServer {
public:
    /// Test mode opens the routes of the driver: its clock and stocked accounts.
    explicit BenchServer(bool isTestMode = true) : m_folder(Files::CreateTemporaryFolder()) {
        std::vector<std::string> arguments = {
            Paths::Program() + "/tarnwick-server", "--port", "0", "--data", m_folder, "--content",
            Paths::Program() + "/content"};
        if (isTestMode) arguments.push_back("--test");
        m_process = std::make_unique<ChildProcess>(arguments);
        const std::optional<std::string> line = m_process->ReadLine();
        if (!line || !line->starts_with("listening on ")) throw std::runtime_error("the server did not start");
        m_port = std::stoi(line->substr(std::string_view("listening on ").size()));
    }
    ~BenchServer() {
        m_process->Terminate();
        Files::RemoveFolder(m_folder);
    }
    BenchServer(const BenchServer&) = delete;
    BenchServer& operator=(const BenchServer&) = delete;

    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", m_port);
        client.set_keep_alive(true);
        // As the game's own transport does: otherwise each request waits on the loopback's delayed acknowledgement,
        // which bounds every client to a few dozen requests a second and hides what the server itself costs.
        client.set_tcp_nodelay(true);
        client.set_read_timeout(30);
        return client;
    }

    /// Posts an endpoint's body, signed, with the session once there is one, which a login's reply sets; the reply's
    /// text, or empty.
    template <class Body, class Reply>
    std::string Send(httplib::Client& client, std::string& session, const GameServer::Endpoint<Body, Reply>& endpoint,
                     const Body& body) const {
        const GameServer::WWWReq request = endpoint.Prepare(body);
        httplib::Headers headers = {
            {"X-KV-REQUESTHASH",
             GameServer::RequestHash(session, request.path, request.jsonparam, Settings::Get("request_salt"))}};
        if (!session.empty()) headers.emplace("X-KV-SESSIONID", session);
        const httplib::Result reply =
            client.Post(("/api/" + request.path).c_str(), headers, request.jsonparam, "text/plain");
        if (!reply || reply->status != 200) return {};
        if (reply->has_header("X-KV-SESSIONID")) session = reply->get_header_value("X-KV-SESSIONID");
        return reply->body;
    }

    /// A route of test mode; its reply's text.
    std::string Test(httplib::Client& client, const std::string& route, const std::string& body) const {
        const httplib::Result reply = client.Post(("/test/" + route).c_str(), body, "application/json");
        if (!reply || reply->status != 200) throw std::runtime_error("the test route " + route + " failed");
        return reply->body;
    }

private:
    std::string m_folder;
    std::unique_ptr<ChildProcess> m_process;
    int m_port = 0;
};

inline bool Answered(const std::string& text) {
    return text.find("\"resultCode\":0") != std::string::npos;
}

}  // namespace tw
