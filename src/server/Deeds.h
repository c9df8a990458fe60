// What a lord has done that his holdings do not show, as the server saw it: the counts that the routes keep as they
// run, his check-ins by area and how deep each expedition went. The missions' claims are judged against these.
#pragma once

#include <cstdint>

#include "base/Json.h"

namespace tw::Server {

class Account;

/// The counts that the routes keep of the lord's deeds, at 0 of their holdings kind.
struct DeedCounts {
    int limitBreaks = 0;  ///< Commanders' limit breaks, as the devices count them: the plain ones.
    int likesGiven = 0;
    FIELDS(limitBreaks, likesGiven);
};

DeedCounts DeedsOf(const Account& account);
/// Adds to one count of the lord's deeds.
void CountDeed(Account& account, int DeedCounts::*deed, int by = 1);

/// How often the lord has checked in at one area, and the day of the last speciality it gave him; by area id.
struct CheckinRecord {
    int count = 0;
    int64_t awardedOn = 0;  ///< The day's start in ticks, 0 before the first.
    FIELDS(count, awardedOn);
};

/// How deep the lord's expeditions of each search went, by search id.
inline constexpr const char* kSearchHistory = "searchhistory";
/// The depth of a search whose every stage has been passed: the search is cleared.
inline constexpr int kClearedSearchDepth = 5;
bool IsSearchCleared(const Account& account, int searchId);

/// The lord has claimed the mission's clear.
bool IsMissionCleared(const Account& account, int missionId);
/// The lord has checked in at the area's number, as the devices compare areas; an id without a row is not visited.
bool IsAreaVisited(const Account& account, int areaId);

}  // namespace tw::Server
