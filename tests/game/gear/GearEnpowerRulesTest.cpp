/*
 * Checks the decisions of the gear strengthening screen as plain functions of the gear, the
 * holdings and the loaded master tables. A helper pairs a held gear with its master row at fixed
 * costs, so that a case varies just rank, level, copies and breaks. Tests that look up items or
 * gear by id load a small table first. The last test covers the separate arithmetic of the
 * generation gauge.
 */
#include <gtest/gtest.h>

#include "game/gear/enpower/GearEnpowerRules.h"
#include "game/gear/enpower/GearGenerateItemController.h"
#include "support/TableText.h"

namespace tw {
namespace {

// The costs are fixed at 3 copies and 50 points, the thresholds that the panel cases sit on or
// just below. The level goes into both the held gear and its row, which keeps the two in
// agreement.
GearInfo Info(int rank, int level, int count, int limitBreaks, int levelMax = 10) {
    auto row = std::make_shared<GearRow>();
    row->m_Rank = rank;
    row->m_GearLevel = level;
    row->m_GearLevelMax = levelMax;
    row->m_GearLevelUpCount = 3;
    row->m_GearLevelUpOugon = 50;
    auto gear = std::make_shared<GearData>();
    gear->level = level;
    gear->count = count;
    gear->limitBreakNum = limitBreaks;
    return {gear, row};
}

TEST(GearEnpowerRules, ThePanelTakesOneOfFourLooks) {
    using GearEnpowerRules::ePanel;
    using S = GearParam::eRank;
    // In the holdings of the cases, the first number is the points and the third the items for a
    // limit break. The text in what names the failing case in the output.
    struct Case {
        const char* what;
        GearInfo gear;
        GearEnpowerRules::Holdings holdings;
        ePanel kind;
        bool levelUp, limitBreakShown, limitBreakEnabled, mask;
    };
    // For rank S these cases fit a break being due while the breaks done are fewer than the level
    // minus 4: level 5 needs one, level 6 two. The mask is on wherever levelling up is refused,
    // except at the maximum level, where it stays off.
    const Case cases[] = {
        {"points and copies equal to the cost are enough",
         Info(S::RankC, 2, 3, 0),
         {50, 0, 0, false},
         ePanel::eLevelUp,
         true,
         false,
         false,
         false},
        {"one copy short", Info(S::RankC, 2, 2, 0), {50, 0, 0, false}, ePanel::eLevelUp, false, false, false, true},
        {"one point short", Info(S::RankA, 2, 9, 0), {49, 0, 0, false}, ePanel::eLevelUp, false, false, false, true},
        {"rank S at 5 needs its first break",
         Info(S::RankS, 5, 9, 0),
         {999, 0, 1, false},
         ePanel::eLimitBreakDue,
         false,
         true,
         true,
         true},
        {"rank S at 6 after one break needs the next",
         Info(S::RankS, 6, 9, 1),
         {999, 0, 0, false},
         ePanel::eLimitBreakDue,
         false,
         true,
         false,
         true},
        {"rank S at 6 after two breaks levels up",
         Info(S::RankS, 6, 9, 2),
         {999, 0, 0, false},
         ePanel::eLevelUp,
         true,
         false,
         false,
         false},
        {"the maximum wins over the break",
         Info(S::RankS, 10, 9, 0),
         {999, 0, 5, false},
         ePanel::eMaxLevel,
         false,
         true,
         false,
         false},
        {"lower ranks never show the break",
         Info(S::RankA, 5, 9, 0),
         {999, 0, 5, false},
         ePanel::eLevelUp,
         true,
         false,
         false,
         false},
    };
    // The gear is passed by address because the function also accepts null for no gear.
    for (const Case& c : cases) {
        const auto panel = GearEnpowerRules::DecideLevelUpPanel(&c.gear, c.holdings);
        EXPECT_EQ(panel.kind, c.kind) << c.what;
        EXPECT_EQ(panel.levelUpEnabled, c.levelUp) << c.what;
        EXPECT_EQ(panel.limitBreakShown, c.limitBreakShown) << c.what;
        EXPECT_EQ(panel.limitBreakEnabled, c.limitBreakEnabled) << c.what;
        EXPECT_EQ(panel.mask, c.mask) << c.what;
    }
    // Without a gear, ample holdings enable neither the level up nor the break, while the way to
    // level up by items is still shown.
    const auto none = GearEnpowerRules::DecideLevelUpPanel(nullptr, {999, 1, 1, true});
    EXPECT_EQ(none.kind, ePanel::eNoGear);
    EXPECT_FALSE(none.levelUpEnabled);
    EXPECT_FALSE(none.limitBreakShown);
    EXPECT_TRUE(none.itemLevelUpShown);
}

TEST(GearEnpowerRules, ThePreviewIsTheNextLevelWithoutBreaksOrAnUndecidedAbility) {
    GearInfo gear = Info(GearParam::RankS, 5, 4, 1);
    // GearInfo holds its gear by shared pointer, so copying it alone would share the data. The
    // preview needs a GearData of its own, or raising its level to 6 would raise the original too;
    // the last expectation guards this.
    gear.gearData->managementID = 12;
    gear.gearData->extraAbilities = {{.value = 3, .abilityType = 1}};
    // A granted but undecided ability is set so that its absence from the preview is a real result
    // and not the default.
    gear.gearData->grantExtraAbility = std::make_shared<RDHTypes::ExtraAbility>();
    const GearInfoPtr next = GearEnpowerRules::CreateLevelUpGearInfo(gear);
    EXPECT_EQ(next->gearData->level, 6);
    EXPECT_EQ(next->gearData->count, 4);
    EXPECT_EQ(next->gearData->limitBreakNum, 0);
    EXPECT_EQ(next->gearData->managementID, 12);
    EXPECT_EQ(next->gearData->extraAbilities.size(), 1U);
    // The undecided ability is dropped while the settled ones are carried over.
    EXPECT_FALSE(next->gearData->grantExtraAbility);
    EXPECT_EQ(gear.gearData->level, 5) << "the gear itself is left alone";
}

TEST(GearEnpowerRules, ItemCountsAddUpByType) {
    // Item 12 is held in two stacks, which must add up to 2 + 1 = 3, with another type between
    // them.
    const std::vector<RDHTypes::DeckItem> items{
        {.itemId = 12, .count = 2}, {.itemId = 1, .count = 5}, {.itemId = 12, .count = 1}};
    // The type of an item comes from this table, so it has to be loaded before anything is
    // counted.
    item_param::Load("1,,鍛錬の砥石,2\n12,,兎破の小槌,3\n");
    EXPECT_EQ(GearEnpowerRules::CountOfType(items, item_param::eType::e_GearLimitBreak), 3);
    EXPECT_EQ(GearEnpowerRules::CountOfType(items, item_param::eType::e_GearEnpower), 5);
    EXPECT_EQ(GearEnpowerRules::CountOfType({}, item_param::eType::e_GearEnpower), 0);
}

// One entry for each kind held, the first owned entry standing for it, and a selection found again by management id
// after any new order.
TEST(GearEnpowerRules, TheListHasOneEntryForEachKindHeldInTheChosenOrder) {
    // Fills just the columns that these orders need: id, level, rank and kind, with the same value
    // in column 4 for all rows.
    const auto row = [](int id, int level, int rank, int kind) {
        return TableLine({{1, std::to_string(id)},
                          {3, std::to_string(level)},
                          {4, "5"},
                          {8, std::to_string(rank)},
                          {9, std::to_string(kind)}});
    };
    // The first two rows are levels 1 and 2 of one gear. Gear 4001001 is in the table but not
    // held, so it must not appear in the list.
    GearParam::Load(row(1001001, 1, 0, 0) + row(1001002, 2, 0, 0) + row(2001001, 1, 3, 6) + row(3001001, 1, 2, 9) +
                    row(4001001, 1, 1, 7));
    const auto gear = [](int id, int level, int managementID, int64_t date) {
        auto held = std::make_shared<GearData>();
        held->gearId = id;
        held->level = level;
        held->managementID = managementID;
        held->getDate = date;
        return held;
    };
    // Gear 1001001 is held twice, as 5 and 6, and entry 5 stands for both because it comes first,
    // though 6 is newer. The date of entry 8 needs more than 32 bits: cut to 32 it would be 0 and
    // sort as the oldest.
    const std::vector<GearPtr> owned{gear(3001001, 1, 7, 30), gear(1001001, 2, 5, 10), gear(1001001, 1, 6, 99),
                                     gear(2001001, 1, 8, int64_t{1} << 40)};
    const auto ids = [&](eGearSortType sort) {
        std::vector<int> managementIDs;
        for (const GearInfoPtr& info : GearEnpowerRules::ListGear(owned, sort)) {
            managementIDs.push_back(info->gearData->managementID);
        }
        return managementIDs;
    };
    // Ids run upwards. Rank runs from high to low, with 3, 2 and 0 giving 8, 7, 5, and the newest
    // date comes first. Kinds run upwards as 0, 6, 9.
    EXPECT_EQ(ids(eGearSortType::eID), (std::vector<int>{5, 8, 7}));
    EXPECT_EQ(ids(eGearSortType::eRank), (std::vector<int>{8, 7, 5}));
    EXPECT_EQ(ids(eGearSortType::eGet), (std::vector<int>{8, 7, 5}));
    EXPECT_EQ(ids(eGearSortType::eKind), (std::vector<int>{5, 8, 7}));
    // Just the front is compared, because the other two entries share level 1 and their order
    // isn't fixed here.
    EXPECT_EQ(ids(eGearSortType::eLevel).front(), 5);
    const auto byRank = GearEnpowerRules::ListGear(owned, eGearSortType::eRank);
    EXPECT_EQ(GearEnpowerRules::IndexOfGear(byRank, 5), 2);
    // Entry 6 is owned but was folded into entry 5, so looking it up gives -1.
    EXPECT_EQ(GearEnpowerRules::IndexOfGear(byRank, 6), -1);
}

// The gauge never divides by a need of 0, which it has before the server answers; the missing value never goes below 0
// and is empty once the used value alone is enough.
TEST(GearGeneration, TheProgressFillsByTheNeedAndNeverBelowZero) {
    using Progress = GearGenerateItemController::Progress;
    struct Case {
        int used, slots, need;
        bool reached;
        float usedFill, withSlotsFill;
        const char* rest;
    };
    // With 60 used, 30 in the slots and a need of 300, the fills are 60 / 300 = 0.2 and 90 / 300 =
    // 0.3, and 210 are missing. Too much in the slots isn't cut off: 460 / 300 stays above 1,
    // while the missing value stops at 0.
    const Case cases[] = {
        {0, 0, 0, true, 0, 0, ""},
        {0, 100, 0, true, 0, 0, ""},
        {60, 30, 300, false, 0.2f, 0.3f, "210"},
        {60, 240, 300, true, 0.2f, 1, "0"},
        {60, 400, 300, true, 0.2f, 460 / 300.0f, "0"},
        {300, 0, 300, true, 1, 1, ""},
    };
    // The three inputs are printed on failure, since the cases have no names.
    for (const Case& c : cases) {
        const Progress progress = GearGenerateItemController::ProgressOf(c.used, c.slots, c.need);
        EXPECT_EQ(progress.reached, c.reached) << c.used << " " << c.slots << " " << c.need;
        EXPECT_FLOAT_EQ(progress.usedFill, c.usedFill) << c.used << " " << c.slots << " " << c.need;
        EXPECT_FLOAT_EQ(progress.withSlotsFill, c.withSlotsFill) << c.used << " " << c.slots << " " << c.need;
        EXPECT_EQ(progress.rest, c.rest) << c.used << " " << c.slots << " " << c.need;
    }
}

}  // namespace
}  // namespace tw
