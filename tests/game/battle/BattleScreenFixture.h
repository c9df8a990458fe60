// The battle screen loaded on its own, for the tests of what it shows and plays.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/Ref.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIcon.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/data/UserDataManager.h"
#include "support/FreshLord.h"
#include "widgets/Driving.h"

namespace tw {

/// The battle screen with the game's tables and nothing on its board; the player's records and saves are kept in a
/// folder of the test's own.
struct BattleScreenFixture : testing::Test, Driving {
    BattleScreenFixture() : BattleScreenFixture([] {}) {}
    /// `beforeLoad` readies what the screen reads as it loads, such as the battle it was entered for.
    explicit BattleScreenFixture(const std::function<void()>& beforeLoad) {
        beforeLoad();
        Scenes::Load("BattleMaster");
        Frames();
        manager = BattleMainManager::Instance();
    }
    ~BattleScreenFixture() override { World::Clear(); }

    /// The game's cameras, loaded before the screen as in the game: a display root without one would bring a camera of
    /// its own, in front of the rest. `extra` is more of the scene to load with them.
    static void LoadGameCameras(const std::string& extra = "") {
        Scenes::LoadText("Cameras", R"(
            <Camera name="CameraLow" layers="15" depth="1" script="UICamera"/>
            <Camera name="CameraEMid" layers="16" depth="2" script="UICamera"/>
            <Camera name="CameraMid" layers="24" depth="3" script="UICamera"/>
            <Camera name="CameraHit" layers="17" depth="4" script="UICamera"/>
            <Camera name="CameraEnd" layers="19" depth="6" script="UICamera"/>)" +
                                        extra);
    }

    /// A West lord's unit of 500 soldiers at (3, 3) that carries `gear` at level 2, with its badge on the board.
    BattleUnit& AddGearedUnit(int card, int gear) {
        auto made = std::make_shared<BattleUnit>(manager->battle(), BattleUtil::eCorps::West, card);
        made->userID = 122;
        made->maxHP = made->HP = 500;
        made->gearID = gear;
        made->gearLV = 2;
        made->SetGridPos({3, 3});
        BattleUnit& unit = manager->GetUnitManager().Add(std::move(made));
        manager->GetIconManager()->CreateIcon(unit);
        return unit;
    }

    FreshLord lord;
    Ref<BattleMainManager> manager;
};

}  // namespace tw
