#include "server/http/Turns.h"

#include <algorithm>

namespace tw::Server {

RequestTurns::RequestTurns(Clock clock, int readers) : m_clock(std::move(clock)) {
    m_readers.capacity = std::max(1, readers);
}

RequestTurns::Turn::Turn(RequestTurns& turns, std::string sender, StoreUse use, std::string account)
    : m_turns(turns),
      m_sender(std::move(sender)),
      m_account(account.empty() ? m_sender : std::move(account)),
      m_use(use) {
    std::unique_lock lock(m_turns.m_mutex);
    std::deque<Turn*>& own = m_turns.m_senders[m_sender];
    own.push_back(this);
    // A sender's later request joins its line when the one before it ends.
    if (own.size() == 1) {
        m_turns.Join(*this);
        m_turns.Serve(m_turns.LineOf(m_use));
    }
    m_turns.WaitToBeServed(lock, *this);
}

RequestTurns::Turn::~Turn() {
    const std::lock_guard lock(m_turns.m_mutex);
    m_turns.Leave(*this);
    const auto own = m_turns.m_senders.find(m_sender);
    own->second.pop_front();
    if (own->second.empty()) {
        m_turns.m_senders.erase(own);
    } else {
        Turn& next = *own->second.front();
        m_turns.Join(next);
        if (next.m_use != m_use) m_turns.Serve(m_turns.LineOf(next.m_use));
    }
    m_turns.Serve(m_turns.LineOf(m_use));
}

void RequestTurns::Turn::Writes() {
    if (m_use == StoreUse::Writes) return;
    std::unique_lock lock(m_turns.m_mutex);
    m_turns.Leave(*this);
    m_turns.Serve(m_turns.m_readers);
    m_use = StoreUse::Writes;
    m_isServed = false;
    m_turns.Join(*this);
    m_turns.Serve(m_turns.m_writer);
    m_turns.WaitToBeServed(lock, *this);
}

void RequestTurns::Join(Turn& turn) {
    Line& line = LineOf(turn.m_use);
    const auto ahead = line.ahead.find(turn.m_account);
    turn.m_tag = std::max(line.stands, ahead != line.ahead.end() ? ahead->second : Nanoseconds{});
    turn.m_order = m_nextOrder++;
    line.waiting.emplace(Place{turn.m_tag, turn.m_order}, &turn);
}

void RequestTurns::Leave(Turn& turn) {
    Line& line = LineOf(turn.m_use);
    --line.serving;
    const Nanoseconds held = std::max(m_clock() - turn.m_began, Nanoseconds{});
    // The time is added to what the account has had, so that an account's requests served side by side, as those of
    // several devices of one address, count in full.
    Nanoseconds& ahead = line.ahead[turn.m_account];
    ahead = std::max(ahead, turn.m_tag) + held;
    // A sender whom the line has caught up with would join level with it anyway, and is forgotten; but only once the
    // map has doubled since it was last swept, so that a turn costs the same however many senders there are.
    if (line.ahead.size() >= line.sweepAt) {
        std::erase_if(line.ahead, [&](const auto& sender) { return sender.second <= line.stands; });
        line.sweepAt = std::max(kLeastSweep, 2 * line.ahead.size());
    }
}

void RequestTurns::Serve(Line& line) {
    while (line.serving < line.capacity && !line.waiting.empty()) {
        const auto first = line.waiting.begin();
        Turn& turn = *first->second;
        line.waiting.erase(first);
        ++line.serving;
        line.stands = std::max(line.stands, turn.m_tag);
        turn.m_isServed = true;
        // Told while the lock is held, since the turn may end, and its request with it, as soon as it is free.
        turn.m_served.notify_one();
    }
}

void RequestTurns::WaitToBeServed(std::unique_lock<std::mutex>& lock, Turn& turn) {
    turn.m_served.wait(lock, [&] { return turn.m_isServed; });
    turn.m_began = m_clock();
}

size_t RequestTurns::Waiting() const {
    const std::lock_guard lock(m_mutex);
    size_t waiting = m_readers.waiting.size() + m_writer.waiting.size();
    for (const auto& [sender, own] : m_senders) waiting += own.size() - 1;
    return waiting;
}

}  // namespace tw::Server
