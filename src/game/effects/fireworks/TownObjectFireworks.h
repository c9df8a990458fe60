// Keeps a firework rocket going over the town: a new one rises as soon as the last has died, and each burst lights the
// town through a light among this object's children while the burst is young. Hiding the object ends the rocket at
// once.
#pragma once

#include <memory>

#include "engine/Component.h"

namespace tw {

class EffectDirection_SkyRocketBase;
class PointLight;
class Template;

class TownObjectFireworks : public Component {
    COMPONENT(TownObjectFireworks, Component);

public:
    Ref<EffectDirection_SkyRocketBase> Rocket() const { return m_skyRocketBase; }
    Ref<PointLight> Light() const { return m_burstPointLight; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Makes the rocket and sets it to the town's scale.
    void Initialize();
    void LightTheTown();

    std::shared_ptr<Template> m_template;
    Ref<EffectDirection_SkyRocketBase> m_skyRocketBase;
    Ref<PointLight> m_burstPointLight;
    Ref<SceneObject> m_burstPointLightTransform;
    bool m_isInitialized = false;
};

}  // namespace tw
