// What the siege's steps share, inside this folder only: the looks of the siege's words and small readings of a
// unit or an act.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "game/battle/siege/SiegeActSteps.h"
#include "game/rules/BattleUnit.h"

namespace tw {
class BattleUnitManager;
}

namespace tw::siege {

using GameServer::eAct;
using RDHTypes::ActResult;
using RDHTypes::WTBHistory;
using eCorps = BattleUtil::eCorps;

inline constexpr float kTextHeight = 128;
inline constexpr float kTextHeightBeforeBattle = 176;
inline constexpr float kDeathTextHeight = 172;
inline constexpr float kTextDelay = 0.1f;
inline constexpr float kTextSeconds = 2.5f;
inline constexpr float kDeathTextSeconds = 2;

// How the siege's words name a lord of each side.
inline constexpr SiegeActSteps::Wording kRevived{"", "  ", "さん "};
inline constexpr SiegeActSteps::Wording kEntered{"", "に ", "さん "};
inline constexpr SiegeActSteps::Wording kFell{" ", "", "さん が"};
inline constexpr SiegeActSteps::Wording kTowerFell{" ", "", "さん の"};

inline bool IsKeep(const BattleUnit& unit) {
    return unit.UnitType == eUnitType::Tenshu;
}
/// Turrets and watchtowers show their wear in stages.
inline bool WearsDown(const BattleUnit& unit) {
    return unit.UnitType == eUnitType::Turrent || unit.UnitType == eUnitType::Yagura;
}
inline bool IsTower(const BattleUnit& unit) {
    return unit.UnitType == eUnitType::Tower;
}
inline bool IsReflection(const ActResult& result) {
    return result.statusChange && result.statusChange->reflect_num > 0;
}
inline bool ActIs(const WTBHistory& history, eAct act) {
    return history.act && history.act->act == act;
}
inline bool IsStrike(const WTBHistory& history) {
    return ActIs(history, eAct::Attack) || ActIs(history, eAct::RangeAttack) || ActIs(history, eAct::Skill);
}
inline GridCell ActCell(const WTBHistory& history) {
    return history.act ? GridCell(history.act->x, history.act->y) : GridCell{};
}
/// The route's last cell lies on the board.
inline bool HasRoute(const WTBHistory& history) {
    return history.tracks.size() >= 2 && history.tracks.back().x >= 0 && history.tracks.back().y >= 0;
}
inline void AddOnce(std::vector<BattleUnit*>& units, BattleUnit* unit) {
    if (unit && std::ranges::find(units, unit) == units.end()) units.push_back(unit);
}

/// The record that the battle's steps read of a siege's entry.
std::shared_ptr<RDHTypes::BattleHistory> AsBattleHistory(const WTBHistory& history, const BattleUnit& actor);
/// The lord whose tower it is: the commander's unit of the tower's owner.
BattleUnit* OwnerOf(const BattleUnitManager& units, const BattleUnit& tower);

}  // namespace tw::siege
