// The rates screen's lists: which commanders each tab and filter keeps, and how a line reads.
#include <gmock/gmock.h>

#include "game/shop/gacha/GachaRateListController.h"
#include "game/shop/gacha/GachaRateManager.h"

namespace tw {
namespace {

using RateCell = GachaRateListCellController;
using RateList = GachaRateListController;

// Rarity 6 comes three times with both job types mixed, so one tab can show the order as well as
// the filter.
RDHGachaGet_Commander_List Lineup() {
    RDHGachaGet_Commander_List lineup;
    lineup.commanders = {{.id = 1, .rarity = 6, .type = 0}, {.id = 2, .rarity = 4, .type = 1},
                         {.id = 3, .rarity = 6, .type = 1}, {.id = 4, .rarity = 6, .type = 0},
                         {.id = 5, .rarity = 1, .type = 0}, {.id = 6, .rarity = 7, .type = 0}};
    return lineup;
}

std::vector<int> Ids(const std::vector<RDHTypes::GachaCommander>& list) {
    std::vector<int> ids;
    for (const auto& commander : list) ids.push_back(commander.id);
    return ids;
}

TEST(GachaRateList, ATabKeepsItsRarityInTheServersOrderAndTheFilterItsJob) {
    const auto lineup = Lineup();
    // Filter 0 keeps every job. Filters 1 and 2 stand for types 1 and 0, so they are swapped
    // against the job numbers, while 6 maps to 5 without a swap. Filters 0 and 7 both convert to
    // -1, which is no job.
    EXPECT_THAT(Ids(RateList::createList(RateList::RarityOfTab(0), 0, lineup)), testing::ElementsAre(1, 3, 4));
    // The filter lists lancers first, the jobs archers first.
    EXPECT_THAT(Ids(RateList::createList(RateList::RarityOfTab(0), 2, lineup)), testing::ElementsAre(1, 4));
    EXPECT_THAT(Ids(RateList::createList(RateList::RarityOfTab(0), 1, lineup)), testing::ElementsAre(3));
    EXPECT_THAT(Ids(RateList::createList(RateList::RarityOfTab(2), 0, lineup)), testing::ElementsAre(2));
    EXPECT_TRUE(RateList::createList(RateList::RarityOfTab(4), 0, lineup).empty());
    EXPECT_TRUE(RateList::createList(RateList::RarityOfTab(0), 0, {}).empty());
    // A tab number outside the known ones falls back to the rarity of tab 1.
    EXPECT_EQ(RateList::RarityOfTab(9), RateList::RarityOfTab(1));
    EXPECT_EQ(RateList::convertToJobType(0), -1);
    EXPECT_EQ(RateList::convertToJobType(6), 5);
    EXPECT_EQ(RateList::convertToJobType(7), -1);
}

TEST(GachaRateList, ALineReadsItsRarityFrameAndRate) {
    EXPECT_EQ(RateCell::RarityText(4, 1), "SR+");
    EXPECT_EQ(RateCell::RarityText(9, 0), "XXXR");
    EXPECT_EQ(RateCell::RarityText(10, 0), "");
    // Types 0 and 1 change places in the frame name, 5 keeps its number and the unknown 9 takes
    // 00. Rarities 2 and 3 end in a here, 4 and 6 in b.
    EXPECT_EQ(RateCell::JobFrame(0, 3, 0), "card_frame_01_00a");
    EXPECT_EQ(RateCell::JobFrame(1, 4, 1), "card_frame_00_00b");
    EXPECT_EQ(RateCell::JobFrame(5, 6, 0), "card_frame_05_00b");
    EXPECT_EQ(RateCell::JobFrame(9, 2, 0), "card_frame_00_00a");
    // The rate is already in percent, so it is padded to three decimals and not multiplied.
    EXPECT_EQ(RateCell::RateText(1.5f), "1.500%");
    EXPECT_EQ(RateCell::RateText(0.05f), "0.050%");
}

TEST(GachaRateList, TheTabsNarrowWhenTheRTabShows) {
    EXPECT_EQ(GachaRateManager::TabGeometry(true), std::pair(130, 105));
    EXPECT_EQ(GachaRateManager::TabGeometry(false), std::pair(150, 130));
}

}  // namespace
}  // namespace tw
