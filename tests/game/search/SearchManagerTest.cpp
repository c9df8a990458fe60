/*
 * Checks the rules for patrols: which searches are on offer, how a started one passes through
 * battle and return, what is announced, and what survives a save. Tests load small tables, build
 * the list with CreateSearchDataList, send decks with Start, and move the clock before asking for
 * an update. State changes show after a call such as UpdateCastle, Clear or SyncSearchData, not
 * through the passing of time alone. Restarts are played by exporting the user data as JSON,
 * creating a new UserDataManager and importing the text again.
 */
#include <gmock/gmock.h>

#include "base/Json.h"
#include "game/api/SearchApi.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/PushNotification.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataStrings.h"
#include "game/data/search/SlotMap.h"
#include "platform/services/Notifications.h"
#include "support/MissionWorld.h"

namespace tw {
namespace {

using S = SearchParam::eColumn;
using SearchState = SearchData::State;

class SearchRules : public MissionWorld {
protected:
    SearchRules() { OpenSearches(); }

    // Reads the ids by index, so comparisons with ElementsAre check the order of the list as well
    // as its content.
    std::vector<int> Listed() {
        std::vector<int> ids;
        for (int i = 0; i < Searches().GetListCount(); ++i) ids.push_back(Searches().GetAt(i)->m_eID);
        return ids;
    }
    // The return time counts from the clock at the moment of the call, so a test has to set the
    // time before it calls this. With the default battle id of 0 the patrol meets no battle and
    // goes straight to its end.
    static RDHTypes::SearchScheduleData Leave(int id, int deck, int route, TimeSpan away, int battle = 0) {
        return {.search_id = id,
                .deck_id = deck,
                .count = route,
                .return_time = LocalClock::GetNowTime() + away,
                .battle_id = battle};
    }
};

// Freed slots are reused last in, first out. Keys 1 to 4 fill four slots; removing 2 and then 4
// frees the second and then the fourth. Key 9 takes the fourth and key 8 the second, which gives
// 1, 8, 3, 9. Setting the present key 3 again changes its value and leaves its place.
TEST(SlotMap, AnEntryAddedAfterRemovalsTakesTheLastFreedSlot) {
    SlotMap<int, int> map;
    for (const int key : {1, 2, 3, 4}) map.Set(key, key);
    map.Remove(2);
    map.Remove(4);
    map.Set(9, 9);
    map.Set(8, 8);
    map.Set(3, 30);
    std::vector<int> order;
    for (const auto& [key, value] : map.Entries()) order.push_back(key);
    EXPECT_THAT(order, testing::ElementsAre(1, 8, 3, 9));
    EXPECT_EQ(*map.Find(3), 30);
}

TEST_F(SearchRules, TheListFollowsClearsMissionsAndVisits) {
    using testing::ElementsAre;
    // Row 24 has no condition; 25 waits for a clear of 24, 26 for mission 5, 27 for a visit to
    // area 19 and 28 for its weekday, while 29 is switched off for display. Mission 5 is not
    // cleared here, so 26 stays out throughout.
    SearchParam::Load(SearchLine(24, 10) + SearchLine(25, 10, {{S::e_SearchID1, "24"}}) +
                      SearchLine(26, 10, {{S::e_MissionID1, "5"}}) + SearchLine(27, 10, {{S::e_AreaID1, "19"}}) +
                      SearchLine(28, 10, {{S::e_Day1, "1"}}) + SearchLine(29, 10, {{S::e_DispFlg, "0"}}));
    Searches().CreateSearchDataList();
    EXPECT_THAT(Listed(), ElementsAre(24));
    EXPECT_THAT(Searches().GetAddedSearchList(), ElementsAre(24));

    Searches().Start(Leave(24, 0, 5, TimeSpan(0, 10, 0)));
    // Route 5 is the last one, so this clears the whole search. Clear brings 25 into the list by
    // itself, without another CreateSearchDataList.
    Searches().Clear({.search_id = 24, .count = 5}, kMonday);
    EXPECT_TRUE(Searches().IsClearSearch(24));
    EXPECT_THAT(Listed(), ElementsAre(24, 25));
    UserDataManager::Instance().GetLocationManager().AddAreaID(19, true);
    // Six days after Monday is Sunday, the day that row 28 asks for with the value 1. One day
    // later it leaves the list and the announcements again.
    SetNow(kMonday.AddDays(6));
    Searches().CreateSearchDataList();
    EXPECT_THAT(Listed(), ElementsAre(24, 25, 27, 28)) << "the area is visited, and it is Sunday";
    SetNow(kMonday.AddDays(7));
    Searches().CreateSearchDataList();
    EXPECT_THAT(Listed(), ElementsAre(24, 25, 27));
    EXPECT_THAT(Searches().GetAddedSearchList(), ElementsAre(25, 27))
        << "a weekday search is announced again; the sent patrol is not";
}

// A search sent from the search screen before the town has told it as new is not told any more; the others opened
// with it still are.
TEST_F(SearchRules, ASearchSentBeforeItIsToldIsNotToldAsNew) {
    using testing::ElementsAre;
    SearchParam::Load(SearchLine(24, 10) + SearchLine(25, 10, {{S::e_SearchID1, "24"}}) +
                      SearchLine(32, 10, {{S::e_SearchID1, "24"}}));
    Searches().CreateSearchDataList();
    // Empties the announcements, so what is found there afterwards came from the clear of 24.
    Searches().ResetAddedSearchFlg();
    Searches().Start(Leave(24, 0, 5, TimeSpan(0, 10, 0)));
    Searches().Clear({.search_id = 24, .count = 5}, kMonday);
    ASSERT_THAT(Searches().GetAddedSearchList(), ElementsAre(25, 32));
    // Starting 32 takes it off the announcements, while 25, opened by the same clear, stays on.
    Searches().Start(Leave(32, 0, 1, TimeSpan(0, 10, 0)));
    EXPECT_THAT(Searches().GetAddedSearchList(), ElementsAre(25));
}

TEST_F(SearchRules, TheHistoriesTellWhatIsCleared) {
    SearchParam::Load(SearchLine(24, 10) + SearchLine(25, 10, {{S::e_SearchID1, "24"}}));
    RDHSearchGet_Histories histories;
    // The depth is the number of routes done: 5 completes a search and 4 does not. Search 25 is
    // listed all the same, because its condition is the clear of 24.
    histories.histories = {{.search_id = 24, .depth = 5}, {.search_id = 25, .depth = 4}};
    Searches().CorrectSuccessState(histories);
    // The same histories are applied twice to show that a clear is recorded once; the exported
    // text is [24] and not [24,24].
    Searches().CorrectSuccessState(histories);
    Searches().CreateSearchDataList();
    Searches().ResetAddedSearchFlg();
    EXPECT_TRUE(Searches().IsClearSearch(24));
    EXPECT_FALSE(Searches().IsClearSearch(25)) << "four routes are not the whole search";
    EXPECT_THAT(Listed(), testing::ElementsAre(24, 25));
    EXPECT_FALSE(Searches().IsAddedNewSearch()) << "what is there at login is not announced";
    EXPECT_EQ(JsonMapper::ToObject<UserDataStrings>(UserDataManager::Instance().ExportJson(true)).clearData, "[24]");
}

TEST_F(SearchRules, ADeckMeetsItsBattleAndComesHome) {
    SearchParam::Load(SearchLine(24, 60));
    Searches().CreateSearchDataList();
    const DateTime start = LocalClock::GetNowTime();
    Searches().Start(Leave(24, 1, 1, TimeSpan(0, 30, 0), 1));
    const auto search = Searches().GetData(24);
    ASSERT_EQ(search->m_eCPUBattleID, 1);
    // The test sets bounds for the battle's time instead of an exact value. The upper bound is the
    // 60 minutes of the route in the table, not the 30 minutes after which the deck returns.
    EXPECT_GE(search->m_BattleDate, start);
    EXPECT_LE(search->m_BattleDate, start.AddMinutes(60));
    EXPECT_TRUE(Searches().IsSearching(1));
    EXPECT_EQ(Searches().GetBattleDeckNum(), 1);

    // After 61 minutes both the battle and the return are due. The battle takes precedence, and
    // the search can reach its end once that battle is over.
    SetNow(start.AddMinutes(61));
    Searches().UpdateCastle();
    EXPECT_EQ(search->m_eState, SearchState::Battle) << "the battle comes even after the return time";
    EXPECT_EQ(Searches().CheckHappenBattle(), 24);
    EXPECT_EQ(Searches().GetBadgeNum(), 1);
    // CancelCheckBattle takes no argument and works on the search in CheckID, so the id has to be
    // set first. It leaves the search in Battle_End, and the next UpdateCastle moves it on to End.
    Searches().CheckID = 24;
    Searches().CancelCheckBattle();
    EXPECT_EQ(search->m_eState, SearchState::Battle_End);
    Searches().UpdateCastle();
    EXPECT_EQ(search->m_eState, SearchState::End);
}

TEST_F(SearchRules, ADeckAwayIsAnnouncedOnItsReturnAndItsBattle) {
    SearchParam::Load(SearchLine(24, 60, {{S::e_SubTitle1 + 1, "田の畔"}}));
    Searches().CreateSearchDataList();
    Searches().Start(Leave(24, 0, 2, TimeSpan(0, 30, 0), 1));
    SystemDataManager::Instance().nopushSearchEnd = false;
    PushNotification::Clear();
    PushNotification::SetLocalPushSearch();
    // The notices are copied by id before Clear, so that none stays scheduled when an assertion
    // below stops the test.
    std::map<int, Notifications::Scheduled> scheduled;
    for (const auto& notice : Notifications::GetScheduled()) scheduled.emplace(notice.notice.id, notice);
    PushNotification::Clear();
    ASSERT_TRUE(scheduled.contains(PushNotification::ID_SEARCH_RETURN));
    // The notice comes 30 seconds after the deck is back: 30 minutes and 30 seconds, or 1830
    // seconds, from now.
    EXPECT_EQ(scheduled.at(PushNotification::ID_SEARCH_RETURN).notice.delayMilliseconds / 1000, 30 * 60 + 30);
    EXPECT_THAT(scheduled.at(PushNotification::ID_SEARCH_RETURN).notice.message, testing::HasSubstr("田の畔"));
    EXPECT_TRUE(scheduled.contains(PushNotification::ID_SEARCH_BATTLE) ||
                Searches().GetData(24)->m_BattleDate == LocalClock::GetNowTime())
        << "the battle is announced unless it is due at once";
}

TEST_F(SearchRules, AnOfferThatRunsOutNeverComesBack) {
    // The limits are in seconds. After one hour 24 has used up its 3600 exactly and is gone, while
    // 25 has 3600 of its 7200 left. GetTimeLimitedSearch names the offer that runs out soonest, so
    // it moves from 24 to 25.
    SearchParam::Load(SearchLine(24, 10, {{S::e_TimeLimit, "3600"}}) + SearchLine(25, 10, {{S::e_TimeLimit, "7200"}}));
    Searches().CreateSearchDataList();
    EXPECT_EQ(Searches().GetTimeLimitedSearch(), 24);
    Searches().CreateOpenTypeList(SearchManager::OpenType::eSpecial);
    EXPECT_EQ(Searches().GetOpenTypeListCount(), 2);
    Advance(TimeSpan(1, 0, 0));
    Searches().CreateSearchDataList();
    EXPECT_THAT(Listed(), testing::ElementsAre(25));
    EXPECT_EQ(Searches().GetTimeLimitedSearch(), 25);

    const std::string saved = UserDataManager::Instance().ExportJson(true);
    // A new manager knows nothing of the lapsed offer; the imported text has to carry that
    // knowledge, or 24 would be offered afresh.
    UserDataManager::Create();
    UserDataManager::Instance().ImportJson(saved);
    Searches().CreateSearchDataList();
    EXPECT_THAT(Listed(), testing::ElementsAre(25)) << "the lapsed offer stays gone after a restart";
}

TEST_F(SearchRules, TheServersListReplacesTheClientsView) {
    SearchParam::Load(SearchLine(24, 10) + SearchLine(25, 10, {{S::e_DispFlg, "0"}}) + SearchLine(26, 10));
    Searches().CreateSearchDataList();
    Searches().Start(Leave(24, 0, 1, TimeSpan(0, 10, 0)));
    // Brings search 24 to its end on the client first, so that the reset to None below is the work
    // of the server's reply.
    Advance(TimeSpan(0, 10, 0));
    Searches().UpdateCastle();
    ASSERT_TRUE(Searches().GetData(24)->IsEnd());
    RDHSearchGet_Status_List reply;
    // Search 25 is switched off for display in the table but gets its data from the reply. Id 999
    // has no table row and is dropped without disturbing the other entry.
    reply.searchs = {Leave(25, 2, 3, TimeSpan(0, 20, 0)), Leave(999, 3, 1, TimeSpan(0, 20, 0))};
    Searches().SyncSearchData(reply);
    EXPECT_EQ(Searches().GetData(24)->m_eState, SearchState::None) << "the server no longer lists it";
    EXPECT_EQ(Searches().GetData(24)->m_iDeckNo, -1);
    ASSERT_TRUE(Searches().GetData(25)) << "listed by the server though not on offer";
    EXPECT_EQ(Searches().GetData(25)->m_eState, SearchState::Started);
    EXPECT_EQ(Searches().GetData(25)->m_iLevel, 3);
    EXPECT_FALSE(Searches().GetData(999)) << "the table lacks it";
}

TEST_F(SearchRules, RouteTimesAndDailyWindows) {
    // Route times are in minutes, the first given as 59 and the others by column. The text shows
    // the two largest units: 59 gives minutes and seconds, 60 and 90 hours and minutes, 1440 and
    // 1500 days and hours. So 1500 = 1440 + 60 reads as one day and one hour.
    SearchParam::Load(
        SearchLine(24, 59,
                   {{S::e_SearchTime1 + 1, "60"},
                    {S::e_SearchTime1 + 2, "1440"},
                    {S::e_SearchTime1 + 3, "90"},
                    {S::e_SearchTime1 + 4, "1500"}}) +
        SearchLine(25, 10,
                   {{S::e_DispTime, "1"}, {S::e_DailyStartDateTime, "10:00:00"}, {S::e_DailyEndDateTime, "12:00:00"}}));
    EXPECT_EQ(SearchManager::GetReturnStr(24, 1), "\n59分00秒");
    EXPECT_EQ(SearchManager::GetReturnStr(24, 2), "\n1時間00分");
    EXPECT_EQ(SearchManager::GetReturnStr(24, 3), "\n1日00時間");
    EXPECT_EQ(SearchManager::GetReturnStr(24, 4), "\n1時間30分");
    EXPECT_EQ(SearchManager::GetReturnStr(24, 5), "\n1日01時間");
    // Both ends of the daily window are exclusive: at 10:00:00 the search is not yet offered, one
    // second later it is, and at 12:00:00 it is gone.
    const std::pair<DateTime, bool> times[] = {{DateTime(2026, 12, 14, 10, 0, 0), false},
                                               {DateTime(2026, 12, 14, 10, 0, 1), true},
                                               {DateTime(2026, 12, 14, 12, 0, 0), false}};
    for (const auto& [now, offered] : times) {
        SetNow(now);
        // Fresh user data for each time, so that an offer made at one moment has no influence on
        // the next.
        UserDataManager::Create();
        Searches().CreateSearchDataList();
        EXPECT_EQ(Searches().IsOpenSearch(25), offered) << now.ToString();
    }
}

TEST_F(SearchRules, TheSectionSurvivesARestartAndOldSavesAreRepaired) {
    SearchParam::Load(SearchLine(24, 60) + SearchLine(25, 10) + SearchLine(26, 10));
    Searches().CreateSearchDataList();
    Searches().Start(Leave(25, 1, 2, TimeSpan(0, 10, 0), 2));
    // Two level-ups of the same card merge into one entry that keeps the first old level and the
    // last new one: 10 to 12 and 12 to 15 become 10 to 15.
    Searches().AddLevelupCard(7, {7, 1000, 10, 12});
    Searches().AddLevelupCard(7, {7, 1000, 12, 15});
    Searches().OpenAnnounce();
    Searches().ResetAddedSearchFlg();
    // A copy by value, since the manager that holds the original is replaced below.
    const auto before = *Searches().GetData(25);
    auto texts = JsonMapper::ToObject<UserDataStrings>(UserDataManager::Instance().ExportJson(true));

    UserDataManager::Create();
    UserDataManager::Instance().ImportJson(JsonMapper::ToJson(texts));
    ASSERT_TRUE(Searches().GetData(25));
    const SearchData& after = *Searches().GetData(25);
    EXPECT_EQ(after.m_eState, SearchState::Started);
    EXPECT_EQ(after.m_ReturnDate, before.m_ReturnDate);
    EXPECT_EQ(after.m_BattleDate, before.m_BattleDate);
    EXPECT_THAT(Listed(), testing::ElementsAre(24, 25, 26));
    ASSERT_EQ(Searches().GetLevelupCardDictionary().size(), 1U);
    EXPECT_EQ(Searches().GetLevelupCardDictionary()[0].m_iPrevLv, 10);
    EXPECT_EQ(Searches().GetLevelupCardDictionary()[0].m_iNextLv, 15);
    EXPECT_TRUE(Searches().IsOpenAnnounce());
    EXPECT_FALSE(Searches().IsAddedNewSearch());

    // Before 2.0.0 a battle could lie after the return; and a search that the table dropped leaves the list.
    texts.appversion = "1.9.0";
    UserDataManager::Create();
    UserDataManager::Instance().ImportJson(JsonMapper::ToJson(texts));
    const auto repaired = Searches().GetData(25);
    EXPECT_LE(repaired->m_BattleDate, repaired->m_ReturnDate);
    // The table now lacks 24 and 26, which the save still lists; rebuilding the list drops them.
    SearchParam::Load(SearchLine(25, 10));
    Searches().CreateSearchDataList();
    EXPECT_THAT(Listed(), testing::ElementsAre(25));

    // One empty text is enough to leave the whole section out, even though the other texts are
    // intact.
    texts.levelupData.clear();
    UserDataManager::Create();
    UserDataManager::Instance().ImportJson(JsonMapper::ToJson(texts));
    EXPECT_EQ(Searches().GetListCount(), 0) << "without all six texts the section stays empty";
}

TEST_F(SearchRules, ClearingTheLastRouteUsesUpAnAttemptOfItsMission) {
    MissionParam::Load(MissionLine(1, 701,
                                   {{MissionParam::e_ClearSearchID1, "24"},
                                    {MissionParam::e_LimitChallengeNum, "3"},
                                    {MissionParam::e_IncreaseNum, "2"}}));
    SearchParam::Load(SearchLine(24, 10));
    Missions().CreateMissionList();
    Searches().CreateSearchDataList();
    EXPECT_EQ(Missions().SeachMissionData(1)->GetData(MissionManager::kChallengesLeft), 3);
    Searches().Start(Leave(24, 0, 5, TimeSpan(0, 10, 0)));
    // A time other than the local clock's, so the check on m_EndAt shows that the mission takes
    // the time handed to Clear.
    const DateTime serverTime = kMonday.AddMinutes(5);
    Searches().Clear({.search_id = 24, .count = 5}, serverTime);
    EXPECT_EQ(Missions().m_ChallengeMissionData.m_Id, 1);
    EXPECT_EQ(Missions().m_ChallengeMissionData.m_EndAt, serverTime);
    // Clear has noted the mission and its end time; OnClearSearch is the separate step after which
    // the mission waits for completion.
    Missions().OnClearSearch();
    EXPECT_EQ(State(1), MissionManager::eWaitComplete);
    EXPECT_TRUE(Missions().SeachMissionData(1)) << "a limited mission keeps its attempts";
}

}  // namespace
}  // namespace tw
