#include <gtest/gtest.h>

#include "game/battle/playback/GenericSteps.h"
#include "game/battle/rules/RulesFixture.h"

namespace tw {
namespace {

using GenericStepsTest = RulesFixture;

int Picture(int cardID) {
    return CardParam::Get(cardID)->m_CardTextureID;
}

TEST_F(GenericStepsTest, TheBundleListNamesEachPictureOnceInTheOrderMet) {
    BattleUnit& first = AddUnit(BattleUtil::eCorps::East, 1000, {1, 1});
    first.deckCards = {{.cardId = 1000}, {.cardId = 8000}, {.cardId = 0}, {.cardId = 1000}};
    BattleUnit& second = AddUnit(BattleUtil::eCorps::West, 10000, {5, 5});
    second.deckCards = {{.cardId = 10000}, {.cardId = 8000}};
    const std::vector<int> list = PROC_CardABLoading::BundleList({&first, &second});
    EXPECT_EQ(list, (std::vector<int>{Picture(1000), Picture(8000), Picture(10000)}));
    EXPECT_TRUE(PROC_CardABLoading::BundleList({}).empty());
}

}  // namespace
}  // namespace tw
