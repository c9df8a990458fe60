// The presentation effects of the gacha. The lightning flickers between two locators in short bolts, a small pool of
// them replaced as they die; the instant flash bursts once at a point in turning rays, a ripple and particles that
// slow down; the authentication pops a picture up from a quarter of its size and fades it while smoke shoots out
// round it. All of them lie in the screen's plane.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectConcentrateRay.h"
#include "game/effects/catalogue/EffectLightning.h"
#include "game/effects/catalogue/EffectRipple.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/composite/LightningBolts.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"
#include "game/effects/runtime/PartsBuilder.h"
#include "game/effects/runtime/Prim2DBillboardBuilder.h"

namespace tw {

class Effect2DDirection_GachaLightningBuilder : public PartsBuilder<Effect2DDirection_GachaLightningBuilder>,
                                                public SingleRenderers<Effect2DDirection_GachaLightningBuilder> {
public:
    struct Rule {
        /// The bolts' widths and zigzags are multiples of it.
        float width = 0;
        /// How far a bolt's ends may lie from the two locators.
        float startRadius = 0;
        float endRadius = 0;
        std::vector<std::shared_ptr<UVRect>> lightningUVRect;
        std::vector<ColorSet> lightningColor;
        std::vector<ColorSet> flashColor;
        FIELDS(width, startRadius, endRadius, lightningUVRect, lightningColor, flashColor);
    };

    /// False without renderers.
    bool Construct(const EffectRenderers& effectRenderer, int lightningCount, int lightningLineCount,
                   int lightningJointCount);
    using SingleRenderers<Effect2DDirection_GachaLightningBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetStartPos(const Vector3& pos) { m_startPos = pos; }
    void SetEndPos(const Vector3& pos) { m_endPos = pos; }

    /// Starts the first free bolt, if any; true once there is a rule.
    bool Request() override;

    const std::vector<std::unique_ptr<EffectStraightLightningBuilder>>& Bolts() const { return m_bolts.All(); }
    const EffectStraightLightningBuilder::Rule& LightningRule() const { return m_bolts.Rule(); }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_bolts); }

    LightningBolts m_bolts;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_startPos{0};
    Vector3 m_endPos{0};
};

class Effect2DDirection_GachaLightning : public CompositeEffectOf<Effect2DDirection_GachaLightningBuilder> {
    COMPONENT(Effect2DDirection_GachaLightning, CompositeEffectOf);

public:
    using Rule = Effect2DDirection_GachaLightningBuilder::Rule;
    /// Locator 0 is the start, locator 1 the end.
    int GetLocatorCount() const override { return 2; }
    bool IsOneShotType() const override { return false; }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override {
        m_builder.SetStartPos(LocatorPos(0));
        m_builder.SetEndPos(LocatorPos(1));
    }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_lightningCount = 4;
    int m_lightningLineCount = 3;
    int m_lightningJointCount = 6;
    std::shared_ptr<Rule> m_rule;
};

class Effect2DDirection_InstantFlashBuilder : public PartsBuilder<Effect2DDirection_InstantFlashBuilder>,
                                              public SingleRenderers<Effect2DDirection_InstantFlashBuilder> {
public:
    struct InitParam : InitParamBase {
        int m_rayCount = 0;
        int m_particleCount = 0;
        InitParam() = default;
        InitParam(int rayCount, int particleCount) : m_rayCount(rayCount), m_particleCount(particleCount) {}
        FIELDS(m_rayCount, m_particleCount);
    };
    struct Rule {
        /// Every radius, width and speed is a multiple of it.
        float size = 0;
        /// Seconds; above 0.
        float lifeSpanSec = 0;
        std::vector<std::shared_ptr<UVRect>> rayUVRect;
        std::vector<Color> rayColor;
        std::vector<std::shared_ptr<UVRect>> rippleUVRect;
        std::vector<ColorSet> rippleColor;
        std::vector<std::shared_ptr<UVRect>> particleUVRect;
        std::vector<ColorSet> particleColor;
        FIELDS(size, lifeSpanSec, rayUVRect, rayColor, rippleUVRect, rippleColor, particleUVRect, particleColor);
    };

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<Effect2DDirection_InstantFlashBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }

    /// False while a burst runs.
    bool Request() override;

    const EffectConcentrateRay2DBuilder& Rays() const { return m_ray; }
    const EffectBillboardRippleBuilder& Ripple() const { return m_ripple; }
    const EffectEasyParticle_2DBase_Builder& Particles() const { return m_particle; }
    const RippleRule& GetRippleRule() const { return *m_rippleRule; }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_ray, m_ripple, m_particle); }

    EffectConcentrateRay2DBuilder m_ray;
    std::shared_ptr<ConcentrateRay2DRule> m_rayRule;
    EffectBillboardRippleBuilder m_ripple;
    std::shared_ptr<RippleRule> m_rippleRule;
    EffectEasyParticle_2DBase_Builder m_particle;
    std::shared_ptr<EffectEasyParticleRule> m_particleRule;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
};

/// One burst for each activation, at locator 0.
class Effect2DDirection_InstantFlash : public RuledComposite<Effect2DDirection_InstantFlashBuilder, 1, true> {
    COMPONENT(Effect2DDirection_InstantFlash, RuledComposite);

public:
    /// False while a burst runs.
    bool Request() override;

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    Effect2DDirection_InstantFlashBuilder::InitParam m_initParam;
};

class Effect2DDirection_AuthenticationBuilder : public EffectBuilderBase,
                                                public SingleRenderers<Effect2DDirection_AuthenticationBuilder> {
public:
    struct InitParam : InitParamBase {
        int m_smokeCount = 0;
        InitParam() = default;
        explicit InitParam(int smokeCount) : m_smokeCount(smokeCount) {}
        FIELDS(m_smokeCount);
    };
    struct Rule {
        /// The core's full size is 1.5 times it; the smoke's sizes, radii and speeds are multiples of it.
        float size = 0;
        /// The core's life in seconds; the smoke lives three quarters to five quarters of it.
        float baseLifeSpanSec = 0;
        std::shared_ptr<UVRect> coreUVRect = std::make_shared<UVRect>();
        ColorSet coreColor;
        std::vector<std::shared_ptr<UVRect>> smokeUVRect;
        std::vector<ColorSet> smokeColor;
        FIELDS(size, baseLifeSpanSec, coreUVRect, coreColor, smokeUVRect, smokeColor);
    };

    /// Core and smoke are drawn on every renderer of both sets, the decal ones first. False when a set is empty.
    bool Construct(const EffectRenderers& effectRenderer_Decal, const EffectRenderers& effectRenderer_Additive,
                   const InitParam& initParam);
    using SingleRenderers<Effect2DDirection_AuthenticationBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }

    /// False while a run lasts.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    float LifeSpanRate() const { return m_lifeSpanRate; }
    const Prim2DBillboardBuilder& Core() const { return m_core; }
    const EffectEasyParticle_2DBase_Builder& Smoke() const { return m_smoke; }

private:
    Prim2DBillboardBuilder m_core;
    EffectEasyParticle_2DBase_Builder m_smoke;
    std::shared_ptr<EffectEasyParticleRule> m_smokeRule;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    float m_lifeSpanRate = 0;
};

/// One run for each activation, at locator 0, in a decal and an additive style.
class Effect2DDirection_Authentication : public RuledComposite<Effect2DDirection_AuthenticationBuilder, 1, true> {
    COMPONENT(Effect2DDirection_Authentication, RuledComposite);

public:
    /// False while a run lasts.
    bool Request() override;

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(LocatorPos(0)); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    std::vector<EffectMaterial> m_materialDecal;
    std::vector<EffectMaterial> m_materialDecalAdd;
    Effect2DDirection_AuthenticationBuilder::InitParam m_initParam;
};

}  // namespace tw
