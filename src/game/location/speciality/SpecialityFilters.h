// What the speciality collection lists: the specialities that the check-in areas yield, and the areas themselves, for
// each filter of the collection's two tabs. Everything here walks the area table in its row order.
#pragma once

#include <array>
#include <vector>

#include "base/DateTime.h"

namespace tw::SpecialityFilter {

// ---- The collection tab ----

/// Every speciality that some area yields, once each, by ascending id.
std::vector<int> All();
/// The specialities of the area rows whose speciality is in `owned`, in area order, once each.
std::vector<int> Owned(const std::vector<int>& owned);
/// The specialities of one prefecture's areas, or of one district's, in area order, once each.
std::vector<int> OfPref(int pref);
/// -1 gives All().
std::vector<int> OfDistrict(int district);

/// A speciality that an event area yields is out of its period when some such area is not on offer at `now`.
bool IsOverLimit(int specialityID, DateTime now);

/// The prefectures and the area ids that yield a speciality, each once, in area order.
struct Places {
    std::vector<int> prefs;
    std::vector<int> areas;
};
Places PlacesOf(int specialityID);

// ---- The area tab ----

/// One check-in record of the server: an area id and how often the lord checked in there.
struct AreaPoint {
    int areaID = -1;
    int checkinCount = 0;
};

/// Normal areas (ids up to 9999) are always listed; event areas only when the table has them and `now` lies in their
/// period.
bool IsEnableAdd(int areaID, bool normal, DateTime now);

/// The areas that a filter shows, and how many of the records fall under it.
struct AreaView {
    std::vector<int> ids;
    int checkinNum = 0;
};
/// The visited areas, in record order.
AreaView Visited(const std::vector<AreaPoint>& records, bool normal, DateTime now);
AreaView InPref(const std::vector<AreaPoint>& records, int pref, bool normal, DateTime now);
/// -1 for the whole country.
AreaView InDistrict(const std::vector<AreaPoint>& records, int district, bool normal, DateTime now);

/// The first record of an area, or null.
const AreaPoint* FindRecord(const std::vector<AreaPoint>& records, int areaID);

}  // namespace tw::SpecialityFilter
