// The lord's side of the search expeditions: which are on offer now, where each deck is, the battles met on the way,
// what has been cleared or has lapsed, the notices still to show, and the search section of the user save.
//
// The server is the authority on searches under way. The manager takes its schedule when a deck leaves, moves the
// states on by the game clock in between, and takes the server's list whenever the search screen fetches it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/api/records/Search.h"
#include "game/data/search/SearchData.h"
#include "game/data/search/SlotMap.h"

namespace tw {

struct RDHSearchGet_Status_List;
struct RDHSearchGet_Histories;
class MissionData;

class SearchManager {
public:
    using DataPtr = std::shared_ptr<SearchData>;

    struct LevelupCard {
        int m_iManagementID = 0;
        int m_iCardID = 0;
        int m_iPrevLv = 0;
        int m_iNextLv = 0;
        FIELDS(m_iManagementID, m_iCardID, m_iPrevLv, m_iNextLv);
    };
    enum class SystemFlag { eOpen = 1, eMax };
    struct SystemData {
        int m_iSystemFlag = 0;
        FIELDS(m_iSystemFlag);
    };
    /// The two tabs of the search screen.
    enum class OpenType { eNormal, eSpecial, eNum };
    /// The next state of the castle scene after a battle is prepared.
    enum class eCastleState { Battle = 45, InitRaidTable = 54 };

    static constexpr int FINAL_LEVEL = 5;

    // ---- The list on offer ----

    /// Adds what has become available and removes the idle searches that no longer are. Nothing until searches are
    /// open to the player.
    void CreateSearchDataList();
    /// Adds a search of the table as idle, available or not.
    void AddSelectSearchData(int id);
    void CreateOpenTypeList(OpenType type);
    int GetOpenTypeListCount() const { return static_cast<int>(m_OpenTypeList.size()); }
    DataPtr GetOpenTypeData(int index) const;

    // ---- Queries ----

    DataPtr GetData(int id) const;
    bool IsOpenSearch(int id) const { return m_SearchDataList.Contains(id); }
    bool IsClearSearch(int id) const;
    bool IsFinal(int id) const;
    /// Some search holds the deck, away or waiting to be taken home.
    bool IsSearching(int deckNo) const;
    int IsSearchingDeckNum() const;
    DataPtr GetSearchingDataFromIndex(int index) const;
    int GetBattleDeckNum() const;
    DataPtr GetBattleDataFromIndex(int index) const;
    /// The first search whose battle is due; -1 for none.
    int CheckHappenBattle() const;
    /// The count on the town's search button.
    int GetBadgeNum() const;
    /// The end of the offer, when the search is listed with a time limit.
    std::optional<DateTime> GetTimeLimit(int id) const;
    /// The time-limited search whose offer ends soonest, among those still ahead; -1 for none.
    int GetTimeLimitedSearch() const;
    DataPtr GetSearchDataFromDeck(int deckNo) const;
    DataPtr GetAt(int index) const;
    int GetListCount() const { return static_cast<int>(m_SearchDataList.Size()); }
    int GetSearchingCount() const;
    static int GetMaxSelectNum() { return 1; }
    /// A line feed and the route's travel time, such as "1時間30分".
    static std::string GetReturnStr(int id, int level);
    bool IsFindRewardCommander() const { return !m_SearchResultData.commanders.empty(); }
    bool IsFindRewardTreasure() const;

    // ---- Progress from the server ----

    /// A deck has left on a route.
    void Start(const RDHTypes::SearchScheduleData& schedule);
    /// Takes the server's list of searches under way; those it lacks go back to idle.
    void SyncSearchData(const RDHSearchGet_Status_List& reply);
    void SetDropDataList(const std::vector<RDHTypes::SearchDropData>& drops);
    /// Notes every search cleared to its end.
    void CorrectSuccessState(const RDHSearchGet_Histories& reply);
    /// The rewards of a route are taken; `serverTime` ends a pending attempt of a limited mission.
    void Clear(const RDHTypes::SearchRewardData& reward, DateTime serverTime);

    // ---- Battles met on a route ----

    int CheckID = -1;
    /// The question whether to fight the battle that search `id` has met, naming the commander of its deck; the
    /// screen that asks it opens the window.
    std::string BattleConfirmText(int id) const;
    void CancelCheckBattle();
    /// Prepares the battle of a listed search, and tells where the castle scene goes next.
    eCastleState SetupBattle(int id);

    // ---- The clock ----

    /// Moves the states on by the game clock. Called every frame while the town or the search screen runs.
    void UpdateCastle();

    // ---- Notices for the town ----

    void AddLevelupCard(int managementID, const LevelupCard& card);
    bool IsNotifiedLevelupCard() const { return !m_LevelupCardList.empty(); }
    const std::vector<LevelupCard>& GetLevelupCardDictionary() const { return m_LevelupCardList; }
    void ClearLevelupCardDictionary() { m_LevelupCardList.clear(); }
    bool IsOpenAnnounce() const { return m_SystemData.m_iSystemFlag == static_cast<int>(SystemFlag::eOpen); }
    void OpenAnnounce() { m_SystemData.m_iSystemFlag = static_cast<int>(SystemFlag::eOpen); }
    bool IsAddedNewSearch() const;
    std::vector<int> GetAddedSearchList() const;
    void ResetAddedSearchFlg();
    bool bLoginCheck = false;

    // ---- Hand-over between screens ----

    void SetSelectedData(DataPtr data) { m_SelectedData = std::move(data); }
    /// Stays usable after its search has left the list.
    const DataPtr& GetSelectedData() const { return m_SelectedData; }
    void ResetSelectedData() { m_SelectedData.reset(); }
    void SetRewardSearchID(int id) { m_eRewardSearchID = id; }
    int GetRewardSearchID() const { return m_eRewardSearchID; }
    /// The last reward and result, handed from the search screen to the reward sequence.
    RDHTypes::SearchRewardData m_SearchRewardData;
    RDHTypes::SearchResultData m_SearchResultData;
    /// The limited mission whose attempt a clear on the final route has used up, until the search screen has told
    /// the server; null for none.
    std::shared_ptr<MissionData> m_ClearedChallengeMission;
    const SlotMap<int, DataPtr>& SearchDataList() const { return m_SearchDataList; }
    SlotMap<int, RDHTypes::SearchDropData>& SearchDropDataList() { return m_SearchDropDataList; }

    // ---- The save ----

    struct Texts {
        std::string clear, timeOut, search, added, levelup, system;
    };
    Texts ExportJson();
    /// Only for a save that holds all six texts. Throws JsonError for a text that is not JSON of its shape.
    void ImportJson(const Texts& texts);
    /// Saves before 2.0.0 could place a route's battle after its return.
    void SaveDataRepare_2_0_0();

private:
    bool IsEnableList(int id);
    void AddSearchData(int id);
    void RemoveSearchData(int id);
    void StepOnClock(SearchData& search, DateTime now) const;
    /// The battle of a schedule, unless it opens a raid that is already open.
    static int MeetableBattle(int battleID);
    template <class Test>
    std::vector<DataPtr> Where(Test test) const;

    SlotMap<int, DataPtr> m_SearchDataList;
    SlotMap<int, RDHTypes::SearchDropData> m_SearchDropDataList;
    DataPtr m_SelectedData;
    std::vector<DataPtr> m_OpenTypeList;
    std::vector<int> m_ClearIDList;
    std::vector<int> m_TimeOverList;
    std::vector<LevelupCard> m_LevelupCardList;
    SlotMap<int, bool> m_AddedSearchDictionary;
    SystemData m_SystemData;
    int m_eRewardSearchID = -1;
};

}  // namespace tw
