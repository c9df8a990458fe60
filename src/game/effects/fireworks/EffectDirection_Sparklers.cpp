/*
 * Runs a sparkler as a chain of phases: swelling, steady burn and dying down, each held as a rate
 * that falls from 1 to 0, then the fall of the bead. Construct sets up three particle builders on
 * three rule objects held here, Request loads those rules from the template's rule and resets the
 * rates, and Update works on the first rate still above 0, adjusts the rules and emits. SetRule
 * has to come before Request, and SetPos before each Update. The component at the end feeds in the
 * locator's position and checks the settings.
 */
#include "game/effects/fireworks/EffectDirection_Sparklers.h"

#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {
namespace {

/// Lowers a phase's rate by this frame's share of its seconds, not below 0.
void Lower(float& rate, float seconds) {
    // Stopping at exactly 0 hands over to the next phase and keeps 1 - rate within 1 for the
    // callers. A 2 second phase at 0.02 seconds a frame loses 0.01 each time.
    rate = std::max(0.0f, rate - EffectHelper::GetRateDelta(seconds));
}

void SetSizes(EffectEasyParticleRule& rule, float size) {
    // Size 0.5 gives 0.4 to 0.6. Birth and death share the range, so the rule itself asks for no
    // growth.
    rule.birthWidth = rule.deadWidth = rule.birthHeight = rule.deadHeight = {0.8f * size, 1.2f * size};
}

/// The rule that the twinkles and the core share.
void Twinkle(EffectEasyParticleRule& rule, float birthRate) {
    rule.birthRate = birthRate;
    rule.birthRadiusScale = Vector3(1);
    rule.birthAngle = {-180, 180};
    rule.velocty = RangeF::zero;
    rule.gravity = RangeF::zero;
    rule.accelerationRate = RangeF::zero;
    rule.isBlink = false;
    rule.blinkSpanSec = {0, 1};
}

}  // namespace

// Sets the values that stay the same from burn to burn. A failure at any step returns before
// m_constructed is set, so Request keeps refusing a half-built sparkler.
bool EffectDirection_Sparklers_Builder::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    if (effectRenderer.empty()) return false;
    SparkLine2DRule& line = *m_lineRule;
    line.birthRate = 0.5f;
    line.birthRadiusRange = RangeF::zero;
    line.velocityDif = {0.15f, 0.2f};
    line.accelerationRate = 0;
    line.lifeSpanSec = {0.15f, 0.2f};
    if (!ConstructWithRule(m_line, m_lineRule, effectRenderer, SparkLineInitParam(initParam.m_lineCount))) return false;

    Twinkle(*m_sparkleRule, 0.5f);
    m_sparkleRule->rotSpeed = RangeF{-1, 1};
    m_sparkleRule->lifeSpanSec = {0.06f, 0.12f};
    m_sparkleRule->notFadeFlg = true;
    EasyParticle::InitParam pool;
    pool.m_particleCount = initParam.m_sparkleCount;
    if (!ConstructWithRule(m_sparkle, m_sparkleRule, effectRenderer, pool)) return false;

    Twinkle(*m_coreRule, 0.2f);
    m_coreRule->birthRadius = RangeF::zero;
    m_coreRule->rotSpeed = RangeF{-30, 30};
    m_coreRule->lifeSpanSec = {0.3f, 0.4f};
    m_coreRule->notFadeFlg = false;
    pool.m_particleCount = initParam.m_coreCount;
    if (!ConstructWithRule(m_core, m_coreRule, effectRenderer, pool)) return false;
    m_constructed = true;
    return true;
}

void EffectDirection_Sparklers_Builder::Spread(float k) {
    const Rule& rule = *m_rule;
    SparkLine2DRule& line = *m_lineRule;
    const float w = rule.basicSize * rule.lineWidthScale * 0.02f * k;
    const float m1 = line.lifeSpanSec.min, m2 = line.lifeSpanSec.max;
    line.width = {0.8f * w, 1.2f * w};
    line.velocity = {rule.basicSize / m1 * k * 1.25f, rule.basicSize / m2 * k * 1.25f};
    line.gravity = {rule.basicSize / m1 * k * 2, rule.basicSize / m2 * k * 2};
    m_sparkleRule->birthRadius = {rule.basicSize * 0.25f * k, rule.basicSize * k};
}

void EffectDirection_Sparklers_Builder::SizeSparkles(float t) {
    SetSizes(*m_sparkleRule, t);
}

void EffectDirection_Sparklers_Builder::Emit() {
    m_line.SetCenterPos(m_pos);
    m_line.Request();
    m_sparkle.SetCenterPos(m_pos);
    m_sparkle.Request();
    m_core.SetCenterPos(m_pos);
    m_core.Request();
}

// Colours and pictures are taken over once per burn here, while Update sets the line and twinkle
// sizes anew as the fire swells.
bool EffectDirection_Sparklers_Builder::Request() {
    if (m_isAlive || !m_constructed || !m_rule) return false;
    const Rule& rule = *m_rule;
    SparkLine2DRule& line = *m_lineRule;
    const float w = rule.basicSize * rule.lineWidthScale * 0.02f;
    line.width = {0.8f * w, 1.2f * w};
    line.velocity = {rule.basicSize / line.lifeSpanSec.min, rule.basicSize / line.lifeSpanSec.max};
    line.gravity = line.velocity;
    line.uv = rule.lineUVRect;
    line.color = rule.lineColor;

    m_sparkleRule->birthRadius = {0, rule.basicSize};
    SetSizes(*m_sparkleRule, rule.basicSize * rule.sparkleSizeScale * 0.5f);
    m_sparkleRule->color = rule.sparkleColor;
    m_sparkleRule->UV = rule.sparkleUVRect;

    SetSizes(*m_coreRule, rule.basicSize * rule.coreSizeScale * 0.075f);
    m_coreRule->color = rule.coreColor;
    m_coreRule->UV = rule.coreUVRect;

    m_lifeSpanRateIntro = m_lifeSpanRateThis = m_lifeSpanRateLast = 1;
    m_isAlive = true;
    return true;
}

void EffectDirection_Sparklers_Builder::Update() {
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    if (m_lifeSpanRateIntro > 0) {
        Lower(m_lifeSpanRateIntro, rule.lifeSpanSecIntro);
        Spread(0.5f + 0.5f * (1 - m_lifeSpanRateIntro));
        SizeSparkles(rule.basicSize * rule.sparkleSizeScale * 0.45f * (1 - m_lifeSpanRateIntro));
        Emit();
    } else if (m_lifeSpanRateThis > 0) {
        // The rules still hold what the last swelling frame wrote, which is full strength.
        Lower(m_lifeSpanRateThis, rule.lifeSpanSecThis);
        Emit();
    } else if (m_lifeSpanRateLast > 0) {
        Lower(m_lifeSpanRateLast, rule.lifeSpanSecLast);
        if (m_lifeSpanRateLast <= 0) {
            // Reached once per burn, on the frame the rate gets to 0: the bead starts its fall at
            // rest from the fire's last place and no longer follows m_pos.
            m_posWork = m_pos;
            m_speed = 0;
        }
        // f runs from 1 to 0 over the first four fifths. At rate 0.6 it is 0.5, so the strength is
        // 0.75 and the twinkle factor 0.6; below rate 0.2 they stay at 0.5 and 0.2.
        const float f = std::max(0.0f, (m_lifeSpanRateLast - 0.2f) / 0.8f);
        Spread(0.5f + 0.5f * f);
        SizeSparkles(rule.basicSize * rule.sparkleSizeScale * 0.45f * (0.8f * f + 0.2f));
        if (f > 0) {
            Emit();
        } else {
            // The last fifth of the dying down leaves the core alone.
            m_core.SetCenterPos(m_pos);
            if (m_pos.y > rule.groundHeight) m_core.Request();
        }
    } else {
        // The fall per frame grows by gravity times the frame time; the frame time does not scale the fall itself.
        m_speed += rule.gravity * EffectHelper::GetRateDelta(1);
        // With gravity 1 and frames of 0.02 seconds the bead drops 0.02, then 0.04.
        m_posWork.y -= m_speed;
        m_core.SetCenterPos(m_posWork);
        if (m_posWork.y > rule.groundHeight) m_core.Request();
    }
    m_line.Update();
    m_sparkle.Update();
    m_core.Update();
    // Once the bead is below the ground nothing new is requested, so the burn ends when the last
    // particles have gone.
    if (!m_line.IsAlive() && !m_sparkle.IsAlive() && !m_core.IsAlive()) Kill();
}

float EffectDirection_Sparklers_Builder::GetLightPowerRate() const {
    if (!m_isAlive) return 0;
    // The rates are tested in phase order because the later ones still stand at 1 during the
    // swelling.
    if (m_lifeSpanRateIntro > 0) return 1 - m_lifeSpanRateIntro;
    if (m_lifeSpanRateThis > 0) return 1;
    return std::max(0.0f, m_lifeSpanRateLast);
}

bool EffectDirection_Sparklers_Builder::Kill() {
    if (!m_isAlive) return false;
    m_line.Kill();
    m_sparkle.Kill();
    m_core.Kill();
    m_lifeSpanRateIntro = m_lifeSpanRateThis = m_lifeSpanRateLast = 0;
    m_isAlive = false;
    return true;
}

void EffectDirection_Sparklers_Builder::Dest() {
    m_line.Dest();
    m_sparkle.Dest();
    m_core.Dest();
}

DEFINE_COMPONENT(EffectDirection_Sparklers) {
    SETTINGS(m_initParam, m_rule);
}

void EffectDirection_Sparklers::StepBuilder() {
    // The position goes in first, since Update emits at it.
    m_builder.SetPos(LocatorPos(0));
    m_builder.Update();
}

void EffectDirection_Sparklers::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) {
        problems.emplace_back("m_rule is missing");
        // The checks below read through the rule.
        return;
    }
    const Rule& rule = *m_rule;
    if (rule.lineUVRect.empty() || rule.lineColor.empty() || rule.sparkleUVRect.empty() || rule.sparkleColor.empty() ||
        rule.coreUVRect.empty() || rule.coreColor.empty()) {
        problems.emplace_back("m_rule needs pictures and colours for the sparks, the twinkles and the core");
    }
    // A bead without gravity never falls, and the sparkler would never go out.
    if (!(rule.gravity > 0)) problems.emplace_back("m_rule.gravity must be above 0");
    if (m_initParam.m_lineCount < 1 || m_initParam.m_sparkleCount < 1 || m_initParam.m_coreCount < 1) {
        problems.emplace_back("a spark, a twinkle and a core particle at least");
    }
}

}  // namespace tw
