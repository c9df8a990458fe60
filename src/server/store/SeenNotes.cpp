#include "server/store/SeenNotes.h"

#include <algorithm>

#include "server/store/Players.h"
#include "server/store/Store.h"

namespace tw::Server {

void SeenNotes::Note(int player, const DateTime& now) {
    constexpr TimeSpan kSeenStep = TimeSpan::FromMinutes(1);
    const std::lock_guard lock(m_mutex);
    // The players noted more than a minute ago would be noted afresh anyway: they go once there are many.
    if (m_noted.size() >= m_forgetAt) {
        std::erase_if(m_noted, [&](const auto& note) { return now.Ticks() - note.second >= kSeenStep.Ticks(); });
        m_forgetAt = std::max(kFewNoted, 2 * m_noted.size());
    }
    int64_t& noted = m_noted[player];
    if (noted != 0 && now.Ticks() - noted < kSeenStep.Ticks()) return;
    noted = now.Ticks();
    m_due[player] = noted;
}

SeenNotes::Writing::Writing(SeenNotes& notes, Store& store) : m_notes(notes) {
    {
        const std::lock_guard lock(m_notes.m_mutex);
        m_written.swap(m_notes.m_due);
    }
    try {
        for (const auto& [player, ticks] : m_written) NoteSeen(store, player, DateTime::FromTicks(ticks));
    } catch (...) {
        const std::lock_guard lock(m_notes.m_mutex);
        m_notes.m_due.merge(m_written);
        throw;
    }
}

SeenNotes::Writing::~Writing() {
    if (m_isKept || m_written.empty()) return;
    // A later note of the same player stands in for this one.
    const std::lock_guard lock(m_notes.m_mutex);
    m_notes.m_due.merge(m_written);
}

}  // namespace tw::Server
