/*
 * Draws a light as one billboard, built on the first late update that finds the light on with a
 * picture and a renderer, then placed, sized and coloured anew in every frame it shines.
 */
#include "game/effects/fireworks/PointLight.h"

#include "game/effects/runtime/EffectManager.h"

namespace tw {

DEFINE_COMPONENT(PointLight) {
    SETTINGS(m_range, m_color, m_intensity, m_isOn, m_reach, m_strength, m_material, m_picture);
}

void PointLight::LateUpdate() {
    if (!m_glow.IsConstructed()) {
        // While any of these is lacking the glow stays unbuilt, and the next frame tries again.
        if (!m_isOn || !m_picture || !EffectManager::Instance) return;
        // A renderer of its own object draws the glow where that object's scene puts it; else the shared one.
        const EffectRenderers renderers = EffectManager::RenderersFor(*Object(), {m_material});
        if (renderers.empty() || !renderers[0] || !m_glow.Construct({renderers[0]}, 1)) return;
        m_glow.SetUV(0, m_picture);
    }
    // Intensity 1 at the default strength 0.45 gives an alpha of 0.45.
    const float strength = m_isOn ? std::clamp(m_intensity * m_strength, 0.0f, 1.0f) : 0;
    m_glow.SetEnabled(strength > 0);
    if (strength <= 0) return;
    const float reach = m_range * m_reach;
    m_glow.SetPos(0, Object()->Position());
    m_glow.SetWidth(0, reach);
    m_glow.SetHeight(0, reach);
    m_glow.SetColor(0, m_color.WithAlpha(strength));
    m_glow.Update();
}

void PointLight::OnDisable() {
    if (m_glow.IsConstructed()) m_glow.SetEnabled(false);
}

}  // namespace tw
