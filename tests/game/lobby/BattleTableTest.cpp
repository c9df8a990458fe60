/*
 * Checks the lobby's battle table from its data to its drawn layout: table rows turned into
 * regulations, the rules and texts worked out from a regulation, the list's filters, groups and
 * arrows, the info panel, and the table's tabs and answers. Regulations come from the master data
 * or a fixture helper, go through the list, the panel or a static function, and are read back as
 * ids, texts or bounds. Player, entry and opening request are global state that outlives a test,
 * so tests set what they need and clear what they leave. Those that load a scene step the world
 * once before they look anything up.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "base/Text.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/core/screens/LobbyScreens.h"
#include "game/data/BattleEntryInfo.h"
#include "game/lobby/BattleRegulations.h"
#include "game/lobby/BattleTableIDInputWindow.h"
#include "game/lobby/BattleTableInfoController.h"
#include "game/lobby/BattleTableList.h"
#include "game/lobby/BattleTableManager.h"
#include "game/master/CardParam.h"
#include "game/master/cpu_battle_list.h"
#include "support/MasterData.h"
#include "support/MissionWorld.h"
#include "support/QuietTown.h"
#include "support/TextWrap.h"
#include "widgets/Button.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using Cell = BattleTableListCellController;
using List = BattleTableListController;

// Every test on this fixture starts as an east lord of level 60; one that needs another side or
// level changes it in its own body.
class BattleTable : public MissionWorld {
protected:
    BattleTable() {
        // The opening request is static, so it is reset both before and after a test; otherwise
        // one test's request could decide how the next one's table opens.
        BattleTableScreen::opening.Reset();
        SetSide(GameServer::eSide::East);
        PlayerData().level = 60;
    }
    ~BattleTable() override {
        BattleTableScreen::opening.Reset();
        World::Clear();
    }

    // Puts a whole new player record in place, so every field but the side returns to its default.
    // The side is read when a row is converted, so it has to be set before FromCpuRow is called.
    static void SetSide(GameServer::eSide side) {
        auto player = std::make_shared<RDHTypes::Player>();
        player->side = side;
        GlobalData::GetInstance().playerGet = player;
    }

    // The three times are the end of entry, the start of the battle and its end. They share one
    // type, so a swapped pair still compiles. Both sides get ten places, which is why tests fill a
    // side by setting its entries to 10.
    static BattleRegulations::RegulationPtr Field(int id, int type, DateTime end, DateTime start, DateTime over) {
        auto field = std::make_shared<RDHTypes::BattleRegulation>();
        field->id = field->battle_id = id;
        field->type = type;
        field->name = "合戦" + std::to_string(id);
        field->end_date = end;
        field->battle_start_date = start;
        field->battle_end_date = over;
        field->east_entries_max = field->west_entries_max = 10;
        return field;
    }

    // Keeps the order of the rows, so the result can check sorting as well as membership.
    static std::vector<int> Ids(const std::vector<BattleRegulations::RegulationPtr>& rows) {
        std::vector<int> ids;
        for (const auto& row : rows) ids.push_back(row->battle_id);
        return ids;
    }

    // A list without the table's scene around it is enough to check which rows are chosen; the
    // world owns it until it is cleared.
    List& MakeList() { return *SceneObject::Create("List")->AddComponent<List>(); }
};

// ---- Regulations from the tables ----

TEST_F(BattleTable, TheComputerTabTakesBattlesOutsideSeriesAndTheSeriesTableTheFirstOfEach) {
    // The first argument is a target battle, with 0 for none, and the second chooses the series
    // instead of the single battles.
    const auto plain = Ids(BattleRegulations::cpuBattleListToBattleRegulation(0, false));
    EXPECT_TRUE(std::ranges::find(plain, 1) != plain.end());
    for (const int id : plain) EXPECT_EQ(cpu_battle_list::Get(id)->m_ConsecutiveBattleID, 0) << id;

    // Series 3 is fought as 32 then 33, and series 1 as 10 then 12: only the first of each, in file order.
    const auto series = Ids(BattleRegulations::cpuBattleListToBattleRegulation(0, true));
    std::vector<int> seriesIDs;
    for (const int id : series) seriesIDs.push_back(cpu_battle_list::Get(id)->m_ConsecutiveBattleID);
    std::vector<int> unique = seriesIDs;
    std::ranges::sort(unique);
    // After sorting, unique returns the leftover tail, which is empty when nothing repeats. Series
    // 1, 1, 3 would leave one element over, and the tail's begin would differ from the end.
    EXPECT_EQ(std::ranges::unique(unique).begin(), unique.end()) << "one row for each series";
    EXPECT_TRUE(std::ranges::find(series, 32) != series.end());
    EXPECT_TRUE(std::ranges::find(series, 33) == series.end());

    EXPECT_THAT(Ids(BattleRegulations::cpuBattleListToBattleRegulation(3, false)), testing::ElementsAre(3))
        << "a target battle alone";
}

TEST_F(BattleTable, TheComputersPartiesStandOnTheSideThatThePlayerDoesNot) {
    const auto row = cpu_battle_list::Get(3);
    ASSERT_TRUE(row);
    // A zero in the party array is an empty slot, so only the other values count as parties.
    const int parties = static_cast<int>(std::ranges::count_if(row->m_Party, [](int party) { return party != 0; }));

    const BattleRegulations::RegulationPtr east = BattleRegulations::FromCpuRow(*row);
    // The regulation's type is the row's type moved up by 2. With a unit limit of 5, the player's
    // side has 5 places, or 6 if the row allows a reinforcement. The computer's side is full from
    // the start, its entries being equal to its maximum.
    EXPECT_EQ(east->type, row->m_Type + 2);
    EXPECT_EQ(east->east_unit_max, row->m_UnitMax);
    EXPECT_EQ(east->east_entries_max, row->m_UnitMax + (row->m_reinforce ? 1 : 0));
    EXPECT_EQ(east->west_entries, parties);
    EXPECT_EQ(east->west_entries_max, parties);
    // Having no end is written as a date in the far future rather than as a missing value, so a
    // plain comparison with the present still works.
    EXPECT_GT(east->end_date.Year(), 3000) << "a battle of the tables has no end";

    SetSide(GameServer::eSide::West);
    const BattleRegulations::RegulationPtr west = BattleRegulations::FromCpuRow(*row);
    EXPECT_EQ(west->west_unit_max, row->m_UnitMax);
    EXPECT_EQ(west->east_entries, parties);
    EXPECT_EQ(west->east_unit_max, 0);
    // Sides are numbered 1 for east and 2 for west. Random matching gives 0 whatever the player's
    // own side is.
    EXPECT_EQ(BattleRegulations::EntrySide(*west), 2);
    west->rand_matching = 1;
    EXPECT_EQ(BattleRegulations::EntrySide(*west), 0);

    // A battle met on a search always has room for one deck more than its unit limit.
    EXPECT_EQ(BattleRegulations::CreateBattleRegulationFromID(3)->west_entries_max, row->m_UnitMax + 1);
    // An unknown id yields null and not an empty regulation, so a caller has to look before it
    // uses the result.
    EXPECT_EQ(BattleRegulations::CreateBattleRegulationFromID(99999), nullptr);
}

TEST_F(BattleTable, TheLevelRuleAndTheConditionText) {
    RDHTypes::BattleRegulation rule;
    // A finite end is set first because the condition text stays empty for a battle without end,
    // which would hide what the level bounds print.
    rule.end_date = DateTime(2027, 1, 1, 0, 0, 0);
    EXPECT_TRUE(BattleRegulations::AdmitsLevel(rule, 1)) << "no bounds admit everyone";
    EXPECT_EQ(Cell::ConditionText(rule), "");
    // The lower bound is still 0 here, and 0 means no bound: the text names the upper limit alone.
    // Once lv_min is 10, level 10 itself is admitted and 9 is not.
    rule.lv_max = 40;
    EXPECT_FALSE(BattleRegulations::AdmitsLevel(rule, 41));
    EXPECT_EQ(Cell::ConditionText(rule), "城主レベル40以下");
    rule.lv_min = 10;
    EXPECT_TRUE(BattleRegulations::AdmitsLevel(rule, 10));
    EXPECT_FALSE(BattleRegulations::AdmitsLevel(rule, 9));
    EXPECT_EQ(Cell::ConditionText(rule), "城主レベル10以上40以下");
    rule.end_date = DateTime::MaxValue();
    EXPECT_EQ(Cell::ConditionText(rule), "") << "a battle without end shows no condition";
}

TEST_F(BattleTable, TheStateLineCountsDownToTheEndOfEntry) {
    // One reading of the clock serves both the dates and the call. With a second reading, a battle
    // that closes in exactly 5 minutes could already show 4.
    const DateTime now = LocalClock::GetNowTime();
    struct Case {
        TimeSpan left;
        const char* text;
    };
    // The time left is cut down to whole units, never rounded up: 25 hours read as 1 day and 179
    // minutes as 2 hours. The largest unit that fits is the only one shown.
    const Case cases[] = {
        {TimeSpan::FromHours(25), "受付終了まで 1日"},     {TimeSpan::FromMinutes(179), "受付終了まで 2時間"},
        {TimeSpan::FromMinutes(61), "受付終了まで 1時間"}, {TimeSpan::FromMinutes(6), "受付終了まで 6分"},
        {TimeSpan::FromMinutes(5), "受付終了まで 5分"},    {TimeSpan::FromSeconds(30), "間もなく受付終了"},
    };
    for (const Case& c : cases) {
        // The battle starts two days ahead, later than the end of entry in every case, so only the
        // countdown can decide the text.
        const BattleRegulations::RegulationPtr field = Field(1, BattleRegulations::kFieldNormal, now + c.left,
                                                             now + TimeSpan::FromDays(2), now + TimeSpan::FromDays(3));
        EXPECT_EQ(Cell::StateLine(*field, 60, false, now).text, c.text);
    }
    const BattleRegulations::RegulationPtr full =
        Field(1, BattleRegulations::kFieldNormal, now + TimeSpan::FromHours(2), now + TimeSpan::FromDays(1),
              now + TimeSpan::FromDays(2));
    full->east_entries = 10;
    // Level 60 also lies outside the bounds 1 to 1, so two reasons to refuse hold at once and the
    // text tells which is tested first.
    full->lv_min = full->lv_max = 1;
    EXPECT_EQ(Cell::StateLine(*full, 60, false, now).text, "受付終了") << "a full side before the level";
    full->type = BattleRegulations::kSingle;
    // With the same full side and the same bounds, a one-to-one table still reads as open.
    EXPECT_EQ(Cell::StateLine(*full, 60, false, now).text, "受付中");

    // One regulation is led through its later phases by moving one date at a time: entry over,
    // battle begun, battle ended. An end equal to the present already counts as ended.
    const BattleRegulations::RegulationPtr closed =
        Field(1, BattleRegulations::kFieldNormal, now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(1),
              now + TimeSpan::FromHours(2));
    EXPECT_EQ(Cell::StateLine(*closed, 60, false, now).text, "受付終了");
    closed->battle_start_date = now - TimeSpan::FromMinutes(1);
    EXPECT_EQ(Cell::StateLine(*closed, 60, false, now).text, "只今 合戦中");
    closed->battle_end_date = now;
    EXPECT_EQ(Cell::StateLine(*closed, 60, false, now).text, "合戦終了");
}

// ---- The list ----

TEST_F(BattleTable, TheComputerTabListsOnlyWhatStartedMissionsOpenWithinTheLevelAndFiltersByClear) {
    PlayerData().level = 5;
    // The mission is ended before the list of missions is created, so that the created list
    // already takes it into account.
    Missions().End(1);
    Missions().CreateMissionList();
    List& list = MakeList();
    list.SetRawData(BattleRegulations::cpuBattleListToBattleRegulation(0, false));
    list.CreateRegulationList(eBattleDispState::eCPUMission, 0, nullptr);
    const auto enabled = List::SearchEnableCpuBattleList();
    for (const auto& row : list.CurrentRows()) {
        EXPECT_TRUE(BattleRegulations::AdmitsLevel(*row, 5)) << row->battle_id;
        // Each enabled entry is a pair whose first half is the battle's id, and the search
        // compares that half alone.
        EXPECT_TRUE(std::ranges::find(enabled, row->battle_id, &std::pair<int, int>::first) != enabled.end());
    }
    // Two rows are the least that the rest needs: one to win and at least one to stay uncleared.
    ASSERT_GE(list.GetRegulationCount(), 2);
    EXPECT_EQ(list.cpuBattleNum(), list.GetRegulationCount()) << "nothing is cleared yet";

    // Winning the first listed battle moves it to the cleared filter; the filter cycles not cleared, cleared, all.
    const int won = list.CurrentRows()[0]->battle_id;
    PlayerData().cpuBattleClear.assign(100, false);
    // The clear flags count from 0 but battle ids from 1, so battle 3 is flag 2. The hundred flags
    // set above must reach the battle that was won.
    PlayerData().cpuBattleClear[won - 1] = true;
    // The list is built again so that it sees the new flag. It starts unfiltered, so this count
    // includes the won battle and the first click leads to the uncleared ones.
    list.CreateRegulationList(eBattleDispState::eCPUMission, 0, nullptr);
    const int all = list.GetRegulationCount();
    list.OnClickFilterState();
    EXPECT_EQ(list.filterState(), List::eFilterState::NotClear);
    EXPECT_EQ(list.GetRegulationCount(), all - 1);
    list.OnClickFilterState();
    EXPECT_THAT(Ids(list.CurrentRows()), testing::ElementsAre(won));
    list.OnClickFilterState();
    EXPECT_EQ(list.GetRegulationCount(), all);
}

TEST_F(BattleTable, FieldBattlesStandInGroupsOfTheirEntryStateAndByStartTime) {
    const DateTime now = LocalClock::GetNowTime();
    const TimeSpan hour = TimeSpan::FromHours(1);
    const DateTime today = now.Date();
    const BattleRegulations::RegulationPtr ended = Field(
        10001, BattleRegulations::kFieldNormal, now - TimeSpan::FromHours(3), now - TimeSpan::FromHours(2), now - hour);
    // The later battle is handed over before the earlier one, so 10003 can come before 10002 only
    // by sorting.
    const BattleRegulations::RegulationPtr late = Field(10002, BattleRegulations::kFieldNormal, now + hour,
                                                        today + TimeSpan::FromHours(23), now + TimeSpan::FromHours(30));
    const BattleRegulations::RegulationPtr early =
        Field(10003, BattleRegulations::kFieldNormal, now + hour, today + TimeSpan::FromHours(22),
              now + TimeSpan::FromHours(30));
    // This one starts at 1 o'clock, before the two open ones at 22 and 23, yet it is expected
    // after them: the entry state weighs more than the start time.
    const BattleRegulations::RegulationPtr full = Field(10004, BattleRegulations::kFieldNormal, now + hour,
                                                        today + TimeSpan::FromHours(1), now + TimeSpan::FromHours(30));
    full->east_entries = 10;
    const BattleRegulations::RegulationPtr tooHigh = Field(10005, BattleRegulations::kFieldNormal, now + hour,
                                                           now + TimeSpan::FromHours(2), now + TimeSpan::FromHours(3));
    // Bounds of 99 to 99 shut out the fixture's level 60 while entry is still open and there is
    // room.
    tooHigh->lv_min = tooHigh->lv_max = 99;
    // A special battle gives the list a second class; it is not among the rows expected below.
    const BattleRegulations::RegulationPtr special = Field(20001, BattleRegulations::kFieldSpecial, now + hour,
                                                           now + TimeSpan::FromHours(2), now + TimeSpan::FromHours(3));
    List& list = MakeList();
    list.SetRawData({ended, late, early, full, tooHigh, special});
    list.CreateRegulationList(eBattleDispState::eNormalMission, 0, nullptr);
    EXPECT_EQ(list.GetDispItem(), List::eItem::LCategory) << "field battles show their class headers first";
    EXPECT_THAT(Ids(list.CurrentRows()), testing::ElementsAre(10003, 10002, 10004, 10001))
        << "open with room by start time, then full, then ended; an open battle above the level is left out";
}

// The list's arrows say whether there is more above or below. Two class headers fit in the list though their four
// battles are enough to show the arrows: the down arrow once stayed, measured on the eight cells of the pool before
// the six past the headers were hidden.
TEST_F(BattleTable, TheArrowsShowOnlyWhereTheListHasMoreToScrollTo) {
    Scenes::Load("AddBattleTable");
    World::Step();
    const Ref<SceneObject> cells = SceneObject::Top().FindRecursive("BattleList/List/Top/ClippingArea/Cells");
    const Ref<SceneObject> arrows = SceneObject::Top().FindRecursive("BattleList/Arrows");
    ASSERT_TRUE(cells && arrows);
    List& list = *cells->GetComponent<List>();
    // The table shows as the lobby opens it.
    SceneObject::Top().FindRecursive("AddBattleTable")->SetActive(true);
    const DateTime now = LocalClock::GetNowTime();
    // All battles made here are open and share their times, so only their ids and their number
    // differ between the two parts of the test.
    const auto rows = [&](std::initializer_list<int> ids) {
        std::vector<BattleRegulations::RegulationPtr> made;
        for (const int id : ids) {
            made.push_back(Field(id, BattleRegulations::kFieldNormal, now + TimeSpan::FromHours(1),
                                 now + TimeSpan::FromHours(2), now + TimeSpan::FromHours(3)));
        }
        return made;
    };
    // Being active in the tree takes the parent too: an arrow counts as shown only while the
    // Arrows object around it is active.
    const auto shown = [&](const char* arrow) { return arrows->Find(arrow)->IsActiveInTree(); };
    const auto settle = [&] {
        // The arrows are switched on by the number of battles and not by the cells in sight. Three
        // normal battles and a special one make 4, enough to switch them on, though only two
        // headers stand in the list. The steps after it give the arrows frames in which to follow
        // the list.
        arrows->SetActive(list.GetRegulationCount() >= 4);
        for (int frame = 0; frame < 5; ++frame) World::Step();
    };

    list.SetRawData(rows({10001, 10002, 10003, 20001}));
    list.SetUp(-1, 0, eBattleDispState::eNormalMission);
    settle();
    ASSERT_EQ(list.GetDispItem(), List::eItem::LCategory);
    EXPECT_FALSE(shown("Up"));
    EXPECT_FALSE(shown("Down")) << "two headers have nothing below them";

    // Nine battles of one class fill more than the list: the down arrow shows under the battles, not above them.
    list.SetRawData(rows({10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009}));
    list.SetUp(-1, 0, eBattleDispState::eNormalMission);
    // Opens the first class the way its header does: the data behind Class0 is selected first, and
    // the next call builds the battles' rows from that selection.
    list.SetSelectedClassData(list.GetPushedClassButtonData(cells->FindRecursive("Class0")));
    list.CreateRegulationListFromClassData();
    settle();
    ASSERT_EQ(list.GetDispItem(), List::eItem::MCategory);
    EXPECT_FALSE(shown("Up"));
    EXPECT_TRUE(shown("Down"));
}

// ---- The info panel ----

TEST_F(BattleTable, TheDropsAreTheBestFirstAndEachCommanderAtItsLevelOnce) {
    const auto drops = BattleTableInfoController::DropCandidates(40);
    ASSERT_FALSE(drops.empty());
    // Packs the expected order into one number: rarity first, then level, then the lower job.
    // Rarity 2, level 40 and job 1 give 300000 + 4000 + 9 = 304009, and level 39 gives 303909.
    // This holds while levels stay below 1000, above which they would spill into the rarity.
    const auto key = [](const BattleTableInfoController::Drop& drop) {
        const auto card = CardParam::Get(drop.cardID);
        return (card->m_Rarity + 1) * 100000LL + drop.level * 100LL + 10 - static_cast<int>(card->m_JobType);
    };
    // Equal keys are allowed, since two commanders may share rarity, level and job.
    for (size_t i = 1; i < drops.size(); ++i) EXPECT_GE(key(drops[i - 1]), key(drops[i]));
    for (size_t i = 0; i < drops.size(); ++i) {
        EXPECT_FALSE(CardParam::Get(drops[i].cardID)->m_DropDisable);
        for (size_t j = i + 1; j < drops.size(); ++j) {
            // The same commander may be listed at two levels, but not twice at one.
            EXPECT_FALSE(drops[i].cardID == drops[j].cardID && drops[i].level == drops[j].level);
        }
    }
    EXPECT_TRUE(BattleTableInfoController::DropCandidates(99999).empty());
}

// Each line of a text that a panel shows under its heading, indented as the panel indents it, fits the panel's width
// as it is written, so that the text breaks only where it says: the panels' own wrapping cut 挑む and 少ない after
// their first letter in the series' explanations, and 攻め落とせ in the raid's.
TEST(BattleTableLayout, EachLineOfTheTablesExplanationsFitsItsPanelAsWritten) {
    LoadMasterData();
    std::vector<std::pair<std::string, std::string>> series, battles, raids;
    for (const auto& row : cpu_consecutive_battle_list::GetAll()) series.emplace_back(row->m_Name, row->m_Explanation);
    for (const int id : cpu_battle_list::GetIDList()) {
        // Raids and ordinary battles share one table, and a raid id above 0 tells them apart. They
        // are split because a different scene shows each kind, with a label of its own width.
        const auto row = cpu_battle_list::Get(id);
        (row->m_RaidBattleID > 0 ? raids : battles).emplace_back(row->m_Name, row->m_Description);
    }
    // Without these two checks an empty table would pass, as the loops below would have nothing to
    // measure.
    ASSERT_GE(series.size(), 4u);
    ASSERT_FALSE(raids.empty());
    // The texts are held by reference, so the three vectors must be filled before this array is
    // used and outlive it.
    const struct {
        std::string scene, label;
        const std::vector<std::pair<std::string, std::string>>& texts;
    } panels[] = {
        {"AddBattleTable", "Detail", series},
        {"AddBattleTable", "CPUText", battles},
        {"AddRaidTable", "Detail", raids},
    };
    for (const auto& [scene, name, texts] : panels) {
        Scenes::Load(scene);
        World::Step();
        const Ref<SceneObject> found = SceneObject::Top().FindRecursive(name);
        ASSERT_TRUE(found) << scene << " " << name;
        const Label& label = *found->GetComponent<Label>();
        for (const auto& [title, text] : texts) {
            // The full-width space in front stands for the indent that the panel gives the first
            // line; later lines carry their own. Each line is measured alone, and 0 letters on a
            // last line means that it did not wrap.
            for (const std::string& line : Text::Split("　" + text, "\n")) {
                EXPECT_EQ(LettersOnLastLine(label, line), 0u) << scene << " " << title << ": " << line;
            }
        }
        // Two of the three panels load the same scene, so the world is emptied each round;
        // otherwise the search by name could find the label of the round before.
        World::Clear();
    }
}

// The panels indent an explanation under its heading, and the text carries that indent on each line after a break:
// the lines after the first of the battles' and the raids' explanations began at the panel's edge.
TEST(BattleTableLayout, EachLineOfAnExplanationKeepsTheIndentOfTheFirst) {
    LoadMasterData();
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& row : cpu_consecutive_battle_list::GetAll()) texts.emplace_back(row->m_Name, row->m_Explanation);
    for (const int id : cpu_battle_list::GetIDList()) {
        const auto row = cpu_battle_list::Get(id);
        texts.emplace_back(row->m_Name, row->m_Description);
    }
    for (const auto& [title, text] : texts) {
        const std::vector<std::string> lines = Text::Split(text, "\n");
        // Starts at the second line, because the first gets its indent from the panel. A text
        // without a break has nothing to check. The indent is a full-width space, so an ordinary
        // one fails.
        for (size_t i = 1; i < lines.size(); ++i) EXPECT_TRUE(lines[i].starts_with("　")) << title << ": " << lines[i];
    }
}

// A won raid pays its coin, rice, battle points and drops, never the commander card of its row, so its row names
// none for the raid table to promise: the fort's row took 織田信長 UR from the rows above it, which it copies.
TEST(BattleTableLayout, ARaidPromisesNoCommanderCardItNeverPays) {
    LoadMasterData();
    for (const int id : cpu_battle_list::GetIDList()) {
        const auto row = cpu_battle_list::Get(id);
        // Only rows with a raid id are held to this; an ordinary battle may name a card.
        if (row->m_RaidBattleID > 0) {
            EXPECT_EQ(row->m_CardID, 0) << row->m_Name;
        }
    }
}

// A battle's name and its marks share the top line of its row: the longest names of the fields shrink to end before
// the first mark, and the marks end before the cost's plate.
TEST(BattleTableLayout, ABattlesNameEndsBeforeItsMarks) {
    LoadMasterData();
    Scenes::Load("AddBattleTable");
    World::Step();
    const Ref<SceneObject> cell = SceneObject::Top().FindRecursive("Battle0");
    ASSERT_TRUE(cell);
    // All bounds are taken in the cell's own space, so the edges can be compared directly. A
    // missing object is recorded as a failure and gives an empty rectangle, which lets the test go
    // on.
    const auto bounds = [&](const char* name) {
        const Ref<SceneObject> object = cell->FindRecursive(name);
        EXPECT_TRUE(object) << name;
        return object ? object->GetComponent<Widget>()->BoundsIn(*cell) : Rect{};
    };
    const Ref<Label> title = cell->FindRecursive("Title")->GetComponent<Label>();
    for (const char* name : {"厳島の戦い", "関ヶ原の戦い", "大坂冬の陣"}) {
        // The text is set on the label itself and not through the row's update, so this measures
        // the room that the scene gives, with every mark counted whether or not a battle would
        // show it.
        title->SetText(name);
        const Rect printed = title->BoundsIn(*cell);
        EXPECT_GE(printed.x, bounds("Plate").x) << name;
        for (const char* badge : {"Realtime", "SP", "Rand", "Limited"}) {
            const Ref<SceneObject> mark = cell->FindRecursive(badge);
            ASSERT_TRUE(mark) << badge;
            // The mark's background is measured, as that is the drawn part whose edge the name
            // could touch.
            const Rect drawn = mark->Find("Background")->GetComponent<Widget>()->BoundsIn(*cell);
            EXPECT_LE(printed.x + printed.width, drawn.x) << name << " runs into " << badge;
            EXPECT_LE(drawn.x + drawn.width, bounds("CostPlate").x) << badge;
        }
    }
    World::Clear();
}

// The name takes the top line up to the first mark that its battle shows: a row with no marks leaves a long name at
// its size, and one with a mark further right gives the name more room than one with the first mark.
TEST_F(BattleTable, ABattlesNameShrinksOnlyForTheMarksThatItsRowShows) {
    Scenes::Load("AddBattleTable");
    World::Step();
    const Ref<SceneObject> cell = SceneObject::Top().FindRecursive("Battle0");
    ASSERT_TRUE(cell);
    auto& row = *cell->GetComponent<BattleTableListCellController>();
    const Ref<Label> title = cell->FindRecursive("Title")->GetComponent<Label>();
    // Type, realtime and random are the fields that decide which marks appear. Every call refills
    // the same row, so the bounds are returned as a copy taken before the next call changes them.
    const auto show = [&](const char* name, int type, int realtime, int random) {
        RDHTypes::BattleRegulation rule;
        rule.battle_id = 999999;
        rule.name = name;
        rule.type = type;
        rule.realtime = realtime;
        rule.rand_matching = random;
        row.UpdateData(rule, 60, false);
        return title->BoundsIn(*cell);
    };
    // Two letters fit without shrinking, so their height is the full size that the longer names
    // are compared with.
    const float letter = show("合戦", 3, 0, 0).height;
    const Rect alone = show("村はずれの見張り", 3, 0, 0);
    EXPECT_EQ(alone.height, letter) << "a name with no marks beside it shrank";
    const auto leftOf = [&](const char* mark) {
        return cell->FindRecursive(mark)->Find("Background")->GetComponent<Widget>()->BoundsIn(*cell).x;
    };
    const Rect beforeFirst = show("長篠設楽原の戦い", 1, 1, 0);
    EXPECT_LE(beforeFirst.x + beforeFirst.width, leftOf("Realtime"));
    // Without the realtime mark, the first one that this row shows is the random one further
    // right, and the name may run up to it.
    const Rect beforeThird = show("長篠設楽原の戦い", 1, 0, 1);
    EXPECT_LE(beforeThird.x + beforeThird.width, leftOf("Rand"));
    // Shows that the added room is really used. With the name starting at 100 and the realtime
    // mark at 300, it must print wider than 200.
    EXPECT_GT(beforeThird.width, leftOf("Realtime") - beforeThird.x)
        << "the name kept no more than the first mark left";
}

TEST_F(BattleTable, TheExplanationNamesTheStrengthChangeInPlainPercentages) {
    RDHTypes::BattleRegulation rule;
    rule.description = "説明";
    EXPECT_EQ(BattleTableInfoController::ExplainText(rule), "■合戦説明\n　説明");
    // A negative value is the change itself, so -0.2 prints -20%. A value above 1 is a factor, so
    // 1.5 prints its excess over 1 as +50%. Left at its default, the rule has no section on
    // special conditions at all.
    rule.change_strength = -0.2f;
    EXPECT_EQ(BattleTableInfoController::ExplainText(rule), "■合戦説明\n　説明\n■特殊条件\n　味方部隊 兵力 -20%\n");
    rule.change_strength = 1.5f;
    EXPECT_EQ(BattleTableInfoController::ExplainText(rule), "■合戦説明\n　説明\n■特殊条件\n　味方部隊 兵力 +50%\n");
    rule.change_strength = 0.8f;
    EXPECT_EQ(BattleTableInfoController::ExplainText(rule), "■合戦説明\n　説明\n■特殊条件\n");
}

/// A town that remembers whether its battle balloon was lit.
class BalloonTown : public QuietTown {
    COMPONENT(BalloonTown, QuietTown);

public:
    void SetBalloonBattleActive(bool active) override { balloon = active; }

    // Empty until the town is first told anything, which keeps a balloon that was never touched
    // apart from one that was put out.
    std::optional<bool> balloon;

protected:
    // The town's instance is static, so it is emptied when this object goes; otherwise later tests
    // could reach a destroyed town.
    void OnDestroy() override { Instance = {}; }
};

DEFINE_COMPONENT(BalloonTown) {}

TEST_F(BattleTable, AFieldThatTheServerRestoresIsTheLordsEntryAndLightsTheTownsBalloon) {
    // The town must stand before the entry is restored, since the restoring call is what lights
    // its balloon.
    const Ref<BalloonTown> town = SceneObject::Create("Town")->AddComponent<BalloonTown>();
    const DateTime now = LocalClock::GetNowTime();
    const auto field = Field(77, BattleRegulations::kFieldNormal, now + TimeSpan::FromHours(1),
                             now + TimeSpan::FromHours(2), now + TimeSpan::FromHours(3));
    // Switching to the one-to-one entry first makes the checks below show that a restored field
    // goes to the normal entry regardless.
    BattleEntryInfo::SwitchSingle();
    BattleTableManager::RestoreFieldEntry(field);
    const BattleEntryInfo::BattleInfo& entry = BattleEntryInfo::normal();
    EXPECT_TRUE(entry.isEntry);
    EXPECT_EQ(entry.regulation, field);
    EXPECT_EQ(entry.battleEntrySide, 1) << "an east lord";
    EXPECT_EQ(town->balloon, true);
    // The entry is global, so it is cleared here to keep later tests from starting with a battle
    // already entered.
    BattleEntryInfo::normal().Clear(false, false);
}

// A one-to-one table can be entered once it has opened, only watched (and not yet) before, and once entered it leads
// to its battle; the common entry never stands for it.
TEST_F(BattleTable, TheOneToOneShowsTheGroupOfItsEntryState) {
    Scenes::Load("AddBattleTable");
    World::Step();
    const Ref<SceneObject> panel = SceneObject::Top().FindRecursive("Info");
    ASSERT_TRUE(panel);
    SceneObject::Top().FindRecursive("AddBattleTable")->SetActive(true);
    auto& info = *panel->GetComponent<BattleTableInfoController>();
    const DateTime now = LocalClock::GetNowTime();
    // The battle's start serves as the time the table opens: a negative span means that it has
    // opened already, a positive one that it has yet to.
    const auto single = [&](int id, TimeSpan opensIn) {
        auto rule = Field(id, BattleRegulations::kSingle, now + TimeSpan::FromHours(3), now + opensIn,
                          now + TimeSpan::FromHours(4));
        return rule;
    };
    const auto shown = [&](const char* path) { return panel->FindRecursive(path)->IsActiveInTree(); };
    // Visible and usable are separate questions: before the opening, the watching button is shown
    // but cannot be pressed.
    const auto available = [&](const char* path) {
        return panel->FindRecursive(path)->GetComponent<Button>()->IsAvailable();
    };
    BattleEntryInfo::BattleInfo& entry = BattleEntryInfo::single();
    // Gives the names of all visible groups in a fixed order, joined by spaces, so two groups
    // shown at once fail the comparison just as a wrong one does. Each call also checks that the
    // button for entering a field battle stays hidden.
    const auto shows = [&](const char* what, const BattleRegulations::RegulationPtr& rule) {
        info.UpdateData(rule, {});
        World::Step();
        std::string groups;
        for (const char* group : {"EntryButtons", "WatchingButtons", "ControlButtons", "StartedButtons"}) {
            if (shown(group)) groups += std::string(groups.empty() ? "" : " ") + group;
        }
        EXPECT_FALSE(shown("ButtonEntry")) << what;
        return groups;
    };

    // This is a reference to the global one-to-one entry, so writing to it changes what the panel
    // reads on its next update.
    entry.isEntry = false;
    EXPECT_EQ(shows("open", single(1, TimeSpan::FromHours(-1))), "EntryButtons");
    EXPECT_TRUE(shown("ButtonEntrySingle"));
    EXPECT_TRUE(available("ButtonEntrySingle"));

    EXPECT_EQ(shows("not open yet", single(2, TimeSpan::FromHours(1))), "WatchingButtons");
    EXPECT_FALSE(available("ButtonWatching"));

    entry.isEntry = true;
    // The entry and the shown table are two objects with the same id, so they must be matched by
    // id and not by pointer. A table with id 2 is still offered for entry.
    entry.regulation = single(1, TimeSpan::FromHours(-1));
    EXPECT_EQ(shows("entered", single(1, TimeSpan::FromHours(-1))), "StartedButtons");
    EXPECT_EQ(shows("entered elsewhere", single(2, TimeSpan::FromHours(-1))), "EntryButtons");
    EXPECT_TRUE(shown("ButtonEntrySingle"));
    entry.Clear(false, false);
}

TEST(BattleTableInfo, ALimitedSideShowsItsJobsIconsOnTheLineUnderItsCaption) {
    RDHTypes::BattleRegulation rule;
    // Each bit stands for one job, counted from the lowest. The third job's icon is frame 02, so
    // the number in the name does not follow from the bit's place.
    rule.east_type = 0b000101;  // the first and the third job
    EXPECT_THAT(BattleTableInfoController::LimitedJobIcons(rule.east_type),
                testing::ElementsAre("card_frame_01_00a", "card_frame_02_00a"));
    EXPECT_TRUE(BattleTableInfoController::LimitedJobIcons(0).empty());
    // The limited side gets an empty line where its icons lie, while the side without a limit says
    // so in words. With the second argument true, the space under the east caption grows by one
    // line.
    EXPECT_EQ(BattleTableInfoController::LimitedJobsText(rule, false), "■東兵科限定\n\n■西兵科限定\n　無し\n");
    EXPECT_EQ(BattleTableInfoController::LimitedJobsText(rule, true), "■東兵科限定\n\n\n■西兵科限定\n　無し\n");
}

TEST(BattleTableInfo, TheInformationsLimitedJobsGoDownARowForEachCompleteRowOfSpecialCommanders) {
    // Any commander at all moves the jobs from -78 to -144, and each full row of four takes 80
    // more: 4 gives -144 - 80 = -224, and 8 gives -304. Three do not fill a row, so they stay at
    // -144.
    const std::pair<int, float> cases[] = {{0, -78}, {1, -144}, {3, -144}, {4, -224}, {8, -304}};
    for (const auto& [shown, y] : cases) EXPECT_EQ(BattleTableInfoController::CPULimitedInfoAt(shown).y, y) << shown;
}

// ---- The table ----

TEST_F(BattleTable, TheBadgesCountOpenBattlesOfEachTab) {
    const DateTime now = LocalClock::GetNowTime();
    const TimeSpan hour = TimeSpan::FromHours(1);
    const BattleRegulations::RegulationPtr open = Field(1, BattleRegulations::kFieldNormal, now + hour,
                                                        now + TimeSpan::FromHours(2), now + TimeSpan::FromHours(3));
    // Entry ends exactly at the present, and that already counts as closed.
    const BattleRegulations::RegulationPtr closed =
        Field(2, BattleRegulations::kFieldNormal, now, now + TimeSpan::FromHours(2), now + TimeSpan::FromHours(3));
    const BattleRegulations::RegulationPtr full = Field(3, BattleRegulations::kFieldSpecial, now + hour,
                                                        now + TimeSpan::FromHours(2), now + TimeSpan::FromHours(3));
    full->east_entries = 10;
    const BattleRegulations::RegulationPtr single =
        Field(4, BattleRegulations::kSingle, now + hour, now, now + TimeSpan::FromHours(3));
    const BattleRegulations::RegulationPtr limited = Field(5, BattleRegulations::kFieldLimited, now + hour,
                                                           now + TimeSpan::FromHours(2), now + TimeSpan::FromHours(3));
    limited->lv_min = 1;
    limited->lv_max = 9;
    // Only two of the five count: the open field and the one-to-one, each under its own tab. The
    // others drop out for their end, for a full east side, and for bounds of 1 to 9 against level
    // 60.
    const auto counts = BattleTableManager::CountOpenRows({open, closed, full, single, limited}, 60, now);
    EXPECT_THAT(counts, testing::ElementsAre(0, 1, 1, 0, 0));
}

TEST_F(BattleTable, EachAnswerLeadsToItsCastleState) {
    using A = BattleTableManager::eAnswer;
    EXPECT_EQ(BattleTableManager::MoveOf(A::eNone), SubSceneScreen::MOVE_NONE);
    // The states are written as plain numbers on purpose of the check: a renumbered state fails
    // here instead of passing along with its name.
    EXPECT_EQ(BattleTableManager::MoveOf(A::eReturn), 101);
    EXPECT_EQ(BattleTableManager::MoveOf(A::eClose), 100);
    EXPECT_EQ(BattleTableManager::MoveOf(A::eSortie), 201);
    EXPECT_EQ(BattleTableManager::MoveOf(A::eBattle), 45);
    EXPECT_EQ(BattleTableManager::MoveOf(A::eRankingTop), 117);
}

// A mission of east-west battles once opened the table on the one-to-one tab, the second in the row.
TEST_F(BattleTable, AMissionOfEastWestBattlesOpensOnTheFieldTab) {
    // Every other condition tried gives an empty name and not some default tab.
    EXPECT_EQ(BattleTableManager::OpeningTab(BattleTableOpening::ConditionIndex_EW), "Normal");
    for (const int other :
         {BattleTableOpening::ConditionIndex_All, BattleTableOpening::ConditionIndex_Consecutive, 0, 2})
        EXPECT_EQ(BattleTableManager::OpeningTab(other), "") << other;
}

// The id was once read as an unsigned 32-bit number without a check, so that "4294967296" passed as 0.
TEST_F(BattleTable, ARivalsIdIsDigitsThatFitThirtyTwoBits) {
    // The largest value that fits is 2 to the 32nd less 1, and one more is refused instead of
    // wrapping round to 0.
    EXPECT_EQ(BattleTableIDInputWindow::ParseID("4294967295"), 4294967295u);
    EXPECT_EQ(BattleTableIDInputWindow::ParseID("12"), 12u);
    EXPECT_EQ(BattleTableIDInputWindow::ParseID("4294967296"), std::nullopt);
    // A single digit is refused although 12 passes, so length counts as well as value. A letter or
    // a sign spoils the whole text; the digits beside it are not used.
    EXPECT_EQ(BattleTableIDInputWindow::ParseID("1"), std::nullopt);
    EXPECT_EQ(BattleTableIDInputWindow::ParseID("12a"), std::nullopt);
    EXPECT_EQ(BattleTableIDInputWindow::ParseID("-12"), std::nullopt);
}

}  // namespace
}  // namespace tw
