/*
 * Draws a spray between a root and a top point in two ways, as ribbons when seen from the side and
 * as billboards when the camera looks into it, and blends between them by the viewing angle.
 * Request raises m_alphaRate and Update lowers it, so without further requests the spray fades
 * until Update kills it. One component's Pose gives both end points; the other gives the root and
 * its rotation, from which PlaceTop derives the top.
 */
#include "game/effects/composite/EffectTrap_Spray.h"

#include "engine/render/Camera.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {

bool EffectTrap_SprayBase_Builder::Construct(const EffectRenderers& effectRenderer, int lineCount, int lineVertexCount,
                                             int billboardCount) {
    if (effectRenderer.empty() || std::ranges::any_of(effectRenderer, [](const auto& r) { return !r; })) return false;
    // A ribbon of one vertex would space its vertices by a division by zero.
    m_lineVertexCount = std::max(lineVertexCount, 2);
    if (lineCount > 0) m_primLine.Construct(effectRenderer, lineCount, m_lineVertexCount);
    if (billboardCount > 0) m_primBillboard.Construct(effectRenderer, billboardCount);
    return true;
}

bool EffectTrap_SprayBase_Builder::Request() {
    if (!m_rule) return false;
    const Rule& rule = *m_rule;
    if (!m_isAlive) {
        const int n = m_lineVertexCount;
        for (int i = 0; i < m_primLine.m_lineCount(); ++i) {
            // Over four neighbouring lines the two flags take all four combinations: (false,
            // false), (true, false), (false, true) and (true, true).
            const auto rect = rule.cylinderUVRect->Create(i % 2 == 1, i % 4 >= 2);
            const float x = rect->calcX(), y = rect->calcY(), w = rect->calcWidth(), h = rect->calcHeight();
            for (int v = 0; v < n; ++v) {
                m_primLine.SetUV(i, v, {x + w * static_cast<float>(v) / static_cast<float>(n - 1), y});
                m_primLine.SetVWidth(i, v, h);
            }
        }
        for (int j = 0; j < m_primBillboard.m_billboardCount(); ++j) m_primBillboard.SetUV(j, rule.billboardUVRect);
        m_scrollRate = 0;
        m_isFirst = true;
    }
    // A request adds two fade steps and an update takes one off, so a pair gains one step below
    // the cap and an update without a request loses one.
    m_alphaRate = std::min(1.0f, m_alphaRate + 2 * EffectHelper::GetRateDelta(rule.fadeSpeed));
    m_isAlive = true;
    return true;
}

void EffectTrap_SprayBase_Builder::Update() {
    using EffectHelper::GetRateDelta;
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    // This must come before the axis is measured, since the top may follow from the root's pose.
    PlaceTop();
    const Ref<Camera> camera = EffectHelper::GetNowCamera();
    if (!camera) {
        Kill();
        return;
    }
    const Vector3 cameraPos = camera->Object()->Position();
    const Vector3 c = Normalized(cameraPos - m_rootPos);
    const Vector3 axis = m_topPos - m_rootPos;
    const float length = glm::length(axis);
    const Vector3 dir = Normalized(axis);
    // Rounding can put the dot product just beyond 1, where acos gives NaN, hence the clamp. The
    // angle is 0 when the camera sits on the axis ahead of the root.
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(c, dir), -1.0f, 1.0f)));

    const float switchStep = GetRateDelta(rule.switchSpeed);
    // switchAngle is the full cone: at 60, the ribbons take over beyond 30 degrees off the axis.
    // m_switchRate is 0 for ribbons alone and 1 for billboards alone. The first frame jumps to its
    // side instead of blending.
    if (angle > rule.switchAngle / 2) {
        m_switchRate = m_isFirst ? 0 : std::max(0.0f, m_switchRate - switchStep);
    } else {
        m_switchRate = m_isFirst ? 1 : std::min(1.0f, m_switchRate + switchStep);
    }

    if (m_switchRate >= 1) {
        m_primLine.SetEnabled(false);
    } else {
        m_primLine.SetEnabled(true);
        DrawRibbons(dir, length);
        m_scrollRate += GetRateDelta(rule.scrollCycleSpan);
        if (m_scrollRate > 1) m_scrollRate -= 1;
    }

    if (m_switchRate <= 0) {
        m_primBillboard.SetEnabled(false);
    } else {
        m_primBillboard.SetEnabled(true);
        DrawBillboards(cameraPos, dir, length);
        m_billboardRot += GetRateDelta(1) * rule.billboardRotSpeed;
        m_billboardScaleRate += GetRateDelta(rule.billboardScaleSpan);
        if (m_billboardScaleRate > 1) m_billboardScaleRate = 0;
    }

    m_isFirst = false;
    m_alphaRate -= GetRateDelta(rule.fadeSpeed);
    if (m_alphaRate > 0) {
        m_primLine.Update();
        m_primBillboard.Update();
    } else {
        Kill();
    }
}

void EffectTrap_SprayBase_Builder::DrawRibbons(const Vector3& dir, float length) {
    const Rule& rule = *m_rule;
    const int lines = m_primLine.m_lineCount();
    const int m = m_lineVertexCount;
    for (int i = 0; i < lines; ++i) {
        // The lines are spread evenly over one scroll cycle: with 4 lines and m_scrollRate 0.5,
        // they stand at 0.5, 0.75, 1 and 0.25.
        float s = m_scrollRate + static_cast<float>(i) / static_cast<float>(lines);
        if (s > 1) s -= 1;
        const float a = 1 - s;
        const float fade = std::min(1.0f, 5 * a);
        // The tip starts fast and slows: at s = 0.5 it has covered 0.75 of the length. The fade
        // falls in the last fifth, to 0.5 at s = 0.9.
        const float reach = m_alphaRate * length * (1 - a * a);
        const Color color =
            rule.cylinderColor.WithAlpha(rule.cylinderColor.a * (1 - m_switchRate) * fade * m_alphaRate);
        for (int v = 0; v < m; ++v) {
            // Construct keeps m at 2 or more, so the divisor is not 0.
            const float f = static_cast<float>(v) / static_cast<float>(m - 1);
            m_primLine.SetPos(i, v, m_rootPos + dir * reach * f);
            m_primLine.SetWidth(i, v, 2 * (rule.rootRadius + f * s * (rule.topRadius - rule.rootRadius) * m_alphaRate));
            m_primLine.SetColor(i, v, color);
        }
    }
}

void EffectTrap_SprayBase_Builder::DrawBillboards(const Vector3& cameraPos, const Vector3& dir, float length) {
    const Rule& rule = *m_rule;
    const float d = glm::distance(cameraPos, m_rootPos);
    Vector3 end = m_topPos;
    float endRadius = rule.topRadius;
    // With the camera nearer to the root than the top is, the billboards stop short at its
    // distance; at d = 2 and length 4, endRadius is half-way between the two radii.
    if (d <= length) {
        end = m_rootPos + dir * d;
        endRadius = Lerp(rule.rootRadius, rule.topRadius, d / length);
    }
    const Vector3 p1 = Lerp(m_rootPos, end, 0.8f);
    const float r1 = Lerp(rule.rootRadius, endRadius, 0.8f);
    const float breathe = Lerp(0.5f, 1.0f, m_billboardScaleRate);
    const float k = m_switchRate * m_alphaRate * (0.5f * std::min(1.0f, 2 * (1 - m_billboardScaleRate)) + 0.5f);
    float alpha = rule.billboardColor.a;
    const int count = m_primBillboard.m_billboardCount();
    for (int j = 0; j < count; ++j) {
        // The last billboard sits at p1 and none at the root: 4 of them stand at 20, 40, 60 and 80
        // percent of the way to end.
        const float t = static_cast<float>(j + 1) / static_cast<float>(count);
        const float radius = Lerp(rule.rootRadius, r1, t);
        m_primBillboard.SetPos(j, Lerp(m_rootPos, p1, t));
        m_primBillboard.SetRot(j, static_cast<float>(2 * j - 1) * m_billboardRot);
        m_primBillboard.SetWidth(j, radius * breathe);
        m_primBillboard.SetHeight(j, radius * breathe);
        // Alpha compounds from one billboard to the next: k = 0.5 gives 0.5, 0.25 and 0.125 of the
        // rule's alpha.
        alpha *= k;
        m_primBillboard.SetColor(j, rule.billboardColor.WithAlpha(alpha));
    }
}

bool EffectTrap_SprayBase_Builder::Kill() {
    if (!m_isAlive) return false;
    m_primLine.Minimize();
    m_primLine.SetEnabled(false);
    m_primBillboard.Minimize();
    m_primBillboard.SetEnabled(false);
    m_alphaRate = 0;
    m_billboardRot = 0;
    m_billboardScaleRate = 0;
    // This makes the next run set m_switchRate outright, so that rate needs no reset here.
    m_isFirst = true;
    m_isAlive = false;
    return true;
}

void EffectTrap_SprayBase_Builder::Dest() {
    m_primLine.Dest();
    m_primBillboard.Dest();
}

void EffectTrap_SprayBase2_Builder::PlaceTop() {
    // The top lies along the root's own z axis; m_length is read at each call and must be set by
    // then.
    m_topPos = m_rootPos + Euler(m_rootRot) * Vector3(0, 0, 1) * m_length->length;
}

DEFINE_COMPONENT(EffectTrap_SprayBase) {
    SETTINGS(m_lineCount, m_lineVertexCount, m_billboardCount, m_rule);
}

void EffectTrap_SprayBase::Pose() {
    const Vector3 root = LocatorPos(0), top = LocatorPos(1);
    m_builder.SetRootPos(root.x, root.y, root.z);
    m_builder.SetTopPos(top.x, top.y, top.z);
}

DEFINE_COMPONENT(EffectTrap_SprayBase2) {
    SETTINGS(m_lineCount, m_lineVertexCount, m_billboardCount, m_rule);
}

void EffectTrap_SprayBase2::Pose() {
    const Vector3 root = LocatorPos(0), rot = LocatorRot(0);
    m_builder.SetRootPos(root.x, root.y, root.z);
    m_builder.SetRootRot(rot.x, rot.y, rot.z);
}

}  // namespace tw
