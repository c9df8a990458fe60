#pragma once

#include "game/effects/runtime/PrimBuilder.h"

namespace tw {

/// Turns polylines into ribbons that face the effect camera, or lie in a plane that the caller chooses. Line i of n
/// points has 2n vertices: the first row of its points, then the second.
class PrimLineBuilder : public PrimBuilder {
public:
    struct LineData : PrimElement {
        struct LineVertex {
            Vector3 pos{0};
            /// The whole width, half on each side.
            float width = 0;
            Vector2 uv{0};
            /// How far the texture reaches across the ribbon.
            float v_width = 0;
            Color color = Color::Clear();
            FIELDS(pos, width, uv, v_width, color);
        };

        std::vector<LineVertex> lineVertex;
        /// Lays the texture turned by a quarter.
        bool uvSwapFlg = false;
        FIELDS(lineVertex, uvSwapFlg);

        int lineVertexCount() const { return static_cast<int>(lineVertex.size()); }
    };

    /// Each line has at least 2 points. False, reserving nothing, without renderers or lines.
    bool Construct(const EffectRenderers& effectRenderer, int lineDataCount, int lineVertexCount);
    /// Copies the lines; one of a single point gets it twice, and one without points is left out.
    bool Construct(const EffectRenderers& effectRenderer, const std::vector<LineData>& lineData);

    void SetPos(int iIndex, int iVertexID, const Vector3& value);
    void SetWidth(int iIndex, int iVertexID, float value);
    void SetUV(int iIndex, int iVertexID, const Vector2& value);
    void SetVWidth(int iIndex, int iVertexID, float value);
    void SetColor(int iIndex, int iVertexID, const Color& value);
    void SetUVSwap(int iIndex, bool value);

    Vector2 GetUV(int iIndex, int iVertexID) const { return m_lineData[iIndex].lineVertex[iVertexID].uv; }
    int GetVertexCount(int lineIndex) const { return m_lineData[lineIndex].lineVertexCount(); }
    int m_lineCount() const { return static_cast<int>(m_lineData.size()); }

    /// Faces the effect camera.
    void Update();
    /// Faces `dir` and maps every vertex through `matrix`, for effects in the plane of the screen.
    void Update(const Vector3& dir, const Matrix4& matrix);
    /// Hides the first `count` points of a line: at the origin, without width or colour.
    void HidePoints(int iIndex, int count);
    /// Puts every vertex at the origin.
    void Minimize();

private:
    void Rebuild(const Vector3& facing, const Vector3& side, const Matrix4* matrix);
    void BuildLine(const LineData& line, int base, const Vector3& side, const Matrix4* matrix);
    void MarkEveryColor() override { MarkAll(std::span(m_lineData), Change::Colors); }

    std::vector<LineData> m_lineData;
    Vector3 m_backUpCameraDir{9999, 0, 0};
};

}  // namespace tw
