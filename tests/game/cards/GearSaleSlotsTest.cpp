#include <gtest/gtest.h>

#include "game/cards/gearsale/GearSaleSlots.h"

namespace tw {
namespace {

std::vector<GearPtr> Gear(int n) {
    std::vector<GearPtr> gear;
    for (int i = 0; i < n; ++i) {
        gear.push_back(std::make_shared<GearData>());
        gear.back()->managementID = i + 1;
    }
    return gear;
}

// The slots stay packed in the order of choice: taking one out closes the gap, and an eleventh finds no place.
TEST(GearSaleSlots, StayPackedInTheOrderOfChoice) {
    const std::vector<GearPtr> gear = Gear(11);
    GearSaleSlots slots;
    EXPECT_TRUE(slots.IsEmpty());
    EXPECT_FALSE(slots.Add(nullptr));
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(slots.Add(gear[i]));
    slots.Remove(gear[2]);
    EXPECT_EQ(slots.Filled(), (std::vector<GearPtr>{gear[0], gear[1], gear[3], gear[4]}));
    EXPECT_EQ(slots.At(4), nullptr);
    EXPECT_EQ(slots.FilledCount(), 4);

    slots.Trade(0, 3);
    EXPECT_EQ(slots.At(0), gear[4]);
    slots.Trade(0, 7);
    EXPECT_EQ(slots.At(0), gear[4]);
    // A taken place is replaced; an empty one sends the gear to the first free place.
    slots.Add(gear[5], 1);
    EXPECT_EQ(slots.At(1), gear[5]);
    slots.Add(gear[6], 8);
    EXPECT_EQ(slots.At(4), gear[6]);

    slots.Clear();
    for (int i = 0; i < GearSaleSlots::ICON_NUM; ++i) ASSERT_TRUE(slots.Add(gear[i]));
    EXPECT_FALSE(slots.Add(gear[10]));
    EXPECT_EQ(slots.FilledCount(), GearSaleSlots::ICON_NUM);
}

TEST(GearSaleSlots, ASlotIsNamedIcon1ToIcon10) {
    const std::pair<const char*, int> cases[] = {{"Icon1", 0}, {"Icon10", 9},  {"Icon0", -1}, {"Icon11", -1},
                                                 {"Icon", -1}, {"Icon1a", -1}, {"Gear1", -1}, {"Icon007", -1}};
    for (const auto& [name, index] : cases) EXPECT_EQ(SlotOfIconName(name), index) << name;
}

}  // namespace
}  // namespace tw
