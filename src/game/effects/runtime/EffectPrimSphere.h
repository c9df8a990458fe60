/*
 * Declares the component that builds one PrimSphereBuilder for each entry of m_originalData and
 * leaves updating and destroying them to its base class.
 */
#pragma once

#include "game/effects/runtime/EffectPrimBase.h"
#include "game/effects/runtime/PrimSphereBuilder.h"

namespace tw {

/// Shows the sphere groups of its template, one builder for each.
class EffectPrimSphere : public EffectPrimGroups<PrimSphereBuilder> {
    COMPONENT(EffectPrimSphere, EffectPrimGroups);

public:
    struct Sphere {
        int divideCountV = 0;
        int divideCountH = 0;
        // Both ranges start out non-null, at 0 to 180 and 0 to 360, so an entry left at these
        // defaults passes ValidateData's check for them.
        std::shared_ptr<RangeF> angleV = std::make_shared<RangeF>(RangeF{0, 180});
        std::shared_ptr<RangeF> angleH = std::make_shared<RangeF>(RangeF{0, 360});
        std::vector<PrimSphereBuilder::SphereData> sphere;
        FIELDS(divideCountV, divideCountH, angleV, angleH, sphere);
    };

protected:
    void Build(const EffectRenderers& renderers) override;
    void ValidateData(std::vector<std::string>& problems) const override;

private:
    std::vector<Sphere> m_originalData;
};

}  // namespace tw
