/*
 * Moves one pooled particle from launch to arrival. Launch places it and stores a burst force,
 * FixedUpdate turns forces into velocity and position, and Update keeps the clock, shrinks the
 * sprite and checks the screen's bounds. Either update can end the flight through Arrive, which
 * leaves one answer to be read and switches the object off until the next Launch.
 */
#include "game/castle/effects/GetEstateDirectionParticle.h"

#include "base/MathFunc.h"
#include "engine/Time.h"
#include "game/effects/runtime/FlipbookAnimation.h"
#include "widgets/Sprite.h"
#include "widgets/UIRoot.h"

namespace tw {

namespace {

// Indexed by the value of eAnim, so the order must match that enum.
constexpr const char* ANIMNAME_ARRAY[] = {"zeni", "kome"};

/// In the plane of the screen.
float DistanceToSegment(Vector3 point, Vector3 from, Vector3 to) {
    const Vector2 p(point), a(from), b(to);
    const Vector2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // The clamp keeps the nearest point on the segment, and a step without movement counts as a
    // point, which avoids dividing by zero. From (0,0) to (2,0), the point (3,0) gives 6 / 4 =
    // 1.5, clamped to 1, so the distance is 1.
    const float t = length2 > 0 ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

DEFINE_COMPONENT(GetEstateDirectionParticle) {
    SETTINGS(arriveRadius);
}

void GetEstateDirectionParticle::Setup(const std::shared_ptr<const ParticleParam>& param) {
    m_param = param;
    m_Sprite = Object()->GetComponentInChildren<Sprite>(Search::IncludeInactive);
    m_anim = Object()->GetComponentInChildren<FlipbookAnimationManagerNotEditor>(Search::IncludeInactive);
}

void GetEstateDirectionParticle::Launch(const Ref<SceneObject>& dest, const Ref<SceneObject>& depr, eAnim anim) {
    m_AnimState = anim;
    Object()->SetActive(true);
    if (m_anim) m_anim->Play(ANIMNAME_ARRAY[static_cast<int>(anim)], true, 1);
    m_DestTrans = dest;
    if (depr) Object()->SetPosition(depr->Position());
    m_Velocity = Vector3(0);
    m_Force = Vector3(0);
    const ParticleParam param = m_param ? *m_param : ParticleParam{};
    const float angle = MathFunc::RandomRange(-param.m_EmitAngle, param.m_EmitAngle);
    const float speed = MathFunc::RandomRange(param.m_MinSpeed, param.m_MaxSpeed);
    const float radians = glm::radians(angle);
    // Straight up, turned about the z axis.
    const Vector3 direction(-std::sin(radians), std::cos(radians), 0);
    // The burst acts for a single fixed step, so the starting velocity is this force times the
    // step's length, divided by the mass. An angle of 30 points it to (-0.5, 0.87), up and to the
    // left.
    AddForce(direction * speed);
    Object()->SetLocalEulerAngles(Vector3(0, 0, angle));
    m_sec = 0;
    if (m_Sprite) m_Sprite->SetSize(Vector2(SPRITE_SCALE));
    m_bAlive = true;
}

Vector3 GetEstateDirectionParticle::ToDestination() const {
    // Without a destination the zero vector makes FixedUpdate end the flight once SEC has passed.
    if (!m_DestTrans) return Vector3(0);
    return (m_DestTrans->Position() - Object()->Position()) * UIRoot::PixelSizeAdjustment();
}

void GetEstateDirectionParticle::Update() {
    if (!m_bAlive) return;
    m_sec += Time::Delta();
    const Vector3 d = ToDestination();
    const float distance = glm::length(d);
    if (distance < 1 && m_Sprite) m_Sprite->SetSize(Vector2(SPRITE_SCALE * distance));
    const Vector3 at = m_Sprite ? m_Sprite->Object()->Position() : Object()->Position();
    // The distance is also zero without a destination, so m_DestTrans is checked first; otherwise
    // such a particle would arrive in its first frame.
    if (at.y > TOP || at.x > SIDE || at.x < -SIDE || (m_DestTrans && distance <= arriveRadius)) Arrive();
}

void GetEstateDirectionParticle::FixedUpdate() {
    if (!m_bAlive) return;
    if (m_sec > SEC) {
        const Vector3 d = ToDestination();
        // Dividing by pull strengthens the steering near the counter: at distance 2, pull is 0.5
        // and the force 4; at distance 1, pull is 0.125 and the force 8. Beyond about 2.83 pull
        // stays 1 and the force equals the distance.
        const float pull = std::min(glm::dot(d, d) * PULL_SQUARE, 1.0f);
        // At the counter itself there is nothing to steer by: the particle has arrived.
        if (pull <= 0) return Arrive();
        AddForce(d / pull * m_Mass);
    } else {
        const float speed = glm::length(m_Velocity);
        const Vector3 heading = speed > 0 ? m_Velocity / speed : Vector3(0);
        AddForce(heading * BRAKE + GRAVITY);
    }
    m_Velocity += m_Force / m_Mass * Time::kFixedSeconds;
    // Forces last one step; if this were left out, the launch burst would be applied again on each
    // step.
    m_Force = Vector3(0);
    const Vector3 from = Object()->Position();
    const Vector3 to = from + m_Velocity * Time::kFixedSeconds;
    Object()->SetPosition(to);
    // A fast particle may pass the counter between two steps: the touch is judged along the whole step.
    if (m_DestTrans && DistanceToSegment(m_DestTrans->Position(), from, to) <= arriveRadius) Arrive();
}

void GetEstateDirectionParticle::Arrive() {
    // Only a living particle reports, so a second call or a ForceKill on an idle one adds no
    // arrival.
    if (m_bAlive) {
        m_bAlive = false;
        m_Answer = eAnswer::eKill;
    }
    Object()->SetActive(false);
}

}  // namespace tw
