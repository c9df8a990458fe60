// The store's turns. Reads go beside each other, on as many reader connections as the store keeps; writes go through
// its one writer, one at a time, on the writer's own thread, which runs them back to back and so never waits for a
// woken request to start. The turns of each are shared fairly between the senders by the time that each has had of
// them, so that no player slows another: a sender's requests are served one after the other, in the order asked, and
// among the senders waiting, the one who has had the least lately goes first. A turn that ends hands the store to the
// one request that it serves next, and wakes nobody else.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <semaphore>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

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

    /// Who asks for a turn, and for which line.
    struct Asker {
        std::string sender;
        StoreUse use = StoreUse::Writes;
        /// Whom the time that the request holds the store is counted to: the sender himself where it is empty. So
        /// the devices of one address before their login, each a sender, share one address's time, and a flood of
        /// them has no more of the store than one player.
        std::string account = {};
    };
    /// A request's work in its turn, given the use that it is served as. Served as a reader, it returns false where
    /// it found that it must write: it is then served again through the writer, with the time that it has had
    /// counted, and its sender's next request still waits for it.
    using Work = std::function<bool(StoreUse)>;

    /// `readers` requests that only read may be served at once, as many as the store has reader connections.
    explicit RequestTurns(Clock clock = SteadyNow, int readers = Store::kReaders);
    /// Waits for the write being run; the server has stopped asking by then.
    ~RequestTurns();
    RequestTurns(const RequestTurns&) = delete;
    RequestTurns& operator=(const RequestTurns&) = delete;

    /// Runs the work in its turn and returns once it has run, throwing what it threw. A read runs on the caller's
    /// thread, a write on the writer's. A sender who has a request waiting or being served waits for it before his
    /// next joins a line; so eight connections of one player wait for each other, and each is served in the order in
    /// which it asked.
    void Serve(const Asker& asker, const Work& work);

    /// How many requests wait for a turn, in a line or behind their own sender's, not counting those being served.
    size_t Waiting() const;

    /// Runs the writes given, one after the other, as one: where it throws, none of them is kept.
    using Together = std::function<void(const std::function<void()>& writes)>;
    /// Has the writes that wait together, up to kMostTogether, run as one by `together`, so that a crowd's writes share
    /// what each would cost alone; a write that waits alone is run alone.
    void RunWritesTogether(Together together);
    static constexpr size_t kMostTogether = 16;

private:
    static Nanoseconds SteadyNow() { return std::chrono::steady_clock::now().time_since_epoch(); }

    struct Turn;
    /// A sender's requests, in the order asked, each holding the next: the first waits in a line or is served, the
    /// others wait for it. Kept while the sender is away, so that his next request costs no memory of its own.
    struct SenderTurns {
        Turn* first = nullptr;
        Turn* last = nullptr;
    };

    /// One request's place, from the moment it asks until its work has run.
    struct Turn {
        const Asker& asker;
        const Work& work;
        StoreUse use;
        Nanoseconds tag{};
        uint64_t order = 0;
        Nanoseconds began{};
        /// When a write's work ended: the writes run together leave the writer together.
        std::optional<Nanoseconds> ended;
        bool isServed = false;  ///< Given a reader, or taken up by the writer.
        bool isDone = false;    ///< Run by the writer.
        std::exception_ptr failure;
        /// Woken only when this request is given the store, or its write has run; it then looks again.
        std::counting_semaphore<> wake{0};
        /// Wakes that another thread has still to give, which the request waits for before it goes.
        std::atomic<int> wakesOnTheWay = 0;
        std::thread::id asking = std::this_thread::get_id();
        SenderTurns* own = nullptr;
        Turn* nextOfSender = nullptr;
        const std::string& Account() const { return asker.account.empty() ? asker.sender : asker.account; }
    };

    static constexpr size_t kLeastSweep = 64;
    /// Whether the turn goes after the other: by its tag, and among equal tags by the order asked.
    static bool IsLater(const Turn* turn, const Turn* other) {
        return std::pair(turn->tag, turn->order) > std::pair(other->tag, other->order);
    }

    struct Line {
        int capacity = 1;
        int serving = 0;
        /// A heap, whose front goes first.
        std::vector<Turn*> waiting;
        /// The tag of the request served last: where the line stands.
        Nanoseconds stands{};
        /// Where each account's time runs ahead of the line; the others stand level with it.
        std::unordered_map<std::string, Nanoseconds> ahead;
        /// The size of `ahead` at which those that the line has caught up with are next swept out.
        size_t sweepAt = kLeastSweep;
    };
    Line& LineOf(StoreUse use) { return use == StoreUse::Reads ? m_readers : m_writer; }
    /// Puts the turn in its line, tagged by its sender's time there, and serves the line.
    void Join(Turn& turn);
    /// Takes the first waiting of the line, whose work begins now.
    Turn& TakeFirst(Line& line);
    /// Ends the turn's hold of its line, and counts the time that it held it.
    void Leave(Turn& turn);
    /// Ends the request: its sender's next joins its line.
    void Finish(Turn& turn);
    /// Gives the readers' free places to the first waiting, or wakes the writer where it waits for work.
    void Serve(Line& line);
    /// Runs a reader's work on the caller's thread, with the lock let go meanwhile; whether it is done.
    bool ReadIn(std::unique_lock<std::mutex>& lock, Turn& turn);
    /// Notes that the turn is to be woken, once the lock is let go: woken while it is held, a request would only wait
    /// for it, and wake its holder again as it was let go.
    void Wake(Turn& turn);
    /// Lets go of the lock, then wakes the requests and the writer that the turns have called meanwhile.
    void LetGo(std::unique_lock<std::mutex>& lock);
    /// The writer's thread: it runs the writes waiting, in their order, until the turns are destroyed.
    void Write();
    /// Runs the writes taken up, together where there are several.
    void RunWrites(const std::vector<Turn*>& writes);
    static void RunWrite(Turn& turn, const Clock& clock);

    Clock m_clock;
    mutable std::mutex m_mutex;
    Line m_readers;
    Line m_writer;
    std::unordered_map<std::string, SenderTurns> m_senders;
    /// The count of senders at which those with no request are next swept out.
    size_t m_sweepSendersAt = kLeastSweep;
    uint64_t m_nextOrder = 0;
    std::vector<Turn*> m_toWake;
    Together m_together;
    /// The writes that the writer runs now.
    std::vector<Turn*> m_writing;
    bool m_isWriterIdle = false;
    bool m_isWriterToWake = false;
    bool m_isStopping = false;
    std::condition_variable m_writerWakes;
    std::thread m_writerThread;
};

}  // namespace tw::Server
