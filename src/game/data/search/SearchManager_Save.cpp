// The search section of the user save: six JSON texts.
#include "base/Json.h"
#include "base/UnixTime.h"
#include "game/core/JsonUtil.h"
#include "game/data/search/SearchManager.h"

namespace tw {
namespace {

// The values are placed by position, so they must follow the member order of SearchDataStruct; two
// swapped integers would still compile and be saved under the wrong name.
SearchDataStruct ToStruct(const SearchData& search) {
    return {search.m_eID,          static_cast<int>(search.m_eState),         search.m_iDeckNo,
            search.m_iLevel,       UnixTime::ToUnixTime(search.m_EndDate),    UnixTime::ToUnixTime(search.m_ReturnDate),
            search.m_eCPUBattleID, UnixTime::ToUnixTime(search.m_BattleDate), search.m_bTimeLimit};
}

// Undoes ToStruct field by field. A member added to the record has to be handled in both, or a
// loaded search keeps its constructor's value for it.
std::shared_ptr<SearchData> FromStruct(const SearchDataStruct& saved) {
    auto search = std::make_shared<SearchData>(saved.m_eID);
    search->m_eState = static_cast<SearchData::State>(saved.m_eState);
    search->m_iDeckNo = saved.m_iDeckNo;
    search->m_iLevel = saved.m_iLevel;
    search->m_EndDate = UnixTime::FromUnixTime(saved.m_EndDate);
    search->m_ReturnDate = UnixTime::FromUnixTime(saved.m_ReturnDate);
    search->m_eCPUBattleID = saved.m_eCPUBattleID;
    search->m_BattleDate = UnixTime::FromUnixTime(saved.m_BattleDate);
    search->m_bTimeLimit = saved.m_bTimeLimit;
    return search;
}

}  // namespace

// Searches are written in slot order without the freed slots: slots holding 7, nothing, 9 give two
// records, and loading them into an empty list puts 7 and 9 side by side in the same order.
SearchManager::Texts SearchManager::ExportJson() {
    std::vector<SearchDataStruct> searches;
    for (const auto& [id, search] : m_SearchDataList.Entries()) searches.push_back(ToStruct(*search));
    OrderedMap<int, bool> added;
    for (const auto& [id, announced] : m_AddedSearchDictionary.Entries()) added.insert_or_assign(id, announced);
    return {JsonUtil::ExportList(m_ClearIDList),   JsonUtil::ExportList(m_TimeOverList),
            JsonMapper::ToJson(searches),          JsonUtil::ExportDictionary(added),
            JsonMapper::ToJson(m_LevelupCardList), JsonMapper::ToJson(m_SystemData)};
}

void SearchManager::ImportJson(const Texts& texts) {
    // Read everything before anything is replaced, so that a damaged section leaves the manager as it was.
    auto clears = JsonUtil::ImportList(texts.clear);
    auto timeOuts = JsonUtil::ImportList(texts.timeOut);
    const auto searches = JsonMapper::ToObject<std::vector<SearchDataStruct>>(texts.search);
    const auto levelups = JsonMapper::ToObject<std::vector<LevelupCard>>(texts.levelup);
    const auto added = JsonUtil::ImportDictionary<bool>(texts.added);
    const auto system = JsonMapper::ToObject<SystemData>(texts.system);

    m_ClearIDList = std::move(clears);
    m_TimeOverList = std::move(timeOuts);
    // Loaded cards go behind those already waiting, whereas the clear and time-over lists above
    // are replaced.
    m_LevelupCardList.insert(m_LevelupCardList.end(), levelups.begin(), levelups.end());
    m_AddedSearchDictionary.Clear();
    for (const auto& [id, announced] : added) m_AddedSearchDictionary.Set(id, announced);
    m_SystemData = system;
    // Set puts a new object under the id: a pointer taken earlier still refers to the old one, and
    // searches the save does not name stay listed.
    for (const SearchDataStruct& saved : searches) m_SearchDataList.Set(saved.m_eID, FromStruct(saved));
}

// Entries() copies the pairs but shares the pointers, so the change reaches the listed searches. A
// battle at 12:00 on a route returning at 11:00 moves to 11:00; a second run finds nothing to
// move.
void SearchManager::SaveDataRepare_2_0_0() {
    for (const auto& [id, search] : m_SearchDataList.Entries()) {
        if (search->m_eState == SearchData::State::Started && search->m_eCPUBattleID > 0 &&
            search->m_BattleDate > search->m_ReturnDate)
            search->m_BattleDate = search->m_ReturnDate;
    }
}

}  // namespace tw
