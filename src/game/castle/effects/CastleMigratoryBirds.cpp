/*
 * Counts a wait down frame by frame and, once it has run out, emits a whole flock within a single
 * Update. Update picks the start point and the shape of the wings, EmitBird turns each place into
 * one particle, and the next wait is drawn last. The flags that start() resets make the next flock
 * leave from the origin without any wait.
 */
#include "game/castle/effects/CastleMigratoryBirds.h"

#include "base/MathFunc.h"
#include "engine/Time.h"
#include "engine/particles/ParticleSystem.h"

namespace tw {

DEFINE_COMPONENT(CastleMigratoryBirds) {
    SETTINGS(m_particle);
}

namespace {

constexpr float kThousandth = 0.001f;
constexpr float kHundredth = 0.01f;

}  // namespace

void CastleMigratoryBirds::start() {
    m_waitCnt = 0;
    m_firstEmission = true;
}

void CastleMigratoryBirds::EmitBird(Vector3 position, Vector3 velocity) {
    if (!m_particle) return;
    const int before = m_particle->particleCount();
    m_particle->Emit(1);
    // A count that did not rise means no particle was born. Without this return, back() would be a
    // bird already in flight, which would jump to the new place, or would read an empty list.
    if (m_particle->particleCount() == before) return;
    std::vector<Particle> birds(m_particle->Particles());
    Particle& bird = birds.back();
    bird.position = position;
    bird.velocity = velocity;
    const int tilt = MathFunc::RandomRange(-3, 3);
    bird.rotation3D = {0, 0, HEADING + static_cast<float>(tilt)};
    m_particle->SetParticles(birds);
}

void CastleMigratoryBirds::Update() {
    if (m_waitCnt > 0) {
        m_waitCnt -= Time::Delta();
        return;
    }
    const int n = MathFunc::RandomRange(2, 6);
    Vector3 b(0);
    if (m_firstEmission) {
        m_firstEmission = false;
    } else {
        const float x = MathFunc::RandomRange(-2500.0f, BASE_POS_SEED);
        const float y = MathFunc::RandomRange(-2500.0f, 2500.0f);
        b = {x * kThousandth, y * kThousandth, 0};
    }
    // No flock starts to the upper right, from where it would leave the screen at once.
    if (b.x > 0 && b.y > 0) {
        const float d = MathFunc::RandomRange(-2500.0f, 0.0f) * kThousandth;
        const float coin = MathFunc::RandomRange(0.0f, 1.0f);
        (coin < 0.5f ? b.x : b.y) = d;
    }
    const float shape = MathFunc::RandomRange(0.0f, 1.0f);
    EmitBird(b, DIRECTION * SPEED);
    // The leader is already out, so this adds 2n followers in pairs: for n = 3, m runs 1, 1, 2, 2,
    // 3, 3. Odd k trail to the left and even k below, at 0.75, 1.5 and 2.25 units.
    for (int k = 0; k <= 2 * n - 1; ++k) {
        const int m = k / 2 + 1;
        const float place = static_cast<float>(m);
        float e = 0;
        if (shape >= 0.6f) {
            const float push = MathFunc::RandomRange(15.0f, 20.0f);
            // About four flocks in ten open wider than a right angle: for m = 2, e lies between
            // 0.45 and 0.50.
            e = 0.15f * place + push * kHundredth;
        }
        const Vector3 offset = k % 2 == 1 ? Vector3(-WING_STEP * place, e, 0) : Vector3(e, -WING_STEP * place, 0);
        const int spread = MathFunc::RandomRange(98, 100);
        const int pace = MathFunc::RandomRange(98, 100);
        // The factor scales the start point along with the offset, so birds far from the origin
        // are shifted more.
        EmitBird((offset + b) * (static_cast<float>(spread) * kHundredth),
                 DIRECTION * SPEED * (static_cast<float>(pace) * kHundredth));
    }
    const int wait = MathFunc::RandomRange(10, 50);
    m_waitCnt = static_cast<float>(wait) * 0.5f + 20;
}

}  // namespace tw
