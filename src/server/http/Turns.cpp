#include "server/http/Turns.h"

#include <pthread.h>

#include <algorithm>

namespace tw::Server {

RequestTurns::RequestTurns(Clock clock, int readers) : m_clock(std::move(clock)) {
    m_readers.capacity = std::max(1, readers);
    m_writerThread = std::thread([this] { Write(); });
}

RequestTurns::~RequestTurns() {
    {
        const std::lock_guard lock(m_mutex);
        m_isStopping = true;
    }
    m_writerWakes.notify_one();
    m_writerThread.join();
}

void RequestTurns::Serve(const Asker& asker, const Work& work) {
    Turn turn{.asker = asker, .work = work, .use = asker.use};
    std::unique_lock lock(m_mutex);
    SenderTurns& own = m_senders[asker.sender];
    turn.own = &own;
    (own.last ? own.last->nextOfSender : own.first) = &turn;
    own.last = &turn;
    // A sender's later request joins its line when the one before it ends.
    if (own.first == &turn) Join(turn);
    for (;;) {
        while (!(turn.use == StoreUse::Reads ? turn.isServed : turn.isDone)) {
            LetGo(lock);
            turn.wake.acquire();
            lock.lock();
        }
        if (turn.use == StoreUse::Writes || ReadIn(lock, turn)) break;
        // The reader must write: its time counts, and its sender's next still waits for it.
        turn.use = StoreUse::Writes;
        turn.isServed = false;
        Join(turn);
    }
    LetGo(lock);
    // The turn goes with this call; a wake given now would find it gone.
    while (turn.wakesOnTheWay.load(std::memory_order_acquire) != 0) std::this_thread::yield();
    if (turn.failure) std::rethrow_exception(turn.failure);
}

bool RequestTurns::ReadIn(std::unique_lock<std::mutex>& lock, Turn& turn) {
    LetGo(lock);
    bool isDone = true;
    try {
        isDone = turn.work(StoreUse::Reads);
    } catch (...) {
        turn.failure = std::current_exception();
    }
    lock.lock();
    Leave(turn);
    Serve(m_readers);
    if (isDone) Finish(turn);
    return isDone;
}

void RequestTurns::Write() {
    // Named for those who watch the server's threads: its load is the store's, and tells how much more it can take.
    pthread_setname_np(pthread_self(), "store-writer");
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_writer.waiting.empty()) {
            if (!m_toWake.empty()) {
                LetGo(lock);
                lock.lock();
                continue;
            }
            if (m_isStopping) return;
            m_isWriterIdle = true;
            m_writerWakes.wait(lock);
            m_isWriterIdle = false;
            continue;
        }
        m_writing.clear();
        do {
            m_writing.push_back(&TakeFirst(m_writer));
        } while (m_together && m_writing.size() < kMostTogether && !m_writer.waiting.empty());
        LetGo(lock);
        RunWrites(m_writing);
        lock.lock();
        for (Turn* turn : m_writing) {
            Leave(*turn);
            Finish(*turn);
            turn->isDone = true;
            Wake(*turn);
        }
    }
}

void RequestTurns::RunWrites(const std::vector<Turn*>& writes) {
    const auto each = [&] {
        for (Turn* turn : writes) RunWrite(*turn, m_clock);
    };
    if (writes.size() == 1) return each();
    try {
        m_together(each);
    } catch (...) {
        // None of them was kept, whatever each made of its own.
        const std::exception_ptr failure = std::current_exception();
        for (Turn* turn : writes) {
            if (!turn->failure) turn->failure = failure;
        }
    }
}

void RequestTurns::RunWrite(Turn& turn, const Clock& clock) {
    turn.began = clock();
    try {
        turn.work(StoreUse::Writes);
    } catch (...) {
        turn.failure = std::current_exception();
    }
    turn.ended = clock();
}

void RequestTurns::RunWritesTogether(Together together) {
    const std::lock_guard lock(m_mutex);
    m_together = std::move(together);
}

void RequestTurns::Wake(Turn& turn) {
    if (turn.asking == std::this_thread::get_id()) return;
    turn.wakesOnTheWay.fetch_add(1, std::memory_order_relaxed);
    m_toWake.push_back(&turn);
}

void RequestTurns::LetGo(std::unique_lock<std::mutex>& lock) {
    // The lists trade places, so that neither is made afresh at each turn.
    thread_local std::vector<Turn*> toWake;
    toWake.swap(m_toWake);
    const bool isWriterToWake = std::exchange(m_isWriterToWake, false);
    lock.unlock();
    if (isWriterToWake) m_writerWakes.notify_one();
    for (Turn* turn : toWake) {
        turn->wake.release();
        turn->wakesOnTheWay.fetch_sub(1, std::memory_order_release);
    }
    toWake.clear();
}

void RequestTurns::Join(Turn& turn) {
    Line& line = LineOf(turn.use);
    const auto ahead = line.ahead.find(turn.Account());
    turn.tag = std::max(line.stands, ahead != line.ahead.end() ? ahead->second : Nanoseconds{});
    turn.order = m_nextOrder++;
    line.waiting.push_back(&turn);
    std::ranges::push_heap(line.waiting, IsLater);
    Serve(line);
}

RequestTurns::Turn& RequestTurns::TakeFirst(Line& line) {
    std::ranges::pop_heap(line.waiting, IsLater);
    Turn& turn = *line.waiting.back();
    line.waiting.pop_back();
    ++line.serving;
    line.stands = std::max(line.stands, turn.tag);
    turn.isServed = true;
    turn.began = m_clock();
    return turn;
}

void RequestTurns::Leave(Turn& turn) {
    Line& line = LineOf(turn.use);
    --line.serving;
    const Nanoseconds held = std::max(turn.ended.value_or(m_clock()) - turn.began, Nanoseconds{});
    // The time is added to what the account has had, so that an account's requests served side by side, as those of
    // several devices of one address, count in full.
    Nanoseconds& ahead = line.ahead[turn.Account()];
    ahead = std::max(ahead, turn.tag) + held;
    // A sender whom the line has caught up with would join level with it anyway, and is forgotten; but only once the
    // map has doubled since it was last swept, so that a turn costs the same however many senders there are.
    if (line.ahead.size() >= line.sweepAt) {
        std::erase_if(line.ahead, [&](const auto& sender) { return sender.second <= line.stands; });
        line.sweepAt = std::max(kLeastSweep, 2 * line.ahead.size());
    }
}

void RequestTurns::Finish(Turn& turn) {
    SenderTurns& own = *turn.own;
    own.first = turn.nextOfSender;
    if (own.first) return Join(*own.first);
    own.last = nullptr;
    // As with the line's senders ahead of it, only once their count has doubled since they were last swept.
    if (m_senders.size() >= m_sweepSendersAt) {
        std::erase_if(m_senders, [](const auto& sender) { return sender.second.first == nullptr; });
        m_sweepSendersAt = std::max(kLeastSweep, 2 * m_senders.size());
    }
}

void RequestTurns::Serve(Line& line) {
    if (&line == &m_writer) {
        if (m_isWriterIdle && !line.waiting.empty()) m_isWriterToWake = true;
        return;
    }
    while (line.serving < line.capacity && !line.waiting.empty()) Wake(TakeFirst(line));
}

size_t RequestTurns::Waiting() const {
    const std::lock_guard lock(m_mutex);
    size_t waiting = m_readers.waiting.size() + m_writer.waiting.size();
    for (const auto& [sender, own] : m_senders) {
        for (const Turn* behind = own.first ? own.first->nextOfSender : nullptr; behind; behind = behind->nextOfSender)
            ++waiting;
    }
    return waiting;
}

}  // namespace tw::Server
