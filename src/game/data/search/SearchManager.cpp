/*
 * Keeps the list of searches on offer and moves each one from idle, through its route and a
 * possible battle, to the deck's arrival. CreateSearchDataList matches the list to the table, the
 * clock and the lord's progress; Start and SyncSearchData enter what the server reports;
 * UpdateCastle then advances the states by time. A battle that falls due waits for SetupBattle or
 * CancelCheckBattle, and Clear returns the search to idle and rebuilds the list. The queries
 * filter that same list, while a separate dictionary remembers which searches have been announced.
 */
#include "game/data/search/SearchManager.h"

#include <algorithm>

#include "base/Lists.h"
#include "base/Random.h"
#include "game/api/SearchApi.h"
#include "game/core/LocalClock.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/data/GlobalData.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/SaveSections.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/master/AreaParam.h"
#include "game/master/GameMessage.h"
#include "game/master/SearchParam.h"
#include "game/master/cpu_battle_list.h"
#include "game/rules/SearchOffer.h"
#include "messages/search.h"

namespace tw {
namespace {

using State = SearchData::State;

// Both ends of the state range count as accomplished, and a mission without an entry does not.
bool IsAccomplished(int missionID) {
    const auto& states = UserDataManager::Instance().GetMissionManager().GetMissionSuccessDictionary();
    const auto state = states.find(missionID);
    return state != states.end() && state->second >= MissionManager::eWaitComplete &&
           state->second <= MissionManager::eEnd;
}

bool IsVisited(int areaID) {
    return UserDataManager::Instance().GetLocationManager().IsGoneArea(AreaParam::eID{areaID});
}

}  // namespace

// The time limit is kept in the search itself, so it decides even when the table has no row;
// without a row and a limit the search is a normal one.
bool SearchData::IsSpecial() const {
    if (m_bTimeLimit) return true;
    const auto row = SearchParam::Get(m_eID);
    return row && row->m_LimitPeriodID > 0;
}

// ---- The list on offer ----

bool SearchManager::IsEnableList(int id) {
    // This is more than a query: an idle search whose time has run out goes into m_TimeOverList,
    // and the check of that list further down keeps it from being offered again. The limit is
    // exclusive, so a search that ends at 13:00 is already over at 13:00.
    const DateTime now = LocalClock::GetNowTime();
    if (const DataPtr* listed = m_SearchDataList.Find(id)) {
        // A search under way stays listed, whatever the table says.
        if ((*listed)->m_eState != State::None) return true;
        if ((*listed)->m_bTimeLimit && now >= (*listed)->m_EndDate) {
            SaveSections::AddUnique(m_TimeOverList, id);
            return false;
        }
    }
    const auto row = SearchParam::Get(id);
    if (!row || Contains(m_TimeOverList, id)) return false;
    // The offer rule gets its facts through these callbacks. The clear list is among them, so
    // clearing one search can change whether another is on offer.
    const SearchProgress progress{.isCleared = [this](int search) { return IsClearSearch(search); },
                                  .isAccomplished = IsAccomplished,
                                  .isVisited = IsVisited};
    return IsSearchOnOffer(*row, now, progress);
}

void SearchManager::CreateSearchDataList() {
    if (!GlobalData::GetInstance().IsSearchOpen()) return;
    // A saved search that the table no longer has would be listed for ever.
    for (const auto& [id, search] : m_SearchDataList.Entries()) {
        if (!SearchParam::Get(id)) m_SearchDataList.Remove(id);
    }
    // Sorted so that new searches are entered by ascending id, whatever order the table gives its
    // keys in.
    std::vector<int> ids = SearchParam::GetKeyList();
    std::ranges::sort(ids);
    for (const int id : ids) {
        const bool isEnabled = IsEnableList(id);
        if (!isEnabled && m_SearchDataList.Contains(id)) {
            const int deckNo = (*m_SearchDataList.Find(id))->m_iDeckNo;
            // Decks count from 0 here but the raid index counts from 1, as in SetupBattle: deck 2
            // is passed as 3.
            if (deckNo != -1) PlayerData().SetRaidDataIndex(deckNo + 1);
            RemoveSearchData(id);
        } else if (isEnabled && !m_SearchDataList.Contains(id)) {
            AddSearchData(id);
        }
    }
}

// Lists a search without asking IsEnableList, because the server may report one that the local
// rules would not offer. One already listed keeps its object and its state.
void SearchManager::AddSelectSearchData(int id) {
    if (!m_SearchDataList.Contains(id)) AddSearchData(id);
}

// Enters a fresh idle search and replaces one already listed under the id, so callers check for
// that first. An id without a table row is ignored, which is why SyncSearchData looks the search
// up again afterwards.
void SearchManager::AddSearchData(int id) {
    const auto row = SearchParam::Get(id);
    if (!row) return;
    auto search = std::make_shared<SearchData>(id);
    const DateTime now = LocalClock::GetNowTime();
    search->m_EndDate = now;
    if (row->IsTimeLimit()) {
        // The limit runs in seconds from the moment of listing: 3600 listed at 12:00 ends at
        // 13:00.
        search->m_EndDate = now.AddSeconds(row->m_TimeLimit);
        search->m_bTimeLimit = true;
    }
    m_SearchDataList.Set(id, std::move(search));
    // An entry that exists keeps its flag, so a search that comes back after its removal is not
    // announced a second time.
    if (!m_AddedSearchDictionary.Contains(id)) m_AddedSearchDictionary.Set(id, false);
}

void SearchManager::RemoveSearchData(int id) {
    // A search of some weekdays is announced again whenever its day comes back.
    if (const auto row = SearchParam::Get(id); row && row->m_bUseDay) m_AddedSearchDictionary.Remove(id);
    m_SearchDataList.Remove(id);
}

// Takes a snapshot that GetOpenTypeData then indexes. Later changes to the list on offer do not
// reach it until it is built again, though the searches in it are shared and show their current
// state. Any other type leaves it empty.
void SearchManager::CreateOpenTypeList(OpenType type) {
    m_OpenTypeList.clear();
    if (type != OpenType::eNormal && type != OpenType::eSpecial) return;
    const bool special = type == OpenType::eSpecial;
    m_OpenTypeList = Where([special](const SearchData& search) { return search.IsSpecial() == special; });
}

SearchManager::DataPtr SearchManager::GetOpenTypeData(int index) const {
    return index >= 0 && index < GetOpenTypeListCount() ? m_OpenTypeList[index] : nullptr;
}

// ---- Queries ----

template <class Test>
std::vector<SearchManager::DataPtr> SearchManager::Where(Test test) const {
    // Results follow the order of the list on offer. The methods that take an index filter anew on
    // each call, so an index holds only while no state changes in between.
    std::vector<DataPtr> found;
    for (const auto& [id, search] : m_SearchDataList.Entries()) {
        if (test(*search)) found.push_back(search);
    }
    return found;
}

static SearchManager::DataPtr At(const std::vector<SearchManager::DataPtr>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? list[index] : nullptr;
}

SearchManager::DataPtr SearchManager::GetData(int id) const {
    const DataPtr* search = m_SearchDataList.Find(id);
    return search ? *search : nullptr;
}

bool SearchManager::IsClearSearch(int id) const {
    return Contains(m_ClearIDList, id);
}

// Judges the route now or last travelled, not whether the search was ever cleared; Cancel sets the
// level to 0 and so makes this false.
bool SearchManager::IsFinal(int id) const {
    const DataPtr search = GetData(id);
    return search && search->m_iLevel >= FINAL_LEVEL;
}

// A deck that has arrived and waits to be taken home still counts here, while IsSearchingDeckNum
// counts only decks on their way.
bool SearchManager::IsSearching(int deckNo) const {
    return !Where([deckNo](const SearchData& s) { return s.m_iDeckNo == deckNo && s.IsSearching(); }).empty();
}

int SearchManager::IsSearchingDeckNum() const {
    return static_cast<int>(Where([](const SearchData& s) { return s.IsSearchNoReturn(); }).size());
}

SearchManager::DataPtr SearchManager::GetSearchingDataFromIndex(int index) const {
    return At(Where([](const SearchData& s) { return s.IsSearchNoReturn(); }), index);
}

// Counts decks with a battle still ahead of them. Once the battle is due the state is Battle, and
// CheckHappenBattle finds the search instead.
int SearchManager::GetBattleDeckNum() const {
    return static_cast<int>(Where([](const SearchData& s) { return s.IsSearchBattle(); }).size());
}

SearchManager::DataPtr SearchManager::GetBattleDataFromIndex(int index) const {
    return At(Where([](const SearchData& s) { return s.IsSearchBattle(); }), index);
}

int SearchManager::CheckHappenBattle() const {
    const auto due = Where([](const SearchData& s) { return s.IsBattle(); });
    return due.empty() ? -1 : due.front()->m_eID;
}

// Counts the searches that wait for the lord: a battle due, a deck arrived or a reward to take.
int SearchManager::GetBadgeNum() const {
    return static_cast<int>(Where([](const SearchData& s) {
                                return s.m_eState == State::Battle || s.m_eState == State::End ||
                                       s.m_eState == State::GetReward;
                            }).size());
}

std::optional<DateTime> SearchManager::GetTimeLimit(int id) const {
    const DataPtr search = GetData(id);
    // m_EndDate is filled for searches without a limit too, so the flag must decide whether it
    // means anything.
    if (!search || !search->m_bTimeLimit) return std::nullopt;
    return search->m_EndDate;
}

int SearchManager::GetTimeLimitedSearch() const {
    const DateTime now = LocalClock::GetNowTime();
    DataPtr soonest;
    for (const DataPtr& search : Where([now](const SearchData& s) { return s.m_bTimeLimit && s.m_EndDate > now; })) {
        // The strict comparison keeps the search listed first when two end at the same moment.
        if (!soonest || search->m_EndDate < soonest->m_EndDate) soonest = search;
    }
    return soonest ? soonest->m_eID : -1;
}

SearchManager::DataPtr SearchManager::GetSearchDataFromDeck(int deckNo) const {
    return At(Where([deckNo](const SearchData& s) { return s.m_iDeckNo == deckNo; }), 0);
}

SearchManager::DataPtr SearchManager::GetAt(int index) const {
    return At(Where([](const SearchData&) { return true; }), index);
}

// Counts by assigned deck, whatever the state.
int SearchManager::GetSearchingCount() const {
    return static_cast<int>(Where([](const SearchData& s) { return s.m_iDeckNo != -1; }).size());
}

// Shows the two largest units and drops the rest: 1500 minutes give 1日01時間, 90 give 1時間30分 and 45
// give 45分00秒. An unknown search or a level outside the routes gives the line break alone.
std::string SearchManager::GetReturnStr(int id, int level) {
    const auto row = SearchParam::Get(id);
    if (!row || level < 1 || level > SearchParam::SEARCH_COUNT_MAX) return "\n";
    const TimeSpan time = TimeSpan::FromMinutes(row->Root(level).m_SearchTime);
    const auto twoDigits = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    if (time.Days() > 0) return "\n" + std::to_string(time.Days()) + "日" + twoDigits(time.Hours()) + "時間";
    if (time.Hours() > 0) return "\n" + std::to_string(time.Hours()) + "時間" + twoDigits(time.Minutes()) + "分";
    return "\n" + std::to_string(time.Minutes()) + "分" + twoDigits(time.Seconds()) + "秒";
}

bool SearchManager::IsFindRewardTreasure() const {
    const RDHTypes::SearchResultData& found = m_SearchResultData;
    return found.food != 0 || found.zeni != 0 || found.ryo != 0 || found.card_exp != 0 || found.exp != 0;
}

// ---- Progress from the server ----

int SearchManager::MeetableBattle(int battleID) {
    const auto battle = cpu_battle_list::Get(battleID);
    // A battle that opens a raid already open is not met; one that the table lacks stays.
    if (battle && battle->m_RaidBattleID > 0 && PlayerData().GetRaidData(battle->m_RaidBattleID).open) return -1;
    return battleID;
}

// Enters a departure. The search must be listed already, or nothing happens.
void SearchManager::Start(const RDHTypes::SearchScheduleData& schedule) {
    const DataPtr search = GetData(schedule.search_id);
    if (!search) return;
    search->m_eState = State::Started;
    // A search that the lord has already sent needs no telling as new: the town would name it while his deck is on
    // its way there.
    if (m_AddedSearchDictionary.Contains(schedule.search_id)) m_AddedSearchDictionary.Set(schedule.search_id, true);
    search->m_iDeckNo = schedule.deck_id;
    search->m_iLevel = schedule.count;
    search->m_ReturnDate = schedule.return_time;
    const auto row = SearchParam::Get(schedule.search_id);
    const bool isMet = schedule.battle_id > 0 && MeetableBattle(schedule.battle_id) > 0;
    if (!isMet || !row || schedule.count < 1 || schedule.count > SearchParam::SEARCH_COUNT_MAX) {
        // With no battle to meet this must not be positive, since StepOnClock would otherwise hold
        // the deck for one instead of letting it arrive.
        search->m_eCPUBattleID = -1;
        return;
    }
    // The battle comes at a random whole minute of the route.
    const int minute = Random::Shared().Range(0, row->Root(schedule.count).m_SearchTime + 1);
    search->m_eCPUBattleID = schedule.battle_id;
    // For a departure at 12:00 and a draw of 25, the battle falls due at 12:25.
    search->m_BattleDate = LocalClock::GetNowTime().AddMinutes(minute);
}

// Takes deck, route and return time from the server but keeps the local state where it can, so a
// battle already due or dealt with is not started over.
void SearchManager::SyncSearchData(const RDHSearchGet_Status_List& reply) {
    const DateTime now = LocalClock::GetNowTime();
    std::vector<int> listed;
    for (const RDHTypes::SearchScheduleData& schedule : reply.searchs) {
        AddSelectSearchData(schedule.search_id);
        const DataPtr search = GetData(schedule.search_id);
        if (!search) continue;
        listed.push_back(schedule.search_id);
        search->m_iDeckNo = schedule.deck_id;
        search->m_ReturnDate = schedule.return_time;
        search->m_iLevel = schedule.count;
        search->m_eCPUBattleID = schedule.battle_id >= 1 ? MeetableBattle(schedule.battle_id) : -1;
        if (search->m_eState == State::None) {
            search->m_eState = State::Started;
        } else if (search->m_eState == State::End && search->m_ReturnDate > now) {
            // The server says that the deck is still travelling, so its arrival is taken back.
            // With a battle on the route it resumes behind that battle, which is therefore not met
            // again.
            search->m_eState = search->m_eCPUBattleID > 0 ? State::Battle_End : State::Started;
        }
    }
    for (const auto& [id, search] : m_SearchDataList.Entries()) {
        // A search that the server does not name is not under way, so whatever state it had
        // locally falls back to idle.
        if (search->m_eState != State::None && !Contains(listed, id)) search->Cancel();
    }
}

void SearchManager::SetDropDataList(const std::vector<RDHTypes::SearchDropData>& drops) {
    // Merged by search: a later entry replaces an earlier one, and searches not named keep what
    // they had.
    for (const RDHTypes::SearchDropData& drop : drops) m_SearchDropDataList.Set(drop.searchID, drop);
}

void SearchManager::CorrectSuccessState(const RDHSearchGet_Histories& reply) {
    for (const RDHTypes::SearchHistory& history : reply.histories) {
        // Only a history at the final depth counts as cleared, and this only adds to the list;
        // nothing is taken off it.
        if (history.depth == FINAL_LEVEL) SaveSections::AddUnique(m_ClearIDList, history.search_id);
    }
}

void SearchManager::Clear(const RDHTypes::SearchRewardData& reward, DateTime serverTime) {
    if (reward.count == FINAL_LEVEL) {
        SaveSections::AddUnique(m_ClearIDList, reward.search_id);
        MissionManager& missions = UserDataManager::Instance().GetMissionManager();
        if (const auto mission = missions.GetLimitChallengeMissionDataOfSearch(reward.search_id)) {
            missions.m_ChallengeMissionData = {mission->GetID(), serverTime};
            m_ClearedChallengeMission = mission;
        }
    }
    // The order matters. Until the search is cancelled, IsEnableList keeps it listed as under way,
    // and the rebuild below needs the clear recorded above to judge what is on offer now.
    if (const DataPtr search = GetData(reward.search_id)) search->Cancel();
    CreateSearchDataList();
}

// ---- Battles met on a route ----

std::string SearchManager::BattleConfirmText(int id) const {
    const DataPtr search = GetData(id);
    const std::string leader = search ? PlayerData().GetCommanderName(search->m_iDeckNo) : "";
    return GameMessage::Get(Msg::SearchText_CheckBattle_Confirm_Text, GameMessage::eKeyword::STR1, leader);
}

// Declines the battle that CheckID names: the deck travels on and arrives at its return time.
void SearchManager::CancelCheckBattle() {
    if (const DataPtr search = GetData(CheckID)) search->CancelBattle();
    CheckID = -1;
}

SearchManager::eCastleState SearchManager::SetupBattle(int id) {
    const DataPtr search = GetData(id);
    const auto battle = search ? cpu_battle_list::Get(search->m_eCPUBattleID) : nullptr;
    // Set before the battle is fought, so that CheckHappenBattle does not raise it again; from
    // here only the return time is awaited.
    if (search) search->m_eState = State::Battle_End;
    if (battle && battle->m_RaidBattleID != 0) {
        PlayerDataManager& player = PlayerData();
        const int deckIndex = search->m_iDeckNo + 1;
        if (BattleUtil::RaidData* raid = player.FindRaidData(battle->m_RaidBattleID)) {
            // An open raid also makes MeetableBattle turn down later battles that lead to the same
            // one.
            raid->open = true;
            raid->deck_index = deckIndex;
            raid->mission_id = 0;
        } else {
            player.AddRaidData(battle->m_RaidBattleID, 0, true, deckIndex, 0);
        }
        if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().Save();
        RaidTableScreen::opening = {
            .missionID = -1, .conditionIndex = 0, .targetBattleID = battle->m_ID, .noReturn = true};
        GlobalData::GetInstance().InitSPBushoList();
        return eCastleState::InitRaidTable;
    }
    // A battle against the computer: the caller fills the battle store for the deck (sortie::PrepareSearchBattle).
    return eCastleState::Battle;
}

// ---- The clock ----

void SearchManager::StepOnClock(SearchData& search, DateTime now) const {
    switch (search.m_eState) {
        case State::Started:
            // A battle still ahead keeps the deck on its way past its return.
            if (search.m_eCPUBattleID > 0) {
                if (now >= search.m_BattleDate) search.m_eState = State::Battle;
            } else if (now >= search.m_ReturnDate) {
                search.m_eState = State::End;
            }
            break;
        case State::Battle_End:
            if (now >= search.m_ReturnDate) search.m_eState = State::End;
            break;
        // Battle has no way out by time; SetupBattle or CancelCheckBattle must end it.
        default: break;
    }
}

void SearchManager::UpdateCastle() {
    // Read once, so that all searches are judged by the same moment.
    const DateTime now = LocalClock::GetNowTime();
    for (const auto& [id, search] : m_SearchDataList.Entries()) StepOnClock(*search, now);
}

// ---- Notices ----

void SearchManager::AddLevelupCard(int managementID, const LevelupCard& card) {
    // A card gets one entry. A further level-up changes only the level reached, so the rest of the
    // entry still shows where the card began.
    for (LevelupCard& listed : m_LevelupCardList) {
        if (listed.m_iManagementID == managementID) {
            listed.m_iNextLv = card.m_iNextLv;
            return;
        }
    }
    m_LevelupCardList.push_back(card);
}

bool SearchManager::IsAddedNewSearch() const {
    return !GetAddedSearchList().empty();
}

// A false flag means not yet announced. AddSearchData enters it so, and Start or
// ResetAddedSearchFlg sets it to true.
std::vector<int> SearchManager::GetAddedSearchList() const {
    std::vector<int> ids;
    for (const auto& [id, announced] : m_AddedSearchDictionary.Entries()) {
        if (!announced) ids.push_back(id);
    }
    return ids;
}

void SearchManager::ResetAddedSearchFlg() {
    // Works through a finished copy of the ids, so the dictionary is not changed while it is being
    // walked.
    for (const int id : GetAddedSearchList()) m_AddedSearchDictionary.Set(id, true);
}

}  // namespace tw
