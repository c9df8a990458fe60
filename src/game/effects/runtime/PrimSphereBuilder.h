#pragma once

#include <memory>

#include "game/core/Ranges.h"
#include "game/effects/runtime/PrimBuilder.h"
#include "game/effects/runtime/UVRect.h"

namespace tw {

/// Spheres and bands of spheres as grids of quads over one shared grid of unit points: V rows from the first polar
/// angle to the last, of H + 1 points each from the first azimuth to the last. Sphere j has the vertices from
/// j × V × (H + 1), row by row.
class PrimSphereBuilder : public PrimBuilder {
public:
    struct SphereData : PrimElement {
        std::shared_ptr<UVRect> UV;
        /// Of the first row and of the last.
        Color colorUp = Color::Clear();
        Color colorDown = Color::Clear();
        Vector3 offsetPos{0};
        Vector3 offsetRot{0};
        /// The scale minus one: (-1, -1, -1) collapses the sphere onto its centre.
        Vector3 offsetScl{0};
        FIELDS(UV, colorUp, colorDown, offsetPos, offsetRot, offsetScl);
    };

    /// False, reserving nothing, without renderers or spheres. With V below 2 or H below 1 nothing is drawn.
    bool Construct(const EffectRenderers& effectRenderer, int sphereDataCount, int divideCountV, int divideCountH,
                   std::shared_ptr<RangeF> angleV, std::shared_ptr<RangeF> angleH);
    bool Construct(const EffectRenderers& effectRenderer, const std::vector<SphereData>& sphereData, int divideCountV,
                   int divideCountH, std::shared_ptr<RangeF> angleV, std::shared_ptr<RangeF> angleH);

    /// Degrees from the top pole, and around from x towards z. Both are kept by reference.
    void SetAngleV(std::shared_ptr<RangeF> angleV);
    void SetAngleH(std::shared_ptr<RangeF> angleH);
    void SetOffsetPos(int iIndex, Vector3 value) { Store(iIndex, &SphereData::offsetPos, value, Change::Vertices); }
    void SetOffsetRot(int iIndex, Vector3 value) { Store(iIndex, &SphereData::offsetRot, value, Change::Vertices); }
    void SetOffsetScl(int iIndex, Vector3 value) { Store(iIndex, &SphereData::offsetScl, value, Change::Vertices); }
    void SetColorUp(int iIndex, Color value) { Store(iIndex, &SphereData::colorUp, value, Change::Colors); }
    void SetColorDown(int iIndex, Color value) { Store(iIndex, &SphereData::colorDown, value, Change::Colors); }
    void SetUV(int iIndex, std::shared_ptr<UVRect> value) {
        Store(iIndex, &SphereData::UV, std::move(value), Change::UVs);
    }

    int m_sphereCount() const { return static_cast<int>(m_sphereData.size()); }
    int m_divideCountV() const { return m_rows; }
    int m_divideCountH() const { return m_columns; }

    void Update();
    /// Collapses each sphere onto its centre.
    void Minimize();

private:
    template <class T>
    void Store(int index, T SphereData::*field, T value, Change kind) {
        m_sphereData[index].*field = std::move(value);
        Mark(m_sphereData[index], kind);
    }
    void MarkEveryColor() override { MarkAll(std::span(m_sphereData), Change::Colors); }
    void ComputeUnitPoints();
    int PointsPerSphere() const { return m_rows * (m_columns + 1); }

    std::vector<SphereData> m_sphereData;
    int m_rows = 0;
    int m_columns = 0;
    std::shared_ptr<RangeF> m_angleV;
    std::shared_ptr<RangeF> m_angleH;
    std::vector<Vector3> m_baseVertices;
    bool m_changeBaseVertices = false;
};

}  // namespace tw
