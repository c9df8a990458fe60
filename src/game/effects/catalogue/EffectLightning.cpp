/*
 * Builds bolts by writing the position, width, UV and colour of their joints into a main line and,
 * if asked for, a flash line. Both builders follow one life: Construct sizes the arrays, Request
 * fills them with random draws from the rule and marks the play alive, Update writes the joints,
 * and Kill hides the lines. The effect objects feed the builders with locator positions through
 * Pose, which has to come before Request. A straight play ends on its own timer, while the
 * lightning line ends once its opacity, raised by Request and lowered by Update, is back at 0.
 */
#include "game/effects/catalogue/EffectLightning.h"

#include <cmath>

#include "base/MathFunc.h"
#include "engine/Time.h"

namespace tw {
namespace {

/// The direction of a drift or an offset: the forward axis turned by two angles of Helper::GetDegreeRandom taken as
/// degrees, so that it stays within a few degrees of the forward axis.
Vector3 NarrowDirection() {
    const float first = Helper::GetDegreeRandom();
    const float second = Helper::GetDegreeRandom();
    return Euler({first, second, 0}) * Vector3(0, 0, 1);
}

/// −1 for an even draw, +1 for an odd one.
float RandomSign() {
    // Comparing with 0 rather than 1 also suits negative draws: −3 % 2 is −1, which still counts
    // as odd.
    return Helper::GetIRandom() % 2 == 0 ? -1.0F : 1.0F;
}

Color Faded(Color color, float factor) {
    color.a *= factor;
    return color;
}

// Spreads the rectangle along the bolt, so u runs from its left edge at joint 0 to its right edge
// at the last joint. With x 0.5, width 0.5 and 5 joints, joint 2 gets u = 0.5 + 2 × 0.5 / 4 =
// 0.75. At least two joints are needed, or the division is by 0.
void PlaceJointUV(PrimLineBuilder& line, int i, int v, int joints, const UVRect& uv) {
    line.SetUV(i, v,
               {uv.calcX() + static_cast<float>(v) * uv.calcWidth() / static_cast<float>(joints - 1), uv.calcY()});
    line.SetVWidth(i, v, uv.calcHeight());
}

/// The point at the index position (count − 1) × t of the list, linear between its two neighbours.
Vector3 AlongPoints(const std::vector<Vector3>& points, int count, float t) {
    // With count 3 and t 0.75, at is 1.5, so the result lies halfway between points 1 and 2. At t
    // = 1, or with a single point, both neighbours are the same point. The count is passed
    // separately because the list may be longer than the part in use; it must be at least 1 and no
    // more than the list's size.
    const float at = static_cast<float>(count - 1) * t;
    const int below = std::clamp(static_cast<int>(at), 0, count - 1);
    const int above = std::min(below + 1, count - 1);
    return Lerp(points[below], points[above], at - static_cast<float>(below));
}

}  // namespace

DEFINE_COMPONENT(EffectStraightLightning) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectLightningLine) {
    SETTINGS(m_initParam, m_rule, m_locatorCount);
}
DEFINE_COMPONENT(LightningForce) {
    SETTINGS(m_lightningTemplate);
}

// The straight lightning.

bool EffectStraightLightningBuilder::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    // Two joints are the minimum because Update and PlaceJointUV divide by the joint count less
    // one.
    if (effectRenderer.empty() || initParam.m_lineCount < 1 || initParam.m_jointCount < 2) return false;
    m_lightningCount = initParam.m_lineCount;
    m_jointCount = initParam.m_jointCount;
    m_flashFlg = initParam.m_flashFlg;
    m_param.assign(static_cast<size_t>(m_lightningCount), {});
    for (Param& param : m_param) {
        param.zigzagOffset.assign(static_cast<size_t>(m_jointCount), Vector3(0));
        param.zigzagMoveLevel.assign(static_cast<size_t>(m_jointCount), Vector3(0));
    }
    if (m_flashFlg && !m_primLineFlash.Construct(effectRenderer, m_lightningCount, m_jointCount)) return false;
    return m_primLine.Construct(effectRenderer, m_lightningCount, m_jointCount);
}

void EffectStraightLightningBuilder::SetPos(const Vector3& startPoint, const Vector3& endPoint) {
    m_startPoint = startPoint;
    m_endPoint = endPoint;
    // Update otherwise leaves the positions of a bolt without drift as they are, so the flag is
    // what makes new points show during a play.
    m_changeVertices = true;
}

float EffectStraightLightningBuilder::Envelope(int v, bool start, bool end) const {
    const int h = m_jointCount / 2;
    // With two or three joints h is 1 and span would be 0, so such short bolts get the full
    // displacement at every joint, whatever the fix flags say.
    if (m_jointCount < 4) return 1;
    const float span = static_cast<float>(h - 1);
    // With 8 joints h is 4 and span is 3, so joints 0 to 3 get 0, 5/9, 8/9 and 1, and joints 4 to
    // 7 mirror them. A half whose flag is off stays at 1.
    if (v < h && start) {
        const float k = 1 - static_cast<float>(v) / span;
        return 1 - k * k;
    }
    if (v >= h && end) {
        const float k = static_cast<float>(v - h) / span;
        return 1 - k * k;
    }
    return 1;
}

void EffectStraightLightningBuilder::PickColours(const Rule& rule) {
    for (Param& param : m_param) {
        // One index picks both the colour and its flash colour, which keeps the pairs together.
        // The colour list must not be empty, as its size is the divisor here.
        const size_t k = static_cast<size_t>(Helper::GetIRandom()) % rule.color.size();
        param.color = rule.color[k];
        // A shorter list of flash colours leaves the rest of the bolts to flash in their own colour.
        if (m_flashFlg) param.flashColor = k < rule.flashColor.size() ? rule.flashColor[k] : param.color;
        param.scrollUVSpeed = EffectRandom::Draw(rule.scrollUVSpeed);
    }
}

EffectStraightLightningBuilder::Bundle EffectStraightLightningBuilder::BundleOf(const Rule& rule) const {
    Bundle bundle;
    if (!rule.bundleFlg) return bundle;
    // Drawn once per Request and shared by its bolts, which is what holds a bundle together. The
    // axis comes from the points as they are now, so a later SetPos moves the ends without turning
    // the push.
    const float angle = Random::Shared().Range(0.0F, 360.0F);
    const Vector3 axis = Normalized(m_endPoint - m_startPoint);
    // When both points coincide there is no axis to turn about, and the side keeps its default
    // direction.
    if (axis != Vector3(0)) bundle.side = AngleAxis(angle, axis) * bundle.side;
    bundle.size = EffectRandom::Draw(rule.zigzagRange);
    return bundle;
}

Vector3 EffectStraightLightningBuilder::ZigzagOffset(const Rule& rule, const Bundle& bundle, int v) const {
    if (rule.bundleFlg) {
        const float jitter = rule.widthRange.max;
        // Either fix flag damps the jitter at both ends. The common push is under the envelope at
        // both ends even when neither flag is set.
        const bool fixed = rule.startPointFixFlg || rule.endPointFixFlg;
        const float e = Envelope(v, true, true);
        // Each draw has its own statement because C++ leaves the evaluation order of constructor
        // arguments open; written inside the call, the same random sequence could land on
        // different axes.
        const float x = Random::Shared().Range(-jitter, jitter);
        const float y = Random::Shared().Range(-jitter, jitter);
        const float z = Random::Shared().Range(-jitter, jitter);
        return bundle.side * (e * bundle.size) + Vector3(x, y, z) * (fixed ? e : 1.0F);
    }
    const float sx = RandomSign();
    const float rx = EffectRandom::Draw(rule.zigzagRange);
    const float sy = RandomSign();
    const float ry = EffectRandom::Draw(rule.zigzagRange);
    const float sz = RandomSign();
    const float rz = EffectRandom::Draw(rule.zigzagRange);
    return Vector3(sx * rx, sy * ry, sz * rz) * Envelope(v, rule.startPointFixFlg, rule.endPointFixFlg);
}

bool EffectStraightLightningBuilder::Request() {
    // A running play keeps its shape, so calling this every frame is harmless and a new shape
    // appears only after Kill or the end of the play.
    if (m_isAlive) return true;
    if (!m_rule || m_param.empty()) return false;
    const Rule& rule = *m_rule;
    PickColours(rule);
    // Update works from these copies and the drawn values, never from the rule, so a rule set
    // during a play takes effect at the next one.
    m_isZigzagMove = rule.isZigzagMove;
    m_isFadeout = rule.fadeFlg;

    const Bundle bundle = BundleOf(rule);
    for (int i = 0; i < m_lightningCount; ++i) {
        Param& param = m_param[i];
        for (int v = 0; v < m_jointCount; ++v) {
            param.zigzagOffset[v] = ZigzagOffset(rule, bundle, v);
            if (rule.isZigzagMove) {
                const Vector3 direction = NarrowDirection();
                param.zigzagMoveLevel[v] = direction * EffectRandom::Draw(rule.zigzagMoveLevel);
            }
            const float width = EffectRandom::Draw(rule.widthRange);
            m_primLine.SetWidth(i, v, width);
            // The rectangle is drawn per joint, so neighbouring joints may use different ones. The
            // flash line gets the same rectangle, which lets Update copy the main line's UV to it.
            const UVRect& uv = *EffectRandom::Pick(rule.UV);
            PlaceJointUV(m_primLine, i, v, m_jointCount, uv);
            if (m_flashFlg) {
                m_primLineFlash.SetWidth(i, v, width * rule.flashWidthScale);
                PlaceJointUV(m_primLineFlash, i, v, m_jointCount, uv);
            }
        }
    }
    // Forces the first Update to write the positions, since the offsets are new even if the end
    // points are not.
    m_changeVertices = true;
    m_frameCount = 0;
    m_frameCountMax = rule.updateFrameTiming;
    m_primLine.SetEnabled(true);
    if (m_flashFlg) m_primLineFlash.SetEnabled(true);
    m_isAlive = true;
    return true;
}

void EffectStraightLightningBuilder::Update() {
    if (!m_isAlive) return;
    const float dt = EffectHelper::GetRateDelta(1);
    // m_frameCount is the elapsed fraction of the play, not a number of frames. At 0.25 the
    // product is 1.5 and is clamped to 1; at 0.75 the opacity factor is 0.5.
    const float fade = m_isFadeout ? std::clamp((1 - m_frameCount) * 2, 0.0F, 1.0F) : 1.0F;
    const bool place = m_changeVertices || m_isZigzagMove;
    for (int i = 0; i < m_lightningCount; ++i) {
        Param& param = m_param[i];
        for (int v = 0; v < m_jointCount; ++v) {
            const float t = static_cast<float>(v) / static_cast<float>(m_jointCount - 1);
            // The drift adds up in the offset itself, so joints move on from where the last update
            // left them until Request draws new offsets.
            if (m_isZigzagMove) param.zigzagOffset[v] += param.zigzagMoveLevel[v] * dt;
            const Vector3 at = Lerp(m_startPoint, m_endPoint, t) + param.zigzagOffset[v];
            if (place) m_primLine.SetPos(i, v, at);
            m_primLine.SetColor(i, v, Faded(param.color.GetReverseLerp(t), fade));
            if (m_flashFlg) {
                if (place) m_primLineFlash.SetPos(i, v, at);
                m_primLineFlash.SetColor(i, v, Faded(param.flashColor.GetReverseLerp(t), fade));
            }
            if (param.scrollUVSpeed != 0) {
                Vector2 uv = m_primLine.GetUV(i, v);
                // The scroll is applied to the UV stored in the line, so it accumulates over the
                // play, and Request resets it by placing the UVs again.
                uv.x -= dt * param.scrollUVSpeed;
                m_primLine.SetUV(i, v, uv);
                if (m_flashFlg) m_primLineFlash.SetUV(i, v, uv);
            }
        }
    }
    m_changeVertices = false;
    m_primLine.Update();
    if (m_flashFlg) m_primLineFlash.Update();
    // Advanced after drawing, so the first update shows fraction 0. With a play length of 0.5 and
    // a step of 0.1 the fraction grows by 0.2 an update. The length must be above 0.
    m_frameCount += dt / m_frameCountMax;
    if (m_frameCount > 1) Kill();
}

bool EffectStraightLightningBuilder::Kill() {
    if (!m_isAlive) return false;
    m_primLine.Minimize();
    m_primLine.SetEnabled(false);
    if (m_flashFlg) {
        for (int i = 0; i < m_lightningCount; ++i) {
            m_primLineFlash.HidePoints(i, m_jointCount);
        }
        m_primLineFlash.Minimize();
        m_primLineFlash.SetEnabled(false);
    }
    m_isAlive = false;
    return true;
}

void EffectStraightLightningBuilder::Dest() {
    m_primLine.Dest();
    m_primLineFlash.Dest();
}

// The lightning line.

bool EffectLightningLineBuilder::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    if (effectRenderer.empty() || initParam.m_lineCount < 1 || initParam.m_jointCount < 2) return false;
    m_lightningCount = initParam.m_lineCount;
    m_jointCount = initParam.m_jointCount;
    // The limits are applied again here because the fields of InitParam are public and can be
    // filled without its clamping constructor.
    m_pathCount = std::max(initParam.m_pathCount, 2);
    m_controlPointCount = std::max(initParam.m_controlPointCount, 0);
    m_flashFlg = initParam.m_flashFlg;
    m_param.assign(static_cast<size_t>(m_lightningCount), {});
    if (m_flashFlg && !m_primLineFlash.Construct(effectRenderer, m_lightningCount, m_jointCount)) return false;
    // Sized for the longest usable path: 3 path points with 2 control points per gap give 3 + 2 ×
    // 2 = 7. PathCount never exceeds m_pathCount, so later curve counts fit these arrays.
    const size_t curves = static_cast<size_t>(CurveCount(m_pathCount));
    for (Param& param : m_param) {
        for (auto& offsets : param.controlPointOffset) offsets.assign(curves, Vector3(0));
        param.zigzagOffset.assign(static_cast<size_t>(m_jointCount), Vector3(0));
    }
    m_curvePoint.assign(curves, Vector3(0));
    m_baseCalcPoint.assign(static_cast<size_t>(m_jointCount), Vector3(0));
    return m_primLine.Construct(effectRenderer, m_lightningCount, m_jointCount);
}

// Zero when no path is set or the path is empty, which makes Request refuse and Update end the
// play.
int EffectLightningLineBuilder::PathCount() const {
    // A longer path than the offsets were made for uses only its first points.
    return m_pathPoint ? std::min(static_cast<int>(m_pathPoint->size()), m_pathCount) : 0;
}

Vector3 EffectLightningLineBuilder::NewTarget() const {
    const Vector3 direction = NarrowDirection();
    return direction * EffectRandom::Draw(m_rule->controlPointRange);
}

bool EffectLightningLineBuilder::Request() {
    if (!m_rule || m_param.empty() || PathCount() < 1) return false;
    const Rule& rule = *m_rule;
    float alpha = m_alphaRate;
    // Only a start draws colours, UVs and targets; a request during a play just raises the
    // opacity.
    if (!m_isAlive) {
        const int curves = CurveCount(PathCount());
        for (int i = 0; i < m_lightningCount; ++i) {
            Param& param = m_param[i];
            for (int v = 0; v < m_jointCount; ++v) {
                PlaceJointUV(m_primLine, i, v, m_jointCount, *EffectRandom::Pick(rule.uvRect));
                param.color = EffectRandom::Pick(rule.color);
                if (m_flashFlg) {
                    PlaceJointUV(m_primLineFlash, i, v, m_jointCount, *EffectRandom::Pick(rule.flashUVRect));
                    param.flashColor = EffectRandom::Pick(rule.flashColor);
                }
            }
            m_primLine.SetEnabled(true);
            if (m_flashFlg) m_primLineFlash.SetEnabled(true);
            for (int j = 0; j < curves; ++j) {
                for (size_t k = 0; k < param.controlPointOffset.size(); ++k) {
                    // Bolt 0 is filled first, so the later bolts of a bundle copy targets that are
                    // already new.
                    param.controlPointOffset[k][j] =
                        i > 0 && rule.bundleFlg ? m_param[0].controlPointOffset[k][j] : NewTarget();
                }
            }
            // A timer at 0 has run out, so the first Update draws zigzags and widths before
            // anything is shown.
            param.zzUpdateTimingRate = 0;
        }
        m_cpUpdateTimingRate = 0;
        m_alphaRate = 0;
        m_isAlive = true;
        alpha = 0;
    }
    // Has to be repeated to keep the bolt lit, as each Update takes away half of what this adds.
    // With fadeSpeed 1 and a frame of 0.1 s, a request adds 0.2 and an update removes 0.1, a net
    // gain of 0.1 a frame up to the cap of 1.
    m_alphaRate = std::min(1.0F, alpha + Time::Delta() / rule.fadeSpeed * 2);
    return true;
}

void EffectLightningLineBuilder::Update() {
    if (!m_isAlive) return;
    // The opacity is lowered after drawing, so a play that fades to 0 in one update is ended by
    // the next. The rule is not tested below: a play cannot start without one, and it must stay
    // set while the play is alive.
    if (m_alphaRate <= 0 || PathCount() < 1) {
        Kill();
        return;
    }
    const Rule& rule = *m_rule;
    const int paths = PathCount();
    const int curves = CurveCount(paths);
    // Both timers are brought up to date first, because DrawBolts uses them as the curve
    // parameter, the colour position and the zigzag fade.
    MoveControlPoints(rule, curves);
    RedrawZigzags(rule);
    DrawBolts(rule, paths, curves);
    m_primLine.Update();
    if (m_flashFlg) m_primLineFlash.Update();
    m_alphaRate = std::max(0.0F, m_alphaRate - Time::Delta() / rule.fadeSpeed);
}

void EffectLightningLineBuilder::MoveControlPoints(const Rule& rule, int curves) {
    m_cpUpdateTimingRate -= Time::Delta() / rule.cpUpdateTimingSec;
    if (m_cpUpdateTimingRate > 0) return;
    // Brings the timer back above 0 and to 1 at most, keeping the overrun: −0.1 becomes 0.9, and
    // −2.3 becomes −2.3 + 3 = 0.7. However long the frame was, the targets move on by one place
    // only.
    m_cpUpdateTimingRate += 1 - std::trunc(m_cpUpdateTimingRate);
    for (int i = 0; i < m_lightningCount; ++i) {
        Param& param = m_param[i];
        for (int j = 0; j < curves; ++j) {
            // The curve runs between entries 1 and 2, with 0 and 3 shaping its tangents. After the
            // shift the old entry 2 is entry 1, so the motion goes on from the point it had
            // reached.
            param.controlPointOffset[0][j] = param.controlPointOffset[1][j];
            param.controlPointOffset[1][j] = param.controlPointOffset[2][j];
            param.controlPointOffset[2][j] = param.controlPointOffset[3][j];
            // Depends on bolt 0 being handled first: its entry 3 is already the fresh target when
            // the others copy it.
            param.controlPointOffset[3][j] =
                i > 0 && rule.bundleFlg ? m_param[0].controlPointOffset[3][j] : NewTarget();
        }
    }
}

void EffectLightningLineBuilder::RedrawZigzags(const Rule& rule) {
    for (int i = 0; i < m_lightningCount; ++i) {
        Param& param = m_param[i];
        // The timer falls by a step a frame, not a second.
        param.zzUpdateTimingRate -= param.zzUpdateTimingSec;
        if (param.zzUpdateTimingRate > 0) continue;
        // With a drawn step of 0.25 the timer passes 0.75, 0.5 and 0.25, and the zigzag is renewed
        // on the fourth frame, whatever the frame rate. A drawn step of 0 keeps the zigzag until
        // the play is started again.
        param.zzUpdateTimingRate = 1;
        param.zzUpdateTimingSec = EffectRandom::Draw(rule.zzUpdateTimingSec);
        for (int v = 0; v < m_jointCount; ++v) {
            const Vector3 direction = NarrowDirection();
            param.zigzagOffset[v] = direction * EffectRandom::Draw(rule.zigzagRange);
            const float width = EffectRandom::Draw(rule.widthRange);
            m_primLine.SetWidth(i, v, width);
            if (m_flashFlg) m_primLineFlash.SetWidth(i, v, width * rule.flashWidthScale);
        }
    }
}

void EffectLightningLineBuilder::DrawBolts(const Rule& rule, int paths, int curves) {
    std::ranges::fill(m_baseCalcPoint, Vector3(0));
    const std::vector<Vector3>& path = *m_pathPoint;
    for (int i = 0; i < m_lightningCount; ++i) {
        const Param& param = m_param[i];
        // Full until the timer is down to a quarter, then falling: 0.5 gives 1 and 0.125 gives
        // 0.5.
        const float e = rule.zzUpdateTimingFadeFlg ? std::min(1.0F, param.zzUpdateTimingRate * 4) : 1.0F;
        // The colour is looked up by the timer and not by the joint, so a whole bolt has one
        // colour that changes until its next zigzag.
        const Color c = param.color.GetReverseLerp(param.zzUpdateTimingRate);
        const Color fc = param.flashColor.GetReverseLerp(param.zzUpdateTimingRate);
        for (int j = 0; j < curves; ++j) {
            // The timer falls from 1 to 0, so one minus it runs from entry 1 towards entry 2.
            m_curvePoint[j] = MathFunc::CatmullRom(param.controlPointOffset[0][j], param.controlPointOffset[1][j],
                                                   param.controlPointOffset[2][j], param.controlPointOffset[3][j],
                                                   1 - m_cpUpdateTimingRate);
        }
        for (int v = 0; v < m_jointCount; ++v) {
            const float t = static_cast<float>(v) / static_cast<float>(m_jointCount - 1);
            const Vector3 base = AlongPoints(path, paths, t);
            // Path and curve share t, so they line up at the path points: with 3 path points and 7
            // curve points, t = 0.5 is path point 1 and curve point 3.
            const Vector3 offset = AlongPoints(m_curvePoint, curves, t);
            // Exactly 0 at the fixed end and steep beside it: t = 0.25 gives about 0.68 and t =
            // 0.5 about 0.94. The end factor g mirrors it, and with both flags the two are
            // multiplied.
            const float s = rule.startPointFixFlg ? 1 - std::pow(1 - t, 4.0F) : 1.0F;
            const float g = rule.endPointFixFlg ? 1 - std::pow(t, 4.0F) : 1.0F;
            const Vector3 at = base + (offset + param.zigzagOffset[v]) * s * g;
            m_primLine.SetPos(i, v, at);
            m_baseCalcPoint[v] += base + offset * s * g;
            m_primLine.SetColor(i, v, c.WithAlpha(e * c.a * m_alphaRate));
            if (m_flashFlg) {
                m_primLineFlash.SetPos(i, v, at);
                m_primLineFlash.SetColor(i, v, fc.WithAlpha(e * fc.a * m_alphaRate));
            }
        }
    }
    // Turns the sums over the bolts into means; Construct has made sure that there is at least one
    // bolt.
    for (Vector3& point : m_baseCalcPoint) point /= static_cast<float>(m_lightningCount);
}

// The mean centre line is left as the last update made it, so GetBaseCalcPoint still returns those
// points after a kill.
bool EffectLightningLineBuilder::Kill() {
    if (!m_isAlive) return false;
    m_cpUpdateTimingRate = 0;
    m_alphaRate = 0;
    for (Param& param : m_param) param.zzUpdateTimingRate = 0;
    m_primLine.Minimize();
    m_primLine.SetEnabled(false);
    if (m_flashFlg) {
        m_primLineFlash.Minimize();
        m_primLineFlash.SetEnabled(false);
    }
    m_isAlive = false;
    return true;
}

void EffectLightningLineBuilder::Dest() {
    m_primLine.Dest();
    m_primLineFlash.Dest();
}

// The effect objects.

bool EffectStraightLightning::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_initParam);
}

void EffectStraightLightning::ValidateBuilder(std::vector<std::string>& problems) const {
    // The checks below read the rule, so a missing one ends the validation here.
    if (!m_rule) return (void)problems.emplace_back("m_rule is missing");
    if (m_rule->color.empty() || m_rule->UV.empty()) problems.emplace_back("m_rule needs a colour and a UV");
    // The negated comparison also catches NaN, which a test for <= 0 would let through.
    if (!(m_rule->updateFrameTiming > 0)) problems.emplace_back("m_rule.updateFrameTiming must be above 0");
    if (m_initParam.m_lineCount < 1 || m_initParam.m_jointCount < 2) {
        problems.emplace_back("m_initParam needs a bolt and two joints");
    }
}

void EffectLightningLine::FindLocatorComponentsAndSetting() {
    CatalogueEffect::FindLocatorComponentsAndSetting();
    // The count only grows: a setting of 2 with 5 locators found becomes 5, while a setting of 4
    // with 3 found stays 4. The builder still uses no more than m_pathCount of the resulting
    // points.
    if (std::ssize(m_transLocator) >= m_locatorCount) m_locatorCount = static_cast<int>(m_transLocator.size());
}

bool EffectLightningLine::ConstructBuilder(const EffectRenderers& renderers) {
    if (!ConstructWithRule(m_builder, m_rule, renderers, m_initParam)) return false;
    m_path.reserve(static_cast<size_t>(std::max(m_locatorCount, m_initParam.m_pathCount)));
    // The builder keeps a pointer to this vector, so Pose refills it in place and the builder sees
    // the new positions without another call. The path is empty until the first Pose, and Request
    // fails until then.
    m_builder.SetPath(m_path);
    return true;
}

void EffectLightningLine::Pose() {
    m_path.clear();
    for (int i = 0; i < m_locatorCount; ++i) m_path.push_back(GetLocator(i)->Position());
}

void EffectLightningLine::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) return (void)problems.emplace_back("m_rule is missing");
    const Rule& rule = *m_rule;
    if (rule.color.empty() || rule.uvRect.empty()) problems.emplace_back("m_rule needs a colour and a uvRect");
    // Flash colours are required here, unlike for the straight lightning, because Request picks
    // them independently of the main colours and has no fallback.
    if (m_initParam.m_flashFlg && (rule.flashColor.empty() || rule.flashUVRect.empty())) {
        problems.emplace_back("a flash needs flashColor and flashUVRect");
    }
    // Both values are divisors in the builder's timers.
    if (!(rule.cpUpdateTimingSec > 0) || !(rule.fadeSpeed > 0)) {
        problems.emplace_back("m_rule.cpUpdateTimingSec and m_rule.fadeSpeed must be above 0");
    }
    if (m_initParam.m_lineCount < 1 || m_initParam.m_jointCount < 2) {
        problems.emplace_back("m_initParam needs a bolt and two joints");
    }
}

// The keeper.

void LightningForce::Start() {
    // Without a template mLightning stays null, and the other methods then do nothing.
    if (!m_lightningTemplate) return;
    const Ref<SceneObject> copy = m_lightningTemplate->Object()->Clone(Object());
    copy->SetLocalPosition(Vector3(0));
    copy->SetActive(true);
    mLightning = copy->GetComponent<EffectLightningLine>();
}

void LightningForce::Update() {
    if (mLightning && !mLightning->IsAlive()) mLightning->Request();
}

void LightningForce::OnEnable() {
    // The first enable comes before Start, when there is no copy yet.
    if (!mLightning) return;
    // Ending the current play first makes the copy begin again with new targets and an opacity of
    // 0.
    mLightning->Kill();
    mLightning->Activate();
}

void LightningForce::OnDisable() {
    if (mLightning) mLightning->Kill();
}

void LightningForce::OnDestroy() {
    if (!mLightning) return;
    // The play is ended before its lines are released.
    mLightning->Kill();
    mLightning->Dest();
}

}  // namespace tw
