// The threads that serve the server's connections, and what a connection may hold of them.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

namespace httplib {
class Server;
class TaskQueue;
}  // namespace httplib

namespace tw::Server {

/// The most connections served at once; more wait for a thread.
inline constexpr size_t kMostConnections = 512;
/// The most connections of one address served at once, a quarter of the threads: more are closed at once, so that
/// one peer cannot take every thread. A device uses a few; a test's crowd of clients on one machine, a hundred.
inline constexpr size_t kMostConnectionsPerPeer = kMostConnections / 4;
/// How long a request's head may take from its first byte to its end. A device sends it at once; a client that sends
/// it slowly, or never ends it, would otherwise hold its thread for as long as it likes.
inline constexpr std::chrono::seconds kHeadTime{5};

/// A queue of connections, each served on a thread that another connection has let go or on a new one. A client
/// keeps its connection open between requests, holding its thread for the keep-alive, so a pool of fixed size runs
/// out of threads while new requests wait. Threads are made as they are needed, up to kMostConnections, and kept.
httplib::TaskQueue* NewConnectionPool();

/// The HTTP server, which serves each connection under the bounds above: a peer's share of the threads, the head's
/// time, and the keep-alive's count and wait.
std::unique_ptr<httplib::Server> NewHttpServer();

}  // namespace tw::Server
