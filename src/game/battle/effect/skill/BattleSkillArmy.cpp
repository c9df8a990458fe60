/*
 * Drives two attack effects made of particles: an army that charges and a fan of spears that
 * closes in on a target. The army only needs its systems started and its soldiers sorted by depth
 * each frame. The spears are steered by hand: Initialize emits them and lays them on an arc, then
 * Update reads them back each frame, moves them through Step and writes them to the system again.
 * Each spear's delay, timer and flags sit in arrays under its particle index. SetParams has to
 * come before Initialize, which copies the target and the object's position.
 */
#include "game/battle/effect/skill/BattleSkillArmy.h"

#include <cmath>
#include <numbers>

#include "engine/Time.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/core/SoundManager.h"
#include "game/data/SystemDataManager.h"
#include "game/rules/BattleUnit.h"

namespace tw {

DEFINE_COMPONENT(BattleSkillKingsArmy) {}

DEFINE_COMPONENT(BattleSkillSpearSlow) {
    SETTINGS(m_speed, m_createAngle, m_createCount, m_createCenterFromRotate, m_startDelay, m_continuity,
             m_useDelayContinity, m_useCircleDirectionToTarget, m_useStartDirection);
}

namespace {

const skillfx::TintTable kArmyTint{skillfx::Rgb(255, 64, 64), skillfx::Rgb(255, 255, 64), skillfx::Rgb(64, 255, 64),
                                   skillfx::Rgb(64, 64, 255)};

/// The army's and the spears' tint: the delayed attacks' colour while the row has attacks still to come.
void Tint(const skillfx::Skill& elem, const Ref<ParticleSystem>& system) {
    // A row with 1 of 3 attacks done takes the delayed colour; at 3 of 3 it takes the normal one.
    const skillfx::eTint tint = elem.m_AttackNum < elem.m_AttackNumMax ? elem.m_DelayEffectColor : elem.m_EffectColor;
    if (tint != skillfx::eTint::None && system) system->SetStartColor(kArmyTint[tint]);
}

/// The attacker stands in its attack pose, turned to the target.
void StrikePose(BattleUnit* attacker, GridCell target) {
    if (!attacker) return;
    if (const Ref<BattleUnitObject> figure = BattleUnitObject::Of(*attacker)) figure->AttackInSkill(target);
}

float Degrees(float radians) {
    return radians * 180 / std::numbers::pi_v<float>;
}

/// Far enough never to count as near the target.
constexpr float kFarAway = 4294967296.0f;
/// A speed that only turns a spear's picture, in world units a second.
constexpr float kStill = 1e-6f;

}  // namespace

// ---- The army charge

void BattleSkillKingsArmy::OnEnable() {
    // Playing from here as well as from Start lets an effect that is switched off and on again run
    // its systems anew.
    PlaySubSystems();
}

void BattleSkillKingsArmy::Start() {
    PlaySubSystems();
}

void BattleSkillKingsArmy::PlaySubSystems() {
    // System 0, the army itself, is left out; only the systems that go with it are started.
    for (size_t i = 1; i < m_particles.size(); ++i)
        if (m_particles[i]) m_particles[i]->Play(false);
}

void BattleSkillKingsArmy::SetParams(Vector3 pos, const skillfx::Skill* elem, BattleUnit* attacker, GridCell tarPos) {
    Object()->SetPosition(pos);
    // Without a skill row the army keeps its own colour and the attacker its pose.
    if (!elem) return;
    Tint(*elem, System(0));
    StrikePose(attacker, tarPos);
}

void BattleSkillKingsArmy::Update() {
    // Soldiers lower on the screen stand in front of those higher up.
    if (const Ref<ParticleSystem> army = System(0))
        skillfx::Rewrite(*army, m_scratch, [](Particle& p, int) { p.position.z = p.position.y / 10; });
}

// ---- The spear volley

void BattleSkillSpearSlow::SetParams(Vector3 pos, const skillfx::Skill* elem, BattleUnit* attacker, Vector3 target) {
    // The target is kept even without a skill row, since the layout needs it. A change made after
    // Initialize has no effect until the spears are laid out again.
    m_tarPos = {target.x, target.y, 0};
    Object()->SetPosition(pos);
    if (!elem) return;
    Tint(*elem, Spears());
    // The attacker is given its own cell as the target here, unlike in the army charge; the world
    // target steers only the spears.
    if (attacker) StrikePose(attacker, attacker->GetGridPos());
}

void BattleSkillSpearSlow::Start() {
    // Clearing the flag makes Initialize report failure if no spears can be laid out, so that
    // Update doesn't take an old layout for a valid one.
    m_initialize = false;
    Initialize();
}

bool BattleSkillSpearSlow::Initialize() {
    const Ref<ParticleSystem> spears = Spears();
    if (!spears) return false;
    spears->Stop(true);
    // The battle speed is held at 1 or more, because the delays are divided by it and the timers
    // advance by it; at 0 a spear would never leave its birth state.
    m_battleSpeed = std::max(SystemDataManager::Instance().battleSpeed, 1);
    // The order matters: SystemSetting emits the spears and fills m_spears, SetPosition places
    // them, and SetRotation aims them from those places.
    SystemSetting();
    const bool laid = SetPosition();
    SetRotation();
    // With no spears to place, the result is the old flag: false for a first layout, true for a
    // replay of one that succeeded before.
    if (!laid) return m_initialize;
    m_initialize = true;
    m_isFirstPlay = false;
    // The spears stand laid out; playing the system lets them live and draw.
    spears->Play(false);
    return true;
}

// Resets the system and the arrays for one volley. The rate is 0 and the particle limit equals the
// count, so no more than m_createCount spears can live at once.
void BattleSkillSpearSlow::SystemSetting() {
    ParticleSystem& spears = *Spears();
    spears.SetMaxParticles(m_createCount);
    spears.SetRateOverTime(0);
    spears.SetBursts({{0, m_createCount, m_createCount}});
    const auto count = static_cast<size_t>(std::max(m_createCount, 0));
    m_particlesState.assign(count, ParticleState::eBirth);
    m_particlesTimer.assign(count, 0);
    m_particlesStartDelay.assign(count, 0);
    m_particlesIsUpdate.assign(count, true);
    // The huge rest length keeps the arrival test in Step from passing before a first real
    // distance has been measured.
    m_particlesRestLength.assign(count, kFarAway);
    m_particlesEndStep.assign(count, false);
    spears.Emit(m_createCount);
    m_createPosition = spears.Object()->Position();
    m_circleCenterPosition = m_tarPos;
    for (size_t i = 0; i < count; ++i) {
        // Delays are in frames. With a start delay of 10, a continuity of 2 and battle speed 2,
        // spear 3 waits (3 * 2 + 10) / 2 = 8 frames when staggered; otherwise all wait (2 + 10) /
        // 2 = 6.
        const float wait =
            m_useDelayContinity ? static_cast<float>(i) * m_continuity + m_startDelay : m_continuity + m_startDelay;
        m_particlesStartDelay[i] = wait / static_cast<float>(m_battleSpeed);
    }
    m_spears.resize(count);
    // The buffer is first made large enough and then cut to the number of particles handed back,
    // which may be lower than the count asked for.
    m_spears.resize(static_cast<size_t>(spears.GetParticles(m_spears)));
    for (Particle& spear : m_spears) spear.velocity = Vector3(0);
}

bool BattleSkillSpearSlow::SetPosition() {
    const Vector3 v = m_createPosition - m_circleCenterPosition;
    // The angle runs from the target to the launch point, so the middle of the arc falls on the
    // attacker's side. It replaces the angle from the settings.
    if (m_useCircleDirectionToTarget) m_createCenterFromRotate = Degrees(std::atan2(v.y, v.x));
    return SetPositionCenterFromLength(m_createCount, glm::length(Vector2(v)), m_createAngle, m_createCenterFromRotate,
                                       m_circleCenterPosition);
}

// Lays the spears on an arc around the centre, `angle` degrees apart with the middle one at
// `centerAngle`. Five spears at 10 degrees around 90 stand at 70, 80, 90, 100 and 110. Only an odd
// count has such a middle spear; with an even one the spears keep the positions they were emitted
// at.
bool BattleSkillSpearSlow::SetPositionCenterFromLength(int count, float length, float angle, float centerAngle,
                                                       Vector3 center) {
    if (m_spears.empty()) return false;
    if (count % 2 == 1) {
        const int half = (count - 1) / 2;
        for (int n = 0; n <= 2 * half && n < std::ssize(m_spears); ++n) {
            const float theta = glm::radians(centerAngle + angle * static_cast<float>(n - half));
            Particle& spear = m_spears[static_cast<size_t>(n)];
            spear.position = center + Vector3(std::cos(theta), std::sin(theta), 0) * length;
            spear.position.z = center.z;
        }
    }
    if (const Ref<ParticleSystem> spears = Spears()) spears->SetParticles(m_spears);
    return true;
}

void BattleSkillSpearSlow::SetRotation() {
    if (m_useStartDirection)
        for (int i = 0; i < std::ssize(m_spears); ++i) TurnTowardsTarget(i);
    // m_spears is only a copy, so the new angles and velocities reach the system through this
    // call.
    if (const Ref<ParticleSystem> spears = Spears()) spears->SetParticles(m_spears);
}

void BattleSkillSpearSlow::TurnTowardsTarget(int i) {
    Particle& spear = m_spears[static_cast<size_t>(i)];
    const Vector3 to = m_circleCenterPosition - spear.position;
    const float theta = std::atan2(to.y, to.x);
    // The spear's picture points up; it is drawn along its velocity, which is all but none while it waits.
    spear.rotation3D.z = Degrees(theta) - 90;
    spear.velocity = Vector3(std::cos(theta), std::sin(theta), 0) * kStill;
}

// The timer grows by the battle speed each frame and the limit is multiplied by it too, so the
// number of moving frames stays the same at any speed. With an end time of 30 and speed 2 the
// timer moves the spear at 2 to 58, which is 29 frames.
BattleSkillSpearSlow::ParticleState BattleSkillSpearSlow::GetState(int index) const {
    const int timer = m_particlesTimer[static_cast<size_t>(index)];
    if (timer < 1) return ParticleState::eBirth;
    if (timer < m_battleSpeed * m_endStepTime) return ParticleState::eStep;
    return ParticleState::eDeath;
}

void BattleSkillSpearSlow::Update() {
    const Ref<ParticleSystem> spears = Spears();
    if (!spears) return;
    // Lays the spears out again when the system is playing but has no layout yet, or has been
    // stopped and started since the last one.
    if ((!m_initialize || m_isFirstPlay) && spears->IsPlaying() && !Initialize()) return;
    if (!m_isFirstPlay) m_isFirstPlay = spears->IsStopped();
    if (spears->IsPaused() || spears->IsStopped()) return;
    // The living particles are fetched anew each frame, because the system has moved them by their
    // velocity since the last write.
    m_spears.resize(static_cast<size_t>(spears->particleCount()));
    m_spears.resize(static_cast<size_t>(spears->GetParticles(m_spears)));
    // Delays and timers count frames.
    for (int i = 0; i < m_createCount && i < std::ssize(m_spears); ++i) {
        const auto k = static_cast<size_t>(i);
        // A fraction still costs a whole frame: a delay of 2.5 holds the spear for three frames.
        if (m_particlesStartDelay[k] > 0) {
            m_particlesStartDelay[k] -= 1;
            continue;
        }
        m_particlesState[k] = GetState(i);
        if (m_particlesState[k] == ParticleState::eStep) Step(i);
        m_particlesTimer[k] += m_battleSpeed;
    }
    spears->SetParticles(m_spears);
}

// Moves one spear for a frame: either it flies on by its velocity, or it is set on the target for
// good. Both branches leave in `next` the place it will have after the frame, from which the
// remaining distance is measured.
void BattleSkillSpearSlow::Step(int i) {
    const auto k = static_cast<size_t>(i);
    Particle& spear = m_spears[k];
    const Vector3 to = m_circleCenterPosition - spear.position;
    const float theta = std::atan2(to.y, to.x);
    const Vector3 heading(std::cos(theta), std::sin(theta), 0);
    const Vector3 d = heading * m_speed * static_cast<float>(m_battleSpeed);
    // Both sides are squared lengths, and the remaining one comes from the step before. At a speed
    // of 0.05 and battle speed 3 the reach is 0.15, so a spear less than 0.15 from the target goes
    // straight home. Once cleared, the flag stays so until the next layout.
    if (m_particlesIsUpdate[k] && glm::dot(d, d) > m_particlesRestLength[k]) m_particlesIsUpdate[k] = false;
    Vector3 next = spear.position;
    if (m_particlesIsUpdate[k]) {
        spear.rotation3D.z = Degrees(theta) - 90;
        // The particles move by their velocity after this step: one step of the spear a frame. The battle's speed
        // makes the spears snap home sooner, not fly faster.
        spear.velocity = heading * m_speed * static_cast<float>(Time::kFramesPerSecond);
        // Only the forecast is advanced here; adding to spear.position as well would move the
        // spear twice, as the system applies the velocity itself.
        next += heading * m_speed;
    } else {
        spear.position = next = {m_circleCenterPosition.x, m_circleCenterPosition.y, spear.position.z};
        spear.velocity = heading * kStill;
    }
    const Vector3 left = m_circleCenterPosition - next;
    m_particlesRestLength[k] = glm::dot(Vector2(left), Vector2(left));
    // Home within a step: the distances of this board are a few hundredths of a world unit a frame.
    if (m_particlesRestLength[k] < m_speed * m_speed && !m_particlesEndStep[k]) {
        if (SoundManager::Instance) SoundManager::Instance->PlaySe(SoundManager::eSE::Attack, 1, 1);
        // The flag makes each spear sound once, though later steps find it at home again, and
        // arrived() counts these flags.
        m_particlesEndStep[k] = true;
    }
}

int BattleSkillSpearSlow::arrived() const {
    return static_cast<int>(std::ranges::count(m_particlesEndStep, true));
}

}  // namespace tw
