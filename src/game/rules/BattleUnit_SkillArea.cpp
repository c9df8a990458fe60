// The cells that a skill hits, where they depend on the units in the battle.
#include <algorithm>
#include <glm/geometric.hpp>

#include "game/master/BattleSkillEffects.h"
#include "game/rules/AreaShapes.h"
#include "game/rules/Battle.h"

namespace tw {

namespace {

// Marks the cells that a skill hits and counts repeated hits in a second map. GetSkillArea clears
// both maps, stores the skill in battleSkillParam and picks a marking method by area type; the
// helpers read those members, so they depend on it having run. A chain skill then grows the marked
// area from unit to unit. In the area map 1 is a plain hit and higher numbers are steps of a
// chain. A negative `act_index` means that no action of the turn is meant, so the chain and the
// charge go by what shows now; otherwise they ask for HP as of that action.
constexpr int kInArea = 1;

}  // namespace

CellMapPtr BattleUnit::GetSkillArea(bool reset, int areaID, GridCell pos, BattleSkillParam::Ptr skill, int act_index,
                                    const std::vector<BattleUnit*>* targetList, bool addIncubationUnit) {
    if (!reset) return m_SkillAreaMap;
    battleSkillParam = skill;
    m_SkillAreaMap = std::make_shared<CellMap>(m_battle.map.Size());
    m_SkillAreaMultiHitMap = std::make_shared<CellMap>(m_battle.map.Size(), 0);
    // A target off the map leaves both maps without marks, though the stored skill has already
    // changed.
    if (!m_SkillAreaMap->HasCell(pos)) return m_SkillAreaMap;

    AreaShapes::User user{GetNextGridPos(), m_GridPos, direction};
    if (skill && skill->m_EffectID == BattleSkillParam::eAttackSkillEffectID::RushCharge) {
        // The callback dereferences battleSkillParam, which is set by now because it is installed
        // just when there is a skill.
        user.endsCharge = [&](glm::ivec2 cell) { return CheckRushChargeTarget(cell, act_index); };
    } else if (skill && skill->m_EffectID == BattleSkillParam::eAttackSkillEffectID::PenetrateCharge) {
        user.blocksLine = [&](glm::ivec2 cell) { return m_battle.map.getMapData(cell) == BattleMapObject::eEmpty; };
    }
    AreaShapes shapes(*m_SkillAreaMap, *m_SkillAreaMultiHitMap, std::move(user));

    switch (BattleSkillParam::AreaType(areaID)) {
        // The army and the selected unit return at once, so a chain is not added to them.
        case BattleSkillParam::eArea::All: MarkArmy(areaID, targetList, addIncubationUnit); return m_SkillAreaMap;
        case BattleSkillParam::eArea::Select: MarkSelected(); return m_SkillAreaMap;
        case BattleSkillParam::eArea::UnitCross:
            MarkUnitCrosses(shapes, BattleSkillParam::AreaSize(areaID), act_index);
            break;
        default: shapes.Mark(pos, areaID);
    }
    // Must come after the marking, since a chain starts from units on cells that hold kInArea.
    if (skill && skill->m_SPAreaID == BattleSkillParam::eSPAreaID::GridChain) AddSPSkillArea(act_index);
    return m_SkillAreaMap;
}

void BattleUnit::MarkArmy(int areaID, const std::vector<BattleUnit*>* targets, bool addIncubationUnit) {
    const auto isMeant = [&](const BattleUnit& unit) {
        switch (areaID) {
            case BattleSkillParam::SkillAllRange_Own: return IsAllyUnit(unit);
            case BattleSkillParam::SkillAllRange_Enemy: return IsEnemyUnit(unit);
            case BattleSkillParam::SkillAllRange_WithOutOwn: return !IsSameUnit(unit);
            // Outside a united front the target type, which is tested after the search, leaves the enemies out.
            case BattleSkillParam::SkillAllRange_PWithOutOwn:
                return !IsSameUnit(unit) && (!m_battle.settings.isUnitedFront || IsAllyUnit(unit));
            default: return true;
        }
    };
    for (const BattleUnit* unit : targets ? *targets : m_battle.units.unitList()) {
        const GridCell cell = unit->GetNextGridPos();
        // The cell where the unit is going is what counts, and the player's own corps must see it,
        // whoever uses the skill.
        if (unit->isDeadTSafe() || !m_battle.IsVisibleMap(cell, m_battle.settings.ownCorps) || !isMeant(*unit))
            continue;
        if (battleSkillParam && !unit->IsSkillTargetCondition(*battleSkillParam)) continue;
        const bool justArrived = unit->noMoveCnt == 1;
        // Hidden friends are marked in either case; hidden enemies need `addIncubationUnit`.
        if (justArrived || (!addIncubationUnit && unit->IsHidden() && IsEnemyUnit(*unit))) continue;
        m_SkillAreaMap->Set(cell, kInArea);
        for (GridCell extra : unit->m_MultiGridPosList) m_SkillAreaMap->Set(extra, kInArea);
    }

    // A hidden unit that evades stays hidden, so its cell must not light up.
    for (size_t i = 0; targets && i < std::min(targets->size(), targetMultiDamage.size()); ++i) {
        const bool evaded = !targetMultiDamage[i].empty() && targetMultiDamage[i][0] == BattleUtil::AVOID_SKILL_DMG;
        if (evaded && (*targets)[i]->IsHidden())
            m_SkillAreaMap->Set((*targets)[i]->GetNextGridPos(), CellMap::kOutside);
    }
}

void BattleUnit::MarkSelected() {
    if (!battleSkillParam) return;
    const std::vector<GridCell> cells = m_battle.GetPos_TargetUnits(*this, *battleSkillParam);
    // Taking the minimum of an empty list would be undefined.
    if (cells.empty()) return;
    // Distance is in a straight line, not in steps: a cell 3 across and 3 down (about 4.2) beats
    // one 5 across. On a tie the first in the list wins.
    m_SkillAreaMap->Set(std::ranges::min(cells, {}, [&](GridCell cell) { return glm::distance(cell, m_GridPos); }),
                        kInArea);
}

void BattleUnit::MarkUnitCrosses(AreaShapes& shapes, int size, int act_index) {
    const auto markAround = [&](const BattleUnitManager::List& friends) {
        for (const BattleUnit* unit : friends) {
            if (unit->isDeadTSafe()) continue;
            const glm::ivec2 centre = unit->GetNextGridPos(false, act_index);
            shapes.MarkCross(centre, size);
            // The unit's own cell ends with one hit fewer than its cross gave it. The further
            // cells of a large unit get no such deduction.
            m_SkillAreaMultiHitMap->Set(centre, m_SkillAreaMultiHitMap->At(centre) - 1);
            for (GridCell extra : unit->m_MultiGridPosList) shapes.MarkCross(extra, size);
        }
    };
    const BattleUnitManager& units = m_battle.units;
    // In a united front East and West count as one side, so their crosses are marked together
    // below; otherwise the user's own list is enough.
    if (!m_battle.settings.isUnitedFront) return markAround(units.EastOrWestList(corps));
    if (corps == eCorps::Enemy) return markAround(units.enemyUnitList());
    markAround(units.eastUnitList());
    markAround(units.westUnitList());
}

bool BattleUnit::CheckRushChargeTarget(GridCell cell, int act_index) const {
    const BattleUnit* unit = m_battle.units.GetUnitByGridPos(cell);
    if (!unit || !IsEnemyUnit(*unit) || !unit->IsSkillTargetCondition(*battleSkillParam)) return false;
    // While no action is given, a hidden enemy does not stop the charge, which would reveal it.
    // With an action it does, provided that it still has HP then; one that has fallen lets the
    // charge run on.
    if (act_index < 0) return !unit->IsHidden();
    return m_battle.GetTurnHP(unit->userID, unit->deckID, m_battle.turnCount, act_index) > 0;
}

void BattleUnit::AddSPSkillArea(int act_index) {
    for (const BattleUnit* unit : m_battle.units.unitList()) {
        const GridCell cell = act_index < 0 ? unit->m_GridPos : unit->GetNextGridPos();
        // The test is for exactly kInArea. A cell that an earlier chain has numbered holds 2 or
        // more and does not start another.
        if (m_SkillAreaMap->At(cell) == kInArea && ChainReaches(*unit, act_index)) {
            // The starting cell itself is raised to 2. If unit A stands in the area and B and C
            // follow it in a row outside, they become 2, 3 and 4.
            SearchGridChainArea(cell, kInArea + 1, act_index);
        }
    }
}

void BattleUnit::SearchGridChainArea(glm::ivec2 cell, int step, int act_index) {
    m_SkillAreaMap->Set(cell, step);
    for (const auto* directions : {&kStraightSteps, &kDiagonalSteps}) {
        for (glm::ivec2 offset : *directions) {
            const glm::ivec2 next = cell + offset;
            // Skipping covered cells ends the recursion and gives a cell one number. The search
            // goes deep first, so that number is the place along the path found, not the shortest
            // distance from the start.
            if (!m_SkillAreaMap->HasCell(next) || m_SkillAreaMap->Covers(next)) continue;
            const BattleUnit* unit = m_battle.units.GetUnitByGridPosTSafe(next, -1, act_index >= 0);
            if (unit && ChainReaches(*unit, act_index)) SearchGridChainArea(next, step + 1, act_index);
        }
    }
}

bool BattleUnit::ChainReaches(const BattleUnit& unit, int act_index) const {
    // Buildings do not carry a chain on, nor do units with a presenceState other than 0.
    if (unit.IsBuilding() || unit.presenceState != 0 || !unit.IsSkillEffectAvaialable(*battleSkillParam, *this))
        return false;
    const StatusChange status = m_battle.GetTurnStatusChange(unit.userID, unit.deckID, m_battle.turnCount, act_index);
    // Without an action, a concealed unit breaks the chain; with one, the skill's own rule for
    // such units decides below.
    if (act_index < 0) return status.incubation == 0;
    return m_battle.GetTurnHP(unit.userID, unit.deckID, m_battle.turnCount, act_index) > 0 &&
           IsSkillTargetToIncubationUnit(status, *battleSkillParam, &unit == this);
}

}  // namespace tw
