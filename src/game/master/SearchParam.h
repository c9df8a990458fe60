// The search expeditions: when each is offered, and what each of its routes takes and promises.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "game/master/MasterTable.h"

namespace tw {

struct SearchParam : MasterTable<struct SearchRow> {
    enum eID : int { eInvalid = -1, eMax = 1014 };

    static constexpr int APPEAR_SEARCH_ID_NUM = 5;
    static constexpr int APPEAR_MISSION_ID_NUM = 5;
    static constexpr int APPEAR_AREA_ID_NUM = 5;
    /// Routes of one search.
    static constexpr int SEARCH_COUNT_MAX = 5;
    /// Battles that may be met on one route.
    static constexpr int BATTLE_PARAM_ID_NUM = 5;
    static constexpr int BATTLE_OFFSET_COL = 6;
    static constexpr int REWARD_OFFSET_COL = 12;

    enum eColumn {
        e_Enum,
        e_EnumValue,
        e_Name,
        e_DispFlg,
        e_SearchID1,
        e_MissionID1 = 9,
        e_AreaID1 = 14,
        e_Day1 = 19,
        e_LimitPeriodID = 26,
        e_LimitStartDateTime,
        e_LimitEndDateTime,
        e_DispTime,
        e_DailyStartDateTime,
        e_DailyEndDateTime,
        e_TimeLimit,
        e_Probability1,
        e_SearchTime1 = 38,
        e_CPUBattleID1_1 = 43,
        e_RewardZeni1 = 73,
        e_SubTitle1 = 133,
        e_InfoText = 138,
        eMax_Column = 139,
    };

    struct SearchBattleData {
        /// 0 or less is empty.
        std::array<int, BATTLE_PARAM_ID_NUM> m_BattleID{};
        /// Only tested for being above 0; the server picks the battle.
        int m_BattleRate = 0;
    };

    /// One route, with what it promises. What the player receives is the server's to say.
    struct RootData {
        int m_Probability = 0;
        /// Minutes.
        int m_SearchTime = 0;
        SearchBattleData m_BattleData;
        int m_RewardZeni = 0, m_RewardRice = 0, m_RewardEXP = 0, m_RewardFreeGacha = 0, m_RewardCardID = 0;
        int m_RewardBuildingID = 0, m_RewardBGID = 0, m_RewardEffectID = 0, m_RewardRyo = 0, m_CardExp = 0;
        int m_RewardGearID = 0, m_RewardPoint = 0;
    };

    /// A new list of the ids, in file order.
    static std::vector<int> GetKeyList() { return GetKeys(); }
};

struct SearchRow {
    int m_ID = 0;
    std::string m_Name;
    bool m_bDispFlg = false;
    /// Searches to clear, missions to accomplish and areas to visit first; below 1 is empty.
    std::vector<int> m_SearchIDList;
    std::vector<int> m_MissionIDList;
    std::vector<int> m_AreaIDList;
    bool m_bUseDay = false;
    /// Sunday first.
    std::array<bool, 7> m_DayArray{};
    /// 1 or more: offered only strictly inside the period.
    int m_LimitPeriodID = 0;
    DateTime m_LimitStartDateTime;
    DateTime m_LimitEndDateTime;
    bool m_UseDailyTime = false;
    /// Only their times of day count for the offer.
    DateTime m_DailyStartAt;
    DateTime m_DailyEndAt;
    /// Seconds on offer from when it is first offered; negative for no limit.
    int m_TimeLimit = 0;
    std::vector<SearchParam::RootData> m_RootDataList;
    std::vector<std::string> m_SubTitle;
    std::string m_InfoText;

    bool IsTimeLimit() const { return m_TimeLimit >= 0; }
    /// Route 1 to 5.
    const SearchParam::RootData& Root(int level) const { return m_RootDataList.at(level - 1); }
};

}  // namespace tw
