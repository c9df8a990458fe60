/*
 * Holds the battle-wide rules that need more than one unit: chance, who fights whom, towers, sight
 * and the record of actions. Sight is kept as one map for the player's own corps and one for the
 * other side, which UpdateVisibleMap rebuilds and IsVisibleMap reads. Actions of computer battles
 * are gathered in `actionHistories`. Both random streams come from a single seed, so the same seed
 * and the same calls repeat the same chances.
 */
#include "game/rules/Battle.h"

#include <algorithm>

namespace tw {

// Keeps the top 24 bits, as many as a float holds exactly. The largest result is 16777215 /
// 16777216, so rounding cannot produce 1.
float Battle::RandomFloatTSafe() {
    constexpr int kFloatBits = 24;
    return static_cast<float>(random.Next() >> (64 - kFloatBits)) / (1 << kFloatBits);
}

// `max` itself can be drawn, hence the 1 added. It must be below the largest int, or the sum
// overflows.
int Battle::RandomRangeTSafe(int min, int max) {
    return random.Range(min, max + 1);
}

void Battle::SeedChances(uint64_t state) {
    // Any fixed bits would do: they keep the dice's stream off the chances' own.
    constexpr uint64_t kOrderDiceStream = 0x6F72646572646963;
    random.Seed(state);
    // Draws from a copy, so that seeding the dice does not use up the first value of `random`.
    Random ahead = random;
    orderDice.Seed(ahead.Next() ^ kOrderDiceStream);
}

// In a united front West and East are allies and only Enemy stands against them. Otherwise any two
// different corps are enemies.
bool Battle::AreEnemies(eCorps a, eCorps b) const {
    return settings.isUnitedFront ? (a == eCorps::Enemy) != (b == eCorps::Enemy) : a != b;
}

BattleUnitManager::List Battle::GetEnemyList(eCorps corps) const {
    BattleUnitManager::List enemies;
    for (eCorps other : {eCorps::West, eCorps::East, eCorps::Enemy}) {
        const auto& members = units.CorpsList(other);
        if (AreEnemies(corps, other)) enemies.insert(enemies.end(), members.begin(), members.end());
    }
    return enemies;
}

BattleUnitManager::List Battle::GetDeadUnitList(eCorps corps, int turn, int k) const {
    BattleUnitManager::List dead;
    for (BattleUnit* unit : units.EastOrWestList(corps)) {
        // Counts a unit that is dead now as well as one whose HP for the given turn and `k` is 0
        // or less.
        if (unit->isDeadTSafe() || GetTurnHP(unit->userID, unit->deckID, turn, k) <= 0) dead.push_back(unit);
    }
    return dead;
}

bool Battle::IsExistEnemyUnitInGrid(GridCell pos, eCorps corps) const {
    return std::ranges::any_of(units.unitList(), [&](const BattleUnit* unit) {
        return unit->corps != corps && unit->IsOwnPos(pos) && !unit->isDead() && !unit->IsHidden() &&
               IsVisibleMap(unit->GetGridPos(), corps);
    });
}

std::vector<GridCell> Battle::GetPos_TargetUnits(const BattleUnit& user, const BattleSkillParam::Element& skill) const {
    std::vector<GridCell> cells;
    for (const BattleUnit* unit : units.unitList()) {
        if (!unit->isDead() && unit->IsSkillEffectAvaialable(skill, user)) cells.push_back(unit->GetNextGridPos());
    }
    return cells;
}

bool Battle::IsInTower(GridCell cell) const {
    for (const auto& building : buildings) {
        if (building->gridPos != cell) continue;
        // A hidden building on the cell ends the search at once, whereas an unfinished one lets it
        // go on to later entries.
        if (building->hidden) return false;
        if (building->finished) return true;
    }
    return false;
}

void Battle::TakeTowers(const std::vector<RDHTypes::TowerData>& towers) {
    buildings.clear();
    for (const RDHTypes::TowerData& tower : towers) {
        auto building = std::make_shared<BattleBuilding>();
        building->Build(tower);
        buildings.push_back(std::move(building));
    }
}

// Checks against the list passed in, not against `buildings`.
bool Battle::CanBuildTower(GridCell cell, const std::vector<RDHTypes::TowerData>& towers) const {
    if (map.getMapData(cell) != BattleMapObject::eTowerArea1) return false;
    return std::ranges::none_of(
        towers, [&](const RDHTypes::TowerData& tower) { return tower.x == cell.x && tower.y == cell.y; });
}

bool Battle::HasFogOfWar() const {
    return settings.regulation->environment == GameServer::eBattleEnvironment::Night;
}

void Battle::InitVisibleMap() {
    for (CellMapPtr& seen : m_visibleMaps) seen = std::make_shared<CellMap>(map.Size());
}

// Puts a new map in the slot instead of clearing the old one, so a holder of the earlier pointer
// keeps its view. Slot 0 is the own corps and slot 1 any other.
void Battle::UpdateVisibleMap(eCorps corps, const BattleUnitManager::List& targets, int scoutArea) {
    constexpr int kSeen = 1;
    CellMapPtr& seen = m_visibleMaps[corps != settings.ownCorps];
    seen = std::make_shared<CellMap>(map.Size(), HasFogOfWar() ? CellMap::kOutside : kSeen);
    if (!HasFogOfWar()) return;
    // A raid's computer units are of their own corps, and they scout for the side that the player faces.
    const eCorps scouts = isUnitedSiege() && corps != settings.ownCorps ? eCorps::Enemy : corps;
    for (BattleUnit* unit : units.unitList()) {
        if (unit->corps != scouts || unit->isDead()) continue;
        // Units in `targets` scout with the range passed in, the rest with their own.
        const int range = std::ranges::count(targets, unit) > 0 ? scoutArea : unit->scoutArea();
        for (auto cell : unit->GetVisibleRange(unit->GetGridPos(), range, true)->CoveredCells()) seen->Set(cell, kSeen);
        for (GridCell cell : unit->multiGridPosList()) seen->Set(cell, kSeen);
    }
}

// Everything is visible without fog, and also until both maps exist, so this can be called before
// InitVisibleMap.
bool Battle::IsVisibleMap(GridCell pos, eCorps corps) const {
    return !HasFogOfWar() || !m_visibleMaps[0] || !m_visibleMaps[1] || GetVisibleMap(corps)->Covers(pos);
}

void Battle::VSCPU_Setact(int playerId, int deckId, std::vector<RDHTypes::TrackData> tracks,
                          std::shared_ptr<RDHTypes::ActData> act) {
    actionHistories.push_back(std::make_shared<RDHTypes::BattleHistory>(RDHTypes::BattleHistory{
        .playerId = playerId, .deckId = deckId, .tracks = std::move(tracks), .act = std::move(act)}));
    // Hands the whole list to the turn's entry after each action. The range and null tests let an
    // action be recorded when that turn has no entry.
    if (!isUnitedSiege() && turnCount >= 0 && turnCount < std::ssize(turnHistories) && turnHistories[turnCount]) {
        turnHistories[turnCount]->actions = actionHistories;
    }
}

void Battle::VSCPU_SetTowerAct(const BattleUnit& building) {
    const glm::ivec2 cell = building.GetGridPos();
    RDHTypes::BattleHistory posted{.playerId = building.userID,
                                   .deckId = building.deckID,
                                   .act = std::make_shared<RDHTypes::ActData>(
                                       RDHTypes::ActData{.y = cell.y, .act = GameServer::eAct::Attack, .x = cell.x})};
    // Creates the list even when the building attacked nothing. Each attack adds one result in
    // order, an empty one if no unit is on the cell, so results and attacks keep the same index.
    posted.results.emplace();
    for (const auto& attack : building.currentTowerAction) {
        const BattleUnit* target = units.GetUnitByGridPosTSafe({attack->act->x, attack->act->y});
        posted.results->push_back(target ? RDHTypes::ActResult{.playerId = target->userID, .deckId = target->deckID}
                                         : RDHTypes::ActResult{});
    }
    actionHistories.push_back(std::make_shared<RDHTypes::BattleHistory>(std::move(posted)));
}

}  // namespace tw
