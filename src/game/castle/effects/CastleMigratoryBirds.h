#pragma once

#include "engine/Component.h"

namespace tw {

class ParticleSystem;

/// Flocks of birds that cross the town's sky in a V, one every 25 to 45 seconds: each bird is one particle of the
/// flock's particle system, placed and sent off by code.
class CastleMigratoryBirds : public Component {
    COMPONENT(CastleMigratoryBirds, Component);

public:
    /// The upper bound of the horizontal start spread, in thousandths of a world unit.
    static constexpr float BASE_POS_SEED = 5000.0f;
    static constexpr float SPEED = 1.5f;
    /// The flight's direction, a unit vector.
    static constexpr Vector3 DIRECTION = {0.52532196f, 0.8509035f, 0};
    /// The spacing of the birds along a wing.
    static constexpr float WING_STEP = 0.75f;
    static constexpr float HEADING = 45;

    /// Starts over: the next frame sends a flock from the centre.
    void start();
    float GetWaitCount() const { return m_waitCnt; }

protected:
    void Update() override;

private:
    /// One bird, born at once with this position and velocity.
    void EmitBird(Vector3 position, Vector3 velocity);

    Ref<ParticleSystem> m_particle;
    float m_waitCnt = 0;
    bool m_firstEmission = true;
};

}  // namespace tw
