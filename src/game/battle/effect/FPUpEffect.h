// The burst at a side's fierce-point counter on the status bar: sparks when the side's points rise, a ring of light
// and sparks over its level when the level rises. The bar stops it two seconds later.
#pragma once

#include <vector>

#include "game/effects/runtime/AnimEffectBase.h"
#include "game/master/BattleTypes.h"

namespace tw {

class ParticleSystem;

class FPUpEffect : public AnimEffectBase {
    COMPONENT(FPUpEffect, AnimEffectBase);

public:
    /// Places the burst at the counter of `corps` (East, or else West) and starts the rise's sparks, or with `lvup`
    /// the level's ring and sparks. Without a status bar the burst stays where it stands.
    void SetParams(BattleUtil::eCorps corps, bool lvup);
    void Deactivate() override;

    const std::vector<Ref<ParticleSystem>>& particles() const { return m_particles; }

private:
    /// 0 the rise, 1 and 2 the level-up.
    std::vector<Ref<ParticleSystem>> m_particles;
    Ref<SceneObject> m_root;
};

}  // namespace tw
