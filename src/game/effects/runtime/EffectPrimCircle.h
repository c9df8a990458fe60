/*
 * Turns each entry of m_originalData into a PrimCircleBuilder and lets other code alter the bands
 * while they show. The setters write to the builders, which exist once Build has run from Start,
 * and leave the template as it was. The base class updates and destroys the builders.
 */
#pragma once

#include "game/effects/runtime/EffectPrimBase.h"
#include "game/effects/runtime/PrimCircleBuilder.h"

namespace tw {

/// Shows the bands of its template, one builder for each entry. Its setters address circle 0 of a builder.
class EffectPrimCircle : public EffectPrimGroups<PrimCircleBuilder> {
    COMPONENT(EffectPrimCircle, EffectPrimGroups);

public:
    struct Circle {
        // Points along the arc; ValidateData asks for at least 2.
        int vertexCount = 0;
        float circleAngle = 0;
        // The drawn part of the arc; ValidateData rejects a negative value but accepts 0.
        float circleRate = 1;
        std::vector<PrimCircleBuilder::CircleData> circle;
        FIELDS(vertexCount, circleAngle, circleRate, circle);
    };

    /// Builder `iIndex`, for its setters.
    PrimCircleBuilder& Builder(int iIndex) { return m_builders.at(iIndex); }
    // Takes no circle number, since the angle is given once for the whole entry, as circleAngle
    // is, and not for each circle in it.
    void SetCircleAngle(int iIndex, float value) { Builder(iIndex).SetCircleAngle(value); }

    // Each sets circle 0 of builder `iIndex`.
    void SetRadiusIn(int iIndex, float value) { Builder(iIndex).SetRadiusIn(0, value); }
    void SetRadiusOut(int iIndex, float value) { Builder(iIndex).SetRadiusOut(0, value); }
    void SetHeightIn(int iIndex, float value) { Builder(iIndex).SetHeightIn(0, value); }
    void SetHeightOut(int iIndex, float value) { Builder(iIndex).SetHeightOut(0, value); }
    void SetWidthOffsetTop(int iIndex, float value) { Builder(iIndex).SetWidthOffsetTop(0, value); }
    void SetWidthOffsetBottom(int iIndex, float value) { Builder(iIndex).SetWidthOffsetBottom(0, value); }
    void SetHeightOffsetTop(int iIndex, float value) { Builder(iIndex).SetHeightOffsetTop(0, value); }
    void SetHeightOffsetBottom(int iIndex, float value) { Builder(iIndex).SetHeightOffsetBottom(0, value); }
    void SetOffsetPos(int iIndex, Vector3 value) { Builder(iIndex).SetOffsetPos(0, value); }
    void SetOffsetRot(int iIndex, Vector3 value) { Builder(iIndex).SetOffsetRot(0, value); }
    void SetOffsetScl(int iIndex, Vector3 value) { Builder(iIndex).SetOffsetScl(0, value); }
    void SetBaseAngle(int iIndex, float value) { Builder(iIndex).SetBaseAngle(0, value); }
    // The pointer is moved on to the builder, so this component keeps no hold on the rectangle.
    void SetUV(int iIndex, std::shared_ptr<UVRect> value) { Builder(iIndex).SetUV(0, std::move(value)); }
    void SetUVLoopDirR(int iIndex, bool value) { Builder(iIndex).SetUVLoopDirR(0, value); }
    void SetColorLoopDirR(int iIndex, bool value) { Builder(iIndex).SetColorLoopDirR(0, value); }
    void SetColorIn(int iIndex, Color value) { Builder(iIndex).SetColorIn(0, value); }
    void SetColorOut(int iIndex, Color value) { Builder(iIndex).SetColorOut(0, value); }

protected:
    void Build(const EffectRenderers& renderers) override;
    void ValidateData(std::vector<std::string>& problems) const override;

private:
    // Entry i belongs to builder i, so an `iIndex` for the setters is a position in this list; a
    // number past its end throws std::out_of_range.
    std::vector<Circle> m_originalData;
};

}  // namespace tw
