// The dragon's pre-heating glow: a pulsing core that fades in while requested, a stream of short flames at it, and
// now and then a puff of smoke that drifts off to one side of the locator's direction.
#pragma once

#include <memory>

#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"
#include "game/effects/runtime/PrimBillboardBuilder.h"

namespace tw {

class EffectEnemy_Dragon_PreHeating_Builder : public EffectBuilderBase,
                                              public SingleRenderers<EffectEnemy_Dragon_PreHeating_Builder> {
public:
    using InitParam = SmokeAndFlameInitParam;

    struct Rule {
        float size = 1;
        /// Seconds for the core to fade out once the requests stop; fading in takes as long.
        float fadeSpeed = 1;
        std::shared_ptr<UVRect> coreUVRect = std::make_shared<UVRect>();
        Color coreColor;
        std::vector<std::shared_ptr<UVRect>> flameUVRect;
        std::vector<ColorSet> flameColor;
        std::vector<std::shared_ptr<UVRect>> smokeUVRect;
        std::vector<ColorSet> smokeColor;
        FIELDS(size, fadeSpeed, coreUVRect, coreColor, flameUVRect, flameColor, smokeUVRect, smokeColor);
    };

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<EffectEnemy_Dragon_PreHeating_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    void SetRot(const Vector3& rot) { m_rot = rot; }

    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    float AlphaRate() const { return m_alphaRate; }
    const PrimBillboardBuilder& Core() const { return m_primBillboardCore; }
    const EffectEasyParticle_Base_Builder& Flames() const { return m_particleFlame; }
    const EffectEasyParticle_Base_Builder& Smoke() const { return m_particleSmoke; }
    const EffectEasyParticleRule& SmokeRule() const { return *m_particleSmokeRule; }

private:
    PrimBillboardBuilder m_primBillboardCore;
    EffectEasyParticle_Base_Builder m_particleFlame;
    std::shared_ptr<EffectEasyParticleRule> m_particleFlameRule = std::make_shared<EffectEasyParticleRule>();
    EffectEasyParticle_Base_Builder m_particleSmoke;
    std::shared_ptr<EffectEasyParticleRule> m_particleSmokeRule = std::make_shared<EffectEasyParticleRule>();
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    Vector3 m_rot{0};
    float m_alphaRate = 0;
    /// The phase of the pulse, in seconds of a two-second triangle.
    float m_blinkRate = 0;
};

class EffectEnemy_Dragon_PreHeating : public RuledComposite<EffectEnemy_Dragon_PreHeating_Builder, 1, false> {
    COMPONENT(EffectEnemy_Dragon_PreHeating, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    EffectEnemy_Dragon_PreHeating_Builder::InitParam m_initParam;
};

}  // namespace tw
