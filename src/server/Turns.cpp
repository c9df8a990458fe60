#include "server/Turns.h"

namespace tw::Server {

RequestTurns::Turn::Turn(RequestTurns& turns, std::string sender) : m_turns(turns), m_sender(std::move(sender)) {
    std::unique_lock lock(m_turns.m_mutex);
    m_turns.m_changed.wait(lock, [&] { return !m_turns.m_inLine.contains(m_sender); });
    m_turns.m_inLine.insert(m_sender);
    const uint64_t place = m_turns.m_nextPlace++;
    m_turns.m_changed.wait(lock, [&] { return m_turns.m_served == place; });
}

RequestTurns::Turn::~Turn() {
    {
        const std::lock_guard lock(m_turns.m_mutex);
        ++m_turns.m_served;
        m_turns.m_inLine.erase(m_sender);
    }
    m_turns.m_changed.notify_all();
}

}  // namespace tw::Server
