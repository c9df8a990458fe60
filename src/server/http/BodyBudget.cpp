/*
 * Counts the bytes lent to bodies under a budget for each peer and one for all; a refused Take
 * queues its retry, which a later Give calls.
 */
#include "server/http/BodyBudget.h"

namespace tw::Server {

bool BodyBudget::Take(const std::string& peer, size_t bytes, std::function<void()> retry) {
    const std::lock_guard lock(m_mutex);
    const auto held = m_held.find(peer);
    const size_t ofPeer = held == m_held.end() ? 0 : held->second;
    // With a budget of 100, a peer holding 0 may take 150, but one holding 50 may not take 60.
    const bool fitsPeer = ofPeer == 0 || ofPeer + bytes <= m_perPeer;
    const bool fitsAll = m_heldInAll == 0 || m_heldInAll + bytes <= m_inAll;
    if (!fitsPeer || !fitsAll) {
        m_waiters.push_back({peer, fitsPeer, std::move(retry)});
        return false;
    }
    m_held[peer] += bytes;
    m_heldInAll += bytes;
    return true;
}

void BodyBudget::Give(const std::string& peer, size_t bytes) {
    std::vector<std::function<void()>> woken;
    {
        const std::lock_guard lock(m_mutex);
        const auto held = m_held.find(peer);
        if (held == m_held.end()) return;
        held->second -= std::min(bytes, held->second);
        m_heldInAll -= std::min(bytes, m_heldInAll);
        if (held->second == 0) m_held.erase(held);
        std::erase_if(m_waiters, [&](Waiter& waiter) {
            if (waiter.peer != peer && !waiter.isForAll) return false;
            woken.push_back(std::move(waiter.retry));
            return true;
        });
    }
    // Called after the lock is released, since a retry that calls Take locks the same mutex, which
    // is not recursive.
    for (const auto& retry : woken) retry();
}

size_t BodyBudget::HeldInAll() const {
    const std::lock_guard lock(m_mutex);
    return m_heldInAll;
}

}  // namespace tw::Server
