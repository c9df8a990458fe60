#include "game/castle/BuildingColliderManager.h"

#include "engine/input/BoxCollider.h"

namespace tw {

DEFINE_COMPONENT(BuildingColliderManager) {}

void BuildingColliderManager::Setup() {
    if (std::exchange(m_bSetup, true)) return;
    for (const Ref<BoxCollider>& collider : Object()->GetComponentsInChildren<BoxCollider>(Search::IncludeInactive)) {
        SceneObject& object = *collider->Object();
        if (&object == Object()) continue;
        m_ColliderDictionary.try_emplace(object.Name(), &object);
        object.SetActive(false);
    }
}

Ref<SceneObject> BuildingColliderManager::Get() {
    const auto entry = m_ColliderDictionary.find(DEFAULT_COLLIDER);
    if (entry == m_ColliderDictionary.end() || !entry->second) return {};
    // The copy needs no body: nothing in the town falls or pushes, its collider only answers touches.
    return entry->second->Clone(Object());
}

}  // namespace tw
