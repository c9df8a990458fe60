// The missions: what each asks of the lord, when it may start and what it gives. The column numbers double as the
// keys of a mission's progress counters, so they never move.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "game/master/MasterTable.h"

namespace tw {

struct MissionParam : MasterTable<struct MissionRow> {
    enum eID : int { eInvalid = -1 };

    enum eColumn {
        e_Enum,
        e_EnumValue,
        e_Name,
        e_ConditionID,
        e_ConditionLv,
        e_DispFlg,
        e_BuildingID1,
        e_BuildingNum1,
        e_BuildingID5 = 14,
        e_BuildingNum5,
        e_BuildingCooplation,
        e_BuildingPaggy,
        e_BuildingTree,
        e_BuildingFarm,
        e_BuildingStore,
        e_BuildingCommerce,
        e_BuildingSpecial,
        e_BuildingDecorate,
        e_BuildingDirection,
        e_BuildingCastle,
        e_BuildingBG,
        e_BuildingMeal,
        e_BuildingStoneWall,
        e_BuildingHedge,
        e_BuildingRoad,
        e_BuildingWaterCourse,
        e_BuildingRake,
        e_BuildingEvent1,
        e_BuildingEvent10 = 42,
        e_BuildingLv,
        e_TotalBuildingNum,
        e_ParamLevel,
        e_ParamMeal,
        e_ParamCommerce,
        e_ParamProduct,
        e_CardNum,
        e_CardLv,
        e_CardLimitBreakNum,
        e_CardFamily,
        e_CardID1,
        e_FriendNum = 83,
        e_FriendGood,
        e_FriendVisit,
        e_BattleJoin,
        e_BattleWin,
        e_BattleWinOne,
        e_BattleDefeatUnit,
        e_BattleDefeatLancer,
        e_BattleDefeatArcher,
        e_BattleDefeatCavalry,
        e_BattleDefeatGanner,
        e_BattleBuildTower,
        e_BattleDestroyTower,
        e_BattleUseSkill,
        e_LocationSpecialtyID,
        e_LocationAreaID1,
        e_LocationTotalMove = 110,
        e_LocatonCheckInCount,
        e_LocationPrefID,
        e_LocationDistrict,
        e_ClearCPUBattleID1,
        e_ConsecutiveBattleID = 124,
        e_ConsecutiveBattleClearTurn,
        e_ClearSearchID1,
        e_MissionID1 = 131,
        e_SpecialityID1 = 136,
        e_Day1 = 141,
        e_SearchID1 = 148,
        e_RewardReleaceBuildingID = 153,
        e_RewardZeni,
        e_RewardRice,
        e_RewardEXP,
        e_RewardFreeGacha,
        e_RewardCardID,
        e_RewardBuildingID,
        e_RewardBGID,
        e_RewardEffectID,
        e_RewardRyo,
        e_LimitPeriodID,
        e_LimitStartDateTime,
        e_LimitEndDateTime,
        e_TimeLimit,
        e_ScenarioID,
        e_Explain,
        e_EventChara,
        e_BattleDefeatNinja,
        e_BattleDefeatGunCavalry,
        e_RewardBattlePoint,
        e_RewardGearID,
        e_RewardItemID,
        e_GetZeni,
        e_GetKome,
        e_LimitChallengeNum,
        e_IncreaseNum,
        e_Max,
    };

    /// The condition that asks for every battle of the mission's list against the computer won.
    static constexpr int kCpuClearCondition = 601;
    /// The condition that counts the battles of the mission's list against the computer, by their records.
    static constexpr int kCpuRecordCondition = 602;
    /// The battles of the mission's list against the computer; an empty cell lists none.
    static std::vector<int> CpuBattlesOf(const MissionRow& row);
    /// The battles against the computer that the battle table offers while the mission runs: those of its list, for
    /// a mission of won battles.
    static std::vector<int> CpuBattlesOpenedBy(const MissionRow& row);
    /// The raid that the mission opens to the lord while it runs, by the raid's id: that of the first battle of its
    /// list, for a mission that counts its battles' records; 0 for none.
    static int RaidOpenedBy(const MissionRow& row);

    static constexpr int kBuildingPairs = 5;
    static constexpr int kCardEntries = 10;
    static constexpr int kAreaCells = 12;
    static constexpr int kCpuBattles = 10;
    static constexpr int kListSize = 5;
    static constexpr int kDays = 7;

    /// One card that a deck must hold.
    struct CardElem {
        /// The card id divided by 1000. Negative places no requirement; 0 is an empty entry.
        int m_CardItem = 0;
        /// Negative for any rarity.
        int m_CardRarity = 0;
        bool m_CardLimitBreak = false;
    };
};

struct MissionRow {
    int m_ID = 0;
    std::string m_Name;
    int m_ConditionID = 0;
    /// Below it a lord may start the mission only by holding its specialities.
    int m_ConditionLv = 0;
    /// Unlisted missions start and clear, but are never shown, counted or announced.
    bool m_bDispFlg = false;
    /// Building kind numbers and their counts, index by index; 0 or less is empty.
    std::vector<int> m_BuildingIDList;
    std::vector<int> m_BuildingNumList;
    int m_BuildingCooplation = 0, m_BuildingPaddy = 0, m_BuildingTree = 0, m_BuildingFarm = 0, m_BuildingStore = 0;
    int m_BuildingCommerce = 0, m_BuildingSpecial = 0, m_BuildingDecorate = 0, m_BuildingDirection = 0;
    int m_buildingCastle = 0, m_BuildingBG = 0, m_BuildingMeal = 0, m_BuildingHedge = 0, m_BuildingStoneWall = 0;
    int m_BuildingRoad = 0, m_BuildingWaterCourse = 0, m_BuildingRake = 0;
    /// Event buildings 1 to 10.
    std::array<int, 10> m_BuildingEvent{};
    int m_BuildingLv = 0;
    /// Also the number of buildings to remove, for the removal missions.
    int m_TotalBuildingNum = 0;
    /// Also names the mission that reaching a lord level clears.
    int m_ParamLevel = 0;
    int m_ParamMeal = 0, m_ParamCommerce = 0, m_ParamProduct = 0;
    int m_CardNum = 0, m_CardLv = 0, m_CardLimitBreakNum = 0, m_CardFamily = 0;
    /// Always ten entries.
    std::vector<MissionParam::CardElem> m_CardList;
    int m_FriendNum = 0, m_FriendGoodNum = 0, m_FriendVisitNum = 0;
    int m_BattleJoin = 0, m_BattleWin = 0, m_BattleDefeatOne = 0, m_BattleDefeatUnit = 0;
    int m_BattleDefeatLancer = 0, m_BattleDefeatArcher = 0, m_BattleDefeatCavalry = 0, m_BattleDefeatGanner = 0;
    int m_BattleDefeatNinja = 0, m_BattleDefeatGunCavalry = 0;
    int m_BattleBuildTower = 0, m_BattleDestroyTower = 0, m_BattleUseSkill = 0;
    int m_LocationSpecialtyID = 0;
    /// Only the cells of 0 or more.
    std::vector<int> m_LocationAreaIDList;
    /// In kilometres.
    int m_LocationTotalMove = 0;
    int m_LocationCheckInCount = 0;
    int m_LocationPrefID = 0;
    int m_LocationDistrict = 0;
    /// Exactly ten; 0 or less is empty.
    std::vector<int> m_ClearCPUBattleIDList;
    int m_ConsecutiveBattleID = 0;
    int m_ConsecutiveBattleClearTurn = 0;
    /// -1 for the empty cells.
    std::vector<int> m_ClearSearchIDList;
    /// Prerequisites; -1 is empty.
    std::vector<int> m_MissionIDList;
    /// Specialities that let a lord below m_ConditionLv start; -1 is empty.
    std::vector<int> m_SpecialityIDList;
    bool m_bUseDay = false;
    /// Sunday first.
    std::array<bool, MissionParam::kDays> m_DayArray{};
    /// Searches that must be open; -1 for the empty cells.
    std::vector<int> m_SearchIDList;
    int m_RewardReleaceBuildingID = 0;
    int m_RewardZeni = 0, m_RewardRice = 0, m_RewardEXP = 0, m_RewardFreeGacha = 0, m_RewardCardID = 0;
    int m_RewardBuildingID = 0, m_RewardBGID = 0, m_RewardEffectID = 0, m_RewardRyo = 0;
    int m_RewardBattlePoint = 0, m_RewardGearID = 0, m_RewardItemID = 0;
    int m_GetZeni = 0, m_GetKome = 0;
    /// Above 0 for a mission of so many attempts.
    int m_LimitChallengeNum = 0;
    int m_IncreaseNum = 0;
    /// 1 or more: the mission exists only inside the period.
    int m_LimitPeriodID = 0;
    DateTime m_LimitStartDateTime;
    DateTime m_LimitEndDateTime;
    /// Seconds from its start; negative for none.
    int m_TimeLimit = 0;
    int m_ScenarioID = 0;
    std::string m_Explain;
    /// Above 0: who presents the mission while its period lasts.
    int m_EventChara = 0;

    /// Presented by its event character at `now`; unlike the other period tests, the start counts as inside.
    bool IsEventChara(DateTime now) const {
        return m_EventChara > 0 && m_LimitStartDateTime <= now && now < m_LimitEndDateTime;
    }
    int GetEventChara() const { return m_EventChara; }
    int GetBuildingEvent(int number) const { return m_BuildingEvent[number - 1]; }
};

}  // namespace tw
