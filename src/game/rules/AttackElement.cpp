/*
 * Works out the damage of one strike as separate terms, which the constructor fills and Total
 * combines. A skill that takes a share of the defender's soldiers, or one with fixed damage,
 * leaves the constructor early with the few terms it needs. Otherwise the gear rates come first,
 * then the skill's rate and state bonuses, then attack and defence, and last job and place. The
 * steps share one Clash and write straight into the fields; some read what an earlier one wrote,
 * so their order matters.
 */
#include "game/rules/AttackElement.h"

#include <algorithm>
#include <utility>

#include "game/master/BattleSkillEffects.h"
#include "game/rules/Battle.h"

namespace tw {

namespace {

/// A skill rate from here up is the damage itself.
constexpr float kFixedDamage = 100;
// Keeps a sum of penalties above zero. At zero or below it would wipe out the whole product in
// Total or flip its sign.
constexpr float kLeastBonusRate = 0.00001f;

// For an attacker without a job row.
constexpr float kDefaultLowerLimit = 80;
constexpr float kDefaultAmplitudeHigh = 1.15f;

using J = BattleJobRow;

/// The columns that concern one job. A null column gives the rate 1.
struct JobColumns {
    // This column and `rateAgainst` are looked up by the defender's job, the first in the skill
    // and the second in the attacker's job row.
    float BattleSkillParam::Element::*skillAgainst;
    float J::*rateAgainst;
    // This column and `usualDistance` are looked up by the attacker's job, the first in the
    // defender's status and the second in the attacker's job row.
    float RDHTypes::StatusChange::*toleranceOf;
    float J::*usualDistance;
};

// In the order of CardParam::eJobType.
constexpr JobColumns kJobColumns[] = {
    {&BattleSkillParam::Element::m_Archer, &J::m_toArcher, &RDHTypes::StatusChange::archer, &J::m_shortDistance},
    {&BattleSkillParam::Element::m_Lancer, &J::m_toLancer, &RDHTypes::StatusChange::spear, &J::m_shortestDistance},
    {&BattleSkillParam::Element::m_Cavalry, &J::m_toCavalry, &RDHTypes::StatusChange::horse, &J::m_shortestDistance},
    {&BattleSkillParam::Element::m_Gunner, &J::m_toGunner, &RDHTypes::StatusChange::gun, &J::m_normalDistance},
    {&BattleSkillParam::Element::m_Ninja, &J::m_toNinja, &RDHTypes::StatusChange::ninja, &J::m_shortDistance},
    {&BattleSkillParam::Element::m_GunCavalry, &J::m_toGunCavalry, &RDHTypes::StatusChange::gun_horse,
     &J::m_normalDistance},
    {&BattleSkillParam::Element::m_Head, &J::m_toHead, &RDHTypes::StatusChange::head, &J::m_shortDistance},
    {&BattleSkillParam::Element::m_Tower, &J::m_toTower, &RDHTypes::StatusChange::tower, &J::m_shortDistance},
    {&BattleSkillParam::Element::m_FoodStorehouse, &J::m_toFoodHouse, &RDHTypes::StatusChange::food_warehouse,
     &J::m_shortDistance},
    {&BattleSkillParam::Element::m_Gate, &J::m_toGate, &RDHTypes::StatusChange::gate, &J::m_shortDistance},
    {&BattleSkillParam::Element::m_Turrent, &J::m_toTurrent, &RDHTypes::StatusChange::turrent, &J::m_shortDistance},
    {&BattleSkillParam::Element::m_Yagura, &J::m_toYagura, &RDHTypes::StatusChange::Yagura, &J::m_shortDistance},
    {&BattleSkillParam::Element::m_Reinforce, nullptr, &RDHTypes::StatusChange::Reinforce, nullptr},
    {&BattleSkillParam::Element::m_Tenshu, &J::m_toTenshu, &RDHTypes::StatusChange::Tenshu, nullptr},
};

// The cast to an unsigned type turns a negative job into a huge index, so one comparison rejects
// both ends. Such a unit gets null columns.
JobColumns ColumnsOf(const BattleUnit& unit) {
    const auto job = static_cast<size_t>(unit.TableJob());
    return job < std::size(kJobColumns) ? kJobColumns[job] : JobColumns{};
}

template <class Row>
float RateIn(const Row& row, float Row::*column) {
    return column ? row.*column : 1;
}

/// 1, plus what each rate whose condition holds exceeds 1 by.
float SumBonuses(std::initializer_list<std::pair<float, bool>> bonuses) {
    // Bonuses add up instead of multiplying: 1.2 and 1.3 together give 1.5, not 1.56. A rate of 0
    // or less is skipped, while one between 0 and 1 lowers the sum.
    float sum = 1;
    for (const auto& [rate, holds] : bonuses) {
        if (rate > 0 && holds) sum += rate - 1;
    }
    return std::max(sum, kLeastBonusRate);
}

// Only attack and defence have a status rate of their own. Intelligence and soldiers pass 0 to
// RateFactor.
float StatusFactor(const RDHTypes::StatusChange& status, BattleSkillParam::eDamageType type) {
    return BattleUtil::RateFactor(type == BattleSkillParam::eDamageType::Attack    ? status.atk
                                  : type == BattleSkillParam::eDamageType::Defence ? status.def
                                                                                   : 0);
}

// Gives only the amount to add, not the new total, and reckons it from `value` with the fraction
// cut off. Callers test for gear first.
int GearBonus(const GearParam::Ptr& gear, BattleSkillParam::eDamageType type, float value,
              const ExtraAbilities& abilities = {}) {
    using enum GearParam::eStat;
    const auto stat = type == BattleSkillParam::eDamageType::Defence        ? Defence
                      : type == BattleSkillParam::eDamageType::Intelligence ? Intelligence
                      : type == BattleSkillParam::eDamageType::MaxHP        ? Strength
                                                                            : Attack;
    return GearParam::GetAddValue(gear, stat, static_cast<int>(value), abilities);
}

/// A large building takes more from a hit on its anchor.
float CentreFactor(const BattleUnit& unit) {
    return unit.BuildingElem ? std::max(unit.BuildingElem->m_CenterRate, 1.0f) : 1;
}

/// The first strike out of an ambush is stronger, by the rate of the skill that hid the unit.
float AmbushFactor(const BattleUnit& unit) {
    const auto* record =
        BattleSkillParam::GetValueRecord(unit.statusChangeRecord, BattleSkillParam::eValueType::Incubation);
    if (!unit.IsHidden() || !record) return 1;
    // The skill as held by the unit that used it comes first; the table's entry stands in when
    // that unit is not found. With no skill either way the factor is 1.
    const BattleUnit* user = unit.GetBattle().units.GetUnit(record->user_id, record->deck_id);
    const BattleSkillParam::Ptr skill =
        user ? user->GetBattleSkill(record->skill_index) : BattleSkillParam::Get(record->skill_id);
    return skill ? skill->m_IncubationAttackRate : 1;
}

// Depends on the numeric order of the chips. The river test stands before the road test, so a
// river chip numbered below eTowerArea2 still counts as river.
float TerrainRate(const BattleJobRow& job, int chip) {
    using namespace BattleMapObject;
    if (chip <= eForest1 || chip == ePlain6 || chip == ePlain7) return job.m_onPlain;
    if (IsRiver(chip)) return job.m_onRiver;
    return chip <= eTowerArea2 ? job.m_onRoad : 1;
}

}  // namespace

// What the steps of one constructor call share. It holds references to the constructor's
// arguments, so it must not outlive that call. The last three members are initialised from
// `attacker` and `defender` and must stay declared after them.
struct AttackElement::Clash {
    bool HasSkillRate() const { return skill && skill->m_DamageRate > 0; }
    bool IsDifference() const { return skill && skill->m_diffDamage == 1; }

    BattleUnit& attacker;
    const BattleUnit& defender;
    int defenderHP;
    const BattleSkillParam::Ptr& skill;
    const AttackContext& context;
    BattleJobParam::Ptr job = attacker.JobRow();
    GearParam::Ptr attackerGear = attacker.Gear();
    GearParam::Ptr defenderGear = defender.Gear();
};

// The share of soldiers is tested before fixed damage, so a skill with both rates uses the share.
AttackElement::AttackElement(BattleUnit& attacker, const BattleUnit& defencer, int defencer_HP,
                             BattleSkillParam::Ptr skill, bool no_distance, const AttackContext& context) {
    if (skill && skill->m_PDamageRate > 0) {
        const bool fortified = defencer.UnitType >= eUnitType::Gate && defencer.UnitType <= eUnitType::Tenshu;
        m_PDamage = true;
        m_attack = defencer_HP;
        // With 2000 soldiers and a rate of 0.25 Total gives 500. Against unit types from Gate to
        // Tenshu the rate is 0, and so is the damage.
        m_skillCorrection = fortified ? 0 : skill->m_PDamageRate;
        return;
    }
    const float fixedDamageRate = BattleUtil::RateFactor(attacker.GetStatusChange().skill_fix_damage);
    if (skill && skill->m_DamageRate >= kFixedDamage) {
        m_skillCorrection = skill->m_DamageRate;
        m_addSkillDamageRate = fixedDamageRate;
        return;
    }

    const Clash clash{attacker, defencer, defencer_HP, skill, context};
    if (skill) {
        m_diffDamage = skill->m_diffDamage != 0;
        m_damageType = skill->m_DamageType;
    }
    m_atkLowerLimit = clash.job ? clash.job->m_atkLowerLimit : kDefaultLowerLimit;
    ApplyGearRates(clash);
    if (clash.HasSkillRate()) {
        ApplySkillRate(clash);
        ApplyStateBonuses(clash);
    } else {
        // For a normal attack the centre counts when the attacker's chosen target is the
        // defender's own cell. An aim given in the context switches this off.
        const bool atCentre = !context.aim && attacker.battleTargetPos == defencer.GetGridPos();
        m_skillCorrection = atCentre ? CentreFactor(defencer) : 1;
    }
    SetAttack(clash);
    SetDefence(clash);
    // Needs the attack from SetAttack. The job, distance, terrain and level rates keep their
    // initial 0 on this path, so Total must return before it multiplies by them. The assignment
    // below also replaces the gear rate and boost gathered earlier.
    if (clash.IsDifference()) {
        SubtractDefendersStatistic(clash);
        m_addSkillDamageRate = fixedDamageRate;
        return;
    }
    ApplyJob(clash);
    ApplyPlace(clash, no_distance);
}

void AttackElement::ApplyGearRates(const Clash& clash) {
    if (clash.attackerGear && clash.skill)
        m_addSkillDamageRate = BattleUtil::RateFactor(clash.attackerGear->m_Damage_rate);
    const float cut = clash.defenderGear ? clash.defenderGear->m_DamageCutRate : 0;
    // A cut outside 0 to 1 is ignored and leaves 0. A cut of 1.2, for example, would turn the
    // damage negative.
    if (cut >= 0 && cut <= 1) m_gearDamageCutRate = cut;
}

// Builds the rate in a fixed order of sums and products, so moving a step changes the result.
// ApplyGearRates must have run, because the end of this method scales the gear rate it stored.
void AttackElement::ApplySkillRate(const Clash& clash) {
    const BattleSkillParam::Element& skill = *clash.skill;
    const AttackContext& context = clash.context;
    float rate = skill.m_DamageRate;
    // The first step earns nothing: a rate of 1.5 with 0.1 per step and a distance of 4 gives 1.8.
    if (skill.IsCharge() && context.chargeDistance >= 2) rate += skill.m_ChargeMoveRate * (context.chargeDistance - 1);
    if (const float against = RateIn(skill, ColumnsOf(clash.defender).skillAgainst); skill.m_Turn == 0 && against > 0) {
        rate *= against;
    }
    // Added after the rate against the job, so that rate does not scale it, but the clan rate and
    // the tolerance below do.
    if (context.deadFriends > 0 && skill.m_RetreatRate > 0) rate += skill.m_RetreatRate * context.deadFriends;
    if (skill.m_ClanDamageRate != 0 &&
        BattleUtil::isClanRestrictionAvailable(skill.m_ClanRestriction, clash.defender.clan)) {
        // A value above 1 is the factor itself; any other is a change on top of 1. Both 1.2 and
        // 0.2 give 1.2, and -0.3 gives 0.7.
        rate *= skill.m_ClanDamageRate > 1 ? skill.m_ClanDamageRate : skill.m_ClanDamageRate + 1;
    }

    float tolerance = clash.defender.GetStatusChange().skill;
    if (tolerance < 0 && skill.m_ResistReductionRate < 0) {
        // Shrinks the defender's resistance: -0.5 with a reduction of -0.4 becomes -0.3. The limit
        // of 0 keeps a reduction beyond -1 from turning resistance into extra damage.
        tolerance = std::min(tolerance * (skill.m_ResistReductionRate + 1), 0.0f);
    }
    rate *= BattleUtil::RateFactor(tolerance);
    m_skillCorrection = context.hitsCentre ? rate * CentreFactor(clash.defender) : rate;

    // A gear rate below 1 is raised by 1 under a boost. The server reckons so, and the previews must agree with it.
    const float boost = clash.attacker.GetStatusChange().skill_damage;
    if (boost > 1 && m_addSkillDamageRate < 1) m_addSkillDamageRate += 1;
    m_addSkillDamageRate *= BattleUtil::RateFactor(boost);
}

// Both sums look at the defender's state only. Conditions within a group add up, while the two
// groups multiply each other in Total.
void AttackElement::ApplyStateBonuses(const Clash& clash) {
    const BattleSkillParam::Element& skill = *clash.skill;
    const RDHTypes::StatusChange& state = clash.defender.GetStatusChange();
    m_badStatusDamageRate = SumBonuses({
        {skill.m_SealDamageUpRate, state.seal_skill == 1},
        {skill.m_DisableCounterDamageUpRate, state.disable_counter == 1},
        {skill.m_DeadlyBlowDamageUpRate, state.deadly_blow == 1},
        {skill.m_DisableAttackDamageUpRate, state.disable_attack == 1},
        {skill.m_DoomCntDamageUpRate, state.doomCnt >= 1},
        {skill.m_incubationDamageUpRate, state.incubation == 1},
        {skill.m_DisableRecoveryDamageUpRate, state.disable_recovery == 1},
        {skill.m_PoisonDamageUpRate, state.poison == 1},
    });
    m_buffAntiDamageRate = SumBonuses({
        {skill.m_BuffAtkDamageRate, state.atk > 1},
        {skill.m_BuffDefDamageRate, state.def > 1},
        {skill.m_BuffMovDamageRate, state.mobility > 0},
        {skill.m_BuffFdsDamageRate, state.range > 0},
        {skill.m_deBuffAtkDamageRate, state.atk < 0},
        {skill.m_deBuffDefDamageRate, state.def < 0},
        {skill.m_deBuffMovDamageRate, state.mobility < 0},
        {skill.m_deBuffFdsDamageRate, state.range < 0},
    });
}

void AttackElement::SetAttack(const Clash& clash) {
    const BattleUnit& attacker = clash.attacker;
    // A count below 2 in the context, such as its default 0, falls back to the attacker's present
    // soldiers.
    const int soldiers = clash.context.attackerHP >= 2 ? clash.context.attackerHP : attacker.HP;
    switch (m_damageType) {
        case BattleSkillParam::eDamageType::Defence: m_attack = attacker.defence; break;
        case BattleSkillParam::eDamageType::Intelligence: m_attack = attacker.intelligence; break;
        case BattleSkillParam::eDamageType::MaxHP:
            // A difference compares soldiers now on the field; other skills of this type use the
            // original maximum.
            m_attack = clash.IsDifference() ? soldiers : attacker.maxHP_origin;
            break;
        default: m_attack = attacker.attack;
    }
    // The status and ambush factors come before the gear, because GearBonus reckons its addition
    // from the value already scaled.
    m_attack *= StatusFactor(attacker.GetStatusChange(), m_damageType);
    if (!clash.skill) m_attack *= AmbushFactor(attacker);
    if (!clash.attackerGear) return;
    if (m_damageType != BattleSkillParam::eDamageType::MaxHP || !m_diffDamage) {
        m_attack += GearBonus(clash.attackerGear, m_damageType, m_attack, attacker.gearExtraAbilities);
    }
    m_attack = std::max<float>(m_attack, BattleUtil::PARAM_MIN);
}

void AttackElement::SetDefence(const Clash& clash) {
    m_defence = clash.defender.defence * BattleUtil::RateFactor(clash.defender.GetStatusChange().def);
    if (clash.defenderGear) {
        m_defence += GearBonus(clash.defenderGear, BattleSkillParam::eDamageType::Defence, m_defence);
        m_defence = std::max<float>(m_defence, BattleUtil::PARAM_MIN);
    }
    // Stands after the lower limit above, so that the limit cannot raise this zero again.
    if (!clash.skill && clash.attacker.GetStatusChange().defence_invalid >= 1) m_defence = 0;
    // A reduction of -0.3 leaves 70 percent: a defence of 200 becomes 140.
    if (clash.skill && clash.skill->m_DefenceReductionRate < 0) m_defence *= clash.skill->m_DefenceReductionRate + 1;
}

// Takes the defender's statistic of the same type, scaled by its status and gear, from the attack.
// An attack of 500 against 320 leaves 180, and 300 against 320 leaves 0.
void AttackElement::SubtractDefendersStatistic(const Clash& clash) {
    const BattleUnit& defender = clash.defender;
    float value = defender.attack;
    if (m_damageType == BattleSkillParam::eDamageType::Defence) value = defender.defence;
    if (m_damageType == BattleSkillParam::eDamageType::Intelligence) value = defender.intelligence_origin;
    if (m_damageType == BattleSkillParam::eDamageType::MaxHP) value = clash.defenderHP;
    value *= StatusFactor(defender.GetStatusChange(), m_damageType);
    if (clash.defenderGear && m_damageType != BattleSkillParam::eDamageType::MaxHP)
        value += GearBonus(clash.defenderGear, m_damageType, value);
    m_attack = std::max(m_attack - value, 0.0f);
}

void AttackElement::ApplyJob(const Clash& clash) {
    const BattleJobRow* job = clash.job.get();
    m_jobTypeRate = 1;
    // A skill with a rate of its own has already met the defender's job in ApplySkillRate, so the
    // job's rate is left at 1 for it.
    if (job && !clash.HasSkillRate()) {
        const float tolerance = RateIn(clash.defender.GetStatusChange(), ColumnsOf(clash.attacker).toleranceOf);
        m_jobTypeRate = RateIn(*job, ColumnsOf(clash.defender).rateAgainst) * BattleUtil::RateFactor(tolerance);
    }

    const RDHTypes::StatusChange& state = clash.attacker.GetStatusChange();
    m_amplitudeLow = job ? job->m_amplitudeLow : 1;
    m_amplitudeHigh = job ? job->m_amplitudeHigh : kDefaultAmplitudeHigh;
    // A status replaces the job's amplitude and does not add to it: 0.3 sets 1.3.
    if (state.amplitude_low != 0) m_amplitudeLow = state.amplitude_low + 1;
    if (state.amplitude_high != 0) m_amplitudeHigh = state.amplitude_high + 1;
    // A status can lift the low end past the high one, for example 1.3 over 1.15. The swap keeps
    // the smaller amplitude behind totalMinDamage.
    if (m_amplitudeHigh < m_amplitudeLow) std::swap(m_amplitudeLow, m_amplitudeHigh);

    static constexpr float J::*kLevels[] = {&J::m_lvE, &J::m_lvD, &J::m_lvC, &J::m_lvB, &J::m_lvA, &J::m_lvS};
    const auto card = CardParam::Get(clash.attacker.unitID);
    // Guards the index into kLevels, where 0 is E and 5 is S. A missing job row or card, or a
    // level outside that range, gives 1.
    const bool graded = job && card && card->m_JobLv >= 0 && card->m_JobLv < std::ssize(kLevels);
    m_levelCorrection = graded ? job->*kLevels[card->m_JobLv] : 1;
}

void AttackElement::ApplyPlace(const Clash& clash, bool no_distance) {
    BattleUnit& attacker = clash.attacker;
    Battle& battle = attacker.GetBattle();
    const GridCell from = clash.context.from.value_or(attacker.GetNextGridPos());
    // These attacks measure to the defender's own cell. Others use the context's aim, then the
    // attacker's target if its x is not negative, and last the defender's cell.
    const bool ignoresAim =
        clash.skill ? BattleSkillParam::AreaType(clash.skill->m_AreaID) == BattleSkillParam::eArea::UnitCross
                    : attacker.IsEquipAttackRangeGear();
    GridCell target = clash.defender.GetNextGridPos();
    if (!ignoresAim)
        target = clash.context.aim.value_or(attacker.battleTargetPos.x >= 0 ? attacker.battleTargetPos : target);
    // Set before the early returns below, so the chain counts even without a job row or a
    // distance.
    m_chainDamageRate = battle.CalcChainDamageRate(attacker, target, clash.skill);

    m_distCorrection = m_terrainCorrection = 1;
    if (!clash.job) return;
    if (no_distance) {
        m_distCorrection = RateIn(*clash.job, ColumnsOf(attacker).usualDistance);
        return;
    }
    static constexpr float J::*kDistances[] = {&J::m_shortestDistance, &J::m_shortDistance, &J::m_normalDistance,
                                               &J::m_longDistance, &J::m_longestDistance};
    const int distance = clash.skill && clash.skill->IsCharge() ? 1 : GetGridDistance(from, target, true);
    // Distances beyond the table use its ends: 7 becomes 5 and reads the longest, 0 becomes 1 and
    // reads the shortest. A charge counts as distance 1.
    m_distCorrection = *clash.job.*kDistances[std::clamp<int>(distance, 1, std::size(kDistances)) - 1];
    m_terrainCorrection = TerrainRate(*clash.job, battle.map.getMapData(attacker.GetGridPos()));
}

// The three special formulas come first because their paths leave other terms unset. In the
// general one, 300 against 120 leaves 180; a rate of 1.5 makes 270, and a gear cut of 0.1 leaves
// 243. An attack barely above the defence, or below it, starts from the lower limit instead.
float AttackElement::Total(float amplitude) const {
    if (m_PDamage) return m_attack * m_skillCorrection;
    if (m_diffDamage) return m_attack * m_addSkillDamageRate;
    if (m_skillCorrection >= kFixedDamage) return m_skillCorrection * m_addSkillDamageRate;
    float damage = std::max(m_attack - m_defence, m_atkLowerLimit);
    for (float rate :
         {m_skillCorrection, amplitude, m_jobTypeRate, m_distCorrection, m_terrainCorrection, m_levelCorrection,
          m_badStatusDamageRate, m_buffAntiDamageRate, m_addSkillDamageRate, m_chainDamageRate}) {
        damage *= rate;
    }
    damage = std::max(damage, 0.0f);
    return damage - m_gearDamageCutRate * damage;
}

// Between totals of 200 and 230 a draw of 0.5 gives 215. The fraction is dropped, not rounded.
int AttackElement::DamageAt(float draw) const {
    const float low = totalMinDamage();
    return static_cast<int>(low + (totalMaxDamage() - low) * draw);
}

}  // namespace tw
