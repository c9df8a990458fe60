#pragma once

#include <memory>

#include "game/effects/runtime/PrimBuilder.h"
#include "game/effects/runtime/UVRect.h"

namespace tw {

/// Bands along one shared arc: rings, discs with a hole, cones, cylinders and sweeps. Each circle places an inner and
/// an outer row of V points on the arc, and has its own turn, offset transform, picture and colours. Circle i has the
/// vertices 2Vi to 2Vi + 2V - 1: its inner row, then its outer row.
class PrimCircleBuilder : public PrimBuilder {
public:
    struct CircleData : PrimElement {
        float baseAngle = 0;
        float radiusIn = 0;
        float radiusOut = 0;
        float heightIn = 0;
        float heightOut = 0;
        /// The shift of both rows at the arc's first and at its last point.
        float widthOffsetTop = 0;
        float widthOffsetBottom = 0;
        float heightOffsetTop = 0;
        float heightOffsetBottom = 0;
        /// Shared with whoever gave it.
        std::shared_ptr<UVRect> UV;
        /// Extra mirrored repeats of the picture along the arc.
        int uvRepeatCount = 0;
        Color colorIn = Color::Clear();
        Color colorOut = Color::Clear();
        /// The picture's V along the arc, or its U.
        bool uvLoopDirR = false;
        /// colorIn inside and colorOut outside, or a blend along the arc.
        bool colorLoopDirR = false;
        Vector3 offsetPos{0};
        Vector3 offsetRot{0};
        /// The scale minus one.
        Vector3 offsetScl{0};
        FIELDS(baseAngle, radiusIn, radiusOut, heightIn, heightOut, widthOffsetTop, widthOffsetBottom, heightOffsetTop,
               heightOffsetBottom, UV, uvRepeatCount, colorIn, colorOut, uvLoopDirR, colorLoopDirR, offsetPos,
               offsetRot, offsetScl);
    };

    /// False, reserving nothing, without renderers or circles or with fewer than 2 points. A drawn part above 1 draws
    /// the whole arc, and one below 0 none of it.
    bool Construct(const EffectRenderers& effectRenderer, int circleDataCount, int vertexCount, float circleAngle);
    bool Construct(const EffectRenderers& effectRenderer, const std::vector<CircleData>& circleData, int vertexCount,
                   float circleAngle, float circleRate = 1);

    void SetRadiusIn(int iIndex, float value) { Store(iIndex, &CircleData::radiusIn, value, Change::Vertices); }
    void SetRadiusOut(int iIndex, float value) { Store(iIndex, &CircleData::radiusOut, value, Change::Vertices); }
    void SetHeightIn(int iIndex, float value) { Store(iIndex, &CircleData::heightIn, value, Change::Vertices); }
    void SetHeightOut(int iIndex, float value) { Store(iIndex, &CircleData::heightOut, value, Change::Vertices); }
    void SetWidthOffsetTop(int i, float value) { Store(i, &CircleData::widthOffsetTop, value, Change::Vertices); }
    void SetWidthOffsetBottom(int i, float value) { Store(i, &CircleData::widthOffsetBottom, value, Change::Vertices); }
    void SetHeightOffsetTop(int i, float value) { Store(i, &CircleData::heightOffsetTop, value, Change::Vertices); }
    void SetHeightOffsetBottom(int i, float value) {
        Store(i, &CircleData::heightOffsetBottom, value, Change::Vertices);
    }
    void SetOffsetPos(int iIndex, Vector3 value) { Store(iIndex, &CircleData::offsetPos, value, Change::Vertices); }
    void SetOffsetRot(int iIndex, Vector3 value) { Store(iIndex, &CircleData::offsetRot, value, Change::Vertices); }
    void SetOffsetScl(int iIndex, Vector3 value) { Store(iIndex, &CircleData::offsetScl, value, Change::Vertices); }
    void SetBaseAngle(int iIndex, float value) { Store(iIndex, &CircleData::baseAngle, value, Change::Vertices); }
    /// The rectangle itself: later changes to it show when the circle's coordinates are marked again.
    void SetUV(int iIndex, std::shared_ptr<UVRect> value) {
        Store(iIndex, &CircleData::UV, std::move(value), Change::UVs);
    }
    void SetUVLoopDirR(int iIndex, bool value) { Store(iIndex, &CircleData::uvLoopDirR, value, Change::UVs); }
    void SetUVRepeatCount(int iIndex, int value);
    void SetColorLoopDirR(int iIndex, bool value) { Store(iIndex, &CircleData::colorLoopDirR, value, Change::Colors); }
    void SetColorIn(int iIndex, Color value) { Store(iIndex, &CircleData::colorIn, value, Change::Colors); }
    void SetColorOut(int iIndex, Color value) { Store(iIndex, &CircleData::colorOut, value, Change::Colors); }
    /// Shrinks circle i to nothing and clears its colours; its picture, turn and offsets stay.
    void Collapse(int i);

    void SetCenterOffset(const Vector3& value);
    void SetCenterRotate(const Vector3& value);
    void SetCircleAngle(float value);
    /// Ignores values outside 0 to 1.
    void SetCircleAngleRate(float value);
    /// Lays the circles in the x-z plane about y, rather than in the x-y plane about z.
    void SetReplaceYZFlg(bool value);

    int m_circleCount() const { return static_cast<int>(m_circleData.size()); }
    const CircleData& Circle(int index) const { return m_circleData[index]; }

    void Update();
    /// Collapses each circle onto its offset.
    void Minimize();

private:
    template <class T>
    void Store(int index, T CircleData::*field, T value, Change kind) {
        m_circleData[index].*field = std::move(value);
        Mark(m_circleData[index], kind);
    }
    void MarkEveryColor() override { MarkAll(std::span(m_circleData), Change::Colors); }
    void ComputeArcs();
    void PlaceCircle(const CircleData& circle, int base);
    void ColorCircle(const CircleData& circle, int base);
    void MapCircle(const CircleData& circle, int base);
    float AlongArc(int k) const { return static_cast<float>(k) / (m_vertexCount - 1); }

    Vector3 m_centerOffset{0};
    Vector3 m_centerRotate{0};
    int m_vertexCount = 0;
    float m_circleAngle = 0;
    float m_circleAngleRate = 1;
    std::vector<Vector2> m_baseVertices;
    std::vector<Vector2> m_originalVertices;
    bool m_changeBaseVertices = false;
    bool m_changeCircleAngleRate = false;
    std::vector<CircleData> m_circleData;
    bool m_replaceYZFlg = false;
};

}  // namespace tw
