/*
 * Loads short CSV texts into the static master tables and checks what their lookups return. The
 * tables are shared by the whole program and a Load replaces the rows of its table, so a test must
 * load what it reads. The MasterTable tests cover repeated keys, refused files, rows known by
 * position and broken text. The CpuTables tests pin cells to fields, together with the fallbacks
 * and selection rules of the battle tables.
 */
#include <gmock/gmock.h>

#include "game/master/CardGrowthParams.h"
#include "game/master/ClanParam.h"
#include "game/master/GlobalParam.h"
#include "game/master/LevelParam.h"
#include "game/master/MasterTable.h"
#include "game/master/cpu_battle_drop.h"
#include "game/master/cpu_battle_list.h"
#include "game/master/cpu_party_list.h"
#include "game/master/cpu_special_busho.h"
#include "game/master/cpu_talk.h"
#include "support/TableText.h"

namespace tw {
namespace {

TEST(MasterTable, ARepeatedKeyKeepsItsPlaceAndHeldRowsOutliveAReload) {
    // The row without a label is skipped, so 7 appears nowhere. Key 12 stays first in GetKeys
    // although its second row wins the lookup, while GetIDList and the consecutive battle list
    // still count both rows.
    cpu_battle_list::Load("a,12,first\nb,5,other\n,7,no label\nc,12,second\n");
    EXPECT_THAT(cpu_battle_list::GetKeys(), testing::ElementsAre(12, 5));
    EXPECT_THAT(cpu_battle_list::GetIDList(), testing::ElementsAre(12, 5, 12));
    EXPECT_EQ(cpu_battle_list::GetConsecutiveBattleList(0).size(), 3u);

    // The caller shares ownership of the row, so it stays readable after the reload has dropped it
    // from the table.
    const auto held = cpu_battle_list::Get(12);
    cpu_battle_list::Load("a,1,new\n");
    EXPECT_EQ(held->m_Name, "second");
    EXPECT_FALSE(cpu_battle_list::Get(12));
}

TEST(MasterTable, AFileThatFailsLeavesItsTableAsItWas) {
    CardLevelParam::Load(",0,100,1,1\n");
    // Both rows are for table 1, level 1, and the repeat is refused. The first row alone would
    // have set m_ExpNext to 7; reading 100 afterwards shows that nothing is installed before the
    // whole file has parsed.
    EXPECT_THROW(CardLevelParam::Load(",0,7,1,1\n,7,9,1,1\n"), std::runtime_error);
    EXPECT_EQ(CardLevelParam::Get(1, 1)->m_ExpNext, 100);
}

TEST(MasterTable, SomeTablesGoByPosition) {
    // The 9 in the first cell is not the level: the second filled line is level 2, and the empty
    // line between takes no number. Levels start at 1.
    LevelParam::Load("9,0\n\n9,70\n");
    EXPECT_EQ(LevelParam::Get(2)->exp, 70);
    EXPECT_FALSE(LevelParam::Get(0));

    // One value stands on each line. The second is a percentage, so 50 reads as 0.5, and a value
    // past the end of the file reads as 0.
    GlobalParam::Load("10\n50\n");
    EXPECT_EQ(GlobalParam::buildBonusCastleLv(), 10);
    EXPECT_EQ(GlobalParam::buildCoeff(), 0.5f);
    EXPECT_EQ(GlobalParam::castleLevelUpBonus(), 0);

    // The first row answers to -1, the value for no family, and a number past the last row gives
    // an empty name.
    ClanParam::Load("-,5\nTakeda,9\n");
    EXPECT_EQ(ClanParam::Get(-1), "-");
    EXPECT_EQ(ClanParam::Get(CardParam::eFamily::Takeda), "Takeda");
    EXPECT_EQ(ClanParam::Get(9), "");
}

// The newer tables read every cell as text or a number with a default, so a broken file either loads as rows of zeros
// and empty texts or is refused with an error, which ends the load in eError; it never crashes or hangs.
TEST(MasterTable, TheMissionExpeditionAreaAndSpecialityTablesSurviveBrokenText) {
    // 251 is prime and does not divide 7919, so the bytes run through every value from 1 to 251,
    // commas and line breaks included, and repeat in the same order on each run. The + 1 keeps out
    // the zero byte.
    const std::string garbage = [] {
        std::string bytes;
        for (int i = 0; i < 4000; ++i) bytes += static_cast<char>((i * 7919) % 251 + 1);
        return bytes;
    }();
    const std::string broken[] = {
        "",
        "\n\n\n",
        "x",
        "x,1\n",
        ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n",
        "x,99999999999999999999,-99999999999999999999,1.0,0x10,NaN,1e999\n",
        "x,5,2014/13/45 99:99:99,--,<br><br>,\"quoted\",\t\n",
        std::string(300, ',') + "\n" + std::string("x,") + std::string(500, '9') + "\n",
        "x,1,\xff\xfe\xc0\x80,\xe7\xb9\n\r\n\r",
        garbage,
    };
    for (const char* table : {"MissionParam", "SearchParam", "AreaParam", "SpecialityParam"}) {
        const MasterTables::Parser* parse = MasterTables::Find(table);
        ASSERT_TRUE(parse) << table;
        for (const std::string& text : broken) {
            try {
                // Parsing and installing are separate steps: the parser returns an installer, and
                // the table changes only when that is called. Both stay inside the try, since
                // either outcome passes as long as an error is a std::exception.
                const MasterTables::Installer install = (*parse)(text);
                install();
            } catch (const std::exception& error) {
                SUCCEED() << table << " refused a broken file: " << error.what();
            }
        }
    }
}

TEST(CpuTables, ABattleIsReadToItsLastColumn) {
    // Only the named columns are filled, counted from 0 with the label as column 0. The checks on
    // back() pin the last cell of each array, where a wrong array length or offset would show:
    // column 109 ends m_Party and 154 ends m_reinforceTalkID.
    cpu_battle_list::Load(TableLine({{0, "x"},
                                     {1, "3"},
                                     {13, "8"},
                                     {16, "2026/1/2 3:04:05"},
                                     {17, "soon"},
                                     {30, "1.5"},
                                     {35, "4"},
                                     {36, "a<br>b"},
                                     {109, "77"},
                                     {111, "2"},
                                     {114, "4"},
                                     {117, "10"},
                                     {154, "9"}}));
    const auto row = cpu_battle_list::Get(3);
    EXPECT_EQ(row->m_ConsecutiveBattleID, 8);
    EXPECT_EQ(row->m_LimitStartDateTime, DateTime(2026, 1, 2, 3, 4, 5));
    // "soon" is no date, so it falls back to MinValue instead of failing the load.
    EXPECT_EQ(row->m_LimitEndDateTime, DateTime::MinValue());
    EXPECT_EQ(row->m_DropFactor, 1.5f);
    EXPECT_EQ(row->m_SideFirst, cpu_battle_list::eFirstMove::Enemy);
    EXPECT_EQ(row->m_Description, "a\nb");
    EXPECT_EQ(row->m_Party.back(), 77);
    EXPECT_EQ(row->m_AIType.back(), cpu_battle_list::eAIType::NoMove);
    EXPECT_EQ(row->m_playerFactorTypeID, 4);
    EXPECT_EQ(row->m_playBGMnumber, 10);
    EXPECT_EQ(row->m_reinforceTalkID.back(), 9);
}

TEST(CpuTables, ARaidGivesTheLastStageThatItsLevelReaches) {
    using Raids = cpu_battle_list_raid_battle;
    // Column 14 holds the level from which a stage applies. Level 15 lies between 10 and 20 and so
    // gives stage 1102, and level 0 is below every stage. The id asked for need not be a row: 1150
    // with level 25 still finds 1105.
    Raids::Load(
        TableLine({{0, "x"}, {1, "1101"}, {14, "1"}, {19, "10001000"}}) +
        TableLine({{0, "x"}, {1, "1201"}, {14, "2"}}) +
        TableLine({{0, "x"}, {1, "1102"}, {14, "10"}, {16, "1"}, {17, "30"}, {18, "3"}, {19, "10001001"}, {175, "6"}}) +
        TableLine({{0, "x"}, {1, "1105"}, {14, "20"}}));
    EXPECT_FALSE(Raids::GetByLevel(1100, 0));
    EXPECT_EQ(Raids::GetByLevel(1150, 25)->m_ID, 1105);

    const auto first = Raids::GetByLevel(1100, 9);
    // The boss cell counts from 1 and the field from 0, so 3 becomes 2 and an empty cell becomes
    // -1.
    EXPECT_EQ(first->m_BossIndex, -1);
    EXPECT_EQ(first->m_CityBattleSkillID, -1);

    const auto second = Raids::GetByLevel(1100, 15);
    EXPECT_EQ(second->m_BossIndex, 2);
    EXPECT_EQ(second->m_CityBattleSkillID, 10001001);
    // Columns 16 and 17 are hours and minutes: 1 and 30 make 90 minutes.
    EXPECT_EQ(second->m_LimitTime, TimeSpan::FromMinutes(90));
    EXPECT_EQ(second->m_reinforceTalkID.back(), 6);
}

TEST(CpuTables, APartyKeepsOnlyFollowersWithACardAndALevel) {
    using testing::ElementsAre;
    // Followers come as triples of card, level and arousal. 101 has level 0 and the third triple
    // has card 0, so both are dropped whole, which keeps the three lists in step by index.
    cpu_party_list::Load("x,1,name,9,9,0, 101,0,0, 102,5,1, 0,3,0, 103,7,0, 0,0,0, -1,1001001,2,1\n");
    const auto party = cpu_party_list::Get(1);
    EXPECT_THAT(party->m_CommanderID, ElementsAre(102, 103));
    EXPECT_THAT(party->m_CommanderLv, ElementsAre(5, 7));
    EXPECT_THAT(party->m_CommanderArousal, ElementsAre(1, 0));
    EXPECT_EQ(party->m_GearLevel, 2);
}

TEST(CpuTables, LinesWithoutAnExpressionColumnAreSpokenPlainly) {
    // The empty fourth message keeps its place, so messages and expressions still match by index.
    // The last two of the six lines get eNormal, and the 5 further along the row is the BGM, not
    // an expression.
    cpu_talk::Load("x,1,7,1,a,b,c,,e,f<br>g,-1,-1,-1,-1,-1,0,1,2,3,4,5,2,0,0\n");
    const auto step = cpu_talk::Get(7).at(0);
    EXPECT_THAT(step->m_Message, testing::ElementsAre("a", "b", "c", "", "e", "f\ng"));
    using enum eEmission;
    EXPECT_THAT(step->m_Emission, testing::ElementsAre(eHappy, eAngry, eSad, eJoy, eNormal, eNormal));
    EXPECT_EQ(step->m_BGMID, 5);
}

TEST(CpuTables, SpecialCommandersAreFoundOnlyUpToTheNumberOfRows) {
    // Three rows are loaded, so the row numbered 4 is out of reach. The others come back by
    // number, not file order, which puts commander 100 first. Only 100 has a nonzero fourth cell,
    // and only it is found by GetWTBElem.
    cpu_special_busho::Load("x,2,7,0,200\nx,1,7,3,100\nx,4,7,0,400\n");
    EXPECT_EQ(cpu_special_busho::Get(7).size(), 2u);
    EXPECT_EQ(cpu_special_busho::Get(7).front()->m_bushoID, 100);
    EXPECT_TRUE(cpu_special_busho::Get({1, 7}, 200));
    EXPECT_FALSE(cpu_special_busho::Get({7}, 400));
    EXPECT_TRUE(cpu_special_busho::GetWTBElem(100));
    EXPECT_FALSE(cpu_special_busho::GetWTBElem(200));

    // The row with 0 in its third cell matches any id asked for, so 7 finds commanders 100 and
    // 300.
    ps_special_busho::Load("x,1,7,100\nx,2,8,200\nx,3,0,300\n");
    EXPECT_EQ(ps_special_busho::Get(7).size(), 2u);
}

TEST(CpuTables, DropRatesAreMillionths) {
    // 250000 / 1000000 is 0.25, which a float holds exactly, so EXPECT_EQ needs no tolerance.
    cpu_battle_drop_card::Load("x,1,0,250000\n");
    EXPECT_EQ(cpu_battle_drop_card::Get(1)->m_rates[CardParam::eRarity_HN], 0.25f);
}

}  // namespace
}  // namespace tw
