#pragma once

#include <map>
#include <string>

#include "engine/Component.h"

namespace tw {

/// The store of the building colliders that come with the scene, by their objects' names.
class BuildingColliderManager : public Component {
    COMPONENT(BuildingColliderManager, Component);

public:
    static inline Ref<BuildingColliderManager> Instance;
    static constexpr const char* DEFAULT_COLLIDER = "default";

    /// Once: enters every collider below under its object's name and switches the objects off.
    void Setup();
    /// A copy of the collider named "default", or none.
    Ref<SceneObject> Get();
    int GetColliderCount() const { return static_cast<int>(m_ColliderDictionary.size()); }

protected:
    void Awake() override { Instance = this; }

private:
    std::map<std::string, Ref<SceneObject>> m_ColliderDictionary;
    bool m_bSetup = false;
};

}  // namespace tw
