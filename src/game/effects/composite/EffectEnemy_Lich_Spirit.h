// The lich's spirit: a wisp that burns at one point, a fire ball at its heart with flat sparks flying out of it in
// the plane of the screen, all sized by one radius. Its smoke and sparks draw in the decal set, its fire in the
// additive set.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectSmokeTracer.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/composite/EffectEnemy_Dragon_Breath.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"

namespace tw {

class EffectEnemy_Lich_Spirit_Builder : public EffectBuilderBase {
public:
    struct Rule {
        /// The unit of every size and speed.
        float radius = 0;
        std::vector<std::shared_ptr<UVRect>> coreUVRect;
        std::vector<ColorSet> coreColor;
        std::vector<std::shared_ptr<UVRect>> particleUVRect;
        std::vector<ColorSet> particleColor;
        FIELDS(radius, coreUVRect, coreColor, particleUVRect, particleColor);
    };

    /// False when either set is empty.
    bool Construct(const EffectRenderers& effectRendererDecal, const EffectRenderers& effectRendererAdditive);
    bool Construct(const Ref<EffectMeshRenderer>& effectRendererDecal,
                   const Ref<EffectMeshRenderer>& effectRendererAdditive);
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }

    /// Sizes, colours and pictures are taken from the rule at the first request of a run and hold for all of it.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    const EffectEnemy_Dragon_FireBall_Builder& Core() const { return m_core; }
    const SmokeTracerRule& CoreRule() const { return *m_coreRule; }
    const EffectEasyParticle_2DBase_Builder& Particle() const { return m_particle; }
    const EffectEasyParticleRule& ParticleRule() const { return *m_particleRule; }

private:
    EffectEnemy_Dragon_FireBall_Builder m_core;
    std::shared_ptr<SmokeTracerRule> m_coreRule;
    EffectEasyParticle_2DBase_Builder m_particle;
    std::shared_ptr<EffectEasyParticleRule> m_particleRule;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
};

class EffectEnemy_Lich_Spirit : public CompositeEffectOf<EffectEnemy_Lich_Spirit_Builder> {
    COMPONENT(EffectEnemy_Lich_Spirit, CompositeEffectOf);

public:
    using Rule = EffectEnemy_Lich_Spirit_Builder::Rule;

    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return false; }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    std::vector<EffectMaterial> m_materialDecal;
    std::vector<EffectMaterial> m_materialAdditive;
    std::shared_ptr<Rule> m_rule;
};

}  // namespace tw
