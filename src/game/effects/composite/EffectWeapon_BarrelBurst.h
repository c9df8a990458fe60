// The blast at a firearm's muzzle, played once from one locator: a flat flash at the core, a ring of burst smoke, a
// sonic ring, and an impact shockwave lying flat on the ground beneath.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectBurst.h"
#include "game/effects/catalogue/EffectRipple.h"
#include "game/effects/catalogue/EffectShockwave.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"
#include "game/effects/runtime/PartsBuilder.h"

namespace tw {

class EffectWeapon_BarrelBurst_Builder : public PartsBuilder<EffectWeapon_BarrelBurst_Builder>,
                                         public SingleRenderers<EffectWeapon_BarrelBurst_Builder> {
public:
    struct Rule {
        /// Every radius and size is a multiple of it.
        float size = 0;
        /// Of the core and the smoke; the rings live half as long.
        float lifeSpanSec = 1;
        std::vector<ColorSet> coreColor;
        std::vector<std::shared_ptr<UVRect>> coreUVRect;
        std::vector<ColorSet> burstColor;
        std::vector<std::shared_ptr<UVRect>> burstUVRect;
        Color sonicColor;
        std::shared_ptr<UVRect> sonicUVRect;
        Color impactColor;
        std::shared_ptr<UVRect> impactUVRect;
        int impactUVRectRepeatCount = 1;
        FIELDS(size, lifeSpanSec, coreColor, coreUVRect, burstColor, burstUVRect, sonicColor, sonicUVRect, impactColor,
               impactUVRect, impactUVRectRepeatCount);
    };

    bool Construct(const EffectRenderers& effectRendererDecal, const EffectRenderers& effectRendererDecalAdd,
                   int coreCount, int burstSmokeCount);
    using SingleRenderers<EffectWeapon_BarrelBurst_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    /// The shockwave lies on the ground at height 0 beneath.
    void SetPos(float x, float y, float z) { SetPos(x, y, z, 0); }
    void SetPos(float x, float y, float z, float groundHeight) {
        m_pos = {x, y, z};
        m_groundHeight = groundHeight;
    }

    /// False while a blast plays.
    bool Request() override;

    const EffectEasyParticle_2DBase_Builder& Core() const { return m_core; }
    const EffectBillboardRippleBuilder::Rule& SonicRule() const { return *m_sonicRule; }
    const EffectImpactShockwaveBuilder::Rule& ImpactRule() const { return *m_impactRule; }
    const EffectImpactShockwaveBuilder& Impact() const { return m_impact; }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_core, m_burst, m_sonic, m_impact); }

    EffectEasyParticle_2DBase_Builder m_core;
    std::shared_ptr<EffectEasyParticleRule> m_coreRule = std::make_shared<EffectEasyParticleRule>();
    EffectBaseBurstBuilder m_burst;
    std::shared_ptr<EffectBaseBurstBuilder::Rule> m_burstRule = std::make_shared<EffectBaseBurstBuilder::Rule>();
    EffectBillboardRippleBuilder m_sonic;
    std::shared_ptr<EffectBillboardRippleBuilder::Rule> m_sonicRule =
        std::make_shared<EffectBillboardRippleBuilder::Rule>();
    EffectImpactShockwaveBuilder m_impact;
    std::shared_ptr<EffectImpactShockwaveBuilder::Rule> m_impactRule =
        std::make_shared<EffectImpactShockwaveBuilder::Rule>();
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    float m_groundHeight = 0;
    bool m_constructed = false;
};

class EffectWeapon_BarrelBurst : public RuledComposite<EffectWeapon_BarrelBurst_Builder, 1, true> {
    COMPONENT(EffectWeapon_BarrelBurst, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    std::vector<EffectMaterial> m_materialDecal;
    std::vector<EffectMaterial> m_materialDecalAdd;
    int m_coreCount = 2;
    int m_burstSmokeCount = 8;
};

}  // namespace tw
