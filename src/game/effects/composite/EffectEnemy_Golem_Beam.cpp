/*
 * Fades a beam in and out by balancing requests against frames, and supplies the splash and fade
 * that beam builders share. A request lays out the lines when a run begins, feeds the ripple and
 * raises the alpha; the update then places and colours the lines, plays the splash and lowers the
 * alpha. A beam must therefore be requested again on every frame it is to last. Once requests
 * stop, the run ends by itself when the alpha is 0 and the splash has died out.
 */
#include "game/effects/composite/EffectEnemy_Golem_Beam.h"

#include "game/core/Helper.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {
namespace {

/// Seconds for the beam to fade in, and as long to fade out.
constexpr float kFadeSec = 0.25f;

}  // namespace

void SprayWhereBeamEntersGround(EffectLandCrawlTracerShockwaveBuilder& shockwave, const Vector3& start,
                                const Vector3& end, float groundHeight, float drop) {
    if (!(start.y > groundHeight && end.y <= groundHeight)) return;
    // The test above leaves start.y greater than end.y, so the divisor is positive. From height 4
    // to -1 the fraction is 4 / 5 = 0.8; a beam that ends above height 0 gives more than 1 and is
    // clamped to its end.
    const float t = std::clamp(start.y / (start.y - end.y), 0.0f, 1.0f);
    shockwave.SetPos(Lerp(start, end, t) - Vector3(0, drop, 0));
    shockwave.Request();
}

bool BeamSplash::Construct(const EffectRenderers& rippleRenderer, const EffectRenderers& shockwaveRenderer,
                           int rippleCount, int shockwaveCount) {
    m_rippleRule = std::make_shared<SmokeTracerRule>();
    m_rippleRule->rotSpeed = RangeF{};
    m_rippleRule->lifeSpanSec = 1;
    m_rippleRule->notFadeFlg = false;
    if (!ConstructWithRule(m_ripple, m_rippleRule, rippleRenderer, EffectSmokeTracerBuilder::InitParam(rippleCount)))
        return false;

    // Dropping the old pair first lets a second construction without shockwaves leave none behind;
    // the other methods take an empty pointer to mean there is none.
    m_shockwave.reset();
    m_shockwaveRule.reset();
    if (shockwaveCount <= 0) return true;
    m_shockwaveRule = std::make_shared<ShockwaveRule>();
    m_shockwaveRule->lifeSpanSec = 0.2f;
    m_shockwave = std::make_unique<EffectLandCrawlTracerShockwaveBuilder>();
    if (!m_shockwave->Construct(shockwaveRenderer, EffectLandCrawlTracerShockwaveBuilder::InitParam(shockwaveCount)))
        return false;
    m_shockwave->SetRule(m_shockwaveRule);
    return true;
}

void BeamSplash::ShapeRipple(float size, float cycleSpanSec, const std::vector<ColorSet>& color,
                             const std::vector<std::shared_ptr<UVRect>>& uv) {
    SmokeTracerRule& ripple = *m_rippleRule;
    ripple.birthSize = {0.5f * size, 0.5f * size};
    ripple.deadSize = {size, size};
    ripple.birthRadius = {0, 0};
    ripple.speed = {0, 0};
    ripple.rotSpeed = RangeF{0, 0};
    ripple.lifeSpanSec = cycleSpanSec;
    ripple.color = color;
    ripple.UV = uv;
}

void BeamSplash::ShapeShockwave(float w, float k, const std::vector<ColorSet>& color,
                                const std::vector<std::shared_ptr<UVRect>>& uv) {
    if (!m_shockwaveRule) return;
    ShockwaveRule& wave = *m_shockwaveRule;
    // With a width of 2 and a scale of 1 the ribbons are 8 to 12 wide and grow from a height of 1
    // to 2 up to 3.5 to 4.
    wave.width = {4 * w * k, 6 * w * k};
    wave.birthHeight = {0.5f * w * k, w * k};
    wave.deadHeight = {1.75f * w * k, 2 * w * k};
    wave.birthRadius = {0, 0};
    wave.slopeAngle = {0, 10};
    wave.color = color;
    wave.uv = uv;
}

int BeamSplash::Update(bool fullStrength, const Vector3& start, const Vector3& end, float groundHeight, float width) {
    int living = 0;
    m_ripple.Update();
    if (m_ripple.IsAlive()) ++living;
    if (m_shockwave) {
        if (fullStrength) SprayWhereBeamEntersGround(*m_shockwave, start, end, groundHeight, 0.15f * width);
        m_shockwave->Update();
        if (m_shockwave->IsAlive()) ++living;
    }
    return living;
}

void BeamSplash::Kill() {
    m_ripple.Kill();
    if (m_shockwave) m_shockwave->Kill();
}

void BeamSplash::Dest() {
    m_ripple.Dest();
    if (m_shockwave) m_shockwave->Dest();
}

void BeamBuilderBase::Brighten() {
    m_splash.Request(m_startPos);
    m_isAlive = true;
    // Two steps up here against one down in Dim make a net gain of one per frame. With a step of
    // 0.1, a dark beam is drawn at 0.2 and left at 0.1, then drawn at 0.3; at the top, each
    // request brings 0.9 back to the cap of 1.
    m_alphaRate = std::min(1.0f, m_alphaRate + 2 * EffectHelper::GetRateDelta(kFadeSec));
}

void BeamBuilderBase::Dim(float groundHeight, float width) {
    // The splash must be played before the alpha falls: a steadily requested beam stands at 1 only
    // between its request and the subtraction below, so a later test would find it under full
    // strength and never spray.
    const int living = m_splash.Update(m_alphaRate >= 1, m_startPos, m_endPos, groundHeight, width);
    m_alphaRate = std::max(0.0f, m_alphaRate - EffectHelper::GetRateDelta(kFadeSec));
    // A dark beam stays alive while ripples or ribbons remain, since killing it would cut them off
    // too.
    if (!(m_alphaRate > 0) && living == 0) Kill();
}

bool EffectEnemy_Golem_Beam_Builder::Construct(const EffectRenderers& effectRenderer, int rippleCount,
                                               int shockwaveCount) {
    if (effectRenderer.empty()) return false;
    if (!m_primLine.Construct(effectRenderer, 2, 4)) return false;
    return m_splash.Construct(effectRenderer, effectRenderer, rippleCount, shockwaveCount);
}

bool EffectEnemy_Golem_Beam_Builder::Request() {
    if (!m_rule || !m_splash.HasRipple()) return false;
    const Rule& rule = *m_rule;
    // Pictures, widths and splash sizes are laid only as a run begins, so requests to a running
    // beam just brighten it. Brighten sets the alive flag and so has to come after this test.
    if (!m_isAlive) {
        const float w = rule.width;
        const UVRect& uv = *rule.beamUVRect;
        const float x = uv.calcX(), y = uv.calcY(), uw = uv.calcWidth(), vh = uv.calcHeight();
        // The picture's left half caps the start, its middle column stretches along the beam, its right half caps
        // the end.
        const Vector2 uvs[4] = {{x, y}, {x + uw * 0.5f, y}, {x + uw * 0.5f, y}, {x + uw, y}};
        for (int line = 0; line < 2; ++line) {
            for (int v = 0; v < 4; ++v) {
                m_primLine.SetWidth(line, v, line == 0 ? w : w * 0.5f);
                m_primLine.SetUV(line, v, uvs[v]);
                m_primLine.SetVWidth(line, v, vh);
            }
        }
        m_splash.Shape(rule, w);
    }
    m_primLine.SetEnabled(true);
    Brighten();
    return true;
}

void EffectEnemy_Golem_Beam_Builder::Update() {
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    const float w = rule.width;
    const Color core = rule.beamColor.WithAlpha(rule.beamColor.a * m_alphaRate);
    // The glow takes its alpha from the fade alone; the rule's own alpha affects just the core.
    const Color glow(rule.beamColor.r * 0.25f, rule.beamColor.g * 0.25f, rule.beamColor.b * 0.25f, m_alphaRate);

    // The caps take the width at each end; on a beam shorter than two widths the inner points cross, and on one of
    // no length the fractions are infinite and clamp to the ends.
    const float d = glm::distance(m_startPos, m_endPos);
    const float fractions[4] = {0, std::clamp(w / d, 0.0f, 1.0f), std::clamp(1 - w / d, 0.0f, 1.0f), 1};
    // One draw per frame serves both lines and all four points, so the beam pulses as a whole
    // instead of turning ragged along its length.
    const float flicker = w * Helper::GetFRandom(0.8f, 1.2f);
    for (int v = 0; v < 4; ++v) {
        const Vector3 at = v == 0 ? m_startPos : v == 3 ? m_endPos : Lerp(m_startPos, m_endPos, fractions[v]);
        for (int line = 0; line < 2; ++line) {
            m_primLine.SetColor(line, v, line == 0 ? core : glow);
            m_primLine.SetPos(line, v, at);
            m_primLine.SetWidth(line, v, line == 0 ? flicker : flicker * 0.5f);
        }
    }
    m_primLine.Update();

    Dim(rule.groundHeight, w);
}

bool EffectEnemy_Golem_Beam_Builder::Kill() {
    if (!m_isAlive) return false;
    m_primLine.Minimize();
    m_primLine.SetEnabled(false);
    m_splash.Kill();
    m_isAlive = false;
    return true;
}

void EffectEnemy_Golem_Beam_Builder::Dest() {
    m_primLine.Dest();
    m_splash.Dest();
}

DEFINE_COMPONENT(EffectEnemy_Golem_Beam) {
    SETTINGS(m_rippleCount, m_shockwaveCount, m_rule);
}

bool EffectEnemy_Golem_Beam::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_rippleCount, m_shockwaveCount);
}

void EffectEnemy_Golem_Beam::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) problems.emplace_back("m_rule is missing");
}

}  // namespace tw
