#pragma once

#include "game/rules/AStar.h"

namespace tw {

class BattleUnit;

/// Finds one unit's way over the battle map, round its enemies, to a cell where it may stop.
class PathFindingBattle {
public:
    struct Options {
        /// The computer knows every unit, also in the dark, and where each is going.
        bool AI = false;
        /// The budget; 0 for the unit's own move power.
        int move = 0;
        /// In place of the unit's last movable area. With AI, rivers outside it cost ten times as much.
        const CellMap* moveArea = nullptr;
        /// Other units neither block nor occupy.
        bool incubationMove = false;
        /// The route keeps to the movable area, but may pass through the local player's own units.
        bool onlyMovableArea = false;
    };

    explicit PathFindingBattle(BattleUnit& unit) : m_unit(unit) {}

    /// Takes in the map and the units as they are now. Call it before every search.
    void PrepareFinding(const Options& options);
    /// As far toward `endPos` as the budget allows. Where the budget ends on a cell that the unit may not stop on, the
    /// stop nearest to that cell, and of those the nearest to `endPos`. Empty when the unit can stop nowhere.
    AStar::Path Find(GridCell fromPos, GridCell endPos);
    /// Whether the unit may end its move on the cell.
    bool IsMovable(GridCell cell) const { return m_movableArea.Covers(cell); }

private:
    CellMap BuildCosts(const Options& options) const;
    void KeepToArea(const CellMap& area, bool routeToo, CellMap& costs);
    void MarkOccupiedCells(bool forAI);
    AStar::Path PathToClosestStop(glm::ivec2 wanted, glm::ivec2 goal) const;

    BattleUnit& m_unit;
    AStar m_search;
    CellMap m_movableArea;
};

}  // namespace tw
