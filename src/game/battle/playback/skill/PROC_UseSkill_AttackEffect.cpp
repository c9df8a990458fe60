// Which attack effect a damaging skill starts, how long it plays, when it quakes and what it sounds like.
#include <algorithm>

#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUtil.h"

namespace tw {

using E = BattleSkillParam::eAttackSkillEffectID;
using SE = SoundManager::eSE;

namespace {

constexpr int MISS = BattleUtil::MISS_DAMAGE;
constexpr int AVOID = BattleUtil::AVOID_SKILL_DMG;

/// A charge runs over the first three cells of its route.
constexpr size_t kChargeRoute = 3;

}  // namespace

int PROC_UseSkill::KeepAttackKind(eEffect id) {
    switch (id) {
        case E::Area_TenshuNAttack: return 1;
        case E::Area_TenshuFAttack: return 2;
        case E::Area_TenshuThunder: return 3;
        case E::Area_TenshuMeteor: return 4;
        default: return 0;
    }
}

// The shared cases are tried first and the second switch is for the first effect alone, so one id
// can aim differently in the two roles. Area_Tornado gives offset 0.15 and zoom 0.4 either way;
// Javelin gives 0.05 and 0.6 as the first effect, but 0.2 and 1 as the delayed one.
float PROC_UseSkill::AimCamera(eEffect id, bool firstEffect) {
    using enum E;
    // The field outlives the call, so without this reset a delayed effect that has no case of its
    // own would keep the first effect's offset, such as 0.05 after Area_BigMeteor.
    m_centerOffsetY = 0.2f;
    switch (id) {
        case Area_3Rush:
        case Area_ThrustRush:
        case Simplex_PenetrateArrow:
        case Simplex_HitArrow: m_centerOffsetY = 0.4f; return 1;
        case Area_Tornado: m_centerOffsetY = 0.15f; return 0.4f;
        case Area_Explosion: m_centerOffsetY = 0.05f; return 0.4f;
        default: break;
    }
    if (!firstEffect) return 1;
    switch (id) {
        case Area_BigMeteor: m_centerOffsetY = 0.05f; return 1;
        case Javelin: m_centerOffsetY = 0.05f; return 0.6f;
        case ExtraBoldLaser: {
            const eDirection facing = m_unit->direction;
            m_centerOffsetY = facing == eDirection::eLT || facing == eDirection::eRT ? 0.2f : 0.5f;
            return 0.6f;
        }
        default: return 1;
    }
}

// Three routes in order of precedence: a half-second pause with effects off, the targets' own unit
// effects for a skill with m_PDamageRate, and otherwise the named effect with its sounds. The flag
// is cleared first so that a delayed effect does not inherit it from the first one.
void PROC_UseSkill::ActivateAttackSkillEffect(eEffect effID) {
    m_bSkillDamageInUnitEffect = false;
    if (EffectsOff()) {
        m_waitCnt = 0.5f;
        m_QuakeCnt = 0;
        return;
    }
    if (skill().m_PDamageRate > 0) {
        UnitEffectDamage();
        return;
    }
    const std::string_view name = SkillTiming::EffectName(effID);
    // Without a name nothing starts, and m_waitCnt and m_QuakeCnt keep what they held before the
    // call.
    if (name.empty()) return;
    if (StartAttackEffect(effID, name)) PlayAttackEffectSounds(effID);
}

// Effects with a fixed clock return early; the switch handles those whose length is worked out
// from hits or targets. The wait has to be set before this returns true, because
// PlayAttackEffectSounds takes fractions of it.
bool PROC_UseSkill::StartAttackEffect(eEffect effID, std::string_view name) {
    const bool simple = Simple();
    // m_AttackNumMax counts the hits of both effects together. With m_AttackNum 3 and a maximum of
    // 5, the delayed effect is started with 5, while its own share is 5 - 3 = 2, as the glass
    // bullet hole case works out.
    const int hits = m_bDispDelayAttackEffect ? skill().m_AttackNumMax : skill().m_AttackNum;
    // Most effects draw over the target cell; the numbers that the clock of each gives are fixed.
    if (const auto clock = SkillTiming::FixedClock(effID)) {
        m_waitCnt = clock->Wait(simple);
        if (const auto quake = clock->Quake(simple)) m_QuakeCnt = *quake;
        // This compares enum positions, so an effect inserted between these two would get its wait
        // and quake here but would not be started.
        const bool keepsOwnAttack = effID >= E::Area_TenshuThunder && effID <= E::Area_TenshuFAttack;
        if (effID == E::RushCharge || effID == E::PenetrateCharge) {
            ChargeEffect();
        } else if (!keepsOwnAttack) {
            m_SkillEffectHandle[0] = stage().ActivateAttackEffect(name, skill(), *m_unit, m_targetPos, hits, m_hits);
        }
        return true;
    }
    switch (effID) {
        case E::Area_MultiWay: MultiWayEffect(); return false;
        case E::Area_Ricochet: RicochetEffect(); return false;
        case E::Area_Meteor:
            m_waitCnt = simple ? 1.5f : SkillTiming::MeteorWait(stage().battleSpeed(), hits, m_waitCnt);
            m_QuakeCnt = 0.8f;
            break;
        case E::Area_FanArrow:
            m_waitCnt = SkillTiming::FanArrowWait(hits);
            m_QuakeCnt = 1;
            break;
        case E::Area_GlassBulletHole: {
            const int n = m_bDispDelayAttackEffect ? skill().m_AttackNumMax - skill().m_AttackNum : skill().m_AttackNum;
            m_waitCnt = simple ? 1.5f : SkillTiming::GlassBulletHoleWait(n);
            m_QuakeCnt = simple ? 0.5f : 1;
            stage().InitSkillArea();
            stage().MarkSkillArea(UserAreaID(), m_targetPos, skill(), TargetUnits());
            stage().MarkSkillCell(m_unit->GetGridPos());
            // The panes crack over ground a shade brighter than the dimmed map round them.
            stage().HighlightSkillArea(true);
            break;
        }
        case E::HomingLaser:
            m_waitCnt = simple ? 2 : SkillTiming::HomingLaserWait(m_hits.targetNum());
            m_QuakeCnt = 0;
            break;
        // An effect with neither a clock nor a case sets no timing and starts nothing; false also
        // keeps its sounds from playing.
        default: return false;
    }
    m_SkillEffectHandle[0] = stage().ActivateAttackEffect(name, skill(), *m_unit, m_targetPos, hits, m_hits);
    return true;
}

// Depends on the m_waitCnt that StartAttackEffect has just set: with a wait of 2 seconds,
// Area_ThrustRush passes 0.8 to its sound and sets m_stopSECnt to 0.7, and Area_MultiShoot_fUnder
// sets it to 1.2.
void PROC_UseSkill::PlayAttackEffectSounds(eEffect effID) {
    const bool simple = Simple();
    const auto loop = [&](Ref<AudioSource> source) { m_loopSe = std::move(source); };
    switch (effID) {
        case E::Area_Gun:
        case E::Area_Gun_Pincer_fDLUR:
        case E::Area_Gun_Pincer_fDLDR:
        case E::Area_Gun_Pincer_fULUR:
        case E::Area_Gun_Pincer_fFour: loop(stage().PlaySeLoop(SE::eGacha_Cutting, 1, 10)); break;
        case E::Area_ThrustRush:
            stage().PlaySe(SE::eEnpower_Intence, 2, 1, 0.4f * m_waitCnt);
            m_stopSECnt = 0.35f * m_waitCnt;
            break;
        case E::Simplex_PenetrateArrow:
        case E::Simplex_HitArrow: stage().PlaySe(SE::eEnpower_Intence, 1, 1); break;
        case E::Area_Tornado:
            stage().PlaySe(SE::eBuild_Destroy, 1, 0.4f, simple ? 0 : 1.2f);
            if (!simple) stage().PlaySe(SE::eEnpower_Card_Flying, 1, 0.5f);
            break;
        case E::Area_Cannon: stage().PlaySe(SE::Attack3, 1, 0.5f); break;
        case E::Area_ThunderBolt: stage().DimmerShow(); break;
        case E::Area_MultiShoot_fUnder:
            loop(stage().PlaySeLoop(SE::eGacha_Cutting, 1, 10));
            m_stopSECnt = 0.6f * m_waitCnt;
            break;
        case E::Area_Meteor: loop(stage().PlaySeMulti(SE::Move3, 2, 0.2f)); break;
        case E::Area_FireArrows: loop(stage().PlaySeMulti(SE::UnitSelect, 2, 1.0f / 6)); break;
        case E::Area_DimSlash:
            if (m_unit->UnitType == eUnitType::Normal) stage().HideUser(*m_unit, false);
            break;
        case E::Area_BigMeteor:
            if (!simple) loop(stage().PlaySeMulti(SE::Move3, 5, 1.0f / 6));
            break;
        case E::KingsArmy: loop(stage().PlaySeLoop(SE::Move, 1, 2)); break;
        case E::PneumaticSlash: loop(stage().PlaySeMulti(SE::Move3, 1, 1.0f / 6)); break;
        case E::PoisonousBog: loop(stage().PlaySeLoop(SE::eSkill_Invoke, 1, 1.0f / 3)); break;
        case E::FreezingFall: loop(stage().PlaySeMulti(SE::Move3, 1, 0.4f)); break;
        case E::BallLightning:
        case E::ElectricalEmission:
        case E::Crack: loop(stage().PlaySeMulti(SE::eEnpower_Absorption, 1, 0.4f)); break;
        case E::Javelin:
            if (!simple) {
                stage().PlaySe(SE::eSkill_Recovery, 0.5f, 0.4f);
                loop(stage().PlaySeMulti(SE::eEnpower_Card_Flying, 5, 0.45f, 3));
            }
            break;
        case E::ExtraBoldLaser:
            loop(stage().PlaySeMulti(SE::eDrop_LightTreasureBox, 1, 0.35f, 1));
            stage().PlaySe(SE::eSkill_Recovery, 1, 0.7f);
            break;
        default: break;
    }
}

// Starts a unit effect on each target that takes the damage, with no effect over the area. The
// phase itself waits 3.5 seconds in the full presentation, 2 when no target qualified, and 1.5 in
// the simple one whatever was started.
void PROC_UseSkill::UnitEffectDamage() {
    // Damage as a share of the soldiers left is shown by each target's own effect, one after the other.
    m_bSkillDamageInUnitEffect = true;
    m_waitCnt = 3.5f;
    m_QuakeCnt = 0;
    int started = 0;
    for (int j = 0; j < m_hits.targetNum(); ++j) {
        const SkillTarget& target = m_hits.targets[j];
        if (!TakesSkill(target) || target.IsReflectedEntry()) continue;
        // A hidden unit that avoided the skill gets no effect, since one on its cell would give
        // the unit away.
        if (target.unit->IsHidden() && target.FirstHit() == AVOID) continue;
        stage().UnitEffect(*target.unit, {.skill = m_skillElem.get(),
                                          .damage = target.FirstHit(),
                                          .user = m_unit.get(),
                                          .kind = eDispUnitEffect::Attack,
                                          .wait = Simple() ? 1.5f : 3.5f,
                                          .status = &target.statusChange,
                                          .records = &target.statusChangeRecord,
                                          .targetPos = m_targetPos,
                                          .index = j,
                                          .damageCnt = {Simple() ? 1.0f : 2.0f}});
        ++started;
    }
    if (started == 0) m_waitCnt = 2;
    if (Simple()) m_waitCnt = 1.5f;
}

// In the full presentation each target is handed the time used up so far and then adds its own
// step, so m_waitCnt is both the next start and the phase's length. With steps of 0.6 and 0.4 the
// second target gets an effectWait of 0.6, the phase lasts 1.4 and the quake time is 1.1.
void PROC_UseSkill::MultiWayEffect() {
    m_bSkillDamageInUnitEffect = true;
    // The delayed effect begins where the first one's hits end: with m_AttackNum 3 it looks at
    // multiDamage[3].
    const int first = m_bDispDelayAttackEffect ? skill().m_AttackNum : 0;
    const int hits = m_bDispDelayAttackEffect ? skill().m_AttackNumMax : skill().m_AttackNum;
    m_waitCnt = 0;
    for (int j = 0; j < m_hits.targetNum(); ++j) {
        const SkillTarget& target = m_hits.targets[j];
        if (!TakesSkill(target) || target.IsReflectedEntry()) continue;
        // The size is tested first because a target may hold fewer hits. A target missed here gets
        // the message and adds no step, so the following ones do not wait for it.
        if (first < std::ssize(target.multiDamage) && target.multiDamage[first] == MISS) {
            // The text grows as the view zooms out: a zoom of 0.4 gives scale 1.6, a zoom of 1
            // gives 1.
            stage().UnitMessage(*target.unit, {.text = "ミス！",
                                               .delay = 0.5f,
                                               .color = SkillStage::MessageColor::Down,
                                               .yOffset = 0,
                                               .scale = 2 - stage().ZoomValue()});
            continue;
        }
        // The targets are struck one after the other, each for as long as its landing hits take.
        int landed = 0;
        while (landed < std::ssize(target.multiDamage) && target.multiDamage[landed] >= 0) ++landed;
        // From 11 hits on, the landed count is halved but stays at least 1: 12 landed hits count
        // as 6 and take 1.2 seconds, or 0.6 in the simple presentation.
        if (hits >= 11) landed = landed > 1 ? landed / 2 : 1;
        const float step = (Simple() ? 0.1f : 0.2f) * static_cast<float>(landed);
        // The shots that its animation shows: the delayed effect's own, or the skill's.
        const int shots =
            m_bDispDelayAttackEffect ? std::ssize(target.multiDamage) - skill().m_AttackNum : skill().m_AttackNum;
        stage().UnitEffect(*target.unit, {.skill = m_skillElem.get(),
                                          .damage = target.FirstHit(),
                                          .user = m_unit.get(),
                                          .kind = eDispUnitEffect::Attack,
                                          .wait = step,
                                          .status = &target.statusChange,
                                          .records = &target.statusChangeRecord,
                                          .targetPos = m_targetPos,
                                          .index = j,
                                          .effectNum = m_bDispDelayAttackEffect ? 2 : 0,
                                          .effectWait = Simple() ? 0 : m_waitCnt,
                                          .attackNum = shots,
                                          .damageCnt = m_StartDamageCnt.shares.value_or(std::vector<float>{})});
        // Added after the start, so that a target does not wait for its own step. The simple
        // presentation starts the effects at 0 but still sums the steps for the phase's length.
        m_waitCnt += step;
    }
    // Leaves a tail after the last target, with the quake time 0.3 before the end; with no steps
    // the two are 0.4 and 0.1.
    m_waitCnt += 0.4f;
    m_QuakeCnt = m_waitCnt - 0.3f;
    if (!IsTenshu()) stage().HideUser(*m_unit, true);
}

// Unlike the other unit-effect attacks, each effect is aimed at its target's own cell and not at
// m_targetPos. In the full presentation the phase's wait follows from how many targets were
// struck.
void PROC_UseSkill::RicochetEffect() {
    m_QuakeCnt = 0;
    m_bSkillDamageInUnitEffect = true;
    int bounces = 0;
    for (int j = 0; j < m_hits.targetNum(); ++j) {
        const SkillTarget& target = m_hits.targets[j];
        if (!TakesSkill(target) || target.IsReflectedEntry()) continue;
        stage().UnitEffect(*target.unit, {.skill = m_skillElem.get(),
                                          .damage = target.FirstHit(),
                                          .user = m_unit.get(),
                                          .kind = eDispUnitEffect::Attack,
                                          .wait = Simple() ? 2.0f : 2.5f,
                                          .status = &target.statusChange,
                                          .records = &target.statusChangeRecord,
                                          .targetPos = target.unit->GetGridPos(),
                                          .index = j,
                                          .effectWait = Simple() ? 0 : static_cast<float>(j),
                                          .attackNum = skill().m_AttackNum,
                                          .damageCnt = {2.0f}});
        ++bounces;
    }
    m_waitCnt = Simple() ? 1.5f : SkillTiming::RicochetWait(bounces);
}

// Collects the units that avoided the charge before it looks at the route, so the list is filled
// even when no run starts. A unit already listed is not added again, and one with incubation set
// is left out. The caller has set the wait, which stays in force either way.
void PROC_UseSkill::ChargeEffect() {
    for (const SkillTarget& target : m_hits.targets)
        if (target.FirstHit() == AVOID && target.unit->GetStatusChange().incubation == 0 &&
            std::ranges::find(m_dispAvoidUnitList, target.unit->uniqueID) == m_dispAvoidUnitList.end())
            m_dispAvoidUnitList.push_back(target.unit->uniqueID);
    // A charge needs its route; without one the user stays and the numbers are shown when the effect ends.
    m_bChargeShownDamage = false;
    // The pointer is tested before its size. A route of two cells starts nothing and leaves the
    // handle as it was; three are enough, and a longer one is handed over whole.
    if (!m_act.actTrack || m_act.actTrack->size() < kChargeRoute) return;
    std::vector<GridCell> tracks;
    for (const RDHTypes::TrackData& cell : *m_act.actTrack)
        tracks.push_back({static_cast<float>(cell.x), static_cast<float>(cell.y)});
    m_SkillEffectHandle[0] = stage().ActivateChargeEffect(skill(), *m_unit, tracks, m_hits);
}

}  // namespace tw
