/*
 * Plays back one recorded skill use as a state machine that is advanced once per frame. The
 * constructors find the user and the skill from the history, Init maps the recorded results to
 * targets and resets the counters, and ExecLocal then runs the phase named by m_localState. What
 * is seen or heard goes through the SkillStage, which also supplies the battle. The target list
 * m_hits, filled in setup, is shared by the phases and by the helpers at the end. Init must run
 * before ExecLocal, since until then there are no mapped targets to show.
 */
#include "game/battle/playback/skill/PROC_UseSkill.h"

#include <algorithm>

#include "game/api/records/Siege.h"
#include "game/battle/effect/skill/BattleCurveMove.h"
#include "game/battle/playback/skill/BattleSkillStage.h"
#include "game/rules/Battle.h"
#include "game/rules/BattleUtil.h"

namespace tw {

using State = PROC_UseSkill::eLocalState;

PROC_UseSkill::PROC_UseSkill(std::shared_ptr<RDHTypes::BattleHistory> history)
    : PROC_UseSkill(BattleSkillStage::Make(), std::move(history)) {}

// The stage must not be null, because battle() reads through it already in the constructor. A
// missing history is replaced by an empty one, so later code can dereference m_history without a
// check.
PROC_UseSkill::PROC_UseSkill(std::shared_ptr<SkillStage> stage, std::shared_ptr<RDHTypes::BattleHistory> history)
    : m_stage(std::move(stage)), m_history(std::move(history)) {
    if (!m_history) m_history = std::make_shared<RDHTypes::BattleHistory>();
    if (m_history->act) m_act = *m_history->act;
    if (BattleUnit* user = battle().units.GetUnit(m_history->playerId, m_history->deckId)) {
        // The unit is held through a shared pointer, so it stays alive for the whole playback even
        // if the battle drops it.
        m_unit = user->shared_from_this();
        m_skillElem = BattleSkillParam::GetByIntelligence(m_act.actParam, m_unit->intelligence);
        // Only the thousands of the ids are compared, so the last three digits do not matter:
        // 12003 and 12001 both give 12 and match. Slot 1 is chosen on a match, and any other skill
        // counts as slot 0.
        m_skillIndex = m_unit->GetBattleSkillID(1) / 1000 == m_act.actParam / 1000 ? 1 : 0;
    }
    Construct();
    if (m_skillElem)
        m_DefenceInvalidActResultList = DefenceInvalidResults(*m_history, skill(), battle().settings.vsCPU);
}

// The history is rebuilt from this other record. It names the user by serial, so the player and
// deck ids are filled in from the unit found, and MapSkillResults can then work on the same kind
// of history in both cases.
PROC_UseSkill::PROC_UseSkill(std::shared_ptr<SkillStage> stage, const RDHTypes::WTBHistory& history)
    : m_stage(std::move(stage)), m_history(std::make_shared<RDHTypes::BattleHistory>()) {
    if (history.act) m_act = *history.act;
    m_history->act = history.act;
    m_history->results = history.results;
    m_history->tracks = history.tracks;
    if (BattleUnit* user = battle().units.GetUnitBySerial(history.uid)) {
        m_unit = user->shared_from_this();
        m_history->playerId = user->userID;
        m_history->deckId = user->deckID;
        if (!user->IsBuilding()) {
            m_skillElem = BattleSkillParam::GetByIntelligence(m_act.actParam, user->intelligence);
        } else {
            // A building lists its skills with their levels; the first slot serves when none matches.
            int slot = 0;
            // The first matching slot wins. With an act of 12000 and 12003 in slot 2, both divide
            // to 12, so slot 2 is taken and the skill is loaded as 12003, the building's own id,
            // not the act's.
            for (int s = 0; s < 5; ++s) {
                if (user->GetBattleSkillID(s) / 1000 == m_act.actParam / 1000) {
                    slot = s;
                    break;
                }
            }
            m_skillIndex = slot;
            m_skillElem = BattleSkillParam::Get(user->GetBattleSkillID(slot));
        }
    }
    Construct();
}

// Both constructors call this after the act and the skill are known. The aimed position is set
// even without a skill, but the hit count and area type need one.
void PROC_UseSkill::Construct() {
    m_targetPos = {static_cast<float>(m_act.x), static_cast<float>(m_act.y)};
    if (!m_skillElem) return;
    m_AttackNum = SkillHitCount(skill());
    m_SkillAreaType = BattleSkillParam::AreaType(skill().m_AreaID);
}

Battle& PROC_UseSkill::battle() const {
    return m_stage->battle();
}

void PROC_UseSkill::setup() {
    // The user and the skill are dereferenced here, so Init checks both before it calls setup.
    m_hits = MapSkillResults(battle(), *m_history, *m_unit, skill());
    // Each recorded hit gets its own flag, all unset, so the two lists of a target have equal
    // length.
    for (SkillTarget& target : m_hits.targets) target.shownHits.assign(target.multiDamage.size(), false);
    m_localState = State::None;
}

void PROC_UseSkill::Init() {
    // Without its user or its skill the act has nothing to show.
    if (!m_unit || !m_skillElem) {
        // Going straight to the finished state leaves ExecLocal with no phase to run.
        m_localState = State::FinishedUsingSkill;
        return;
    }
    setup();
    // Each skill lights the target of its first two thrown-back flights anew.
    BattleCurveMove::Init();
    stage().SetAutoClipSetting(false);
    m_allWaitCnt = 0;
    m_StartDamageCnt.shown = 0;
    m_bPlayedEffectSe = {};
    m_bQuake = m_bSkipEffect = m_bDispDelayAttackEffect = m_bSkillRouletteWaitClose = false;
    m_SeMultiAS.clear();

    // A castle keep stands over several cells; most of its effects are seen best from in front of it.
    glm::vec2 focus = m_unit->GetGridPos();
    if (IsTenshu()) {
        using enum eEffect;
        const eEffect id = skill().m_EffectID;
        const bool centred = id == BallLightning || id == HomingLaser || id == Area_Tornado || id == Area_Cannon ||
                             id == Area_ThunderBolt || id == Area_MultiShoot_fUnder || id == Area_Meteor ||
                             id == Area_FireArrows || id == Area_MushroomCloud || id == Area_BigMeteor ||
                             id == Area_Blizzard;
        // The keep's focus moves off its grid position unless the effect is one of the centred
        // ones. From cell (10, 10), Javelin and Area_Explosion look at (12, 12) and the remaining
        // effects at (7, 7).
        if (!centred) focus += id == Javelin || id == Area_Explosion ? glm::vec2{2, 2} : glm::vec2{-3, -3};
    }
    Focus(focus, 0.5f, 0.25f, 0.25f);

    // The health is noted before any phase runs, so it is the value from before the skill is
    // shown.
    for (SkillTarget& target : m_hits.targets) target.hpAtStart = target.unit->HP;
    m_bSelfInTargets = std::ranges::any_of(
        m_hits.targets, [&](const SkillTarget& t) { return !t.unit->isDead() && t.unit->IsSameUnit(*m_unit); });

    // All icons are hidden first. A recovery skill then brings back those of its living targets,
    // so the order of these steps matters.
    stage().SetAllUnitIconAlpha(0);
    if (skill().m_Type == BattleSkillParam::eSkillType::Recovery) {
        for (const SkillTarget& target : m_hits.targets) {
            if (target.unit->isDead()) continue;
            stage().SetIconAlpha(*target.unit, 1);
            stage().RaiseIcon(*target.unit);
        }
    }
    stage().SetDirection(*m_unit, m_targetPos);
    // This comes last because setup has left the state at None, in which ExecLocal would run no
    // phase.
    m_localState = State::Setup;
}

void PROC_UseSkill::ExecLocal() {
    // With 0.05 left and frames of 0.03, the first frame leaves 0.02 and returns. The second
    // passes zero, removes the protection effects and returns, and the third runs the phase again.
    // The sound, focus and name counters stand still meanwhile.
    if (m_allWaitCnt > 0) {
        // A protection is being shown: everything waits, and the frame in which the wait ends does nothing more.
        m_allWaitCnt -= FrameTime();
        if (m_allWaitCnt > 0) return;
        m_allWaitCnt = 0;
        for (int id : m_PreventEffectHandle) stage().DeactivateEffect(id);
        m_PreventEffectHandle.clear();
        return;
    }
    // The looped sound has its own countdown, which runs alongside whatever phase is active.
    if (m_loopSe && m_stopSECnt > 0) {
        m_stopSECnt -= FrameTime();
        if (m_stopSECnt <= 0) {
            m_stopSECnt = 0;
            StopLoopSe();
        }
    }
    // The camera movement goes on beside the phases, except in DispConcentrate, where it is not
    // advanced from here.
    if (m_focusProc && !m_focusProc->isFinished() && m_localState != State::DispConcentrate) m_focusProc->Exec();

    // The state is read once per call, so a phase that changes it hands over to the next one in a
    // later frame.
    switch (m_localState) {
        case State::Setup: Proc_Setup(); break;
        case State::CancelIncubateSkillUser: Proc_CancelIncubationSkillUser(); break;
        case State::DispLargeUnit: Proc_DispLargeUnit(); break;
        case State::CancelIncubation: Proc_CancelIncubation(); break;
        case State::ReducePrevent: Proc_ReducePrevent(); break;
        case State::ChangeMagni: Proc_ChangeMagni(); break;
        case State::ScrollToTargetPos: Proc_ScrollToTargetPos(); break;
        case State::DispRoulette: Proc_DispRoulette(); break;
        case State::DispAttackEffect: Proc_DispAttackEffect(); break;
        case State::DispConcentrate: Proc_DispConcentrate(); break;
        case State::ChangeMagni_D: Proc_ChangeMagni_D(); break;
        case State::ScrollToTargetPos_D: Proc_ScrollToTargetPos_D(); break;
        case State::ContinuousAttack: Proc_ContinuousAttack(); break;
        case State::DispReflectAttack: Proc_DispReflectAttack(); break;
        case State::DispDamage: Proc_DispDamage(); break;
        case State::DispSurviveEffect: Proc_DispSurviveEffect(); break;
        case State::DispBuildingAnim: Proc_DispBuildingAnim(); break;
        case State::DispUnitEffect: Proc_DispUnitEffect(); break;
        case State::DispSmokeEffect: Proc_DispSmokeEffect(); break;
        case State::ScrollToSKillUser: Proc_ScrollToSKillUser(); break;
        case State::DispAbsorbSoldier: Proc_DispAbsorbSoldier(); break;
        case State::DispScroll: Proc_DispScroll(); break;
        case State::None:
        case State::FinishedUsingSkill: break;
    }

    // The outer test needs a positive counter, so the name is hidden once, in the frame that
    // brings it to zero or below.
    if (Simple() && m_nameCnt > 0) {
        m_nameCnt -= FrameTime();
        if (m_nameCnt <= 0) stage().HideSkillString();
    }
}

// ---- Helpers shared by the phases

bool PROC_UseSkill::IsSettled(const BattleUnit& unit) const {
    const auto state = stage().GetState(unit);
    return state == SkillStage::UnitState::Idle || state == SkillStage::UnitState::Disappear ||
           state == SkillStage::UnitState::Dead;
}

bool PROC_UseSkill::AllTargetsSettled() const {
    // With no targets this is true, so a skill that hits nobody does not wait here.
    return std::ranges::all_of(m_hits.targets, [&](const SkillTarget& t) { return IsSettled(*t.unit); });
}

bool PROC_UseSkill::FastForwardSkipDue() const {
    // The skip becomes due only after more than half a second in the state, and no longer once
    // m_bSkipEffect is set.
    return stage().pressFF() && !m_bSkipEffect && m_stateCnt > 0.5f;
}

bool PROC_UseSkill::TakesSkill(const SkillTarget& target) const {
    // While a reflected attack is shown everyone takes the skill, and the user takes its own skill
    // in any case. For the others the reflection status decides, weighed against the user's
    // penetration.
    return m_bReflect || target.unit->IsSameUnit(*m_unit) ||
           !BattleUtil::IsReflect(target.unit->GetStatusChange().reflect_skill, m_skillElem.get(),
                                  m_unit->GetStatusChange().penetrate);
}

bool PROC_UseSkill::IsTenshu() const {
    return m_unit->UnitType == eUnitType::Tenshu;
}

std::vector<BattleUnit*> PROC_UseSkill::TargetUnits() const {
    std::vector<BattleUnit*> units;
    for (const SkillTarget& target : m_hits.targets) units.push_back(target.unit.get());
    return units;
}

std::vector<BattleUnit*> PROC_UseSkill::TargetsAndUser() const {
    std::vector<BattleUnit*> units = TargetUnits();
    // The user is appended without a check, so it stands in the list twice when it is also a
    // target.
    units.push_back(m_unit.get());
    return units;
}

int PROC_UseSkill::UserAreaID() const {
    return m_unit->skillAreaID(skill());
}

glm::vec2 PROC_UseSkill::MeanTargetPos() const {
    // The early return avoids dividing by zero. Otherwise the cells are averaged: targets at (2,
    // 4) and (4, 8) give (3, 6).
    if (m_hits.targets.empty()) return m_targetPos;
    glm::vec2 sum{};
    for (const SkillTarget& target : m_hits.targets) sum += target.unit->GetGridPos();
    return sum / static_cast<float>(m_hits.targets.size());
}

void PROC_UseSkill::Focus(glm::vec2 cell, float xOffset, float yOffset, float wait) {
    // A new focus replaces one still under way, and ExecLocal moves it on frame by frame.
    m_focusProc = stage().MakeGridFocusing(cell, xOffset, yOffset, wait);
}

void PROC_UseSkill::MessageOn(BattleUnit& unit, const std::string& text, SkillStage::MessageColor color, float delay,
                              float height, float duration, bool changeState) {
    stage().UnitMessage(unit, {.text = text,
                               .delay = delay,
                               .color = color,
                               .yOffset = height,
                               .duration = duration,
                               .changeState = changeState});
}

void PROC_UseSkill::UserMessage(GameMessage::eID id, float height) {
    MessageOn(*m_unit, GameMessage::Get(id), SkillStage::MessageColor::Offset, 0.2f, height, 3, false);
}

void PROC_UseSkill::HideOthers(bool skipDead, bool withScapegoats) {
    // The user is passed as the last argument only if scapegoats are wanted and the act's invSG is
    // 1. Otherwise that argument is null.
    stage().ShowOnly(TargetsAndUser(), skipDead, withScapegoats,
                     withScapegoats && m_act.invSG == 1 ? m_unit.get() : nullptr);
}

void PROC_UseSkill::RedrawArea() {
    stage().HighlightSkillArea(false);
}

void PROC_UseSkill::MarkUserCellAndRedraw() {
    // The cell is marked before the redraw, so that the redrawn area can include it.
    stage().MarkSkillCell(m_unit->GetGridPos());
    RedrawArea();
}

void PROC_UseSkill::FreeTargetEffects(BattleUnit& unit) {
    const auto state = stage().GetState(unit);
    // A unit in the middle of a unit effect or a reflection has that effect skipped. In other
    // states its effects are simply freed.
    if (state == SkillStage::UnitState::UnitEffect || state == SkillStage::UnitState::Reflect)
        stage().SkipUnitEffect(unit, true);
    else
        stage().FreeEffects(unit);
}

void PROC_UseSkill::FreeAllTargetEffects() {
    for (const SkillTarget& target : m_hits.targets) FreeTargetEffects(*target.unit);
}

void PROC_UseSkill::StartConcentrate(bool retreat) {
    m_ConcentrateEffectHandle = stage().ActivateConcentrateEffect(*m_unit, retreat);
    m_ConcentrateAudioSource = stage().PlaySeMulti(SoundManager::eSE::eSkill_Invoke, 1, 1.5f);
}

void PROC_UseSkill::EndConcentrate() {
    // Handle and sound are cleared once they are stopped, so a second call does nothing.
    if (m_ConcentrateEffectHandle != 0) stage().DeactivateEffect(m_ConcentrateEffectHandle);
    m_ConcentrateEffectHandle = 0;
    if (m_ConcentrateAudioSource) stage().StopSeMulti(m_ConcentrateAudioSource);
    m_ConcentrateAudioSource = {};
}

PROC_UseSkill::eDispUnitEffect PROC_UseSkill::UpdateUnitEffectState() {
    // The context is built anew on each call, so the queue sees the user's current health and the
    // targets' statuses in the order of m_hits.
    UnitEffectQueue::Context context{.simple = Simple(),
                                     .simpleIndirect = SimpleIndirect(),
                                     .fogOfWar = battle().HasFogOfWar(),
                                     .userAlive = m_unit->HP > 0};
    for (const SkillTarget& target : m_hits.targets) context.targetStatuses.push_back(target.statusChange);
    return m_unitEffects.Update(skill(), context, m_waitCnt);
}

}  // namespace tw
