/*
 * Places newborn particles around an emitter and launches them outward, in a cone about its
 * forward axis in the world or in a fan about straight up on the screen, while the inherited step
 * moves them afterwards.
 */
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"

#include "game/core/Helper.h"

namespace tw {
namespace {

constexpr float kHalfTurn = 180;

/// Draws what a free flight needs, along `direction`.
void Launch(const EffectEasyParticleRule& rule, EffectEasyParticleParam& slot, const Vector3& direction) {
    slot.velocity = direction * rule.velocty.GetRandom();
    slot.gravity = rule.gravity.GetRandom();
    slot.rotSpeed = rule.rotSpeed ? rule.rotSpeed->GetRandom() : 0;
    slot.accelerationRate = rule.accelerationRate.GetRandom();
}

}  // namespace

void EffectEasyParticle_Base_Builder::Birth(int i) {
    EffectEasyParticleParam& slot = m_param[i];
    const float pitch = Helper::GetFRandom(m_rule->birthAngle.min, m_rule->birthAngle.max);
    const float roll = Helper::GetFRandom(-kHalfTurn, kHalfTurn);
    // The tilt is applied first, then the spin about the forward axis, then the emitter's
    // rotation; a birthAngle of 0 gives the axis itself and 90 a flat ring around it.
    const Vector3 direction =
        Euler(m_rot) * (AngleAxis(roll, {0, 0, 1}) * (AngleAxis(pitch, {1, 0, 0}) * Vector3(0, 0, 1)));
    slot.pos = direction * m_rule->birthRadius.GetRandom() * m_rule->birthRadiusScale + m_pos;
    Launch(*m_rule, slot, direction);
    m_billboard.SetUV(i, m_rule->UV[EasyParticle::RandomIndex(m_rule->UV.size())]);
    m_billboard.SetType(i, m_rule->type);
}

void EffectEasyParticle_2DBase_Builder::Birth(int i) {
    EffectEasyParticleParam& slot = m_param[i];
    const float angle = Helper::GetFRandom(m_rule->birthAngle.min, m_rule->birthAngle.max);
    const Vector3 direction = AngleAxis(angle, {0, 0, 1}) * Vector3(0, 1, 0);
    // The place leaves the centre out, so that AfterStep can move the whole cloud by handing over
    // one vector.
    slot.pos = direction * m_rule->birthRadius.GetRandom();
    Launch(*m_rule, slot, direction);
    m_billboard.SetUV(i, m_rule->UV[EasyParticle::RandomIndex(m_rule->UV.size())]);
}

bool EffectEasyParticle_2DBase_Builder::AfterStep(int living) {
    m_billboard.SetCenter(m_centerPos);
    return FlyingParticles::AfterStep(living);
}

}  // namespace tw
