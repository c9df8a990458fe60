#include "game/rules/ActReach.h"

#include <utility>

#include "game/rules/Battle.h"

namespace tw {
namespace {

/// Stands a unit at the cell that it acts from, with no move entered, for as long as the question takes, and gives it
/// back its cell, its entered move and its chosen skill on every path.
class StandingToAct {
public:
    StandingToAct(BattleUnit& unit, GridCell from)
        : m_unit(unit),
          m_cell(unit.GetGridPos()),
          m_action(std::exchange(unit.currentAction, std::make_shared<RDHTypes::BattleHistory>())),
          m_skill(unit.battleSkillParam) {
        m_unit.SetGridPos(from);
    }
    ~StandingToAct() {
        m_unit.SetGridPos(m_cell);
        m_unit.currentAction = std::move(m_action);
        m_unit.battleSkillParam = std::move(m_skill);
    }
    StandingToAct(const StandingToAct&) = delete;
    StandingToAct& operator=(const StandingToAct&) = delete;

private:
    BattleUnit& m_unit;
    GridCell m_cell;
    BattleUnit::Action m_action;
    BattleSkillParam::Ptr m_skill;
};

bool HasEnemyOf(const BattleUnit& unit, GridCell cell) {
    for (const BattleUnit* there : unit.GetBattle().units.GetUnitList(cell, false, true)) {
        if (!there->isDeadTSafe() && unit.IsEnemyUnit(*there)) return true;
    }
    return false;
}

/// The living unit on the cell that a skill would deal with, if any.
const BattleUnit* UnitToName(const BattleUnit& user, GridCell cell) {
    return user.GetBattle().units.GetUnitByGridPos(cell, -1, false, true);
}

bool WorksOn(const BattleUnit* unit, const BattleUnit& user, const BattleSkillParam::Element& skill) {
    return unit && unit->IsSkillEffectAvaialable(skill, user);
}

}  // namespace

eActReach AttackReach(BattleUnit& unit, GridCell from, GridCell aim) {
    if (!unit.GetBattle().map.HasCell(aim) || !HasEnemyOf(unit, aim)) return eActReach::NoTarget;
    const StandingToAct standing(unit, from);
    const CellMapPtr range = unit.GetAttackRange(true);
    return range && range->Covers(aim) ? eActReach::Reaches : eActReach::OutOfReach;
}

eActReach SkillReach(BattleUnit& unit, GridCell from, const BattleSkillParam::Element& skill, GridCell aim) {
    using BattleSkillParam::eArea;
    if (!unit.GetBattle().map.HasCell(aim)) return eActReach::OutOfReach;
    const StandingToAct standing(unit, from);
    // The range of a shape depends on the skill chosen (a leaping charge goes round holes), as on the battle screen.
    unit.battleSkillParam = std::make_shared<const BattleSkillParam::Element>(skill);
    const int range = unit.skillRange(skill);
    const int areaID = unit.skillAreaID(skill);
    const bool reaches = range < 1 ? aim == from : unit.GetSkillRange(true, &skill, range, areaID)->Covers(aim);
    const BattleUnit* named = UnitToName(unit, aim);
    switch (BattleSkillParam::AreaType(areaID)) {
        case eArea::All: return aim == from || reaches ? eActReach::Reaches : eActReach::OutOfReach;
        case eArea::Select:
            // The unit picked may stand anywhere; a cell of the reach that nobody holds names nobody.
            if (named) return WorksOn(named, unit, skill) ? eActReach::Reaches : eActReach::NoTarget;
            return reaches ? eActReach::Reaches : eActReach::OutOfReach;
        default: break;
    }
    if (!reaches) return eActReach::OutOfReach;
    // A skill on one cell, aimed away from its user, takes only a unit that it works on.
    const bool oneCell = areaID <= 1 && range >= 1;
    return oneCell && !WorksOn(named, unit, skill) ? eActReach::NoTarget : eActReach::Reaches;
}

}  // namespace tw
