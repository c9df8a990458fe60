/*
 * Checks how a deck's followers are chosen within a cost limit. Each test puts a leader on a page
 * and builds a pool of cards; Compose spends what the leader's cost leaves of the limit on the
 * chosen parameter and returns the followers, or no value when there is nothing to work with.
 * WriteFollowers then puts such a result behind the leader.
 */
#include "game/cards/UnitEditAutoCompose.h"

#include <gmock/gmock.h>

#include "support/TableText.h"

namespace tw {
namespace {

using Type = UnitEditAutoCompose::eAutoSelectParamType;

constexpr int kN = 1000, kHN = 5000, kR = 2000, kSR = 3000, kUR = 4000;
constexpr int kCostMax = 60;

class AutoCompose : public testing::Test {
protected:
    AutoCompose() {
        std::string rows;
        for (const auto& [id, rarity] : {std::pair{kN, 0}, {kHN, 1}, {kR, 2}, {kSR, 4}, {kUR, 6}}) {
            rows += TableLine({{0, "x"}, {1, std::to_string(id)}, {5, std::to_string(rarity)}});
        }
        CardParam::Load(rows);
        CardParam::SetArousalCostOffset(7);
    }

    // Each card also joins the pool, leaders included, in the order of the calls. Soldiers are
    // 1000 minus attack, so the two parameters rank the cards in opposite order.
    CardPtr Card(int managementID, int commander, int cost, int attack) {
        auto card = std::make_shared<CardData>();
        card->managementID = managementID;
        card->cardID = commander;
        card->cost = cost;
        card->attack = attack;
        card->soldier = 1000 - attack;
        cards.push_back(card);
        return card;
    }

    static std::vector<int> Ids(const std::optional<std::vector<CardPtr>>& lineUp) {
        std::vector<int> ids;
        for (const CardPtr& card : lineUp.value()) ids.push_back(card->managementID);
        return ids;
    }

    std::vector<CardPtr> cards;
};

// The leader leaves 60 - 20 = 40. The four cheap cards cost 27, so dropping only the SR of 16
// would free 29, one short of the UR's 30. With the UR in, 10 are left: card 4 takes 7 and card 2
// takes 2. Card 9 would fit with the highest attack, but its commander is in the other deck.
TEST_F(AutoCompose, TradesWeakMembersForAStrongOneAndFillsWhatStillFits) {
    const CardPtr leader = Card(1, kSR, 20, 0);
    const CardPtr elsewhere = Card(9, kHN, 4, 999);
    Card(2, kN, 2, 10);
    Card(3, kN, 2, 5);
    Card(4, kR, 7, 50);
    Card(5, kSR, 16, 100);
    Card(6, kUR, 30, 300);
    const CardDecks pages{{leader, nullptr, nullptr, nullptr, nullptr, nullptr},
                          {elsewhere, nullptr, nullptr, nullptr, nullptr, nullptr}};
    const auto lineUp = UnitEditAutoCompose::Compose(pages, 0, cards, kCostMax, Type::Attack);
    // The greedy pass takes 2, 3, 4 and 5; the UR replaces all four, and the fill adds what fits the 10 left.
    EXPECT_THAT(Ids(lineUp), testing::ElementsAre(6, 4, 2));
    int total = leader->cost;
    for (const CardPtr& card : *lineUp) total += card->cost;
    EXPECT_LE(total, kCostMax);

    const auto bySoldiers = UnitEditAutoCompose::Compose(pages, 0, cards, kCostMax, Type::Soldier);
    // The UR's 700 soldiers do not make up for the 3835 of the four together, so no trade happens.
    EXPECT_THAT(Ids(bySoldiers), testing::ElementsAre(5, 4, 3, 2)) << "the commander of another deck is never taken";
}

TEST_F(AutoCompose, NeedsALeaderWithACostAndABudget) {
    Card(2, kN, 2, 10);
    const auto compose = [&](CardPtr leader, int costMax) {
        const CardDecks pages{{nullptr, leader, nullptr, nullptr, nullptr, nullptr}};
        return UnitEditAutoCompose::Compose(pages, 0, cards, costMax, Type::Attack);
    };
    // No value and an empty list are different results: a budget of 0 gives the first, a budget of
    // 1 the second.
    EXPECT_FALSE(compose(nullptr, kCostMax));
    EXPECT_FALSE(compose(CardData::Empty(), kCostMax)) << "a blank record costs nothing";
    EXPECT_FALSE(compose(Card(1, kSR, 60, 0), kCostMax));
    EXPECT_TRUE(compose(Card(1, kSR, 59, 0), kCostMax).value().empty())
        << "a budget of 1 fits no commander, so the followers are emptied";
    // The pool still holds the leaders of the calls above, all far over the budget of 3.
    EXPECT_THAT(Ids(compose(Card(1, kSR, 57, 0), kCostMax)), testing::ElementsAre(2));
}

TEST_F(AutoCompose, WritesFollowersAndEmptiesTheRest) {
    const CardPtr leader = Card(1, kSR, 20, 0);
    std::vector<CardPtr> page{leader, Card(2, kN, 2, 1), Card(3, kN, 2, 1), nullptr, Card(4, kN, 2, 1), nullptr};
    // Card 3 moves up to the first place behind the leader, and the old followers are cleared,
    // even the one beyond the gap.
    UnitEditAutoCompose::WriteFollowers(page, {cards[2]});
    EXPECT_THAT(page, testing::ElementsAre(leader, cards[2], nullptr, nullptr, nullptr, nullptr));
}

}  // namespace
}  // namespace tw
