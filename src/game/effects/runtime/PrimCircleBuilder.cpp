/*
 * Draws rings or arcs as strips between an inner and an outer row of points. Construct reserves
 * the slices, writes the triangle indices once and marks everything; the setters then only store
 * values and mark them. Update first brings the shared unit arc up to date in ComputeArcs, then
 * rewrites the positions, colours and UVs of the marked circles. All circles share the point
 * count, the arc angle and the drawn share of the arc, so changing one of the last two marks every
 * circle.
 */
#include "game/effects/runtime/PrimCircleBuilder.h"

#include "base/Number.h"

namespace tw {
namespace {

constexpr int kMinPoints = 2;

}  // namespace

bool PrimCircleBuilder::Construct(const EffectRenderers& effectRenderer, int circleDataCount, int vertexCount,
                                  float circleAngle) {
    // Checked before the vector is made, since a negative count would turn into a huge size.
    if (circleDataCount < 1) return false;
    return Construct(effectRenderer, std::vector<CircleData>(circleDataCount), vertexCount, circleAngle);
}

bool PrimCircleBuilder::Construct(const EffectRenderers& effectRenderer, const std::vector<CircleData>& circleData,
                                  int vertexCount, float circleAngle, float circleRate) {
    // Fewer points would divide by zero along the arc.
    if (circleData.empty() || vertexCount < kMinPoints) return false;
    const int v = vertexCount;
    const int m = static_cast<int>(circleData.size());
    // Two rows of v points for each circle, and two triangles for each of its v - 1 segments: 2
    // circles of 3 points take 12 vertices and 24 indices.
    if (!Reserve(effectRenderer, 2 * v * m, 6 * (v * m - m))) return false;

    m_vertexCount = v;
    m_circleAngle = circleAngle;
    m_circleAngleRate = std::clamp(circleRate, 0.0f, 1.0f);
    m_baseVertices.assign(v, Vector2(0));
    m_originalVertices.assign(v, Vector2(0));
    m_circleData = circleData;
    int at = 0;
    for (int i = 0; i < m; ++i) {
        CircleData& circle = m_circleData[i];
        // MapCircle dereferences the rectangle without a check, so each circle must have one from
        // here on.
        if (!circle.UV) circle.UV = UVRect::zero();
        circle.changeUV = circle.changeColor = circle.changeVertices = true;
        for (int k = 0; k + 1 < v; ++k) {
            // The inner row comes first and the outer row v places later. With v at 3, the first
            // segment of the second circle has a at 6 and gives the triangles 6, 7, 9 and 7, 9,
            // 10.
            const int a = 2 * v * i + k;
            for (const int index : {a, a + 1, a + v, a + 1, a + v, a + v + 1}) SetIndex(at++, index);
        }
    }
    for (const auto& buffer : m_meshBuffer) buffer->UpdateTriIndices();
    m_changeUV = m_changeColor = m_changeVertices = true;
    m_changeBaseVertices = m_changeCircleAngleRate = true;
    return true;
}

// Shrinks one circle to a point and clears its colours. This only goes through the setters, so the
// result shows with the next Update, unlike Minimize, which updates at once.
void PrimCircleBuilder::Collapse(int i) {
    SetRadiusIn(i, 0);
    SetRadiusOut(i, 0);
    SetHeightIn(i, 0);
    SetHeightOut(i, 0);
    SetWidthOffsetTop(i, 0);
    SetWidthOffsetBottom(i, 0);
    SetHeightOffsetTop(i, 0);
    SetHeightOffsetBottom(i, 0);
    SetColorIn(i, Color::Clear());
    SetColorOut(i, Color::Clear());
}

void PrimCircleBuilder::SetUVRepeatCount(int iIndex, int value) {
    if (m_circleData[iIndex].uvRepeatCount == value) return;
    Store(iIndex, &CircleData::uvRepeatCount, value, Change::UVs);
}

void PrimCircleBuilder::SetCenterOffset(const Vector3& value) {
    if (NearlyEqual(m_centerOffset, value)) return;
    m_centerOffset = value;
    MarkAll(std::span(m_circleData), Change::Vertices);
}

void PrimCircleBuilder::SetCenterRotate(const Vector3& value) {
    if (NearlyEqual(m_centerRotate, value)) return;
    m_centerRotate = value;
    MarkAll(std::span(m_circleData), Change::Vertices);
}

void PrimCircleBuilder::SetCircleAngle(float value) {
    if (m_circleAngle == value) return;
    m_circleAngle = value;
    // The drawn points are derived from the full arc, so a new angle needs both flags; with the
    // first alone, m_baseVertices would keep the old arc.
    m_changeBaseVertices = m_changeCircleAngleRate = true;
    MarkAll(std::span(m_circleData), Change::Vertices);
}

void PrimCircleBuilder::SetCircleAngleRate(float value) {
    // A share outside 0 to 1 is ignored and the old one stays, whereas Construct clamps it.
    if (value < 0 || value > 1 || m_circleAngleRate == value) return;
    m_circleAngleRate = value;
    // The full arc does not depend on the share, so only the points derived from it are computed
    // again.
    m_changeCircleAngleRate = true;
    MarkAll(std::span(m_circleData), Change::Vertices);
}

void PrimCircleBuilder::SetReplaceYZFlg(bool value) {
    if (m_replaceYZFlg == value) return;
    m_replaceYZFlg = value;
    m_changeBaseVertices = m_changeCircleAngleRate = true;
    MarkAll(std::span(m_circleData), Change::Vertices);
}

void PrimCircleBuilder::Update() {
    // Returning before any flag is taken keeps the marks, so changes made while the builder is
    // disabled are written once it is enabled and drawing.
    if (!IsDrawing() || !enabled()) return;
    // Must come before the vertices, because PlaceCircle reads m_baseVertices.
    ComputeArcs();
    const int stride = 2 * m_vertexCount;
    if (TakeChange(Change::Vertices)) {
        for (int i = 0; i < m_circleCount(); ++i) {
            if (TakeChange(m_circleData[i], Change::Vertices)) PlaceCircle(m_circleData[i], stride * i);
        }
        Send(Change::Vertices);
    }
    if (TakeChange(Change::Colors)) {
        for (int i = 0; i < m_circleCount(); ++i) {
            if (TakeChange(m_circleData[i], Change::Colors)) ColorCircle(m_circleData[i], stride * i);
        }
        Send(Change::Colors);
    }
    if (TakeChange(Change::UVs)) {
        for (int i = 0; i < m_circleCount(); ++i) {
            if (TakeChange(m_circleData[i], Change::UVs)) MapCircle(m_circleData[i], stride * i);
        }
        Send(Change::UVs);
    }
}

void PrimCircleBuilder::ComputeArcs() {
    const int v = m_vertexCount;
    if (std::exchange(m_changeBaseVertices, false)) {
        // The first and the last point sit on the two ends of the arc. For 360 degrees and 5
        // points they are at 0, 90, 180, 270 and 360, so a full ring closes by having its ends
        // coincide.
        const float step = m_circleAngle / (v - 1);
        for (int k = 0; k < v; ++k) {
            const float angle = glm::radians(k * step);
            m_originalVertices[k] = {std::cos(angle), std::sin(angle)};
        }
    }
    if (std::exchange(m_changeCircleAngleRate, false)) {
        if (m_circleAngleRate >= 1) {
            m_baseVertices = m_originalVertices;
            return;
        }
        // The drawn points lie on the chords of the whole arc.
        for (int k = 0; k < v; ++k) {
            // All v points are squeezed into the drawn share. With 5 points over 360 degrees and a
            // share of 0.5, point 3 has t at 1.5 and lies halfway between the 90 and 180 degree
            // points, at (-0.5, 0.5), and point 4 ends the arc at 180 degrees.
            const float t = k * m_circleAngleRate;
            const int e = Truncate(t);
            // The cap keeps the second point inside the array should rounding bring t up to the
            // last index.
            m_baseVertices[k] = Lerp(m_originalVertices[e], m_originalVertices[std::min(e + 1, v - 1)], t - e);
        }
    }
}

void PrimCircleBuilder::PlaceCircle(const CircleData& circle, int base) {
    const Vector3 axis = m_replaceYZFlg ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
    const Quaternion turn = AngleAxis(circle.baseAngle, axis);
    const Quaternion rotation = Euler(m_centerRotate) * Euler(circle.offsetRot);
    // The scale is stored as an offset from 1, so zero leaves the size alone and an x of 1 doubles
    // it.
    const Vector3 scale = Vector3(1) + circle.offsetScl;
    const auto place = [&](float radius, float height, Vector2 unit) {
        const Vector3 local = m_replaceYZFlg ? Vector3(unit.x * radius, height, unit.y * radius)
                                             : Vector3(unit.x * radius, unit.y * radius, height);
        // Applied from the inside out: the base angle about the ring's axis, the scale, the
        // circle's own rotation, then the centre rotation. Both offsets are added unrotated, so
        // the centre rotation turns each circle about its own middle and does not swing it around
        // the common centre.
        return circle.offsetPos + rotation * (scale * (turn * local)) + m_centerOffset;
    };
    for (int k = 0; k < m_vertexCount; ++k) {
        const float t = AlongArc(k);
        // The same offsets go to both edges, so they move the ring without changing its thickness:
        // radii 1 and 2 with a width offset of 0.5 become 1.5 and 2.5.
        const float w = Lerp(circle.widthOffsetTop, circle.widthOffsetBottom, t);
        const float h = Lerp(circle.heightOffsetTop, circle.heightOffsetBottom, t);
        SetVertex(base + k, place(circle.radiusIn + w, circle.heightIn + h, m_baseVertices[k]));
        SetVertex(base + m_vertexCount + k, place(circle.radiusOut + w, circle.heightOut + h, m_baseVertices[k]));
    }
}

void PrimCircleBuilder::ColorCircle(const CircleData& circle, int base) {
    for (int k = 0; k < m_vertexCount; ++k) {
        // With colorLoopDirR the colours run across the ring, inner edge to outer; otherwise they
        // run along the arc and both edges match. The scale is applied only on writing, so the
        // stored colours stay unscaled.
        const Color along = Lerp(circle.colorIn, circle.colorOut, AlongArc(k));
        SetColor(base + k, (circle.colorLoopDirR ? circle.colorIn : along) * m_colorScale);
        SetColor(base + m_vertexCount + k, (circle.colorLoopDirR ? circle.colorOut : along) * m_colorScale);
    }
}

void PrimCircleBuilder::MapCircle(const CircleData& circle, int base) {
    const UVRect& uv = *circle.UV;
    const float x = uv.calcX(), y = uv.calcY(), w = uv.calcWidth(), h = uv.calcHeight();
    for (int k = 0; k < m_vertexCount; ++k) {
        // The texture is mirrored at each repeat instead of jumping back. With a repeat count of 1
        // and 5 points, g is 0, 0.5, 1, 1.5, 2 and folds to 0, 0.5, 1, 0.5, 0; a count of 0 runs
        // from 0 to 1 once.
        float g = (circle.uvRepeatCount + 1) * static_cast<float>(k) / (m_vertexCount - 1);
        g -= 2 * static_cast<float>(Truncate(g) / 2);
        if (g > 1) g = 2 - g;
        // With uvLoopDirR the fold runs over the rectangle's height and its width spans the ring
        // from inner to outer edge; otherwise the two are swapped.
        const bool along = circle.uvLoopDirR;
        PrimBuilder::SetUV(base + k, along ? Vector2(x, y + g * h) : Vector2(x + g * w, y));
        PrimBuilder::SetUV(base + m_vertexCount + k, along ? Vector2(x + w, y + g * h) : Vector2(x + g * w, y + h));
    }
}

// With radii, heights and their offsets at zero, every point of a circle falls on its offsetPos
// plus the centre offset, so its triangles have no area. Colours and rotations are kept.
void PrimCircleBuilder::Minimize() {
    for (int i = 0; i < m_circleCount(); ++i) {
        for (const auto field : {&CircleData::radiusIn, &CircleData::radiusOut, &CircleData::heightIn,
                                 &CircleData::heightOut, &CircleData::widthOffsetTop, &CircleData::widthOffsetBottom,
                                 &CircleData::heightOffsetTop, &CircleData::heightOffsetBottom}) {
            Store(i, field, 0.0f, Change::Vertices);
        }
    }
    Update();
}

}  // namespace tw
