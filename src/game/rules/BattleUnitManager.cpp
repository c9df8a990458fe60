/*
 * Owns a battle's units and answers who stands on a cell, who belongs to a corps and whom a
 * building screens from view. Add keeps the owning pointer and files raw pointers in the full list
 * and in the corps lists; lookups walk these and hand out raw pointers, which rely on that
 * ownership until Delete. Where several units match a lookup in the full list, the one added first
 * wins. UpdateTowerGuards should run after units move, because GetUnitByGridPos, and through it
 * SetTransparentBuildingUnit, passes over towers flagged as guarded.
 */
#include "game/rules/BattleUnitManager.h"

#include <algorithm>

#include "game/rules/Battle.h"

namespace tw {
namespace {

using Offsets = std::vector<glm::ivec2>;

// The cells behind a building, from its anchor; for the first two by its level.
const std::vector<Offsets> HIDE_UNIT_POS_YAGURA = {
    {}, {{2, 2}}, {{2, 2}}, {}, {{3, 3}, {2, 3}, {3, 2}}, {{3, 3}, {2, 3}, {3, 2}, {4, 4}, {4, 3}, {3, 4}}};
const std::vector<Offsets> HIDE_UNIT_POS_REINFORCE = {{}, {{3, 3}}, {{3, 3}}};
const Offsets HIDE_UNIT_POS_TENSHU = {{2, 4}, {3, 4}, {3, 5}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6},
                                      {5, 3}, {5, 4}, {5, 5}, {5, 6}, {6, 4}, {6, 5}, {6, 6}, {6, 7}};

// Levels count from 1, so a Yagura at level 5 reads entry 4 and gets three cells, while level 0 or
// 7 falls outside the table and gets none. Kinds without a table go by their width alone.
Offsets CellsBehind(const BattleUnit& building) {
    const auto atLevel = [level = building.buildingLevel](const std::vector<Offsets>& levels) {
        return level >= 1 && level <= std::ssize(levels) ? levels[level - 1] : Offsets{};
    };
    switch (building.UnitType) {
        case eUnitType::Turrent:
        case eUnitType::Yagura: return atLevel(HIDE_UNIT_POS_YAGURA);
        case eUnitType::ReinforceYagura: return atLevel(HIDE_UNIT_POS_REINFORCE);
        case eUnitType::Tenshu: return HIDE_UNIT_POS_TENSHU;
        default:
            if (building.size.x == 3) return {{3, 2}, {3, 3}, {2, 3}, {4, 3}, {4, 4}, {3, 4}};
            return building.size.x == 2 ? Offsets{{2, 2}} : Offsets{};
    }
}

BattleUnit* FindFirst(const BattleUnitManager::List& units, auto test) {
    const auto found = std::ranges::find_if(units, [&](const BattleUnit* unit) { return test(*unit); });
    return found == units.end() ? nullptr : *found;
}

// Skipping guarded towers lets a lookup on a shared cell return the guard instead of the tower
// around it.
BattleUnit* FirstExposed(const BattleUnitManager::List& units, int excludedID) {
    return FindFirst(units,
                     [=](const BattleUnit& unit) { return !unit.TowerWithGuard && unit.uniqueID != excludedID; });
}

}  // namespace

// The raw pointers are filed before the move, which empties `unit`. A corps outside the array
// leaves the unit in the full list only.
BattleUnit& BattleUnitManager::Add(std::shared_ptr<BattleUnit> unit) {
    m_unitList.push_back(unit.get());
    if (const auto corps = static_cast<size_t>(unit->corps); corps < m_corpsLists.size()) {
        m_corpsLists[corps].push_back(unit.get());
    }
    return *m_owned.emplace_back(std::move(unit));
}

// The unit stays owned and in the full list, so pointers to it remain valid and lookups by id or
// cell still find it. Searching every corps list makes this independent of the unit's `corps`
// value.
void BattleUnitManager::Remove(BattleUnit& unit) {
    for (List& members : m_corpsLists) std::erase(members, &unit);
}

// Remove and push_back change the corps lists, so don't call this while iterating over one. The
// unit joins the end of its new list.
void BattleUnitManager::Transfar(BattleUnit& unit) {
    if (unit.corps != eCorps::East && unit.corps != eCorps::West) return;
    Remove(unit);
    unit.corps = unit.corps == eCorps::East ? eCorps::West : eCorps::East;
    m_corpsLists[static_cast<size_t>(unit.corps)].push_back(&unit);
}

void BattleUnitManager::Delete() {
    m_corpsLists = {};
    m_unitList.clear();
    m_owned.clear();
}

// The empty list is static because the result is a reference that must outlive the call.
const BattleUnitManager::List& BattleUnitManager::CorpsList(eCorps corps) const {
    static const List nobody;
    const auto index = static_cast<size_t>(corps);
    return index < m_corpsLists.size() ? m_corpsLists[index] : nobody;
}

// The order must hold exactly the same units: for {a, b}, {b, a} is taken, while {a} or {a, a}
// changes nothing.
void BattleUnitManager::ReorderCorpsList(eCorps corps, const List& order) {
    const auto index = static_cast<size_t>(corps);
    if (index >= m_corpsLists.size() || !std::ranges::is_permutation(m_corpsLists[index], order)) return;
    m_corpsLists[index] = order;
}

BattleUnit* BattleUnitManager::GetUnit(int userID, int deckID) const {
    return FindFirst(m_unitList, [=](const BattleUnit& unit) { return unit.IsSameUnit(userID, deckID); });
}

BattleUnit* BattleUnitManager::GetUnitByUniqueID(int uniqueID) const {
    return FindFirst(m_unitList, [=](const BattleUnit& unit) { return unit.uniqueID == uniqueID; });
}

BattleUnit* BattleUnitManager::GetUnitBySerial(int serialID) const {
    return FindFirst(m_unitList, [=](const BattleUnit& unit) { return unit.serialID == serialID; });
}

BattleUnitManager::List BattleUnitManager::GetUnitList(int userID) const {
    List owned = m_unitList;
    std::erase_if(owned, [=](const BattleUnit* unit) { return unit->userID != userID; });
    return owned;
}

BattleUnit* BattleUnitManager::GetUnit(GridCell gridPos) const {
    return FindFirst(m_unitList, [=](const BattleUnit& unit) { return !unit.isDeadTSafe() && unit.IsOwnPos(gridPos); });
}

BattleUnitManager::List BattleUnitManager::GetUnitList(GridCell gridPos, bool nextGrid, bool checkDead) const {
    List standing;
    for (BattleUnit* unit : m_unitList) {
        if (checkDead && unit->isDeadTSafe()) continue;
        const glm::ivec2 anchor = nextGrid ? unit->GetNextGridPos() : unit->GetGridPos();
        if (GridCell(anchor) == gridPos || std::ranges::count(unit->multiGridPosList(), gridPos) > 0) {
            standing.push_back(unit);
        }
    }
    return standing;
}

// Next positions are tried only if nobody stands on the cell now. A cell held just by the excluded
// unit or a guarded tower is not empty, so the result is then null.
BattleUnit* BattleUnitManager::GetUnitByGridPos(GridCell gridPos, int uniqueID, bool nextGrid, bool checkDead) const {
    List standing = GetUnitList(gridPos, false, checkDead);
    if (standing.empty() && nextGrid) standing = GetUnitList(gridPos, true, checkDead);
    return FirstExposed(standing, uniqueID);
}

BattleUnit* BattleUnitManager::GetUnitByGridPosTSafe(GridCell gridPos, int uniqueID, bool nextGrid) const {
    return FirstExposed(GetUnitList(gridPos, nextGrid, true), uniqueID);
}

// True for an empty list as well, so a side without units counts as dead.
bool BattleUnitManager::IsAllCorpsDead(eCorps corps) const {
    return std::ranges::all_of(EastOrWestList(corps), &BattleUnit::died);
}

void BattleUnitManager::ClearTurnHistory() {
    for (BattleUnit* unit : m_unitList) unit->ClearTurnHistory();
}

void BattleUnitManager::StashCurrentInfo() {
    for (BattleUnit* unit : m_unitList) unit->StashCurrentInfo();
}

void BattleUnitManager::RevertCurrentInfo() {
    for (BattleUnit* unit : m_unitList) unit->RevertCurrentInfo();
}

void BattleUnitManager::UpdateTowerGuards() {
    for (BattleUnit* tower : m_unitList) {
        if (tower->UnitType != eUnitType::Tower) continue;
        // A guard stands in the tower's first row on the map.
        const glm::ivec2 anchor = tower->GetGridPos();
        // A tower reaching over the map's edge is tested in row 0: with its anchor at y = -1 and a
        // height of 3, that is its second row.
        const int row = std::max(anchor.y, 0);
        for (int x = anchor.x; x < anchor.x + tower->size.x; ++x) {
            if (row >= anchor.y + tower->size.y || !tower->GetBattle().map.HasCell({x, row})) continue;
            // The tower can be among the occupants itself, so it takes a second one to make a
            // guard.
            tower->TowerWithGuard = GetUnitList({x, row}, false, true).size() > 1;
            // Without this stop, an empty next cell would reset the flag.
            if (tower->TowerWithGuard) break;
        }
    }
}

void BattleUnitManager::SetTransparentBuildingUnit() {
    for (BattleUnit* building : m_unitList) {
        const glm::ivec2 size = building->size;
        if (building->died || !building->IsBuilding() || size.x != size.y || size.x == 1) continue;
        building->HideUnit.clear();
        for (glm::ivec2 offset : CellsBehind(*building)) {
            const BattleUnit* unit = GetUnitByGridPos(building->GetGridPos() + GridCell(offset));
            // isDead reads `onField`, so this must not run on the worker thread.
            if (unit && !unit->IsBuilding() && !unit->isDead()) building->HideUnit.push_back(unit->uniqueID);
        }
    }
}

}  // namespace tw
