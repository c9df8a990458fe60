// The towers that lords raise in a united siege: how they stand on the board, count down and fall.
#include "game/battle/siege/SiegeActSteps.h"

#include <algorithm>

#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/siege/SiegeActSupport.h"
#include "game/battle/view/BattleBuildingObject.h"
#include "game/battle/view/BattleGridManager.h"
#include "game/master/GameMessage.h"
#include "game/rules/BattleUnit.h"
#include "messages/battle_flow.h"

namespace tw {

namespace {

/// The tower as it stands, with `buildRemain` rounds left; true when that finishes it.
bool ShowTowerCount(BattleBuildingObject& building, int buildRemain) {
    // Position, kind, HP and side are read back from the building, so the rebuild changes only the
    // count. A count below 0 goes in as 0.
    const GridCell cell = building.GetGridPos();
    return building.Build({.x = static_cast<int>(cell.x),
                           .y = static_cast<int>(cell.y),
                           .kind = building.kind,
                           .hp = building.HP,
                           .maxhp = building.maxHP,
                           .buildRemain = std::max(0, buildRemain),
                           .belonging = building.belonging});
}

}  // namespace

// Puts a tower on the board and enters it in the turn's list of towers, the same list from which
// HideSiegeTowerAt erases it. `builder` may be null. A tower whose corps is not West is entered as
// East.
void RaiseSiegeTower(BattleMainManager& screen, BattleUnit& tower, BattleUnit* builder, int buildRemain) {
    const GridCell cell = tower.GetGridPos();
    RDHTypes::TowerData record{
        .x = static_cast<int>(cell.x),
        .y = static_cast<int>(cell.y),
        .hp = tower.HP,
        .maxhp = tower.maxHP,
        .buildRemain = std::max(0, buildRemain),
        .playerId = tower.userID,
        .belonging = tower.corps == siege::eCorps::West ? BattleBuildingObject::kWest : BattleBuildingObject::kEast};
    // A builder that is the player's own unit (`isSelf`) is passed as null, just like no builder
    // at all.
    screen.BuildTower(screen.turnCount(), builder && !builder->isSelf ? builder : nullptr, record);
    // The build command offers no build where a tower stands.
    std::vector<RDHTypes::TowerData>& standing = screen.m_turnInfo.initial_towers;
    // The list holds one record for a cell: if (3, 4) is already listed, the old record stays as
    // it was and the new one is not added.
    if (std::ranges::none_of(standing, [&](const auto& t) { return t.x == record.x && t.y == record.y; }))
        standing.push_back(record);
    screen.battle().units.UpdateTowerGuards();
    // A tower in which its lord stands shows no icon of its own.
    if (const Ref<BattleUnitIconManager> icons = screen.GetIconManager()) icons->SetAlpha(tower, 1);
}

// Shows a count that the caller already knows, where CountDownSiegeTowers works out its own. The
// result of the build is dropped, so no log line is written here.
void RecountSiegeTower(BattleMainManager& screen, GridCell cell, int buildRemain) {
    const Ref<BattleGridManager> grid = screen.GetGridManager();
    const Ref<BattleBuildingObject> shown = grid ? grid->GetBuildingObject(cell) : nullptr;
    // With 3 shown, a count of 3 does nothing and a count of 2 builds the tower again. A hidden
    // building is a fallen tower and must not come back through a recount.
    if (shown && !shown->hidden() && shown->buildRemain != buildRemain) ShowTowerCount(*shown, buildRemain);
}

// The building object stays in the grid and is only hidden, which is why the two counting
// functions test `hidden()` before they touch one.
void HideSiegeTowerAt(BattleMainManager& screen, GridCell cell) {
    const Ref<BattleGridManager> grid = screen.GetGridManager();
    if (const Ref<BattleBuildingObject> building = grid ? grid->GetBuildingObject(cell) : nullptr)
        building->setHidden(true);
    // The record goes even when no building is found. Left behind, it would keep RaiseSiegeTower
    // from listing a new tower on this cell.
    std::erase_if(screen.m_turnInfo.initial_towers,
                  [&](const RDHTypes::TowerData& tower) { return GridCell(tower.x, tower.y) == cell; });
}

// The tower's cell is read while the unit is still in play, and it is marked dead before Remove,
// which comes last because nothing here may use the unit after it.
void FellSiegeTower(BattleMainManager& screen, BattleUnit& tower) {
    HideSiegeTowerAt(screen, tower.GetGridPos());
    tower.HP = 0;
    tower.died = true;
    if (const Ref<BattleUnitIconManager> icons = screen.GetIconManager()) icons->SetAlpha(tower, 0);
    screen.battle().units.Remove(tower);
}

// Each call takes one round off every visible tower still going up, so it must run once a round
// and no more.
void CountDownSiegeTowers(BattleMainManager& screen) {
    const Ref<BattleGridManager> grid = screen.GetGridManager();
    if (!grid) return;
    for (const Ref<BattleBuildingObject>& building : grid->GetBuildingObjects()) {
        // A tower with no count known keeps saying that it is going up.
        if (!building || building->hidden() || building->buildRemain <= 0) continue;
        const GridCell cell = building->GetGridPos();
        // A tower at 3 is built again with 2. One at 1 is built with 0 and goes on to the log if
        // Build reports it finished.
        if (!ShowTowerCount(*building, building->buildRemain - 1)) continue;
        // The log tells whose tower now stands.
        const BattleUnitManager& units = screen.battle().units;
        // The building is matched to its unit by cell. A tower without an owner is passed over,
        // and the first with one ends the search, so a tower is logged once.
        for (BattleUnit* tower : units.unitList()) {
            BattleUnit* owner = tower && siege::IsTower(*tower) && tower->GetGridPos() == cell
                                    ? siege::OwnerOf(units, *tower)
                                    : nullptr;
            if (!owner) continue;
            screen.Log(
                screen.turnCount(), owner,
                GameMessage::Get(Msg::BattleLog_FinishedBuilding, GameMessage::eKeyword::STR1, owner->user_name));
            break;
        }
    }
}

}  // namespace tw
