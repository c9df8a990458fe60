// What a lord has done that his holdings do not show, as the server saw it: the counts that the routes keep as they
// run, his check-ins by area, how deep each expedition went and the battles against the computer that he has won. The
// missions' claims are judged against these.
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

/// A battle against the computer that the lord has won, kept once for each row of the computer's battles, by its id,
/// from the first win that the server saw: the win that a claim of what it brought shows, or the device's report of it.
/// It counts the wins of the row, each battle begun and won once, up to the most wins that a mission asks of the
/// battles that it lists; a record kept before the wins were counted stands for one.
struct CpuBattleWin {
    int64_t firstWonTicks = 0;
    int wins = 1;
    FIELDS(firstWonTicks, wins);
};
inline constexpr const char* kCpuBattlesWon = "cpuwon";
/// Counts one more win of the row; the caller counts each battle begun once, however often its win is told.
void NoteCpuBattleWon(Account& account, int battleId, int64_t nowTicks);
bool HasWonCpuBattle(const Account& account, int battleId);
/// The wins of the row that the server has counted, at most the most that a mission asks of its battles.
int CpuBattleWins(const Account& account, int battleId);
/// Whether he has won any battle against the computer.
bool HasWonAnyCpuBattle(const Account& account);

}  // namespace tw::Server
