/*
 * Plays slashes on one shared circle primitive, each slash owning a run of its elements. Request
 * copies a rule's drift and colour into m_param, has the subclass's Fill lay out radii, heights
 * and picture, and resets the sweep. Update then counts m_lifeSpanRate down from 1 and derives
 * sweep, drift and fade from it, until Kill hides the primitive. SetPos and SetRot only store a
 * pose that the next Request writes, so they must come before it, while the Change methods write
 * to the primitive directly.
 */
#include "game/effects/catalogue/EffectSlash.h"

namespace tw {
namespace {

/// A full circle until the first request sets the sweep.
constexpr float kSlashFullCircle = 360;
/// The fade-out over the last third of a life.
constexpr float kSlashFadeOutShare = 3;

Color Faded(Color color, float fade) {
    color.a *= fade;
    return color;
}

}  // namespace

DEFINE_COMPONENT(EffectSlash) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectSlashCross) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectSlashWidth) {
    SETTINGS(m_initParam, m_rule);
}

bool SlashBuilderCore::ConstructCore(const EffectRenderers& renderers, int slashMax, int vertexCount) {
    // ElementsPerSlash must already give its final value here, because it sizes the primitive. A
    // width slash with 2 slashes and a divide count of 3 needs 2 * 2 * 4 = 16 circles.
    if (renderers.empty() || slashMax < 1) return false;
    m_slashMax = slashMax;
    m_slashCount = slashMax;
    if (!m_primCircle.Construct(renderers, slashMax * ElementsPerSlash(), vertexCount, kSlashFullCircle)) return false;
    m_param.assign(static_cast<size_t>(slashMax), {});
    return true;
}

void SlashBuilderCore::SetRequestCount(int count) {
    // Not clamped: with a capacity of 4, asking for 6 keeps the previous count. The loops over
    // m_slashCount rely on this to stay inside m_param.
    if (count <= m_slashMax) m_slashCount = count;
}

void SlashBuilderCore::ChangePos(const Vector3& pos) {
    for (int e = 0; e < m_slashCount * ElementsPerSlash(); ++e) m_primCircle.SetOffsetPos(e, pos);
}

void SlashBuilderCore::ChangeRot(const Vector3& rot) {
    for (int e = 0; e < m_slashCount * ElementsPerSlash(); ++e) m_primCircle.SetOffsetRot(e, rot);
}

void SlashBuilderCore::ChangeScl(const Vector3& scl) {
    // A scale of (2, 1, 1) is stored as the offset (1, 0, 0). PlaceElement never writes this
    // offset, which is why it outlives a request.
    for (int e = 0; e < m_slashCount * ElementsPerSlash(); ++e) m_primCircle.SetOffsetScl(e, scl - Vector3(1));
}

void SlashBuilderCore::SetBirthAngle(float angle) {
    for (int e = 0; e < m_slashCount * ElementsPerSlash(); ++e) m_primCircle.SetBaseAngle(e, angle);
}

// Writes only the start of the drift; the Top offsets are left to Paint, which moves them with the
// play.
void SlashBuilderCore::PlaceElement(int element, const SlashBandRule& rule, const std::shared_ptr<UVRect>& uv) {
    m_primCircle.SetBaseAngle(element, rule.birthAngle);
    m_primCircle.SetWidthOffsetBottom(element, rule.widthOffsetBottom);
    m_primCircle.SetHeightOffsetBottom(element, rule.heightOffsetBottom);
    m_primCircle.SetOffsetPos(element, m_pos);
    m_primCircle.SetOffsetRot(element, m_rot);
    m_primCircle.SetUV(element, uv ? uv : UVRect::zero());
    m_primCircle.SetUVLoopDirR(element, rule.uvLoopDirR);
}

void SlashBuilderCore::FillParam(SlashParam& param, const SlashBandRule& rule) {
    // Stored as a base and a distance so that Paint only needs base + distance * t: Bottom 1 and
    // Top 3 give base 1 and distance 2, hence 2 at half life.
    param.offsetHeight = rule.heightOffsetTop - rule.heightOffsetBottom;
    param.offsetHeightBase = rule.heightOffsetBottom;
    param.offsetWidth = rule.widthOffsetTop - rule.widthOffsetBottom;
    param.offsetWidthBase = rule.widthOffsetBottom;
    param.color = rule.color;
    param.enabled = true;
}

bool SlashBuilderCore::Request() {
    // A held play still counts as alive, so it has to be killed before the next request is
    // accepted. Rule 0 is tested here because it is dereferenced just below.
    if (m_isAlive || !BandRule(0) || m_param.empty()) return false;
    // Rule 0's sweep and life are the whole play's.
    const float birthAngle = BandRule(0)->birthAngle, deadAngle = BandRule(0)->deadAngle;
    const float lifeSpanSec = BandRule(0)->lifeSpanSec;
    for (int i = 0; i < m_slashCount; ++i) {
        if (const SlashBandRule* rule = BandRule(i)) {
            FillParam(m_param[i], *rule);
            Fill(i);
            continue;
        }
        // A slash without a rule is left disabled, so Update skips it. The primitive is enabled as
        // a whole, so its elements must be cleared or they would keep the colours of an earlier
        // play.
        m_param[i] = {};
        for (int k = 0; k < ElementsPerSlash(); ++k) {
            m_primCircle.SetColorIn(ElementOf(i, k), Color::Clear());
            m_primCircle.SetColorOut(ElementOf(i, k), Color::Clear());
        }
    }
    m_lifeSpanSec = lifeSpanSec;
    m_lifeSpanRate = 1;
    // Birth 30 and dead 150 give a sweep of 120 degrees. Every slash opens by this amount from its
    // own birth angle; the dead angles of the other rules are not read.
    m_angle = deadAngle - birthAngle;
    m_primCircle.SetCircleAngle(m_angle);
    m_primCircle.SetCircleAngleRate(0);
    m_primCircle.SetEnabled(true);
    m_isAlive = true;
    return true;
}

void SlashBuilderCore::Paint(int i, float t, float fade) {
    const SlashParam& param = m_param[i];
    for (int k = 0; k < ElementsPerSlash(); ++k) {
        const int element = ElementOf(i, k);
        m_primCircle.SetHeightOffsetTop(element, param.offsetHeight * t + param.offsetHeightBase);
        m_primCircle.SetWidthOffsetTop(element, param.offsetWidth * t + param.offsetWidthBase);
        const Color color = Faded(ColorOf(param, k), fade);
        m_primCircle.SetColorIn(element, color);
        m_primCircle.SetColorOut(element, color);
    }
}

void SlashBuilderCore::Update() {
    if (!m_isAlive) return;
    const float previous = m_lifeSpanRate;
    m_lifeSpanRate = previous - EffectHelper::GetRateDelta(m_lifeSpanSec);
    // A rate of exactly 0 still takes the other branch and draws one last frame; the play ends on
    // the following update.
    if (m_lifeSpanRate < 0) {
        if (!m_isNotAutoDead) {
            Kill();
            return;
        }
        // Pinning the rate makes previous 0 on later frames. A rate that lands exactly on 0 has
        // already written the same end state in the other branch, with t and fade both 1.
        m_lifeSpanRate = 0;
        // The end state is written once, on the first frame of the hold; later frames leave it as it is.
        if (previous > 0) {
            m_primCircle.SetCircleAngleRate(1);
            for (int i = 0; i < m_slashCount; ++i) {
                if (m_param[i].enabled) Paint(i, 1, 1);
            }
        }
    } else {
        const float t = 1 - m_lifeSpanRate;
        // A rate of 0.5 gives 1.5, clamped to full alpha; 0.2 gives 0.6. A play that will be held
        // never fades.
        const float fade = m_isNotAutoDead ? 1 : std::clamp(m_lifeSpanRate * kSlashFadeOutShare, 0.0F, 1.0F);
        m_primCircle.SetCircleAngleRate(t);
        for (int i = 0; i < m_slashCount; ++i) {
            if (m_param[i].enabled) Paint(i, t, fade);
        }
    }
    m_primCircle.Update();
}

bool SlashBuilderCore::Kill() {
    // m_lifeSpanRate keeps its last value after a kill, so IsLifeSpanEnd tests m_isAlive first.
    if (!m_isAlive) return false;
    m_primCircle.Minimize();
    m_primCircle.SetEnabled(false);
    for (SlashParam& param : m_param) param.enabled = false;
    m_isAlive = false;
    return true;
}

// The plain slash.

void EffectSlashBuilder::Fill(int i) {
    // Request calls Fill only after BandRule(i) found a rule in the same m_rule, so At(i) is not
    // null here.
    const Rule& rule = *m_rule.At(i);
    PlaceElement(i, rule, rule.UV);
    m_primCircle.SetRadiusIn(i, rule.radiusIn);
    m_primCircle.SetRadiusOut(i, rule.radiusOut);
    m_primCircle.SetHeightIn(i, rule.heightIn);
    m_primCircle.SetHeightOut(i, rule.heightOut);
}

// The cross slash.

void EffectSlashCrossBuilder::Fill(int i) {
    const Rule& rule = *m_rule.At(i);
    // FillParam sees only the common band fields, so the second colour is copied here for ColorOf
    // to hand to Paint.
    m_param[i].crossColor = rule.crossColor;
    const int first = ElementOf(i, 0), second = ElementOf(i, 1);
    for (const int element : {first, second}) PlaceElement(element, rule, rule.UV);
    const float halfWidth = rule.width * 0.5F;
    m_primCircle.SetRadiusIn(first, rule.radiusIn);
    m_primCircle.SetRadiusOut(first, rule.radiusOut);
    if (rule.type == CROSS_TYPE::X) {
        // The two bands cross diagonally over the band's span.
        m_primCircle.SetHeightIn(first, rule.heightIn + halfWidth);
        m_primCircle.SetHeightOut(first, rule.heightOut - halfWidth);
        m_primCircle.SetRadiusIn(second, rule.radiusIn);
        m_primCircle.SetRadiusOut(second, rule.radiusOut);
    } else {
        // The second band stands upright at the middle radius, as thick as the width.
        m_primCircle.SetHeightIn(first, rule.heightIn);
        m_primCircle.SetHeightOut(first, rule.heightOut);
        const float middle = (rule.radiusIn + rule.radiusOut) * 0.5F;
        m_primCircle.SetRadiusIn(second, middle);
        m_primCircle.SetRadiusOut(second, middle);
    }
    // Shared by both shapes. With both heights 0 and a width of 2 the second band runs from -1 to
    // 1: against the first band's 1 to -1 it forms the X, and at a single radius it stands
    // upright.
    m_primCircle.SetHeightIn(second, rule.heightIn - halfWidth);
    m_primCircle.SetHeightOut(second, rule.heightOut + halfWidth);
}

// The width slash.

bool EffectSlashWidthBuilder::TakeInitParam(const InitParam& initParam) {
    // Zero is valid and gives one segment of two elements. Construct calls this before
    // ConstructCore because m_divCount decides how many circles are built.
    if (initParam.m_divideCount < 0) return false;
    m_divCount = initParam.m_divideCount;
    return true;
}

void EffectSlashWidthBuilder::Fill(int i) {
    const Rule& rule = *m_rule.At(i);
    const float segments = static_cast<float>(m_divCount + 1);
    const float span = rule.radiusOut - rule.radiusIn;
    const float halfWidth = rule.width * 0.5F;
    for (int j = 0; j <= m_divCount; ++j) {
        const float s0 = static_cast<float>(j) / segments;
        const float s1 = static_cast<float>(j + 1) / segments;
        const float t = 1 - s0, u = 1 - s1;
        // The radius eases out over the band, so that the segments crowd towards its sharp edge.
        const float startRadius = rule.radiusIn + (1 - t * t) * span;
        // The same curve as the start, so each segment ends where the next begins. Radii 1 to 3
        // with a divide count of 1 give the segments 1 to 2.5 and 2.5 to 3.
        const float endRadius = rule.radiusIn + (1 - u * u) * span;
        // A copy, because the rule's picture is shared and the slice is changed below. Both halves
        // of the segment use the same slice.
        auto slice = std::make_shared<UVRect>(rule.UV ? *rule.UV : UVRect());
        if (rule.uvLoopDirR) {
            const float x0 = slice->baseU(), w0 = slice->baseUSize();
            slice->u(x0 + t * w0);
            // The negative size runs the slice backwards from its start: a full-width picture in
            // two segments gives u 1 and then 0.5, each with size -0.5.
            slice->uSize(-(s1 - s0) * w0);
        } else {
            const float y0 = slice->baseV(), h0 = slice->baseVSize();
            slice->v(1 - y0 - t * h0);
            slice->vSize((s1 - s0) * h0);
        }
        const int upper = ElementOf(i, 2 * j), lower = ElementOf(i, 2 * j + 1);
        for (const int element : {upper, lower}) {
            PlaceElement(element, rule, slice);
            // The circle's In edge takes the segment's end, nearer the sharp edge. The In heights
            // below therefore go with u and the Out heights with t; swap one pair and the other
            // must follow.
            m_primCircle.SetRadiusIn(element, endRadius);
            m_primCircle.SetRadiusOut(element, startRadius);
        }
        // With a width of 2 and two segments, the upper half's thickness falls from 1 to 0.5 and
        // then to 0. The lower half mirrors it, so the two meet at the sharp edge.
        m_primCircle.SetHeightIn(upper, rule.heightIn + u * halfWidth);
        m_primCircle.SetHeightOut(upper, rule.heightOut + t * halfWidth);
        m_primCircle.SetHeightIn(lower, rule.heightIn - u * halfWidth);
        m_primCircle.SetHeightOut(lower, rule.heightOut - t * halfWidth);
    }
}

}  // namespace tw
