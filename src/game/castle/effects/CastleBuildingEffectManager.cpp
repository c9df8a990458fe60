#include "game/castle/effects/CastleBuildingEffectManager.h"

#include "engine/particles/ParticleSystem.h"
#include "game/castle/effects/CastleDestructEffect.h"

namespace tw {

DEFINE_COMPONENT(CastleBuildingEffectManager) {
    SETTINGS(m_SmokeTemplate);
}

void CastleBuildingEffectManager::Awake() {
    s_Instance = this;
}

void CastleBuildingEffectManager::OnDestroy() {
    if (s_Instance.Get() == this) s_Instance = nullptr;
}

int CastleBuildingEffectManager::BuildingDestructEffect(Ref<CastleDestructEffect>& eff, Vector3 pos, Vector3 scale,
                                                        Vector3 gridSize) {
    eff = nullptr;
    if (!m_SmokeTemplate) return 0;
    const Ref<SceneObject> object = m_SmokeTemplate->Instantiate(Object());
    object->SetLayerRecursively(SMOKE_LAYER);
    const Vector3 s = scale * OFFSET_PARTICLE_SCALE * gridSize.x;
    eff = object->GetComponent<CastleDestructEffect>();
    if (!eff) return 0;
    eff->SetParams(pos + Vector3(0, gridSize.y * RISE_PER_CELL, 0), s, 0, true);
    Vector3 local = object->LocalPosition();
    local.y -= CENTER_OFFSET_Y * gridSize.y;
    object->SetLocalPosition(local);
    if (const Ref<ParticleSystem>& particle = eff->Particle()) {
        Vector3 at = particle->Object()->LocalPosition();
        at.y = 0;
        particle->Object()->SetLocalPosition(at);
    }
    eff->SetEffectDuration(eff->GetEffectDuration() * OFFSET_PARTICLE_SPEED);
    return Add(eff);
}

}  // namespace tw
