// A small world for the mission and search rules: tables written line by line, a settable clock, and a fresh lord.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "base/DateTime.h"
#include "game/api/PlayerApi.h"
#include "game/core/LocalClock.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/search/SearchManager.h"
#include "game/master/MissionParam.h"
#include "game/master/SearchParam.h"
#include "platform/Clock.h"
#include "support/FreshLord.h"
#include "support/MasterData.h"
#include "support/TableText.h"

namespace tw {

using Cells = std::map<int, std::string>;

inline constexpr int kTurnAnyWay = 999;  ///< A condition that nothing judges.

/// A mission row with no limits: no prerequisites, specialities or time limit unless `cells` sets them.
inline std::string MissionLine(int id, int condition, Cells cells = {}) {
    Cells line = {{0, "eMission"},
                  {1, std::to_string(id)},
                  {2, "任務" + std::to_string(id)},
                  {3, std::to_string(condition)},
                  {4, "1"},
                  {5, "1"},
                  {MissionParam::e_TimeLimit, "-1"}};
    for (int column = MissionParam::e_MissionID1; column < MissionParam::e_MissionID1 + 10; ++column)
        line[column] = "-1";
    // Empty area cells read as 0, which is an area id; the tables write -1.
    for (int column = MissionParam::e_LocationAreaID1; column < MissionParam::e_LocationTotalMove; ++column)
        line[column] = "-1";
    for (auto& [column, text] : cells) line[column] = text;
    return TableLine(line);
}

/// A search of five routes of `minutes` each, offered always.
inline std::string SearchLine(int id, int minutes, Cells cells = {}) {
    Cells line = {{0, "eSearch"},
                  {1, std::to_string(id)},
                  {2, "探索" + std::to_string(id)},
                  {3, "1"},
                  {SearchParam::e_TimeLimit, "-1"}};
    for (int route = 0; route < 5; ++route) line[SearchParam::e_SearchTime1 + route] = std::to_string(minutes);
    for (auto& [column, text] : cells) line[column] = text;
    return TableLine(line);
}

class MissionWorld : public testing::Test {
protected:
    MissionWorld() {
        GlobalData::GetInstance() = {};
        SetNow(kMonday);
    }
    ~MissionWorld() override { Clock::Release(); }

    /// 2026-12-14 was a Monday.
    static inline const DateTime kMonday = DateTime(2026, 12, 14, 10, 0, 0);

    static void SetNow(DateTime japanTime) {
        Clock::Freeze(japanTime - kJapanOffset);
        LocalClock::SetServerTime(japanTime);
        LocalClock::ResetCheckingTimeDifference();
    }
    static void Advance(TimeSpan span) { SetNow(LocalClock::GetNowTime() + span); }

    static void OpenSearches() {
        RDHPlayerLogin login;
        login.flag = 1 << 10;
        GlobalData::GetInstance().SetPlayerLogin(login);
    }

    MissionManager& Missions() { return UserDataManager::Instance().GetMissionManager(); }
    SearchManager& Searches() { return UserDataManager::Instance().GetSearchManager(); }
    int State(int id) { return Missions().GetSuccessState(id); }

    FreshLord m_lord;
};

}  // namespace tw
