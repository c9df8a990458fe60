/*
 * Checks how a job number and a high flag become a sprite name: jobs 0 and 1 trade frame numbers
 * 01 and 00, job 5 keeps 05, and -1 and 6 give an empty name.
 */
#include "game/cards/UnitUtil.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

TEST(UnitUtil, JobMarksKeepTheirSwappedFrameNumbersAndNoJobHasNone) {
    EXPECT_EQ(UnitUtil::JobIconName(0, false), "UI_iconframe_01_00a") << "archer";
    EXPECT_EQ(UnitUtil::JobIconName(1, true), "UI_iconframe_00_00b") << "lancer, high";
    EXPECT_EQ(UnitUtil::JobIconName(5, false), "UI_iconframe_05_00a");
    EXPECT_EQ(UnitUtil::JobIconName(-1, false), "");
    EXPECT_EQ(UnitUtil::JobIconName(6, true), "") << "the buildings of a battle have no job mark";
}

}  // namespace
}  // namespace tw
