/*
 * Checks which gear a leader can wear, how a gear list is ordered and which marks its entries get.
 * The fixture loads three commanders and four pieces of gear that differ in job, clan and person.
 * Each test gives the sorter a leader, and where needed the worn and sold gear, before it asks for
 * an order or for marks, as the answers depend on that state.
 */
#include "game/cards/UnitEditGearListSort.h"

#include <gmock/gmock.h>

#include "game/master/GearParam.h"
#include "support/TableText.h"

namespace tw {
namespace {

using Sorter = UnitEditGearListSort;

// Each bit is 1 shifted by the job number in column 30 of the commander's row: 0 is an archer, 1 a
// lancer. Gear holds a mask, so the banner can name both.
constexpr int kArcherBit = 1 << 0, kLancerBit = 1 << 1;
constexpr int kClanTakeda = 1, kClanOda = 3;
constexpr int kArcherOfTakeda = 1000, kAnyLancer = 2000, kShingenOnly = 3000;
// Gear: any archer; any lancer; Takeda's clan; Shingen's own.
constexpr int kBow = 1001001, kSpear = 2001001, kBanner = 3001001, kHelmet = 4001001;

class GearSort : public testing::Test {
protected:
    GearSort() {
        // Column 7 is the clan and column 56 the person. Commanders 1000 and 3000 are both archers
        // with person 1 but have clans 1 and 3, so the helmet fits both of them.
        CardParam::Load(TableLine({{0, "x"}, {1, "1000"}, {7, "1"}, {30, "0"}, {56, "1"}}) +
                        TableLine({{0, "x"}, {1, "2000"}, {7, "3"}, {30, "1"}, {56, "2"}}) +
                        TableLine({{0, "x"}, {1, "3000"}, {7, "3"}, {30, "0"}, {56, "1"}}));
        const auto gear = [](int id, const char* name, int kind, int jobs, int clan, int person) {
            return TableLine({{1, std::to_string(id)},
                              {2, name},
                              {9, std::to_string(kind)},
                              {10, std::to_string(jobs)},
                              {13, std::to_string(clan)},
                              {15, std::to_string(person)}});
        };
        GearParam::Load(gear(kBow, "ゆみ", 2, kArcherBit, 0, 0) + gear(kSpear, "やり", 1, kLancerBit, 0, 0) +
                        gear(kBanner, "はた", 3, kArcherBit | kLancerBit, kClanTakeda, 0) +
                        gear(kHelmet, "かぶと", 3, kArcherBit, 0, 1));
    }

    static CardPtr Leader(int commander) {
        auto card = std::make_shared<CardData>();
        card->cardID = commander;
        return card;
    }
    static GearPtr Gear(int managementID, int id) {
        auto gear = std::make_shared<GearData>();
        gear->managementID = managementID;
        gear->gearId = id;
        gear->level = 1;
        // Dates run against the management ids: gear 1 has 99 and gear 4 has 96, so an order by
        // date cannot be mistaken for one by id.
        gear->getDate = 100 - managementID;
        return gear;
    }
    static std::vector<int> Ids(const std::vector<GearPtr>& gear) {
        std::vector<int> ids;
        for (const GearPtr& g : gear) ids.push_back(g->managementID);
        return ids;
    }

    Sorter list;
};

TEST_F(GearSort, LeaderWearsByJobPersonAndClan) {
    const struct {
        int leader;
        std::vector<bool> wears;  // bow, spear, banner, helmet
    } cases[] = {
        {kArcherOfTakeda, {true, false, true, true}},
        // The banner's second clan is none, so it also fits every leader without a second clan.
        {kAnyLancer, {false, true, true, false}},
        {kShingenOnly, {true, false, true, true}},
    };
    for (const auto& c : cases) {
        list.SetJobTypeLimit(Leader(c.leader));
        std::vector<bool> wears;
        for (const int id : {kBow, kSpear, kBanner, kHelmet}) wears.push_back(list.IsWearable(*Gear(1, id)));
        EXPECT_EQ(wears, c.wears) << c.leader;
    }
    list.SetJobTypeLimit(nullptr);
    EXPECT_FALSE(list.IsWearable(*Gear(1, kBow))) << "no leader wears nothing";
    list.SetJobTypeLimit(Leader(kArcherOfTakeda));
    EXPECT_FALSE(list.IsWearable(*Gear(1, 9999001))) << "gear without a row";
}

TEST_F(GearSort, InTheDeckEditorWearableGearLeadsThenTheKeyThenKindNameAndId) {
    using testing::ElementsAre;
    list.SetJobTypeLimit(Leader(kAnyLancer));
    std::vector<GearPtr> gear{Gear(1, kBow), Gear(2, kHelmet), Gear(3, kSpear), Gear(4, kBanner)};
    list.Sort(gear, Sorter::eKind, true);
    // Kind alone would put the bow (2) before the banner (3); the banner comes earlier because the
    // lancer can wear it.
    EXPECT_THAT(Ids(gear), ElementsAre(3, 4, 1, 2)) << "the spear and the banner that fit, then the bow and helmet";
    list.Sort(gear, Sorter::eName, false);
    // This is plain kana order, かぶと, はた, やり, ゆみ: the helmet comes first although the lancer cannot
    // wear it.
    EXPECT_THAT(Ids(gear), ElementsAre(2, 4, 3, 1));
    list.Sort(gear, Sorter::eGet, false);
    // Oldest first, from 96 for gear 4 to 99 for gear 1.
    EXPECT_THAT(Ids(gear), ElementsAre(4, 3, 2, 1));
}

TEST_F(GearSort, GearThatTheTablesLackComesLastWhateverTheKey) {
    constexpr int kUnknown = 8001001;
    list.SetJobTypeLimit(Leader(kAnyLancer));
    for (const Sorter::eSortState key : {Sorter::eName, Sorter::eKind, Sorter::eGet, Sorter::eSkillAll}) {
        // The unknown gear starts at the front, so it can only end up last if the sort moves it.
        // Both values of the flag are tried, as neither may bring it forward.
        std::vector<GearPtr> gear{Gear(1, kUnknown), Gear(2, kSpear), Gear(3, kBow)};
        list.Sort(gear, key, false);
        EXPECT_EQ(gear.back()->managementID, 1) << key;
        list.Sort(gear, key, true);
        EXPECT_EQ(gear.back()->managementID, 1) << key;
    }
}

TEST_F(GearSort, MarksGreyWornSoldAndUnwearableGear) {
    list.SetJobTypeLimit(Leader(kAnyLancer));
    // Gear is matched by its management id, not by pointer or gear id: each call of Gear makes a
    // new object, and gear 4 is also a spear yet stays unmarked below.
    list.SetSortieGearArray({Gear(1, kSpear)});
    list.SetSaleGearArray({Gear(2, kSpear)});
    EXPECT_EQ(list.GetMarks(*Gear(1, kSpear), false),
              (Sorter::Marks{.active = false, .stateText = "装備中", .showText = true, .sortieBackground = true}));
    EXPECT_EQ(list.GetMarks(*Gear(1, kSpear), true), (Sorter::Marks{.showText = true, .sortieBackground = true}))
        << "the enhancement screen keeps worn gear touchable";
    EXPECT_EQ(list.GetMarks(*Gear(2, kSpear), false),
              (Sorter::Marks{.active = false, .stateText = "選択中", .showText = true}));
    EXPECT_EQ(list.GetMarks(*Gear(3, kBow), false),
              (Sorter::Marks{.active = false, .stateText = "装備不可", .showText = true}));
    EXPECT_EQ(list.GetMarks(*Gear(4, kSpear), false), Sorter::Marks{});
    list.SetDisableAll(true);
    // Disabling everything turns the entry off but gives no reason text.
    EXPECT_EQ(list.GetMarks(*Gear(4, kSpear), false), Sorter::Marks{.active = false});
}

TEST_F(GearSort, SaleScreenSellsGearOfAnyClanOrPerson) {
    // No leader is set here, which elsewhere means that nothing can be worn. On the sale screen
    // this must not mark the gear.
    list.SetDataState(Sorter::eDataState::eGearSale);
    for (const int id : {kBow, kBanner, kHelmet}) EXPECT_EQ(list.GetMarks(*Gear(5, id), false), Sorter::Marks{}) << id;
}

}  // namespace
}  // namespace tw
