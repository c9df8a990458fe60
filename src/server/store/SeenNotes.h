// When each player's device last asked anything (players.seen, moved a minute at a time), noted off the readers' path:
// each request notes it here, and each request through the writer writes what is due in its transaction, and keeps it
// if the transaction is kept. Only a request that writes reads the notes (a login, the start of a timed field), so it
// sees them all.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "base/DateTime.h"

namespace tw::Server {

class Store;

class SeenNotes {
public:
    /// Notes that the player's device asked something now; a note comes due a minute after his last.
    void Note(int player, const DateTime& now);

    /// Writes what is due in the writer's transaction that the thread holds; unless it is kept, all stays due.
    class Writing {
    public:
        Writing(SeenNotes& notes, Store& store);
        ~Writing();
        Writing(const Writing&) = delete;
        Writing& operator=(const Writing&) = delete;
        /// The transaction has committed.
        void Kept() { m_isKept = true; }

    private:
        SeenNotes& m_notes;
        std::unordered_map<int, int64_t> m_written;
        bool m_isKept = false;
    };

private:
    std::mutex m_mutex;
    /// When each player was last noted, in ticks; and the notes not yet written.
    std::unordered_map<int, int64_t> m_noted;
    std::unordered_map<int, int64_t> m_due;
    static constexpr size_t kFewNoted = 4096;
    /// How many may be noted before those of more than a minute ago are forgotten.
    size_t m_forgetAt = kFewNoted;
};

}  // namespace tw::Server
