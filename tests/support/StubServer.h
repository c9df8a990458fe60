#pragma once

#include <httplib.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tw {

/// A real HTTP server on a free loopback port, which gives every request to one function and remembers it.
class StubServer {
public:
    using Handler = httplib::Server::Handler;

    /// The handler runs on the server's threads.
    explicit StubServer(Handler handler, std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : m_server(std::move(server)) {
        const Handler record = [this, handler](const httplib::Request& request, httplib::Response& response) {
            Remember(request);
            handler(request, response);
        };
        m_server->Get(".*", record).Post(".*", record);
        // A connection that is kept open would hold up the stop for seconds.
        m_server->set_keep_alive_max_count(1);
        m_port = m_server->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        while (!m_server->is_running()) std::this_thread::yield();
    }

    ~StubServer() {
        Resume();
        m_server->stop();
        m_thread.join();
    }

    int Port() const { return m_port; }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    std::vector<httplib::Request> Requests() const {
        const std::lock_guard lock(m_mutex);
        return m_requests;
    }

    /// For a handler: blocks until the test calls Resume, or the server goes.
    void Stall() const { m_isResumed.wait(false); }
    void Resume() {
        m_isResumed = true;
        m_isResumed.notify_all();
    }

private:
    void Remember(const httplib::Request& request) {
        const std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
    }

    std::unique_ptr<httplib::Server> m_server;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_isResumed = false;
    mutable std::mutex m_mutex;
    std::vector<httplib::Request> m_requests;
};

}  // namespace tw
