// A light at a point: the town is drawn flat, so a light is a soft additive glow that washes over everything within
// its range, brightest at its centre, in its colour and by its intensity.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "game/effects/runtime/EffectMaterial.h"
#include "game/effects/runtime/PrimBillboardBuilder.h"

namespace tw {

class PointLight : public Component {
    COMPONENT(PointLight, Component);

public:
    void SetOn(bool on) { m_isOn = on; }
    bool IsOn() const { return m_isOn; }
    void SetRange(float range) { m_range = range; }
    float Range() const { return m_range; }
    void SetColor(const Color& color) { m_color = color; }
    Color GetColor() const { return m_color; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    float Intensity() const { return m_intensity; }
    /// What the light draws this frame, for the tests.
    const PrimBillboardBuilder& Glow() const { return m_glow; }

protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override { m_glow.Dest(); }

private:
    float m_range = 10;
    Color m_color;
    float m_intensity = 1;
    bool m_isOn = false;
    /// The half width of the glow, as a share of the range, and how strongly it lights what it covers.
    float m_reach = 0.25f;
    float m_strength = 0.45f;
    EffectMaterial m_material{0, EFFECT_RENDER_ORDER::ORDINARY, EFFECT_BLENDING_MODE::ADDITIVE,
                              EFFECT_WRITE_MODE::ZTEST_OFF};
    std::shared_ptr<UVRect> m_picture;
    PrimBillboardBuilder m_glow;
};

}  // namespace tw
