/*
 * Turns rows of the computer battle table into the regulation records that server battles also
 * use. Common fills the shared fields, and SetSides then places the limits and the enemy count on
 * west or east. FromCpuRow adds the raid stage and further fields, and
 * cpuBattleListToBattleRegulation applies it to the rows it selects. The player's corps is read
 * while a record is built, so a record made before a change of corps keeps the old sides.
 */
#include "game/lobby/BattleRegulations.h"

#include <algorithm>
#include <set>

#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/cpu_battle_list.h"

namespace tw::BattleRegulations {
namespace {

using GameServer::eSideFirst;

/// "The player" and "the enemy" of the table become the side that the player stands on, or the other.
eSideFirst SideFirst(cpu_battle_list::eFirstMove first, bool west) {
    using enum cpu_battle_list::eFirstMove;
    // For a player on the east, Player gives East and Enemy gives West. Other values pass through
    // by number, so they must mean the same in both enums.
    switch (first) {
        case Player: return west ? eSideFirst::West : eSideFirst::East;
        case Enemy: return west ? eSideFirst::East : eSideFirst::West;
        default: return static_cast<eSideFirst>(static_cast<int>(first));
    }
}

int CountParty(const CpuBattleStage& stage, size_t slots) {
    // The clamp keeps the end iterator inside the party list. A 0 is an empty slot: with parties
    // 12, 0, 7 and two slots the count is 1.
    slots = std::min(slots, stage.m_Party.size());
    return static_cast<int>(std::count_if(stage.m_Party.begin(), stage.m_Party.begin() + static_cast<long>(slots),
                                          [](int party) { return party != 0; }));
}

/// The fields that every regulation of a table row carries.
RegulationPtr Common(const CpuBattleRow& row) {
    auto regulation = std::make_shared<RDHTypes::BattleRegulation>();
    regulation->battle_id = row.m_ID;
    regulation->id = row.m_ID;
    regulation->rb_id = row.m_RaidBattleID;
    regulation->name = row.m_Name;
    regulation->map_id = row.m_MapID;
    regulation->initPosID = row.m_InitPosID;
    regulation->clan2 = row.m_ConstPos ? 1 : 0;
    // Moves table types into the computer range that starts at kCpuFirst: type 1 becomes 3, and
    // type 5 becomes kCpuTutorial, 7.
    regulation->type = row.m_Type + 2;
    regulation->rule = static_cast<GameServer::eBattleRule>(row.m_Rule);
    regulation->environment = row.m_Environment;
    regulation->turn_max = row.m_Turn;
    regulation->lv_min = row.m_LvMin;
    regulation->lv_max = row.m_LvMax;
    regulation->cost = row.m_CostMax;
    regulation->zeni = row.m_Zeni;
    regulation->kome = row.m_Kome;
    regulation->ryo = row.m_Ryo;
    regulation->exp = row.m_Exp;
    regulation->treasureBox_lot_id = row.m_TreasureboxLotID;
    regulation->card_id = row.m_CardID;
    regulation->side_first = SideFirst(row.m_SideFirst, IsPlayerWest());
    regulation->description = row.m_Description;
    // Table battles carry no end of their own, so both dates take the latest possible value and do
    // not run out.
    regulation->end_date = DateTime::MaxValue();
    regulation->battle_end_date = DateTime::MaxValue();
    regulation->next_battle_id = row.m_NextBattleID;
    regulation->consecutive_battle_id = row.m_ConsecutiveBattleID;
    return regulation;
}

/// The player's side takes the unit and entry limits, the other side the computer's parties.
void SetSides(RDHTypes::BattleRegulation& regulation, int unitMax, int entriesMax, int enemies) {
    // The enemy side gets the same number for its entries and its limit, so it counts as full. The
    // current entries of the player's side are not set here.
    if (IsPlayerWest()) {
        regulation.west_unit_max = unitMax;
        regulation.west_entries_max = entriesMax;
        regulation.east_entries = regulation.east_entries_max = enemies;
    } else {
        regulation.east_unit_max = unitMax;
        regulation.east_entries_max = entriesMax;
        regulation.west_entries = regulation.west_entries_max = enemies;
    }
}

}  // namespace

bool IsPlayerWest() {
    // Any corps other than the east counts as west, including a value that names no side.
    return GlobalData::GetInstance().GetBattleCorps() != PrefParam::eCorps::e_East;
}

int EntrySide(const RDHTypes::BattleRegulation& regulation) {
    if (regulation.rand_matching != 0) return 0;
    return IsPlayerWest() ? 2 : 1;
}

bool AdmitsLevel(const RDHTypes::BattleRegulation& regulation, int level) {
    // Only two zeros together mean no bounds. Otherwise both ends are included: with 0 and 20,
    // level 20 is admitted and 21 is not.
    if (regulation.lv_min == 0 && regulation.lv_max == 0) return true;
    return regulation.lv_min <= level && level <= regulation.lv_max;
}

std::pair<int, int> OwnEntries(const RDHTypes::BattleRegulation& regulation) {
    return IsPlayerWest() ? std::pair{regulation.west_entries, regulation.west_entries_max}
                          : std::pair{regulation.east_entries, regulation.east_entries_max};
}

std::vector<int> SearchLimitedJobType(int flag) {
    std::vector<int> jobs;
    // A mask of 5 has bits 0 and 2 set and gives jobs 0 and 2; bits above 5 are ignored.
    for (int job = 0; job < 6; ++job) {
        if (flag & (1 << job)) jobs.push_back(job);
    }
    return jobs;
}

RegulationPtr FromCpuRow(const CpuBattleRow& row) {
    RegulationPtr regulation = Common(row);
    regulation->battle_point = 0;
    regulation->city_skill_ID = row.m_CitySkillID;
    regulation->change_strength = row.m_ChangeStrength;
    int unitMax = row.m_UnitMax;
    int enemies = CountParty(row, row.m_Party.size());
    if (row.m_RaidBattleID >= 1) {
        const BattleUtil::RaidData raid = PlayerData().GetRaidData(row.m_RaidBattleID);
        const auto stage = cpu_battle_list_raid_battle::GetByLevel(row.m_RaidBattleID, raid.level);
        // The row's own parties do not count for a raid. If no stage matches the raid level, the
        // enemy count stays 0 while the map and unit limit remain those of the row.
        enemies = 0;
        if (stage) {
            regulation->map_id = stage->m_MapID;
            regulation->initPosID = stage->m_InitPosID;
            regulation->rb_reward_battle_point = stage->m_RewardBattlePoint;
            regulation->rb_lv_min = stage->m_MinRaidLv;
            regulation->rb_lv_max = stage->m_MaxRaidLv;
            regulation->rb_boss_index = stage->m_BossIndex;
            regulation->rb_reference.clear();
            for (const auto reference : stage->m_Reference)
                regulation->rb_reference.push_back(static_cast<int>(reference));
            unitMax = stage->m_UnitMax;
            // Only as many party slots are counted as the stage has references.
            enemies = CountParty(*stage, stage->m_Reference.size());
        }
    }
    // Reinforcement allows one entry beyond the unit limit: a limit of 3 gives 4 entries. For a
    // raid the stage's limit is the base.
    SetSides(*regulation, unitMax, unitMax + (row.m_reinforce ? 1 : 0), enemies);
    return regulation;
}

RegulationPtr CreateBattleRegulationFromID(int id) {
    const auto row = cpu_battle_list::Get(id);
    if (!row) return nullptr;
    RegulationPtr regulation = Common(*row);
    // The extra entry is given whatever m_reinforce says, unlike in FromCpuRow.
    SetSides(*regulation, row->m_UnitMax, row->m_UnitMax + 1, CountParty(*row, row->m_Party.size()));
    return regulation;
}

std::vector<RegulationPtr> cpuBattleListToBattleRegulation(int targetBattleID, bool consecutive) {
    std::vector<RegulationPtr> result;
    std::set<int> seriesTaken;
    for (const int id : cpu_battle_list::GetIDList()) {
        if (targetBattleID != 0 && id != targetBattleID) continue;
        const auto row = cpu_battle_list::Get(id);
        if (!row) continue;
        if (consecutive) {
            // The zero test comes first, so battles outside a series never enter the set. The
            // insert fails for a series already seen: if ids 10 and 11 share series 7, only 10 is
            // taken. Other ids are skipped before this point when a target is set, so a target
            // from the middle of a series is still found.
            if (row->m_ConsecutiveBattleID == 0 || !seriesTaken.insert(row->m_ConsecutiveBattleID).second) continue;
        } else if (row->m_ConsecutiveBattleID >= 1) {
            continue;
        }
        result.push_back(FromCpuRow(*row));
        if (targetBattleID != 0) break;
    }
    return result;
}

}  // namespace tw::BattleRegulations
