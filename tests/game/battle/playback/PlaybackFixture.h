// A battle that the device's resolver played out, on the battle screen's controller with no window.
#pragma once

#include <gtest/gtest.h>

#include "TurnPlayer.h"
#include "game/rules/turn/Headless.h"
#include "support/MasterData.h"

namespace tw {

class PlaybackFixture : public testing::Test {
protected:
    PlaybackFixture() { LoadMasterData(); }

    Battle& battle() { return player.battle(); }

    /// Plays the seeded battle to its end on the device's resolver; the turns that it recorded.
    int ResolveSeededBattle(int seed) {
        SetUpSeededBattle(battle(), seed);
        HeadlessView view(battle());
        LocalBattle local(battle(), view);
        PlayOut(battle(), local, battle().settings.regulation->turn_max + 5);
        EXPECT_TRUE(view.failure.empty()) << view.failure;
        return battle().turnCount - 1;
    }

    TurnPlayer player;
};

}  // namespace tw
