#pragma once

#include "engine/Component.h"

namespace tw {

/// Jumps its object about for a short time, and then puts it back exactly where it stood. A shake that starts during
/// another keeps the first one's place of rest.
class Shaker : public Component {
    COMPONENT(Shaker, Component);

public:
    enum class eDirection { OmniDirection, Vertical, Horizontal };

    /// The object's shaker, which is added if it has none.
    static Ref<Shaker> RegistObject(const Ref<SceneObject>& object);

    /// With the shaker's own settings. `autoKill` removes the component at the end.
    static Ref<Shaker> Activate(const Ref<SceneObject>& object, bool autoKill);
    /// These two do nothing, and give nothing, for an object that is not active. Each jump covers `attenuation` times
    /// the share of its way that the one before covered.
    static Ref<Shaker> Activate(const Ref<SceneObject>& object, bool autoKill, eDirection type, float time,
                                float amplitude, float attenuation, float delay);
    static Ref<Shaker> Activate(const Ref<SceneObject>& object, bool autoKill, float time, float amplitude,
                                float attenuation = 1, float delay = 0);

    void Activate() { Activate(m_shakeDirection, m_shakeTime, m_amplitude, m_attenuationRate); }
    void Activate(eDirection dir, float time, float amplitude, float attenuation, float delay = 0);

    /// The seconds left, with what remains of the delay; 0 when idle.
    float GetLestShakeCnt() const { return isActive ? m_shakeTime - m_shakeTimeCnt : 0; }

    bool isActive = false;

protected:
    void Update() override;

private:
    float BaseAngle() const;
    void Jump();

    eDirection m_shakeDirection = eDirection::OmniDirection;
    float m_amplitude = 3;
    float m_shakeTime = 0.2f;
    float m_attenuationRate = 1;
    float m_scatteringRate = 0.3f;
    bool m_autoKill = false;

    float m_delay = 0;
    Vector3 m_originalPos;
    int m_swing = 0;
    float m_shakeRad = 0;
    float m_shakeTimeCnt = 0;
    float m_currentAttenuationRate = 1;
};

ENUM_NAMES(Shaker::eDirection, OmniDirection, Vertical, Horizontal);

}  // namespace tw
