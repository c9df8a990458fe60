/*
 * Serves requests one at a time: a Turn's constructor blocks until its request may use the store,
 * and its destructor charges the time held to the sender and wakes those who wait.
 */
#include "server/Turns.h"

#include <algorithm>

namespace tw::Server {

RequestTurns::Turn::Turn(RequestTurns& turns, std::string sender) : m_turns(turns), m_sender(std::move(sender)) {
    std::unique_lock lock(m_turns.m_mutex);
    m_turns.m_changed.wait(lock, [&] { return !m_turns.m_inLine.contains(m_sender); });
    m_turns.m_inLine.insert(m_sender);
    const auto ahead = m_turns.m_ahead.find(m_sender);
    // With the line at 50, a sender charged up to 80 is tagged 80, and one without an entry 50.
    m_tag = std::max(m_turns.m_lineStands, ahead != m_turns.m_ahead.end() ? ahead->second : Nanoseconds{});
    const Place place{m_tag, m_turns.m_nextOrder++};
    m_turns.m_waiting.insert(place);
    m_turns.m_changed.wait(lock, [&] { return !m_turns.m_isBusy && *m_turns.m_waiting.begin() == place; });
    m_turns.m_waiting.erase(place);
    m_turns.m_isBusy = true;
    m_turns.m_lineStands = m_tag;
    m_began = m_turns.m_clock();
}

RequestTurns::Turn::~Turn() {
    {
        const std::lock_guard lock(m_turns.m_mutex);
        const Nanoseconds held = std::max(m_turns.m_clock() - m_began, Nanoseconds{});
        m_turns.m_ahead[m_sender] = m_tag + held;
        // A sender whom the line has caught up with would join level with it anyway.
        std::erase_if(m_turns.m_ahead, [&](const auto& sender) { return sender.second <= m_turns.m_lineStands; });
        m_turns.m_isBusy = false;
        m_turns.m_inLine.erase(m_sender);
    }
    // Wakes all, since one condition variable serves two waits: for the sender's earlier request
    // and for the lowest place.
    m_turns.m_changed.notify_all();
}

size_t RequestTurns::Waiting() const {
    const std::lock_guard lock(m_mutex);
    return m_waiting.size();
}

}  // namespace tw::Server
