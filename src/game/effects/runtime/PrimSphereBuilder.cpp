/*
 * Computes one grid of points on a unit sphere and places it once for each sphere, with that
 * sphere's own scale, turn and position. New angle ranges make the grid stale and mark the
 * spheres, and Update refreshes the grid before it writes any vertices. Colours run from row to
 * row, while the picture spreads over rows and columns. Construct has to succeed first, as it
 * fixes the grid's size and its triangles.
 */
#include "game/effects/runtime/PrimSphereBuilder.h"

#include <numbers>

namespace tw {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

/// Keeps a running angle within a half turn either way.
float Wrapped(float radians) {
    // One turn is taken off at most, which leaves sine and cosine unchanged: 3.5 becomes about
    // -2.78.
    if (radians > kPi) return radians - 2 * kPi;
    if (radians < -kPi) return radians + 2 * kPi;
    return radians;
}

}  // namespace

bool PrimSphereBuilder::Construct(const EffectRenderers& effectRenderer, int sphereDataCount, int divideCountV,
                                  int divideCountH, std::shared_ptr<RangeF> angleV, std::shared_ptr<RangeF> angleH) {
    // Tested before the vector is made, since a negative count would turn into a huge size.
    if (sphereDataCount < 1) return false;
    return Construct(effectRenderer, std::vector<SphereData>(sphereDataCount), divideCountV, divideCountH,
                     std::move(angleV), std::move(angleH));
}

bool PrimSphereBuilder::Construct(const EffectRenderers& effectRenderer, const std::vector<SphereData>& sphereData,
                                  int divideCountV, int divideCountH, std::shared_ptr<RangeF> angleV,
                                  std::shared_ptr<RangeF> angleH) {
    // Zero rows or columns are accepted and give no triangles. Both ranges are required, because
    // ComputeUnitPoints reads them without a test.
    if (sphereData.empty() || divideCountV < 0 || divideCountH < 0 || !angleV || !angleH) return false;
    const int m = static_cast<int>(sphereData.size());
    const int quads = std::max(divideCountV - 1, 0) * divideCountH;
    // Each row has one point more than it has columns, so the picture can end on a point of its
    // own where a full circle closes. With 3 rows and 4 columns a sphere has 15 vertices, 8 quads
    // and 48 indices.
    if (!Reserve(effectRenderer, m * divideCountV * (divideCountH + 1), 6 * m * quads)) return false;
    m_rows = divideCountV;
    m_columns = divideCountH;
    m_angleV = std::move(angleV);
    m_angleH = std::move(angleH);
    m_sphereData = sphereData;
    m_baseVertices.assign(PointsPerSphere(), Vector3(0));

    const int stride = m_columns + 1;
    int at = 0;
    for (int j = 0; j < m; ++j) {
        // With 3 rows and 4 columns, sphere 1, row 1, column 2 is vertex 15 + 5 + 2 = 22.
        const auto point = [&](int r, int c) { return j * PointsPerSphere() + r * stride + c; };
        for (int k = 0; k + 1 < m_rows; ++k) {
            for (int l = 0; l < m_columns; ++l) {
                for (const int index : {point(k, l), point(k, l + 1), point(k + 1, l), point(k + 1, l), point(k, l + 1),
                                        point(k + 1, l + 1)}) {
                    SetIndex(at++, index);
                }
            }
        }
        SphereData& sphere = m_sphereData[j];
        // Update dereferences the rectangle, so a missing one is replaced here.
        if (!sphere.UV) sphere.UV = UVRect::zero();
        sphere.changeUV = sphere.changeColor = sphere.changeVertices = true;
    }
    for (const auto& buffer : m_meshBuffer) buffer->UpdateTriIndices();
    m_changeUV = m_changeColor = m_changeVertices = m_changeBaseVertices = true;
    return true;
}

// The grid is shared, so a new range moves the points of all spheres. The range must not be null;
// the row count stays, and the same rows spread over the new angles.
void PrimSphereBuilder::SetAngleV(std::shared_ptr<RangeF> angleV) {
    m_angleV = std::move(angleV);
    m_changeBaseVertices = true;
    MarkAll(std::span(m_sphereData), Change::Vertices);
}

void PrimSphereBuilder::SetAngleH(std::shared_ptr<RangeF> angleH) {
    m_angleH = std::move(angleH);
    m_changeBaseVertices = true;
    MarkAll(std::span(m_sphereData), Change::Vertices);
}

// Rows run from the first polar angle to the last, both included: 0 to 180 degrees in 3 rows gives
// y = 1, 0 and -1. Columns include both ends too, so 0 to 360 degrees in 4 columns puts the fifth
// point back on the first. A single row stays at the minimum, which also avoids dividing by zero.
void PrimSphereBuilder::ComputeUnitPoints() {
    if (!std::exchange(m_changeBaseVertices, false) || m_rows < 1) return;
    const float polarStep = m_rows > 1 ? glm::radians(m_angleV->max - m_angleV->min) / (m_rows - 1) : 0;
    const float aroundStep = m_columns > 0 ? glm::radians(m_angleH->max - m_angleH->min) / m_columns : 0;
    float theta = glm::radians(m_angleV->min);
    int k = 0;
    for (int r = 0; r < m_rows; ++r, theta = Wrapped(theta + polarStep)) {
        float phi = glm::radians(m_angleH->min);
        for (int c = 0; c <= m_columns; ++c, phi = Wrapped(phi + aroundStep)) {
            m_baseVertices[k++] = {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
        }
    }
}

void PrimSphereBuilder::Update() {
    // Returning here leaves the marks and the stale grid flag as they are, for a later update.
    if (!IsDrawing()) return;
    ComputeUnitPoints();
    const int points = PointsPerSphere();
    if (TakeChange(Change::Vertices)) {
        for (int j = 0; j < m_sphereCount(); ++j) {
            SphereData& sphere = m_sphereData[j];
            if (!TakeChange(sphere, Change::Vertices)) continue;
            const Quaternion rotation = Euler(sphere.offsetRot);
            const Vector3 scale = Vector3(1) + sphere.offsetScl;
            for (int k = 0; k < points; ++k) {
                // Scale comes first, along the sphere's own axes, then the turn, then the shift.
                // With an offsetScl of 0.5 on each axis the radius is 1.5.
                SetVertex(j * points + k, sphere.offsetPos + rotation * (scale * m_baseVertices[k]));
            }
        }
        Send(Change::Vertices);
    }
    const int stride = m_columns + 1;
    // A single row counts as the top, without a division by zero.
    const auto rowRate = [&](int r) { return m_rows > 1 ? static_cast<float>(r) / (m_rows - 1) : 0; };
    if (TakeChange(Change::Colors)) {
        for (int j = 0; j < m_sphereCount(); ++j) {
            SphereData& sphere = m_sphereData[j];
            if (!TakeChange(sphere, Change::Colors)) continue;
            for (int k = 0; k < points; ++k) {
                // With 5 points in a row and 3 rows, point 7 lies in row 1 and gets the colour
                // halfway between colorUp and colorDown.
                SetColor(j * points + k, Lerp(sphere.colorUp, sphere.colorDown, rowRate(k / stride)) * m_colorScale);
            }
        }
        Send(Change::Colors);
    }
    if (TakeChange(Change::UVs)) {
        for (int j = 0; j < m_sphereCount(); ++j) {
            SphereData& sphere = m_sphereData[j];
            if (!TakeChange(sphere, Change::UVs)) continue;
            const UVRect& uv = *sphere.UV;
            const float x = uv.calcX(), y = uv.calcY(), w = uv.calcWidth(), h = uv.calcHeight();
            for (int k = 0; k < points; ++k) {
                const int r = k / stride, c = k % stride;
                // The last column reaches 1, the far edge of the rectangle.
                const float across = m_columns > 0 ? static_cast<float>(c) / m_columns : 0;
                PrimBuilder::SetUV(j * points + k, {x + across * w, y + rowRate(r) * h});
            }
        }
        Send(Change::UVs);
    }
}

void PrimSphereBuilder::Minimize() {
    // An offset of -1 makes the scale 0, so each sphere shrinks onto its offsetPos rather than the
    // origin. Its colours and picture stay.
    for (int j = 0; j < m_sphereCount(); ++j) SetOffsetScl(j, Vector3(-1));
    Update();
}

}  // namespace tw
