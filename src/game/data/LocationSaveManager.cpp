/*
 * Tracks the areas a player has visited, the specialities owned and which of either are still
 * marked new, and turns this state into texts for the save and back. Single finds go through
 * AddAreaID and AddSpecialityID, which also set the new marks, while SetupGoneAreas and
 * CorrectGotSpeciality replace whole lists from outside data without marking anything new. Visited
 * areas are stored by m_iArea but new areas by the row's m_ID, so the two lists cannot be compared
 * directly.
 */
#include "game/data/LocationSaveManager.h"

#include <algorithm>

#include "base/Json.h"
#include "base/Lists.h"
#include "game/api/LocationApi.h"
#include "game/api/PlayerApi.h"
#include "game/core/JsonUtil.h"
#include "game/core/LocalClock.h"
#include "game/data/SaveSections.h"

namespace tw {

/// So that a new player can check in at once.
static constexpr TimeSpan kFirstCheckinWait = TimeSpan(0, 10, 0);

LocationSaveManager::LocationSaveManager() {
    // Dating the last time back by the wait makes a fresh object look as if the wait had already
    // passed.
    m_RawData.m_LastTransTime = LocalClock::GetNowTime() - kFirstCheckinWait;
}

LocationSaveManager::Texts LocationSaveManager::ExportJson() const {
    // The values are matched to the fields of Texts by position, so their order must follow its
    // declaration. The friend's specialities are not exported.
    return {JsonUtil::ExportList(m_LocationAreaIDList), JsonMapper::ToJson(m_RawData),
            JsonUtil::ExportList(m_SpecialityIDList), JsonUtil::ExportList(m_NewSpecialityIDList),
            JsonUtil::ExportList(m_NewAreaIDList)};
}

void LocationSaveManager::ImportJson(const Texts& texts) {
    // These three texts are required; if one is empty, the present state is kept whole. The two
    // lists of new marks may be empty and then load as no marks.
    if (texts.gone.empty() || texts.time.empty() || texts.speciality.empty()) return;
    // Everything is parsed into locals first, so a text that throws leaves the object as it was.
    const std::vector<int> gone = JsonUtil::ImportList(texts.gone);
    const auto raw = JsonMapper::ToObject<LocationSaveStructure>(texts.time);
    const std::vector<int> owned = JsonUtil::ImportList(texts.speciality);
    const std::vector<int> fresh =
        texts.newSpeciality.empty() ? std::vector<int>{} : JsonUtil::ImportList(texts.newSpeciality);
    const std::vector<int> areas = texts.newArea.empty() ? std::vector<int>{} : JsonUtil::ImportList(texts.newArea);
    *this = LocationSaveManager();
    m_LocationAreaIDList = gone;
    m_SpecialityIDList = owned;
    m_NewSpecialityIDList = fresh;
    m_NewAreaIDList = areas;
    m_RawData = raw;
}

// ---- Visits ----

void LocationSaveManager::AddAreaID(int area, bool checkNew) {
    // Returning here also keeps a repeated visit from marking the area new again.
    if (IsGoneArea(area)) return;
    m_LocationAreaIDList.push_back(area);
    if (!checkNew) return;
    const auto row = AreaParam::GetByiArea(area);
    if (row && row->m_ID != 0) SaveSections::AddUnique(m_NewAreaIDList, row->m_ID);
}

bool LocationSaveManager::IsGoneArea(int area) const {
    return Contains(m_LocationAreaIDList, area);
}

bool LocationSaveManager::IsGoneArea(AreaParam::eID id) const {
    const auto row = AreaParam::Get(static_cast<int>(id));
    // The table id is translated to m_iArea, which the visited list holds; an id without a row
    // counts as not visited.
    return row && IsGoneArea(row->m_iArea);
}

void LocationSaveManager::SetupGoneAreas(const RDHLocationGetrecords& reply) {
    ClearLocationAreaIDList();
    for (const auto& record : reply.records) {
        // The first element of a record is a table id, and unknown ones are skipped. Passing false
        // keeps visits restored from the reply from showing up as new.
        if (const auto row = AreaParam::Get(record[0])) AddAreaID(row->m_iArea, false);
    }
}

// ---- Specialities ----

void LocationSaveManager::AddSpecialityID(int id) {
    // Without this check, a speciality already seen would get its new mark back when found again.
    if (IsGotSpeciality(id)) return;
    MarkNewSpeciality(id);
    m_SpecialityIDList.push_back(id);
}

bool LocationSaveManager::IsGotSpeciality(int id) const {
    return Contains(m_SpecialityIDList, id);
}

bool LocationSaveManager::IsGotSpeciality(const std::vector<int>& ids) const {
    bool named = false;
    for (const int id : ids) {
        // An id of -1 is an unused slot. With 3 owned, {3, -1} gives true, but {-1, -1} and an
        // empty list give false because they name nothing.
        if (id == -1) continue;
        if (!IsGotSpeciality(id)) return false;
        named = true;
    }
    return named;
}

void LocationSaveManager::MarkNewSpeciality(int id) {
    SaveSections::AddUnique(m_NewSpecialityIDList, id);
}

void LocationSaveManager::MarkOldSpeciality(int id) {
    std::erase(m_NewSpecialityIDList, id);
}

bool LocationSaveManager::IsOldSpeciality(int id) const {
    return !Contains(m_NewSpecialityIDList, id);
}

bool LocationSaveManager::IsFriendSpeciality(int id) const {
    return Contains(m_SpecialityIDListOfFriend, id);
}

void LocationSaveManager::CorrectGotSpeciality(const std::vector<int>& ids) {
    // This must run before the list is cleared, as it compares the old holdings with the new. With
    // 1, 2 and 3 owned and {2, -1, 4} given, 1 and 3 lose any new mark and the list becomes 2 and
    // 4; 4 gets no mark.
    for (const int owned : m_SpecialityIDList) {
        if (!Contains(ids, owned)) MarkOldSpeciality(owned);
    }
    m_SpecialityIDList.clear();
    for (const int id : ids) {
        if (id != -1) m_SpecialityIDList.push_back(id);
    }
}

void LocationSaveManager::SetupFriendSpecialityList(const RDHPlayerGet_All& reply) {
    m_SpecialityIDListOfFriend = reply.friendSpecialityIds;
}

void LocationSaveManager::SetupFriendSpecialityList(const RDHPlayerGet_Specialities& reply) {
    m_SpecialityIDListOfFriend = reply.friendSpecialityIds;
}

int LocationSaveManager::CalcGrossSpecialityRyo() const {
    int sum = 0;
    for (const int id : m_SpecialityIDList) {
        // An id without a table row adds nothing to the sum.
        if (const auto row = SpecialityParam::Get(id)) sum += row->m_Commerce;
    }
    return sum;
}

int LocationSaveManager::CalcGrossSpecialityKome() const {
    int sum = 0;
    for (const int id : m_SpecialityIDList) {
        if (const auto row = SpecialityParam::Get(id)) sum += row->m_Rice;
    }
    return sum;
}

// ---- New areas ----

void LocationSaveManager::MarkOldArea(int id) {
    std::erase(m_NewAreaIDList, id);
}

bool LocationSaveManager::IsOldArea(int id) const {
    return Contains(m_NewAreaIDList, id);
}

void LocationSaveManager::UpdateNewAreaList() {
    const DateTime now = LocalClock::GetNowTime();
    std::erase_if(m_NewAreaIDList, [now](int id) {
        const auto row = AreaParam::Get(id);
        // The start belongs to the period and the end does not: an area ending at 12:00 is still
        // kept at 11:59 and dropped at 12:00. Ids without a row stay in the list.
        return row && (row->m_LimitStartDateTime > now || row->m_LimitEndDateTime <= now);
    });
}

}  // namespace tw
