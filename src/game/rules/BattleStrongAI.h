#pragma once

#include <optional>
#include <vector>

#include "game/master/BattleTypes.h"
#include "game/rules/CellMap.h"

namespace tw {

class Battle;
class BattleUnit;

/// The computer's better way of playing. It tries every cell that a unit can reach, goes for a kill or else for the
/// most damage, and keeps count through a side's turn so that no attack is wasted on an enemy already finished.
class BattleStrongAI {
public:
    explicit BattleStrongAI(Battle& battle) : m_battle(battle) {}

    /// Call it before the first unit of a side thinks.
    void ThinkStart(BattleUtil::eCorps corps);
    /// Leaves the decision in the unit's current action. A building's attack goes into its tower actions.
    void Think(BattleUnit& unit);

private:
    struct PlayerUnitInfo {
        const BattleUnit* battleUnit;
        GridCell currentPos;  ///< Where it will stand.
    };

    struct EnemyUnitInfo {
        const BattleUnit* battleUnit;
        int currentHp;  ///< What it is expected to have left.
        /// The most that the thinking unit could do to it, and from where.
        int damage = 0;
        GridCell attackPos = kNoCell;
    };

    void Decide(BattleUnit& unit);
    CellMap CalcMoveArea(BattleUnit& unit) const;
    void CalcDamage(BattleUnit& unit, GridCell from);
    EnemyUnitInfo* FindKillUnit();
    EnemyUnitInfo* FindMaxDamageUnit();
    const EnemyUnitInfo* FindNearUnit(const BattleUnit& unit) const;
    void CreateMovePath(BattleUnit& unit, GridCell goal, const CellMap& moveArea);
    void Strike(BattleUnit& unit, EnemyUnitInfo& target);
    std::optional<int> TrySkill(BattleUnit& unit, const BattleUnit& target);

    Battle& m_battle;
    std::vector<PlayerUnitInfo> m_PlayerUnitInfoList;
    std::vector<EnemyUnitInfo> m_EnemyUnitInfoList;
};

}  // namespace tw
