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

bool RandomHits(const BattleSkillParam::Element& skill) {
    return skill.m_AttackNumMaxRate > 0 || skill.m_SPMultiAtkID == eSPMultiAtkID::Random ||
           skill.m_SPMultiAtkID == eSPMultiAtkID::Roulette;
}

bool IsScapegoat(const BattleUnit& user, const BattleUnit& unit) {
    return user.IsEnemyUnit(unit) && unit.GetStatusChange().scapegoat == 1;
}

}  // namespace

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

std::vector<Entry> Plan(const Battle& battle, BattleUnit& user, const BattleSkillParam::Element& skill,
                        const CellMap& area, const CellMap* hits, bool dispUnitIcon) {
    const BattleUtil::eCorps own = battle.settings.ownCorps;
    const auto unitAt = [&](GridCell cell) -> BattleUnit* {
        BattleUnit* unit = battle.units.GetUnitByGridPos(cell);
        if (!unit || unit->isDead() || !battle.IsVisibleMap(cell, own)) return nullptr;
        return unit;
    };

    // The units that the skill would reach; charges take the nearest of them.
    std::vector<BattleUnit*> affected;
    int hostile = 0;
    int nearest = kNoDistance;
    const BattleUnit* chosen = nullptr;
    const GridCell from = user.GetNextGridPos(false, -1);
    area.ForEachCell([&](GridCell cell) {
        BattleUnit* unit = unitAt(cell);
        if (!unit || unit->IsHidden() || !area.Covers(cell) || !unit->IsSkillEffectAvaialable(skill, user)) return;
        if (std::ranges::find(affected, unit) != affected.end()) return;
        if (skill.IsCharge()) {
            const int distance = GetGridDistance(from, cell, false);
            if (distance < nearest) {
                nearest = distance;
                if (skill.m_EffectID == eAttackSkillEffectID::RushCharge) chosen = unit;
            }
        }
        if (user.IsEnemyUnit(*unit)) ++hostile;
        affected.push_back(unit);
    });

    // Scapegoats among several units draw the skill: then only they and the user's own side are previewed.
    const int scapegoats = static_cast<int>(
        std::ranges::count_if(affected, [&](const BattleUnit* unit) { return IsScapegoat(user, *unit); }));
    const float share = ScapegoatShare(static_cast<int>(affected.size()), hostile, scapegoats);
    const bool drawn = affected.size() >= 2 && scapegoats > 0;

    int deadFriends = 0;
    if (skill.m_RetreatRate > 0) {
        deadFriends = static_cast<int>(battle.GetDeadUnitList(user.corps, battle.turnCount.load(), 0).size());
    }
    const auto skillPtr = std::make_shared<const BattleSkillParam::Element>(skill);

    std::vector<Entry> plan;
    std::vector<const BattleUnit*> seen;
    area.ForEachCell([&](GridCell cell) {
        BattleUnit* unit = unitAt(cell);
        if (!unit || unit->IsHidden() || !area.Covers(cell)) return;
        if (std::ranges::find(seen, unit) != seen.end()) return;
        if (drawn && user.IsEnemyUnit(*unit) && !IsScapegoat(user, *unit)) return;
        if (chosen && unit != chosen) return;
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
            AttackContext context;
            context.aim = user.skillTargetPos;
            context.deadFriends = deadFriends;
            context.chargeDistance = nearest;
            const AttackElement element(user, *unit, unit->HP, skillPtr, false, context);
            float low = element.totalMinDamage(), high = element.totalMaxDamage();
            if (RandomHits(skill)) {
                entry.show = eShow::RandomHits;
                entry.damage = {static_cast<int>(low), static_cast<int>(high)};
                entry.atkCnt = skill.m_AttackNum;
                entry.atkCntMax = skill.m_AttackNumMax;
                if (!unit->IsBuilding()) {
                    entry.hitText = skill.m_AttackNumMaxRate > 0
                                        ? fmt::format(" {}～{}HIT ", skill.m_AttackNum, skill.m_AttackNumMax)
                                        : fmt::format(" 0～{}HIT ", skill.m_AttackNumMax);
                }
            } else {
                if (IsScapegoat(user, *unit)) {
                    low = ScapegoatDamage(low, unit->HP, share, skill.m_PDamageRate);
                    high = ScapegoatDamage(high, unit->HP, share, skill.m_PDamageRate);
                }
                const int areaID = user.skillAreaID(skill);
                const int count = hits && areaID >= 1100 && areaID < 1200 ? hits->At(cell) : skill.m_AttackNum;
                const auto shown = [&](float d) { return static_cast<int>(std::max(0.0f, d * count)); };
                entry.show = eShow::Damage;
                entry.damage = {shown(low), shown(high)};
            }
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
