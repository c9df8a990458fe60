#pragma once

#include "game/effects/runtime/EffectPrimBase.h"
#include "game/effects/runtime/Prim2DBillboardBuilder.h"
#include "game/effects/runtime/PrimBillboardBuilder.h"

namespace tw {

/// Shows the camera-facing quads of its template.
class EffectPrimBillboard : public EffectPrimBase {
    COMPONENT(EffectPrimBillboard, EffectPrimBase);

protected:
    void Build(const EffectRenderers& renderers) override;
    void UpdateBuilders() override { m_primBillboard.Update(); }
    void DestBuilders() override { m_primBillboard.Dest(); }
    void ValidateData(std::vector<std::string>& problems) const override;

private:
    PrimBillboardBuilder m_primBillboard;
    PrimQuadBuilder::Billboards m_originalData;
};

/// Shows groups of quads in the plane of the screen, each about its own centre.
class EffectPrim2DBillboard : public EffectPrimGroups<Prim2DBillboardBuilder> {
    COMPONENT(EffectPrim2DBillboard, EffectPrimGroups);

public:
    struct BillBoardData {
        Vector3 m_center{0};
        PrimQuadBuilder::Billboards m_billboardData;
        FIELDS(m_center, m_billboardData);
    };

protected:
    void Build(const EffectRenderers& renderers) override;
    void ValidateData(std::vector<std::string>& problems) const override;

private:
    std::vector<BillBoardData> m_originalData;
};

}  // namespace tw
