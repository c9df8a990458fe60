// The hooks that other parts of the game call when something happens: they count into the progress of the started
// missions concerned and take the clears whose targets are reached.
#include <algorithm>
#include <array>

#include "base/Lists.h"
#include "game/api/BattleApi.h"
#include "game/data/GlobalData.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/search/SearchManager.h"
#include "game/master/AreaParam.h"
#include "game/master/BuildingParam.h"
#include "game/master/MissionParam.h"

namespace tw {
namespace {

using C = MissionParam::eColumn;
using Class = BuildingParam::eBuildingClass;
using Item = BuildingParam::eBuildingItem;

// Movement is counted in metres, while the rows' targets are whole kilometres. The division is an
// integer one and drops the rest: 12900 m gives 12, which meets a target of 12 but not one of 13.
constexpr int kMetresPerKilometre = 1000;
/// A series never cleared counts as this many turns.
constexpr int kNoSeriesTurns = 99;

/// What a new building counts for, by condition: the counter it adds to, and the row's target.
struct BuildCounter {
    int counter;
    // Both pointers are null for conditions 69 to 78, so callers go through CountsBuilding and
    // BuildTarget, which settle that range before they touch the pointers.
    bool (*counts)(const MissionRow& mission, int buildingID, const BuildingRow& building);
    int (*target)(const MissionRow& mission);
};

// With the class as a template argument, each instance is a plain function that fits the counts
// pointer; a lambda that captured the class would not convert to it.
template <Class c>
bool OfClass(const MissionRow&, int, const BuildingRow& building) {
    return building.m_Class == c;
}
template <Item i>
bool OfItem(const MissionRow&, int, const BuildingRow& building) {
    return building.m_Item == i;
}

/// Conditions 51 to 78, but 60 and 62, which take nothing.
std::optional<BuildCounter> BuildCounterOf(int condition) {
    // The same offset from 69 picks the counter here, the class in CountsBuilding and the target
    // in BuildTarget. Condition 71 gives e_BuildingEvent1 + 2, class eEvent1 + 2 and
    // GetBuildingEvent(3), so the counters and the classes must each stay ten values in a row.
    if (condition >= 69 && condition <= 78) {
        // Event buildings 1 to 10: counters 33 to 42; CountsBuilding and BuildTarget know their classes and targets.
        return BuildCounter{C::e_BuildingEvent1 + condition - 69, nullptr, nullptr};
    }
    switch (condition) {
        case 51:
            // Only the first pair of the row is read. An ID below 1 there takes any building;
            // otherwise the building ID without its last three digits must match, so 2801005
            // counts for 2801. at() throws std::out_of_range when a list is empty.
            return BuildCounter{C::e_BuildingNum1,
                                [](const MissionRow& m, int id, const BuildingRow&) {
                                    return m.m_BuildingIDList.at(0) < 1 || m.m_BuildingIDList.at(0) == id / 1000;
                                },
                                [](const MissionRow& m) { return m.m_BuildingNumList.at(0); }};
        case 52:
            return BuildCounter{C::e_BuildingCooplation,
                                [](const MissionRow&, int, const BuildingRow& b) { return b.m_Cooperation != 0; },
                                [](const MissionRow& m) { return m.m_BuildingCooplation; }};
        case 53:
            return BuildCounter{C::e_BuildingPaggy, OfClass<Class::ePaddy>,
                                [](const MissionRow& m) { return m.m_BuildingPaddy; }};
        case 54:
            return BuildCounter{C::e_BuildingTree, OfClass<Class::eTree>,
                                [](const MissionRow& m) { return m.m_BuildingTree; }};
        case 55:
            return BuildCounter{C::e_BuildingFarm, OfClass<Class::eFarm>,
                                [](const MissionRow& m) { return m.m_BuildingFarm; }};
        // Stores are told by m_Item, not by m_Class as the paddies, trees and farms above are. The
        // two enums are separate, so a condition has to keep the template that fits its
        // enumerator.
        case 56:
            return BuildCounter{C::e_BuildingStore, OfItem<Item::eStore>,
                                [](const MissionRow& m) { return m.m_BuildingStore; }};
        case 57:
            return BuildCounter{C::e_BuildingCommerce, OfItem<Item::eCommerce>,
                                [](const MissionRow& m) { return m.m_BuildingCommerce; }};
        case 58:
            return BuildCounter{C::e_BuildingSpecial, OfClass<Class::eSpecial>,
                                [](const MissionRow& m) { return m.m_BuildingSpecial; }};
        case 59:
            return BuildCounter{C::e_BuildingDecorate, OfItem<Item::eDecoration>,
                                [](const MissionRow& m) { return m.m_BuildingDecorate; }};
        case 61:
            return BuildCounter{C::e_BuildingCastle, OfItem<Item::eCastle>,
                                [](const MissionRow& m) { return m.m_buildingCastle; }};
        case 63:
            return BuildCounter{C::e_BuildingMeal, OfItem<Item::eMeal>,
                                [](const MissionRow& m) { return m.m_BuildingMeal; }};
        case 64:
            return BuildCounter{C::e_BuildingStoneWall, OfClass<Class::eStoneWall>,
                                [](const MissionRow& m) { return m.m_BuildingStoneWall; }};
        case 65:
            return BuildCounter{C::e_BuildingHedge, OfClass<Class::eHedge>,
                                [](const MissionRow& m) { return m.m_BuildingHedge; }};
        case 66:
            return BuildCounter{C::e_BuildingRoad, OfClass<Class::eRoad>,
                                [](const MissionRow& m) { return m.m_BuildingRoad; }};
        case 67:
            return BuildCounter{C::e_BuildingWaterCourse, OfClass<Class::eWatercourse>,
                                [](const MissionRow& m) { return m.m_BuildingWaterCourse; }};
        case 68:
            return BuildCounter{C::e_BuildingRake, OfClass<Class::eRake>,
                                [](const MissionRow& m) { return m.m_BuildingRake; }};
        // The empty result tells CheckBuildEnd that a condition does not count finished buildings,
        // so its mission is passed over in both walks.
        default: return std::nullopt;
    }
}

bool CountsBuilding(int condition, const MissionRow& mission, int buildingID, const BuildingRow& building) {
    // This range has to be settled first, because its BuildCounter carries a null counts that the
    // call below would go through.
    if (condition >= 69 && condition <= 78)
        return static_cast<int>(building.m_Class) == static_cast<int>(Class::eEvent1) + condition - 69;
    const auto counter = BuildCounterOf(condition);
    return counter && counter->counts(mission, buildingID, building);
}

int BuildTarget(int condition, const MissionRow& mission) {
    if (condition >= 69 && condition <= 78) return mission.GetBuildingEvent(condition - 68);
    // The optional is used without a test: the caller must already know that the condition has a
    // counter, as CheckBuildEnd does by testing it earlier in the same expression.
    return BuildCounterOf(condition)->target(mission);
}

bool AreAllVisited(const std::vector<int>& areas, bool smallIdsOnly) {
    const LocationSaveManager& location = UserDataManager::Instance().GetLocationManager();
    return std::ranges::all_of(areas, [&](int area) {
        // An entry of -1 is an unused slot and passes. With smallIdsOnly the event areas pass too,
        // so a whole region can be completed without them. An empty list passes, since all_of over
        // nothing is true. IsConditionMet judges 501, 502 and 504 with a twin of this function, so
        // the two must change together.
        if (area == -1 || (smallIdsOnly && AreaParam::IsEventAreaID(area))) return true;
        return location.IsGoneArea(AreaParam::eID{area});
    });
}

/// The kinds of a battle record, in the order of the battle records' targets.
std::array<int, StartedBattleMissionStructure::kKinds> KindsOf(const RDHTypes::BattleRecord& record) {
    // The position in this list is the index into m_count and m_clearcount, so another order would
    // credit one kind to another. The tower counts of the battle have no place in it.
    return {record.count,     record.win,     record.kill,      record.archerKill,   record.spearKill,
            record.horseKill, record.gunKill, record.ninjaKill, record.gunhorseKill, record.skill};
}

/// Adds a battle to a record; true when every asked kind has reached its target.
bool AddKinds(StartedBattleMissionStructure& record, const RDHTypes::BattleRecord& battle) {
    const auto kinds = KindsOf(battle);
    bool reached = true;
    for (int kind = 0; kind < StartedBattleMissionStructure::kKinds; ++kind) {
        // A target of 0 or less means that the kind is not asked; it is neither counted nor
        // compared. A record that asks for nothing therefore returns true on its first battle.
        if (record.m_clearcount[kind] <= 0) continue;
        // The adding runs for each asked kind, even after another has fallen short. With targets
        // of 3 wins and 100 kills and counts of 2 and 90, a win with 5 kills leaves 3 and 95: the
        // result is false, yet both counts are kept for the next battle.
        record.m_count[kind] += kinds[kind];
        reached = reached && record.m_count[kind] >= record.m_clearcount[kind];
    }
    return reached;
}

}  // namespace

// Visits the missions that are started at the moment the walk reaches them, so a visitor may call
// Clear. Hooks that count and then clear use two walks: a mission that a clear starts during the
// second has not been credited with the event that came before it.
template <class Visit>
void MissionManager::ForEachStarted(Visit visit) {
    for (const int id : GetKeyList()) {
        if (GetSuccessState(id) != eStarted) continue;
        // An id without a row is passed over, so visitors use the row without a test.
        if (const auto row = MissionParam::Get(id)) visit(id, *row);
    }
}

// ---- Buildings ----

void MissionManager::OnEndBuild(int buildingID) {
    // The first access makes an entry of 0, so two buildings of the same ID that finish before the
    // next CheckBuildEnd are held as one entry with a count of 2. Nothing is judged yet.
    ++m_vBuildEndDictionary[buildingID];
}

void MissionManager::CheckBuildEnd() {
    // Without this return, RegularJudge and its walks over the table and the towns would run on
    // every frame.
    if (m_vBuildEndDictionary.empty()) return;
    for (const auto& [buildingID, count] : m_vBuildEndDictionary) {
        const auto building = BuildingParam::Get(buildingID);
        // An upgrade is not a new building.
        if (!building || building->m_BuildingLv != 1) continue;
        // This walk only counts. Each finished building is held against each started mission, so
        // one paddy can add to a mission of condition 51 and to one of condition 53.
        ForEachStarted([&](int id, const MissionRow& row) {
            const Record record = SeachMissionData(id);
            // When CountsBuilding is true, BuildCounterOf has a value for the condition, which is
            // why its result is used below without a test.
            if (record && CountsBuilding(row.m_ConditionID, row, buildingID, *building))
                record->IncrementData(BuildCounterOf(row.m_ConditionID)->counter, count);
        });
    }
    // The clears wait until all finished buildings are counted: a mission that asks for 3 paddies,
    // holds 2 and gets 2 more is judged at 4.
    ForEachStarted([&](int id, const MissionRow& row) {
        const auto counter = BuildCounterOf(row.m_ConditionID);
        const Record record = SeachMissionData(id);
        if (counter && record && record->GetData(counter->counter) >= BuildTarget(row.m_ConditionID, row)) Clear(id);
    });
    // Runs also when only upgrades have finished, which the counters leave out, because IsTownMet
    // looks at the levels and numbers of the buildings that now stand.
    RegularJudge();
    // Comes after the loop above, which walks this map by reference. Without it the same buildings
    // would be counted again on the next call.
    m_vBuildEndDictionary.clear();
}

void MissionManager::OnEndBuildingDestroy() {
    constexpr int kRemoval = 41;
    // The count is kept in the mission's own record and grows only while the mission is started,
    // so earlier removals do not count.
    ForEachStarted([&](int id, const MissionRow& row) {
        if (const Record record = SeachMissionData(id); record && row.m_ConditionID == kRemoval)
            record->IncrementData(C::e_TotalBuildingNum, 1);
    });
    // A second walk, so that a removal mission which a clear starts here does not take this
    // removal as its own.
    ForEachStarted([&](int id, const MissionRow& row) {
        const Record record = SeachMissionData(id);
        if (record && row.m_ConditionID == kRemoval && record->GetData(C::e_TotalBuildingNum) >= row.m_TotalBuildingNum)
            Clear(id);
    });
}

// ---- Battles ----

void MissionManager::JudgeCpuRecord(int id, const RDHBattleGetresult& reply, bool vsCPU) {
    // Works on a copy that is written back as a whole. A mission can own several records, and the
    // first one to reach its targets ends the loop and lets all of that mission's records go.
    std::vector<StartedBattleMissionStructure> records = CpuRecords();
    bool cleared = false;
    for (StartedBattleMissionStructure& record : records) {
        if (record.m_clear || record.m_missionID != id) continue;
        // Zeros throughout m_battleID stand for any battle, against the computer or not. Once an
        // ID is given, the battle must be among the IDs and be fought against the computer.
        const bool anyBattle = std::ranges::all_of(record.m_battleID, [](int battle) { return battle == 0; });
        const bool matches = Contains(record.m_battleID, reply.fieldId);
        if (!anyBattle && !(matches && vsCPU)) continue;
        // Only this battle's numbers: the totals would credit every battle fought before.
        if (AddKinds(record, reply.record)) {
            cleared = true;
            break;
        }
    }
    // The counts go back before the clear, which may add a follower's record to the list.
    if (cleared) std::erase_if(records, [id](const auto& record) { return record.m_missionID == id; });
    CpuRecords() = std::move(records);
    if (cleared) Clear(id);
}

// Returns whether the targets are reached and leaves the Clear to the caller, so the records are
// already stored when Clear runs. Unlike JudgeCpuRecord it does not look at m_battleID.
bool MissionManager::CountFieldRecord(int id, const RDHTypes::BattleRecord& battle) {
    std::vector<StartedBattleMissionStructure> records = CpuRecords();
    bool cleared = false;
    for (StartedBattleMissionStructure& record : records) {
        if (record.m_clear || record.m_missionID != id) continue;
        if (AddKinds(record, battle)) {
            record.m_clear = true;
            cleared = true;
            break;
        }
    }
    // Also sweeps out records with a mission ID below 1, whichever mission is being counted.
    std::erase_if(records, [](const auto& record) { return record.m_missionID < 1 || record.m_clear; });
    CpuRecords() = std::move(records);
    return cleared;
}

void MissionManager::OnBattleResult(const RDHBattleGetresult& reply, bool vsCPU) {
    // Emptied before and after the walk, so that an ID on the list holds for this result only.
    m_IgnoreMissionList.clear();
    // Kept for IsConditionMet, which judges 401, 402 and 408 from it when no reply is at hand.
    // Battles against the computer leave it as it was.
    if (!vsCPU) GlobalData::GetInstance().battleRecord = reply.total_record;
    const RDHTypes::BattleRecord& battle = reply.record;
    const RDHTypes::BattleRecord& total = reply.total_record;
    ForEachStarted([&](int id, const MissionRow& row) {
        const int condition = row.m_ConditionID;
        if (condition >= 401 && condition <= 411) {
            // Leaves only this visit; the walk goes on with the next mission.
            if (vsCPU) return;
            // The entries stand in the order of the conditions, since the index is condition -
            // 401. Some compare the reply's totals and some this battle alone: 403 takes tests[2],
            // the kills of this battle, while 408 takes tests[7], the kills in total.
            const std::pair<int, int> tests[] = {{total.count, row.m_BattleJoin},
                                                 {total.win, row.m_BattleWin},
                                                 {battle.kill, row.m_BattleDefeatOne},
                                                 {battle.spearKill, row.m_BattleDefeatLancer},
                                                 {battle.gunKill, row.m_BattleDefeatGanner},
                                                 {battle.archerKill, row.m_BattleDefeatArcher},
                                                 {battle.horseKill, row.m_BattleDefeatCavalry},
                                                 {total.kill, row.m_BattleDefeatUnit},
                                                 {battle.towerBuild, row.m_BattleBuildTower},
                                                 {battle.towerKill, row.m_BattleDestroyTower},
                                                 {battle.skill, row.m_BattleUseSkill}};
            const auto [value, target] = tests[condition - 401];
            if (value >= target) Clear(id);
        } else if (condition == 601) {
            // The numbers come from the player's record and not from the reply, so this battle
            // helps only if its clear has been entered there before the hook is called.
            const auto [cleared, listed] = CountClearCpuMission(&row);
            if (vsCPU && cleared == listed) Clear(id);
        } else if (condition == 602) {
            JudgeCpuRecord(id, reply, vsCPU);
        } else if (condition == 603) {
            // CountFieldRecord stands last in the test because it changes the records: it must not
            // run for a battle against the computer or for an ignored mission.
            if (!vsCPU && !Contains(m_IgnoreMissionList, id) && CountFieldRecord(id, battle)) Clear(id);
        } else if (condition == 604) {
            // The -1 has to be replaced before the comparison, or it would pass as fewer turns
            // than the target. With a target of 30 the test becomes 99 <= 30, which is false.
            const int turns = GlobalData::GetInstance().GetConsecutiveTurn(row.m_ConsecutiveBattleID, false);
            if ((turns == -1 ? kNoSeriesTurns : turns) <= row.m_ConsecutiveBattleClearTurn) Clear(id);
        }
    });
    m_IgnoreMissionList.clear();
}

void MissionManager::OnSingleBattleResult(const RDHBattleGetresult& reply, bool vsCPU) {
    m_IgnoreMissionList.clear();
    // Kept apart from battleRecord, so single battles do not advance the totals that 401, 402 and
    // 408 read.
    if (!vsCPU) GlobalData::GetInstance().singleBattleRecord = reply.total_record;
    const RDHTypes::BattleRecord& total = reply.total_record;
    ForEachStarted([&](int id, const MissionRow& row) {
        const int condition = row.m_ConditionID;
        if (condition >= 412 && condition <= 415) {
            if (vsCPU) return;
            // Indexed by condition - 412, so the order is fixed. All four compare totals: 415
            // takes tests[3], the skill total, where 411 looks at one battle.
            const std::pair<int, int> tests[] = {{total.count, row.m_BattleJoin},
                                                 {total.win, row.m_BattleWin},
                                                 {total.kill, row.m_BattleDefeatUnit},
                                                 {total.skill, row.m_BattleUseSkill}};
            const auto [value, target] = tests[condition - 412];
            if (value >= target) Clear(id);
        } else if (condition == 605 && CountFieldRecord(id, reply.record)) {
            // The records have been stored by now, so what Clear may add to them is not
            // overwritten. vsCPU is not asked for this condition.
            Clear(id);
        }
    });
    m_IgnoreMissionList.clear();
}

// ---- Check-ins, likes, searches and gains ----

void MissionManager::OnUseLocation(int movement) {
    // The shared record counts check-ins whichever missions are started, while a mission's own
    // record counts only while it is started. 555 reads the shared count, so check-ins made before
    // it started help it; 505 reads its own.
    const Record shared = SeachMissionData(SHARED_RECORD_ID);
    if (shared) shared->IncrementData(C::e_LocatonCheckInCount, 1);
    ForEachStarted([&](int id, const MissionRow& row) {
        const Record record = SeachMissionData(id);
        if (!record) return;
        if (row.m_ConditionID == 553) record->IncrementData(C::e_LocationTotalMove, movement);
        if (row.m_ConditionID == 505) record->IncrementData(C::e_LocatonCheckInCount, 1);
    });
    const GlobalData& session = GlobalData::GetInstance();
    // The record may be null here: 501 to 504 and 555 do not use it, and 505 and 553 test for it.
    ForEachStarted([&](int id, const MissionRow& row) {
        const Record record = SeachMissionData(id);
        bool met = false;
        switch (row.m_ConditionID) {
            case 501: met = AreAllVisited(AreaParam::GetIDListByPrefID(row.m_LocationPrefID), true); break;
            case 502: met = AreAllVisited(row.m_LocationAreaIDList, false); break;
            case 503:
                // Without playerGet the condition is not met. The total is read as it stands and
                // `movement` is not added to it, unlike 553, which sums the movement in the
                // mission's own record.
                met = session.playerGet &&
                      session.playerGet->totalMovement / kMetresPerKilometre >= row.m_LocationTotalMove;
                break;
            case 504: met = AreAllVisited(AreaParam::GetIDListByDistrictID(row.m_LocationDistrict), true); break;
            case 505: met = record && record->GetData(C::e_LocatonCheckInCount) >= row.m_LocationCheckInCount; break;
            case 553:
                // The sum is kept in metres and divided only for the comparison, so short moves
                // are not lost: 600 m and 700 m make 1300 m, which counts as 1.
                met =
                    record && record->GetData(C::e_LocationTotalMove) / kMetresPerKilometre >= row.m_LocationTotalMove;
                break;
            case 555: met = shared && shared->GetData(C::e_LocatonCheckInCount) >= row.m_LocationCheckInCount; break;
            default: break;
        }
        if (met) Clear(id);
    });
}

void MissionManager::OnUseIIneButton() {
    // Likes are split as check-ins are: 352 reads the shared count and 302 the mission's own.
    const Record shared = SeachMissionData(SHARED_RECORD_ID);
    if (shared) shared->IncrementData(C::e_FriendGood, 1);
    ForEachStarted([&](int id, const MissionRow& row) {
        if (const Record record = SeachMissionData(id); record && row.m_ConditionID == 302)
            record->IncrementData(C::e_FriendGood, 1);
    });
    ForEachStarted([&](int id, const MissionRow& row) {
        const Record record = SeachMissionData(id);
        if (row.m_ConditionID == 352 && shared && shared->GetData(C::e_FriendGood) >= row.m_FriendGoodNum) Clear(id);
        if (row.m_ConditionID == 302 && record && record->GetData(C::e_FriendGood) >= row.m_FriendGoodNum) Clear(id);
    });
}

void MissionManager::OnClearSearch() {
    if (!GlobalData::GetInstance().IsSearchOpen()) return;
    const SearchManager& searches = UserDataManager::Instance().GetSearchManager();
    for (const int id : GetKeyList()) {
        const auto row = MissionParam::Get(id);
        // Relies on the order of eSuccessState: eTimeOver (-1) and eNotStart (0) lie below
        // eStarted (1).
        if (GetSuccessState(id) < eStarted || !row || !SeachMissionData(id) || row->m_ConditionID != 701) continue;
        // IDs below 1 are unused slots and pass. The others must all be cleared, whichever search
        // led to this call.
        const bool allCleared = std::ranges::all_of(
            row->m_ClearSearchIDList, [&](int search) { return search < 1 || searches.IsClearSearch(search); });
        if (allCleared) Clear(id);
    }
}

void MissionManager::OnGetKomeZeni(int zeni, int kome) {
    constexpr int kGains = 902;
    for (const int id : GetKeyList()) {
        const auto row = MissionParam::Get(id);
        const Record record = SeachMissionData(id);
        if (!row || row->m_ConditionID != kGains || !record) continue;
        // The count stops at the target: a mission that asks for 500 and holds 450 takes a gain of
        // 80 as 500. A gain of 0 or less leaves the count alone.
        if (zeni > 0) record->SetData(C::e_GetZeni, std::min(record->GetData(C::e_GetZeni) + zeni, row->m_GetZeni));
        if (kome > 0) record->SetData(C::e_GetKome, std::min(record->GetData(C::e_GetKome) + kome, row->m_GetKome));
        if (IsClearGetKomeZeni(id)) Clear(id);
    }
}

// Both kinds must be reached. A counter that the record does not hold reads as 0, so a kind with a
// target of 0 is met without any gain.
bool MissionManager::IsClearGetKomeZeni(int id) const {
    const auto row = MissionParam::Get(id);
    const Record record = SeachMissionData(id);
    return row && record && record->TryGetData(C::e_GetZeni).value_or(0) >= row->m_GetZeni &&
           record->TryGetData(C::e_GetKome).value_or(0) >= row->m_GetKome;
}

}  // namespace tw
