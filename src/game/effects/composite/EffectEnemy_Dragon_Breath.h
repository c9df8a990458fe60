// The dragon's fire: its breath, a stream of smoke and flame puffs let out halfway between the camera and the locator,
// and its burning ball, whose smoke and fire take one shared puff rule. The ball's builder also serves other effects
// as their burning core.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectSmokeTracer.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/PartsBuilder.h"

namespace tw {

class EffectEnemy_Dragon_Breath_Builder : public PartsBuilder<EffectEnemy_Dragon_Breath_Builder>,
                                          public SingleRenderers<EffectEnemy_Dragon_Breath_Builder> {
public:
    using InitParam = SmokeAndFlameInitParam;

    struct Rule {
        /// Every size, radius and speed of the puffs is a multiple of it.
        float size = 0;
        /// A puff's life before each tracer's own factor.
        float baseLifeSpanSec = 0;
        /// The fastest spin of a puff, either way.
        float baseRotSpeed = 0;
        std::vector<std::shared_ptr<UVRect>> smokeUVRect;
        std::vector<ColorSet> smokeColor;
        std::vector<std::shared_ptr<UVRect>> flameUVRect;
        std::vector<ColorSet> flameColor;
        FIELDS(size, baseLifeSpanSec, baseRotSpeed, smokeUVRect, smokeColor, flameUVRect, flameColor);
    };

    bool Construct(const EffectRenderers& effectRendererSmoke, const EffectRenderers& effectRendererFlame,
                   const InitParam& initParam);
    using SingleRenderers<EffectEnemy_Dragon_Breath_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }

    /// False without a camera, which the puffs are let out towards.
    bool Request() override;

    const EffectSmokeTracerBuilder& Smoke() const { return m_smoke; }
    const EffectSmokeTracerBuilder& Flame() const { return m_flame; }
    const SmokeTracerRule& SmokeRule() const { return *m_smokeRule; }
    const SmokeTracerRule& FlameRule() const { return *m_flameRule; }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_smoke, m_flame); }

    EffectSmokeTracerBuilder m_smoke;
    std::shared_ptr<SmokeTracerRule> m_smokeRule;
    EffectSmokeTracerBuilder m_flame;
    std::shared_ptr<SmokeTracerRule> m_flameRule;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
};

class EffectEnemy_Dragon_FireBall_Builder : public PartsBuilder<EffectEnemy_Dragon_FireBall_Builder>,
                                            public SingleRenderers<EffectEnemy_Dragon_FireBall_Builder> {
public:
    struct InitParam : InitParamBase {
        int m_smokeCount = 1;
        int m_fireCount = 1;
        FIELDS(m_smokeCount, m_fireCount);

        InitParam() = default;
        InitParam(int smokeCount, int fireCount) : m_smokeCount(smokeCount), m_fireCount(fireCount) {}
    };

    bool Construct(const EffectRenderers& effectRendererSmoke, const EffectRenderers& effectRendererFire,
                   const InitParam& initParam);
    using SingleRenderers<EffectEnemy_Dragon_FireBall_Builder>::Construct;
    /// Both tracers take this very rule.
    void SetRule(const std::shared_ptr<SmokeTracerRule>& rule);
    /// The rule of a ball that burns in place at the heart of another effect: still, unfading puffs of 0.12 s that
    /// spin either way. Its sizes, colours and pictures come from SizeCoreRule at the first request of a run.
    static std::shared_ptr<SmokeTracerRule> MakeCoreRule();
    /// Puffs of one to 1.25 radius, born within a quarter radius of the centre.
    static void SizeCoreRule(SmokeTracerRule& core, float radius, const std::vector<std::shared_ptr<UVRect>>& uv,
                             const std::vector<ColorSet>& color);
    void SetPos(const Vector3& pos);

    bool Request() override;

    const EffectSmokeTracerBuilder& Smoke() const { return m_smoke; }
    const EffectSmokeTracerBuilder& Fire() const { return m_fire; }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_smoke, m_fire); }

    EffectSmokeTracerBuilder m_smoke;
    EffectSmokeTracerBuilder m_fire;
};

class EffectEnemy_Dragon_Breath : public RuledComposite<EffectEnemy_Dragon_Breath_Builder, 1, false> {
    COMPONENT(EffectEnemy_Dragon_Breath, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    std::vector<EffectMaterial> m_materialSmoke;
    std::vector<EffectMaterial> m_materialFlame;
    EffectEnemy_Dragon_Breath_Builder::InitParam m_initParam;
};

class EffectEnemy_Dragon_FireBall : public CompositeEffectOf<EffectEnemy_Dragon_FireBall_Builder> {
    COMPONENT(EffectEnemy_Dragon_FireBall, CompositeEffectOf);

public:
    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return false; }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    std::vector<EffectMaterial> m_materialSmoke;
    std::vector<EffectMaterial> m_materialFire;
    EffectEnemy_Dragon_FireBall_Builder::InitParam m_initParam;
    std::shared_ptr<SmokeTracerRule> m_rule;
};

}  // namespace tw
