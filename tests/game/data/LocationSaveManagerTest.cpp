/*
 * Checks the record of visited areas, owned specialities and their new marks, together with the
 * master tables that it looks things up in. Visits and finds are added one by one as the player
 * makes them, while the server's lists replace what is held. The new marks are kept apart from the
 * lists of what is visited or owned, so the two can differ. The whole section is exported as
 * several texts, of which the ones for the new marks may be empty.
 */
#include <gmock/gmock.h>

#include "game/api/LocationApi.h"
#include "game/data/LocationSaveManager.h"
#include "game/location/SpecialityAtlasLoader.h"
#include "game/master/AreaParam.h"
#include "game/master/MissionParam.h"
#include "game/master/SearchParam.h"
#include "support/MissionWorld.h"

namespace tw {
namespace {

// The manager is a plain member, so each test begins with nothing visited and nothing owned.
class Location : public MissionWorld {
protected:
    LocationSaveManager m_location;
};

TEST_F(Location, TheGamesTablesAreWhole) {
    EXPECT_EQ(MissionParam::GetKeys().size(), 70U);
    EXPECT_EQ(SearchParam::GetKeys().size(), 11U);
    // An assertion, as the checks after it depend on the table being complete.
    ASSERT_EQ(AreaParam::GetKeys().size(), 47U);
    for (const auto& area : AreaParam::GetAll()) {
        EXPECT_TRUE(SpecialityParam::Get(area->m_SpecialityID)) << area->m_Name;
        EXPECT_EQ(AreaUtil::PREF_NAME.at(area->m_Pref), PrefParam::Get(area->m_Pref)->m_Name);
    }
    EXPECT_EQ(AreaParam::GetByiArea(47)->m_Pref, AreaParam::e_Okinawa);
    for (const auto& mission : MissionParam::GetAll()) {
        // A mission names the missions that must come before it, and -1 is a slot without one.
        for (const int before : mission->m_MissionIDList) {
            EXPECT_TRUE(before == -1 || MissionParam::Get(before)) << mission->m_Name;
        }
        EXPECT_NE(mission->m_TimeLimit, 0) << mission->m_Name << " would lapse at once";
    }
    for (const auto& search : SearchParam::GetAll()) {
        EXPECT_NE(search->m_InfoText.find("【難易度】"), std::string::npos) << search->m_Name;
        for (int level = 1; level <= SearchParam::SEARCH_COUNT_MAX; ++level)
            EXPECT_GT(search->Root(level).m_SearchTime, 0);
    }
}

TEST_F(Location, TheAreaTableKeepsItsRowOrder) {
    // The keys are column numbers: 1 is the id, 3 the prefecture, 5 the area number and 6 the
    // start of the area's period. The second row has no column 0, so id 31 is dropped.
    AreaParam::Load(TableLine({{0, "a"}, {1, "30"}, {3, "5"}, {5, "7"}, {6, "2026/1/1 0:00:00"}}) +
                    TableLine({{1, "31"}, {5, "7"}}) +
                    TableLine({{0, "a"}, {1, "20"}, {3, "5"}, {5, "7"}, {6, "2026-01-01 00:00:00"}}) +
                    TableLine({{0, "a"}, {1, "10001"}, {3, "5"}, {5, "8"}}));
    // The order is that of the rows and not of the ids, since 30 stands before 20.
    EXPECT_THAT(AreaParam::GetKeys(), testing::ElementsAre(30, 20, 10001)) << "a row without a label is skipped";
    EXPECT_EQ(AreaParam::GetByiArea(7)->m_ID, 30) << "the first of two with one area number";
    EXPECT_THAT(AreaParam::GetIDListByPrefID(5), testing::ElementsAre(30, 20, 10001));
    EXPECT_EQ(AreaParam::Get(30)->m_LimitStartDateTime, DateTime(2026, 1, 1));
    EXPECT_EQ(AreaParam::Get(20)->m_LimitStartDateTime, DateTime::MinValue()) << "hyphens are not the table's form";
    // The ids of event areas begin at 10000.
    EXPECT_FALSE(AreaParam::IsEventAreaID(9999));
    EXPECT_TRUE(AreaParam::IsEventAreaID(10000));
    SpecialityRow picture;
    picture.m_TextureName = "sp_1234";
    EXPECT_FALSE(SpecialityAtlasLoader::GetInstance().GetAtlas(picture)) << "no atlas was loaded";
}

TEST_F(Location, VisitsSpecialitiesAndNewMarks) {
    m_location.AddAreaID(19, true);
    // A repeated visit adds nothing: areas 19 and 20 make two, and of these just 19 was added as
    // new.
    m_location.AddAreaID(19, true);
    m_location.AddAreaID(20, false);
    EXPECT_EQ(m_location.GetLocationAreaIDList(), 2);
    EXPECT_TRUE(m_location.IsGoneArea(AreaParam::eID{19}));
    EXPECT_TRUE(m_location.IsOldArea(19)) << "true for a new area, as the list's mark wants";
    EXPECT_FALSE(m_location.IsOldArea(20));
    EXPECT_EQ(m_location.GetNewAreaNum(), 1);

    m_location.AddSpecialityID(16);
    m_location.MarkOldSpeciality(16);
    m_location.AddSpecialityID(16);
    EXPECT_TRUE(m_location.IsOldSpeciality(16)) << "owning again marks nothing";
    m_location.AddSpecialityID(5);
    // Slots of -1 are passed over and the rest must all be owned, but a list with nothing except
    // -1 is not a match. In the last list 9 is missing.
    EXPECT_FALSE(m_location.IsGotSpeciality(std::vector<int>{-1, -1}));
    EXPECT_TRUE(m_location.IsGotSpeciality(std::vector<int>{16, -1, 5}));
    EXPECT_FALSE(m_location.IsGotSpeciality(std::vector<int>{16, 9}));
    EXPECT_EQ(m_location.CalcGrossSpecialityRyo(),
              SpecialityParam::Get(16)->m_Commerce + SpecialityParam::Get(5)->m_Commerce);

    // The server's list replaces the owned one: 16 goes, 30 comes in and the -1 is skipped.
    m_location.CorrectGotSpeciality({5, -1, 30});
    EXPECT_THAT(m_location.GetSpecialityIDList(), testing::ElementsAre(5, 30));
    EXPECT_FALSE(m_location.IsOldSpeciality(5)) << "still owned, still new";
    EXPECT_TRUE(m_location.IsOldSpeciality(30)) << "what the server adds is not new";

    RDHLocationGetrecords records;
    records.records = {{3, 2}, {99999, 1}};
    // The areas 19 and 20 give way to the server's records, of which 99999 counts for nothing.
    // That leaves one visited area, while the new mark of 19 is untouched.
    m_location.SetupGoneAreas(records);
    EXPECT_EQ(m_location.GetLocationAreaIDList(), 1);
    EXPECT_EQ(m_location.GetNewAreaNum(), 1) << "the new marks stay";
    SetNow(DateTime(2100, 1, 1));
    m_location.UpdateNewAreaList();
    EXPECT_EQ(m_location.GetNewAreaNum(), 0) << "the area's period has ended";
}

TEST_F(Location, TheSectionSurvivesARestart) {
    const LocationSaveManager::Texts fresh = m_location.ExportJson();
    EXPECT_EQ(fresh.gone, "[]");
    EXPECT_EQ(m_location.GetLastAreaID(), -1);
    // Without a saved time the last move lies ten minutes before the fixture's present, which is
    // kMonday.
    EXPECT_EQ(m_location.GetLastTransTime(), kMonday - TimeSpan(0, 10, 0));
    m_location.AddAreaID(12, true);
    m_location.AddSpecialityID(12);
    m_location.SetLastAreaID(12);
    m_location.SetTransTime(kMonday);
    LocationSaveManager restored;
    // A second manager stands for the restarted game, so whatever it knows came through the
    // exported texts.
    restored.ImportJson(m_location.ExportJson());
    EXPECT_TRUE(restored.IsGoneArea(12));
    EXPECT_FALSE(restored.IsOldSpeciality(12));
    EXPECT_TRUE(restored.IsOldArea(12));
    EXPECT_EQ(restored.GetLastAreaID(), 12);
    EXPECT_EQ(restored.GetLastTransTime(), kMonday);

    LocationSaveManager older;
    LocationSaveManager::Texts texts = m_location.ExportJson();
    // Empty texts for the marks are allowed: the visits and the owned specialities are still read,
    // and nothing counts as new.
    texts.newSpeciality.clear();
    texts.newArea.clear();
    older.ImportJson(texts);
    EXPECT_TRUE(older.IsGotSpeciality(12));
    EXPECT_EQ(older.GetNewSpecialityNum(), 0) << "a save from before the new marks";
    // The time is one of the texts that must be there. Without it the visited areas are not taken
    // over either, although their text is complete.
    texts.time.clear();
    LocationSaveManager none;
    none.ImportJson(texts);
    EXPECT_FALSE(none.IsGoneArea(12)) << "without the first three texts nothing is read";
}

}  // namespace
}  // namespace tw
