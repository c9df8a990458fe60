// The chimera charging its lightning: a dim light flickers at the locator while short bolts crackle about it, and
// every frame one bolt that has died out is launched again with a new life, length, place and tilt.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectLightning.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/composite/LightningBolts.h"
#include "game/effects/runtime/PrimBillboardBuilder.h"

namespace tw {

class EffectEnemy_Chimera_Charge_Builder : public EffectBuilderBase,
                                           public SingleRenderers<EffectEnemy_Chimera_Charge_Builder> {
public:
    struct Rule {
        /// The dim light's size, and how far out from the centre the bolts lie.
        float radius = 0;
        /// The mean width and length of a bolt.
        float lightningWidth = 0;
        float lightningLength = 0;
        std::vector<std::shared_ptr<UVRect>> lightningUVRect;
        std::vector<ColorSet> lightningColor;
        std::vector<ColorSet> flashColor;
        std::shared_ptr<UVRect> dimLightUVRect = std::make_shared<UVRect>();
        Color dimLightColor;
        FIELDS(radius, lightningWidth, lightningLength, lightningUVRect, lightningColor, flashColor, dimLightUVRect,
               dimLightColor);
    };

    bool Construct(const EffectRenderers& effectRenderer, int lightningCount, int lightningLineCount,
                   int lightningJointCount);
    using SingleRenderers<EffectEnemy_Chimera_Charge_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }

    /// Launches again the first bolt that has died out, if any.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    const PrimBillboardBuilder& DimLight() const { return m_primBillboard; }
    const std::vector<std::unique_ptr<EffectStraightLightningBuilder>>& Lightning() const { return m_bolts.All(); }
    const EffectStraightLightningBuilder::Rule& LightningRule() const { return m_bolts.Rule(); }

private:
    LightningBolts m_bolts;
    PrimBillboardBuilder m_primBillboard;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
};

class EffectEnemy_Chimera_Charge : public RuledComposite<EffectEnemy_Chimera_Charge_Builder, 1, false> {
    COMPONENT(EffectEnemy_Chimera_Charge, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int lightningCount = 4;
    int lightningLineCount = 2;
    int lightningJointCount = 6;
};

}  // namespace tw
