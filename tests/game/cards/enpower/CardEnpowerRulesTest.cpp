/*
 * Checks the rules for feeding material cards to a base card: the slots that hold the materials,
 * the level forecast, the automatic choice, the lock at the cap and the filter of the card list.
 * The fixture replaces the master tables with small ones in which each level takes 100 experience
 * and the cap is 10, so expected levels can be worked out by hand. Cards are built by Card, and
 * the management id tells apart two cards of the same kind. The slots are passed into the rules,
 * which read them or, in the automatic choice, fill them.
 */
#include "game/cards/enpower/CardEnpowerRules.h"

#include <gtest/gtest.h>

#include "game/master/CardGrowthParams.h"
#include "support/TableText.h"

namespace tw {
namespace {

// An N lancer that gives experience as material, an R and an HR of the same kind, and the limit-break key.
constexpr int kN = 1000, kR = 2000, kHr = 3000;

class EnpowerRulesTest : public testing::Test {
protected:
    EnpowerRulesTest() {
        const auto card = [](int id, int rarity) {
            return TableLine({{0, "x"},
                              {1, std::to_string(id)},
                              {5, std::to_string(rarity)},
                              {6, "5"},
                              {11, "99"},
                              {30, "1"},
                              {44, "100"}});
        };
        CardParam::Load(card(kN, 0) + card(kR, 2) + card(kHr, 3) + card(CardParam::kLimitBreakKey, 0));
        // Every rarity: cap 10 before limit breaks, 20 after; level table 1, 100 experience a level.
        std::string evolution;
        // The keys 1 to 4 lie one above the rarities 0 to 3.
        for (int key = 1; key <= 4; ++key) {
            evolution += TableLine({{2, std::to_string(key)}, {3, "10"}, {4, "20"}, {28, "10"}, {29, "1"}});
        }
        CardEvolutionParam::Load(evolution);
        std::string levels;
        // Level n starts at (n - 1) x 100 experience in total: level 3 at 200, level 10 at 900.
        for (int level = 1; level <= 20; ++level) {
            levels += "," + std::to_string((level - 1) * 100) + ",100,1," + std::to_string(level) + "\n";
        }
        CardLevelParam::Load(levels);
    }

    // exp is the running total, not the part gained within the level, so it has to fit lv: a level
    // 3 card needs at least 200. The default of 0 fits level 1 only.
    static CardPtr Card(int id, int lv, int manageId, int exp = 0) {
        auto card = std::make_shared<CardData>();
        card->cardID = id;
        card->lv = lv;
        card->exp = exp;
        card->managementID = manageId;
        return card;
    }
};

TEST_F(EnpowerRulesTest, SlotsStayAPrefixAndGoByIdentity) {
    // The slots go from a to a, b; then c takes a's place, and a comes back as the third: c, b, a.
    // That is full, so d is refused.
    EnpowerMaterialSlots slots(3);
    const CardPtr a = Card(kN, 1, 1), b = Card(kN, 1, 2), c = Card(kN, 1, 3), d = Card(kN, 1, 4);
    EXPECT_TRUE(slots.Add(a));
    EXPECT_TRUE(slots.Add(b, 2)) << "an empty slot asked for fills the first empty one";
    EXPECT_EQ(slots.At(1), b);
    EXPECT_TRUE(slots.Add(c, 0)) << "a filled slot asked for is replaced";
    EXPECT_EQ(slots.At(0), c);
    EXPECT_TRUE(slots.Add(a));
    EXPECT_FALSE(slots.Add(d));
    slots.Remove(std::make_shared<CardData>(*b));
    EXPECT_EQ(slots.FilledCount(), 3) << "a copy is not the card in the slot";
    // Removing the first card moves the others up, which leaves b and a in front and the last slot
    // empty.
    slots.Remove(c);
    EXPECT_EQ(slots.ManageIds(), (std::vector<int>{2, 1}));
    EXPECT_EQ(slots.At(2), nullptr);
}

TEST_F(EnpowerRulesTest, NextLevelStopsAtThePresentCap) {
    // 200 + 99 is one short of the 300 that level 4 starts at, and 200 + 100 reaches it. 5000
    // would pass the end of the table but stops at the cap.
    const CardPtr base = Card(kN, 3, 1, 200);
    EXPECT_EQ(EnpowerRules::GetBaseMaxLv(*base), 10);
    EXPECT_EQ(EnpowerRules::CalcNextLevel(*base, 0), 3);
    EXPECT_EQ(EnpowerRules::CalcNextLevel(*base, 99), 3);
    EXPECT_EQ(EnpowerRules::CalcNextLevel(*base, 100), 4);
    EXPECT_EQ(EnpowerRules::CalcNextLevel(*base, 5000), 10);
    // One limit break lifts the cap from 10 to 15, not at once to the 20 of the table.
    base->limitBreakNum = 1;
    EXPECT_EQ(EnpowerRules::CalcNextLevel(*base, 5000), 15);
}

// The warning goes by the master rarity: an aroused card or a key whose cost reads as no rarity still warns.
TEST_F(EnpowerRulesTest, RareMaterialIsFoundByItsMasterRarity) {
    EnpowerMaterialSlots slots(2);
    const CardPtr rare = Card(kHr, 1, 2);
    rare->arousal = 1;
    rare->cost = 999;
    slots.Add(Card(kN, 1, 1));
    EXPECT_FALSE(slots.ContainsRarity(2));
    slots.Add(rare);
    // The card's rarity is 3 and asking for 2 finds it too, so the argument is a lower bound.
    EXPECT_TRUE(slots.ContainsRarity(2));
    EXPECT_TRUE(slots.ContainsRarity(3));
}

TEST_F(EnpowerRulesTest, AutomaticChoiceSkipsWhatMayNotBeSpentAndStopsAtTheCap) {
    const CardPtr base = Card(kN, 1, 1);
    const CardPtr favourite = Card(kN, 1, 2), inDeck = Card(kN, 1, 3), high = Card(kN, 2, 4), rare = Card(kR, 1, 5);
    favourite->isFavorite = true;
    // The five cards that must be passed over stand first, the base itself among them, so a rule
    // that let one through would put it in slot 0 ahead of card 10.
    std::vector<CardPtr> candidates{base, favourite, inDeck, high, rare};
    for (int id = 10; id < 30; ++id) candidates.push_back(Card(kN, 1, id));
    EnpowerMaterialSlots slots(10);
    // The deck holds a copy, so deck cards have to be recognised by management id, unlike the
    // slots, which go by pointer.
    const int placed = EnpowerRules::AutoChoose(base, candidates, {std::make_shared<CardData>(*inDeck)},
                                                EnpowerRules::kDefaultAutoOptions, {}, slots);
    // The choice stops at the card that passes level 10's 900 experience.
    const int each = candidates.back()->GetEnpowerExp(base->Param()->m_JobType);
    // The next line divides by this value.
    ASSERT_GT(each, 0);
    // The number of cards is 900 / each rounded up, at most the ten slots: 150 a card gives 6, 50
    // a card would need 18 and gives 10.
    EXPECT_EQ(placed, std::min(10, (900 + each - 1) / each));
    EXPECT_EQ(slots.At(0)->managementID, 10);
    EXPECT_FALSE(slots.Holds(rare));
    EXPECT_FALSE(slots.Holds(high));

    EnpowerRules::AutoOptions options = EnpowerRules::kDefaultAutoOptions;
    // The options work in pairs, one for level and one for rarity, and pressing one clears its
    // partner.
    EnpowerRules::PressAutoOption(options, EnpowerRules::eAnyLevel);
    EnpowerRules::PressAutoOption(options, EnpowerRules::eRarity2);
    EXPECT_EQ(options, (EnpowerRules::AutoOptions{false, true, true, false}));
    EnpowerRules::PressAutoOption(options, EnpowerRules::eAnyLevel);
    EXPECT_EQ(options, (EnpowerRules::AutoOptions{false, true, true, false})) << "the set one of the pair stays";
    // The earlier choice is replaced, not added to. With no deck given, inDeck is free to be
    // spent, while the base and the favourite are still skipped, so the next three candidates come
    // in list order.
    EnpowerRules::AutoChoose(base, candidates, {}, options, {}, slots);
    EXPECT_EQ(slots.At(0), inDeck);
    EXPECT_EQ(slots.At(1), high);
    EXPECT_EQ(slots.At(2), rare);

    const CardPtr atBreak = Card(kN, 10, 1, 900);
    EXPECT_EQ(EnpowerRules::AutoChoose(atBreak, candidates, {}, options, {.limitBreak = true}, slots), 1)
        << "a limit break takes one card of its own kind";
}

TEST_F(EnpowerRulesTest, TheLockFollowsTheMaterialsAndTheMode) {
    // One point below the 900 of level 10, so a single material decides whether the cap is
    // reached.
    const CardPtr base = Card(kN, 9, 1, 899);
    EnpowerMaterialSlots slots(2);
    EXPECT_FALSE(EnpowerRules::IsMaxLevelBaseCard(base, slots, {}));
    slots.Add(Card(kN, 1, 2));
    EXPECT_TRUE(EnpowerRules::IsMaxLevelBaseCard(base, slots, {})) << "one more point reaches the cap";
    EXPECT_FALSE(EnpowerRules::IsMaxLevelBaseCard(base, slots, {.limitBreak = true}));
    EXPECT_FALSE(EnpowerRules::IsMaxLevelBaseCard(nullptr, slots, {}));
}

TEST_F(EnpowerRulesTest, TheListOffersKeysOnlyAtALimitBreak) {
    const CardPtr base = Card(kN, 10, 1, 900);
    // The filter takes the card by reference, so these are copies that outlive the pointers they
    // came from.
    const CardData key = *Card(CardParam::kLimitBreakKey, 1, 2), same = *Card(kN, 1, 3), other = *Card(kR, 1, 4);
    const auto offered = [&](const CardData& card, const EnpowerModes& modes) {
        return EnpowerRules::IsFilterEnpowerCardList(CardEnpowerPage::eEnpower, base, modes, card);
    };
    EXPECT_TRUE(offered(key, {.limitBreak = true}));
    EXPECT_TRUE(offered(same, {.limitBreak = true}));
    EXPECT_FALSE(offered(other, {.limitBreak = true}));
    EXPECT_FALSE(offered(key, {}));
    EXPECT_TRUE(offered(other, {}));
}

}  // namespace
}  // namespace tw
