/*
 * Keeps the scheduled notices in one list for the process, at most one for each id.
 */
#include "platform/services/Notifications.h"

#include <algorithm>

#include "platform/Clock.h"

namespace tw::Notifications {
namespace {

std::vector<Scheduled>& All() {
    static std::vector<Scheduled> scheduled;
    return scheduled;
}

}  // namespace

void SetNotification(const Notice& notice) {
    CancelNotification(notice.id);
    // A delay of -500 becomes 0, so the due time is never before now.
    const TimeSpan delay =
        TimeSpan::FromMilliseconds(static_cast<double>(std::max<int64_t>(notice.delayMilliseconds, 0)));
    // A replaced notice moves to the end of the list.
    All().push_back({notice, Clock::UtcNow() + delay});
}

void CancelNotification(int id) {
    std::erase_if(All(), [id](const Scheduled& scheduled) { return scheduled.notice.id == id; });
}

std::vector<Scheduled> GetScheduled() {
    return All();
}

}  // namespace tw::Notifications
