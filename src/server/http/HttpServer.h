// The server's HTTP/1.1 door: many connections on a few threads, each holding only what it has earned within its
// deadlines, and handlers that run on threads of their own.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "server/http/Exchange.h"

namespace tw::Server {

/// How long a request's head may take from its first byte to its end. A device sends it at once; a client that sends
/// it slowly, or never ends it, would otherwise hold its connection for as long as it likes.
inline constexpr std::chrono::seconds kHeadTime{5};
/// How long a request's body may take from the end of its head, however it trickles: a device sends its largest body,
/// a save of a megabyte or so, in well under a second on the slowest network that it plays on.
inline constexpr std::chrono::seconds kBodyTime{10};
/// How long a connection may wait for its next request. It holds no thread and no buffer while it waits, only its
/// socket, so a device that comes back within the time finds its connection still open.
inline constexpr std::chrono::seconds kIdleTime{30};
/// How long an answer may take to go out.
inline constexpr std::chrono::seconds kWriteTime{10};
/// The bytes of bodies being read that one peer may hold, and that all of them may hold together: many times the
/// largest body, so that a household of lords behind one address saves at once, and a few hundred megabytes in all.
/// A body past either waits, unread, while its time runs.
inline constexpr size_t kBodyBytesPerPeer = 32 * 1024 * 1024;
inline constexpr size_t kBodyBytesInAll = 256 * 1024 * 1024;
/// A body this short is read without asking the budgets: it holds no more than the connection's own buffers do, and
/// a lord's everyday requests are answered beside peers that hold the whole budget.
inline constexpr size_t kSmallBodyBytes = 16 * 1024;
/// The longest head that a request may have.
inline constexpr size_t kMostHeadBytes = 16 * 1024;

/// Serves the routes that it is given on an address of this machine. Connections are read and written by a few
/// threads that never wait for a handler; each request that has come whole runs its route's handler on a worker
/// thread (see Workers), and its answer is written once the handler has returned. The connections are bounded by the
/// files that the process may open, which starting raises to the most that the system allows.
///
/// Before a request's body is read, its head is shown to the body limit: a body longer than the limit (by its
/// Content-Length, or as its chunks come) is answered by the too-large refusal and never read, and its connection
/// closes after the answer.
class HttpServer {
public:
    /// The most bytes that the body of a request with this head may take; 0 for a request that takes none.
    using BodyLimit = std::function<size_t(const HttpRequest& head)>;

    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    /// Routes requests of the method whose whole path matches the pattern (an ECMAScript regular expression) to the
    /// handler; the first route that matches takes a request, and a request that none matches is answered 404.
    void Get(const std::string& pattern, HttpHandler handler);
    void Post(const std::string& pattern, HttpHandler handler);
    /// Without one, no request may have a body.
    void LimitBodies(BodyLimit limit);
    /// Turns the answer to a request whose body is over its limit, status 413 and empty, into another, given the
    /// request's head.
    void RefuseTooLarge(HttpHandler refusal);

    /// Listens on the address and port (0 picks a free one) and serves until Stop; returns the port. Throws
    /// std::runtime_error when it cannot listen there.
    int Listen(const std::string& address, int port);
    /// Closes every connection and waits for the handlers that are running.
    void Stop();

    /// What the connections share, which only the source knows.
    struct Core;

private:
    std::unique_ptr<Core> m_core;
};

}  // namespace tw::Server
