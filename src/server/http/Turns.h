// The store's turns. Reads go beside each other, on as many reader connections as the store keeps; writes go through
// its one writer, one at a time. The turns of each are shared fairly between the senders by the time that each has had
// of them, so that no player slows another: a sender's requests are served one after the other, in the order asked,
// and among the senders waiting, the one who has had the least lately goes first. A turn that ends hands the store to
// the one request that it serves next, and wakes nobody else.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "server/store/Store.h"

namespace tw::Server {

/// The lines for the store: one for its readers and one for its writer. Each request is tagged as it joins a line:
/// its sender's time in that line so far, counted from where the line stands, so that a sender who has been away
/// starts level with the line rather than ahead of it; the lowest tag goes first, and requests of the same tag in the
/// order asked. A sender who keeps the store busy with costly requests thus waits while others have their share of
/// it, and another player's request waits for no more than the requests being served and those that have had less
/// than he.
class RequestTurns {
public:
    using Nanoseconds = std::chrono::nanoseconds;
    /// What measures the time that a request holds the store.
    using Clock = std::function<Nanoseconds()>;

    /// `readers` requests that only read may be served at once, as many as the store has reader connections.
    explicit RequestTurns(Clock clock = SteadyNow, int readers = Store::kReaders);

    /// The store's turn of one request, held while it lives. A sender who has a request waiting or being served waits
    /// for it before his next joins a line; so eight connections of one player wait for each other, and each is
    /// served in the order in which it asked. The time that the request holds the store is counted to `account`, the
    /// sender himself where it is empty: so the devices of one address before their login, each a sender, share one
    /// address's time, and a flood of them has no more of the store than one player.
    class Turn {
    public:
        Turn(RequestTurns& turns, std::string sender, StoreUse use = StoreUse::Writes, std::string account = {});
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

        /// Leaves the readers' line for the writer's, for a request that began as a reader and found that it must
        /// write: the time it has had counts, and the sender's next request still waits for this one.
        void Writes();

    private:
        friend class RequestTurns;
        RequestTurns& m_turns;
        std::string m_sender;
        std::string m_account;
        StoreUse m_use;
        Nanoseconds m_tag{};
        uint64_t m_order = 0;
        Nanoseconds m_began{};
        bool m_isServed = false;
        /// Woken only when this request is given the store.
        std::condition_variable m_served;
    };

    /// How many requests wait for a turn, in a line or behind their own sender's, not counting those being served.
    size_t Waiting() const;

private:
    static Nanoseconds SteadyNow() { return std::chrono::steady_clock::now().time_since_epoch(); }

    using Place = std::pair<Nanoseconds, uint64_t>;  ///< A tag, and the order asked among equal tags.
    static constexpr size_t kLeastSweep = 64;

    struct Line {
        int capacity = 1;
        int serving = 0;
        std::map<Place, Turn*> waiting;
        /// The tag of the request served last: where the line stands.
        Nanoseconds stands{};
        /// Where each account's time runs ahead of the line; the others stand level with it.
        std::unordered_map<std::string, Nanoseconds> ahead;
        /// The size of `ahead` at which those that the line has caught up with are next swept out.
        size_t sweepAt = kLeastSweep;
    };
    Line& LineOf(StoreUse use) { return use == StoreUse::Reads ? m_readers : m_writer; }
    /// Puts the turn in its line, tagged by its sender's time there.
    void Join(Turn& turn);
    /// Ends the turn's hold of its line, and counts the time that it held it.
    void Leave(Turn& turn);
    /// Gives the line's free places to the first waiting.
    void Serve(Line& line);
    void WaitToBeServed(std::unique_lock<std::mutex>& lock, Turn& turn);

    Clock m_clock;
    mutable std::mutex m_mutex;
    Line m_readers;
    Line m_writer;
    /// Each sender's requests, in the order asked: the first waits in a line or is served, the others wait for it.
    std::unordered_map<std::string, std::deque<Turn*>> m_senders;
    uint64_t m_nextOrder = 0;
};

}  // namespace tw::Server
