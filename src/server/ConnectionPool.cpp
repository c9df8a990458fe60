#include "server/ConnectionPool.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace tw::Server {
namespace {

class ConnectionPool : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> job) override {
        {
            const std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
            // Only threads that wait for work can take it; the others serve their connection to its end.
            if (m_jobs.size() > m_idle && m_threads.size() < kMostConnections)
                m_threads.emplace_back([this] { Work(); });
        }
        m_changed.notify_one();
    }

    void shutdown() override {
        {
            const std::lock_guard lock(m_mutex);
            m_isStopping = true;
        }
        m_changed.notify_all();
        for (std::thread& thread : m_threads) thread.join();
    }

private:
    void Work() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            ++m_idle;
            m_changed.wait(lock, [this] { return m_isStopping || !m_jobs.empty(); });
            --m_idle;
            if (m_jobs.empty()) return;
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    size_t m_idle = 0;
    bool m_isStopping = false;
};

/// The address and port of a socket's peer or of its own end.
void AddressOf(int socket, bool isPeer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ip.clear();
    port = 0;
    const auto named = reinterpret_cast<sockaddr*>(&address);
    if ((isPeer ? getpeername(socket, named, &length) : getsockname(socket, named, &length)) != 0) return;
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size());
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size());
        port = ntohs(v6.sin6_port);
    }
    ip = text.data();
}

using SteadyTime = std::chrono::steady_clock::time_point;

/// Whether the socket has something to read, or room to write, before the time.
bool WaitFor(int socket, short events, SteadyTime until) {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd watched{.fd = socket, .events = events, .revents = 0};
        const int ready = poll(&watched, 1, static_cast<int>(left.count()));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

/// One connection's bytes, read through a buffer. While a request's head comes in, every read waits at most until
/// the head's time is up; the body's reads, and the writes, wait each as long as the server's time-outs allow.
class PacedStream : public httplib::Stream {
public:
    PacedStream(int socket, std::chrono::seconds readTime, std::chrono::seconds writeTime)
        : m_socket(socket), m_readTime(readTime), m_writeTime(writeTime) {}

    /// Whether a request begins before the time; its head then has kHeadTime from its first byte.
    bool AwaitRequest(SteadyTime until) {
        if (m_begin == m_end && !WaitFor(m_socket, POLLIN, until)) return false;
        m_isInHead = true;
        m_lineLength = 0;
        m_headEnds = std::chrono::steady_clock::now() + kHeadTime;
        return true;
    }

    /// Whether a request's head did not end in its time, which ends the connection too.
    bool IsCut() const { return m_isCut; }

    bool is_readable() const override { return m_begin != m_end || WaitFor(m_socket, POLLIN, ReadUntil()); }
    bool is_writable() const override {
        return WaitFor(m_socket, POLLOUT, std::chrono::steady_clock::now() + m_writeTime);
    }

    ssize_t read(char* bytes, size_t size) override {
        if (m_begin == m_end) {
            if (!WaitFor(m_socket, POLLIN, ReadUntil())) {
                m_isCut = m_isInHead;
                return -1;
            }
            const ssize_t received = recv(m_socket, m_buffer.data(), m_buffer.size(), 0);
            if (received <= 0) return received;
            m_begin = 0;
            m_end = static_cast<size_t>(received);
        }
        size_t given = 0;
        while (given < size && m_begin != m_end) {
            const char byte = m_buffer[m_begin++];
            bytes[given++] = byte;
            if (m_isInHead) NoteHeadByte(byte);
        }
        return static_cast<ssize_t>(given);
    }

    ssize_t write(const char* bytes, size_t size) override {
        if (!is_writable()) return -1;
        return send(m_socket, bytes, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { AddressOf(m_socket, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { AddressOf(m_socket, false, ip, port); }
    ::socket_t socket() const override { return m_socket; }

private:
    SteadyTime ReadUntil() const { return m_isInHead ? m_headEnds : std::chrono::steady_clock::now() + m_readTime; }

    /// The head ends with its first empty line.
    void NoteHeadByte(char byte) {
        if (byte == '\n') {
            if (m_lineLength == 0) m_isInHead = false;
            m_lineLength = 0;
        } else if (byte != '\r') {
            ++m_lineLength;
        }
    }

    int m_socket;
    std::chrono::seconds m_readTime;
    std::chrono::seconds m_writeTime;
    std::array<char, 4096> m_buffer{};
    size_t m_begin = 0;
    size_t m_end = 0;
    bool m_isInHead = false;
    bool m_isCut = false;
    size_t m_lineLength = 0;
    SteadyTime m_headEnds{};
};

/// The library's server, with each connection served by the bounds of this file.
class PacedServer : public httplib::Server {
private:
    /// How often a connection that waits for its next request looks whether the server is stopping.
    static constexpr std::chrono::milliseconds kStopLook{100};

    bool process_and_close_socket(::socket_t socket) override {
        std::string peer;
        int port = 0;
        AddressOf(socket, true, peer, port);
        bool isServed = false;
        if (TakePlace(peer)) {
            isServed = Serve(socket);
            GivePlace(peer);
        }
        shutdown(socket, SHUT_RDWR);
        close(socket);
        return isServed;
    }

    /// Counts a connection of the peer, or refuses it when the peer holds its share of the threads already.
    bool TakePlace(const std::string& peer) {
        const std::lock_guard lock(m_peersMutex);
        size_t& held = m_peers[peer];
        if (held >= kMostConnectionsPerPeer) return false;
        ++held;
        return true;
    }

    void GivePlace(const std::string& peer) {
        const std::lock_guard lock(m_peersMutex);
        if (--m_peers[peer] == 0) m_peers.erase(peer);
    }

    bool Serve(::socket_t socket) {
        PacedStream stream(socket, std::chrono::seconds(read_timeout_sec_), std::chrono::seconds(write_timeout_sec_));
        bool isServed = true;
        for (size_t left = keep_alive_max_count_; left > 0 && AwaitRequest(stream); --left) {
            bool isClosed = false;
            isServed = process_request(stream, left == 1, isClosed, nullptr);
            if (!isServed || isClosed || stream.IsCut()) break;
        }
        return isServed;
    }

    /// Waits for the next request on a kept connection until the keep-alive ends or the server stops.
    bool AwaitRequest(PacedStream& stream) const {
        const SteadyTime idleEnds = std::chrono::steady_clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
        for (;;) {
            if (svr_sock_ == INVALID_SOCKET) return false;
            const SteadyTime now = std::chrono::steady_clock::now();
            if (now >= idleEnds) return false;
            if (stream.AwaitRequest(std::min(idleEnds, now + kStopLook))) return true;
        }
    }

    std::mutex m_peersMutex;
    std::map<std::string, size_t> m_peers;  ///< The connections being served, by the peer's address.
};

}  // namespace

httplib::TaskQueue* NewConnectionPool() {
    return new ConnectionPool;
}

std::unique_ptr<httplib::Server> NewHttpServer() {
    return std::make_unique<PacedServer>();
}

}  // namespace tw::Server
