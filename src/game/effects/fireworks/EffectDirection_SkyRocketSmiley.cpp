/*
 * Shows one camera-facing quad that pops open, sinks and fades. Request draws everything random
 * and freezes the orientation, the picture and the four corners; Update only scales, moves and
 * colours that frozen shape while the life rate runs from 1 down to 0, then calls Kill. The rest
 * makes the picture a component of its own and plugs it into a rocket as the burst.
 */
#include "game/effects/fireworks/EffectDirection_SkyRocketSmiley.h"

#include "engine/render/Camera.h"
#include "game/core/Helper.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {
void EffectDirection_SkyRocketSmiley_Builder::Rule::Validate(std::vector<std::string>& problems) const {
    // Null entries count as missing too, because Request dereferences whichever picture it picks.
    if (color.empty() || uvRect.empty() || std::ranges::any_of(uvRect, [](const auto& uv) { return !uv; })) {
        problems.emplace_back("a picture rule needs colours and pictures");
    }
}

bool EffectDirection_SkyRocketSmiley_Builder::Construct(const EffectRenderers& effectRenderer) {
    return !effectRenderer.empty() && m_mesh.Reserve(effectRenderer, 1);
}

bool EffectDirection_SkyRocketSmiley_Builder::Request() {
    if (m_isAlive || !m_mesh.IsConstructed() || !m_rule) return false;
    const Ref<Camera> camera = EffectHelper::GetNowCamera();
    if (!camera) return false;
    const Rule& rule = *m_rule;
    m_materix = camera->CameraToWorld();
    // Column 3 is the translation: replacing it keeps the camera's axes but moves their origin to
    // the picture's centre.
    m_materix[3] = glm::vec4(m_pos, 1);

    m_mesh.SetQuadUV(0, *SkyRocketFlight::Pick(rule.uvRect));
    // The picture stays the same for the whole life, so its UVs are pushed once here and Update
    // pushes only vertices and colours.
    m_mesh.Push(PrimBuilder::Change::UVs);
    m_mesh.SetEnabled(true);

    const float tilt = Helper::GetFRandom(-30, 30);
    const Quaternion q = AngleAxis(tilt, {0, 0, 1});
    const float s = rule.basicSize;
    const Vector3 right(1, 0, 0), up(0, 1, 0);
    std::array<float, 8> r{};
    // One draw for each coordinate of each corner. With basicSize 10 a corner lies 4 to 6 from the
    // centre along either axis, so the top edge is 8 to 12 wide before the tilt.
    for (float& draw : r) draw = Helper::GetFRandom(0.4f, 0.6f);
    m_vertices[0] = q * (-right * s * r[0] + up * s * r[1]);
    m_vertices[1] = q * (right * s * r[2] + up * s * r[3]);
    m_vertices[2] = q * (-right * s * r[4] - up * s * r[5]);
    m_vertices[3] = q * (right * s * r[6] - up * s * r[7]);
    m_color = SkyRocketFlight::Pick(rule.color);
    m_lifeSpanRate = 1;
    m_isAlive = true;
    return true;
}

void EffectDirection_SkyRocketSmiley_Builder::Update() {
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    const float r = m_lifeSpanRate;
    const float fading = 1 - r;
    const Color c = m_color->GetReverseLerp(r * r * r);
    // Cubed, so the sinking comes late: an eightieth of the size at half life, a tenth at the end.
    // It is added after the matrix and so points down in the world, not on the screen.
    const Vector3 drop = Vector3(0, -1, 0) * rule.basicSize * (fading * fading * fading) * 0.1f;
    const float r3 = r * r * r;
    // Opens from a point: 0 at the start, about 0.47 when a tenth of the life is gone and 0.98 at
    // half life.
    const float grow = 1 - r3 * r3;
    std::array<Vector3, 4> corners;
    for (int k = 0; k < 4; ++k) corners[k] = Vector3(m_materix * glm::vec4(m_vertices[k] * grow, 1)) + drop;
    m_mesh.SetQuad(0, corners);
    // Alpha is untouched until the last quarter of the life, then falls in a straight line: at a
    // rate of 0.1 it is 0.4 of the colour's own.
    m_mesh.SetQuadColor(0, c.WithAlpha(c.a * std::min(1.0f, 4 * r)));
    m_mesh.Push(PrimBuilder::Change::Vertices);
    m_mesh.Push(PrimBuilder::Change::Colors);
    // Counted down after drawing, so the first step draws at exactly 1 and no step draws with a
    // rate below 0.
    m_lifeSpanRate -= EffectHelper::GetRateDelta(rule.lifeSpanSec);
    if (m_lifeSpanRate <= 0) Kill();
}

bool EffectDirection_SkyRocketSmiley_Builder::Kill() {
    if (!m_isAlive) return false;
    // The colour range is left in place, so GetNowColor still answers after the picture has gone.
    m_mesh.Minimize();
    m_mesh.SetEnabled(false);
    m_isAlive = false;
    return true;
}

DEFINE_COMPONENT(EffectDirection_SkyRocketSmiley) {
    SETTINGS(m_rule);
}

bool EffectDirection_SkyRocketSmiley::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers);
}

void EffectDirection_SkyRocketSmiley::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) {
        problems.emplace_back("m_rule is missing");
        return;
    }
    m_rule->Validate(problems);
}

bool EffectDirection_SkyRocketSmileyBase_Builder::Construct(const EffectRenderers& effectRendererDecal,
                                                            const EffectRenderers& effectRendererAdditive,
                                                            const InitParam& initParam) {
    // The picture itself is built from the additive renderers alone; the rocket round it receives
    // both sets.
    return ConstructRocket(effectRendererDecal, effectRendererAdditive, initParam,
                           [&] { return m_fireworks.Construct(effectRendererAdditive); });
}

DEFINE_COMPONENT(EffectDirection_SkyRocketSmileyBase) {
    SETTINGS(m_materialDecal, m_materialAdditive, m_initParam, m_rule);
}

}  // namespace tw
