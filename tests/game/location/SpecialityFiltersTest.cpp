/*
 * Checks which specialities and areas are listed, and when event areas count as open, against a
 * small area table. The fixture loads six rows, and the filter functions read them from the shared
 * table, so the order of the rows decides many of the expected lists. Visit records and the
 * current time are passed in as arguments, which keeps the results independent of the clock.
 */
#include "game/location/speciality/SpecialityFilters.h"

#include <gmock/gmock.h>

#include "game/master/AreaParam.h"
#include "support/MasterData.h"
#include "support/TableText.h"

namespace tw {
namespace {

namespace F = SpecialityFilter;

/// An area row: its id, district, prefecture and speciality, on offer in 2026 unless `start` and `end` say otherwise.
std::string Area(int id, int district, int pref, int speciality, const char* start = "2026/1/1 0:00:00",
                 const char* end = "2027/1/1 0:00:00") {
    return TableLine({{0, "eArea"},
                      {1, std::to_string(id)},
                      {2, std::to_string(district)},
                      {3, std::to_string(pref)},
                      {4, "地" + std::to_string(id)},
                      {5, std::to_string(id)},
                      {6, start},
                      {7, end},
                      {8, std::to_string(speciality)}});
}

class SpecialityFilters : public testing::Test {
protected:
    // The rows are out of id order on purpose of the order checks: 5 is yielded by area 4 and then
    // area 1, area 3 yields nothing (-1), and 10002 is the one row whose period ended in 2025.
    void SetUp() override {
        AreaParam::Load(Area(4, 1, 1, 5) + Area(1, 0, 0, 5) + Area(2, 1, 1, 3) + Area(3, 1, 2, -1) +
                        Area(10001, 1, 1, 9) + Area(10002, 0, 0, 7, "2025/1/1 0:00:00", "2025/6/1 0:00:00"));
    }
    // The area table is static, so the full master data goes back in before other tests read it.
    void TearDown() override { LoadMasterData(); }

    static inline const DateTime kNow = DateTime(2026, 6, 1, 12, 0, 0);
};

TEST_F(SpecialityFilters, TheCollectionListsEachSpecialityOnceAtItsFirstArea) {
    using testing::ElementsAre;
    EXPECT_THAT(F::All(), ElementsAre(3, 5, 7, 9)) << "the whole country is sorted; areas without one add nothing";
    EXPECT_THAT(F::OfDistrict(-1), ElementsAre(3, 5, 7, 9));
    EXPECT_THAT(F::OfDistrict(1), ElementsAre(5, 3, 9)) << "a filter keeps the area table's order";
    EXPECT_THAT(F::OfPref(1), ElementsAre(5, 3, 9));
    EXPECT_THAT(F::OfPref(2), testing::IsEmpty());
    EXPECT_THAT(F::Owned({9, 5, 42}), ElementsAre(5, 9)) << "in area order, and only what some area yields";
    EXPECT_THAT(F::Owned({}), testing::IsEmpty());
}

TEST_F(SpecialityFilters, AnEventSpecialityIsOutOfPeriodOnlyThroughItsEventArea) {
    EXPECT_TRUE(F::IsOverLimit(7, kNow));
    EXPECT_FALSE(F::IsOverLimit(9, kNow));
    // The default end is 2027/1/1 0:00:00, the very moment asked about, so the comparison at the
    // end must be exclusive.
    EXPECT_TRUE(F::IsOverLimit(9, DateTime(2027, 1, 1))) << "the end is outside the period";
    EXPECT_FALSE(F::IsOverLimit(5, DateTime(2030, 1, 1))) << "normal areas have no period here";

    const F::Places places = F::PlacesOf(5);
    // Both lists follow the table: area 4 in prefecture 1 comes before area 1 in prefecture 0.
    EXPECT_THAT(places.prefs, testing::ElementsAre(1, 0));
    EXPECT_THAT(places.areas, testing::ElementsAre(4, 1));
    EXPECT_THAT(F::PlacesOf(-1).areas, testing::IsEmpty());
}

TEST_F(SpecialityFilters, TheAreaTabListsNormalAreasAlwaysAndEventAreasInTheirPeriod) {
    using testing::ElementsAre;
    EXPECT_TRUE(F::IsEnableAdd(9999, true, kNow)) << "a normal id missing from the table is still listed";
    EXPECT_FALSE(F::IsEnableAdd(10001, true, kNow));
    EXPECT_TRUE(F::IsEnableAdd(10001, false, kNow));
    EXPECT_FALSE(F::IsEnableAdd(10002, false, kNow)) << "its period has ended";
    EXPECT_FALSE(F::IsEnableAdd(10003, false, kNow)) << "the table lacks it";
    // Area 2 exists, but it is a normal id asked for as an event (false), so the kind must match
    // too.
    EXPECT_FALSE(F::IsEnableAdd(2, false, kNow));

    const std::vector<F::AreaPoint> records = {{2, 3}, {9999, 1}, {10002, 4}, {10001, 2}};
    const F::AreaView visited = F::Visited(records, true, kNow);
    EXPECT_THAT(visited.ids, ElementsAre(2, 9999));
    // The number counts visited areas, not check-ins: areas 2 and 9999 give 2, although their
    // records add up to 3 + 1 = 4.
    EXPECT_EQ(visited.checkinNum, 2);
    EXPECT_THAT(F::Visited(records, false, kNow).ids, ElementsAre(10001)) << "the ended event is listed in no kind";

    const F::AreaView country = F::InDistrict(records, -1, true, kNow);
    // Normal areas stay in table order, so visited area 2 is not moved ahead of 4 and 1.
    EXPECT_THAT(country.ids, ElementsAre(4, 1, 2, 3));
    EXPECT_EQ(country.checkinNum, 1) << "only records of the listed areas count";
    const F::AreaView pref = F::InPref(records, 1, true, kNow);
    EXPECT_THAT(pref.ids, ElementsAre(4, 2));
    EXPECT_EQ(pref.checkinNum, 1);
    EXPECT_EQ(F::FindRecord(records, 10001)->checkinCount, 2);
    EXPECT_EQ(F::FindRecord(records, 4), nullptr);
}

TEST_F(SpecialityFilters, EventAreasPutTheVisitedOnesFirstEachByAscendingID) {
    AreaParam::Load(Area(10005, 1, 1, 9) + Area(10003, 1, 1, 9) + Area(10004, 1, 1, 9) + Area(10001, 1, 1, 9));
    const std::vector<F::AreaPoint> records = {{10004, 1}, {10001, 1}};
    // Visited 10001 and 10004 lead, then unvisited 10003 and 10005. Neither the table's order nor
    // that of the records survives.
    EXPECT_THAT(F::InDistrict(records, 1, false, kNow).ids, testing::ElementsAre(10001, 10004, 10003, 10005));
    EXPECT_THAT(F::Visited(records, false, kNow).ids, testing::ElementsAre(10001, 10004));
}

}  // namespace
}  // namespace tw
