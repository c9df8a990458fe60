// When a search is on offer to a lord: inside its period, daily window and days, and once the searches, missions and
// areas that it names first are behind him. The device lists the searches by this rule, and the server admits a start
// by it, each with what it keeps of the lord's progress.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "base/DateTime.h"
#include "game/master/SearchParam.h"

namespace tw {

/// What the lord has done that opens searches, as the one who asks keeps it.
struct SearchProgress {
    std::function<bool(int searchId)> isCleared;
    std::function<bool(int missionId)> isAccomplished;
    /// By area id: the lord has checked in at the area's number.
    std::function<bool(int areaId)> isVisited;
};

namespace search_offer {

/// Japan time of day, in seconds.
inline int SecondsOfDay(DateTime time) {
    return time.Hour() * 3600 + time.Minute() * 60 + time.Second();
}

/// Every id of the list that is 1 or more passes the test; below 1 is an empty entry.
inline bool AllNamed(const std::vector<int>& ids, const std::function<bool(int)>& test) {
    return std::ranges::all_of(ids, [&](int id) { return id < 1 || test(id); });
}

}  // namespace search_offer

/// The period and the daily window, both ends excluded. A window across midnight never opens.
inline bool IsEnableTimeLimit(const SearchRow& row, DateTime now) {
    if (row.m_LimitPeriodID >= 1 && !(row.m_LimitStartDateTime < now && now < row.m_LimitEndDateTime)) return false;
    if (!row.m_UseDailyTime) return true;
    const int at = search_offer::SecondsOfDay(now);
    return search_offer::SecondsOfDay(row.m_DailyStartAt) < at && at < search_offer::SecondsOfDay(row.m_DailyEndAt);
}

/// On one of the row's days of the week, or any day when it names none.
inline bool IsEnableDay(const SearchRow& row, DateTime now) {
    return !row.m_bUseDay || row.m_DayArray[now.DayOfWeek()];
}

/// The searches to clear, the missions to accomplish and the areas to visit, each list in column order.
inline bool IsEnablePrerequisites(const SearchRow& row, const SearchProgress& progress) {
    return search_offer::AllNamed(row.m_SearchIDList, progress.isCleared) &&
           search_offer::AllNamed(row.m_MissionIDList, progress.isAccomplished) &&
           search_offer::AllNamed(row.m_AreaIDList, progress.isVisited);
}

/// All of the above, and the row shown at all. The offer's own time limit is the lister's to keep, from when the
/// lord was first offered the search.
inline bool IsSearchOnOffer(const SearchRow& row, DateTime now, const SearchProgress& progress) {
    return IsEnableTimeLimit(row, now) && IsEnablePrerequisites(row, progress) && IsEnableDay(row, now) &&
           row.m_bDispFlg;
}

}  // namespace tw
