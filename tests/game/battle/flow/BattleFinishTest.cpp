#include <gtest/gtest.h>

#include "game/battle/BattleScreenFixture.h"

namespace tw {
namespace {

using BattleFinishTest = BattleScreenFixture;

// The result can answer again after the finish has begun, when the turns asked for it twice; the finish then starts
// over, and the time-up banner of its first start must not stay over the result window for good.
TEST_F(BattleFinishTest, AFinishBegunAgainTakesTheEndMessageThatStandsOffTheScreen) {
    manager->m_resultReason = GameServer::eBattleResultReason::Timeup;
    manager->SetEndMessageEffect();
    const int first = manager->m_battleEndMessageEffHandler;
    ASSERT_TRUE(manager->IsPlayingEffect(first));

    manager->SetEndMessageEffect();
    Frames(2);
    EXPECT_FALSE(manager->IsPlayingEffect(first)) << "the first banner is gone";
    EXPECT_TRUE(manager->IsPlayingEffect(manager->m_battleEndMessageEffHandler)) << "the second one stands";
}

}  // namespace
}  // namespace tw
