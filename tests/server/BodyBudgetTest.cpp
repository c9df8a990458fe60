#include "server/http/BodyBudget.h"

#include <gmock/gmock.h>

namespace tw::Server {
namespace {

// A peer's budget holds back only that peer's bodies, and a body that it gives back wakes only the bodies of that
// peer; the budget of all holds back every peer's, and a body given back by any wakes them all.
TEST(BodyBudget, HoldsBackABodyPastEitherBudgetUntilTheBytesThatMakeRoomAreGivenBack) {
    BodyBudget budget(10, 25);
    std::vector<std::string> woken;
    const auto waiter = [&](std::string name) { return [&woken, name] { woken.push_back(name); }; };

    EXPECT_TRUE(budget.Take("a", 6, waiter("a1")));
    EXPECT_TRUE(budget.Take("a", 4, waiter("a2")));
    EXPECT_FALSE(budget.Take("a", 1, waiter("a3"))) << "past a's budget";
    EXPECT_TRUE(budget.Take("b", 10, waiter("b1"))) << "a's budget holds back only a";
    EXPECT_FALSE(budget.Take("c", 6, waiter("c1"))) << "past the budget of all";
    EXPECT_EQ(budget.HeldInAll(), 20U);

    budget.Give("b", 10);
    EXPECT_THAT(woken, testing::ElementsAre("c1")) << "a waits for a's own bytes";
    budget.Give("a", 4);
    EXPECT_THAT(woken, testing::ElementsAre("c1", "a3"));
    EXPECT_TRUE(budget.Take("a", 1, waiter("a3")));
    EXPECT_EQ(budget.HeldInAll(), 7U);
}

// A body longer than a peer's whole budget is still read, alone, so that no body waits for ever.
TEST(BodyBudget, GivesALongBodyItsLengthWhileItsPeerHoldsNothing) {
    BodyBudget budget(10, 100);
    EXPECT_TRUE(budget.Take("a", 40, [] {}));
    EXPECT_FALSE(budget.Take("a", 40, [] {}));
    budget.Give("a", 40);
    EXPECT_EQ(budget.HeldInAll(), 0U);
    EXPECT_TRUE(budget.Take("a", 40, [] {}));
}

}  // namespace
}  // namespace tw::Server
