/*
 * Creates smoke effects over buildings and keeps the handles of those that belong to one destroy
 * flow. CreateBuildingSmoke adds a smoke to the flow, IsSmokeLoading tells when the pictures are
 * there, StartSmoke sets a single one going and ReleaseSmokes ends the flow. The effects are
 * looked up again by handle each time, so one that has already ended is simply skipped.
 */
#include "game/castle/effects/CastleBuildingEffectManager.h"

#include "engine/particles/ParticleSystem.h"
#include "game/castle/BuildingObject.h"
#include "game/castle/effects/CastleDestructEffect.h"

namespace tw {

DEFINE_COMPONENT(CastleBuildingEffectManager) {
    SETTINGS(m_SmokeTemplate);
}

void CastleBuildingEffectManager::Awake() {
    s_Instance = this;
}

void CastleBuildingEffectManager::OnDestroy() {
    // If another manager has taken over the instance in its Awake, destroying this one must not
    // clear it.
    if (s_Instance.Get() == this) s_Instance = nullptr;
}

int CastleBuildingEffectManager::BuildingDestructEffect(Ref<CastleDestructEffect>& eff, Vector3 pos, Vector3 scale,
                                                        Vector3 gridSize) {
    eff = nullptr;
    if (!m_SmokeTemplate) return 0;
    const Ref<SceneObject> object = m_SmokeTemplate->Instantiate(Object());
    object->SetLayerRecursively(SMOKE_LAYER);
    // For a 2 by 2 building at zoom 1 the scale is 0.2 * 2 = 0.4, the rise 0.1 world units and the
    // shift further down 60 local units.
    const Vector3 s = scale * OFFSET_PARTICLE_SCALE * gridSize.x;
    eff = object->GetComponent<CastleDestructEffect>();
    if (!eff) return 0;
    eff->SetParams(pos + Vector3(0, gridSize.y * RISE_PER_CELL, 0), s, 0, true);
    // Read only after SetParams, which sets the world position and would overwrite an earlier
    // shift.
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

void CastleBuildingEffectManager::CreateBuildingSmoke(const BuildingObject& building, float zoom) {
    Ref<CastleDestructEffect> eff;
    const Vector2 size = building.GetSize();
    const int handle = BuildingDestructEffect(eff, building.Object()->Position(), Vector3(zoom), {size, 0});
    // Smokes that could not be made get no entry, so the indexes for StartSmoke count only those
    // that exist, in order of creation.
    if (handle != 0) m_TownSmokes.push_back(handle);
}

bool CastleBuildingEffectManager::IsSmokeLoading() const {
    for (const int handle : m_TownSmokes) {
        const Ref<CastleDestructEffect> smoke = GetAnimEffect(handle).As<CastleDestructEffect>();
        if (smoke && !smoke->IsLoadEnd()) return true;
    }
    return false;
}

void CastleBuildingEffectManager::StartSmoke(int index) {
    if (index < 0 || index >= std::ssize(m_TownSmokes)) return;
    if (const Ref<CastleDestructEffect> smoke = GetAnimEffect(m_TownSmokes[index]).As<CastleDestructEffect>()) {
        smoke->StartEffect();
    }
}

void CastleBuildingEffectManager::ReleaseSmokes() {
    // The smokes share one picture: none lets it go on its own, and the first releases it for all.
    std::vector<Ref<CastleDestructEffect>> smokes;
    for (const int handle : m_TownSmokes) {
        if (const Ref<CastleDestructEffect> smoke = GetAnimEffect(handle).As<CastleDestructEffect>()) {
            smoke->SetReleaseAtlas(false);
            smokes.push_back(smoke);
        }
    }
    // Comes before the Deactivate calls, because the effect's own Deactivate clears its ticket and
    // AtlasDestroy does nothing without one.
    if (!smokes.empty()) smokes.front()->AtlasDestroy();
    for (const int handle : m_TownSmokes) Deactivate(handle);
    m_TownSmokes.clear();
}

}  // namespace tw
