// The battle screen loaded on its own, for the tests of what it shows and plays.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/Ref.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "support/MasterData.h"
#include "support/TemporaryFolder.h"
#include "widgets/Driving.h"

namespace tw {

/// The battle screen with the game's tables and nothing on its board; the player's records and saves are kept in a
/// folder of the test's own.
struct BattleScreenFixture : testing::Test, Driving {
    BattleScreenFixture() : BattleScreenFixture([] {}) {}
    /// `beforeLoad` readies what the screen reads as it loads, such as the battle it was entered for.
    explicit BattleScreenFixture(const std::function<void()>& beforeLoad) {
        LoadMasterData();
        UserDataManager::Create();
        Paths::SetData(folder.Path());
        Settings::Set("save_key", "testkey!");
        SystemDataManager::Create();
        LocalSaveDataManager::Create();
        beforeLoad();
        Scenes::Load("BattleMaster");
        Frames();
        manager = BattleMainManager::Instance();
    }
    ~BattleScreenFixture() override {
        World::Clear();
        Paths::SetData("");
        Settings::Reset();
    }

    TemporaryFolder folder;
    Ref<BattleMainManager> manager;
};

}  // namespace tw
