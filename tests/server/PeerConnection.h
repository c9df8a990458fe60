// A connection to the local server from one of the loopback addresses, that says only what it is told to, as slowly
// as it is told to, and reads what the server answers byte by byte.
#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "base/Number.h"
#include "game/net/RequestHash.h"
#include "platform/Settings.h"

namespace tw {

/// 127.0.0.2 and on: the source of a peer that is not the test's own client.
inline uint32_t Loopback(int number) {
    return INADDR_LOOPBACK + static_cast<uint32_t>(number);
}

/// Lets the test hold as many connections as the system allows it.
inline void OpenEveryFile() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

/// The head of a request to an endpoint, signed as the game signs it, without a session.
inline std::string SignedHead(const std::string& path, const std::string& body, size_t length) {
    const std::string hash = GameServer::RequestHash("", path, body, Settings::Get("request_salt"));
    return "POST /api/" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-KV-REQUESTHASH: " + hash +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

struct PeerAnswer {
    int status = 0;
    std::string head;
    std::string body;
};

class PeerConnection {
public:
    explicit PeerConnection(int port, uint32_t from = INADDR_LOOPBACK) : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(from);
        EXPECT_EQ(bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_isConnected = connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        EXPECT_TRUE(m_isConnected);
    }
    PeerConnection(const PeerConnection&) = delete;
    ~PeerConnection() { close(m_socket); }

    void Say(std::string_view text) {
        EXPECT_EQ(send(m_socket, text.data(), text.size(), MSG_NOSIGNAL), std::ssize(text));
    }
    /// Sends what the socket takes of the text without waiting; returns how much it took.
    size_t SayWhatFits(std::string_view text) {
        const ssize_t sent = send(m_socket, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        return sent > 0 ? static_cast<size_t>(sent) : 0;
    }

    /// The next answer, if one comes whole within the time.
    std::optional<PeerAnswer> Answer(std::chrono::milliseconds time) {
        const auto until = std::chrono::steady_clock::now() + time;
        size_t headEnd = std::string::npos;
        std::optional<size_t> length;
        for (;;) {
            if (headEnd == std::string::npos && (headEnd = m_read.find("\r\n\r\n")) != std::string::npos) {
                length = LengthOf(m_read.substr(0, headEnd));
                if (!length) return std::nullopt;
            }
            if (headEnd != std::string::npos && m_read.size() >= headEnd + 4 + *length) {
                PeerAnswer answer{ParseInt(m_read.substr(9, 3)).value_or(0), m_read.substr(0, headEnd + 4),
                                  m_read.substr(headEnd + 4, *length)};
                m_read.erase(0, headEnd + 4 + *length);
                return answer;
            }
            if (!ReadSome(until)) return std::nullopt;
        }
    }

    /// Whether the server closes the connection within the time, whatever it may say first.
    bool IsClosedWithin(std::chrono::milliseconds time) {
        const auto until = std::chrono::steady_clock::now() + time;
        while (ReadSome(until)) m_read.clear();
        return m_isClosed;
    }

private:
    static std::optional<size_t> LengthOf(const std::string& head) {
        constexpr std::string_view kLength = "\r\nContent-Length: ";
        const size_t at = head.find(kLength);
        if (at == std::string::npos) return std::nullopt;
        const size_t start = at + kLength.size();
        const std::optional<int> length = ParseInt(head.substr(start, head.find('\r', start) - start));
        return length ? std::optional<size_t>(*length) : std::nullopt;
    }

    /// False when the time is up or the connection has closed.
    bool ReadSome(std::chrono::steady_clock::time_point until) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd watched{.fd = m_socket, .events = POLLIN, .revents = 0};
        // A time that is up still looks once at what has come.
        if (m_isClosed || poll(&watched, 1, static_cast<int>(std::max<int64_t>(0, left.count()))) != 1) return false;
        char bytes[4096];
        const ssize_t received = recv(m_socket, bytes, sizeof bytes, 0);
        if (received <= 0) {
            m_isClosed = true;
            return false;
        }
        m_read.append(bytes, static_cast<size_t>(received));
        return true;
    }

    int m_socket;
    bool m_isConnected = false;
    bool m_isClosed = false;
    std::string m_read;
};

}  // namespace tw
