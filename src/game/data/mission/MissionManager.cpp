/*
 * Takes missions from not started through started to cleared, completed or out of time, and keeps
 * the records their progress needs. CreateMissionList is the centre: it goes through the master
 * rows, applies their periods, ends what has run out and starts what has become available. Clear
 * runs it again, because one clear can be what another mission waits for. A mission's state, its
 * record and its battle record live in three places, the last in the battle data manager, so a
 * change to one usually has to be matched in the others. CorrectSuccessState lays the server's
 * answer over the states.
 */
#include "game/data/mission/MissionManager.h"

#include <algorithm>
#include <climits>

#include "base/Lists.h"
#include "game/api/MissionApi.h"
#include "game/core/LocalClock.h"
#include "game/core/screens/TutorialFlow.h"
#include "game/data/BattleDataManager.h"
#include "game/data/BattleEntryInfo.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/MissionParam.h"

namespace tw {

// The list belongs to the battle data manager. It is looked up on every call because
// UserDataManager::Create replaces that manager.
std::vector<StartedBattleMissionStructure>& MissionManager::CpuRecords() {
    return UserDataManager::Instance().GetBattleDataManager().cpuRecordList;
}
namespace {

using Class = BuildingParam::eBuildingClass;

constexpr int kSearchCondition = 701;
constexpr int kAccountCondition = 801;

// Adding and removing battle records both ask this, so the two agree on which missions have one.
bool CountsBattles(int condition) {
    return condition == MissionParam::kCpuRecordCondition || condition == 603 || condition == 605;
}

/// Opens or closes the raid in the player's list, and lists it if it is not there yet.
void SetRaidOpen(int raidId, bool open, int missionId) {
    if (BattleUtil::RaidData* raid = PlayerData().FindRaidData(raidId)) {
        raid->open = open;
        // Opening starts again from deck 0 and notes the mission that opened the raid. Closing
        // leaves both values as they were.
        if (open) {
            raid->deck_index = 0;
            raid->mission_id = missionId;
        }
    } else {
        PlayerData().AddRaidData(raidId, 0, open, 0, missionId);
    }
}

/// The class that a building condition needs unlocked before it is counted on the badge.
std::optional<Class> UnlockClassOf(int condition) {
    // Conditions 51 to 78 repeat the classes of 1 to 28: 53 becomes 3, which is ePaddy. 50 itself
    // is not reduced and finds no class.
    const int own = condition > 50 ? condition - 50 : condition;
    static const std::map<int, Class> classes = {{3, Class::ePaddy},        {4, Class::eTree},     {5, Class::eFarm},
                                                 {6, Class::eStore},        {7, Class::eCommerce}, {8, Class::eSpecial},
                                                 {9, Class::eDecoration},   {11, Class::eCastle},  {13, Class::eMeal},
                                                 {14, Class::eStoneWall},   {15, Class::eHedge},   {16, Class::eRoad},
                                                 {17, Class::eWatercourse}, {18, Class::eRake}};
    if (condition < 1 || condition > 78) return std::nullopt;
    // Ten conditions map onto consecutive event classes, so the enum must keep them in a row: 21,
    // and likewise 71, gives the value of eEvent1 plus 2.
    if (own >= 19 && own <= 28) return static_cast<Class>(static_cast<int>(Class::eEvent1) + own - 19);
    const auto found = classes.find(own);
    // A number without an entry, such as 10, needs no class, and IsUnlocked then lets the mission
    // count.
    return found == classes.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

MissionManager::MissionManager() {
    // This record is there before any mission starts, so loops over the list meet an id that is
    // not an ordinary mission's. They check the row before they use it.
    m_ForwardingMissionData.push_back(std::make_shared<MissionData>(SHARED_RECORD_ID));
}

// ---- Records and lookups ----

std::vector<int> MissionManager::GetKeyList() {
    return MissionParam::GetKeys();
}

// Counts without asking whether the buildings are unlocked, unlike SetupClearEnableMissionNum, so
// this number can be the larger of the two.
int MissionManager::GetListedMissionNum() const {
    int count = 0;
    for (const int id : GetKeyList()) {
        const auto row = MissionParam::Get(id);
        const int state = m_MissionSuccessDictionary.contains(id) ? m_MissionSuccessDictionary.at(id) : eNotStart;
        if (row && row->m_bDispFlg && state >= eStarted && state <= eConplete) ++count;
    }
    return count;
}

int MissionManager::GetSuccessState(int id) const {
    const auto found = m_MissionSuccessDictionary.find(id);
    return found == m_MissionSuccessDictionary.end() ? eNotStart : found->second;
}

// Null when the mission has no record, which is normal before its start and after most clears, so
// callers must check.
MissionManager::Record MissionManager::SeachMissionData(int id) const {
    for (const Record& record : m_ForwardingMissionData) {
        if (record->GetID() == id) return record;
    }
    return nullptr;
}

// The tests run upwards, so each needs just its upper bound: 603 fails the test for 601, passes
// the one for 700 and is a battle mission. The bounds 500 and 700 are themselves battles. A new
// band must go in at its place in the order.
MissionManager::eCategory MissionManager::GetMissionCategory(int condition) {
    if (condition < 101) return eCategory::eBuilding;
    if (condition < 301) return eCategory::eAll;
    if (condition < 401) return eCategory::eFriend;
    if (condition <= 500) return eCategory::eBattle;
    if (condition < 601) return eCategory::ePoint;
    if (condition <= 700) return eCategory::eBattle;
    if (condition < 801) return eCategory::eSearch;
    if (condition < 901) return eCategory::eAll;
    if (condition < 1001) return eCategory::eOther;
    return eCategory::eAll;
}

bool MissionManager::IsAddedNewEventMission() const {
    return GetAddedNewEventMissionCharaId() != INT_MAX;
}

// The lowest character id among the added event missions, or INT_MAX when there is none, which is
// what IsAddedNewEventMission tests for.
int MissionManager::GetAddedNewEventMissionCharaId() const {
    const DateTime now = LocalClock::GetNowTime();
    int lowest = INT_MAX;
    for (const int id : m_AddedMissionList) {
        if (const auto row = MissionParam::Get(id); row && row->IsEventChara(now))
            lowest = std::min(lowest, row->m_EventChara);
    }
    return lowest;
}

std::vector<int> MissionManager::GetAddedEventMissionList(int eventChara) const {
    const DateTime now = LocalClock::GetNowTime();
    std::vector<int> ids;
    for (const int id : m_AddedMissionList) {
        const auto row = MissionParam::Get(id);
        if (row && row->IsEventChara(now) && row->m_EventChara == eventChara) ids.push_back(id);
    }
    return ids;
}

void MissionManager::ResetAddedEventMissionFlg(int eventChara) {
    const DateTime now = LocalClock::GetNowTime();
    // Entries whose master row is gone are dropped as well, whichever character is asked for.
    // Missions that are not a character's event at this moment stay.
    std::erase_if(m_AddedMissionList, [&](int id) {
        const auto row = MissionParam::Get(id);
        return !row || (row->IsEventChara(now) && row->m_EventChara == eventChara);
    });
}

// Hands out each clear once, oldest first. -1 means that the queue is empty.
int MissionManager::GetCleardMissionID() {
    if (m_CleardMissionQueue.empty()) return -1;
    const int id = m_CleardMissionQueue.front();
    m_CleardMissionQueue.pop_front();
    return id;
}

// Takes the first match in key order. Without one the id is 0 and the row is null, so test the
// row.
std::pair<MissionManager::RowPtr, int> MissionManager::GetCaslteLevelClearMission(int level) const {
    for (const int id : GetKeyList()) {
        if (const auto row = MissionParam::Get(id); row && row->m_ParamLevel == level) return {row, id};
    }
    return {nullptr, 0};
}

std::optional<DateTime> MissionManager::GetTimeLimit(int id) const {
    const Record record = SeachMissionData(id);
    // The flag has to be checked first, because a record without a limit still holds a date, the
    // moment it was made.
    if (!record || !record->Structure().m_bTimeLimit) return std::nullopt;
    return record->Structure().m_MissionEndDate;
}

int MissionManager::GetTimeLimitedMission() const {
    const DateTime now = LocalClock::GetNowTime();
    const MissionDataStructure* soonest = nullptr;
    for (const Record& record : m_ForwardingMissionData) {
        const MissionDataStructure& data = record->Structure();
        // Limits that have already passed are left out, even if JudgeTimeOver has not ended those
        // missions yet. Of two equal end dates the first record wins.
        if (data.m_bTimeLimit && data.m_MissionEndDate > now &&
            (!soonest || data.m_MissionEndDate < soonest->m_MissionEndDate))
            soonest = &data;
    }
    return soonest ? soonest->m_Id : -1;
}

MissionManager::Record MissionManager::GetLimitChallengeMissionData(int missionID) const {
    const auto row = MissionParam::Get(missionID);
    return row && row->m_LimitChallengeNum > 0 ? SeachMissionData(missionID) : nullptr;
}

// Picks the record whose row allows the most attempts, not the one with the most left. With limits
// of 3, 5 and 5 the first 5 is taken, because a later one must be greater to replace it. Null when
// no limited mission names the id.
static MissionManager::Record MostAttempts(const std::vector<MissionManager::Record>& records, int id,
                                           std::vector<int> MissionRow::*list) {
    MissionManager::Record best;
    int bestLimit = 0;
    for (const MissionManager::Record& record : records) {
        const auto row = MissionParam::Get(record->GetID());
        if (!row || row->m_LimitChallengeNum <= 0 || !Contains((*row).*list, id)) continue;
        if (!best || row->m_LimitChallengeNum > bestLimit) {
            best = record;
            bestLimit = row->m_LimitChallengeNum;
        }
    }
    return best;
}

MissionManager::Record MissionManager::GetLimitChallengeMissionDataOfSearch(int searchID) const {
    return MostAttempts(m_ForwardingCallengeMissionData, searchID, &MissionRow::m_ClearSearchIDList);
}

MissionManager::Record MissionManager::GetLimitChallengeMissionDataOfBattle(int battleID) const {
    return MostAttempts(m_ForwardingCallengeMissionData, battleID, &MissionRow::m_ClearCPUBattleIDList);
}

// ---- The list build ----

void MissionManager::RemoveRecord(int id) {
    // Does nothing without a record. The challenge list may go on holding the removed one until
    // CreateMissionList rebuilds it.
    const auto found =
        std::ranges::find_if(m_ForwardingMissionData, [id](const Record& r) { return r->GetID() == id; });
    if (found != m_ForwardingMissionData.end()) m_ForwardingMissionData.erase(found);
}

// Checks whether the mission may start and changes nothing but `announce`, which may be set even
// when the answer is false. The caller reads it after a true.
bool MissionManager::TryStart(int id, const MissionRow& row, bool& announce) {
    const DateTime now = LocalClock::GetNowTime();
    // Either way in is enough: a lord of level 3 passes a row that asks for level 5 if
    // IsGotSpeciality accepts the row's list.
    if (PlayerData().level < row.m_ConditionLv &&
        !UserDataManager::Instance().GetLocationManager().IsGotSpeciality(row.m_SpecialityIDList))
        return false;
    for (const int before : row.m_MissionIDList) {
        if (before == -1) continue;
        announce = true;
        // A prerequisite that the state map does not know places no requirement.
        const auto state = m_MissionSuccessDictionary.find(before);
        // The earlier mission has to be past eStarted. Waiting for completion is already enough,
        // which is why Clear can start its followers at once.
        if (state != m_MissionSuccessDictionary.end() && state->second <= eStarted) return false;
    }
    // The weekday matters at the start alone; a mission already started is not tested against it
    // again.
    if (row.m_bUseDay && !row.m_DayArray[now.DayOfWeek()]) return false;
    // While searches are closed, the row's search list is not looked at, and just the missions
    // with the search condition are held back.
    if (GlobalData::GetInstance().IsSearchOpen()) {
        const SearchManager& searches = UserDataManager::Instance().GetSearchManager();
        for (const int search : row.m_SearchIDList) {
            if (search == -1) continue;
            announce = true;
            if (!searches.IsOpenSearch(search) || !TutorialFlow::IsMainTutorialOver(PlayerData().tutorialState))
                return false;
        }
    } else if (row.m_ConditionID == kSearchCondition) {
        return false;
    }
    (void)id;
    return true;
}

// Appends without looking for an earlier record of the id, so the caller must know that there is
// none.
void MissionManager::MakeRecord(int id, const MissionRow& row) {
    const DateTime now = LocalClock::GetNowTime();
    auto record = std::make_shared<MissionData>(id);
    record->Structure().m_bTimeLimit = row.m_TimeLimit >= 0;
    // The limit is in seconds and runs from this moment: 3600 ends the mission an hour from now, 0
    // at once, and a negative value means no limit.
    record->Structure().m_MissionEndDate = row.m_TimeLimit >= 0 ? now.AddSeconds(row.m_TimeLimit) : now;
    if (row.m_LimitChallengeNum > 0) {
        record->SetData(kChallengesLeft, row.m_LimitChallengeNum);
        record->SetData(kIncreasesLeft, row.m_IncreaseNum);
    }
    AddBattleRecordData(*record);
    m_ForwardingMissionData.push_back(record);
}

void MissionManager::Start(int id, const MissionRow& row, bool announce) {
    SetState(id, eStarted);
    MakeRecord(id, row);
    // A shown mission is listed as added when something had to happen first, such as a
    // prerequisite, a period or a level above 1. One that is open to everybody from the beginning
    // starts silently.
    if (row.m_bDispFlg && (announce || row.m_ConditionID == kAccountCondition || row.m_ConditionLv > 1))
        m_AddedMissionList.push_back(id);
}

void MissionManager::CreateMissionList() {
    std::vector<int> ids = GetKeyList();
    // Ascending ids fix the order in which missions start and join the added list, whatever order
    // the keys come in.
    std::ranges::sort(ids);
    // Known states are kept. Every id must have its state before the loop, because TryStart lets
    // an unknown prerequisite pass: without this, a mission could start ahead of the one it waits
    // for.
    for (const int id : ids) m_MissionSuccessDictionary.try_emplace(id, eNotStart);
    const DateTime now = LocalClock::GetNowTime();
    for (const int id : ids) {
        const auto row = MissionParam::Get(id);
        if (!row) continue;
        bool announce = false;
        if (row->m_LimitPeriodID >= 1) {
            // Both ends are exclusive. Outside the period every state, even a completed one,
            // becomes eTimeOver, and that mark is what lets a later period begin afresh.
            if (!(row->m_LimitStartDateTime < now && now < row->m_LimitEndDateTime)) {
                RemoveRecord(id);
                SetState(id, eTimeOver);
                RemoveBattleRecordData(id);
                continue;
            }
            // The period is open again, so the mission goes back to eNotStart and can start
            // further down in this same pass. A time limit that ran out within the period leaves
            // the same mark and is reset here too.
            if (GetSuccessState(id) == eTimeOver) {
                RemoveRecord(id);
                SetState(id, eNotStart);
                RemoveBattleRecordData(id);
            }
            announce = true;
        }
        const int state = GetSuccessState(id);
        // A mission that the server put back to work may lack its records; it gets them as at a start.
        if (state == eStarted && !SeachMissionData(id)) MakeRecord(id, *row);
        // From eStarted on, nothing is left to start. JudgeTimeOver ignores the states beyond
        // eStarted, so cleared missions pass through unchanged.
        if (state >= eStarted) {
            JudgeTimeOver(id);
            continue;
        }
        if (state < eNotStart) continue;
        if (TryStart(id, *row, announce)) Start(id, *row, announce);
    }
    SetupClearEnableMissionNum();
    // Rebuilt after the loop, when the records are settled. Both lists share the same record
    // objects, so a change to the attempts shows in either.
    m_ForwardingCallengeMissionData.clear();
    for (const Record& record : m_ForwardingMissionData) {
        if (const auto row = MissionParam::Get(record->GetID()); row && row->m_LimitChallengeNum > 0)
            m_ForwardingCallengeMissionData.push_back(record);
    }
}

bool MissionManager::IsUnlocked(const MissionRow& row) const {
    const BuildingLockManager& locks = UserDataManager::Instance().GetBuildingLockManager();
    // Condition 1 names a kind as the judge counts it, by the id that all facings of a turning kind share, so the
    // kind is open when its first level in its first facing is. Condition 51 names a building id without its level.
    const auto isKindOpen = [&](int kind) { return locks.IsOpend(BuildingParam::FirstIDOfSpec(kind)); };
    // The id is the kind times 1000 plus the level: kind 12 at level 1 is 12001.
    const auto isOpen = [&](int kind) { return locks.IsOpend(BuildingParam::eID{kind * 1000 + 1}); };
    switch (row.m_ConditionID) {
        // Every kind named must be open. A list without a positive kind gives false, so such a
        // mission stays off the badge.
        case 1: {
            bool any = false;
            for (const int kind : row.m_BuildingIDList) {
                if (kind <= 0) continue;
                if (!isKindOpen(kind)) return false;
                any = true;
            }
            return any;
        }
        case 51: return row.m_BuildingIDList.at(0) > 0 && isOpen(row.m_BuildingIDList.at(0));
        default: break;
    }
    const auto needed = UnlockClassOf(row.m_ConditionID);
    // A condition that needs no class counts straight away, such as 603, which lies outside the
    // building conditions.
    return !needed || locks.IsBuildingOpendByClass(*needed);
}

void MissionManager::SetupClearEnableMissionNum() {
    int count = 0;
    for (const int id : GetKeyList()) {
        const int state = GetSuccessState(id);
        const auto row = MissionParam::Get(id);
        if (state >= eStarted && state <= eConplete && row && row->m_bDispFlg && IsUnlocked(*row)) ++count;
    }
    m_AchievableMissionNum = count;
}

// True just when this call ended the mission. The end date itself already counts as over. State,
// record and battle record go together, which also closes a raid that the mission held open.
bool MissionManager::JudgeTimeOver(int id) {
    if (id == -1 || GetSuccessState(id) != eStarted) return false;
    const Record record = SeachMissionData(id);
    if (!record || !record->Structure().m_bTimeLimit) return false;
    if (LocalClock::GetNowTime() < record->Structure().m_MissionEndDate) return false;
    SetState(id, eTimeOver);
    RemoveRecord(id);
    RemoveBattleRecordData(id);
    return true;
}

void MissionManager::Clear(int id) {
    // JudgeTimeOver comes last because it can change the state: a clear that arrives too late ends
    // the mission as timed out instead. A second clear finds the state past eStarted and does
    // nothing, so the id is not queued twice.
    if (id == -1 || GetSuccessState(id) != eStarted || JudgeTimeOver(id)) return;
    SetState(id, eWaitComplete);
    const auto row = MissionParam::Get(id);
    const DateTime now = LocalClock::GetNowTime();
    // A limited mission keeps its record, with its attempts, while its period lasts.
    const bool keeps = row && row->m_LimitChallengeNum > 0 &&
                       (row->m_LimitPeriodID == 0 || (row->m_LimitPeriodID > 0 && now < row->m_LimitEndDateTime));
    if (!keeps) RemoveRecord(id);
    std::erase(m_AddedMissionList, id);
    m_CleardMissionQueue.push_back(id);
    // The new state must be set before this, so that missions waiting for this one can start in
    // the same pass.
    CreateMissionList();
    UserDataManager::Instance().GetSearchManager().CreateSearchDataList();
}

// Sets the state whatever it was before. Taking the id out of the queue keeps GetCleardMissionID
// from handing out a clear that is already dealt with.
void MissionManager::Compleate(int id) {
    SetState(id, eConplete);
    std::erase(m_CleardMissionQueue, id);
}

void MissionManager::CorrectSuccessState(const RDHMissionGetlist& reply) {
    for (const RDHTypes::Mission& mission : reply.missions) {
        m_MissionSuccessDictionary.try_emplace(mission.id, eNotStart);
        if (mission.clear != 0) {
            // The furthest step wins: `sns_post` 1 gives eEnd whatever the reward says, `reward` 1
            // without a post gives eWaitSNS, and neither gives eConplete.
            SetState(mission.id, mission.sns_post >= 1 ? eEnd : mission.reward >= 1 ? eWaitSNS : eConplete);
            continue;
        }
        // The server knows of no clear, but a local state below eConplete stands as it is. Just
        // the states from eConplete up are taken back.
        if (GetSuccessState(mission.id) < eConplete) continue;
        // Put back to work: it needs its records, as at a start, or it could never advance.
        SetState(mission.id, eStarted);
        if (const auto row = MissionParam::Get(mission.id); row && !SeachMissionData(mission.id))
            MakeRecord(mission.id, *row);
    }
}

// ---- Battle records ----

void MissionManager::AddBattleRecordData(const MissionData& record) {
    const int id = record.GetID();
    const auto row = MissionParam::Get(id);
    if (!row || !CountsBattles(row->m_ConditionID)) return;
    // Comes before the search for an existing record, so the raid is opened even when the battle
    // record is already there.
    if (const int raid = MissionParam::RaidOpenedBy(*row)) SetRaidOpen(raid, true, id);
    // One record for each mission. Making a second would start its counts again from the full
    // targets.
    if (std::ranges::any_of(CpuRecords(), [id](const auto& r) { return r.m_missionID == id; })) return;
    StartedBattleMissionStructure started{.m_missionID = id};
    // The row's list must have at least ten entries, or at() throws.
    for (int i = 0; i < 10; ++i) started.m_battleID[i] = row->m_ClearCPUBattleIDList.at(i);
    // The order is that of the kinds in `m_clearcount`, which are matched by position alone.
    const int targets[] = {row->m_BattleJoin,         row->m_BattleWin,          row->m_BattleDefeatUnit,
                           row->m_BattleDefeatArcher, row->m_BattleDefeatLancer, row->m_BattleDefeatCavalry,
                           row->m_BattleDefeatGanner, row->m_BattleDefeatNinja,  row->m_BattleDefeatGunCavalry,
                           row->m_BattleUseSkill};
    for (int kind = 0; kind < StartedBattleMissionStructure::kKinds; ++kind)
        started.m_clearcount[kind] = std::max(0, targets[kind]);
    CpuRecords().push_back(started);
    m_IgnoreMissionList.push_back(id);
}

void MissionManager::RemoveBattleRecordData(int id) {
    const auto row = MissionParam::Get(id);
    // The raid is closed even if no battle record is found below.
    if (!row || !CountsBattles(row->m_ConditionID)) return;
    if (const int raid = MissionParam::RaidOpenedBy(*row)) {
        SetRaidOpen(raid, false, id);
        // The raid battle that the lord is in ends with the mission that held the raid open.
        const int stored = PlayerData().battleRegulation_raid.battle_id;
        // The test for a positive id keeps an unset battle from matching an unused slot in the
        // row's list.
        if (stored > 0 && Contains(row->m_ClearCPUBattleIDList, stored)) BattleEntryInfo::EndStoredRaid();
    }
    // Removing the first match is enough, since AddBattleRecordData does not add a second record
    // for a mission.
    const auto found = std::ranges::find_if(CpuRecords(), [id](const auto& r) { return r.m_missionID == id; });
    if (found != CpuRecords().end()) CpuRecords().erase(found);
}

}  // namespace tw
