// The burst of dark smoke where a unit's doom count has run out. It is sized to the board's zoom when it is placed and
// plays until the doom step deactivates it.
#pragma once

#include "game/effects/runtime/AnimEffectBase.h"

namespace tw {

class ParticleSystem;

class BattleDoomDie : public AnimEffectBase {
    COMPONENT(BattleDoomDie, AnimEffectBase);

public:
    /// At the world point `pos`, with the particles' size, fall and speed scaled by the board's `zoom`.
    void SetPos(Vector3 pos, float zoom);
    void Deactivate() override;

private:
    Ref<SceneObject> m_rootParticle;
    Ref<SceneObject> m_rootSprite;
    Ref<ParticleSystem> m_particle;
};

/// The hand that shows where to tap, over a roulette that the player may stop; it stays until deactivated.
class BattleTouchLead : public AnimEffectBase {
    COMPONENT(BattleTouchLead, AnimEffectBase);
};

}  // namespace tw
