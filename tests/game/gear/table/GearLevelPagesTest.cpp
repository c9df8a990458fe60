/*
 * Checks the arithmetic of the gear table's sideways pages: which page an offset belongs to, where
 * the dots stand and where each page rests.
 */
#include <gtest/gtest.h>

#include "game/gear/table/GearTableInfoListController.h"

namespace tw {
namespace {

using Pages = GearTableInfoListController;

TEST(GearLevelPagesTest, AnOffsetBelongsToThePageUnderTheMiddle) {
    // A page is 465 wide, so the change comes at 232.5: -700 lies past 697.5 and gives page 2.
    // Offsets beyond either end are held to the first or last page, and no pages give 0.
    struct Case {
        float offset;
        int pages;
        int page;
    } const cases[] = {
        {0, 5, 0},    {120, 5, 0},   {-232.4f, 5, 0}, {-232.5f, 5, 1}, {-600, 5, 1},
        {-700, 5, 2}, {-1860, 5, 4}, {-5000, 5, 4},   {-2325, 6, 5},   {-300, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Pages::PageOfOffset(c.offset, c.pages), c.page) << c.offset;
}

TEST(GearLevelPagesTest, TheDotsAreCentredTwentyApart) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Pages::DotX(i, 5), -40 + 20 * i);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Pages::DotX(i, 6), -50 + 20 * i);
    EXPECT_EQ(Pages::DotX(0, 1), 0);
}

TEST(GearLevelPagesTest, EveryPageRestsAtItsOwnFittingPosition) {
    for (int page = 0; page < static_cast<int>(Pages::FITTING_POSITIONS.size()); ++page) {
        EXPECT_EQ(Pages::FITTING_POSITIONS[static_cast<size_t>(page)], -Pages::PANEL_WIDTH * static_cast<float>(page));
        EXPECT_EQ(Pages::PageOfOffset(Pages::FITTING_POSITIONS[static_cast<size_t>(page)], 11), page);
    }
}

}  // namespace
}  // namespace tw
