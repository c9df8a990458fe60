#include <gmock/gmock.h>

#include <bit>
#include <map>

#include "game/master/ConnectChip.h"

namespace tw {
namespace {

/// The filled shapes with every full flag that selects them, as the game's six tables list them by bit count.
const std::map<eConnectChipItem, std::vector<int>>& FilledShapeKeys() {
    using enum eConnectChipItem;
    static const std::map<eConnectChipItem, std::vector<int>> kKeys = {
        {eRT_RT, {41, 57, 105, 121, 169, 185, 233, 249}},
        {eLB_LB, {70, 86, 102, 118, 198, 214, 230, 246}},
        {eRB_RB, {138, 154, 170, 186, 202, 218, 234, 250}},
        {eLT_LT, {21, 53, 85, 117, 149, 181, 213, 245}},
        {eRTB_RTRB, {171, 187, 235, 251}},
        {eRTB_RT, {43, 59, 107, 123}},
        {eRTB_RB, {139, 155, 203, 219}},
        {eLTB_LTLB, {87, 119, 215, 247}},
        {eLTB_LT, {23, 55, 151, 183}},
        {eLTB_LB, {71, 103, 199, 231}},
        {eRLT_LTRT, {61, 125, 189, 253}},
        {eRLT_LT, {29, 93, 157, 221}},
        {eRLT_RT, {45, 109, 173, 237}},
        {eRLB_LBRB, {206, 222, 238, 254}},
        {eRLB_LB, {78, 94, 110, 126}},
        {eRLB_RB, {142, 158, 174, 190}},
        {eRLTB_LTRTLBRB, {255}},
        {eRLTB_LTRTRB, {191}},
        {eRLTB_LTLBRB, {223}},
        {eRLTB_RTLBRB, {239}},
        {eRLTB_LTRTLB, {127}},
        {eRLTB_RTRB, {175}},
        {eRLTB_LBRB, {207}},
        {eRLTB_LTLB, {95}},
        {eRLTB_LTRT, {63}},
        {eRLTB_LTRB, {159}},
        {eRLTB_RTLB, {111}},
        {eRLTB_RB, {143}},
        {eRLTB_LB, {79}},
        {eRLTB_LT, {31}},
        {eRLTB_RT, {47}},
    };
    return kKeys;
}

// The rule that the slant chip follows must pick exactly the tables' keys, and nothing for any other flag: 4, 20,
// 36, 26, 8 and 1 keys of three to eight bits.
TEST(ConnectChips, TheSlantRuleSelectsExactlyTheKeysOfTheSixTables) {
    std::map<int, eConnectChipItem> expected;
    for (const auto& [chip, keys] : FilledShapeKeys()) {
        for (const int key : keys) expected.emplace(key, chip);
    }
    std::map<int, int> keysByBits;
    for (int flag = 0; flag < 256; ++flag) {
        const std::optional<eConnectChipItem> chip = ConnectChip::SlantChip(flag);
        const auto entry = expected.find(flag);
        if (entry == expected.end()) {
            EXPECT_FALSE(chip) << flag;
            continue;
        }
        EXPECT_EQ(chip, entry->second) << flag;
        ++keysByBits[std::popcount(static_cast<unsigned>(flag))];
    }
    EXPECT_EQ(keysByBits, (std::map<int, int>{{3, 4}, {4, 20}, {5, 36}, {6, 26}, {7, 8}, {8, 1}}));
}

}  // namespace
}  // namespace tw
