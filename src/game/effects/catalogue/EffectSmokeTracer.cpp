/*
 * Releases smoke puffs into a fixed pool and ages them on a billboard, where pool entry i always
 * drives billboard element i. The tracer builders emit at most one puff per Request and pace
 * themselves with m_requestFlg, so a trail needs repeated requests; the step builder throws up a
 * ring of puffs in a single Request. An entry is free once its lifeSpanRate, which starts at 1, is
 * no longer above 0. Update hands the pool to AgeElements with one callback to hide an element and
 * one to draw a living one, and calls Kill when none is left alive.
 */
#include "game/effects/catalogue/EffectSmokeTracer.h"

#include <cmath>

#include "base/Random.h"

namespace tw {
namespace {

/// A puff fades in over the first tenth of its life and out over the last third.
constexpr float kFadeInStart = 0.9F;
constexpr float kFadeInShare = 0.1F;
constexpr float kFadeOutShare = 3;
/// A step puff fades in over the first 15 % of its life and out over the last half.
constexpr float kStepFadeInStart = 0.85F;
constexpr float kStepFadeOutStart = 0.5F;
/// Its bottom sinks below the centre by a fifth of its height, and its lower corners are darker.
constexpr float kStepSink = -0.2F;
// Both are divisors: 1.5 leaves two thirds of the colour, 1.25 leaves four fifths of the alpha.
constexpr float kStepBottomColour = 1.5F;
constexpr float kStepBottomAlpha = 1.25F;
constexpr float kDegreesToRadians = 3.14159265358979F / 180;

// The rate is the life left, from 1 down to 0. At 0.95 the puff is half faded in, at 0.9 it
// reaches full alpha, and at 0.2 it is down to 0.6.
float PuffFade(float rate) {
    return rate > kFadeInStart ? (1 - rate) / kFadeInShare : std::clamp(rate * kFadeOutShare, 0.0F, 1.0F);
}

}  // namespace

DEFINE_COMPONENT(EffectSmokeTracer) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectSmokeTracerCustom) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectStepSmoke) {
    SETTINGS(m_initParam, m_rule, m_requestCount);
}

// The flag starts raised so that the first Request emits at once. m_smokeCount is set only after
// the billboard is built, and Request refuses a count below 1.
template <class RuleT>
bool SmokeTracerBuilderBase<RuleT>::Construct(const EffectRenderers& effectRenderer, int smokeCount) {
    if (effectRenderer.empty() || smokeCount < 1) return false;
    if (!m_billboard.Construct(effectRenderer, smokeCount)) return false;
    m_smokeCount = smokeCount;
    m_param.assign(static_cast<size_t>(smokeCount), {});
    m_requestFlg = true;
    m_requestSpanRate = 0;
    return true;
}

template <class RuleT>
void SmokeTracerBuilderBase<RuleT>::Emit(Param& param, int index) {
    const Rule& rule = *m_rule;
    const float s = EffectRandom::Draw(rule.speed);
    const float x = Random::Shared().Range(0.0F, 360.0F);
    const float y = Random::Shared().Range(0.0F, 360.0F);
    // One direction serves both the birth offset and the velocity, so a puff with positive radius
    // and speed flies straight away from m_pos. Two uniform angles do not spread evenly over a
    // sphere; the directions crowd around two opposite poles.
    const Vector3 d = Euler({x, y, 0}) * Vector3(0, 0, 1);
    param.pos = m_pos + d * EffectRandom::Draw(rule.birthRadius);
    // Chosen at compile time by the rule type: a rule with birthSize gets square puffs from one
    // draw, any other must offer the width and height ranges used below.
    if constexpr (requires { rule.birthSize; }) {
        param.birthWidth = param.birthHeight = EffectRandom::Draw(rule.birthSize);
        param.deadWidth = param.deadHeight = EffectRandom::Draw(rule.deadSize);
    } else {
        // One draw for each pair keeps a puff's width and height at the same place of their ranges.
        const float birth = Random::Shared().Value();
        param.birthWidth = rule.birthWidth.GetLerp(birth);
        param.birthHeight = rule.birthHeight.GetLerp(birth);
        const float dead = Random::Shared().Value();
        param.deadWidth = rule.deadWidth.GetLerp(dead);
        param.deadHeight = rule.deadHeight.GetLerp(dead);
    }
    param.lifeSpanSec = rule.lifeSpanSec;
    param.lifeSpanRate = 1;
    param.speed = d * s;
    param.color = EffectRandom::Pick(rule.color);
    // A puff that does not spin also keeps angle 0, so a missing or zero rotSpeed gives upright
    // smoke.
    if (!rule.rotSpeed || (rule.rotSpeed->min == 0 && rule.rotSpeed->max == 0)) {
        param.rotAngle = 0;
        param.rotSpeed = 0;
    } else {
        param.rotAngle = Helper::GetDegreeRandom();
        param.rotSpeed = EffectRandom::Draw(*rule.rotSpeed);
    }
    m_requestSpanRate = 1;
    // Spreads the pool over one life: 2 seconds and 10 puffs make one every 0.2 seconds, so the
    // oldest puff is due to end about when the pool runs out.
    m_requestSpanSec = rule.lifeSpanSec / static_cast<float>(m_smokeCount);
    m_billboard.SetUV(index, EffectRandom::Pick(rule.UV));
    m_requestFlg = false;
}

template <class RuleT>
bool SmokeTracerBuilderBase<RuleT>::Request() {
    // True means the effect is running, not that a puff came out: the interval may still be open
    // or the pool full. With a full pool the flag stays raised and the next Request tries again.
    if (m_smokeCount < 1 || !m_rule) return false;
    if (m_requestFlg) {
        // The negated test also takes rates that have dropped below 0.
        const auto free = std::ranges::find_if(m_param, [](const Param& p) { return !(p.lifeSpanRate > 0); });
        if (free != m_param.end()) Emit(*free, static_cast<int>(free - m_param.begin()));
    }
    m_billboard.SetEnabled(true);
    m_isAlive = true;
    return true;
}

template <class RuleT>
void SmokeTracerBuilderBase<RuleT>::Update() {
    if (!m_isAlive) return;
    if (m_requestSpanRate > 0) {
        m_requestSpanRate -= EffectHelper::GetRateDelta(m_requestSpanSec);
        if (m_requestSpanRate <= 0) {
            // Time past the end of the interval is dropped, so intervals last whole updates. Only
            // the flag is raised here; the puff itself waits for the next Request.
            m_requestSpanRate = 0;
            m_requestFlg = true;
        }
    }
    const bool anyAlive = AgeElements(
        m_param, m_smokeCount,
        [&](int i) {
            m_billboard.SetPos(i, Vector3(0));
            m_billboard.SetColor(i, Color::Clear());
        },
        [&](int i, Param& param, float d) {
            const float r = param.lifeSpanRate;
            Color color = param.color.GetReverseLerp(r);
            // The fade flag is read from the current rule on every update, whereas size, speed and
            // colour were copied at birth. Changing the rule in mid-play therefore alters only the
            // fade of puffs already out.
            if (!m_rule->notFadeFlg) color.a *= PuffFade(r);
            param.rotAngle += param.rotSpeed * EffectHelper::GetRateDelta(1);
            param.pos += param.speed * d;
            m_billboard.SetPos(i, param.pos);
            // Squaring the rate makes growth quick at first and slow later: from 1 to 3, the width
            // is already 2.5 at half life.
            m_billboard.SetWidth(i, Lerp(param.deadWidth, param.birthWidth, r * r));
            m_billboard.SetHeight(i, Lerp(param.deadHeight, param.birthHeight, r * r));
            m_billboard.SetColor(i, color);
            m_billboard.SetRot(i, param.rotAngle);
        });
    m_billboard.Update();
    // A long enough gap between requests ends the effect here. The next Request starts it again.
    if (!anyAlive) Kill();
}

template <class RuleT>
bool SmokeTracerBuilderBase<RuleT>::Kill() {
    if (!m_isAlive) return false;
    for (Param& param : m_param) param.lifeSpanRate = 0;
    m_billboard.Minimize();
    m_billboard.SetEnabled(false);
    // Drops any interval still running, so the first Request after a kill emits without waiting.
    m_requestFlg = true;
    m_requestSpanRate = 0;
    m_isAlive = false;
    return true;
}

// The member templates are defined in this source file, so a further rule type needs its own
// instantiation here or its users will not link.
template class SmokeTracerBuilderBase<SmokeTracerRule>;
template class SmokeTracerBuilderBase<SmokeTracerCustomRule>;

// The step smoke.

bool EffectStepSmokeBuilder::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    if (effectRenderer.empty() || initParam.m_smokeCount < 1) return false;
    if (!m_billboard.Construct(effectRenderer, initParam.m_smokeCount)) return false;
    m_smokeCount = initParam.m_smokeCount;
    m_param.assign(static_cast<size_t>(m_smokeCount), {});
    return true;
}

bool EffectStepSmokeBuilder::Request() {
    if (m_smokeCount < 1 || !m_rule) return false;
    const Rule& rule = *m_rule;
    const float base = Random::Shared().Range(0.0F, 360.0F);
    // A count of 8 spaces the puffs 45 degrees apart, and the random base turns the whole ring.
    const float step = 1 / static_cast<float>(m_reqCount) * 360;
    int left = m_reqCount;
    for (int i = 0; i < m_smokeCount && left >= 1; ++i) {
        Param& param = m_param[i];
        // Living puffs are left alone, so fewer than m_reqCount may come out when the pool is
        // busy; the request still succeeds.
        if (param.lifeSpanRate > 0) continue;
        const float r = Random::Shared().Value();
        // Radii near the largest are the likeliest.
        const float radius = Lerp(rule.birthRadius.min, rule.birthRadius.max, 1 - r * r);
        // At most a quarter of a step, so puffs in neighbouring slots stay at least three quarters
        // of a step apart.
        const float jitter = Random::Shared().Range(0.0F, step * 0.25F);
        // The angle follows the slot, not the number emitted: with 4 puffs requested, slots 4 to 7
        // point the same ways as slots 0 to 3, apart from the jitter.
        const float yaw = (base + step * static_cast<float>(i) + jitter) * kDegreesToRadians;
        param.pos = m_pos + Vector3(std::sin(yaw), 0, std::cos(yaw)) * radius;
        param.sizeW = EffectRandom::Draw(rule.baseSizeW);
        param.sizeH = EffectRandom::Draw(rule.baseSizeH);
        // Has to follow the draw of sizeH. The element is anchored at its bottom, so this lowers
        // the point from which it grows: a height of 2 sinks it by 0.4.
        param.pos.y += param.sizeH * kStepSink;
        param.lifeSpanRate = 1;
        param.lifeSpanSec = EffectRandom::Draw(rule.lifeSpanSec);
        m_billboard.SetAnchor(i, PrimQuadBuilder::ANCHOR::BOTTOM);
        m_billboard.SetUV(i, EffectRandom::Pick(rule.UV));
        const Color k = EffectRandom::Pick(rule.color);
        // The colours must be set on each request because the hide callback clears them. Only the
        // darker red, green and blue last; Update rewrites all four alphas from param.alpha.
        const Color bottom{k.r / kStepBottomColour, k.g / kStepBottomColour, k.b / kStepBottomColour,
                           k.a / kStepBottomColour};
        m_billboard.SetColor(i, 0, k);
        m_billboard.SetColor(i, 1, k);
        m_billboard.SetColor(i, 2, bottom);
        m_billboard.SetColor(i, 3, bottom);
        param.alpha = k.a;
        param.isAcceleration = rule.isAcceleration;
        --left;
    }
    m_billboard.SetEnabled(true);
    m_isAlive = true;
    return true;
}

void EffectStepSmokeBuilder::Update() {
    if (!m_isAlive) return;
    const bool anyAlive = AgeElements(
        m_param, m_smokeCount,
        [&](int i) {
            m_billboard.SetPos(i, Vector3(0));
            m_billboard.SetColor(i, Color::Clear());
        },
        [&](int i, Param& param, float) {
            const float r = param.lifeSpanRate;
            float alpha = param.alpha;
            if (r > kStepFadeInStart) {
                // Rises to full alpha at 0.85, holds it down to 0.5, then falls to 0. Rates of
                // 0.925 and 0.25 both give half.
                alpha = param.alpha * (1 - r) / (1 - kStepFadeInStart);
            } else if (r < kStepFadeOutStart) {
                alpha = param.alpha * r * 2;
            }
            // Cubing brings the growth forward: at half life the swell is 1.4375 instead of 1.25.
            // Both forms run from 1 to 1.5.
            const float q = param.isAcceleration ? r * r * r : r;
            const float swell = (1 - q) * 0.5F + 1;
            m_billboard.SetPos(i, param.pos);
            // The width runs from 0.5 to 0.75 of sizeW while the height runs from 1 to 1.5 of
            // sizeH.
            m_billboard.SetWidth(i, swell * param.sizeW * 0.5F);
            m_billboard.SetHeight(i, swell * param.sizeH);
            m_billboard.SetAlpha(i, 0, alpha);
            m_billboard.SetAlpha(i, 1, alpha);
            m_billboard.SetAlpha(i, 2, alpha / kStepBottomAlpha);
            m_billboard.SetAlpha(i, 3, alpha / kStepBottomAlpha);
        });
    m_billboard.Update();
    if (!anyAlive) Kill();
}

bool EffectStepSmokeBuilder::Kill() {
    if (!m_isAlive) return false;
    for (Param& param : m_param) param.lifeSpanRate = 0;
    m_billboard.Minimize();
    m_billboard.SetEnabled(false);
    m_isAlive = false;
    return true;
}

template <class BuilderT, bool kOneShot>
void SmokeEffect<BuilderT, kOneShot>::ValidateBuilder(std::vector<std::string>& problems) const {
    // Returns at once because the later checks dereference the rule.
    if (!this->m_rule) return (void)problems.emplace_back("m_rule is missing");
    if (this->m_rule->color.empty() || this->m_rule->UV.empty())
        problems.emplace_back("m_rule needs a colour and a UV");
    if (this->m_initParam.m_smokeCount < 1) problems.emplace_back("m_initParam.m_smokeCount must be at least 1");
    // The step rule gives its life as a range and the tracer rules as a single number, so each
    // check compiles only for its own type. Taking the smaller bound also covers a range written
    // in reverse.
    if constexpr (std::is_same_v<BuilderT, EffectStepSmokeBuilder>) {
        if (!(std::min(this->m_rule->lifeSpanSec.min, this->m_rule->lifeSpanSec.max) > 0)) {
            problems.emplace_back("m_rule.lifeSpanSec must lie above 0");
        }
    } else if (!(this->m_rule->lifeSpanSec > 0)) {
        // The negated comparison also reports NaN, which a test for 0 or less would let through.
        problems.emplace_back("m_rule.lifeSpanSec must be above 0");
    }
}

}  // namespace tw
