#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/rules/BattleUnit.h"

namespace tw {

/// Owns the units of a battle and finds them. Units stay until Delete, dead or alive, so the pointers that it hands
/// out hold until then; whoever may outlast that takes `shared_from_this()`. Lookups go in the order of addition and
/// give null when nothing matches.
class BattleUnitManager {
public:
    using eCorps = BattleUtil::eCorps;
    using List = std::vector<BattleUnit*>;

    BattleUnit& Add(std::shared_ptr<BattleUnit> unit);
    /// Takes the unit out of its corps, as when its player retires. It stays in unitList.
    void Remove(BattleUnit& unit);
    /// Moves a unit of East to West or the other way round, and sets its corps.
    void Transfar(BattleUnit& unit);
    void Delete();

    const List& unitList() const { return m_unitList; }
    const List& CorpsList(eCorps corps) const;
    const List& eastUnitList() const { return CorpsList(eCorps::East); }
    const List& westUnitList() const { return CorpsList(eCorps::West); }
    const List& enemyUnitList() const { return CorpsList(eCorps::Enemy); }

    BattleUnit* GetUnit(int userID, int deckID) const;
    BattleUnit* GetUnitByUniqueID(int uniqueID) const;
    BattleUnit* GetUnitBySerial(int serialID) const;
    List GetUnitList(int userID) const;

    /// The first living unit that covers the cell.
    BattleUnit* GetUnit(GridCell gridPos) const;
    /// The units that cover the cell; with `nextGrid`, once they have made the moves that they have entered.
    List GetUnitList(GridCell gridPos, bool nextGrid, bool checkDead) const;
    /// The unit to deal with on a cell: in a guarded tower its guard, and never the one with `uniqueID`. With
    /// `nextGrid`, a unit that is going there counts when nobody stands there now.
    BattleUnit* GetUnitByGridPos(GridCell gridPos, int uniqueID = -1, bool nextGrid = false,
                                 bool checkDead = true) const;
    /// The same among the living, but `nextGrid` judges by where units are going alone.
    BattleUnit* GetUnitByGridPosTSafe(GridCell gridPos, int uniqueID = -1, bool nextGrid = false) const;

    /// East's units for East and West's for any other corps.
    /// Puts a side's units in a new order, as the battle's player list sorts them; anything but the same units in
    /// another order changes nothing.
    void ReorderCorpsList(eCorps corps, const List& order);
    const List& EastOrWestList(eCorps corps) const { return corps == eCorps::East ? eastUnitList() : westUnitList(); }
    /// Whether all of EastOrWestList have died.
    bool IsAllCorpsDead(eCorps corps) const;

    void ClearTurnHistory();
    void StashCurrentInfo();
    void RevertCurrentInfo();

    /// Sets TowerWithGuard of every tower.
    void UpdateTowerGuards();
    /// Sets HideUnit of every large building to the troops that stand behind it, which the building then shows
    /// through.
    void SetTransparentBuildingUnit();

private:
    std::vector<std::shared_ptr<BattleUnit>> m_owned;
    List m_unitList;
    std::array<List, 3> m_corpsLists;
};

}  // namespace tw
