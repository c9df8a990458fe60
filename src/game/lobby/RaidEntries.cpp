/*
 * Derives raid entries from the device's battle table and the player's raid records, and supplies
 * the mission lookups and texts that go with them. A battle becomes an entry when its row names a
 * raid and a record of that raid is open; the stage for the raid's level then overwrites its name,
 * rewards and time limit. The mission list is built separately, and GetRaidMissionID searches it
 * to link a battle to its mission. The functions keep no state of their own, so a changed record
 * shows up only when the list is built again.
 */
#include "game/lobby/RaidEntries.h"

#include <fmt/format.h>
#include <algorithm>

#include "game/core/LocalClock.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/master/MissionParam.h"
#include "game/master/cpu_battle_list.h"

namespace tw::RaidEntries {
namespace {

bool Lists(const MissionRow& row, int battleID) {
    return std::ranges::find(row.m_ClearCPUBattleIDList, battleID) != row.m_ClearCPUBattleIDList.end();
}

}  // namespace

std::optional<std::vector<RegulationPtr>> raidCpuBattleListToBattleRegulation(int targetBattleID) {
    const auto& records = PlayerData().raidData;
    // No records at all gives an empty optional, which a caller can tell from a list in which no
    // raid is open.
    if (records.empty()) return std::nullopt;
    std::vector<RegulationPtr> entries;
    for (const int id : cpu_battle_list::GetIDList()) {
        if (targetBattleID != 0 && id != targetBattleID) continue;
        const auto row = cpu_battle_list::Get(id);
        if (!row || row->m_RaidBattleID == 0) continue;
        // Having a record is not enough: a raid whose record has been closed drops out of the
        // list.
        const bool open = std::ranges::any_of(records, [&](const BattleUtil::RaidData& raid) {
            return raid.open && raid.raid_id == row->m_RaidBattleID;
        });
        if (!open) continue;
        RegulationPtr entry = BattleRegulations::FromCpuRow(*row);
        // A raid's stage names the battle and pays for it; without a stage the battle has no map of its own.
        const auto stage = cpu_battle_list_raid_battle::GetByLevel(row->m_RaidBattleID,
                                                                   PlayerData().GetRaidData(row->m_RaidBattleID).level);
        entry->city_skill_ID = 0;
        entry->change_strength = 0;
        if (stage) {
            entry->name = stage->m_Name;
            entry->zeni = stage->m_Zeni;
            entry->kome = stage->m_Kome;
            entry->rb_limit_span = stage->m_LimitTime;
        } else {
            entry->map_id = 0;
            entry->initPosID = 0;
        }
        entries.push_back(entry);
        // With a target there is nothing more to find once its entry is made.
        if (targetBattleID != 0) break;
    }
    return entries;
}

std::vector<int> CreateRaidMissionIDList() {
    const MissionManager& missions = UserDataManager::Instance().GetMissionManager();
    std::vector<int> list;
    for (const int id : MissionManager::GetKeyList()) {
        const auto row = MissionParam::Get(id);
        if (!row || (row->m_ConditionID != 601 && row->m_ConditionID != 602)) continue;
        // Relies on the order of the success states: those below eStarted are left out.
        if (missions.GetSuccessState(id) < MissionManager::eStarted) continue;
        const bool raid = std::ranges::any_of(row->m_ClearCPUBattleIDList, [](int battle) {
            const auto cpu = cpu_battle_list::Get(battle);
            return cpu && cpu->m_RaidBattleID > 0;
        });
        // The search keeps an id from being listed twice.
        if (raid && std::ranges::find(list, id) == list.end()) list.push_back(id);
    }
    return list;
}

int GetRaidMissionID(const std::vector<int>& missions, int battleID) {
    for (const int id : missions) {
        const auto row = MissionParam::Get(id);
        if (row && Lists(*row, battleID)) return id;
    }
    return 0;
}

std::pair<int, std::string> BattlePointReward(int points, int loseCount) {
    // Without a retreat the points pass unchanged and the text is the bare number. Otherwise the
    // text adds the count: 25 points after 2 retreats read "25(撤退数:2)".
    if (loseCount <= 0) return {points, std::to_string(points)};
    const int halved = cpu_battle_list_raid_battle::BattlePointsAfter(points, loseCount);
    return {halved, fmt::format("{}(撤退数:{})", halved, loseCount)};
}

std::string TimeLeftText(TimeSpan span) {
    return "あと" + LocalClock::CountdownText(span);
}

}  // namespace tw::RaidEntries
