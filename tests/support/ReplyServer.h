#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "support/StubServer.h"

namespace tw {

/// A game server on a free loopback port that answers as the test says: a request gets the reply given for the end of
/// its path, or else the reply given for all, which is {"resultCode":0} until the test gives another.
class ReplyServer {
public:
    /// The reply to the requests whose path ends with `path`; the last path in order that fits wins.
    void Reply(const std::string& path, std::string body) {
        const std::lock_guard lock(m_mutex);
        m_replies[path] = std::move(body);
    }
    /// The reply to the requests that have none of their own.
    void ReplyToAll(std::string body) {
        const std::lock_guard lock(m_mutex);
        m_all = std::move(body);
    }

    /// The bodies sent to the paths that end with `path`, in order.
    std::vector<std::string> Sent(std::string_view path) const {
        std::vector<std::string> bodies;
        for (const httplib::Request& request : m_server.Requests()) {
            if (request.path.ends_with(path)) bodies.push_back(request.body);
        }
        return bodies;
    }
    /// The target and the body of the last request, or nothing before the first.
    std::string LastRequest() const {
        const std::vector<httplib::Request> requests = m_server.Requests();
        return requests.empty() ? "" : requests.back().target + " " + requests.back().body;
    }
    std::vector<httplib::Request> Requests() const { return m_server.Requests(); }
    int Port() const { return m_server.Port(); }

private:
    void Answer(const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        for (const auto& [path, body] : m_replies) {
            if (request.path.ends_with(path)) response.body = body;
        }
        if (response.body.empty()) response.body = m_all;
    }

    std::mutex m_mutex;
    std::map<std::string, std::string> m_replies;
    std::string m_all = R"({"resultCode":0})";
    StubServer m_server{
        [this](const httplib::Request& request, httplib::Response& response) { Answer(request, response); }};
};

}  // namespace tw
