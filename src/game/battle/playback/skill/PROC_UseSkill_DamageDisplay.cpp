// The numbers of a skill's hits while its attack effect plays and when it ends, the quake of each effect, and the
// pause while a protection stops a deadly blow.
#include <algorithm>

#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUtil.h"
#include "messages/battle_skill.h"
#include "messages/skill_window.h"

namespace tw {

using SE = SoundManager::eSE;
using E = BattleSkillParam::eAttackSkillEffectID;

namespace {

// These three values stand in a target's multiDamage row in place of a damage number. Code that
// tests a value with >= 0 to find real damage relies on them being negative.
constexpr int MISS = BattleUtil::MISS_DAMAGE;
constexpr int UNDISP = BattleUtil::UNDISP_DAMAGE;
constexpr int AVOID = BattleUtil::AVOID_SKILL_DMG;
/// The tolerance that a hit reports when the target's tolerance nullified it.
constexpr float kNullified = -1;

bool IsMarker(int hit) {
    return hit == MISS || hit == UNDISP || hit == AVOID;
}

}  // namespace

// Shows one hit and takes its damage from the unit's HP. The shownHits mark makes repeated
// requests harmless, so the timed display, the end display and the final sweep can all ask for the
// same hit and the HP drops once. Returns the tolerance reported by the stage, or 1 when nothing
// was shown. shownHits and deadlyBlow must be as long as multiDamage, since one index serves all
// three.
float PROC_UseSkill::ShowHit(SkillTarget& target, int hit, float shake, bool hitEffect, bool reflected) {
    if (hit < 0 || hit >= std::ssize(target.multiDamage) || target.shownHits[hit]) return 1;
    const int damage = target.multiDamage[hit];
    if (IsMarker(damage)) return 1;
    target.shownHits[hit] = true;
    BattleUnit& unit = *target.unit;
    // HP stops at zero while the number keeps the full damage: 30 HP hit for 50 leaves 0 and shows
    // 50.
    unit.HP = std::max(0, unit.HP - damage);
    return stage().HitSkillDamage(*m_unit, unit,
                                  {.skill = m_skillElem.get(),
                                   .damage = damage,
                                   .deadlyBlow = target.deadlyBlow[hit],
                                   .shakeTime = shake,
                                   .hitEffect = hitEffect,
                                   .reflected = reflected});
}

// The text grows as the zoom value falls: scale 1 at zoom 1, 1.5 at zoom 0.5.
void PROC_UseSkill::MissMessage(BattleUnit& unit) {
    stage().UnitMessage(unit, {.text = "ミス！",
                               .delay = 0.2f,
                               .color = SkillStage::MessageColor::Down,
                               .yOffset = 0,
                               .scale = 2 - stage().ZoomValue()});
}

void PROC_UseSkill::IconUp(BattleUnit& unit) {
    stage().SetIconAlpha(unit, 1);
    stage().RaiseIcon(unit);
}

// Sets the timetable that DispDamageInEffect follows; the phases that start a second effect pass
// true just before activating it.
void PROC_UseSkill::SetStartDamageCnt(bool delayDamage) {
    SkillTiming::SetStartDamageCnt(skill(), m_AttackNum, delayDamage, m_StartDamageCnt);
}

// Shows the hits that have fallen due, called on every pass of Proc_DispAttackEffect. Fans and
// charges report their own hits and are asked first; then come unit effects that time the hits
// themselves, and last the timetable of shares. A skill with one hit in its first effect shows
// nothing here and gets its numbers when the effect ends.
void PROC_UseSkill::DispDamageInEffect() {
    if (ShowFanHits() || ShowChargeHits()) return;
    if (!skill().DealsDamage() || skill().m_AttackNum == 1) return;
    // The second effect's hits follow the first's in the same row: with m_AttackNum 3, its first
    // hit is at index 3.
    const int offset = m_bDispDelayAttackEffect ? skill().m_AttackNum : 0;
    if (m_bSkillDamageInUnitEffect) {
        // The targets' own unit effects time their hits.
        if (skill().m_PDamageRate > 0) return;
        for (SkillTarget& target : m_hits.targets) {
            if (target.IsReflectedEntry() && !m_bReflect) continue;
            if (!stage().IsNextSkillDamageDisp(*target.unit)) continue;
            const int j = target.skillDamageIndex + offset;
            if (j >= std::ssize(target.multiDamage)) continue;
            const int v = target.multiDamage[j];
            if (v == AVOID) {
                DispAvoidEffect(*target.unit);
            } else if (v != MISS && v != UNDISP) {
                ShowHit(target, j, 0.5f, true);
                CheckPreventWait(target.preventDeadlyBlow[j], *target.unit);
                if (skill().m_EffectID == E::Area_MultiWay) stage().PlaySe(SE::eEnpower_Cutting, 1, 1);
                // The target's index and the stage's index move together, and just when a number
                // was shown, so both keep pointing at the same next hit.
                ++target.skillDamageIndex;
                stage().IncrementSkillDamageIndex(*target.unit);
            }
        }
        return;
    }
    if (!m_StartDamageCnt.HasNext()) return;
    const int c = m_StartDamageCnt.shown;
    // A share is a fraction of the effect's waiting time: with m_waitCnt 2 and a share of 0.25,
    // the hit shows once the counter passes 0.5. One entry is handled per call, so two overdue
    // entries appear on successive frames.
    if (m_stateCnt <= m_waitCnt * (*m_StartDamageCnt.shares)[c]) return;
    for (SkillTarget& target : m_hits.targets) {
        if (target.IsReflectedEntry() && !m_bReflect) continue;
        const int first = target.FirstHit();
        // A target that doesn't take the skill still goes on when its first hit is a miss or an
        // avoidance, because that has to be announced below.
        if (!TakesSkill(target) && first != MISS && first != AVOID) continue;
        BattleUnit& unit = *target.unit;
        if (c == 0) IconUp(unit);
        const int p = c + offset;
        // The hit is looked at only when the target's row has it.
        if (p >= std::ssize(target.multiDamage)) continue;
        const int v = target.multiDamage[p];
        // Misses and avoidances are announced with the first entry of the timetable alone, so they
        // don't repeat with each later hit.
        if (c == 0 && stage().IsVisible(unit) && v == MISS) {
            MissMessage(unit);
        } else if (c == 0 && stage().IsVisible(unit) && v == AVOID) {
            DispAvoidEffect(unit);
        } else if (first != UNDISP && first != AVOID && !IsMarker(v)) {
            // For these two effects the number appears without the stage's hit effect.
            const bool effectHits = PlayingEffect() != E::Area_Volley && PlayingEffect() != E::Area_RandArrow;
            const float tolerance = ShowHit(target, p, 0.5f, effectHits);
            CheckPreventWait(target.preventDeadlyBlow[p], unit);
            // A gun's hit sounds as it lands; one that the target's tolerance nullified cracks instead.
            if (m_unit->jobType == CardParam::eJobType::eArtillery) {
                const SE sound = tolerance == kNullified               ? SE::eEnpower_Crack
                                 : PlayingEffect() == E::Area_MultiWay ? SE::eEnpower_Cutting
                                                                       : SE::Attack;
                stage().PlaySe(sound, 1, 1);
            }
        }
    }
    // Advanced after the loop because the targets share one timetable; moving it per target would
    // give them different hits.
    ++m_StartDamageCnt.shown;
}

// Returns true when the fan has taken charge of the display, even if no arrow has landed yet, so
// that the timetable isn't used as well. The effect may report the same hit on many frames;
// ShowHit lets it through once.
bool PROC_UseSkill::ShowFanHits() {
    if (PlayingEffect() != E::Area_FanArrow || m_bSkipEffect || !skill().DealsDamage()) return false;
    // Each hit's number comes as its group of arrows lands.
    for (int j = 0; j < m_hits.targetNum(); ++j) {
        // The effect knows a target by its index in m_hits.targets, so that order must hold while
        // the effect plays.
        SkillTarget& target = m_hits.targets[j];
        const std::vector<bool> shown = stage().HitsShownByEffect(m_SkillEffectHandle[0], j);
        for (int h = 0; h < std::ssize(shown); ++h)
            if (shown[static_cast<size_t>(h)] && target.multiDamage[h] >= 0) ShowHit(target, h, 0.5f, true);
    }
    return true;
}

// False means that the charge doesn't handle the numbers and the caller goes on; true means that
// it does, including the frames before it arrives and those after its numbers are out.
bool PROC_UseSkill::ShowChargeHits() {
    if (!skill().IsCharge() || m_bSkipEffect || m_SkillEffectHandle[0] == 0) return false;
    if (m_bChargeShownDamage) return true;
    // The charge strikes every target on its way at once, as it arrives; one that throws the skill back takes none.
    bool struck = false;
    for (int j = 0; j < m_hits.targetNum(); ++j) {
        const std::vector<bool> shown = stage().HitsShownByEffect(m_SkillEffectHandle[0], j);
        if (shown.empty() || !shown.front()) continue;
        struck = true;
        SkillTarget& target = m_hits.targets[j];
        BattleUnit& unit = *target.unit;
        IconUp(unit);
        // A miss gets no word here. It is announced by DispMissMessage when the effect has ended.
        const int v = target.FirstHit();
        if (v == AVOID) {
            MessageOn(unit, GameMessage::Get(Msg::BattleText_AvoidSkill), SkillStage::MessageColor::Up, 0.2f, 0, 2.5f,
                      false);
            stage().PlayAvoidAction(unit);
        } else if (v >= 0) {
            ShowHit(target, 0, 1, false);
        }
    }
    if (!struck) return true;
    // From now on later calls return early, and Proc_DispAttackEffect passes the flag on so that
    // the end display is left out.
    m_bChargeShownDamage = true;
    DispPreventEffect();
    return true;
}

// End display for an effect with one hit. Unless the effect was skipped, fans and charges are left
// out because they show their numbers themselves.
void PROC_UseSkill::DispSingleDamage() {
    if (!skill().DealsDamage()) return;
    const E id = skill().m_EffectID;
    if (!m_bSkipEffect && (id == E::Area_FanArrow || skill().IsCharge())) return;
    const float shake = id == E::Area_Ricochet ? 0 : 1;
    for (SkillTarget& target : m_hits.targets) {
        if (target.IsReflectedEntry() || target.FirstHit() == UNDISP) continue;
        BattleUnit& unit = *target.unit;
        IconUp(unit);
        const int v = target.FirstHit();
        if (v >= 0) {
            ShowHit(target, 0, shake, true);
            CheckPreventWait(target.preventDeadlyBlow[0], unit);
        } else if (v == AVOID) {
            DispAvoidEffect(unit);
        } else if (v == MISS && stage().IsVisible(unit)) {
            MissMessage(unit);
        }
    }
}

// End display for several hits. Effects with a timetable get just what is still missing, while
// collected effects have their hits land together, starting again from the HP at the start of the
// skill.
void PROC_UseSkill::DispCollectDamage() {
    if (!skill().DealsDamage()) return;
    const E id = PlayingEffect();
    const BattleUnit* reflector =
        m_hits.reflectResult ? battle().units.GetUnit(m_hits.reflectResult->playerId, m_hits.reflectResult->deckId)
                             : nullptr;
    // The loops stop at the unit that reflected the skill, unless it is the first entry. With
    // targets A, B, C and B reflecting, A alone is handled; with A reflecting, the loop goes on
    // through B and C.
    const auto stopsAt = [&](int i) { return reflector && i > 0 && m_hits.targets[i].unit.get() == reflector; };
    // Before the second effect the limit stops at the first effect's hits; afterwards it covers
    // the whole skill, and ShowHit passes over what was already shown.
    const int limit = m_bDispDelayAttackEffect ? SkillHitCount(skill()) : skill().m_AttackNum;

    if (!SkillTiming::IsCollectEffect(id)) {
        // Effects that staged their numbers show what is still due, in the order of their timetable.
        for (int i = 0; i < m_hits.targetNum() && !stopsAt(i); ++i) ShowHitsStillDue(m_hits.targets[i], limit);
        // The due hits have just been shown, so the timetable is moved to its end; without shares
        // the count is simply 0.
        m_StartDamageCnt.shown = m_StartDamageCnt.shares ? static_cast<int>(m_StartDamageCnt.shares->size()) : 0;
        return;
    }
    // Effects that show nothing of their own: every target's hits land together.
    for (int i = 0; i < m_hits.targetNum() && !stopsAt(i); ++i) LandCollectedHits(m_hits.targets[i], id);
}

// Brings out the hits of one target that the timetable didn't reach. A miss or an avoidance ends
// the row, whereas an UNDISP value further on is passed over by ShowHit and the loop goes on.
void PROC_UseSkill::ShowHitsStillDue(SkillTarget& target, int limit) {
    if (target.FirstHit() == UNDISP) return;
    IconUp(*target.unit);
    for (int k = 0; k < limit && k < std::ssize(target.multiDamage); ++k) {
        const int v = target.multiDamage[k];
        if (v == MISS || v == AVOID) break;
        ShowHit(target, k, 0.2f, true);
    }
}

void PROC_UseSkill::LandCollectedHits(SkillTarget& target, E id) {
    BattleUnit& unit = *target.unit;
    // A fan's numbers that came with its arrows stand; the others follow now.
    if (id != E::Area_FanArrow || m_bSkipEffect) {
        // HP and marks must go back together before the hits land again. From 100 HP with hits of
        // 30 and 20, the first already shown, HP stands at 70; after the reset both land and leave
        // 50. Clearing the marks alone would take the 30 twice and leave 20.
        unit.HP = target.hpAtStart;
        target.shownHits.assign(target.shownHits.size(), false);
    }
    // One deadly blow in the row replaces all its numbers with a single one.
    if (std::ranges::find(target.deadlyBlow, true) != target.deadlyBlow.end()) return LandCollectedDeadlyBlow(target);
    const int first = target.FirstHit();
    if (first < 0) {
        if (first == AVOID)
            DispAvoidEffect(unit);
        else if (first == MISS && stage().IsVisible(unit))
            MissMessage(unit);
    } else {
        // Two counts bound the loop: with m_AttackNum 5 and skill().m_AttackNum 3, hits 0 to 2
        // land after the first effect, and the whole row of 5 is open once the second has played.
        for (int k = 0; k < m_AttackNum && k < std::ssize(target.multiDamage); ++k)
            if (m_bDispDelayAttackEffect || k < skill().m_AttackNum) ShowHit(target, k, 0.5f, true);
    }
    if (skill().Inflicts(BattleSkillParam::eStateChange::DeadlyBlow) &&
        unit.GetStatusChange().prevent_deadly_blow > 0) {
        // The protection's fate is read from the difference between the unit's present count and
        // the one in the target's result. From 2 to 1 it held, from any positive count to 0 it
        // broke, and an unchanged count shows nothing.
        const int after = target.statusChange.prevent_deadly_blow;
        if (after == 0)
            CheckPreventWait(ePreventState::Prevent_End, unit);
        else if (after < unit.GetStatusChange().prevent_deadly_blow)
            CheckPreventWait(ePreventState::Prevent, unit);
    }
}

// Shows one number equal to all the HP the unit has left, whatever the row says, so the HP must be
// read before it is set to zero. It goes to the stage directly because ShowHit would use the row's
// damage.
void PROC_UseSkill::LandCollectedDeadlyBlow(SkillTarget& target) {
    BattleUnit& unit = *target.unit;
    stage().Shake(unit, 1, 0.15f, 0.2f);
    const int whole = unit.HP;
    unit.HP = 0;
    // Marks the whole row as shown; otherwise DispUnshownHits would add the single hits after the
    // deadly blow.
    target.shownHits.assign(target.shownHits.size(), true);
    stage().HitSkillDamage(*m_unit, unit,
                           {.skill = m_skillElem.get(), .damage = whole, .deadlyBlow = true, .shakeTime = 1});
    if (unit.GetStatusChange().prevent_deadly_blow > 0 && target.statusChange.prevent_deadly_blow == 0)
        CheckPreventWait(ePreventState::Prevent_End, unit);
}

// Serves a second effect with exactly one hit, the last of the row: with m_AttackNum 3 and
// m_AttackNumMax 4, that is index 3. An avoidance is looked up in the target's first hit, a miss
// in the delayed hit itself.
void PROC_UseSkill::DispDelaySingleDamage() {
    if (!skill().DealsDamage() || skill().m_AttackNumMax - skill().m_AttackNum != 1) return;
    const float shake = skill().m_DelayEffectID == E::Area_Ricochet ? 0 : 1;
    const int p = skill().m_AttackNumMax - 1;
    for (SkillTarget& target : m_hits.targets) {
        BattleUnit& unit = *target.unit;
        IconUp(unit);
        if (p >= std::ssize(target.multiDamage)) continue;
        const int v = target.multiDamage[p];
        if (v >= 0) {
            ShowHit(target, p, shake, true);
            CheckPreventWait(target.preventDeadlyBlow[p], unit);
        } else if (target.FirstHit() == AVOID) {
            DispAvoidEffect(unit);
        } else if (v == MISS && stage().IsVisible(unit)) {
            MissMessage(unit);
        }
    }
}

// Shows the second effect's hits from m_AttackNum up to but not including m_AttackNumMax: with 2
// and 5, indexes 2, 3 and 4. The row ends at an avoidance, or at a miss of a visible unit, so that
// the word isn't repeated for the hits after it.
void PROC_UseSkill::DispDelayDamage() {
    if (!skill().DealsDamage() || skill().m_AttackNumMax - skill().m_AttackNum < 1) return;
    const float shake = skill().m_DelayEffectID == E::Area_Ricochet ? 0 : 1;
    for (SkillTarget& target : m_hits.targets) {
        BattleUnit& unit = *target.unit;
        IconUp(unit);
        for (int k = skill().m_AttackNum; k < skill().m_AttackNumMax && k < std::ssize(target.multiDamage); ++k) {
            const int v = target.multiDamage[k];
            if (v >= 0) {
                ShowHit(target, k, shake, true);
                CheckPreventWait(target.preventDeadlyBlow[k], unit);
            } else if (v == AVOID) {
                DispAvoidEffect(unit);
                break;
            } else if (v == MISS && stage().IsVisible(unit)) {
                MissMessage(unit);
                break;
            }
        }
    }
}

// Chooses the end display by what has played. After a second effect without a reflection, just the
// delayed hits are due; otherwise a single hit and a row of hits have their own ways. A timed
// effect that ran to its end takes none of these, as its numbers came while it played, and goes
// straight to the sweep below.
void PROC_UseSkill::DispEndDamage() {
    const E id = PlayingEffect();
    if (m_bDispDelayAttackEffect && !ReflectionPending()) {
        if (m_bSkipEffect || SkillTiming::IsCollectEffect(id)) {
            if (skill().m_AttackNumMax - skill().m_AttackNum == 1)
                DispDelaySingleDamage();
            else
                DispDelayDamage();
        }
    } else if (!m_hits.targets.empty() && (m_hits.targets.front().multiDamage.size() == 1 || m_AttackNum == 1)) {
        DispSingleDamage();
    } else if (m_bSkipEffect || SkillTiming::IsCollectEffect(id) || ReflectionPending()) {
        DispCollectDamage();
    }
    // Whatever path was taken, no hit of this effect stays unshown: an empty timetable or a delayed hit that was
    // played to its end would otherwise never show its number.
    if (m_bDispDelayAttackEffect)
        DispUnshownHits(skill().m_AttackNum, m_AttackNum);
    else
        DispUnshownHits(0, m_hits.doubleEffect ? skill().m_AttackNum : m_AttackNum);
}

// Covers the hits from the first index up to but not including the last, and leaves it to ShowHit
// to drop those already shown and the marker values. Sweeping 0 to 3 over a row whose hits 0 and 1
// are out therefore shows hit 2 alone.
void PROC_UseSkill::DispUnshownHits(int from, int to) {
    if (!skill().DealsDamage()) return;
    for (SkillTarget& target : m_hits.targets) {
        if (target.IsReflectedEntry() && !m_bReflect) continue;
        if (!TakesSkill(target)) continue;
        for (int k = from; k < to && k < std::ssize(target.multiDamage); ++k) ShowHit(target, k, 0.5f, true);
    }
}

// Goes by the first hit, so a target that was hit first and missed later gets no word here.
void PROC_UseSkill::DispMissMessage() {
    if (!skill().DealsDamage()) return;
    for (const SkillTarget& target : m_hits.targets)
        if (target.FirstHit() == MISS && stage().IsVisible(*target.unit)) MissMessage(*target.unit);
}

// Handle 0 means that no effect is held. Resetting to it makes a second call harmless and keeps
// Proc_DispAttackEffect from asking the stage about an effect that has been ended.
void PROC_UseSkill::EndAttackEffect() {
    for (int& id : m_SkillEffectHandle) {
        if (id != 0) stage().DeactivateEffect(id);
        id = 0;
    }
}

// Tells the player that a protection stopped a deadly blow or broke in doing so. In the simple
// mode it gives just the message, with no effect and no hold. The text is doubled in size, from
// 0.8 to 1.6, when the zoom value is below 0.5.
void PROC_UseSkill::CheckPreventWait(ePreventState state, BattleUnit& unit) {
    if (state == ePreventState::None) return;
    const float scale = stage().ZoomValue() < 0.5f ? 1.6f : 0.8f;
    const auto say = [&](GameMessage::eID id, SkillStage::MessageColor color, float delay) {
        stage().UnitMessage(
            unit, {.text = GameMessage::Get(id), .delay = delay, .color = color, .scale = scale, .changeState = true});
    };
    if (Simple()) {
        if (state == ePreventState::Prevent)
            say(Msg::BattleText_UseSkill_PreventDeadlyBlow, SkillStage::MessageColor::Offset, 0);
        else
            say(Msg::BattleText_UseSkill_PreventDeadlyBlowEnd, SkillStage::MessageColor::Down, 0);
        return;
    }
    // The whole step holds while the protection is shown; a later protection restarts the hold.
    const bool breaks = state == ePreventState::Prevent_End;
    // Assigned, not added, so several protections at the same moment hold the step for one pause
    // and not for their sum.
    m_allWaitCnt = breaks ? BattleSkillParam::WAIT_TIME_PREVENT_END : BattleSkillParam::WAIT_TIME_PREVENT;
    m_PreventEffectHandle.push_back(stage().ActivatePreventEffect(unit, breaks));
    // A breaking protection gives two messages: the blow is stopped at 0.55, and the end of the
    // protection follows at 2.4.
    if (breaks) say(Msg::BattleText_UseSkill_PreventDeadlyBlowEnd, SkillStage::MessageColor::Down, 2.4f);
    say(Msg::BattleText_UseSkill_PreventDeadlyBlow, SkillStage::MessageColor::Offset, 0.55f);
}

void PROC_UseSkill::StartQuake() {
    // Must be set before RollingQuake, which may clear it again to ask for a second quake. It also
    // stays set when the next line returns, so this method isn't called anew on each frame.
    m_bQuake = true;
    if (skill().m_PDamageRate > 0) return;
    const E id = PlayingEffect();
    // Effects with a long or repeated quake are handled there completely; the switch below is for
    // the others.
    if (RollingQuake(id, Simple())) return;
    const auto quake = [&](float offset) { stage().StartCameraQuake(offset, false, 2, true, false); };
    const auto shakeTargets = [&] {
        for (const SkillTarget& target : m_hits.targets)
            if (target.statusChange.reflect_num < 1 && target.FirstHit() != AVOID) stage().Shake(*target.unit, 1, 1, 0);
    };
    switch (id) {
        case E::Area_Fall:
        case E::Area_Burn:
        case E::Area_RiseLine:
        case E::Area_WaveLine:
        case E::Area_RiseCross:
            quake(10);
            stage().PlaySe(SE::Attack3, 1, 0.5f);
            break;
        case E::Area_Arrow:
            quake(10);
            SwapLoopSe(stage().PlaySeLoop(SE::eGacha_Get_Normal_Short, 1, 20));
            break;
        case E::Area_Gun:
        case E::Area_MultiShoot_fUnder:
        case E::Area_Gun_Pincer_fDLUR:
        case E::Area_Gun_Pincer_fDLDR:
        case E::Area_Gun_Pincer_fULUR:
        case E::Area_Gun_Pincer_fFour:
        case E::Area_FireArrows: quake(10); break;
        case E::Area_3Rush: stage().PlaySe(SE::eGacha_Crack, 1, 1); break;
        case E::Area_ThrustRush:
            quake(7.5f);
            SwapLoopSe(stage().PlaySeLoop(SE::eEnpower_Cutting, 1, 6));
            break;
        case E::Simplex_PenetrateArrow:
        case E::Simplex_HitArrow: stage().PlaySe(SE::Attack2, 1, 1); break;
        case E::Area_Tornado:
        case E::Area_Meteor:
        case E::FreezingFall: quake(15); break;
        case E::Area_Cannon:
            quake(15);
            shakeTargets();
            stage().PlaySe(SE::Attack3, 1, 1.5f);
            break;
        case E::Area_MultiWay:
        case E::Area_DimSlash: stage().ShowUser(*m_unit); break;
        case E::Area_ThunderBolt:
            stage().DimmerHide();
            quake(15);
            stage().PlaySe(SE::Attack3, 2, 1.0f / 3);
            shakeTargets();
            break;
        case E::Area_FireSnare:
            quake(10);
            SwapLoopSe(stage().PlaySeLoop(SE::eBuild_Destroy, 2, 1.0f / 3));
            break;
        case E::Area_MushroomCloud:
            quake(10);
            SwapLoopSe(stage().PlaySeMulti(SE::Attack, 2, 1.0f / 3));
            break;
        case E::Area_Volley:
        case E::Area_RandArrow: SwapLoopSe(stage().PlaySeLoop(SE::eBuild_Move, 1, 4)); break;
        case E::Area_Blizzard: stage().PlaySe(SE::eGacha_Crack, 1.2f, 0.5f); break;
        case E::PneumaticSlash:
            quake(15);
            StopLoopSe();
            stage().PlaySe(SE::eGacha_Fusuma_Open, 1, 2.0f / 7);
            break;
        case E::BallLightning:
            stage().PlaySe(SE::eEnpower_Cutting, 1, 0.2f);
            quake(15);
            break;
        default: break;
    }
}

// Returns true when it has handled the effect, so StartQuake must not add a quake of its own. In
// the simple mode the quakes that have two lengths use the shorter one.
bool PROC_UseSkill::RollingQuake(eEffect id, bool simple) {
    const auto quake = [&](float offset, bool vertical, float duration, bool forward) {
        stage().StartCameraQuake(offset, vertical, duration, forward, true);
    };
    switch (id) {
        case E::Area_TidalWave:
            if (simple) {
                stage().StartCameraQuake(15, true, 2, true, false);
                SwapLoopSe(stage().PlaySeMulti(SE::Attack3, 5, 1.0f / 15));
            } else if (m_QuakeCnt < 1) {
                // The wave quakes twice: as it rises, and again as it breaks.
                quake(12, false, 3, true);
                m_bQuake = false;
                m_QuakeCnt = 4.5f;
                SwapLoopSe(stage().PlaySeMulti(SE::Move3, 2, 1.0f / 6));
            } else {
                stage().StartCameraQuake(15, true, 2, true, false);
                StopLoopSe();
                SwapLoopSe(stage().PlaySeMulti(SE::Attack3, 5, 1.0f / 15));
            }
            return true;
        case E::Area_EarthQuake:
            quake(20, false, simple ? 1.5f : 4.5f, true);
            SwapLoopSe(stage().PlaySeMulti(SE::Move3, 2, 1.0f / 6));
            // m_loopSe holds one source, so this second sound is kept in a list of its own, which
            // Proc_DispAttackEffect stops and clears when the effect ends.
            m_SeMultiAS.push_back(stage().PlaySeMulti(SE::Attack3, 3, 0.25f, 2.5f));
            return true;
        case E::Area_Explosion:
            quake(50, true, simple ? 1.5f : 3, false);
            SwapLoopSe(stage().PlaySeMulti(SE::Attack3, 5, 1.0f / 6));
            return true;
        case E::Area_BigMeteor:
            if (!simple) StopLoopSe();
            quake(30, true, simple ? 1.5f : 4.5f, false);
            SwapLoopSe(stage().PlaySeMulti(SE::Attack3, 5, 0.2f));
            return true;
        case E::Area_ProtonBeam:
            quake(35, false, simple ? 1.5f : 3, false);
            SwapLoopSe(stage().PlaySeMulti(SE::Attack3, 5, 1.0f / 6));
            return true;
        case E::Javelin:
            if (simple) {
                quake(30, true, 1.5f, false);
            } else {
                StopLoopSe();
                quake(30, false, 2.5f, false);
            }
            SwapLoopSe(stage().PlaySeMulti(SE::eEnpower_Cutting, 1, 0.25f));
            return true;
        default: return false;
    }
}

// Keeps one looping sound at a time: the old source must be stopped before its reference is
// overwritten, or nothing here could stop it later. The new sound is already playing at that
// point, since the caller starts it to pass it in.
void PROC_UseSkill::SwapLoopSe(Ref<AudioSource> source) {
    StopLoopSe();
    m_loopSe = std::move(source);
}

void PROC_UseSkill::StopLoopSe() {
    if (m_loopSe) stage().StopSeMulti(m_loopSe);
    // Emptying the reference makes a further call do nothing, so callers needn't know whether a
    // sound is playing.
    m_loopSe = {};
}

}  // namespace tw
