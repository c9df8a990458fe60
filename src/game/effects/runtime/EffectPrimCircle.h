#pragma once

#include "game/effects/runtime/EffectPrimBase.h"
#include "game/effects/runtime/PrimCircleBuilder.h"

namespace tw {

/// Shows the bands of its template, one builder for each entry. Its setters address circle 0 of a builder.
class EffectPrimCircle : public EffectPrimBase {
    COMPONENT(EffectPrimCircle, EffectPrimBase);

public:
    struct Circle {
        int vertexCount = 0;
        float circleAngle = 0;
        float circleRate = 1;
        std::vector<PrimCircleBuilder::CircleData> circle;
        FIELDS(vertexCount, circleAngle, circleRate, circle);
    };

    /// Builder `iIndex`, for its setters.
    PrimCircleBuilder& Builder(int iIndex) { return m_primCircleBuilder.at(iIndex); }
    void SetCircleAngle(int iIndex, float value) { Builder(iIndex).SetCircleAngle(value); }

protected:
    void Build(const EffectRenderers& renderers) override;
    void UpdateBuilders() override;
    void DestBuilders() override;
    void ValidateData(std::vector<std::string>& problems) const override;

private:
    std::vector<PrimCircleBuilder> m_primCircleBuilder;
    std::vector<Circle> m_originalData;
};

}  // namespace tw
