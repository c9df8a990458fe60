/*
 * Decides what one unit does in its turn: whom to aim at, where to walk, and whether to use a
 * skill or attack. Think runs the steps in a fixed order, and they pass their results through
 * m_targetUnit, m_targetPos, m_destPos and m_decideAttackAction, which BeforeThink partly resets.
 * Move must come before the attack, since range is measured from the cell where the walk ends.
 * Expected damage is noted on the targets in HPinAI and DeadinAI, so units that think later can
 * take it into account.
 */
#include "game/rules/AI.h"

#include <algorithm>
#include <cstdlib>
#include <glm/geometric.hpp>

#include "game/rules/AttackElement.h"
#include "game/rules/Battle.h"

namespace tw {
namespace {

// The chances of sensing enemies in the dark.
constexpr float kPlayerSense = 0.2f, kDullSense = 0.3f, kKeenSense = 0.5f;
constexpr float kKeepTargetChance = 0.5f;
/// From this targeting level on, units leave alone an enemy that others are expected to finish.
constexpr int kFirstPlanningLevel = 3;

}  // namespace

// The survival roll is made only for a deadly hit on a target with a survive rate. With 100 HP,
// 120 damage and a rate of 0.3, a roll of 0.2 leaves 1 HP, while 0.5 gives -20; the result is not
// clamped at zero.
int ExpectedHPAfter(int hp, int damage, const BattleUnit& target) {
    const float surviveRate = target.GetStatusChange().survive_rate;
    const bool survives = hp <= damage && surviveRate > 0 && surviveRate > target.GetBattle().RandomFloatTSafe();
    return survives ? 1 : hp - damage;
}

AI::AI(BattleUnit& unit) : m_unit(unit), m_battle(unit.GetBattle()), m_pathFinding(unit) {}

void AI::setAIParam(int level, eAIType type) {
    // A level below 1 means that none was given, and the battle's own setting applies.
    AILevel = level < 1 ? m_battle.settings.enemyAILevel : level;
    AIType = type;
}

int AI::TargetingLevel() const {
    // Only the last digit counts: 13 gives 3, 10 gives 0, and a negative level also gives 0.
    return std::max(AILevel, 0) % 10;
}

void AI::Think() {
    const eUnitType type = m_unit.UnitType;
    if (type == eUnitType::Headquarters || type == eUnitType::FoodStorehouse) return m_unit.InitCurrentTowerAction(0);
    if (m_battle.settings.strongAI) return m_battle.strongAI.Think(m_unit);

    BeforeThink();
    if (m_unit.IsBuilding()) {
        AimBuilding();
        // Other buildings are done once their targets are set. A Tenshu goes on to try a skill;
        // its destination is still its own cell, so Move returns at once.
        if (type != eUnitType::Tenshu) return;
    } else {
        ChooseTargetAndDestination();
    }
    m_unit.currentAction->act = std::make_shared<RDHTypes::ActData>();
    Move();
    // A skill takes the place of the attack; the attack is tried only if no skill was requested.
    if (!TrySkill()) Attack();
}

void AI::BeforeThink() {
    m_decideAttackAction = false;
    // Its own cell stands for "nothing chosen": Move and Attack both compare against it.
    m_destPos = m_targetPos = m_unit.GetGridPos();
    if (m_unit.UnitType == eUnitType::Tower) return;
    // A unit that may not move never consults the path finder, so nothing is prepared for it.
    if (AIType != eAIType::NoMove) m_pathFinding.PrepareFinding({.AI = true});

    const bool dull = TargetingLevel() == 1 || TargetingLevel() == 2;
    const float sense = m_battle.isMyTurn() ? kPlayerSense : dull ? kDullSense : kKeenSense;
    // The flag is set when the roll fails to sense: with a sense of 0.2, a roll of 0.2 or more
    // sets it. On the player's turn, the level plays no part.
    m_TargetableVisibleEnemy = m_battle.RandomFloatTSafe() >= sense;
}

void AI::AimBuilding() {
    const Units targets = FindTarget();
    // Makes one action per target, and has to come before the loop, which indexes them.
    m_unit.InitCurrentTowerAction(static_cast<int>(targets.size()));
    for (size_t i = 0; i < targets.size(); ++i) {
        const glm::ivec2 cell = targets[i]->GetGridPos();
        *m_unit.currentTowerAction[i]->act = {.y = cell.y, .act = GameServer::eAct::Attack, .x = cell.x};
    }
}

void AI::ChooseTargetAndDestination() {
    Units targets = FindTarget();
    if (TakeFirstReachable(targets)) return;

    const auto held = m_targetUnit.lock();
    const bool keepsAfterHeld = held && !held->DeadinAI && !held->TowerWithGuard && !m_TargetableVisibleEnemy &&
                                m_battle.RandomFloatTSafe() < kKeepTargetChance && held->UnitType != eUnitType::Tower;
    if (keepsAfterHeld) {
        m_targetPos = held->GetGridPos();
        // The destination is still the unit's own cell here, so this asks whether the target can
        // be hit without walking.
        if (TryAttack(*held, m_targetPos)) return;
        if (AIType != eAIType::NoMove) targets.insert(targets.begin(), held.get());
    }
    if (targets.empty()) return;
    SetTarget(*targets.front());
    // No cell in range could be found, so the unit heads for the target itself, and Move settles
    // on where the path really ends.
    if (AIType != eAIType::NoMove) m_destPos = m_targetPos;
}

// Takes the first target in list order that has a free cell in range, not the nearest one. For a
// target of several cells, the others are tried only until one yields a place to stand.
bool AI::TakeFirstReachable(const Units& targets) {
    for (BattleUnit* target : targets) {
        SetTarget(*target);
        if (AIType == eAIType::NoMove) return true;
        std::optional<GridCell> stand = NearestCellInRange(m_targetPos, *target);
        for (GridCell cell : target->multiGridPosList()) {
            if (!stand) stand = NearestCellInRange(cell, *target);
        }
        if (!stand) continue;
        m_destPos = *stand;
        return true;
    }
    return false;
}

void AI::SetTarget(BattleUnit& target) {
    m_targetUnit = target.weak_from_this();
    m_targetPos = target.GetGridPos();
}

/// Of the free cells from which the unit could hit `pos`, the one nearest to where it stands.
std::optional<GridCell> AI::NearestCellInRange(GridCell pos, const BattleUnit& target) const {
    const int range = m_unit.attackRange();
    const auto distance = [&](GridCell cell) { return glm::distance(cell, m_unit.GetGridPos()); };
    std::optional<GridCell> nearest;
    for (int dx = -range; dx <= range; ++dx) {
        // Walks a diamond: with range 2, dx 0 gives dy -2 to 2 and dx 2 gives only 0, 13 cells
        // with the centre. Nearness is straight-line distance, and on a tie the cell found first
        // stays.
        for (int dy = std::abs(dx) - range; dy <= range - std::abs(dx); ++dy) {
            const GridCell cell = pos + GridCell(dx, dy);
            if (cell == pos || !m_pathFinding.IsMovable(cell) || std::ranges::count(target.multiGridPosList(), cell))
                continue;
            if (!nearest || distance(cell) < distance(*nearest)) nearest = cell;
        }
    }
    return nearest;
}

void AI::Move() {
    if (m_destPos == m_unit.GetGridPos()) return;
    const AStar::Path path = m_pathFinding.Find(m_unit.GetNextGridPos(), m_destPos);
    // Replaced by the last cell of the path, so that TryAttack measures from where the unit will
    // stand. Without a path it stays put.
    m_destPos = path.empty() ? m_unit.GetGridPos() : path.back();
    if (!path.empty()) m_unit.currentAction->tracks = ToTracks(path);
}

bool AI::TrySkill() {
    const int skillID = ChooseSkill();
    const auto skill = UsableSkill(skillID);
    if (!skill) return false;
    const float chance = m_unit.UnitType == eUnitType::Tenshu ? 1 : SkillChance();
    if (m_battle.RandomFloatTSafe() >= chance) return false;
    const std::optional<GridCell> aim = IsUseSkill(skill);
    if (aim) m_unit.RequestSkill(skillID, *aim);
    // Without a cell to aim at, this reports false and Think falls back to the attack.
    return aim.has_value();
}

/// Decides on the attack if `pos` is in sight, and it or another cell of the target is in range from the destination.
bool AI::TryAttack(BattleUnit& target, GridCell pos) {
    if (!m_battle.IsVisibleMap(pos, m_unit.corps) || m_unit.GetStatusChange().disable_attack != 0) return false;
    const CellMapPtr range = m_unit.GetAttackRange(true, m_destPos);
    if (!range->Covers(pos)) {
        const auto& cells = target.multiGridPosList();
        const auto found = std::ranges::find_if(cells, [&](GridCell cell) { return range->Covers(cell); });
        if (found == cells.end()) return false;
        pos = *found;
    }
    // Target and position change only once all tests have passed, so a failed try leaves the
    // earlier choice as it was.
    m_targetUnit = target.weak_from_this();
    m_targetPos = pos;
    return m_decideAttackAction = true;
}

void AI::Attack() {
    const auto chosen = m_targetUnit.lock();
    // If the chosen target cannot be hit from the destination, the first other one that can be
    // takes its place.
    if (chosen && m_targetPos != m_unit.GetGridPos() && !TryAttack(*chosen, m_targetPos)) {
        for (BattleUnit* other : FindTarget()) {
            if (TryAttack(*other, other->GetGridPos())) break;
        }
    }
    if (!m_decideAttackAction) return;
    m_unit.RequestAttack(m_targetPos);
    if (!m_battle.isMyTurn() && TargetingLevel() >= kFirstPlanningLevel) ExpectDamage(*m_targetUnit.lock());
}

void AI::ExpectDamage(BattleUnit& target) {
    // Counts on the minimum damage, with negative values raised to 0. At 100 HP, two expected hits
    // of 60 leave 40 and then -20, which marks the target as dead for planning.
    const int damage = static_cast<int>(AttackElement(m_unit, target, 0, nullptr, false).totalMinDamage());
    target.HPinAI = ExpectedHPAfter(target.HPinAI, std::max(damage, 0), target);
    if (target.HPinAI <= 0) target.DeadinAI = true;
}

std::vector<GridCell> AI::FindRoute(GridCell dest, GridCell from, int move, bool incubationMove) {
    // A negative x means that no start was given: the route then begins at the unit's next cell
    // and obeys `move`. With a start, the move limit is lifted.
    const bool hasStart = from.x >= 0;
    m_pathFinding.PrepareFinding(
        {.move = hasStart ? kUnlimitedMove : move, .incubationMove = incubationMove, .onlyMovableArea = hasStart});
    const AStar::Path path = m_pathFinding.Find(hasStart ? from : m_unit.GetNextGridPos(), dest);
    // Callers never get an empty route; if nothing is found, it holds the destination twice.
    return path.empty() ? AStar::Path{dest, dest} : path;
}

}  // namespace tw
