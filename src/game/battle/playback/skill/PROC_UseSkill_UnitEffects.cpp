// The unit effects of a skill: starting one kind of presentation on every target, whether a damaging skill has any
// to show, the reflection shown as the attack starts, the warnings that a fatal hit cancels a revival, and the
// camera's offset along a line.
#include <algorithm>

#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/master/BattleJobParam.h"
#include "game/master/BattleSkillEffects.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUtil.h"
#include "messages/battle_status.h"

namespace tw {

namespace {

// Both values arrive in the same field as real damage, so they are compared before that field is
// used as an amount.
constexpr int MISS = BattleUtil::MISS_DAMAGE;
constexpr int AVOID = BattleUtil::AVOID_SKILL_DMG;

// Compares with the two markers only, so any other first value counts as landing.
bool HitLands(int first) {
    return first != MISS && first != AVOID;
}

// Answers for four of the ailments. A deadly blow is not among them, so a roulette that stopped
// there gives false, as does a target for which no roulette status was read.
bool RouletteLandsOnAilment(const SkillTarget& target) {
    if (!target.roulleteSC) return false;
    const RDHTypes::StatusChange& sc = *target.roulleteSC;
    return sc.seal_skill == 1 || sc.disable_counter == 1 || sc.disable_attack == 1 || sc.disable_recovery == 1;
}

}  // namespace

// The first hit is read here as the amount healed, so markers and zero are passed over by the test
// for a positive amount. The flag is set before anything else: a second call does nothing, and no
// unit is healed twice however the presentation reaches this point.
void PROC_UseSkill::ApplyRecovery() {
    if (m_bRecoveryApplied) return;
    m_bRecoveryApplied = true;
    for (SkillTarget& target : m_hits.targets) {
        const int amount = target.FirstHit();
        if (amount <= 0) continue;
        BattleUnit& unit = *target.unit;
        if (unit.GetStatusChange().disable_recovery == 1) continue;
        const auto job = BattleJobParam::Get(unit.TableJob(), 0);
        // Without a job entry, or with a rate that is not positive, the rate falls back to 1.
        const float overRate = job && job->m_MaxStgRate > 0 ? job->m_MaxStgRate : 1;
        unit.HP = RecoveredHP(unit.HP, amount, unit.maxHP, skill().m_OverSoldierMax != 0, overRate, target.hpAtStart);
    }
    // A second pass over all targets refreshes the gauges, including those of targets that the
    // loop above skipped.
    for (const SkillTarget& target : m_hits.targets) stage().ChangeGageDisp(*target.unit);
    stage().PlaySe(SoundManager::eSE::eEnpower_Intence, 1, 1);
}

// Goes through the targets once and picks a presentation for each: roulette status, avoidance, the
// full or short effect, or a reflection. Each branch reports how long it lasts, and m_waitCnt is
// raised to the longest of them, never lowered.
void PROC_UseSkill::SetUnitEffect(eDispUnitEffect eff, bool checkMiss, bool dispOnSkillUser, bool onlyIncubation) {
    if (m_hits.targets.empty()) return;
    const bool roulette = skill().m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Roulette;
    // The short form of effects without damage serves every kind but the attack itself.
    const bool fullPresentation = !Simple() && (eff == eDispUnitEffect::Attack || !SimpleIndirect());
    // The maximum is gathered in a local because each target's own wait is computed from
    // m_waitCnt. Writing the member inside the loop would make later targets wait for earlier
    // ones. With m_waitCnt at 1 and effects lasting 2 and 3, each target starts from 1 and the
    // member ends at 3.
    float longest = m_waitCnt;
    int narrowed = 0;
    bool healedHere = false;
    for (int i = 0; i < m_hits.targetNum(); ++i) {
        SkillTarget& target = m_hits.targets[i];
        BattleUnit& unit = *target.unit;
        // Entries that stand for a reflection are shown only while the reflection itself is being
        // played.
        if (target.IsReflectedEntry() && !m_bReflect) continue;
        // The miss test applies only when the caller asks for it, but a roulette that landed on
        // none of the tested ailments sends the unit to idle in either case.
        if ((checkMiss && target.FirstHit() == MISS) || (roulette && !RouletteLandsOnAilment(target))) {
            stage().StateToIdle(unit);
            continue;
        }
        // With dispOnSkillUser set, only the target that is the user itself gets the effect. Dead
        // units get none.
        if ((dispOnSkillUser && !unit.IsSameUnit(*m_unit)) || unit.isDead()) continue;
        // The icon is hidden before the effect starts. The short recovery turns it visible again
        // once its number is shown.
        stage().SetIconAlpha(unit, 0);
        // The call holds pointers into the target's own status and records, so these must stay in
        // place while it is used. The helpers below may still change its kind, wait, damage or
        // index before it reaches the stage.
        SkillStage::UnitEffectCall call{.skill = m_skillElem.get(),
                                        .damage = target.FirstHit(),
                                        .user = m_unit.get(),
                                        .kind = eff,
                                        .wait = m_waitCnt * 0.9f,
                                        .status = &target.statusChange,
                                        .records = &target.statusChangeRecord,
                                        .targetPos = m_targetPos,
                                        .index = i};
        float lasts = 0;
        // The roulette comes before the tests for avoidance and reflection, so neither applies to
        // it. The status shown is the one the roulette stopped on, not the target's status after
        // the skill.
        if (roulette) {
            if (target.roulleteSC) call.status = &*target.roulleteSC;
            lasts = stage().UnitEffect(unit, call);
        } else if (target.FirstHit() == AVOID) {
            // For a skill with a damage rate nothing is shown here for an avoided hit. Either way
            // the duration stays 0 and the wait is not extended.
            if (skill().m_DamageRate == 0 && skill().m_PDamageRate == 0) DispAvoidEffect(unit);
        } else if (TakesSkill(target)) {
            const std::optional<float> shown = fullPresentation
                                                   ? FullUnitEffect(target, call, narrowed)
                                                   : ShortUnitEffect(target, call, onlyIncubation, healedHere);
            // An empty result means that the effect does not concern this target, so it has no say
            // in the wait.
            if (!shown) continue;
            lasts = *shown;
        } else {
            lasts = ReflectedUnitEffect(unit, call);
        }
        longest = std::max(longest, lasts);
    }
    // The short presentation heals as it shows the numbers, and only once for the whole skill.
    if (healedHere) ApplyRecovery();
    if (longest > m_waitCnt) m_waitCnt = longest;
}

// Returns the duration the stage reports, or nothing when the target's area or range was not
// reduced.
std::optional<float> PROC_UseSkill::FullUnitEffect(const SkillTarget& target, SkillStage::UnitEffectCall& call,
                                                   int& narrowed) {
    const eDispUnitEffect eff = call.kind;
    // A narrowed range or area is shown only on the targets that it narrowed, counted as they come.
    if (eff == eDispUnitEffect::SkillAreaDown || eff == eDispUnitEffect::SkillRangeDown) {
        const int change =
            eff == eDispUnitEffect::SkillAreaDown ? target.statusChange.skill_area : target.statusChange.skill_range;
        // With changes of -1, 0 and -2 on three targets, the first gets index 0, the second is
        // skipped and the third gets index 1, so the indices have no gaps.
        if (change >= 0) return std::nullopt;
        call.damage = 0;
        call.index = narrowed++;
    }
    return stage().UnitEffect(*target.unit, call);
}

// Handles smoke first, then anything that is not a recovery, then recovery. The last choice looks
// at the effect currently playing in m_unitEffects, not at the kind in the call. `healed` is only
// ever set to true, so one healed target is enough for the caller to apply the recovery after its
// loop.
std::optional<float> PROC_UseSkill::ShortUnitEffect(const SkillTarget& target, SkillStage::UnitEffectCall& call,
                                                    bool onlyIncubation, bool& healed) {
    BattleUnit& unit = *target.unit;
    if (call.kind == eDispUnitEffect::DispSmoke) {
        // With onlyIncubation the smoke is limited to hidden units.
        if (onlyIncubation && !unit.IsHidden()) return std::nullopt;
        return stage().UnitEffect(unit, call);
    }
    if (m_unitEffects.Current() != eDispUnitEffect::Recovery) {
        stage().UnitEffect_OnlyUpDownMes(unit, call);
        // The up and down messages are shown in any case. With effects off they add nothing to the
        // wait.
        if (!EffectsOn()) return 0.f;
        call.wait = m_waitCnt * 2;
        return stage().UnitEffect(unit, call);
    }
    // This is the same condition under which ApplyRecovery skips the unit, so no healing number
    // appears for HP that will not change.
    if (unit.GetStatusChange().disable_recovery == 1) {
        MessageOn(unit, "回復無効！", SkillStage::MessageColor::Down, 0, 8, 3, true);
    } else if (target.FirstHit() > 0) {
        stage().ActivateNumericsEffect(target.FirstHit(), unit.GetGridPos(), battle().isUnitedSiege() ? 0 : 2.5f,
                                       skill().m_OverSoldierMax == 1);
        stage().SetIconAlpha(unit, 1);
        healed = true;
    }
    return 0.f;
}

// Replaces whatever kind was asked for with the reflection. The durations are fixed, 3 for the
// message alone and 5 for the effect, and the stage's own value is ignored.
float PROC_UseSkill::ReflectedUnitEffect(BattleUnit& unit, SkillStage::UnitEffectCall& call) {
    if (EffectsOn()) {
        DispReflectMessage(unit);
        return 3;
    }
    call.kind = eDispUnitEffect::Reflect;
    call.wait = 5;
    // The delayed attack takes precedence over the double effect when both are set.
    call.effectNum = m_bDispDelayAttackEffect ? 2 : m_hits.doubleEffect ? 1 : 0;
    stage().UnitEffect(unit, call);
    return 5;
}

// Decides in two steps: the skill must carry something besides plain damage, and then at least one
// target must be able to show it.
bool PROC_UseSkill::IsUnitEffectDisp() const {
    using BattleSkillParam::eStateChange;
    const Skill& s = skill();
    const bool changesValues =
        s.m_Attack != 0 || s.m_Diffence != 0 || s.m_AvoidRateChange != 0 || s.m_Range != 0 || s.m_Move != 0 ||
        s.m_Cure != 0 || s.m_OverCure != 0 || s.m_Skill != 0 || s.m_Archer != 0 || s.m_Lancer != 0 ||
        s.m_Cavalry != 0 || s.m_Gunner != 0 || s.m_Ninja != 0 || s.m_GunCavalry != 0 || s.m_EffectSkillPoint != 0 ||
        s.m_ChangeTurn != 0 || s.m_ChangeSDamage != 0 || s.m_ChangeSFDamage != 0 || s.m_ChangeSRange != 0 ||
        s.m_ChangeSArea != 0 || s.m_Revive != 0 || s.m_SurviveRate != 0 || s.m_amplitudeLow != 0 ||
        s.m_amplitudeHigh != 0 || s.m_Scapegoat != 0;
    const bool inflicts = s.Inflicts(eStateChange::SealSkill) || s.Inflicts(eStateChange::DisableCounter) ||
                          s.Inflicts(eStateChange::DisableAttack) || s.Inflicts(eStateChange::DisableRecovery) ||
                          s.Inflicts(eStateChange::DoomCnt) || s.Inflicts(eStateChange::Poison) ||
                          s.Inflicts(eStateChange::SealAvoid);
    const bool cancels = BattleSkillParam::GetCnt_ChangeCancelSkill(s) >= 1;
    if (!changesValues && !inflicts && !cancels) return false;

    // A skill with no duration, no skill point effect and no cancelled skill has only its turn
    // change left to show. With m_Turn 0, m_Attack 10 and m_ChangeTurn 0 the answer is false,
    // while the same skill with m_Turn 2 needs just one living target.
    const bool onlyTurnChange = s.m_Turn < 1 && s.m_EffectSkillPoint == 0 && !cancels;
    const auto alive = [](const SkillTarget& t) { return t.unit->HP > 0; };
    // This comes before the turn-change rule, so a roulette is judged by its ailment alone,
    // whatever its duration.
    if (s.m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Roulette)
        return std::ranges::any_of(m_hits.targets, RouletteLandsOnAilment);
    // Only a random skill needs its first hit to land. For other skills a living target is enough.
    const bool random = s.m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Random;
    if (onlyTurnChange) {
        if (s.m_ChangeTurn == 0) return false;
        return std::ranges::any_of(m_hits.targets, [&](const SkillTarget& t) {
            // A turn change needs an existing status to act on, so a target with an empty status
            // does not count.
            return alive(t) && (!random || HitLands(t.FirstHit())) &&
                   !BattleSkillParam::IsEmptyStatusChange(t.unit->GetStatusChange());
        });
    }
    return std::ranges::any_of(m_hits.targets,
                               [&](const SkillTarget& t) { return alive(t) && (!random || HitLands(t.FirstHit())); });
}

// Shows the reflection on each target that does not take the skill, unless its first hit missed or
// was avoided. It leaves m_waitCnt alone, so the caller's `wait` is the only timing involved.
void PROC_UseSkill::StartAttackReflectEffect(float wait) {
    if (skill().m_SPMultiAtkID == BattleSkillParam::eSPMultiAtkID::Roulette) return;
    // The order of the cases matters: a continuous attack or a charge gets 1 even when the delayed
    // effect is on, which would otherwise give 2.
    const int effectNum = skill().m_Type == BattleSkillParam::eSkillType::ContinuousAttack || skill().IsCharge() ? 1
                          : m_bDispDelayAttackEffect                                                             ? 2
                          : m_hits.doubleEffect                                                                  ? 1
                                                                                                                 : 0;
    for (int i = 0; i < m_hits.targetNum(); ++i) {
        const SkillTarget& target = m_hits.targets[i];
        // Nothing is started once m_bReflect is set.
        if (m_bReflect || TakesSkill(target) || !HitLands(target.FirstHit())) continue;
        if (EffectsOn()) {
            DispReflectMessage(*target.unit);
            continue;
        }
        stage().UnitEffect(*target.unit, {.skill = m_skillElem.get(),
                                          .damage = target.FirstHit(),
                                          .user = m_unit.get(),
                                          .kind = eDispUnitEffect::Reflect,
                                          .wait = wait,
                                          .status = &target.statusChange,
                                          .records = &target.statusChangeRecord,
                                          .targetPos = m_targetPos,
                                          .index = i,
                                          .effectNum = effectNum});
    }
}

// Warns before the damage is shown, by adding up the hits still to come and comparing them with
// the unit's present HP.
void PROC_UseSkill::DispBeforeCancelMessage() {
    using Cancel = BattleSkillParam::eChangeCancelState;
    // Of the cancel states only Up and All count for this warning.
    const auto cancelsOnHit = [](int state) {
        return state == static_cast<int>(Cancel::Up) || state == static_cast<int>(Cancel::All);
    };
    const bool revive = cancelsOnHit(skill().m_ReviveCancel);
    const bool survive = cancelsOnHit(skill().m_SurviveCancel);
    if (!revive && !survive) return;
    for (const SkillTarget& target : m_hits.targets) {
        const BattleUnit& unit = *target.unit;
        const RDHTypes::StatusChange& status = unit.GetStatusChange();
        if (status.revive == 0 && status.survive_rate == 0) continue;
        // When the skill was reflected, the targets that threw it back and the unit that receives
        // the reflection are left out.
        if (m_hits.reflectResult &&
            (!TakesSkill(target) || unit.IsSameUnit(m_hits.reflectResult->playerId, m_hits.reflectResult->deckId)))
            continue;
        int total = 0;
        // Markers are raised to 0 so that a negative one cannot reduce the sum. Hits of 60 and 50
        // against 100 HP give 110 and a warning. A skill that deals no damage keeps the total at 0
        // and so warns about no unit.
        if (skill().DealsDamage())
            for (int hit : target.multiDamage) total += std::max(hit, 0);
        if (unit.HP >= total) continue;
        // With both, the revival's warning stands below the survival's.
        float lift = -6;
        const auto warn = [&](GameMessage::eID id) {
            stage().BoardMessage(unit.GetGridPos() + glm::vec2{1, 1}, lift,
                                 {.text = GameMessage::Get(id),
                                  .delay = 0.2f,
                                  .color = SkillStage::MessageColor::Down,
                                  .scale = 1.5f - stage().ZoomValue()});
            // The first message stands at -6 and a second at 0. A single message of either sort
            // takes the lower place.
            lift += 6;
        };
        if (revive && status.revive == 1) warn(Msg::BattleText_UseSkill_ReviveCancel);
        if (survive && status.survive_rate > 0) warn(Msg::BattleText_UseSkill_SurviveCancel);
    }
}

glm::vec2 PROC_UseSkill::GetLineSkillCenteringOffset() const {
    // An area size of 4 gives n = 2, so eLT yields {0, 2} and the opposite eRB yields {0, -2}. A
    // direction outside the four gives no offset.
    const float n = static_cast<float>(BattleSkillParam::AreaSize(UserAreaID()) / 2);
    switch (m_unit->direction) {
        case eDirection::eLT: return {0, n};
        case eDirection::eRT: return {n, 0};
        case eDirection::eRB: return {0, -n};
        case eDirection::eLB: return {-n, 0};
        default: return {0, 0};
    }
}

}  // namespace tw
