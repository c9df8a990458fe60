#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/rules/BattleUnit.h"
#include "game/rules/PathFindingBattle.h"

namespace tw {

/// Decides one unit's turn for the computer, and finds its routes for everybody.
///
/// The level has two digits. The ones choose the target: 1 the nearest, 2 the weakest, 3 the one that it hurts most,
/// 4 and 5 the same with the counter-attack in mind. The tens say how readily it uses a skill.
class AI {
public:
    using eAIType = BattleUnit::eAIType;
    using Units = std::vector<BattleUnit*>;

    static constexpr int kUnlimitedMove = 100;

    explicit AI(BattleUnit& unit);

    /// A level below 1 stands for the battle's own.
    void setAIParam(int level, eAIType type);

    /// Leaves the decision in the unit's current action, or for a building in its tower actions. The unit must have a
    /// fresh action, and unless it advances, its movable area and attack range must be built.
    void Think();

    /// The cells from `from` to `dest` inside the movable area; or, when `from` is kNoCell, from the unit's next cell
    /// within `move` (0: its own power). Without a way it is `dest` twice.
    std::vector<GridCell> FindRoute(GridCell dest, GridCell from, int move, bool incubationMove);

    /// The enemies to go for, the best first.
    Units FindTarget() const;
    /// The best cell to aim the skill at, if any is worth it.
    std::optional<GridCell> IsUseSkill(const BattleSkillParam::Ptr& skill) const;
    /// Picks one of the unit's skills, or -1, with a draw if it has two.
    int ChooseSkill() const;
    /// The skill's row if the unit can use it now, else null.
    BattleSkillParam::Ptr UsableSkill(int skillID) const;
    /// The chance that it tries a skill that it can use.
    float SkillChance() const;

    PathFindingBattle& PathFinding() { return m_pathFinding; }

    int AILevel = 0;
    eAIType AIType = eAIType::Advance;

private:
    int TargetingLevel() const;
    void BeforeThink();
    void AimBuilding();
    void ChooseTargetAndDestination();
    bool TakeFirstReachable(const Units& targets);
    void SetTarget(BattleUnit& target);
    std::optional<GridCell> NearestCellInRange(GridCell pos, const BattleUnit& target) const;
    void Move();
    bool TrySkill();
    bool TryAttack(BattleUnit& target, GridCell pos);
    void Attack();
    void ExpectDamage(BattleUnit& target);

    Units Candidates(bool byExpectedDeath) const;
    Units FindAttackableTarget() const;
    void SortByDistance(Units& targets) const;
    void SortByScore(Units& targets, bool halveShortfall) const;
    int Score(BattleUnit& target, bool halveShortfall) const;

    BattleUnit& m_unit;
    Battle& m_battle;
    PathFindingBattle m_pathFinding;
    GridCell m_destPos{};
    GridCell m_targetPos{};
    /// It lasts from one turn to the next, so that a unit keeps after an enemy that it has lost sight of.
    std::weak_ptr<BattleUnit> m_targetUnit;
    /// Whether it is limited to the enemies that its corps can see.
    bool m_TargetableVisibleEnemy = false;
    bool m_decideAttackAction = false;
};

/// Lowers the soldiers that a target is expected to have left, with a draw for its chance to survive at 1.
int ExpectedHPAfter(int hp, int damage, const BattleUnit& target);

}  // namespace tw
