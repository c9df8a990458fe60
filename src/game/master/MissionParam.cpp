/*
 * Turns the labelled lines of the mission table into rows and tells which CPU battles and which
 * raid a mission opens. ReadMission fills a row through four helpers and adds it once it is
 * complete. The helpers find their cells by the positions in MissionParam::eColumn and write
 * separate fields, so their order does not matter. The questions about battles start from the
 * condition id and the raw list m_ClearCPUBattleIDList; RaidOpenedBy also looks into
 * cpu_battle_list, so that table has to be loaded before it is asked.
 */
#include "game/master/MissionParam.h"

#include <algorithm>

#include "game/master/cpu_battle_list.h"

namespace tw {
namespace {

using C = MissionParam::eColumn;

/// Search ids below 1 stand for none.
std::vector<int> ReadSearchIDs(const CsvRow& cells, int first) {
    // The list gets kListSize entries whatever the cells hold, so an entry's index tells its
    // column. Cells of 7, 0 and -5 become 7, -1 and -1.
    std::vector<int> ids;
    for (int i = 0; i < MissionParam::kListSize; ++i) {
        const int id = cells.Int(first + i);
        ids.push_back(id < 1 ? -1 : id);
    }
    return ids;
}

// Unlike ReadSearchIDs this keeps zeros and negative numbers, so whoever uses such a list has to
// filter it, as CpuBattlesOf does.
std::vector<int> ReadAsWritten(const CsvRow& cells, int first, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(cells.Int(first + i));
    return values;
}

void ReadBuildings(const CsvRow& cells, MissionRow& row) {
    // Columns of ids and numbers alternate, hence the step of 2: the second pair lies at
    // e_BuildingID1 + 2 and e_BuildingNum1 + 2. Both lists grow together, so an id and its number
    // share an index, and unused pairs are stored too.
    for (int pair = 0; pair < MissionParam::kBuildingPairs; ++pair) {
        row.m_BuildingIDList.push_back(cells.Int(C::e_BuildingID1 + 2 * pair));
        row.m_BuildingNumList.push_back(cells.Int(C::e_BuildingNum1 + 2 * pair));
    }
    row.m_BuildingCooplation = cells.Int(C::e_BuildingCooplation);
    row.m_BuildingPaddy = cells.Int(C::e_BuildingPaggy);
    row.m_BuildingTree = cells.Int(C::e_BuildingTree);
    row.m_BuildingFarm = cells.Int(C::e_BuildingFarm);
    row.m_BuildingStore = cells.Int(C::e_BuildingStore);
    row.m_BuildingCommerce = cells.Int(C::e_BuildingCommerce);
    row.m_BuildingSpecial = cells.Int(C::e_BuildingSpecial);
    row.m_BuildingDecorate = cells.Int(C::e_BuildingDecorate);
    row.m_BuildingDirection = cells.Int(C::e_BuildingDirection);
    row.m_buildingCastle = cells.Int(C::e_BuildingCastle);
    row.m_BuildingBG = cells.Int(C::e_BuildingBG);
    row.m_BuildingMeal = cells.Int(C::e_BuildingMeal);
    row.m_BuildingStoneWall = cells.Int(C::e_BuildingStoneWall);
    row.m_BuildingHedge = cells.Int(C::e_BuildingHedge);
    row.m_BuildingRoad = cells.Int(C::e_BuildingRoad);
    row.m_BuildingWaterCourse = cells.Int(C::e_BuildingWaterCourse);
    row.m_BuildingRake = cells.Int(C::e_BuildingRake);
    cells.Fill(row.m_BuildingEvent, C::e_BuildingEvent1);
    row.m_BuildingLv = cells.Int(C::e_BuildingLv);
    row.m_TotalBuildingNum = cells.Int(C::e_TotalBuildingNum);
}

void ReadCardsAndBattles(const CsvRow& cells, MissionRow& row) {
    row.m_ParamLevel = cells.Int(C::e_ParamLevel);
    row.m_ParamMeal = cells.Int(C::e_ParamMeal);
    row.m_ParamCommerce = cells.Int(C::e_ParamCommerce);
    row.m_ParamProduct = cells.Int(C::e_ParamProduct);
    row.m_CardNum = cells.Int(C::e_CardNum);
    row.m_CardLv = cells.Int(C::e_CardLv);
    row.m_CardLimitBreakNum = cells.Int(C::e_CardLimitBreakNum);
    row.m_CardFamily = cells.Int(C::e_CardFamily);
    for (int entry = 0; entry < MissionParam::kCardEntries; ++entry) {
        // Each card takes three neighbouring columns, so the third entry starts at e_CardID1 + 6.
        // Entries are pushed without a test of the id, which leaves it to the reader of the list
        // to pass over unused ones.
        const int first = C::e_CardID1 + 3 * entry;
        // Only a cell of exactly 1 sets the limit-break flag.
        row.m_CardList.push_back({cells.Int(first), cells.Int(first + 1), cells.Int(first + 2) == 1});
    }
    row.m_FriendNum = cells.Int(C::e_FriendNum);
    row.m_FriendGoodNum = cells.Int(C::e_FriendGood);
    row.m_FriendVisitNum = cells.Int(C::e_FriendVisit);
    row.m_BattleJoin = cells.Int(C::e_BattleJoin);
    row.m_BattleWin = cells.Int(C::e_BattleWin);
    row.m_BattleDefeatOne = cells.Int(C::e_BattleWinOne);
    row.m_BattleDefeatUnit = cells.Int(C::e_BattleDefeatUnit);
    row.m_BattleDefeatLancer = cells.Int(C::e_BattleDefeatLancer);
    row.m_BattleDefeatArcher = cells.Int(C::e_BattleDefeatArcher);
    row.m_BattleDefeatCavalry = cells.Int(C::e_BattleDefeatCavalry);
    row.m_BattleDefeatGanner = cells.Int(C::e_BattleDefeatGanner);
    row.m_BattleBuildTower = cells.Int(C::e_BattleBuildTower);
    row.m_BattleDestroyTower = cells.Int(C::e_BattleDestroyTower);
    row.m_BattleUseSkill = cells.Int(C::e_BattleUseSkill);
    row.m_BattleDefeatNinja = cells.Int(C::e_BattleDefeatNinja);
    row.m_BattleDefeatGunCavalry = cells.Int(C::e_BattleDefeatGunCavalry);
}

void ReadPlaces(const CsvRow& cells, MissionRow& row) {
    row.m_LocationSpecialtyID = cells.Int(C::e_LocationSpecialtyID);
    for (int i = 0; i < MissionParam::kAreaCells; ++i) {
        // Area 0 counts as an area and only negative cells are dropped. Cells of 3, -1 and 0 give
        // the list 3, 0, so an index in the list does not tell the column.
        if (const int area = cells.Int(C::e_LocationAreaID1 + i); area >= 0) row.m_LocationAreaIDList.push_back(area);
    }
    row.m_LocationTotalMove = cells.Int(C::e_LocationTotalMove);
    row.m_LocationCheckInCount = cells.Int(C::e_LocatonCheckInCount);
    row.m_LocationPrefID = cells.Int(C::e_LocationPrefID);
    row.m_LocationDistrict = cells.Int(C::e_LocationDistrict);
    // Stored unfiltered, so the front of the list is the first cell even if that cell names no
    // battle; RaidOpenedBy reads exactly that entry.
    row.m_ClearCPUBattleIDList = ReadAsWritten(cells, C::e_ClearCPUBattleID1, MissionParam::kCpuBattles);
    row.m_ConsecutiveBattleID = cells.Int(C::e_ConsecutiveBattleID);
    row.m_ConsecutiveBattleClearTurn = cells.Int(C::e_ConsecutiveBattleClearTurn);
    row.m_ClearSearchIDList = ReadSearchIDs(cells, C::e_ClearSearchID1);
    row.m_MissionIDList = ReadAsWritten(cells, C::e_MissionID1, MissionParam::kListSize);
    row.m_SpecialityIDList = ReadAsWritten(cells, C::e_SpecialityID1, MissionParam::kListSize);
    for (int day = 0; day < MissionParam::kDays; ++day) {
        row.m_DayArray[day] = cells.Int(C::e_Day1 + day) != 0;
        // One marked day is enough to set the flag, and the zeros of later days do not clear it.
        // This tells a mission bound to certain days from one with no day marked, whose array is
        // all false.
        row.m_bUseDay = row.m_bUseDay || row.m_DayArray[day];
    }
    row.m_SearchIDList = ReadSearchIDs(cells, C::e_SearchID1);
}

void ReadRewardsAndPeriod(const CsvRow& cells, MissionRow& row) {
    row.m_RewardReleaceBuildingID = cells.Int(C::e_RewardReleaceBuildingID);
    row.m_RewardZeni = cells.Int(C::e_RewardZeni);
    row.m_RewardRice = cells.Int(C::e_RewardRice);
    row.m_RewardEXP = cells.Int(C::e_RewardEXP);
    row.m_RewardFreeGacha = cells.Int(C::e_RewardFreeGacha);
    row.m_RewardCardID = cells.Int(C::e_RewardCardID);
    row.m_RewardBuildingID = cells.Int(C::e_RewardBuildingID);
    row.m_RewardBGID = cells.Int(C::e_RewardBGID);
    row.m_RewardEffectID = cells.Int(C::e_RewardEffectID);
    row.m_RewardRyo = cells.Int(C::e_RewardRyo);
    row.m_RewardBattlePoint = cells.Int(C::e_RewardBattlePoint);
    row.m_RewardGearID = cells.Int(C::e_RewardGearID);
    row.m_RewardItemID = cells.Int(C::e_RewardItemID);
    row.m_GetZeni = cells.Int(C::e_GetZeni);
    row.m_GetKome = cells.Int(C::e_GetKome);
    row.m_LimitChallengeNum = cells.Int(C::e_LimitChallengeNum);
    row.m_IncreaseNum = cells.Int(C::e_IncreaseNum);
    row.m_LimitPeriodID = cells.Int(C::e_LimitPeriodID);
    row.m_LimitStartDateTime = cells.Date(C::e_LimitStartDateTime);
    row.m_LimitEndDateTime = cells.Date(C::e_LimitEndDateTime);
    row.m_TimeLimit = cells.Int(C::e_TimeLimit);
    row.m_ScenarioID = cells.Int(C::e_ScenarioID);
    row.m_Explain = cells.Lines(C::e_Explain);
    row.m_EventChara = cells.Int(C::e_EventChara);
}

void ReadMission(const CsvRow& cells, MissionParam::Rows& rows) {
    // A line without a label adds neither a row nor a key, so the position of a line says nothing
    // about a mission's place in the table.
    if (!cells.HasLabel()) return;
    MissionRow row;
    row.m_ID = cells.Int(C::e_EnumValue);
    row.m_Name = cells.Text(C::e_Name);
    row.m_ConditionID = cells.Int(C::e_ConditionID);
    row.m_ConditionLv = cells.Int(C::e_ConditionLv);
    row.m_bDispFlg = cells.Int(C::e_DispFlg) != 0;
    ReadBuildings(cells, row);
    ReadCardsAndBattles(cells, row);
    ReadPlaces(cells, row);
    ReadRewardsAndPeriod(cells, row);
    // The id is copied out first, so the key does not refer into a row that is being moved from in
    // the same call.
    const int id = row.m_ID;
    rows.Add(id, std::move(row));
}

}  // namespace

MASTER_TABLE(MissionParam, "MissionParam", ReadMission);

std::vector<int> MissionParam::CpuBattlesOf(const MissionRow& row) {
    std::vector<int> battles;
    for (const int battle : row.m_ClearCPUBattleIDList) {
        // Keeps order and repeats: cells of 12, 0, -1 and 7 give 12, 7.
        if (battle > 0) battles.push_back(battle);
    }
    return battles;
}

std::vector<int> MissionParam::CpuBattlesOpenedBy(const MissionRow& row) {
    // Under other conditions the cells may still name battles, but the mission does not open them
    // and the result is empty. CpuBattlesOf gives the battles whatever the condition.
    const bool opens = row.m_ConditionID == kCpuClearCondition || row.m_ConditionID == kCpuRecordCondition;
    return opens ? CpuBattlesOf(row) : std::vector<int>{};
}

int MissionParam::RaidOpenedBy(const MissionRow& row) {
    // Narrower than CpuBattlesOpenedBy: a mission with kCpuClearCondition opens battles but no
    // raid. The test for an empty list has to come before front(), which is undefined on an empty
    // vector.
    if (row.m_ConditionID != kCpuRecordCondition || row.m_ClearCPUBattleIDList.empty()) return 0;
    // Just the first cell decides. A list of 12 and 7 asks for battle 12, and the raid of battle 7
    // is not considered.
    const auto battle = cpu_battle_list::Get(row.m_ClearCPUBattleIDList.front());
    // A missing battle and a negative raid id both come out as 0, so a caller has one value to
    // test for no raid.
    return battle ? std::max(battle->m_RaidBattleID, 0) : 0;
}

}  // namespace tw
