/*
 * Loads battles, raid stages and series from their tables and answers questions about raids. The
 * readers take the columns in file order and add the row under the id in column 1. For a raid,
 * GetByLevel picks the stage, TakeStage copies it over a battle's row, and BattlePointsAfter
 * lowers the prize after retreats. Raid look-ups rest on one rule: ids with the same hundreds
 * belong to one raid.
 */
#include "game/master/cpu_battle_list.h"

#include <algorithm>

#include "game/master/ColumnReader.h"

namespace tw {
namespace {

// Ids 301 and 345 both give 3 when divided by this, so they belong to the same raid.
constexpr int kRowsPerRaid = 100;
/// Town skills below this id do nothing in battle.
constexpr int kFirstCityBattleSkill = 10001001;

void ReadReinforcements(ColumnReader& columns, CpuBattleStage& row) {
    // The columns go by reinforcement, not by field: five for the first, then five for the next.
    for (int i = 0; i < cpu_battle_list::REINFORCE_MAX; ++i) {
        columns.Read(row.m_reinforceID[i], row.m_reinforceAlly[i], row.m_reinforceAddTurn[i], row.m_reinforcePosID[i],
                     row.m_reinforceTalkID[i]);
    }
}

void ReadDrops(ColumnReader& columns, CpuBattleStage& row) {
    columns.Read(row.m_RewardFactor, row.m_DropFactor, row.m_DropCardType, row.m_DropZeniType, row.m_DropKomeType);
}

void ReadBattle(const CsvRow& cells, cpu_battle_list::Rows& rows) {
    if (!cells.HasLabel()) return;
    CpuBattleRow row;
    ColumnReader(cells, 1).Read(row.m_ID, row.m_Name, row.m_MapID, row.m_InitPosID);
    row.m_ConstPos = cells.Flag(5);
    ColumnReader(cells, 6).Read(row.m_Type, row.m_Rule, row.m_Environment, row.m_Turn, row.m_CitySkillID,
                                row.m_ChangeStrength);
    ColumnReader(cells, 13).Read(row.m_ConsecutiveBattleID, row.m_NextBattleID, row.m_LimitPeriodID);
    row.m_LimitStartDateTime = cells.Date(16);
    row.m_LimitEndDateTime = cells.Date(17);
    row.m_RetryFlag = cells.Flag(18);

    // One reader runs from here to column 114, so the order of these calls is the order of the
    // columns. The 25 slots alone take 75 of them, 37 to 111.
    ColumnReader columns(cells, 19);
    columns.Read(row.m_UnitMax, row.m_LvMin, row.m_LvMax, row.m_CostMax);
    columns.Read(row.m_Zeni, row.m_Kome, row.m_Ryo, row.m_TreasureboxLotID, row.m_Exp, row.m_CardID);
    ReadDrops(columns, row);
    columns.Read(row.m_RaidBattleID, row.m_SideFirst);
    row.m_Description = columns.ReadLines();
    for (int i = 0; i < cpu_battle_list::kSlotCount; ++i)
        columns.Read(row.m_Party[i], row.m_AILevel[i], row.m_AIType[i]);
    columns.Read(row.m_enemyAllLevel, row.m_enemyFactorTypeID, row.m_playerFactorTypeID);

    row.m_reinforce = cells.Flag(115);
    ColumnReader(cells, 116).Read(row.m_setBGMnumber, row.m_playBGMnumber, row.m_lessonSkillID);
    ColumnReader reinforcements(cells, 125);
    ReadReinforcements(reinforcements, row);
    rows.Add(cells.Int(1), std::move(row));
}

void ReadRaidStage(const CsvRow& cells, cpu_battle_list_raid_battle::Rows& rows) {
    if (!cells.HasLabel()) return;
    CpuRaidRow row;
    // These have no field of their own; m_LimitTime and m_BossIndex are made from them once the
    // columns are read.
    int hours = 0, minutes = 0, bossNumber = 0;
    ColumnReader columns(cells, 1);
    columns.Read(row.m_ID, row.m_Name, row.m_MapID, row.m_InitPosID, row.m_UnitMax, row.m_Zeni, row.m_Kome);
    ReadDrops(columns, row);
    columns.Read(row.m_RewardBattlePoint, row.m_MinRaidLv, row.m_MaxRaidLv, hours, minutes, bossNumber,
                 row.m_CityBattleSkillID, row.m_Intelligence);
    for (int i = 0; i < cpu_battle_list::kSlotCount; ++i) {
        columns.Read(row.m_Party[i], row.m_Reference[i], row.m_AILevel[i], row.m_AIType[i], row.m_Dir[i]);
    }
    ReadReinforcements(columns, row);

    row.m_LimitTime = TimeSpan(hours, minutes, 0);
    // The table counts slots from 1, so its 0 for no boss becomes -1.
    row.m_BossIndex = bossNumber - 1;
    if (row.m_CityBattleSkillID < kFirstCityBattleSkill) row.m_CityBattleSkillID = -1;
    rows.Add(cells.Int(1), std::move(row));
}

void ReadSeries(const CsvRow& cells, cpu_consecutive_battle_list::Rows& rows) {
    if (cells.HasLabel()) rows.Add(cells.Int(1), {cells.Int(1), cells.Text(2), cells.Lines(3)});
}

}  // namespace

MASTER_TABLE(cpu_battle_list, "cpu_battle_list", ReadBattle);
MASTER_TABLE(cpu_battle_list_raid_battle, "cpu_battle_list_raid_battle", ReadRaidStage);
MASTER_TABLE(cpu_consecutive_battle_list, "cpu_consecutive_battle_list", ReadSeries);

std::vector<cpu_battle_list::Ptr> cpu_battle_list::GetConsecutiveBattleList(int consecutiveID) {
    return Where([&](const Element& row) { return row.m_ConsecutiveBattleID == consecutiveID; });
}

void cpu_battle_list::TakeStage(CpuBattleRow& row, const CpuRaidRow& stage) {
    // The assignment copies the whole shared base, id and map included, so the battle's own must
    // be saved first. Fields declared in CpuBattleRow itself, such as m_Turn and m_Rule, are not
    // touched by it.
    const int id = row.m_ID, map = row.m_MapID;
    static_cast<CpuBattleStage&>(row) = stage;
    row.m_ID = id;
    row.m_MapID = map;
    row.m_enemyAllLevel = stage.m_Intelligence;
}

cpu_battle_list_raid_battle::Ptr cpu_battle_list_raid_battle::GetByLevel(int id, int level) {
    if (id <= 0) return nullptr;
    Ptr reached;
    // Depends on the ascending order of m_MinRaidLv. With lowest levels of 1, 10 and 20, level 15
    // keeps the second stage and stops at the third; level 0 stops at once and leaves null.
    for (const Ptr& stage : Where([&](const Element& row) { return row.m_ID / kRowsPerRaid == id / kRowsPerRaid; })) {
        if (stage->m_MinRaidLv > level) break;
        reached = stage;
    }
    return reached;
}

bool cpu_battle_list_raid_battle::IsStageOf(int stageId, int raidId) {
    // Without the first test, a raidId of 0 would share its hundreds with the ids 1 to 99.
    return raidId > 0 && stageId / kRowsPerRaid == raidId / kRowsPerRaid && Get(stageId) != nullptr;
}

int cpu_battle_list_raid_battle::BattlePointsAfter(int points, int retreats) {
    constexpr int kLeastAfterRetreat = 10;
    // Beyond this many retreats the halving has long reached the least; it keeps the shift in range.
    constexpr int kMostHalvings = 30;
    if (retreats <= 0) return points;
    // 100 points become 50, 25 and 12 after one, two and three retreats, and 10 from then on. A
    // prize below 10 rises to 10 at the first retreat.
    return std::max(points >> std::min(retreats, kMostHalvings), kLeastAfterRetreat);
}

}  // namespace tw
