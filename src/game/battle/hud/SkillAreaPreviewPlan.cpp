#include "game/battle/hud/SkillAreaPreviewPlan.h"

#include <fmt/format.h>
#include <algorithm>

#include "game/rules/AttackElement.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUnit.h"

namespace tw::SkillAreaPreview {

namespace {

using BattleSkillParam::eAttackSkillEffectID;
using BattleSkillParam::eSPMultiAtkID;

/// Farther than any two cells of a map: no charge distance was found.
constexpr int kNoDistance = 100;

bool IsScapegoat(const BattleUnit& user, const BattleUnit& unit) {
    return user.IsEnemyUnit(unit) && unit.GetStatusChange().scapegoat == 1;
}

}  // namespace

bool RandomHits(const BattleSkillParam::Element& skill) {
    return skill.m_AttackNumMaxRate > 0 || skill.m_SPMultiAtkID == eSPMultiAtkID::Random ||
           skill.m_SPMultiAtkID == eSPMultiAtkID::Roulette;
}

float ScapegoatShare(int affected, int hostile, int scapegoats) {
    if (affected < 2 || scapegoats == 0) return 1;
    return static_cast<float>(hostile - scapegoats) / static_cast<float>(scapegoats) + 1;
}

float ScapegoatDamage(float d, int hp, float share, float pDamageRate) {
    if (pDamageRate <= 0) return d * share;
    // Each further unit's blow takes its share of what the scapegoat has left after the blows before it.
    float rest = share - 1, sum = 0;
    float left = static_cast<float>(hp) - d;
    while (rest > 0) {
        sum += rest >= 1 ? left * pDamageRate : rest * left * pDamageRate;
        rest = rest >= 1 ? rest - 1 : 0;
        left = static_cast<float>(hp) - d - sum;
    }
    return static_cast<float>(static_cast<int>(sum)) + d;
}

namespace {

/// The live unit on a cell that the player's side sees; none elsewhere.
BattleUnit* UnitAt(const Battle& battle, GridCell cell) {
    BattleUnit* unit = battle.units.GetUnitByGridPos(cell);
    if (!unit || unit->isDead() || !battle.IsVisibleMap(cell, battle.settings.ownCorps)) return nullptr;
    return unit;
}

/// The units that a skill would reach, and for a charge the distance to the nearest of them.
struct Reach {
    std::vector<BattleUnit*> affected;
    int hostile = 0;
    int nearest = kNoDistance;
    /// The one unit that a rush takes; none for any other skill.
    const BattleUnit* chosen = nullptr;
};

Reach Reached(const Battle& battle, BattleUnit& user, const BattleSkillParam::Element& skill, const CellMap& area) {
    Reach reach;
    const GridCell from = user.GetNextGridPos(false, -1);
    area.ForEachCell([&](GridCell cell) {
        BattleUnit* unit = UnitAt(battle, cell);
        if (!unit || unit->IsHidden() || !area.Covers(cell) || !unit->IsSkillEffectAvaialable(skill, user)) return;
        if (std::ranges::find(reach.affected, unit) != reach.affected.end()) return;
        if (skill.IsCharge()) {
            const int distance = GetGridDistance(from, cell, false);
            if (distance < reach.nearest) {
                reach.nearest = distance;
                if (skill.m_EffectID == eAttackSkillEffectID::RushCharge) reach.chosen = unit;
            }
        }
        if (user.IsEnemyUnit(*unit)) ++reach.hostile;
        reach.affected.push_back(unit);
    });
    return reach;
}

/// The damage that the skill would deal to the unit: a range of hits when their number is left to chance, else the
/// range of `count` hits, a scapegoat's taking its share of the others'.
void ShowDamage(Entry& entry, BattleUnit& user, BattleUnit& unit, const BattleSkillParam::Ptr& skill,
                const AttackContext& context, float share, int count) {
    const AttackElement element(user, unit, unit.HP, skill, false, context);
    float low = element.totalMinDamage(), high = element.totalMaxDamage();
    if (RandomHits(*skill)) {
        entry.show = eShow::RandomHits;
        entry.damage = {static_cast<int>(low), static_cast<int>(high)};
        entry.atkCnt = skill->m_AttackNum;
        entry.atkCntMax = skill->m_AttackNumMax;
        if (!unit.IsBuilding()) {
            entry.hitText = skill->m_AttackNumMaxRate > 0
                                ? fmt::format(" {}～{}HIT ", skill->m_AttackNum, skill->m_AttackNumMax)
                                : fmt::format(" 0～{}HIT ", skill->m_AttackNumMax);
        }
        return;
    }
    if (IsScapegoat(user, unit)) {
        low = ScapegoatDamage(low, unit.HP, share, skill->m_PDamageRate);
        high = ScapegoatDamage(high, unit.HP, share, skill->m_PDamageRate);
    }
    const auto shown = [&](float d) { return static_cast<int>(std::max(0.0f, d * count)); };
    entry.show = eShow::Damage;
    entry.damage = {shown(low), shown(high)};
}

}  // namespace

std::vector<Entry> Plan(const Battle& battle, BattleUnit& user, const BattleSkillParam::Element& skill,
                        const CellMap& area, const CellMap* hits, bool dispUnitIcon) {
    // The units that the skill would reach; charges take the nearest of them.
    const Reach reach = Reached(battle, user, skill, area);

    // Scapegoats among several units draw the skill: then only they and the user's own side are previewed.
    const int scapegoats = static_cast<int>(
        std::ranges::count_if(reach.affected, [&](const BattleUnit* unit) { return IsScapegoat(user, *unit); }));
    const float share = ScapegoatShare(static_cast<int>(reach.affected.size()), reach.hostile, scapegoats);
    const bool drawn = reach.affected.size() >= 2 && scapegoats > 0;

    AttackContext context;
    context.aim = user.skillTargetPos;
    if (skill.m_RetreatRate > 0) {
        context.deadFriends = static_cast<int>(battle.GetDeadUnitList(user.corps, battle.turnCount.load(), 0).size());
    }
    context.chargeDistance = reach.nearest;
    const auto skillPtr = std::make_shared<const BattleSkillParam::Element>(skill);

    std::vector<Entry> plan;
    std::vector<const BattleUnit*> seen;
    area.ForEachCell([&](GridCell cell) {
        BattleUnit* unit = UnitAt(battle, cell);
        if (!unit || unit->IsHidden() || !area.Covers(cell)) return;
        if (std::ranges::find(seen, unit) != seen.end()) return;
        if (drawn && user.IsEnemyUnit(*unit) && !IsScapegoat(user, *unit)) return;
        if (reach.chosen && unit != reach.chosen) return;
        seen.push_back(unit);
        Entry entry{.unit = unit};
        if (!dispUnitIcon) {
            entry.show = eShow::HideIcon;
            plan.push_back(std::move(entry));
            return;
        }
        if (!unit->IsSkillEffectAvaialable(skill, user)) return;
        entry.scapegoat = drawn && IsScapegoat(user, *unit);
        if (skill.DealsDamage()) {
            const int areaID = user.skillAreaID(skill);
            const int count = hits && areaID >= 1100 && areaID < 1200 ? hits->At(cell) : skill.m_AttackNum;
            ShowDamage(entry, user, *unit, skillPtr, context, share, count);
        } else if (skill.m_Soldier > 0) {
            if (unit->GetStatusChange().disable_recovery != 0) {
                entry.show = eShow::RecoveryDisabled;
            } else {
                entry.show = eShow::Heal;
                entry.damage = {-static_cast<int>(std::max(0.0f, skill.m_Soldier * static_cast<float>(unit->maxHP)))};
            }
        }
        plan.push_back(std::move(entry));
    });
    return plan;
}

}  // namespace tw::SkillAreaPreview
