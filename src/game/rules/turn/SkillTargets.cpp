#include "game/rules/turn/SkillTargets.h"

#include <algorithm>
#include <optional>

#include "game/master/BattleSkillEffects.h"
#include "game/rules/Battle.h"
#include "game/rules/turn/TurnState.h"

namespace tw {

namespace {

constexpr int kOneCellFirst = 1000, kOneCellLast = 1099;
constexpr int kMultiHitFirst = 1100, kMultiHitLast = 1199;
constexpr int kFarAway = 100;

/// A skill that neither harms nor heals, and whose cancel or theft of protection finds nothing on the unit.
bool FindsNothingToTake(const BattleSkillParam::Element& skill, const BattleUnit& unit) {
    const bool onlyTakes = BattleSkillParam::GetCnt_StatusChange(skill, false, 0) == 0 &&
                           BattleSkillParam::GetCnt_ChangeToleranceSkill(skill) == 0 && skill.m_ChangeTurn == 0;
    if (!onlyTakes) return false;
    if (BattleSkillParam::IsChangeCancelSkill(skill) && !unit.IsCancelSkillAvailable(skill)) return true;
    return BattleSkillParam::IsReducePreventSkill(skill) && !unit.IsPreventRemoveSkillAvailable(skill);
}

bool IsHarmless(const BattleSkillParam::Element& skill) {
    return skill.m_DamageRate == 0 && skill.m_PDamageRate == 0 && skill.m_Soldier == 0;
}

/// Whether the skill of `user` may fall on `unit` as the turn left it: the kind of unit it aims at, alive then, no
/// guarded tower, within its conditions; for a skill that does no harm, one on whom it has something to change; and an
/// incubating unit only as the skill allows.
template <class StatusOf>
bool IsTargetThen(const TurnState& state, int turn, int k, const BattleSkillParam::Element& skill, BattleUnit& user,
                  BattleUnit& unit, const StatusOf& statusOf) {
    if (!unit.IsSkillTargetType(skill, user) || unit.isDeadTSafe()) return false;
    if (state.GetTurnHP(unit.userID, unit.deckID, turn, k, false) < 1) return false;
    if (unit.TowerWithGuard || !unit.IsSkillTargetCondition(skill)) return false;
    const RDHTypes::StatusChange status = statusOf(unit);
    if (IsHarmless(skill)) {
        if (FindsNothingToTake(skill, unit)) return false;
        if (!unit.IsStatusChangeAvailable(skill, &user, status) && !unit.IsDoomSkillAvailable(status, skill))
            return false;
    }
    return status.incubation != 1 || BattleSkillParam::IsSkillTargetToIncubationUnit(status, skill, &unit == &user);
}

/// How many hits of the area fall on a unit at `cell`, counted on that cell or, when it lies outside, on the first
/// other cell of the unit's that the area covers; none when the area covers none of them. Marks whether `cell` is in.
std::optional<int> HitsOn(BattleUnit& unit, GridCell cell, const CellMapPtr& area, const CellMapPtr& hits) {
    unit.centerPosInSkillArea = false;
    if (area->Covers(cell)) {
        unit.centerPosInSkillArea = true;
        return hits->At(cell);
    }
    const auto inside = std::ranges::find_if(unit.multiGridPosList(), [&](GridCell c) { return area->Covers(c); });
    if (inside == unit.multiGridPosList().end()) return std::nullopt;
    return hits->At(*inside);
}

/// The target nearest the user, for a charge that stops at the first unit it meets; the first on a tie of all.
BattleUnit* NearestTarget(Battle& battle, const BattleUnit& user, const std::vector<BattleUnit*>& targets) {
    BattleUnit* nearest = nullptr;
    int least = kFarAway;
    const GridCell from =
        battle.unitPos.contains(user.uniqueID) ? battle.unitPos[user.uniqueID] : user.GetNextGridPos();
    for (BattleUnit* unit : targets) {
        const int distance = GetGridDistance(from, battle.unitPos[unit->uniqueID], true);
        if (distance < least) {
            least = distance;
            nearest = unit;
        }
    }
    return nearest ? nearest : targets.front();
}

/// Enemies that act as scapegoats draw the hits meant for the other enemies: then only they and the user's own side
/// are hit, and `offset` becomes the share of the others that falls on each. Otherwise the targets as they are.
template <class StatusOf>
std::vector<BattleUnit*> DrawnToScapegoats(std::vector<BattleUnit*> targets, const BattleUnit& user,
                                           const StatusOf& statusOf, float& offset) {
    std::vector<BattleUnit*> drawn;
    for (BattleUnit* unit : targets) {
        if (unit->IsEnemyUnit(user) && statusOf(*unit).scapegoat == 1) drawn.push_back(unit);
    }
    if (drawn.empty()) return targets;
    for (BattleUnit* unit : targets) {
        if (!unit->IsEnemyUnit(user)) drawn.push_back(unit);
    }
    offset = static_cast<float>(targets.size() - drawn.size()) / static_cast<float>(drawn.size());
    return drawn;
}

}  // namespace

StatusSwap::StatusSwap(BattleUnit& unit, const RDHTypes::StatusChange& status)
    : m_unit(unit), m_saved(unit.GetStatusChange()) {
    unit.GetStatusChange() = status;
}

StatusSwap::~StatusSwap() {
    m_unit.GetStatusChange() = m_saved;
}

void RebuildUnitPos(Battle& battle) {
    battle.unitPos.clear();
    for (const BattleUnit* unit : battle.units.unitList()) {
        if (!unit->isDeadTSafe()) battle.unitPos[unit->uniqueID] = unit->GetNextGridPos(false, -1);
    }
}

std::vector<BattleUnit*> SelectAvailableTargets(Battle& battle, int k, BattleUnit& player, GridCell tarPos,
                                                const BattleSkillParam::Ptr& elem, float& scapegoat_offset) {
    const TurnState state(battle);
    const int turn = battle.turnCount;
    if (battle.unitPos.empty() || battle.isUnitedSiege()) {
        // Every unit, as the turn's resolution left them.
        battle.unitPos.clear();
        for (const BattleUnit* unit : battle.units.unitList())
            battle.unitPos[unit->uniqueID] = unit->GetNextGridPos(false, -1);
    }
    const StatusSwap userAsThen(player, state.GetTurnStatusChange(player.userID, player.deckID, turn, k));
    const auto statusOf = [&](const BattleUnit& unit) {
        return state.GetTurnStatusChange(unit.userID, unit.deckID, turn, k);
    };

    std::vector<BattleUnit*> targets;
    int areaID = player.skillAreaID(*elem);
    if (areaID >= kOneCellFirst && areaID <= kOneCellLast) {
        BattleUnit* unit = battle.units.GetUnitByGridPosTSafe(tarPos);
        if (unit && BattleSkillParam::IsSkillTargetToIncubationUnit(statusOf(*unit), *elem, true))
            targets.push_back(unit);
        return targets;
    }
    if (areaID == BattleSkillParam::SkillAllRange_All) areaID += static_cast<int>(elem->m_TargetType);
    const CellMapPtr area = player.GetSkillArea(true, areaID, tarPos, elem, k, nullptr, true);
    const CellMapPtr hits = player.GetSkillAreaMultiHitMap();

    for (BattleUnit* unit : battle.units.unitList()) {
        if (!IsTargetThen(state, turn, k, *elem, player, *unit, statusOf)) continue;
        const auto pos = battle.unitPos.find(unit->uniqueID);
        const GridCell cell = pos == battle.unitPos.end() ? unit->GetNextGridPos() : pos->second;
        const std::optional<int> hitCount = HitsOn(*unit, cell, area, hits);
        if (!hitCount) continue;
        const int times = areaID >= kMultiHitFirst && areaID <= kMultiHitLast ? *hitCount : 1;
        for (int n = 0; n < times; ++n) targets.push_back(unit);
    }

    if (elem->m_EffectID == BattleSkillParam::eAttackSkillEffectID::RushCharge && !targets.empty())
        targets.assign(1, NearestTarget(battle, player, targets));
    if (scapegoat_offset >= 0) return DrawnToScapegoats(std::move(targets), player, statusOf, scapegoat_offset);
    return targets;
}

float Battle::CalcChainDamageRate(BattleUnit& attacker, GridCell tarPos, const BattleSkillParam::Ptr& skill) {
    if (!skill || skill->m_ChainDamageUpRate <= 0) return 1;
    float noScapegoat = -1;
    const glm::ivec2 cell = tarPos;
    const auto targets = SelectAvailableTargets(*this, -1, attacker, GridCell(cell), skill, noScapegoat);
    if (targets.size() <= 1) return 1;
    return 1 + skill->m_ChainDamageUpRate * static_cast<float>(targets.size() - 1);
}

}  // namespace tw
