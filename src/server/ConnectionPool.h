// The threads that serve the server's connections.
#pragma once

#include <cstddef>

namespace httplib {
class TaskQueue;
}

namespace tw::Server {

/// The most connections served at once; more wait for a thread.
inline constexpr size_t kMostConnections = 512;

/// A queue of connections, each served on a thread that another connection has let go or on a new one. A client
/// keeps its connection open between requests, holding its thread for the keep-alive, so a pool of fixed size runs
/// out of threads while new requests wait. Threads are made as they are needed, up to kMostConnections, and kept.
httplib::TaskQueue* NewConnectionPool();

}  // namespace tw::Server
