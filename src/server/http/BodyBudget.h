// What the bodies being read may hold of the server's memory, each peer's and all of them together.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tw::Server {

/// A count of the bytes that bodies being read have been given, by the peer that sends them, under two budgets: one
/// for each peer, so that one peer's slow bodies cannot take the memory from the others, and one for all of them, so
/// that many peers cannot take it all together. A body is given its whole length before its first byte is read; one
/// that would pass a budget waits, unread, until bodies of its peer or of any peer give theirs back. A body that a
/// peer sends while it holds nothing is given its length however long, while all of them fit, so that every body may
/// be read in the end.
class BodyBudget {
public:
    BodyBudget(size_t perPeer, size_t inAll) : m_perPeer(perPeer), m_inAll(inAll) {}

    /// Whether the bytes were given. When they were not, `retry` is called once some are given back that may make
    /// room, on the thread that gives them back; it should ask again.
    bool Take(const std::string& peer, size_t bytes, std::function<void()> retry);
    void Give(const std::string& peer, size_t bytes);

    size_t HeldInAll() const;

private:
    struct Waiter {
        std::string peer;
        bool isForAll = false;  ///< It waits for the budget of all peers, not only for its own peer's.
        std::function<void()> retry;
    };

    const size_t m_perPeer;
    const size_t m_inAll;
    mutable std::mutex m_mutex;
    std::map<std::string, size_t, std::less<>> m_held;
    size_t m_heldInAll = 0;
    std::vector<Waiter> m_waiters;
};

}  // namespace tw::Server
