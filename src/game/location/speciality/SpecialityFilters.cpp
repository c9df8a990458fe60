/*
 * Answers the filters of both tabs by walking the area table and, for the area tab, the lord's
 * check-in records. The speciality filters turn area ids into speciality ids without repeats,
 * while the area filters pass each id through IsEnableAdd and count the matching records beside
 * the list. Nothing is kept between calls, and the current time is handed in by the caller.
 */
#include "game/location/speciality/SpecialityFilters.h"

#include <algorithm>

#include "base/Lists.h"
#include "game/master/AreaParam.h"

namespace tw::SpecialityFilter {
namespace {

// Keeps the order of first appearance: 5, 3, 5, 8 becomes 5, 3, 8.
void AddOnce(std::vector<int>& list, int id) {
    if (!Contains(list, id)) list.push_back(id);
}

/// The specialities of the listed areas, in the order of the list.
std::vector<int> SpecialitiesOf(const std::vector<int>& areaIDs) {
    std::vector<int> found;
    for (const int id : areaIDs) {
        const auto area = AreaParam::Get(id);
        // Ids without a row are skipped, and so are areas whose speciality is -1, which means
        // none.
        if (area && area->m_SpecialityID != -1) AddOnce(found, area->m_SpecialityID);
    }
    return found;
}

bool IsOnOffer(const AreaRow& area, DateTime now) {
    // The start belongs to the period and the end does not, so an area is already over at its
    // exact end time.
    return now >= area.m_LimitStartDateTime && now < area.m_LimitEndDateTime;
}

/// Event areas that the lord visited come first; each group by ascending id.
void SortEventAreas(std::vector<int>& ids, const std::vector<AreaPoint>& records) {
    // If only 10007 was visited, then 10002, 10005 and 10007 become 10007, 10002, 10005.
    std::ranges::stable_sort(ids, [&records](int a, int b) {
        const bool visitedA = FindRecord(records, a) != nullptr;
        const bool visitedB = FindRecord(records, b) != nullptr;
        if (visitedA != visitedB) return visitedA;
        return a < b;
    });
}

AreaView Listed(const std::vector<int>& candidates, const std::vector<AreaPoint>& records, bool normal, DateTime now) {
    AreaView view;
    for (const int id : candidates) {
        if (IsEnableAdd(id, normal, now)) view.ids.push_back(id);
    }
    // Counts records, not listed areas: candidates 1, 2 and 3 with records for 2 and 9 list three
    // normal areas but count one.
    for (const AreaPoint& record : records) {
        if (Contains(candidates, record.areaID) && IsEnableAdd(record.areaID, normal, now)) ++view.checkinNum;
    }
    if (!normal) SortEventAreas(view.ids, records);
    return view;
}

}  // namespace

std::vector<int> All() {
    std::vector<int> found = SpecialitiesOf(AreaParam::GetKeys());
    std::ranges::sort(found);
    return found;
}

std::vector<int> Owned(const std::vector<int>& owned) {
    std::vector<int> found;
    // Walks the table and not `owned`, so the result has table order and drops owned ids that no
    // area yields.
    for (const int id : SpecialitiesOf(AreaParam::GetKeys())) {
        if (Contains(owned, id)) found.push_back(id);
    }
    return found;
}

std::vector<int> OfPref(int pref) {
    return SpecialitiesOf(AreaParam::GetIDListByPrefID(pref));
}

std::vector<int> OfDistrict(int district) {
    return district == -1 ? All() : SpecialitiesOf(AreaParam::GetIDListByDistrictID(district));
}

bool IsOverLimit(int specialityID, DateTime now) {
    // One event area outside its period is enough, even while another one is on offer, and a
    // period that has not begun counts too. Normal areas play no part.
    return std::ranges::any_of(AreaParam::GetAll(), [&](const AreaParam::Ptr& area) {
        return AreaParam::IsEventAreaID(area->m_ID) && area->m_SpecialityID == specialityID && !IsOnOffer(*area, now);
    });
}

Places PlacesOf(int specialityID) {
    Places places;
    // Without this, -1 would match every area that yields nothing.
    if (specialityID == -1) return places;
    for (const AreaParam::Ptr& area : AreaParam::GetAll()) {
        if (area->m_SpecialityID != specialityID) continue;
        AddOnce(places.prefs, area->m_Pref);
        AddOnce(places.areas, area->m_ID);
    }
    return places;
}

bool IsEnableAdd(int areaID, bool normal, DateTime now) {
    // A normal id is judged by its number alone, with no look at the table; an event id needs its
    // row for the period.
    if (normal) return !AreaParam::IsEventAreaID(areaID);
    if (!AreaParam::IsEventAreaID(areaID)) return false;
    const auto area = AreaParam::Get(areaID);
    return area && IsOnOffer(*area, now);
}

AreaView Visited(const std::vector<AreaPoint>& records, bool normal, DateTime now) {
    AreaView view;
    for (const AreaPoint& record : records) {
        if (!IsEnableAdd(record.areaID, normal, now)) continue;
        // Each record adds one id and one to the count, so the two stay equal here, unlike in
        // Listed.
        view.ids.push_back(record.areaID);
        ++view.checkinNum;
    }
    if (!normal) SortEventAreas(view.ids, records);
    return view;
}

AreaView InPref(const std::vector<AreaPoint>& records, int pref, bool normal, DateTime now) {
    return Listed(AreaParam::GetIDListByPrefID(pref), records, normal, now);
}

AreaView InDistrict(const std::vector<AreaPoint>& records, int district, bool normal, DateTime now) {
    return Listed(district == -1 ? AreaParam::GetKeys() : AreaParam::GetIDListByDistrictID(district), records, normal,
                  now);
}

const AreaPoint* FindRecord(const std::vector<AreaPoint>& records, int areaID) {
    const auto found = std::ranges::find(records, areaID, &AreaPoint::areaID);
    // Points into `records`, so it holds only while that vector lives and is not changed.
    return found == records.end() ? nullptr : &*found;
}

}  // namespace tw::SpecialityFilter
