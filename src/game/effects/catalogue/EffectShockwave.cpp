/*
 * Animates three kinds of shockwave by recomputing ring or ribbon shapes in each Update and
 * handing them to a primitive builder, whose own Update follows. The sphere and land crawl
 * builders keep pools of elements and pace their births: Update advances an interval, and Request
 * emits once it has run out, so a steady stream needs both to be called repeatedly. The impact
 * builder plays one burst at a time and refuses requests until it ends. In all three the rule must
 * be set before Request and stay set while the builder is alive, since Update reads it without a
 * check.
 */
#include "game/effects/catalogue/EffectShockwave.h"

#include <cmath>

#include "base/Random.h"
#include "engine/Time.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {
namespace {

constexpr float kFullCircle = 360;
/// The rings and ribbons fade out over the last quarter of their lives.
constexpr float kFadeOutQuarter = 4;
constexpr float kDegreesToRadians = 3.14159265358979F / 180;

Color Faded(Color color, float factor) {
    color.a *= factor;
    return color;
}

// Works on the remaining share of life: 0.25 and above gives full strength, and 0.125 gives 0.5.
float Fade(float rate) {
    return std::clamp(rate * kFadeOutQuarter, 0.0F, 1.0F);
}

/// What a custom sphere ring takes from a range: a draw, or the value graded over the rings.
float ScaleOf(const RangeF& range, bool random, float gradedRate) {
    return random ? EffectRandom::Draw(range) : range.GetLerp(gradedRate);
}

}  // namespace

DEFINE_COMPONENT(EffectSphereShockwave) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectSphereShockwaveCustom) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectImpactShockwave) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectLandCrawlTracerShockwave) {
    SETTINGS(m_initParam, m_rule);
}

// The sphere emitters.

template <class RuleT>
bool SphereShockwaveBuilderBase<RuleT>::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    if (effectRenderer.empty() || initParam.m_sphereCount < 1) return false;
    if (!m_primCircle.Construct(effectRenderer, initParam.m_sphereCount, initParam.m_vertexCount, kFullCircle)) {
        return false;
    }
    m_sphereCount = initParam.m_sphereCount;
    m_param.assign(static_cast<size_t>(m_sphereCount), {});
    return true;
}

// Starts ring i afresh. With the custom rule, the scales are fixed here for the ring's whole life:
// ungraded draws if isScaleRandom is set, otherwise by position in the pool, so ring 2 of 5 takes
// the value at 2 / 4 = 0.5 of each range.
template <class RuleT>
void SphereShockwaveBuilderBase<RuleT>::Emit(int i) {
    Param& param = m_param[i];
    param.lifeSpanRate = 1;
    param.lifeSpanSec = m_rule->lifeSpanSec;
    param.randomRotAngle = Helper::GetDegreeRandom();
    if constexpr (requires { m_rule->isScaleRandom; }) {
        // A single ring has no grade to take: it takes the ranges' first values.
        const float graded = m_sphereCount > 1 ? static_cast<float>(i) / static_cast<float>(m_sphereCount - 1) : 0;
        const bool random = m_rule->isScaleRandom;
        param.radiusTopScale = ScaleOf(m_rule->radiusTopScale, random, graded);
        param.radiusBottomScale = ScaleOf(m_rule->radiusBottomScale, random, graded);
        param.alphaTopScale = ScaleOf(m_rule->alphaTopScale, random, graded);
        param.alphaBottomScale = ScaleOf(m_rule->alphaBottomScale, random, graded);
    }
    // A rule without a uv gets the zero rectangle in place of a null pointer.
    m_primCircle.SetUV(i, m_rule->uv ? m_rule->uv : UVRect::zero());
    m_primCircle.SetUVRepeatCount(i, m_rule->uvRepeatCount);
}

// Emission is paced in shares of a life: with 4 rings, a request emits once 0.25 of a life has
// built up since the last emission. A builder that is not alive skips the wait, so the first ring
// appears at once. The call reports success even when no ring was emitted.
template <class RuleT>
bool SphereShockwaveBuilderBase<RuleT>::Request() {
    if (!m_rule || m_param.empty()) return false;
    bool all = false;
    if constexpr (requires { m_rule->allRequestFlg; }) all = m_rule->allRequestFlg;
    if (all) {
        for (int i = 0; i < m_sphereCount; ++i) {
            if (m_param[i].lifeSpanRate <= 0) Emit(i);
        }
    } else if (m_interval >= 1 / static_cast<float>(m_sphereCount) || !m_isAlive) {
        const auto free = std::ranges::find_if(m_param, [](const Param& p) { return p.lifeSpanRate <= 0; });
        // With no free ring the interval is not reset, so it goes on growing and the first request
        // after a ring frees up emits immediately.
        if (free != m_param.end()) {
            Emit(static_cast<int>(free - m_param.begin()));
            m_interval = 0;
        }
    }
    // The easing belongs to the builder and not to a ring, so a changed moveType also affects
    // rings already on their way.
    getRate = EffectHelper::Get_GetRateRoutine(m_rule->moveType, false);
    m_primCircle.SetEnabled(true);
    m_isAlive = true;
    return true;
}

template <class RuleT>
void SphereShockwaveBuilderBase<RuleT>::Update() {
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    m_interval += EffectHelper::GetRateDelta(rule.lifeSpanSec);
    // The centre of the ellipsoid lies its half-axis behind the pose, so that the forward pole is at the pose.
    const Vector3 centre = m_pos + Euler(m_rot) * Vector3(0, 0, -rule.length);
    bool anyAlive = false;
    for (int i = 0; i < m_sphereCount; ++i) {
        Param& param = m_param[i];
        if (param.lifeSpanRate <= 0) continue;
        // Each ring ages by the life copied at its emission, while the angles, sizes and colours
        // below come from the current rule. Replacing the rule therefore reshapes living rings but
        // leaves their duration alone.
        param.lifeSpanRate -= EffectHelper::GetRateDelta(param.lifeSpanSec);
        if (param.lifeSpanRate <= 0) {
            m_primCircle.Collapse(i);
            continue;
        }
        anyAlive = true;
        const float rate = param.lifeSpanRate;
        const float g = getRate(rate);
        // The band's edges are two polar angles. With birthAngle 0, deadAngle 90, widthAngle 20
        // and g = 0.25, a is 67.5 and b is 87.5. The clamps keep either edge from passing behind
        // the forward pole, which a negative widthAngle could otherwise cause.
        const float a = std::max(0.0F, Lerp(rule.deadAngle, rule.birthAngle, g));
        const float b = std::max(0.0F, a + rule.widthAngle);
        // The plain emitter reads its scales from the rule every frame, the custom one those drawn at emission.
        float top = param.radiusTopScale, bottom = param.radiusBottomScale;
        float alphaTop = param.alphaTopScale, alphaBottom = param.alphaBottomScale;
        if constexpr (!requires { rule.isScaleRandom; }) {
            top = rule.radiusTopScale;
            bottom = rule.radiusBottomScale;
            alphaTop = rule.alphaTopScale;
            alphaBottom = rule.alphaBottomScale;
        }
        // For the radius, top is the scale at birth and bottom the one at the end of life;
        // squaring g moves it towards bottom early, with g = 0.5 leaving a quarter of top. The
        // alpha scales differ: they belong to the two edges of the band and do not change over its
        // life.
        const float s = Lerp(bottom, top, g * g);
        const float aRad = a * kDegreesToRadians, bRad = b * kDegreesToRadians;
        // An edge at polar angle a lies radius * sin(a) off the axis and length * cos(a) along it.
        // At 0 degrees that is the pole, a full length ahead of the centre and so exactly at the
        // pose; at 90 degrees it is the widest circle. Both edges carry the same minus sign, so
        // change it for both or neither.
        m_primCircle.SetRadiusIn(i, s * rule.radius * -std::sin(aRad));
        m_primCircle.SetRadiusOut(i, s * rule.radius * -std::sin(bRad));
        m_primCircle.SetHeightIn(i, rule.length * std::cos(aRad));
        m_primCircle.SetHeightOut(i, rule.length * std::cos(bRad));
        m_primCircle.SetWidthOffsetTop(i, 0);
        m_primCircle.SetWidthOffsetBottom(i, 0);
        m_primCircle.SetHeightOffsetTop(i, 0);
        m_primCircle.SetHeightOffsetBottom(i, 0);
        // Colour and fade follow the plain rate and not the eased g, so they run evenly in time
        // whatever the moveType does to the sweep.
        const Color color = Faded(rule.color.GetReverseLerp(rate), Fade(rate));
        m_primCircle.SetColorIn(i, Faded(color, alphaTop));
        m_primCircle.SetColorOut(i, Faded(color, alphaBottom));
        m_primCircle.SetColorLoopDirR(i, true);
        m_primCircle.SetOffsetPos(i, centre);
        // The drawn turn is taken as degrees, so that the rings' seams wander by a few degrees only.
        m_primCircle.SetOffsetRot(i, m_rot + Vector3(0, 0, param.randomRotAngle));
    }
    m_primCircle.Update();
    if (!anyAlive) Kill();
}

// Since m_isAlive is cleared, the next request emits without waiting even though the interval
// restarts at 0.
template <class RuleT>
bool SphereShockwaveBuilderBase<RuleT>::Kill() {
    if (!m_isAlive) return false;
    m_primCircle.Minimize();
    m_primCircle.SetEnabled(false);
    m_interval = 0;
    m_isAlive = false;
    return true;
}

// These two instantiations supply the code for both sphere builders, as the template's members are
// defined in this source file.
template class SphereShockwaveBuilderBase<SphereShockwaveRule>;
template class SphereShockwaveBuilderBase<SphereShockwaveCustomRule>;

// The impact.

bool EffectImpactShockwaveBuilder::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    if (effectRenderer.empty()) return false;
    if (!m_primCircle.Construct(effectRenderer, MAX_CIRCLE_COUNT, initParam.m_vertexCount, kFullCircle)) return false;
    for (int i = 0; i < MAX_CIRCLE_COUNT; ++i) {
        // The three rings start a third of a turn apart. The loop directions are set only here,
        // whereas Request writes the base angle again and replaces the offset rotation with that
        // of the pose.
        m_primCircle.SetBaseAngle(i, static_cast<float>(i) * 120);
        m_primCircle.SetUVLoopDirR(i, false);
        m_primCircle.SetColorLoopDirR(i, true);
        m_primCircle.SetOffsetRot(i, {-90, 0, 0});
    }
    return true;
}

// Copies the pose and the life span for the whole burst: Update reads neither m_pos nor m_rot, so
// a burst stays where it was requested. The radii and inner heights set here last until the next
// Update, which computes them anew; the outer height of 0 remains.
bool EffectImpactShockwaveBuilder::Request() {
    if (m_isAlive || !m_rule || !m_primCircle.IsConstructed()) return false;
    const Rule& rule = *m_rule;
    const float a = rule.baseSize, aspect = rule.aspectRate;
    for (int i = 0; i < MAX_CIRCLE_COUNT; ++i) {
        const float step = static_cast<float>(i) / 3;
        m_primCircle.SetRadiusIn(i, 2 * a - step);
        m_primCircle.SetRadiusOut(i, a - step);
        m_primCircle.SetHeightIn(i, (a * 2 / 3 + static_cast<float>(i) * a * 0.5F) * aspect);
        m_primCircle.SetHeightOut(i, 0);
        m_primCircle.SetWidthOffsetTop(i, 0);
        m_primCircle.SetWidthOffsetBottom(i, 0);
        m_primCircle.SetHeightOffsetTop(i, 0);
        m_primCircle.SetHeightOffsetBottom(i, 0);
        m_primCircle.SetBaseAngle(i, static_cast<float>(i) * 120);
        m_primCircle.SetOffsetPos(i, m_pos);
        m_primCircle.SetOffsetRot(i, m_rot);
        m_primCircle.SetOffsetScl(i, m_sclOffset);
        m_primCircle.SetUV(i, rule.uv ? rule.uv : UVRect::zero());
        m_primCircle.SetUVRepeatCount(i, rule.uvRepeatCount);
    }
    m_primCircle.SetEnabled(true);
    m_isAlive = true;
    // SMALL_OUT opens with a birth phase counted in Update calls, not seconds. LARGE_OUT has none,
    // so its life starts to run at once.
    m_birthCnt = rule.moveType == MOVE_TYPE::SMALL_OUT ? FRAME_BIRTH_COUNT : 0;
    m_lifeSpanBase = rule.lifeSpanSec;
    m_lifeSpanCnt = 1;
    return true;
}

// Each move type reduces to three factors: k drives the fade, b the height and the flare between
// the edges, and c the outer radius. The shape is drawn from the life left before this frame's
// time is taken off, so the first frame shows the full life.
void EffectImpactShockwaveBuilder::Update() {
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    const float a = rule.baseSize, aspect = rule.aspectRate, life = m_lifeSpanCnt;
    float k = 0, b = 0, c = 0;
    if (rule.moveType == MOVE_TYPE::LARGE_OUT) {
        // Grows from flat: at life 1, b is 0 and c is 0.5; at life 0.5 they are 0.75 and 0.875;
        // both approach 1 at the end.
        k = life;
        b = 1 - life * life;
        c = 0.5F * b + 0.5F;
    } else if (rule.moveType == MOVE_TYPE::SMALL_OUT && m_birthCnt >= 0) {
        // The count runs 3, 2, 1, 0, so this branch draws four frames with k at 0, 1/3, 2/3 and 1.
        // The first is fully transparent, and from the second on Fade already returns 1.
        k = 1 - static_cast<float>(m_birthCnt) / FRAME_BIRTH_COUNT;
        b = 1 + 0.5F * k;
        c = 1;
        --m_birthCnt;
    } else if (rule.moveType == MOVE_TYPE::SMALL_OUT) {
        // As life runs from 1 to 0, b falls from 1 to 0.25 while c rises from 1 to 2, so the rings
        // flatten as they spread.
        k = life;
        b = 0.75F * life + 0.25F;
        c = 2 - life;
    }
    for (int i = 0; i < MAX_CIRCLE_COUNT; ++i) {
        // The rings nest: their outer radii are 1, 0.75 and 0.5 times c * a, while the height
        // factors rise from 2/3 through 7/6 to 5/3. The narrowest ring is thus the tallest, and it
        // takes centerColor; the widest takes outColor.
        const float e = c * a * (1 - 0.25F * static_cast<float>(i));
        m_primCircle.SetRadiusIn(i, 0.5F * a * b + e);
        m_primCircle.SetRadiusOut(i, e);
        m_primCircle.SetHeightIn(i, b * a * (0.5F * static_cast<float>(i) + 2.0F / 3) * aspect);
        const Color color = Lerp(rule.outColor, rule.centerColor, 0.5F * static_cast<float>(i));
        const float alpha = color.a * Fade(k);
        m_primCircle.SetColorOut(i, color.WithAlpha(alpha));
        m_primCircle.SetColorIn(i, color.WithAlpha(alpha * 0.5F));
    }
    m_primCircle.Update();
    // Life waits for the birth count to reach 0, which happens on the third birth frame, so the
    // fourth already uses up life.
    if (m_birthCnt <= 0) m_lifeSpanCnt -= Time::Delta() / m_lifeSpanBase;
    if (m_lifeSpanCnt <= 0) Kill();
}

bool EffectImpactShockwaveBuilder::Kill() {
    if (!m_isAlive) return false;
    m_primCircle.Minimize();
    m_primCircle.SetEnabled(false);
    m_isAlive = false;
    return true;
}

// The land crawl.

bool EffectLandCrawlTracerShockwaveBuilder::Construct(const EffectRenderers& effectRenderer,
                                                      const InitParam& initParam) {
    if (effectRenderer.empty() || initParam.m_lineCount < 1) return false;
    if (!m_primLine.Construct(effectRenderer, initParam.m_lineCount, 2)) return false;
    m_lineCount = initParam.m_lineCount;
    m_param.assign(static_cast<size_t>(m_lineCount), {});
    // m_requestFlg is the number of ribbons that may still be emitted, and starts at 1 so that the
    // first request has an effect at once.
    m_requestFlg = 1;
    m_requestSpanRate = 0;
    return true;
}

// Plants ribbon i and spends one emission from the allowance, restarting the interval. The foot is
// moved from the centre along the horizontal part of the ribbon's own direction, so with a
// positive radius the ribbon leans outwards whichever sign the slope has.
void EffectLandCrawlTracerShockwaveBuilder::Emit(int i) {
    const Rule& rule = *m_rule;
    Param& param = m_param[i];
    const float yaw = Random::Shared().Range(-180.0F, 180.0F);
    const float slope = EffectRandom::Draw(rule.slopeAngle);
    param.baseDir = Euler({0, yaw, slope}) * Vector3(0, 1, 0);
    const Vector3 across = Normalized(Vector3(param.baseDir.x, 0, param.baseDir.z));
    const float radius = EffectRandom::Draw(rule.birthRadius);
    param.basePos = m_pos + across * radius;
    param.birthHeight = EffectRandom::Draw(rule.birthHeight);
    param.deadHeight = EffectRandom::Draw(rule.deadHeight);
    param.lifeSpanSec = rule.lifeSpanSec;
    param.lifeSpanRate = 1;
    param.color = EffectRandom::Pick(rule.color);
    const float width = EffectRandom::Draw(rule.width);
    const UVRect& uv = *EffectRandom::Pick(rule.uv);
    // Both points begin at the foot, giving a ribbon of no length until Update moves point 1. The
    // texture's width runs along the ribbon, from point 0 to point 1.
    for (int v = 0; v < 2; ++v) {
        m_primLine.SetWidth(i, v, width);
        m_primLine.SetPos(i, v, param.basePos);
        m_primLine.SetVWidth(i, v, uv.calcHeight());
    }
    m_primLine.SetUV(i, 0, {uv.calcX(), uv.calcY()});
    m_primLine.SetUV(i, 1, {uv.calcX() + uv.calcWidth(), uv.calcY()});
    m_requestSpanRate = 1;
    // One line emits once a play: the interval is then endless.
    m_requestSpanSec = rule.lifeSpanSec / static_cast<float>(m_lineCount - 1);
    --m_requestFlg;
}

// Emits until either the allowance or the free lines run out. An unused allowance is kept for a
// later request, and the call succeeds even if nothing was emitted.
bool EffectLandCrawlTracerShockwaveBuilder::Request() {
    if (!m_rule || m_lineCount < 1) return false;
    for (int i = 0; i < m_lineCount && m_requestFlg > 0; ++i) {
        if (m_param[i].lifeSpanRate <= 0) Emit(i);
    }
    m_primLine.SetEnabled(true);
    m_isAlive = true;
    return true;
}

void EffectLandCrawlTracerShockwaveBuilder::Update() {
    if (!m_isAlive) return;
    const float dt = Time::Delta();
    if (m_requestSpanRate > 0) {
        m_requestSpanRate -= dt / m_requestSpanSec;
        if (m_requestSpanRate <= 0) {
            // One emission, and one more for each whole interval that the frame overshot.
            m_requestFlg = 1 - static_cast<int>(m_requestSpanRate);
            m_requestSpanRate = 0;
        }
    }
    bool anyAlive = false;
    for (int i = 0; i < m_lineCount; ++i) {
        Param& param = m_param[i];
        if (param.lifeSpanRate <= 0) continue;
        param.lifeSpanRate -= dt / param.lifeSpanSec;
        if (param.lifeSpanRate <= 0) {
            m_primLine.HidePoints(i, 2);
            continue;
        }
        anyAlive = true;
        const float rate = param.lifeSpanRate;
        // The tip travels during the first half of life and then holds: c is 0 at rate 1, 0.5 at
        // 0.75, and 1 from 0.5 down. Squaring makes the start slow, so at rate 0.75 the ribbon is
        // a quarter of the way from birthHeight to deadHeight. The height is measured along the
        // tilted direction, not straight up.
        const float c = rate < 0.5F ? 1 : 2 - 2 * rate;
        const float height = Lerp(param.birthHeight, param.deadHeight, c * c);
        m_primLine.SetPos(i, 1, param.basePos + param.baseDir * height);
        const Color color = Faded(param.color.GetReverseLerp(rate), Fade(rate));
        m_primLine.SetColor(i, 0, color);
        m_primLine.SetColor(i, 1, color);
    }
    m_primLine.Update();
    if (!anyAlive) Kill();
}

bool EffectLandCrawlTracerShockwaveBuilder::Kill() {
    if (!m_isAlive) return false;
    m_primLine.Minimize();
    m_primLine.SetEnabled(false);
    // Restoring the allowance matters most with a single line, whose endless interval would never
    // grant another emission.
    m_requestFlg = 1;
    m_requestSpanRate = 0;
    m_isAlive = false;
    return true;
}

// The effect objects.

template <class BuilderT, bool kOneShot>
void ShockwaveEffect<BuilderT, kOneShot>::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!this->m_rule) return (void)problems.emplace_back("m_rule is missing");
    if (!(this->m_rule->lifeSpanSec > 0)) problems.emplace_back("m_rule.lifeSpanSec must be above 0");
    // A rule whose colour is a list is the land crawl's, which needs entries to pick from and a
    // line count. The other rules go on to the vertex count; a sphere count below 1 is turned down
    // by Construct instead.
    if constexpr (requires { this->m_rule->color.empty(); }) {
        if (this->m_rule->color.empty() || this->m_rule->uv.empty())
            problems.emplace_back("m_rule needs a colour and a uv");
        if (this->m_initParam.m_lineCount < 1) problems.emplace_back("m_initParam.m_lineCount must be at least 1");
    } else {
        if (this->m_initParam.m_vertexCount < 2) problems.emplace_back("m_initParam.m_vertexCount must be at least 2");
    }
}

// Update reads this pose in every frame, so handing over a new one carries the living rings along.
void EffectSphereShockwave::Pose() {
    m_builder.SetPos(Locator().Position());
    m_builder.SetRot(EulerOf(Locator()));
}

void EffectSphereShockwaveCustom::Pose() {
    m_builder.SetPos(Locator().Position());
    m_builder.SetRot(EulerOf(Locator()));
}

void EffectImpactShockwave::Pose() {
    m_builder.SetPos(Locator().Position());
    m_builder.SetRot(EulerOf(Locator()));
    // The builder takes the scale as a difference from 1: a local scale of 1 gives 0, and 2 gives
    // 1. As with the position and rotation, it takes effect at the next Request.
    m_builder.SetSclOffset(Locator().LocalScale() - Vector3(1));
}

}  // namespace tw
