/*
 * Draws a beam as two ribbons laid over each other, an axis and an edge, each with its own
 * picture, colour, width and renderers, and sets up a wisp whose drops are moved by gravity. The
 * beam's request lays out the ribbons when a run begins and brightens them; each update redraws
 * both between the current ends and then dims them by one shared rate, so the beam must be
 * requested again on every frame it is to last. The drops get their fixed settings at construction
 * and their sizes later, from a single measure.
 */
#include "game/effects/composite/EffectEnemy_LastBoss_Beam.h"

#include "game/core/Helper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {
namespace {

/// The picture's left half caps the start, its middle column stretches along the beam, its right half caps the end.
void LayCaps(PrimLineBuilder& line, const UVRect& uv) {
    const float x = uv.calcX(), y = uv.calcY(), uw = uv.calcWidth(), vh = uv.calcHeight();
    const Vector2 uvs[4] = {{x, y}, {x + uw * 0.5f, y}, {x + uw * 0.5f, y}, {x + uw, y}};
    for (int v = 0; v < 4; ++v) {
        line.SetUV(0, v, uvs[v]);
        line.SetVWidth(0, v, vh);
    }
}

/// Colour, points and a flickering width for one ribbon whose caps are each half its width long.
void Draw(PrimLineBuilder& line, const Color& color, float alphaRate, float width, const Vector3& start,
          const Vector3& end) {
    const float d = glm::distance(start, end);
    // A ribbon 2 wide and 8 long has a cap of 0.125, which puts the inner points 1 from each end.
    // On a ribbon shorter than its width the inner points cross, and at no length the division is
    // infinite and the clamps hold the fractions to 1 and 0.
    const float cap = 0.5f * width / d;
    const Vector3 points[4] = {start, Lerp(start, end, std::clamp(cap, 0.0f, 1.0f)),
                               Lerp(start, end, std::clamp(1 - cap, 0.0f, 1.0f)), end};
    // The draw is made once per call, so all four points agree while axis and edge flicker apart.
    // The caps are measured from the steady width and do not jitter.
    const float flicker = width * Helper::GetFRandom(0.8f, 1.2f);
    for (int v = 0; v < 4; ++v) {
        line.SetColor(0, v, color.WithAlpha(color.a * alphaRate));
        line.SetPos(0, v, points[v]);
        line.SetWidth(0, v, flicker);
    }
}

}  // namespace

bool EffectEnemy_LastBoss_Beam_Builder::Construct(const EffectRenderers& effectRendererAxis,
                                                  const EffectRenderers& effectRendererEdge, int rippleCount,
                                                  int shockwaveCount) {
    if (effectRendererAxis.empty() || effectRendererEdge.empty()) return false;
    if (!m_primLineEdge.Construct(effectRendererEdge, 1, 4)) return false;
    if (!m_primLineAxis.Construct(effectRendererAxis, 1, 4)) return false;

    // The ripples share the edge's renderers, and the shockwave shares the axis's.
    return m_splash.Construct(effectRendererEdge, effectRendererAxis, rippleCount, shockwaveCount);
}

bool EffectEnemy_LastBoss_Beam_Builder::Request() {
    if (!m_rule || !m_splash.HasRipple()) return false;
    const Rule& rule = *m_rule;
    if (!m_isAlive) {
        LayCaps(m_primLineAxis, *rule.beamAxisUVRect);
        LayCaps(m_primLineEdge, *rule.beamEdgeUVRect);

        // The edge width is the measure for the splash here and again in Update, so the ribbons'
        // sizes and the drop of their spot keep to one scale.
        m_splash.Shape(rule, rule.widthEdge);
    }
    m_primLineAxis.SetEnabled(true);
    m_primLineEdge.SetEnabled(true);
    Brighten();
    return true;
}

void EffectEnemy_LastBoss_Beam_Builder::Update() {
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    Draw(m_primLineAxis, rule.beamAxisColor, m_alphaRate, rule.widthAxis, m_startPos, m_endPos);
    Draw(m_primLineEdge, rule.beamEdgeColor, m_alphaRate, rule.widthEdge, m_startPos, m_endPos);
    m_primLineAxis.Update();
    m_primLineEdge.Update();

    Dim(rule.groundHeight, rule.widthEdge);
}

bool EffectEnemy_LastBoss_Beam_Builder::Kill() {
    if (!m_isAlive) return false;
    m_primLineAxis.Minimize();
    m_primLineAxis.SetEnabled(false);
    m_primLineEdge.Minimize();
    m_primLineEdge.SetEnabled(false);
    m_splash.Kill();
    m_isAlive = false;
    return true;
}

void EffectEnemy_LastBoss_Beam_Builder::Dest() {
    m_primLineAxis.Dest();
    m_primLineEdge.Dest();
    m_splash.Dest();
}

bool EffectEnemy_LastBoss_PoisonBlow_Builder::Construct(const EffectRenderers& effectRenderer) {
    if (effectRenderer.empty()) return false;
    auto drops = std::make_shared<EffectEasyParticleRule>();
    // These settings hold for every size of the effect; SizeParticles supplies the radius, widths,
    // heights, velocity and gravity.
    drops->birthRate = 0.05f;
    drops->birthRadiusScale = {1, 0, 1};
    drops->birthAngle = {-180, 180};
    drops->rotSpeed = RangeF{0, 0};
    drops->accelerationRate = {0, 0};
    drops->lifeSpanSec = {0.6f, 0.8f};
    drops->isBlink = false;
    if (!ConstructWisp(effectRenderer, effectRenderer, effectRenderer, std::move(drops))) return false;
    m_particle.SetRot({90, 0, 0});
    return true;
}

void EffectEnemy_LastBoss_PoisonBlow_Builder::SizeParticles(EffectEasyParticleRule& drops, float r) {
    // For a measure of 2 the drops are born up to 1.6 out, 0.4 wide and 0.4 high, and end 0.2 wide
    // and 3 high, stretching into streaks. They start with no velocity, so the gravity of 50 does
    // the moving.
    drops.birthRadius = {0, 0.8f * r};
    drops.birthWidth = {0.2f * r, 0.2f * r};
    drops.deadWidth = {0.1f * r, 0.1f * r};
    drops.birthHeight = {0.2f * r, 0.2f * r};
    drops.deadHeight = {1.5f * r, 1.5f * r};
    drops.velocty = {0, 0};
    drops.gravity = {25 * r, 25 * r};
}

DEFINE_COMPONENT(EffectEnemy_LastBoss_Beam) {
    SETTINGS(m_materialAxis, m_materialEdge, m_rippleCount, m_shockwaveCount, m_rule);
}

bool EffectEnemy_LastBoss_Beam::ConstructBuilder(const EffectRenderers&) {
    // The renderers passed in go unused: the axis takes the decal set and the edge the additive
    // one, and both must be found.
    const RendererSets sets = FindRendererSets(m_materialAxis, m_materialEdge);
    if (!sets.complete() || !m_builder.Construct(sets.decal, sets.additive, m_rippleCount, m_shockwaveCount))
        return false;
    m_builder.SetRule(m_rule);
    return true;
}

void EffectEnemy_LastBoss_Beam::ValidateBuilder(std::vector<std::string>& problems) const {
    ValidateMaterials(m_materialAxis, problems);
    ValidateMaterials(m_materialEdge, problems);
    if (!m_rule) problems.emplace_back("m_rule is missing");
}

DEFINE_COMPONENT(EffectEnemy_LastBoss_PoisonBlow) {
    SETTINGS(m_rule);
}

bool EffectEnemy_LastBoss_PoisonBlow::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers);
}

void EffectEnemy_LastBoss_PoisonBlow::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) problems.emplace_back("m_rule is missing");
}

}  // namespace tw
