/*
 * Sorts and filters small hand-made card lists and compares the resulting order by management id.
 * The fixture's constructor loads card, skill and clan tables with a few rows chosen so that jobs,
 * clans, skills and rarities differ, including values outside the usual ranges. A test then gives
 * its cards and a number of positions to the sorter, sets any filter, chosen card or level rule,
 * and calls the sort, because order, section titles and button count are read from the last sort's
 * result. Management ids serve as labels, so two cards of the same commander stay distinguishable.
 */
#include "game/cards/UnitEditListSort.h"

#include <gmock/gmock.h>

#include "game/master/CitySkillParam.h"
#include "game/master/ClanParam.h"
#include "support/TableText.h"

namespace tw {
namespace {

using S = UnitEditListSort;

// These ids match the clan rows loaded in the fixture. Id 3 is the row named with a dash, which is
// a real row and differs from family 0.
constexpr int kTakeda = 1, kUesugi = 2, kNoClan = 3;
constexpr int kPureTownSkill = 1001, kSearchSkill = 5001, kBattleSkill = 6001;

// One row of the card table in short form. The defaults give a Takeda commander with no second
// clan row of his own and a town skill of -1, which matches no loaded skill.
struct Commander {
    int id;
    const char* kana;
    int rarity;
    int job;
    int family1 = kTakeda;
    int family2 = 0;
    int townSkill = -1;
};

class ListSort : public testing::Test {
protected:
    // Runs before each test, so the tables hold exactly these rows whatever another test loaded.
    // Commander 5000 has rarity 9 and job -1 on purpose, to reach the paths for values that have
    // no filter flag.
    ListSort() {
        const Commander commanders[] = {
            {1000, "たけだしんげん", 6, 0, kTakeda, 0, kSearchSkill},
            {2000, "うえすぎけんしん", 5, 1, kUesugi, 0, kPureTownSkill},
            {3000, "あけちみつひで", 4, 2, kUesugi, kNoClan, kBattleSkill},
            {4000, "サナダユキムラ", 3, 0, kNoClan, kNoClan, kSearchSkill},
            {5000, "いまがわよしもと", 9, -1, kTakeda},
        };
        std::string cards;
        for (const Commander& c : commanders) {
            cards += TableLine({{0, "x"},
                                {1, std::to_string(c.id)},
                                {2, "名"},
                                {3, c.kana},
                                {5, std::to_string(c.rarity)},
                                {6, "10"},
                                {7, std::to_string(c.family1)},
                                {8, std::to_string(c.family2)},
                                {30, std::to_string(c.job)},
                                {34, std::to_string(c.townSkill)}});
        }
        CardParam::Load(cards);
        std::string skills;
        // Gives each skill a different kind, 0, 5 or 6, so that each of the skill sort keys can
        // find its own cards and no others.
        for (const auto& [id, kind] : {std::pair{kPureTownSkill, 0}, {kSearchSkill, 5}, {kBattleSkill, 6}}) {
            skills += TableLine({{0, "x"}, {1, std::to_string(id)}, {10, std::to_string(kind)}, {15, "-1"}});
        }
        CitySkillParam::Load(skills);
        ClanParam::Load("なし,0\n武田,1\n上杉,2\n-,3\n");
    }

    /// A card of a commander, told apart by its management id.
    CardPtr Card(int managementID, int commander, int level = 1) {
        auto card = std::make_shared<CardData>();
        card->managementID = managementID;
        card->cardID = commander;
        card->lv = level;
        card->getDate = managementID;
        return card;
    }

    // Reads the sorter's list afresh, so call it after the sort whose result is wanted.
    std::vector<int> Order() const {
        std::vector<int> ids;
        for (const CardPtr& card : sort.GetCardList()) ids.push_back(card->managementID);
        return ids;
    }

    S sort;
};

TEST_F(ListSort, TiesFallToJobThenLevelThenIdAndOtherwiseKeepTheirOrder) {
    // Equal cost everywhere: the cost key leaves job, then level, then card id to decide.
    sort.SetCardList({Card(1, 2000, 5), Card(2, 1000, 5), Card(3, 4000, 9), Card(4, 1000, 5), Card(5, 3000)}, 5);
    sort.Sort(S::eCost, 1);
    EXPECT_THAT(Order(), testing::ElementsAre(3, 2, 4, 1, 5))
        << "archers by level then id, equal cards in their old order";
    sort.Sort(S::eCost, -1);
    EXPECT_THAT(Order(), testing::ElementsAre(5, 1, 2, 4, 3))
        << "every tie reverses too, but equal cards keep their order";
}

TEST_F(ListSort, NamesFollowJapaneseOrderWithKatakanaAmongHiragana) {
    // By kana the order is あ, い, う, サ, た. Comparing plain character codes would put the katakana
    // name of card 4 behind all the hiragana ones.
    sort.SetCardList({Card(1, 1000), Card(2, 2000), Card(3, 3000), Card(4, 4000), Card(5, 5000)}, 5);
    sort.Sort(S::eName, 1);
    EXPECT_THAT(Order(), testing::ElementsAre(3, 5, 2, 4, 1));
    sort.Sort(S::eName, -1);
    EXPECT_THAT(Order(), testing::ElementsAre(1, 4, 2, 5, 3));
}

TEST_F(ListSort, RarityKeyCountsArousalAndGivesUnrankedRaritiesNothing) {
    auto aroused = Card(2, 2000);
    aroused->arousal = 3;  // SSR 10 + 3 passes UR 12
    // Card 3 has rarity 9, which has no rank, so it falls behind card 4 although its number is the
    // highest.
    sort.SetCardList({Card(1, 1000), aroused, Card(3, 5000), Card(4, 3000)}, 4);
    sort.Sort(S::eRarity, 1);
    EXPECT_THAT(Order(), testing::ElementsAre(2, 1, 4, 3));
}

TEST_F(ListSort, FilteredCardsGoLastAsEmptyPositionsAndLeaveTheSections) {
    // Five cards get eight positions, so the count of positions and the count of cards can be told
    // apart in the checks below.
    sort.SetCardList({Card(1, 1000), Card(2, 2000), Card(3, 4000), Card(4, 3000), Card(5, 5000)}, 8);
    auto jobs = sort.GetFilterJobState();
    jobs[static_cast<int>(S::eFilterJobState::eArcher)] = false;
    sort.SetFilterJobState(jobs);
    sort.Sort(S::eFamily, 1);
    // The archers 1 and 3 are set aside, last position first; the card without a job passes.
    EXPECT_THAT(Order(), testing::ElementsAre(5, 2, 4, 3, 1));
    EXPECT_TRUE(sort.IsFilterEnable());
    EXPECT_TRUE(sort.IsPassing(2));
    EXPECT_FALSE(sort.IsPassing(3));
    EXPECT_FALSE(sort.IsPassing(4));

    int total = 0;
    // With rows of four, Takeda's one card needs 3 empty places and Uesugi's two cards need 2. The
    // total is therefore 4 + 4 = 8, and the filtered archers add nothing to it.
    const auto sections = sort.MakeSections(4, total);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].text, "▼武田");
    EXPECT_EQ(sections[0].dataNum, 1);
    EXPECT_EQ(sections[0].emptyDataNum, 3);
    EXPECT_EQ(sections[1].text, "▼上杉");
    EXPECT_EQ(sections[1].dataNum, 2);
    EXPECT_EQ(total, 8);
    EXPECT_EQ(sort.GetButtonNum(), 3);

    sort.Sort(S::eLevel, 1);
    EXPECT_EQ(sort.GetButtonNum(), 8) << "an ordinary key shows every position again";
}

TEST_F(ListSort, ClanNamedDashTitlesItsSectionAsUnaffiliated) {
    // Card 3 has second family 0 and cards 1 and 2 have 3. In rows of three this gives one section
    // with a single card and one with two cards and one empty place.
    sort.SetCardList({Card(1, 3000), Card(2, 4000), Card(3, 1000)}, 3);
    sort.Sort(S::eFamily2, 1);
    int total = 0;
    const auto sections = sort.MakeSections(3, total);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].text, "▼なし");
    EXPECT_EQ(sections[1].text, "▼無所属");
    EXPECT_EQ(sections[1].dataNum, 2);
    EXPECT_EQ(sections[1].emptyDataNum, 1);
    EXPECT_TRUE(sort.MakeSections(3, total).size() == 2u);
    sort.Sort(S::eCost, 1);
    EXPECT_TRUE(sort.MakeSections(3, total).empty());
    EXPECT_EQ(total, 0);
}

TEST_F(ListSort, SkillKeysShowTheirCardsFirstInEitherDirectionAndAllKeyRestoresTheRest) {
    // Cards 2 and 4 share the search skill, card 1 has kind 0, card 3 has kind 6 and card 5 has no
    // skill. The button count shows how many cards belong to the key.
    sort.SetCardList({Card(1, 2000), Card(2, 1000), Card(3, 3000), Card(4, 4000), Card(5, 5000)}, 5);
    for (const int direction : {1, -1}) {
        sort.Sort(S::eSkillSearch, direction);
        EXPECT_EQ(sort.GetButtonNum(), 2);
        const std::vector<int> order = Order();
        const std::vector<int> shown(order.begin(), order.begin() + 2);
        EXPECT_THAT(shown, testing::UnorderedElementsAre(2, 4)) << direction;
        sort.Sort(S::eSkillCity, direction);
        EXPECT_EQ(sort.GetButtonNum(), 1);
        EXPECT_EQ(Order()[0], 1);
        sort.Sort(S::eSkillBattle, direction);
        EXPECT_EQ(Order()[0], 3);
        sort.Sort(S::eSkillCityNone, direction);
        EXPECT_EQ(sort.GetButtonNum(), 1);
        EXPECT_EQ(Order()[0], 5);
    }
    sort.Sort(S::eSkillAll, 1);
    EXPECT_EQ(sort.GetButtonNum(), 5);
}

TEST_F(ListSort, RarityOrJobWithoutAFlagNeverHoldsACardBack) {
    // Seven rarity flags and six job flags are all off, so a card passes only if its values fall
    // outside the flags or it has no table row.
    sort.SetFilterRarityState({false, false, false, false, false, false, false});
    sort.SetFilterJobState({false, false, false, false, false, false});
    EXPECT_TRUE(sort.IsFilterCard(*Card(1, 5000))) << "rarity 9 and job -1 have no flags";
    EXPECT_FALSE(sort.IsFilterCard(*Card(2, 1000)));
    EXPECT_TRUE(sort.IsFilterCard(*Card(3, 99999))) << "a card without a row passes";
}

TEST_F(ListSort, ChosenCardLeadsWithItsClanMatesOnceThenIsForgotten) {
    sort.SetCardList({Card(1, 1000), Card(2, 2000), Card(3, 3000), Card(4, 4000), Card(5, 5000)}, 5);
    // The chosen card is a separate object with the same management id as the listed one, so it
    // can't be matched by pointer. Its clan is Uesugi, which brings card 2 along behind it.
    sort.SetChosenCard(Card(3, 3000));
    sort.Sort(S::eFamily, 1);
    EXPECT_THAT(Order(), testing::ElementsAre(3, 2, 5, 1, 4));
    EXPECT_EQ(sort.GetChosenCard(), nullptr);
    sort.Sort(S::eFamily, 1);
    EXPECT_THAT(Order(), testing::ElementsAre(5, 1, 2, 3, 4));

    sort.SetChosenCard(Card(4, 4000));
    sort.Sort(S::eLevel, 1);
    EXPECT_EQ(Order()[0], 4) << "other keys move the chosen card alone";
}

TEST_F(ListSort, LevelThirtyRuleLiftsAllButMaterialCards) {
    auto material = Card(1, 1000, 20);
    material->cost = CardParam::kReinforcingCost;
    // Card 2 counts as level 30 and passes the material card's own 20. Without the rule 20 would
    // beat 10 and the order would be reversed.
    sort.SetCardList({material, Card(2, 2000, 10)}, 2);
    sort.SetLevel30(true);
    sort.Sort(S::eLevel, 1);
    EXPECT_THAT(Order(), testing::ElementsAre(2, 1));
}

}  // namespace
}  // namespace tw
