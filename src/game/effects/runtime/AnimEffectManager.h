#pragma once

#include <map>
#include <memory>

#include "engine/Scenes.h"
#include "game/effects/runtime/AnimEffectBase.h"

namespace tw {

/// Knows its effects by id and destroys each once it has finished. Ids count up from 1 and are never reused; one that
/// is not registered is harmless everywhere. A derived manager adds the factories.
class AnimEffectManager : public Component {
    COMPONENT(AnimEffectManager, Component);

public:
    int MakeID() { return ++m_ID; }
    int Add(const Ref<AnimEffectBase>& eff);

    Ref<AnimEffectBase> GetAnimEffect(int id) const;
    bool IsPlaying(int id) const;
    /// The effect stays registered until the next update.
    void Deactivate(int id);
    void Destroy(int id);
    void DestroyAll();

protected:
    void Update() override;

    /// For a factory: a copy of the template below this object, or below `parent`, not yet registered.
    template <class Effect>
    Ref<Effect> Spawn(const Template& source, const Ref<SceneObject>& parent = {}) {
        return source.Instantiate(parent ? parent : Object())->template GetComponent<Effect>();
    }

private:
    std::map<int, Ref<AnimEffectBase>> m_effList;
    int m_ID = 0;
};

}  // namespace tw
