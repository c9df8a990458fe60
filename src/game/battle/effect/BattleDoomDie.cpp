/*
 * Places a particle burst at a world point, scales it to a zoom and stops its particle system on
 * deactivation.
 */
#include "game/battle/effect/BattleDoomDie.h"

#include "engine/particles/ParticleSystem.h"

namespace tw {

DEFINE_COMPONENT(BattleDoomDie) {
    BINDS(m_rootParticle, m_rootSprite, m_particle);
}
DEFINE_COMPONENT(BattleTouchLead) {}

namespace {
/// How far above the unit the burst rises from, in world units at zoom 1.
constexpr float kRootLift = 0.25f;
}  // namespace

// The zoom multiplies the values the particle system has now, so one call per burst is assumed:
// two calls with 2 would give a factor of 4.
void BattleDoomDie::SetPos(Vector3 pos, float zoom) {
    Object()->SetPosition(pos);
    if (m_particle) {
        m_particle->SetStartSize(m_particle->startSize() * zoom);
        m_particle->SetGravityModifier(m_particle->gravityModifier() * zoom);
        m_particle->SetStartSpeed(m_particle->startSpeed() * zoom);
        const Ref<SceneObject> object = m_particle->Object();
        object->SetLocalScale(object->LocalScale() * zoom);
    }
    if (m_rootParticle) m_rootParticle->SetLocalPosition({0, zoom * kRootLift, 0});
}

void BattleDoomDie::Deactivate() {
    AnimEffectBase::Deactivate();
    if (m_particle) m_particle->Stop();
}

}  // namespace tw
