/*
 * Shakes an object by moving it once a frame around a stored place of rest. The static calls find
 * or add the component and hand over to the member Activate, which stores the settings and resets
 * the clock. Update runs that clock through the delay and the shake, calls Jump for each move, and
 * finally restores the position.
 */
#include "game/effects/runtime/Shaker.h"

#include <cmath>
#include <numbers>

#include "base/MathFunc.h"

namespace tw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

DEFINE_COMPONENT(Shaker) {
    SETTINGS(m_shakeDirection, m_amplitude, m_shakeTime, m_attenuationRate, m_scatteringRate, m_autoKill);
}

Ref<Shaker> Shaker::RegistObject(const Ref<SceneObject>& object) {
    const auto shaker = object->GetComponent<Shaker>();
    return shaker ? shaker : object->AddComponent<Shaker>();
}

Ref<Shaker> Shaker::Activate(const Ref<SceneObject>& object, bool autoKill) {
    const auto shaker = RegistObject(object);
    shaker->m_autoKill = autoKill;
    shaker->Activate();
    return shaker;
}

Ref<Shaker> Shaker::Activate(const Ref<SceneObject>& object, bool autoKill, eDirection type, float time,
                             float amplitude, float attenuation, float delay) {
    if (!object->IsActiveInTree()) return nullptr;
    const auto shaker = RegistObject(object);
    shaker->m_autoKill = autoKill;
    shaker->Activate(type, time, amplitude, attenuation, delay);
    return shaker;
}

Ref<Shaker> Shaker::Activate(const Ref<SceneObject>& object, bool autoKill, float time, float amplitude,
                             float attenuation, float delay) {
    return Activate(object, autoKill, eDirection::OmniDirection, time, amplitude, attenuation, delay);
}

// The values replace the component's settings, so a later Activate without arguments repeats them,
// but without the delay.
void Shaker::Activate(eDirection dir, float time, float amplitude, float attenuation, float delay) {
    m_shakeDirection = dir;
    m_shakeTime = time;
    m_amplitude = amplitude;
    m_attenuationRate = attenuation;
    m_delay = delay;
    m_swing = 0;
    // Negative time is the delay: with a delay of 0.5 and a time of 0.2 the clock runs from -0.5,
    // and jumps begin once it reaches 0.
    m_shakeTimeCnt = -m_delay;
    m_currentAttenuationRate = 1;
    // During a running shake the object is displaced, and reading its position then would make
    // that its place of rest.
    if (!isActive) m_originalPos = Object()->LocalPosition();
    isActive = true;
}

void Shaker::Update() {
    if (!isActive) return;
    m_shakeTimeCnt += Time::Delta();
    if (m_shakeTimeCnt < 0) return;
    if (m_shakeTimeCnt <= m_shakeTime) return Jump();

    isActive = false;
    Object()->SetLocalPosition(m_originalPos);
    // At once, or a shake that starts later in this frame would be cut off with the component.
    if (m_autoKill) RemoveNow();
}

float Shaker::BaseAngle() const {
    const bool isEven = m_swing % 2 == 0;
    switch (m_shakeDirection) {
        case eDirection::OmniDirection: return m_shakeRad;
        case eDirection::Vertical: return isEven ? kPi / 2 : -kPi / 2;
        case eDirection::Horizontal: return isEven ? kPi : 0;
    }
    return 0;
}

void Shaker::Jump() {
    // An amplitude of 3 with a scattering of 0.3 gives 2.1 to 3.9.
    const float distance =
        Lerp(m_amplitude * (1 - m_scatteringRate), m_amplitude * (1 + m_scatteringRate), MathFunc::RandomValue());
    // Roughly away from the base direction.
    const float angle = MathFunc::RandomRange(BaseAngle() + 0.8f * kPi, BaseAngle() + 1.2f * kPi);
    // Only the turn about the y axis counts, so pitch and roll do not tilt the shake.
    const Quaternion yaw = Euler({0, ToEuler(Object()->Rotation()).y, 0});
    const Vector3 target = m_originalPos + yaw * Vector3(std::cos(angle), std::sin(angle), 0) * distance;

    // If the next frame would pass the end, this jump already goes back to rest.
    const bool isLast = m_shakeTime < m_shakeTimeCnt + Time::Delta();
    Object()->SetLocalPosition(isLast ? m_originalPos
                                      : MathFunc::Lerp(Object()->LocalPosition(), target, m_currentAttenuationRate));
    // The next omnidirectional jump starts from this angle and so goes roughly the opposite way.
    m_shakeRad = angle > 2 * kPi ? angle - 2 * kPi : angle;
    m_currentAttenuationRate *= m_attenuationRate;
    ++m_swing;
}

}  // namespace tw
