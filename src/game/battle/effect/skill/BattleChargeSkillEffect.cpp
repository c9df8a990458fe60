#include "game/battle/effect/skill/BattleChargeSkillEffect.h"

#include <optional>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/hud/BattleUnitIconManager.h"
#include "game/battle/units/BattleHitLook.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/core/SoundManager.h"
#include "game/rules/BattleUnit.h"

namespace tw {

using E = BattleSkillParam::eAttackSkillEffectID;

DEFINE_COMPONENT(BattleChargeSkillEffect) {}

namespace {

const skillfx::TintTable kChargeTint{skillfx::Rgb(255, 32, 32), skillfx::Rgb(255, 255, 64), skillfx::Rgb(64, 255, 64),
                                     skillfx::Rgb(64, 64, 255)};
/// The particle systems of the template: the trail of the run, the part that shrinks over large areas, the impact
/// at the first target and the impact's second part.
constexpr int kTrail = 0, kWide = 1, kImpact = 2, kImpactTail = 3;
/// The impact stands a little in front of its target.
constexpr float kImpactDepth = -10;
/// A stand-in runs a cell in this long.
constexpr float kStandInSecondsPerRun = 0.6f;

// Angles in degrees for the diagonal a charge runs along. OrientParts applies them as local
// rotations, and Arrive uses the offset for the rush alone.
struct Facing {
    float trailRotation;
    Vector2 impactRotation;
    /// Where the rush's second impact part goes, from the impact.
    Vector2 rushOffset;
};

// A direction outside the four diagonals gives no facing, and callers then leave the parts as they
// are turned and placed.
std::optional<Facing> FacingOf(eDirection dir) {
    switch (dir) {
        case eDirection::eLT: return Facing{58, {12, 27}, {13, -43}};
        case eDirection::eRT: return Facing{296, {12, 340}, {-48, 10}};
        case eDirection::eRB: return Facing{238, {340, 340}, {-10, 47}};
        case eDirection::eLB: return Facing{116, {350, 27}, {48, -15}};
        default: return std::nullopt;
    }
}

}  // namespace

Ref<BattleUnitObject> BattleChargeSkillEffect::Figure() const {
    return m_attacker ? BattleUnitObject::Of(*m_attacker) : Ref<BattleUnitObject>{};
}

// The sizes, speeds and lifetimes below are multiplied onto the systems' current values, so a
// second call on the same effect would shrink them again. A null `elem` leaves the colours and the
// effect id as they are and counts as a small area.
void BattleChargeSkillEffect::SetParam(const std::vector<GridCell>& tracks, const std::vector<Vector3>& points,
                                       const skillfx::Skill* elem, BattleUnit* attacker, eDirection dir,
                                       std::vector<Target> targets, const Ref<SceneObject>& standIn) {
    m_tracks = tracks;
    m_points = points;
    m_skillElem = elem;
    m_attacker = attacker;
    m_dir = dir;
    m_targets = std::move(targets);
    m_standIn = standIn;
    if (m_rootParticle && !m_points.empty()) m_rootParticle->SetPosition(m_points.front());
    if (elem) m_effectID = elem->m_EffectID;

    // Every part but the last takes the skill's colour.
    if (elem && elem->m_EffectColor != skillfx::eTint::None)
        for (size_t i = 0; i + 1 < m_particles.size(); ++i)
            if (m_particles[i]) m_particles[i]->SetStartColor(kChargeTint[elem->m_EffectColor]);

    if (const Ref<BattleUnitObject> figure = Figure()) figure->PlayMoveAnimInSkill(1);
    if (const Ref<BattleMainManager> battle = BattleMainManager::Instance(); battle && attacker)
        if (const Ref<BattleUnitIconManager> icons = battle->GetIconManager()) icons->SetAlpha(*attacker, 0);

    const Ref<ParticleSystem> impact = System(kImpact);
    if (impact && !m_targets.empty())
        impact->Object()->SetPosition(m_targets.front().world + Vector3(0, 0, kImpactDepth));

    // Only the last two decimal digits of the area id count: 309 gives 9 and is large, 308 gives 8
    // and is not.
    const bool large = elem && elem->m_AreaID % 100 >= kLargeArea;
    if (large) {
        if (const Ref<ParticleSystem> wide = System(kWide)) {
            wide->Object()->SetLocalScale({0.35f, 0.35f, 1});
            wide->SetStartSpeed(wide->startSpeed() * 0.25f);
            wide->SetStartLifetime(wide->startLifetime() * 0.5f);
            wide->SetStartSize(wide->startSize() * 0.5f);
        }
        if (impact) {
            impact->SetStartSize(impact->startSize() * 0.5f);
            impact->SetStartSpeed(impact->startSpeed() * 0.25f);
            impact->SetMaxParticles(24);
        }
        if (const Ref<ParticleSystem> tail = System(kImpactTail)) tail->SetStartSize(tail->startSize() * 0.25f);
    }
    // This comes after the large-area scaling and adds to it: a large penetrating charge keeps
    // 0.25 * 0.2 = 0.05 of the template's impact speed. The copies are cloned after both steps, so
    // they inherit the result.
    if (m_effectID == E::PenetrateCharge && impact) {
        impact->SetMaxParticles(96);
        impact->SetStartSpeed(impact->startSpeed() * 0.2f);
        // Each further target has an impact of its own, made like the first.
        const Ref<SceneObject> root = m_rootParticle ? m_rootParticle : Ref<SceneObject>(Object());
        for (size_t i = 1; i < m_targets.size(); ++i) {
            const Ref<SceneObject> copy = impact->Object()->Clone(root);
            copy->SetPosition(m_targets[i].world + Vector3(0, 0, kImpactDepth));
            if (large)
                if (const Ref<ParticleSystem> system = copy->GetComponent<ParticleSystem>())
                    system->SetMaxParticles(24);
            // A copy is stored for every further target, struck or not, so that copy i - 1 belongs
            // to target i. OrientParts and Arrive rely on this pairing and test `struck`
            // themselves.
            m_newObject.push_back(copy);
        }
    }
    m_dispDamage = false;
    m_state = eState::Ready;
    // In Ready this counter runs down to zero; in the later states it counts up from zero.
    m_StateCnt = kWindUpSeconds;
}

bool BattleChargeSkillEffect::StartRun(size_t from, size_t to, bool accele, bool sound) {
    if (from >= m_tracks.size() || to >= m_tracks.size() || m_tracks[from] == m_tracks[to]) return false;
    if (const Ref<BattleUnitObject> figure = Figure()) {
        figure->BeginChargeMoving(m_tracks[from], m_tracks[to], accele, sound);
        return true;
    }
    // The points are checked separately because their list may be shorter than the list of tracks.
    if (!m_standIn || from >= m_points.size() || to >= m_points.size()) return false;
    m_runFrom = m_points[from];
    m_runTo = m_points[to];
    m_runDone = 0;
    m_runSeconds = kStandInSecondsPerRun;
    m_standIn->SetPosition(m_runFrom);
    return true;
}

bool BattleChargeSkillEffect::Running() const {
    if (const Ref<BattleUnitObject> figure = Figure()) return figure->IsMoving();
    return m_standIn && m_runDone < 1;
}

void BattleChargeSkillEffect::MoveStandIn(float seconds) {
    if (!m_standIn || m_runDone >= 1) return;
    // Progress is a fraction of the run: with 0.6 seconds for a run, a frame of 0.03 seconds adds
    // 0.05. It is capped at 1 so that a long frame cannot overshoot the end, and a run of zero
    // length completes at once without a division by zero.
    m_runDone = m_runSeconds > 0 ? std::min(m_runDone + seconds / m_runSeconds, 1.f) : 1.f;
    m_standIn->SetPosition(m_runFrom + (m_runTo - m_runFrom) * m_runDone);
}

void BattleChargeSkillEffect::FollowRunner() {
    // The trail rises behind the runner, wherever it has got to.
    const Ref<ParticleSystem> trail = System(kTrail);
    if (!trail) return;
    if (const Ref<BattleUnitObject> figure = Figure()) {
        // The figure's position is relative to the board, its parent, and has to be turned into a
        // world position for the trail.
        if (const Ref<SceneObject> board = figure->Object()->Parent())
            trail->Object()->SetPosition(board->TransformPoint({figure->GetBGPos(true), 0}));
    } else if (m_standIn) {
        trail->Object()->SetPosition(m_standIn->Position());
    }
}

void BattleChargeSkillEffect::EndRun() {
    if (const Ref<BattleUnitObject> figure = Figure()) figure->EndChargeMoving();
    if (m_standIn && m_runDone < 1) {
        m_runDone = 1;
        m_standIn->SetPosition(m_runTo);
    }
}

void BattleChargeSkillEffect::OrientParts() {
    const std::optional<Facing> facing = FacingOf(m_dir);
    if (!facing) return;
    if (const Ref<ParticleSystem> trail = System(kTrail))
        trail->Object()->SetLocalEulerAngles({0, 0, facing->trailRotation});
    const Ref<ParticleSystem> impact = System(kImpact);
    if (impact) impact->Object()->SetLocalEulerAngles({facing->impactRotation.x, facing->impactRotation.y, 0});
    // The second part is brought to the impact here, before the strike, because Arrive adds the
    // rush's offset to this position.
    if (const Ref<ParticleSystem> tail = System(kImpactTail); tail && impact)
        tail->Object()->SetPosition(impact->Object()->Position());
    if (!impact) return;
    // Outside the penetrating charge there are no copies, and the size check skips these targets.
    for (size_t i = 1; i < m_targets.size(); ++i)
        if (m_targets[i].struck && i - 1 < m_newObject.size() && m_newObject[i - 1])
            m_newObject[i - 1]->SetLocalRotation(impact->Object()->LocalRotation());
}

void BattleChargeSkillEffect::Update() {
    const float seconds = Time::Delta();
    switch (m_state) {
        case eState::Ready: {
            // Once the counter has run out the wind-up is not started again.
            if (m_StateCnt <= 0) break;
            m_StateCnt -= seconds;
            // The counter falls from 1.0, so this is reached half a second into the wind-up. The
            // flag lets the faster animation start only once, not on each remaining frame.
            if (m_speedUp && m_StateCnt < kSpeedUpSeconds) {
                if (const Ref<BattleUnitObject> figure = Figure()) figure->PlayMoveAnimInSkill(2);
                m_speedUp = false;
            }
            if (m_StateCnt > 0) break;
            // When nothing runs, the trail stays unplayed, but the state still moves on so that
            // the strike takes place.
            if (StartRun(0, 1, true, true))
                if (const Ref<ParticleSystem> trail = System(kTrail)) trail->Play();
            OrientParts();
            m_state = eState::Run;
            m_StateCnt = 0;
            break;
        }
        case eState::Run:
            m_StateCnt += seconds;
            MoveStandIn(seconds);
            // The trail follows after the runner has moved and before the arrival test, so it is
            // also brought up to the spot where the run ends.
            FollowRunner();
            // The time limit ends the run even if the figure still reports that it is moving;
            // otherwise the battle could wait on it without end.
            if (Running() && m_StateCnt < kRunLimitSeconds) break;
            Arrive();
            break;
        case eState::Damage:
            m_StateCnt += seconds;
            // The trail, paused at the strike, hangs for the first half second of the pause and is
            // then stopped and hidden, once. The run back therefore has no trail.
            if (!m_stopChargeEffect && m_StateCnt >= kTrailStopSeconds) {
                if (const Ref<ParticleSystem> trail = System(kTrail)) {
                    trail->Stop(true);
                    skillfx::Show(trail, false);
                }
                m_stopChargeEffect = true;
            }
            if (m_StateCnt < kPauseSeconds) break;
            if (const Ref<BattleUnitObject> figure = Figure()) figure->PlayMoveAnimInSkill(1);
            if (StartRun(1, 2, false, false)) {
                m_state = eState::Return;
                m_StateCnt = 0;
            } else {
                Finish();
            }
            break;
        case eState::Return:
            m_StateCnt += seconds;
            MoveStandIn(seconds);
            if (Running() && m_StateCnt < kRunLimitSeconds) break;
            Finish();
            break;
        case eState::End: break;
    }
}

// Called once per charge, on leaving Run. It starts the impacts, plays a single sound for all
// targets together and releases the hit numbers.
void BattleChargeSkillEffect::Arrive() {
    if (const Ref<ParticleSystem> trail = System(kTrail)) trail->Pause(false);
    if (const Ref<ParticleSystem> impact = System(kImpact)) impact->Play();
    if (const Ref<ParticleSystem> tail = System(kImpactTail)) {
        // The offset is added to the place OrientParts gave this part: a charge towards eLT shifts
        // it by 13 and -43.
        if (m_effectID == E::RushCharge)
            if (const std::optional<Facing> facing = FacingOf(m_dir))
                tail->Object()->SetLocalPosition(tail->Object()->LocalPosition() + Vector3(facing->rushOffset, 0));
        tail->Play();
    }
    for (size_t i = 1; i < m_targets.size(); ++i)
        if (m_targets[i].struck && i - 1 < m_newObject.size() && m_newObject[i - 1])
            if (const Ref<ParticleSystem> copy = m_newObject[i - 1]->GetComponent<ParticleSystem>()) copy->Play();

    // A target that shrugs skills off sounds the crack; any other hit sounds the blow.
    bool noDamage = false;
    for (const Target& target : m_targets) {
        if (!target.struck || !target.unit) continue;
        // One such target among those struck is enough to change the sound of the whole charge.
        if (BattleHitLook::ShownTolerance(target.unit->GetStatusChange().skill) == -1) noDamage = true;
    }
    if (SoundManager::Instance)
        SoundManager::Instance->PlaySe(noDamage ? SoundManager::eSE::eEnpower_Crack : SoundManager::eSE::Attack, 1, 1);

    // From here on dispDamage and HitShown report the hits, and the flag stays set through the
    // pause and the return.
    m_dispDamage = true;
    EndRun();
    if (const Ref<BattleUnitObject> figure = Figure()) figure->PlayMoveAnimInSkill(0);
    m_state = eState::Damage;
    m_StateCnt = 0;
}

void BattleChargeSkillEffect::PlaceIcon(GridCell cell) const {
    const Ref<BattleMainManager> battle = BattleMainManager::Instance();
    if (battle && m_attacker) battle->SetOffsetBattleIcon(*m_attacker, cell, BattleMainManager::BATTLEICON_OFFSET_X);
}

void BattleChargeSkillEffect::Finish() {
    EndRun();
    if (const Ref<BattleUnitObject> figure = Figure()) figure->PlayMoveAnimInSkill(0);
    if (!m_tracks.empty()) PlaceIcon(m_tracks.back());
    // The natural end asks for the effect's removal; SetEndState leaves this request alone.
    killRequest = true;
    m_state = eState::End;
    m_StateCnt = 0;
}

void BattleChargeSkillEffect::SetEndState() {
    // Skipped: the attacker stands at once where its route ends.
    if (const Ref<BattleUnitObject> figure = Figure()) {
        figure->PlayMoveAnimInSkill(0);
        // The charge movement is ended before the figure is given its last cell as a new, one-step
        // route.
        figure->EndChargeMoving();
        if (!m_tracks.empty()) figure->BeginMoving({m_tracks.back()});
    }
    if (m_standIn && !m_points.empty()) {
        m_runDone = 1;
        m_standIn->SetPosition(m_points.back());
    }
    if (!m_tracks.empty()) PlaceIcon(m_tracks.back());
    m_state = eState::End;
}

void BattleChargeSkillEffect::Deactivate() {
    SkillAnimEffect::Deactivate();
    // The copies were made by this effect, so they are stopped and destroyed here, and the list is
    // cleared so that a second call finds none.
    for (const Ref<SceneObject>& copy : m_newObject) {
        if (!copy) continue;
        if (const Ref<ParticleSystem> system = copy->GetComponent<ParticleSystem>()) system->Stop();
        copy->Destroy();
    }
    m_newObject.clear();
    // The figure walks on to the unit's cell from wherever the charge left it.
    if (const Ref<BattleUnitObject> figure = Figure()) {
        figure->PlayMoveAnimInSkill(0);
        figure->ReleaseCharge();
    }
}

}  // namespace tw
