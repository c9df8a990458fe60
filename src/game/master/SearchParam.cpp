/*
 * Turns each labelled row of the search table into one SearchRow, keyed by its id. The sheet
 * groups the route values by kind, so ReadRoute steps from each group's first column to gather
 * what belongs to one route. ReadSearch calls it for the routes in order, which is what lets
 * Root(level) find a route by position.
 */
#include "game/master/SearchParam.h"

namespace tw {
namespace {

using C = SearchParam::eColumn;

/// A daily cell is "HH:mm:ss"; only its time of day is used.
DateTime ReadDailyTime(const CsvRow& cells, int column) {
    // Text that does not parse, an empty cell included, gives MinValue instead of failing the row.
    return DateTime::TryParseExact(cells.Text(column), "HH:mm:ss").value_or(DateTime::MinValue());
}

std::vector<int> ReadFive(const CsvRow& cells, int first) {
    std::vector<int> values;
    for (int i = 0; i < 5; ++i) values.push_back(cells.Int(first + i));
    return values;
}

// `index` counts from 0. For index 2 the battle ids start at column 43 + 6 * 2 = 55, their rate is
// in column 60, and the rewards take columns 73 + 12 * 2 = 97 to 108.
SearchParam::RootData ReadRoute(const CsvRow& cells, int index) {
    SearchParam::RootData route;
    route.m_Probability = cells.Int(C::e_Probability1 + index);
    route.m_SearchTime = cells.Int(C::e_SearchTime1 + index);
    const int battles = C::e_CPUBattleID1_1 + SearchParam::BATTLE_OFFSET_COL * index;
    cells.Fill(route.m_BattleData.m_BattleID, battles);
    route.m_BattleData.m_BattleRate = cells.Int(battles + SearchParam::BATTLE_PARAM_ID_NUM);
    const int first = C::e_RewardZeni1 + SearchParam::REWARD_OFFSET_COL * index;
    // The order here is the column order of the sheet, and the number of pointers must stay equal
    // to REWARD_OFFSET_COL, which bounds the loop below.
    int* const rewards[] = {&route.m_RewardZeni,      &route.m_RewardRice,     &route.m_RewardEXP,
                            &route.m_RewardFreeGacha, &route.m_RewardCardID,   &route.m_RewardBuildingID,
                            &route.m_RewardBGID,      &route.m_RewardEffectID, &route.m_RewardRyo,
                            &route.m_CardExp,         &route.m_RewardGearID,   &route.m_RewardPoint};
    for (int i = 0; i < SearchParam::REWARD_OFFSET_COL; ++i) *rewards[i] = cells.Int(first + i);
    return route;
}

void ReadSearch(const CsvRow& cells, SearchParam::Rows& rows) {
    if (!cells.HasLabel()) return;
    SearchRow row;
    row.m_ID = cells.Int(C::e_EnumValue);
    row.m_Name = cells.Text(C::e_Name);
    row.m_bDispFlg = cells.Int(C::e_DispFlg) != 0;
    row.m_SearchIDList = ReadFive(cells, C::e_SearchID1);
    row.m_MissionIDList = ReadFive(cells, C::e_MissionID1);
    row.m_AreaIDList = ReadFive(cells, C::e_AreaID1);
    for (int day = 0; day < 7; ++day) {
        row.m_DayArray[day] = cells.Int(C::e_Day1 + day) != 0;
        // One marked day is enough to set it; a row without marked days leaves it false.
        row.m_bUseDay = row.m_bUseDay || row.m_DayArray[day];
    }
    row.m_LimitPeriodID = cells.Int(C::e_LimitPeriodID);
    row.m_LimitStartDateTime = cells.Date(C::e_LimitStartDateTime);
    row.m_LimitEndDateTime = cells.Date(C::e_LimitEndDateTime);
    row.m_UseDailyTime = cells.Int(C::e_DispTime) != 0;
    row.m_DailyStartAt = ReadDailyTime(cells, C::e_DailyStartDateTime);
    row.m_DailyEndAt = ReadDailyTime(cells, C::e_DailyEndDateTime);
    row.m_TimeLimit = cells.Int(C::e_TimeLimit);
    for (int route = 0; route < SearchParam::SEARCH_COUNT_MAX; ++route)
        row.m_RootDataList.push_back(ReadRoute(cells, route));
    for (int route = 0; route < SearchParam::SEARCH_COUNT_MAX; ++route)
        row.m_SubTitle.push_back(cells.Text(C::e_SubTitle1 + route));
    row.m_InfoText = cells.Lines(C::e_InfoText);
    // Copied out first, so the key does not depend on a row that the same call moves from.
    const int id = row.m_ID;
    rows.Add(id, std::move(row));
}

}  // namespace

MASTER_TABLE(SearchParam, "SearchParam", ReadSearch);

}  // namespace tw
