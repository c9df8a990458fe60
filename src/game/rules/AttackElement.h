#pragma once

#include <optional>

#include "game/rules/BattleUnit.h"

namespace tw {

/// What the resolver knows about the moment of an attack. Previews leave out what they cannot know.
struct AttackContext {
    std::optional<GridCell> aim;
    bool hitsCentre = false;  ///< The defender's anchor lies in the skill's area.
    int deadFriends = 0;      ///< Of the attacker's corps.
    int chargeDistance = 0;   ///< Steps from the attacker to the nearest target.
    int attackerHP = 0;
    /// Where the AI imagines the attacker; otherwise it stands on its next cell.
    std::optional<GridCell> from;
};

/// The damage of one attack, counter-attack or skill, term by term. The previews, the AI and the server all use it, so
/// the order of its single-precision operations is part of the rules. Callers draw between the totals and truncate.
class AttackElement {
public:
    /// `skill` is null for a normal attack. `no_distance` takes the job's usual distance and ignores the ground.
    AttackElement(BattleUnit& attacker, const BattleUnit& defencer, int defencer_HP, BattleSkillParam::Ptr skill,
                  bool no_distance, const AttackContext& context = {});

    float totalMinDamage() const { return Total(m_amplitudeLow); }
    float totalMaxDamage() const { return Total(m_amplitudeHigh); }
    /// The whole damage at a draw from [0, 1).
    int DamageAt(float draw) const;

    float m_attack = 0;
    float m_defence = 0;
    float m_atkLowerLimit = 0;
    float m_skillCorrection = 0;  ///< The skill's rate, its fixed damage, or its share of the defender's soldiers.
    float m_amplitudeLow = 0;
    float m_amplitudeHigh = 0;
    float m_jobTypeRate = 0;
    float m_distCorrection = 0;
    float m_terrainCorrection = 0;
    float m_levelCorrection = 0;
    float m_badStatusDamageRate = 1;
    float m_buffAntiDamageRate = 1;
    float m_addSkillDamageRate = 1;
    float m_chainDamageRate = 1;
    float m_gearDamageCutRate = 0;
    BattleSkillParam::eDamageType m_damageType = BattleSkillParam::eDamageType::Attack;
    bool m_PDamage = false;
    bool m_diffDamage = false;

private:
    struct Clash;

    void ApplyGearRates(const Clash& clash);
    void ApplySkillRate(const Clash& clash);
    void ApplyStateBonuses(const Clash& clash);
    void SetAttack(const Clash& clash);
    void SetDefence(const Clash& clash);
    void SubtractDefendersStatistic(const Clash& clash);
    void ApplyJob(const Clash& clash);
    void ApplyPlace(const Clash& clash, bool no_distance);
    float Total(float amplitude) const;
};

}  // namespace tw
