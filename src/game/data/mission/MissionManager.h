// The lord's missions: the success state of every mission of the table, the progress of those under way, the
// missions that the town still has to announce, and the judging that clears them from the state of the world and
// from game events.
//
// Every walk over the table works on its own copy of the ids, because a clear rebuilds the list at once: a mission
// that a clear lets start is seen by the rest of the same walk when its id comes later.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/MissionData.h"

namespace tw {

struct MissionRow;
class PlayerDataManager;
struct RDHMissionGetlist;
struct RDHBattleGetresult;
namespace RDHTypes {
struct BattleRecord;
}

class MissionManager {
public:
    enum eSuccessState {
        eTimeOver = -1,
        eNotStart,
        eStarted,
        eWaitComplete,
        eConplete,
        eWaitSNS,
        eWaitTwitter,
        eWaitFaceBook,
        eEnd,
    };
    enum class eCategory { eAll, eBuilding, eFriend, ePoint, eSearch, eBattle, eOther };

    static constexpr int SHARED_RECORD_ID = -1;
    static constexpr int BuildingSpecID_Pond_Start = 2801;
    static constexpr int BuildingSpecID_Pond_End = 2848;
    /// Counters of a limited mission: the attempts left, and the increases left to buy.
    static constexpr int kChallengesLeft = 177;
    static constexpr int kIncreasesLeft = 178;

    using Record = std::shared_ptr<MissionData>;
    using RowPtr = std::shared_ptr<const MissionRow>;

    MissionManager();

    // ---- Records and lookups ----

    /// The table's ids in file order, as a new list.
    static std::vector<int> GetKeyList();
    int GetClearEnableMissionNum() const { return m_AchievableMissionNum; }
    int GetListedMissionNum() const;
    /// Asked only for ids that a list build has entered.
    int GetSuccessState(int id) const;
    const std::map<int, int>& GetMissionSuccessDictionary() const { return m_MissionSuccessDictionary; }
    const std::vector<Record>& GetForwardingMissionData() const { return m_ForwardingMissionData; }
    /// The first record of the mission; null when it has none.
    Record SeachMissionData(int id) const;
    static eCategory GetMissionCategory(int condition);
    /// The list's filter hides the condition.
    static bool IsFilter(int condition, eCategory category) { return GetMissionCategory(condition) != category; }

    bool IsAddedNewMission() const { return !m_AddedMissionList.empty(); }
    std::vector<int> GetAddedMissionList() const { return m_AddedMissionList; }
    void ResetAddedMissionFlg() { m_AddedMissionList.clear(); }
    bool IsAddedNewEventMission() const;
    /// The lowest event character among the announced missions; INT_MAX for none.
    int GetAddedNewEventMissionCharaId() const;
    std::vector<int> GetAddedEventMissionList(int eventChara) const;
    void ResetAddedEventMissionFlg(int eventChara);
    bool IsExistCleardMission() const { return !m_CleardMissionQueue.empty(); }
    /// Takes the oldest; -1 when none waits.
    int GetCleardMissionID();
    /// The first mission of the table that reaching the lord level clears; null and 0 when none.
    std::pair<RowPtr, int> GetCaslteLevelClearMission(int level) const;
    std::optional<DateTime> GetTimeLimit(int id) const;
    /// The started time-limited mission that runs out first; -1 when none.
    int GetTimeLimitedMission() const;
    /// The record of a limited mission.
    Record GetLimitChallengeMissionData(int missionID) const;
    /// The limited mission of the most attempts that names the search or the computer battle.
    Record GetLimitChallengeMissionDataOfSearch(int searchID) const;
    Record GetLimitChallengeMissionDataOfBattle(int battleID) const;

    // ---- States ----

    /// Closes what its period has left, lapses what ran out of time, and starts what may start.
    void CreateMissionList();
    void SetupClearEnableMissionNum();
    /// Lapses a started mission whose time is up.
    bool JudgeTimeOver(int id);
    /// Takes the clear of a started mission, then rebuilds the mission and search lists.
    void Clear(int id);
    void Compleate(int id);
    void GetReward(int id) { SetState(id, eWaitSNS); }
    void UseTwitter(int id) { SetState(id, GetSuccessState(id) == eWaitSNS ? eWaitFaceBook : eEnd); }
    void UseFaceBook(int id) { SetState(id, GetSuccessState(id) == eWaitSNS ? eWaitTwitter : eEnd); }
    void End(int id) { SetState(id, eEnd); }
    /// Takes the server's word on what is accomplished.
    void CorrectSuccessState(const RDHMissionGetlist& reply);
    void AddBattleRecordData(const MissionData& record);
    void RemoveBattleRecordData(int id);

    // ---- Judging ----

    /// Clears every started mission whose condition holds of the present state of the world.
    void RegularJudge();

    int CountBuildingNum(bool orWaitBuild) const;
    int CountBuildingNumByIDSpecial(int specID, int level, bool orWaitBuild) const;
    int CountCooperBuildingNum(bool orWaitBuild) const;
    int CountBuildingNumByItem(int item, bool orWaitBuild) const;
    int CountBuildingNumByClass(int buildingClass, bool orWaitBuild) const;
    static bool JudgeContainsCardIDOfArray(int itemID, int rarity,
                                           const std::vector<std::shared_ptr<class CardData>>& cards);
    static int CountFriendNum();
    /// How many of the row's computer battles are cleared, and how many it lists.
    static std::pair<int, int> CountClearCpuMission(const MissionRow* row);

    // ---- Events ----

    void OnEndBuild(int buildingID);
    /// Judges the buildings finished since the last call. The town calls it every frame.
    void CheckBuildEnd();
    void OnEndBuildingDestroy();
    void OnBattleResult(const RDHBattleGetresult& reply, bool vsCPU);
    void OnSingleBattleResult(const RDHBattleGetresult& reply, bool vsCPU);
    /// `movement` in metres.
    void OnUseLocation(int movement);
    void OnUseIIneButton();
    void OnClearSearch();
    void OnGetKomeZeni(int zeni, int kome);
    bool IsClearGetKomeZeni(int id) const;

    // ---- The save ----

    struct Texts {
        std::string forward, clear, added, queue;
    };
    Texts ExportJson() const;
    /// Throws JsonError for a text that is not JSON of its shape; the manager is then as it was.
    void ImportJson(const Texts& texts);
    void SaveDataRepare_1_1_2();
    void SaveDataRepare_2_7_2();

    /// The pending attempt of a limited mission, which the user save carries beside the section.
    MissionChallengeDataStructure m_ChallengeMissionData;
    /// The battle records of the missions that count battles, which the user's battle data keeps.
    static std::vector<StartedBattleMissionStructure>& CpuRecords();

private:
    void SetState(int id, int state) { m_MissionSuccessDictionary[id] = state; }
    bool TryStart(int id, const MissionRow& row, bool& announce);
    void Start(int id, const MissionRow& row, bool announce);
    /// The progress and battle records of a mission at its start.
    void MakeRecord(int id, const MissionRow& row);
    void RemoveRecord(int id);
    bool IsUnlocked(const MissionRow& row) const;
    bool IsConditionMet(const MissionRow& row);
    /// The conditions of the lord's towns, 1 to 35: buildings of a kind, class, level or item, and their count.
    bool IsTownMet(const MissionRow& row) const;
    bool IsBuildingsMet(const MissionRow& row) const;
    /// The conditions of the commanders, 201 to 205: how many, how strong, how often their limits broke, the decks.
    static bool IsCommandersMet(const MissionRow& row, const PlayerDataManager& player);
    template <class Visit>
    void ForEachStarted(Visit visit);
    void JudgeCpuRecord(int id, const RDHBattleGetresult& reply, bool vsCPU);
    bool CountFieldRecord(int id, const RDHTypes::BattleRecord& battle);

    std::vector<Record> m_ForwardingMissionData;
    std::map<int, int> m_MissionSuccessDictionary;
    std::vector<Record> m_ForwardingCallengeMissionData;
    std::deque<int> m_CleardMissionQueue;
    std::vector<int> m_IgnoreMissionList;
    std::vector<int> m_AddedMissionList;
    int m_AchievableMissionNum = 0;
    std::map<int, int> m_vBuildEndDictionary;
};

}  // namespace tw
