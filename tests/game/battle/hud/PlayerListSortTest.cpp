/*
 * Checks the order the player list gives its units under several keys, and the label that belongs
 * to a key. The fixture joins the names of the sorted units into one string, so an expected order
 * reads as letters; the label test needs no units and asks for the text directly.
 */
#include <gtest/gtest.h>

#include "game/battle/hud/PlayerListSort.h"
#include "game/rules/turn/RulesFixture.h"

namespace tw {
namespace {

class PlayerListSortTest : public RulesFixture {
protected:
    // Takes the vector by value, so each check sorts afresh from the caller's order.
    std::string Order(std::vector<BattleUnit*> units, PlayerListSort::eSortState state) {
        PlayerListSort::Sort(units, state);
        std::string names;
        for (const BattleUnit* unit : units) names += unit->userName;
        return names;
    }
};

TEST_F(PlayerListSortTest, EachKeyOrdersTheUnitsAndBuildingsComeLastByCard) {
    using PlayerListSort::eSortState;
    BattleUnit& a = AddUnit(BattleUtil::eCorps::East, 2000, {1, 1});
    BattleUnit& b = AddUnit(BattleUtil::eCorps::East, 2000, {2, 2});
    BattleUnit& gate = AddUnit(BattleUtil::eCorps::East, 2000, {3, 3});
    a.userName = "A", b.userName = "B", gate.userName = "G";
    gate.UnitType = eUnitType::Gate;
    a.userLv = 10, b.userLv = 30, gate.userLv = 20;
    a.attack = 100, b.attack = 150, gate.attack = 120;
    a.GetStatusChange().atk = 2;  // 200, while B's 0.5 is no factor in the row but halves it in the sort
    b.GetStatusChange().atk = 0.5f;
    const std::vector<BattleUnit*> units{&gate, &a, &b};
    // Highest first, 30, 20, 10: by level the gate is ranked like the others.
    EXPECT_EQ(Order(units, eSortState::Level), "BGA");
    // With the factors A has 200, G 120 and B 75; the raw attacks would give BGA.
    EXPECT_EQ(Order(units, eSortState::Attack), "AGB");
    EXPECT_EQ(Order(units, eSortState::Rarity).back(), 'G') << "a building has no card row";
    EXPECT_EQ(Order(units, eSortState::Family).back(), 'G');
    // Get and the value 16 leave the units as passed in.
    EXPECT_EQ(Order(units, eSortState::Get), "GAB");
    EXPECT_EQ(Order(units, static_cast<eSortState>(16)), "GAB");
}

TEST(PlayerListSortLabels, AnUnknownKeyReadsAsTheLevelOrder) {
    // 16 reads as the level order here, although Sort leaves its units in their given order.
    for (const int key : {-1, 11, 12, 16, 99}) {
        EXPECT_STREQ(PlayerListSort::GetSortTypeLabel(static_cast<PlayerListSort::eSortState>(key)), "城主Lv") << key;
    }
    EXPECT_STREQ(PlayerListSort::GetSortTypeLabel(PlayerListSort::eSortState::Name), "50音順");
}

}  // namespace
}  // namespace tw
