// The store serves one request at a time. Its turns are shared fairly between the senders by the time that each has
// had of the store, so that no player slows another: a sender's requests are served one after the other, and among
// the senders waiting, the one who has had the least of the store lately goes first.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace tw::Server {

/// The line for the store. Each request is tagged as it joins: its sender's store time so far, counted from where the
/// line stands, so that a sender who has been away starts level with the line rather than ahead of it; the lowest tag
/// goes first, and requests of the same tag in the order asked. A sender who keeps the store busy with costly requests
/// thus waits while others have their share of it, and another player's request waits for no more than the request
/// in the store and those that have had less of it than he.
class RequestTurns {
public:
    using Nanoseconds = std::chrono::nanoseconds;
    /// What measures the time that a request holds the store.
    using Clock = std::function<Nanoseconds()>;

    explicit RequestTurns(Clock clock = SteadyNow) : m_clock(std::move(clock)) {}

    /// The store's turn of one request, held while it lives. A sender who has a request waiting or being served waits
    /// for it before his next joins the line; so eight connections of one player wait for each other.
    class Turn {
    public:
        Turn(RequestTurns& turns, std::string sender);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        RequestTurns& m_turns;
        std::string m_sender;
        Nanoseconds m_tag{};
        Nanoseconds m_began{};
    };

    /// How many requests wait in the line, not counting the one in the store.
    size_t Waiting() const;

private:
    static Nanoseconds SteadyNow() { return std::chrono::steady_clock::now().time_since_epoch(); }

    using Place = std::pair<Nanoseconds, uint64_t>;  ///< A tag, and the order asked among equal tags.

    Clock m_clock;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::set<std::string> m_inLine;  ///< The senders whose request waits or is served.
    std::set<Place> m_waiting;
    bool m_isBusy = false;
    /// The tag of the request served last: where the line stands.
    Nanoseconds m_lineStands{};
    /// Where each sender's store time runs ahead of the line; the others stand level with it.
    std::map<std::string, Nanoseconds, std::less<>> m_ahead;
    uint64_t m_nextOrder = 0;
};

}  // namespace tw::Server
