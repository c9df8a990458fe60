/*
 * Checks the rules for selling cards: the cautions shown before a sale, the automatic choice, the
 * progress towards a wanted amount, and what happens to a card dragged out of its slot. The chosen
 * cards sit in the same EnpowerMaterialSlots that strengthening uses, and the automatic choice
 * takes the same options. The fixture loads two cards that differ only in id and rarity, so a
 * difference in outcome between them comes from the rarity alone.
 */
#include "game/cards/sale/CardSaleRules.h"

#include <gtest/gtest.h>

#include "game/master/CardGrowthParams.h"
#include "game/master/LevelParam.h"
#include "support/TableText.h"

namespace tw {
namespace {

using Caution = CardSaleRules::eCaution;

// An N that sells for 100 rice and 10 battle points, and an R that sells for the same.
constexpr int kNormalCard = 1000, kRareCard = 2000;

class SaleRulesTest : public testing::Test {
protected:
    SaleRulesTest() {
        const auto card = [](int id, int rarity) {
            return TableLine({{0, "x"},
                              {1, std::to_string(id)},
                              {5, std::to_string(rarity)},
                              {6, "5"},
                              {11, "99"},
                              {30, "1"},
                              {45, "100"},
                              {46, "10"}});
        };
        CardParam::Load(card(kNormalCard, 0) + card(kRareCard, 2));
        CardEvolutionParam::Load(TableLine({{2, "1"}, {3, "10"}, {4, "20"}}) +
                                 TableLine({{2, "3"}, {3, "10"}, {4, "20"}}));
    }

    static CardPtr Card(int id, int lv, int manageId) {
        auto card = std::make_shared<CardData>();
        card->cardID = id;
        card->lv = lv;
        card->managementID = manageId;
        return card;
    }
};

// Rice is held up to food_max, so passing that cap is what loses rice; the coin cap is another matter.
TEST_F(SaleRulesTest, CautionsComeInTurnAndRiceGoesByItsOwnCap) {
    EnpowerMaterialSlots slots(10);
    slots.Add(Card(kNormalCard, 1, 1));
    // Taken while one card is in the slots, so both values are for a single card even after the
    // second is added.
    const int price = CardSaleRules::TotalsOf(slots).rice;
    const int points = CardSaleRules::TotalsOf(slots).battlePoint;
    ASSERT_GT(price, 0);
    LevelRow level;
    level.food_max = 1000;
    // Set so low that a rule looking at this cap instead of food_max would warn at the first
    // check.
    level.trade_max = 1;
    level.battle_point_max = 500;
    EXPECT_TRUE(CardSaleRules::CautionsOf(slots, 1000 - price, 0, &level).empty()) << "reaching a cap exactly is fine";
    // One unit over: at a price of 100, holding 900 ends on the cap of 1000 and holding 901 ends
    // on 1001.
    EXPECT_EQ(CardSaleRules::CautionsOf(slots, 1001 - price, 0, &level), std::vector{Caution::eRice});
    slots.Add(Card(kRareCard, 1, 2));
    // Two cards now pay twice the points, so 500 - points ends at 500 + points, over the cap. The
    // order of the list is part of what is checked.
    EXPECT_EQ(CardSaleRules::CautionsOf(slots, 1000, 500 - points, &level),
              (std::vector{Caution::eRice, Caution::eBattlePoint, Caution::eRare}));
    EXPECT_EQ(CardSaleRules::CautionsOf(slots, 0, 0, &level), std::vector{Caution::eRare});
}

TEST_F(SaleRulesTest, AutomaticChoiceFillsUpToTheSlotsAndSkipsWhatIsProtected) {
    std::vector<CardPtr> candidates;
    for (int id = 1; id <= 14; ++id) candidates.push_back(Card(kNormalCard, 1, id));
    candidates[0]->isFavorite = true;
    // The list now runs 1, 2, 99, 98, 3, 4 and so on. Four of the sixteen cards are barred, which
    // leaves twelve for ten slots, with card 3 the first that may go.
    candidates.insert(candidates.begin() + 2, Card(kRareCard, 1, 99));
    candidates.insert(candidates.begin() + 3, Card(kNormalCard, 5, 98));
    EnpowerMaterialSlots slots(10);
    // The deck card is a new object that shares only its values with candidate 2, so the match
    // goes by management id.
    EXPECT_EQ(
        CardSaleRules::AutoChoose(candidates, {Card(kNormalCard, 1, 2)}, EnpowerRules::kDefaultAutoOptions, slots), 10);
    EXPECT_EQ(slots.At(0)->managementID, 3) << "the favourite and the deck card are skipped";
    EXPECT_FALSE(slots.Holds(candidates[2]));
    EXPECT_FALSE(slots.Holds(candidates[3]));
}

TEST_F(SaleRulesTest, ProgressCountsTheChosenCardsAndNeverDividesByZero) {
    EnpowerMaterialSlots slots(10);
    const CardPtr card = Card(kNormalCard, 1, 1);
    slots.Add(card);
    const int value = card->GetSellPrice();
    // remaining counts the chosen card but the bar does not: with a card worth 100, 1000 - 100 -
    // 100 = 800 remain while the bar stays at 100 / 1000.
    const CardSaleRules::Progress some = CardSaleRules::ProgressOf(100, 1000, slots);
    EXPECT_EQ(some.remaining, 900 - value);
    EXPECT_FLOAT_EQ(some.bar, 0.1f);
    EXPECT_FALSE(some.complete);
    EXPECT_TRUE(CardSaleRules::ProgressOf(1000 - value, 1000, slots).complete);
    // A target of zero would make the bar 0 / 0; it counts as reached, with a full bar.
    const CardSaleRules::Progress none = CardSaleRules::ProgressOf(0, 0, slots);
    EXPECT_TRUE(none.complete);
    EXPECT_EQ(none.bar, 1);
}

TEST_F(SaleRulesTest, ACardDraggedOutOfItsSlotSwapsLeavesOrStaysByWhatLiesUnderTheFinger) {
    using Drop = CardSaleRules::eSlotDrop;
    const struct {
        // No value means nothing lies under the finger, which is not the same as an object with an
        // empty name: the first keeps the card, the second removes it.
        std::optional<std::string> target;
        Drop drop;
    } cases[] = {
        {std::nullopt, Drop::eStay}, {"Icon1", Drop::eStay},   {"Icon2", Drop::eSwap},    {"Icon10", Drop::eSwap},
        {"Icon11", Drop::eRemove},   {"Cell3", Drop::eRemove}, {"Icon1a", Drop::eRemove}, {"", Drop::eRemove},
    };
    // Icon names count from one and slots from zero, so "Icon1" is slot 0 itself and the card
    // stays. "Icon11" is past the last slot, and "Icon1a" is not a slot name although it starts
    // like one; both remove the card.
    for (const auto& c : cases) EXPECT_EQ(CardSaleRules::DropOfSlot(0, c.target), c.drop) << c.target.value_or("none");

    // A swap with an empty slot changes nothing, so the filled slots stay a prefix.
    EnpowerMaterialSlots slots(CardSaleRules::ICON_NUM);
    const CardPtr a = Card(kNormalCard, 1, 1), b = Card(kRareCard, 1, 2);
    slots.Add(a);
    slots.Add(b);
    slots.Trade(0, 1);
    EXPECT_EQ(slots.At(0), b);
    EXPECT_EQ(slots.At(1), a);
    slots.Trade(0, 5);
    EXPECT_EQ(slots.At(0), b);
    EXPECT_EQ(slots.At(5), nullptr);
}

}  // namespace
}  // namespace tw
