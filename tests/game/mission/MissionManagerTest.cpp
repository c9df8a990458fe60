/*
 * Checks how missions open, advance, clear and lapse by driving one lord's data through the
 * mission manager. A test usually loads a small table with MissionParam::Load, calls
 * CreateMissionList to set the states, then reports events or runs RegularJudge and reads states,
 * progress records and notices back. The order matters: the table and the lord's data are in place
 * before the list is built, and a change of clock is followed by a rebuild before the states are
 * read. Progress sits in a record per mission, with battle counts and raids held beside it.
 */
#include <gmock/gmock.h>

#include "base/Json.h"
#include "game/api/BattleApi.h"
#include "game/api/MissionApi.h"
#include "game/data/LocationSaveManager.h"
#include "game/data/UserDataStrings.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/data/town/CastleDataManager.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_special_busho.h"
#include "game/title/TutorialMainManager.h"
#include "support/MissionWorld.h"

namespace tw {
namespace {

using C = MissionParam::eColumn;
using M = MissionManager;

class MissionRules : public MissionWorld {};

// Loads mission 7 twice with mission 3 between, so one table shows the handling of duplicate ids,
// of list columns with gaps and of line breaks in the text.
TEST_F(MissionRules, TheTableReadsItsListsAsWritten) {
    using testing::ElementsAre;
    MissionParam::Load(MissionLine(7, 2) + MissionLine(3, 1) +
                       MissionLine(7, 502,
                                   {{C::e_LocationAreaID1, "-1"},
                                    {C::e_LocationAreaID1 + 1, "5"},
                                    {C::e_LocationAreaID1 + 2, "0"},
                                    {C::e_LocationAreaID1 + 3, "-3"},
                                    {C::e_ClearSearchID1, "0"},
                                    {C::e_ClearSearchID1 + 1, "12"},
                                    {C::e_ClearSearchID1 + 2, "-5"},
                                    {C::e_CardID1 + 6, "105"},
                                    {C::e_CardID1 + 7, "2"},
                                    {C::e_CardID1 + 8, "1"},
                                    {C::e_Day1, "1"},
                                    {C::e_Explain, "一行目<br>二行目"}}));
    const auto row = MissionParam::Get(7);
    ASSERT_TRUE(row);
    // Negative areas are dropped while 0 is kept, so the list closes up: -1, 5, 0, -3 becomes 5,
    // 0, and an index here no longer tells the column.
    EXPECT_THAT(row->m_LocationAreaIDList, ElementsAre(5, 0));
    // Searches keep their places instead. 0 and -5 both read as -1 and 12 stays second, so the
    // list holds five entries whatever the cells say.
    EXPECT_THAT(row->m_ClearSearchIDList, ElementsAre(-1, 12, -1, -1, -1));
    EXPECT_EQ(row->m_CardList.size(), 10U);
    // A card takes three columns, item, rarity and limit break, so offsets 6, 7 and 8 are the
    // parts of card 2 (6 / 3 = 2).
    EXPECT_EQ(row->m_CardList[2].m_CardItem, 105);
    EXPECT_EQ(row->m_CardList[2].m_CardRarity, 2);
    EXPECT_TRUE(row->m_CardList[2].m_CardLimitBreak);
    EXPECT_TRUE(row->m_bUseDay);
    EXPECT_EQ(row->m_ConditionID, 502) << "the later row wins";
    EXPECT_EQ(row->m_Explain, "一行目\n二行目");
    EXPECT_THAT(MissionParam::GetKeys(), ElementsAre(7, 3)) << "and keeps the first row's place";
    EXPECT_EQ(MissionParam::Get(3)->m_Explain, "");
}

TEST_F(MissionRules, TheTownsFirstMissionClearsAndOpensItsFollowers) {
    // The game's own table: the first mission asks for lord level 1, and most of the road through the town waits
    // for it.
    PlayerData().level = 1;
    Missions().CreateMissionList();
    ASSERT_EQ(State(1), M::eStarted);
    EXPECT_EQ(State(2), M::eNotStart) << "it waits for mission 1";
    // One judge does three things in turn: it finds the level reached, clears mission 1 and
    // rebuilds the list, which is why mission 2 is started without another CreateMissionList.
    Missions().RegularJudge();
    EXPECT_EQ(State(1), M::eWaitComplete);
    EXPECT_EQ(State(2), M::eStarted) << "the clear rebuilt the list at once";
    EXPECT_TRUE(Missions().SeachMissionData(2)) << "with a progress record";
    // Reading a cleared id takes it out of the queue. The first call gives 1, the second gives -1
    // for nothing left, so a caller must keep the id it was given.
    EXPECT_EQ(Missions().GetCleardMissionID(), 1);
    EXPECT_EQ(Missions().GetCleardMissionID(), -1);
    EXPECT_FALSE(Missions().SeachMissionData(1)) << "a cleared mission keeps no record";
    EXPECT_GT(Missions().GetClearEnableMissionNum(), 0);
}

TEST_F(MissionRules, PrerequisitesDaysAndLevelsHoldAMissionBack) {
    // Mission 1 has no condition to start, and the other rows add one gate each, except row 6,
    // which pairs the level of row 5 with a speciality. A wrong state below therefore points at
    // one rule.
    MissionParam::Load(MissionLine(1, kTurnAnyWay) + MissionLine(2, kTurnAnyWay, {{C::e_MissionID1, "1"}}) +
                       MissionLine(3, kTurnAnyWay, {{C::e_MissionID1, "9999"}}) +
                       MissionLine(4, kTurnAnyWay, {{C::e_Day1, "1"}}) +
                       MissionLine(5, kTurnAnyWay, {{C::e_ConditionLv, "10"}}) +
                       MissionLine(6, kTurnAnyWay, {{C::e_ConditionLv, "10"}, {C::e_SpecialityID1, "16"}}));
    // Level 3 is under the 10 that rows 5 and 6 ask for, so the speciality added next is what
    // separates the two.
    PlayerData().level = 3;
    UserDataManager::Instance().GetLocationManager().AddSpecialityID(16);
    Missions().CreateMissionList();
    EXPECT_EQ(State(1), M::eStarted);
    EXPECT_EQ(State(2), M::eNotStart);
    EXPECT_EQ(State(3), M::eStarted) << "a prerequisite the table lacks asks nothing";
    EXPECT_EQ(State(4), M::eNotStart) << "Sundays only, and it is Monday";
    EXPECT_EQ(State(5), M::eNotStart);
    EXPECT_EQ(State(6), M::eStarted) << "the speciality lets a lower lord start it";
    // Six days after Monday is the Sunday that mission 4 waits for. The list is built again
    // because the states were worked out for the earlier day.
    SetNow(kMonday.AddDays(6));
    Missions().CreateMissionList();
    EXPECT_EQ(State(4), M::eStarted);
    // Mission 3 started with the first build and is still listed as added after the second, so a
    // rebuild does not empty that list.
    EXPECT_THAT(Missions().GetAddedMissionList(), testing::Contains(3));
}

TEST_F(MissionRules, TimeLimitsAndPeriodsLapseMissions) {
    // Three ways to lapse: a limit of no seconds, a limit of 3600 seconds from the start, and a
    // fixed period from 1 to 20 December that does not depend on when the mission began.
    MissionParam::Load(MissionLine(1, 1, {{C::e_TimeLimit, "0"}}) +
                       MissionLine(2, kTurnAnyWay, {{C::e_TimeLimit, "3600"}}) +
                       MissionLine(3, kTurnAnyWay,
                                   {{C::e_LimitPeriodID, "1"},
                                    {C::e_LimitStartDateTime, "2026/12/1 0:00:00"},
                                    {C::e_LimitEndDateTime, "2026/12/20 0:00:00"}}));
    Missions().CreateMissionList();
    EXPECT_EQ(State(1), M::eStarted);
    // The level condition of mission 1 could be met in this same judge, so the state shows that
    // the time limit is looked at before the condition.
    Missions().RegularJudge();
    EXPECT_EQ(State(1), M::eTimeOver) << "a limit of 0 runs out before the first clear";
    // With mission 1 over, the limited mission still running is 2. Mission 3 is bound to a period
    // rather than a limit and is not the one returned.
    EXPECT_EQ(Missions().GetTimeLimitedMission(), 2);
    // One hour is exactly the 3600 seconds of mission 2. Reaching the limit already counts as
    // over, and the record goes with it, so no later event can advance the mission.
    Advance(TimeSpan(1, 0, 0));
    Missions().CreateMissionList();
    EXPECT_EQ(State(2), M::eTimeOver);
    EXPECT_FALSE(Missions().SeachMissionData(2));
    EXPECT_EQ(State(3), M::eStarted);
    SetNow(DateTime(2026, 12, 20, 0, 0, 0));
    Missions().CreateMissionList();
    EXPECT_EQ(State(3), M::eTimeOver) << "the end of the period is outside it";
    SetNow(DateTime(2026, 12, 5, 0, 0, 0));
    Missions().CreateMissionList();
    EXPECT_EQ(State(3), M::eStarted) << "back inside the period, it starts again";
}

TEST_F(MissionRules, BuildingsFinishedInAFrameCountTogether) {
    constexpr int kPaddy = 301001, kPaddyLevel2 = 301002;
    // Mission 1 counts paddies up to 2 and mission 2 counts buildings of whatever kind up to 3, so
    // the same events feed both rows with different filters.
    MissionParam::Load(MissionLine(1, 53, {{C::e_BuildingPaggy, "2"}}) +
                       MissionLine(2, 51, {{C::e_BuildingNum1, "3"}}));
    // The first frame: a new paddy and an upgraded one.
    Missions().CreateMissionList();
    // OnEndBuild reports one finished building, and CheckBuildEnd settles the reports of the
    // frame. Counts are read after CheckBuildEnd for that reason.
    Missions().OnEndBuild(kPaddy);
    Missions().OnEndBuild(kPaddyLevel2);
    Missions().CheckBuildEnd();
    EXPECT_EQ(Missions().SeachMissionData(1)->GetData(C::e_BuildingPaggy), 1) << "an upgrade adds nothing";
    // Two more new paddies in one frame have to count as two. With the one from the first frame
    // that makes 3, enough for the 2 paddies and the 3 buildings; counted as one, neither
    // mission's total would be right.
    Missions().OnEndBuild(kPaddy);
    Missions().OnEndBuild(kPaddy);
    Missions().CheckBuildEnd();
    EXPECT_EQ(State(1), M::eWaitComplete);
    EXPECT_EQ(State(2), M::eWaitComplete) << "without an id, any three new buildings";
}

TEST_F(MissionRules, AMissionForATurningKindIsWorkableOnceItOpensAndClearsWhenItStands) {
    // The tea house turns: its facings 3301001 and 3302001 share the kind 3300, by which the judge counts.
    constexpr int kTeaHouseKind = 3300, kTeaHouse = 3301001;
    // The row names the kind 3300, not a facing, so the lock list and the standing building, which
    // both use 3301001, must be brought back to their kind before they can match.
    MissionParam::Load(MissionLine(
        1, 1, {{C::e_BuildingID1, std::to_string(kTeaHouseKind)}, {C::e_BuildingNum1, "1"}, {C::e_BuildingLv, "1"}}));
    BuildingLockManager& locks = UserDataManager::Instance().GetBuildingLockManager();
    // The first of the six lists holds the opened buildings. Importing it empty leaves the tea
    // house locked.
    locks.ImportJson("[]", "[]", "[]", "[]", "[]", "[]");
    Missions().CreateMissionList();
    // GetClearEnableMissionNum gives the number last worked out by SetupClearEnableMissionNum, so
    // the setup is called again after the locks change.
    Missions().SetupClearEnableMissionNum();
    EXPECT_EQ(Missions().GetClearEnableMissionNum(), 0) << "the tea house is still locked";

    locks.ImportJson("[3301001]", "[]", "[]", "[]", "[]", "[]");
    Missions().SetupClearEnableMissionNum();
    EXPECT_EQ(Missions().GetClearEnableMissionNum(), 1);
    auto teaHouse = std::make_shared<BuildingData>();
    teaHouse->Make(kTeaHouse);
    // The building is put straight into the castle without going through OnEndBuild. The judge
    // finds it by looking at what stands there, and eIdle marks it as finished.
    teaHouse->SetState(eBuildingState::eIdle);
    UserDataManager::Instance().GetSelectedCastleDataManager().AddBuilding(teaHouse);
    Missions().RegularJudge();
    EXPECT_EQ(State(1), M::eWaitComplete);
}

// Two targets in one mission, 300 zeni and 500 kome, are filled by separate events, and the
// mission clears once both are full.
TEST_F(MissionRules, GainsAreCappedAndClearOnce) {
    MissionParam::Load(MissionLine(1, 902, {{C::e_GetZeni, "300"}, {C::e_GetKome, "500"}}));
    Missions().CreateMissionList();
    // The first argument is the zeni, whatever order the method's name suggests. 500 against a
    // target of 300 is stored as 300, and the kome still stand at 0, so the mission is not clear.
    Missions().OnGetKomeZeni(500, 0);
    EXPECT_EQ(Missions().SeachMissionData(1)->GetData(C::e_GetZeni), 300);
    EXPECT_FALSE(Missions().IsClearGetKomeZeni(1));
    // 800 kome pass the target of 500 and complete the second half. The zeni stored by the earlier
    // call still count.
    Missions().OnGetKomeZeni(0, 800);
    EXPECT_EQ(State(1), M::eWaitComplete);
}

TEST_F(MissionRules, LikesAndCheckInsCountOnTheSharedRecordToo) {
    // Missions 1 and 2 watch the same likes with targets 2 and 3, so each like advances both
    // records and the second must leave mission 2 open.
    MissionParam::Load(MissionLine(1, 302, {{C::e_FriendGood, "2"}}) + MissionLine(2, 352, {{C::e_FriendGood, "3"}}) +
                       MissionLine(3, 553, {{C::e_LocationTotalMove, "3"}}));
    Missions().CreateMissionList();
    Missions().OnUseIIneButton();
    Missions().OnUseIIneButton();
    EXPECT_EQ(State(1), M::eWaitComplete);
    EXPECT_EQ(State(2), M::eStarted);
    Missions().OnUseIIneButton();
    EXPECT_EQ(State(2), M::eWaitComplete);
    Missions().OnUseLocation(2999);
    EXPECT_EQ(State(3), M::eStarted) << "2999 metres are 2 kilometres";
    // The record keeps metres and turns the sum into kilometres: 2999 + 1 = 3000, which makes 3.
    // Rounding each move down by itself would give 2 + 0 and never reach the target.
    Missions().OnUseLocation(1);
    EXPECT_EQ(State(3), M::eWaitComplete);
    // The two OnUseLocation calls count as two check-ins on the shared record, however short the
    // distance, and this count belongs to no single mission.
    EXPECT_EQ(Missions().SeachMissionData(M::SHARED_RECORD_ID)->GetData(C::e_LocatonCheckInCount), 2);
}

TEST_F(MissionRules, ADrawnSpecialCommanderOfAStartedBattleMissionStartsItsTutorialChapter) {
    MissionParam::Load(MissionLine(1, 601, {{C::e_ClearCPUBattleID1, "3"}}) +
                       MissionLine(2, 602, {{C::e_ClearCPUBattleID1, "4"}}));
    // Ties commander 1000 to battle 3 and commander 2000 to battle 4, the battles named by
    // missions 1 and 2.
    cpu_special_busho::Load("x,1,3,0,1000\nx,2,4,0,2000\n");
    Missions().CreateMissionList();
    // A reference into the lord's data, so it shows what each call leaves behind, and assigning to
    // it sets the step the next call starts from.
    int& chapter = PlayerData().specialBushoTutorialState;
    EXPECT_FALSE(TutorialMainManager::IsStartSpecialBushoTutorial({2000}))
        << "mission 2 counts battles of another kind";
    EXPECT_FALSE(TutorialMainManager::IsStartSpecialBushoTutorial({5}));
    EXPECT_EQ(chapter, 0);
    // One matching commander among those drawn is enough; 5 has no row in the table and does not
    // get in the way of 1000.
    EXPECT_TRUE(TutorialMainManager::IsStartSpecialBushoTutorial({5, 1000}));
    EXPECT_EQ(chapter, 257);
    chapter = 258;
    // The call can change the chapter even when it returns false: it finds 258, moves it to 512
    // and starts nothing.
    EXPECT_FALSE(TutorialMainManager::IsStartSpecialBushoTutorial({1000}));
    EXPECT_EQ(chapter, 512) << "a chapter past its last step is over";
}

// Mission 1 asks for 2 wins in battle 3. The replies run battle 3, battle 4, battle 3, so the
// count goes 1, 1, 2 and the last one clears it.
TEST_F(MissionRules, AComputerBattleCountsOnlyItsOwnNumbers) {
    MissionParam::Load(MissionLine(1, 602, {{C::e_BattleWin, "2"}, {C::e_ClearCPUBattleID1, "3"}}));
    Missions().CreateMissionList();
    RDHBattleGetresult reply;
    reply.fieldId = 3;
    reply.record.win = 1;
    reply.total_record.win = 40;  // the lord's lifetime totals must not count
    Missions().OnBattleResult(reply, true);
    EXPECT_EQ(State(1), M::eStarted);
    // Battle counts for a started mission live in a list of their own next to the progress
    // records, and slot 1 of m_count holds the wins.
    ASSERT_EQ(MissionManager::CpuRecords().size(), 1U);
    EXPECT_EQ(MissionManager::CpuRecords()[0].m_count[1], 1) << "the count was written back";
    reply.fieldId = 4;
    Missions().OnBattleResult(reply, true);
    EXPECT_EQ(MissionManager::CpuRecords()[0].m_count[1], 1) << "another battle does not apply";
    reply.fieldId = 3;
    Missions().OnBattleResult(reply, true);
    EXPECT_EQ(State(1), M::eWaitComplete);
    // Clearing the mission also removes its battle counts, so later replies find nothing left to
    // add to.
    EXPECT_TRUE(MissionManager::CpuRecords().empty());
}

TEST_F(MissionRules, StartedBattleMissionsNameTheirBattlesForTheBonusCommanders) {
    MissionParam::Load(MissionLine(1, 601, {{C::e_ClearCPUBattleID1, "1"}, {C::e_ClearCPUBattleID1 + 1, "2"}}) +
                       MissionLine(2, 602, {{C::e_ClearCPUBattleID1, "3"}, {C::e_ConditionLv, "50"}}));
    Missions().CreateMissionList();
    GlobalData::GetInstance().SetPlayerLogin({});
    // Gathers the battles from missions that are started, so the mission list has to be built
    // first. Mission 2 waits for level 50, and its battle 3 stays out.
    GlobalData::GetInstance().InitSPBushoList();
    // A superset is asked for because the list may hold other battles too; what matters is that
    // both battles of mission 1 are in it.
    EXPECT_THAT(GlobalData::GetInstance().m_CPUBattleIDList, testing::IsSupersetOf({1, 2}));
    EXPECT_THAT(GlobalData::GetInstance().m_CPUBattleIDList, testing::Not(testing::Contains(3))) << "not started";
}

TEST_F(MissionRules, ADeckMustHoldEveryNamedCard) {
    constexpr int kNobunaga = 1000, kKatsuie = 2000;
    // Offsets 0 and 3 are the items of the first two cards, 1 and 4 their rarities, where -1 takes
    // whatever rarity is held. Mission 1 therefore asks for item 1 alone, mission 2 for items 1
    // and 2 together.
    MissionParam::Load(MissionLine(1, 204, {{C::e_CardID1, "1"}, {C::e_CardID1 + 1, "-1"}, {C::e_CardID1 + 3, "-1"}}) +
                       MissionLine(2, 204, {{C::e_CardID1, "1"}, {C::e_CardID1 + 3, "2"}, {C::e_CardID1 + 4, "-1"}}));
    const auto card = [](int id) { return std::make_shared<CardData>(id, 1, CardProgress{}, id); };
    // Item 1 is card 1000 and item 2 is card 2000. Each sits in its own deck, with card 1000 in
    // the second, so mission 1 clears only if the search goes past the first deck.
    PlayerData().unitDataArray = {{card(kKatsuie)}, {card(kNobunaga)}};
    Missions().CreateMissionList();
    Missions().RegularJudge();
    EXPECT_EQ(State(1), M::eWaitComplete) << "a negative item asks for nothing";
    EXPECT_EQ(State(2), M::eStarted) << "no one deck holds both";
    PlayerData().unitDataArray = {{card(kKatsuie), card(kNobunaga)}};
    Missions().RegularJudge();
    EXPECT_EQ(State(2), M::eWaitComplete);
}

TEST_F(MissionRules, TheServerPutsAMissionBackToWorkWithItsRecords) {
    MissionParam::Load(MissionLine(1, 41, {{C::e_TotalBuildingNum, "1"}}));
    Missions().CreateMissionList();
    Missions().OnEndBuildingDestroy();
    ASSERT_EQ(State(1), M::eWaitComplete);
    RDHMissionGetlist reply;
    // The server reports mission 1 as cleared and rewarded, which moves it on to eWaitSNS without
    // Compleate or GetReward being called here. The table has no mission 77.
    reply.missions = {{.id = 1, .clear = 1, .reward = 1}, {.id = 77, .clear = 0}};
    Missions().CorrectSuccessState(reply);
    EXPECT_EQ(State(1), M::eWaitSNS);
    // A reply with clear at 0 overrules the local state. The clear had dropped the progress
    // record, so putting the mission back must also make a new one, or the next event would have
    // nothing to count on.
    reply.missions = {{.id = 1, .clear = 0}};
    Missions().CorrectSuccessState(reply);
    EXPECT_EQ(State(1), M::eStarted);
    ASSERT_TRUE(Missions().SeachMissionData(1)) << "it can advance again";
    Missions().OnEndBuildingDestroy();
    EXPECT_EQ(State(1), M::eWaitComplete);
    // An id the table lacks gets no state from the reply and reads as not started.
    EXPECT_EQ(State(77), M::eNotStart);
}

TEST_F(MissionRules, ABattleRecordMissionOpensItsRaidAndClosesItAgain) {
    constexpr int kBattle = 801, kRaid = 100, kRaidColumn = 34;
    // The raid is reached in two steps: mission 7 names battle 801, and column 34 of that battle's
    // row names raid 100.
    cpu_battle_list::Load(TableLine({{0, "x"}, {1, std::to_string(kBattle)}, {kRaidColumn, std::to_string(kRaid)}}));
    MissionParam::Load(MissionLine(7, 602, {{C::e_ClearCPUBattleID1, std::to_string(kBattle)}}));

    Missions().AddBattleRecordData(MissionData(7));
    const BattleUtil::RaidData* raid = PlayerData().FindRaidData(kRaid);
    ASSERT_TRUE(raid);
    EXPECT_TRUE(raid->open);
    EXPECT_EQ(raid->mission_id, 7);

    // Any value other than 0 would do here; it shows that closing leaves the deck alone while
    // opening resets it.
    PlayerData().FindRaidData(kRaid)->deck_index = 2;
    Missions().RemoveBattleRecordData(7);
    EXPECT_FALSE(PlayerData().FindRaidData(kRaid)->open);
    EXPECT_EQ(PlayerData().FindRaidData(kRaid)->deck_index, 2) << "closing keeps the deck it had";
    Missions().AddBattleRecordData(MissionData(7));
    EXPECT_TRUE(PlayerData().FindRaidData(kRaid)->open);
    EXPECT_EQ(PlayerData().FindRaidData(kRaid)->deck_index, 0) << "opening again frees the deck";
}

TEST_F(MissionRules, ClosingARaidEndsOnlyTheRaidBattleOfItsMission) {
    constexpr int kBattle = 801, kOther = 802, kRaid = 100, kRaidColumn = 34;
    cpu_battle_list::Load(TableLine({{0, "x"}, {1, std::to_string(kBattle)}, {kRaidColumn, std::to_string(kRaid)}}));
    MissionParam::Load(MissionLine(7, 602, {{C::e_ClearCPUBattleID1, std::to_string(kBattle)}}));
    Missions().AddBattleRecordData(MissionData(7));
    // Puts the lord in a raid battle led by deck 0. Both battles use the same raid id, so the
    // battle id is the one thing that can tell them apart.
    const auto enter = [](int battle) {
        PlayerData().battleRegulation_raid.id = PlayerData().battleRegulation_raid.battle_id = battle;
        PlayerData().battleRegulation_raid.rb_id = kRaid;
        PlayerData().entryDeckIndex_raid = {0};
    };

    enter(kOther);
    Missions().RemoveBattleRecordData(7);
    EXPECT_EQ(PlayerData().battleRegulation_raid.battle_id, kOther) << "another battle's raid goes on";
    EXPECT_THAT(PlayerData().entryDeckIndex_raid, testing::ElementsAre(0));

    // The first removal closed the raid, so it is opened again before the matching battle is
    // tried.
    Missions().AddBattleRecordData(MissionData(7));
    enter(kBattle);
    // Battle 801 belongs to mission 7, so its regulation and its entered deck are reset along with
    // the raid; otherwise the deck would remain tied to a raid that is closed.
    Missions().RemoveBattleRecordData(7);
    EXPECT_EQ(PlayerData().battleRegulation_raid.battle_id, 0);
    EXPECT_TRUE(PlayerData().entryDeckIndex_raid.empty()) << "the leading deck is free again";
}

TEST_F(MissionRules, TheStateMachineAfterTheClear) {
    MissionParam::Load(MissionLine(1, 1));
    Missions().CreateMissionList();
    Missions().RegularJudge();
    // The judge has already cleared the mission. The queue must still hold one notice, which the
    // next read takes away.
    Missions().Clear(1);
    EXPECT_EQ(Missions().GetCleardMissionID(), 1);
    EXPECT_FALSE(Missions().IsExistCleardMission()) << "a second clear adds nothing";
    Missions().Compleate(1);
    Missions().GetReward(1);
    // UseTwitter moves on whichever sharing step is waiting: the first call leads to
    // eWaitFaceBook, the second from there to eEnd.
    Missions().UseTwitter(1);
    EXPECT_EQ(State(1), M::eWaitFaceBook);
    Missions().UseTwitter(1);
    EXPECT_EQ(State(1), M::eEnd);
}

TEST_F(MissionRules, TheSectionSurvivesARestartAndOldSavesAreRepaired) {
    MissionParam::Load(MissionLine(1, kTurnAnyWay, {{C::e_ConditionLv, "2"}}) + MissionLine(2, 1));
    PlayerData().level = 5;
    Missions().CreateMissionList();
    Missions().RegularJudge();
    Missions().SeachMissionData(1)->SetData(C::e_FriendGood, 3);
    // Kept in the same section as the missions though it belongs to none of them, so it is checked
    // on its own after the import.
    Missions().m_ChallengeMissionData = {4, kMonday};
    const std::string saved = UserDataManager::Instance().ExportJson(true);
    // Replaces the data in memory, so the states read below can come from nowhere but the saved
    // text.
    UserDataManager::Create();
    UserDataManager::Instance().ImportJson(saved);
    EXPECT_EQ(State(1), M::eStarted);
    EXPECT_EQ(State(2), M::eWaitComplete);
    EXPECT_EQ(Missions().SeachMissionData(1)->GetData(C::e_FriendGood), 3);
    EXPECT_THAT(Missions().GetAddedMissionList(), testing::ElementsAre(1));
    // The clear of mission 2 was never read before the save, so its notice has to be saved too and
    // is still waiting here.
    EXPECT_EQ(Missions().GetCleardMissionID(), 2);
    EXPECT_EQ(Missions().m_ChallengeMissionData.m_EndAt, kMonday);
    EXPECT_EQ(Missions().GetForwardingMissionData().front()->GetID(), M::SHARED_RECORD_ID);

    // A save of 2.5 with counters at their old columns; numbers written as text are taken, other keys dropped.
    auto texts = JsonMapper::ToObject<UserDataStrings>(saved);
    texts.appversion = "2.5.0";
    // Each counter sits ten columns before its present one: 74 goes to 84 and 33 to 43. Column 43
    // is already in use with 1, so the two are added, 2 + 1 = 3, and 33 disappears.
    texts.missionForward =
        R"([{"m_Id":-1,"m_Param":{"74":2},"m_bTimeLimit":false,"m_MissionEndDate":"12/14/2026 10:00:00"},)"
        R"({"m_Id":1,"m_Param":{"33":2,"43":1,"85":"7","x":1},"m_bTimeLimit":false,"m_MissionEndDate":"12/14/2026 10:00:00"}])";
    UserDataManager::Instance().ImportJson(JsonMapper::ToJson(texts));
    const auto shared = Missions().SeachMissionData(M::SHARED_RECORD_ID);
    EXPECT_EQ(shared->GetData(84), 2);
    const auto mission = Missions().SeachMissionData(1);
    EXPECT_EQ(mission->GetData(43), 3);
    EXPECT_FALSE(mission->TryGetData(33));
    EXPECT_EQ(mission->GetData(85), 7);
    EXPECT_EQ(mission->Structure().m_Param.size(), 2U) << "43 and 85";

    // Without a version, the older repair runs first: 72 + 73 into 73, then on to 83.
    texts.appversion.clear();
    // The order of the repairs decides the result. The older one makes 2 + 1 = 3 in column 73 and
    // zeroes 74 before both move ten columns on; moved first, the counts would have left 72 and 73
    // before they could be added.
    texts.missionForward =
        R"([{"m_Id":1,"m_Param":{"72":2,"73":1,"74":5},"m_bTimeLimit":false,"m_MissionEndDate":"12/14/2026 10:00:00"}])";
    UserDataManager::Instance().ImportJson(JsonMapper::ToJson(texts));
    const auto repaired = Missions().SeachMissionData(1);
    EXPECT_EQ(repaired->GetData(83), 3);
    EXPECT_EQ(repaired->GetData(84), 0) << "74 was zeroed before it moved";
}

TEST_F(MissionRules, ABrokenSectionFailsTheLoadAndKeepsTheMissions) {
    MissionParam::Load(MissionLine(1, kTurnAnyWay));
    Missions().CreateMissionList();
    auto texts = JsonMapper::ToObject<UserDataStrings>(UserDataManager::Instance().ExportJson(true));
    texts.missionForward = "{not json";
    // The other three texts are good, so the error comes from the progress records. They have to
    // be parsed before anything in memory is replaced, or the checks below would find a
    // half-loaded list.
    EXPECT_THROW(Missions().ImportJson(
                     {texts.missionForward, texts.missionClear, texts.addedMission, texts.notNotifiedClearMission}),
                 JsonError);
    EXPECT_EQ(State(1), M::eStarted);
    EXPECT_TRUE(Missions().SeachMissionData(1));
}

}  // namespace
}  // namespace tw
