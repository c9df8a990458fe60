/*
 * Checks how a pressed object's name becomes a slot: BaseIcon is 0, Icon1 to Icon10 give their
 * number, IconGear gives -10, and other names, trailing letters or no object give -1.
 */
#include "game/cards/deck/UnitEditManager.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"

namespace tw {
namespace {

TEST(DeckSlots, SlotIconsAreToldApartByTheirNames) {
    const std::pair<const char*, int> cases[] = {
        {"BaseIcon", 0}, {"Icon1", 1},  {"Icon5", 5},   {"Icon10", 10}, {"Icon11", -1},    {"Icon0", -1},
        {"Icon", -1},    {"IconX", -1}, {"Icon1a", -1}, {"Cell3", -1},  {"IconGear", -10},
    };
    for (const auto& [name, index] : cases) {
        EXPECT_EQ(UnitEditManager::GetPressedUnitIndex(SceneObject::Create(name)), index) << name;
    }
    EXPECT_EQ(UnitEditManager::GetPressedUnitIndex({}), -1) << "no object";
}

}  // namespace
}  // namespace tw
