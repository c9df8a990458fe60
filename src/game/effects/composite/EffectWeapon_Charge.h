// A weapon gathering power at one locator: rings and strands of wind converge while a glowing core grows; at full
// charge one ring bursts outward with the wind, and from then on the core holds at full size inside steady pulses.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectConcentrate.h"
#include "game/effects/catalogue/EffectRipple.h"
#include "game/effects/catalogue/EffectSmokeTracer.h"
#include "game/effects/composite/CompositeEffect.h"

namespace tw {

class EffectWeapon_Charge_Builder : public EffectBuilderBase, public SingleRenderers<EffectWeapon_Charge_Builder> {
public:
    struct Rule {
        /// Every radius, width and size is a multiple of it.
        float size = 0;
        /// The life of one converging ring, and of one pulse at full charge.
        float concentrateSpanSec = 1;
        float emissionSpanSec = 1;
        /// From the start of a cycle to full charge.
        float maxChargeSpanSec = 1;
        std::vector<std::shared_ptr<UVRect>> windUVRect;
        std::vector<ColorSet> windColor;
        std::vector<std::shared_ptr<UVRect>> concentrateRippleUVRect;
        std::vector<ColorSet> concentrateRippleColor;
        std::vector<std::shared_ptr<UVRect>> emissionRippleUVRect;
        std::vector<ColorSet> emissionRippleColor;
        std::vector<std::shared_ptr<UVRect>> coreUVRect;
        std::vector<ColorSet> coreColor;
        FIELDS(size, concentrateSpanSec, emissionSpanSec, maxChargeSpanSec, windUVRect, windColor,
               concentrateRippleUVRect, concentrateRippleColor, emissionRippleUVRect, emissionRippleColor, coreUVRect,
               coreColor);
    };

    bool Construct(const EffectRenderers& effectRendererDecal, const EffectRenderers& effectRendererDecalAdd);
    using SingleRenderers<EffectWeapon_Charge_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(float x, float y, float z) { m_pos = {x, y, z}; }

    /// Feeds the stage that the charge has reached.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    float ChargeRate() const { return m_chargeRate; }
    const EffectBillboardRippleBuilder& ConcentrateRipple() const { return m_concentrateRipple; }
    const EffectBillboardRippleBuilder& EmissionRipple() const { return m_emissionRipple; }
    const EffectBillboardRippleBuilder::Rule& EmissionRippleRule() const { return *m_emissionRippleRule; }
    const EffectConcentrateWindBuilder::Rule& WindRule() const { return *m_windRule; }
    const SmokeTracerRule& CoreRule() const { return *m_coreRule; }

private:
    EffectBillboardRippleBuilder m_concentrateRipple;
    std::shared_ptr<EffectBillboardRippleBuilder::Rule> m_concentrateRippleRule =
        std::make_shared<EffectBillboardRippleBuilder::Rule>();
    EffectBillboardRippleBuilder m_emissionRipple;
    std::shared_ptr<EffectBillboardRippleBuilder::Rule> m_emissionRippleRule =
        std::make_shared<EffectBillboardRippleBuilder::Rule>();
    EffectConcentrateWindBuilder m_wind;
    std::shared_ptr<EffectConcentrateWindBuilder::Rule> m_windRule =
        std::make_shared<EffectConcentrateWindBuilder::Rule>();
    EffectSmokeTracerBuilder m_core;
    std::shared_ptr<SmokeTracerRule> m_coreRule = std::make_shared<SmokeTracerRule>();
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    float m_chargeRate = 0;
    /// White: the first pulse's colour, whatever the rule says.
    std::vector<ColorSet> m_firstEmissionColor;
    bool m_constructed = false;
};

class EffectWeapon_Charge : public RuledComposite<EffectWeapon_Charge_Builder, 1, false> {
    COMPONENT(EffectWeapon_Charge, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    std::vector<EffectMaterial> m_materialDecal;
    std::vector<EffectMaterial> m_materialDecalAdd;
};

}  // namespace tw
