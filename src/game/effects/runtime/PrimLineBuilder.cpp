/*
 * Setters store a value and mark its line; the buffers are written later, when an update reaches
 * Rebuild. That step works in three passes, for positions, colours and texture coordinates, and
 * writes the marked lines in each pass before sending that kind of data once. Construct has to
 * succeed first, because it creates the lines that the setters index without a range check and
 * lays down the triangle indices, which stay fixed afterwards.
 */
#include "game/effects/runtime/PrimLineBuilder.h"

#include "engine/render/Camera.h"
#include "game/effects/runtime/EffectHelper.h"

namespace tw {
namespace {

// One segment needs two ends.
constexpr int kMinPoints = 2;
// Far from any unit direction, so the first Rebuild after Construct takes the view as turned and
// marks the lines.
const Vector3 kUnsetDirection{9999, 0, 0};

}  // namespace

// The counts are tested before the vectors are made, since a negative one would turn into a huge
// size. The fresh points have no width and a clear colour, so nothing shows until the setters have
// filled them.
bool PrimLineBuilder::Construct(const EffectRenderers& effectRenderer, int lineDataCount, int lineVertexCount) {
    if (lineDataCount < 1 || lineVertexCount < kMinPoints) return false;
    LineData fresh;
    fresh.lineVertex.resize(lineVertexCount);
    return Construct(effectRenderer, std::vector<LineData>(lineDataCount, fresh));
}

bool PrimLineBuilder::Construct(const EffectRenderers& effectRenderer, const std::vector<LineData>& lineData) {
    std::vector<LineData> lines;
    for (const LineData& given : lineData) {
        if (given.lineVertex.empty()) continue;
        LineData& line = lines.emplace_back();
        line.lineVertex.resize(std::max<size_t>(given.lineVertex.size(), kMinPoints));
        for (size_t j = 0; j < line.lineVertex.size(); ++j)
            line.lineVertex[j] = given.lineVertex[j % given.lineVertex.size()];
        line.uvSwapFlg = given.uvSwapFlg;
        line.changeUV = line.changeColor = line.changeVertices = true;
    }
    if (lines.empty()) return false;

    int points = 0;
    for (const LineData& line : lines) points += line.lineVertexCount();
    // A line of n points has n - 1 segments. Lines of 3 and 2 points give 5 points and 3 segments,
    // hence 10 vertices and 18 indices.
    const int segments = points - static_cast<int>(lines.size());
    if (!Reserve(effectRenderer, 2 * points, 6 * segments)) return false;
    m_lineData = std::move(lines);

    int at = 0;
    int base = 0;
    for (const LineData& line : m_lineData) {
        const int n = line.lineVertexCount();
        for (int j = 0; j + 1 < n; ++j) {
            const int a = base + j;
            // Two triangles for each segment, across both rows. With base 0 and n = 3, segment 0
            // gives 0, 1, 3 and 1, 3, 4.
            for (const int index : {a, a + 1, a + n, a + 1, a + n, a + n + 1}) SetIndex(at++, index);
        }
        base += 2 * n;
    }
    for (const auto& buffer : m_meshBuffer) buffer->UpdateTriIndices();
    // Rebuild asks the builder's own flag before it looks at the lines, so both levels have to be
    // set.
    m_changeUV = m_changeColor = m_changeVertices = true;
    m_backUpCameraDir = kUnsetDirection;
    return true;
}

void PrimLineBuilder::SetPos(int iIndex, int iVertexID, const Vector3& value) {
    Vector3& pos = m_lineData[iIndex].lineVertex[iVertexID].pos;
    // A skipped value is not stored, so slow movement adds up against the old position until the
    // difference is large enough to count.
    if (NearlyEqual(pos, value)) return;
    pos = value;
    Mark(m_lineData[iIndex], Change::Vertices);
}

void PrimLineBuilder::SetWidth(int iIndex, int iVertexID, float value) {
    float& width = m_lineData[iIndex].lineVertex[iVertexID].width;
    if (width == value) return;
    width = value;
    Mark(m_lineData[iIndex], Change::Vertices);
}

void PrimLineBuilder::SetUV(int iIndex, int iVertexID, const Vector2& value) {
    m_lineData[iIndex].lineVertex[iVertexID].uv = value;
    Mark(m_lineData[iIndex], Change::UVs);
}

void PrimLineBuilder::SetVWidth(int iIndex, int iVertexID, float value) {
    m_lineData[iIndex].lineVertex[iVertexID].v_width = value;
    Mark(m_lineData[iIndex], Change::UVs);
}

void PrimLineBuilder::SetColor(int iIndex, int iVertexID, const Color& value) {
    m_lineData[iIndex].lineVertex[iVertexID].color = value;
    Mark(m_lineData[iIndex], Change::Colors);
}

void PrimLineBuilder::SetUVSwap(int iIndex, bool value) {
    if (m_lineData[iIndex].uvSwapFlg == value) return;
    m_lineData[iIndex].uvSwapFlg = value;
    Mark(m_lineData[iIndex], Change::UVs);
}

// The third row of the world-to-camera matrix is the camera's depth axis in world space. Without a
// camera this returns before any mark is taken, so the changes wait for a later update.
void PrimLineBuilder::Update() {
    if (!IsDrawing()) return;
    const Ref<Camera> camera = EffectHelper::GetNowCamera();
    if (!camera) return;
    const Vector3 c = RowOf(camera->WorldToCamera(), 2);
    Rebuild(c, c, nullptr);
}

// The points are widened first and mapped afterwards, so the sides need the unmapped `dir`, while
// the mapped one serves to notice a turn. The 0 in the fourth place keeps the matrix's translation
// out of a direction.
void PrimLineBuilder::Update(const Vector3& dir, const Matrix4& matrix) {
    if (!IsDrawing()) return;
    Rebuild(Vector3(matrix * Vector4(dir, 0)), dir, &matrix);
}

void PrimLineBuilder::Rebuild(const Vector3& facing, const Vector3& side, const Matrix4* matrix) {
    // The sides depend on the view direction, so a turn makes the positions of all lines stale,
    // but not their colours or texture coordinates.
    if (!NearlyEqual(facing, m_backUpCameraDir)) {
        m_backUpCameraDir = facing;
        MarkAll(std::span(m_lineData), Change::Vertices);
    }
    if (TakeChange(Change::Vertices)) {
        int base = 0;
        for (LineData& line : m_lineData) {
            if (TakeChange(line, Change::Vertices)) BuildLine(line, base, side, matrix);
            // Unmarked lines advance the base as well, because a line's vertices start after those
            // of all lines before it.
            base += 2 * line.lineVertexCount();
        }
        Send(Change::Vertices);
    }
    if (TakeChange(Change::Colors)) {
        int base = 0;
        for (LineData& line : m_lineData) {
            const int n = line.lineVertexCount();
            if (TakeChange(line, Change::Colors)) {
                for (int j = 0; j < n; ++j) {
                    // The stored colour stays unscaled, so a new scale can be applied later
                    // without piling up on the old one.
                    const Color color = line.lineVertex[j].color * m_colorScale;
                    PrimBuilder::SetColor(base + j, color);
                    PrimBuilder::SetColor(base + n + j, color);
                }
            }
            base += 2 * n;
        }
        Send(Change::Colors);
    }
    if (TakeChange(Change::UVs)) {
        int base = 0;
        for (LineData& line : m_lineData) {
            const int n = line.lineVertexCount();
            if (TakeChange(line, Change::UVs)) {
                for (int j = 0; j < n; ++j) {
                    const float u = line.lineVertex[j].uv.x, v = line.lineVertex[j].uv.y;
                    const float w = line.lineVertex[j].v_width;
                    // For uv (0.25, 0) and v_width 1 the two rows get (0.25, 0) and (0.25, 1);
                    // swapped, they get (0, 0.75) and (-1, 0.75).
                    PrimBuilder::SetUV(base + j, line.uvSwapFlg ? Vector2(v, 1 - u) : Vector2(u, v));
                    PrimBuilder::SetUV(base + n + j, line.uvSwapFlg ? Vector2(v - w, 1 - u) : Vector2(u, v + w));
                }
            }
            base += 2 * n;
        }
        Send(Change::UVs);
    }
}

// Each point moves half its width both ways along the cross product of its segment and the facing.
// From (0, 0, 0) to (1, 0, 0) with facing (0, 0, 1) the side is (0, 1, 0), so a width of 2 puts
// the first row at y = 1 and the second at y = -1.
void PrimLineBuilder::BuildLine(const LineData& line, int base, const Vector3& facing, const Matrix4* matrix) {
    const int n = line.lineVertexCount();
    const auto& points = line.lineVertex;
    // A line without any width collapses to the origin, and the matrix is not applied to it. If
    // just some widths are 0, the ribbon tapers there instead.
    if (std::ranges::all_of(points, [](const auto& p) { return p.width == 0; })) {
        for (int k = 0; k < 2 * n; ++k) SetVertex(base + k, Vector3(0));
        return;
    }
    const auto place = [&](int at, const Vector3& point) {
        if (!matrix) return SetVertex(at, point);
        const Vector4 mapped = *matrix * Vector4(point, 1);
        // Dividing by w lets the matrix be a perspective one; w must not be 0.
        SetVertex(at, Vector3(mapped) / mapped.w);
    };
    Vector3 side(0);
    for (int j = 0; j < n; ++j) {
        // The last point keeps the side of the last segment.
        if (j + 1 < n) side = Normalized(glm::cross(points[j].pos - points[j + 1].pos, facing));
        const Vector3 half = side * points[j].width / 2.0f;
        place(base + j, points[j].pos + half);
        place(base + n + j, points[j].pos - half);
    }
}

// Goes through the setters, so the points vanish at the next update that runs through. `count`
// must not exceed the line's points, and showing them again takes a new colour as well as a
// position and width.
void PrimLineBuilder::HidePoints(int iIndex, int count) {
    for (int v = 0; v < count; ++v) {
        SetPos(iIndex, v, Vector3(0));
        SetWidth(iIndex, v, 0);
        SetColor(iIndex, v, Color::Clear());
    }
}

// Colours and texture coordinates are kept. If Update returns early, the marks remain and the
// collapse happens later.
void PrimLineBuilder::Minimize() {
    for (int i = 0; i < m_lineCount(); ++i) {
        for (int j = 0; j < GetVertexCount(i); ++j) {
            SetPos(i, j, Vector3(0));
            SetWidth(i, j, 0);
        }
    }
    Update();
}

}  // namespace tw
