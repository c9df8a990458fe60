// Bursts that happen once. The base burst throws a ring of camera-facing puffs out from a centre, growing or
// shrinking as they go and drifting with gravity; the grenade burst is a bright burst and a smoke cloud derived from
// one radius and one life; the splash throws coins up from a point that fall, spin and bounce on the ground.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/CatalogueEffect.h"
#include "game/effects/catalogue/OwnMesh.h"
#include "game/effects/runtime/EffectEasyParticle_Confetti_Builder.h"
#include "game/effects/runtime/PartsBuilder.h"

namespace tw {

class EffectBaseBurstBuilder : public EffectBuilderBase, public SingleRenderers<EffectBaseBurstBuilder> {
public:
    using InitParam = SmokeCountInitParam;
    struct Rule {
        /// How far the puffs are thrown, drawn once a burst.
        RangeF baseRadius;
        /// Half sizes of a puff.
        RangeF birthSmokeSize;
        RangeF deadSmokeSize;
        /// Positive pulls down.
        RangeF gravity;
        RangeF lifeSpanSec;
        std::vector<ColorSet> color;
        std::vector<std::shared_ptr<UVRect>> UV;
        FIELDS(baseRadius, birthSmokeSize, deadSmokeSize, gravity, lifeSpanSec, color, UV);
    };
    struct Param {
        /// The puff's last place, in the camera's plane round the centre.
        Vector3 deadPos{0};
        float gravity = 0;
        float gravitySpeed = 0;
        float birthSmokeSize = 0;
        float deadSmokeSize = 0;
        float lifeSpanRate = 0;
        float lifeSpanSec = 0;
        ColorSet color;
    };

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<EffectBaseBurstBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_center = pos; }
    /// False while a burst runs.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest() { m_mesh.Dest(); }

    const std::vector<Param>& Params() const { return m_param; }

private:
    int m_smokeCount = 0;
    EffectRenderers m_effectRenderer;
    OwnMesh m_mesh;
    std::vector<Param> m_param;
    Vector3 m_center{0};
    std::shared_ptr<Rule> m_rule;
};

class EffectGrenadeBurstBuilder : public PartsBuilder<EffectGrenadeBurstBuilder>,
                                  public SingleRenderers<EffectGrenadeBurstBuilder> {
public:
    static constexpr int MAX_BURSTUNIT_COUNT = 5;
    static constexpr int MAX_SMOKEUNIT_COUNT = 4;
    struct Rule {
        float radius = 0;
        float lifeSpanSec = 0;
        std::vector<ColorSet> burstColor;
        std::vector<std::shared_ptr<UVRect>> burstUV;
        std::vector<ColorSet> smokeColor;
        std::vector<std::shared_ptr<UVRect>> smokeUV;
        FIELDS(radius, lifeSpanSec, burstColor, burstUV, smokeColor, smokeUV);
    };

    /// The smoke draws with the first renderers, the bright burst with the second.
    bool Construct(const EffectRenderers& decal, const EffectRenderers& decalAdd);
    using SingleRenderers<EffectGrenadeBurstBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    bool Request() override;

    const EffectBaseBurstBuilder& Burst() const { return m_burst; }
    const EffectBaseBurstBuilder& Smoke() const { return m_smoke; }
    const EffectBaseBurstBuilder::Rule& BurstRule() const { return *m_burstRule; }
    const EffectBaseBurstBuilder::Rule& SmokeRule() const { return *m_smokeRule; }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_burst, m_smoke); }

    EffectBaseBurstBuilder m_burst;
    std::shared_ptr<EffectBaseBurstBuilder::Rule> m_burstRule;
    EffectBaseBurstBuilder m_smoke;
    std::shared_ptr<EffectBaseBurstBuilder::Rule> m_smokeRule;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
};

class EffectSplashOutBuilder : public PartsBuilder<EffectSplashOutBuilder>,
                               public SingleRenderers<EffectSplashOutBuilder> {
public:
    struct Rule {
        /// Coins a request throws.
        int birthCount = 0;
        float birthRadius = 0;
        float coinSize = 0;
        float gravity = 0;
        /// The largest launch speed.
        float velocity = 0;
        float accelerationRate = 0;
        /// The share of the falling speed that a bounce keeps.
        float reboundRate = 0;
        /// The largest spin either way.
        float rotVelocity = 0;
        float groundHeight = 0;
        float lifeSpanSec = 0;
        ColorSet coinColor;
        std::shared_ptr<UVRect> coinUVRect;
        FIELDS(birthCount, birthRadius, coinSize, gravity, velocity, accelerationRate, reboundRate, rotVelocity,
               groundHeight, lifeSpanSec, coinColor, coinUVRect);
    };

    bool Construct(const EffectRenderers& effectRenderer, int coinCount);
    using SingleRenderers<EffectSplashOutBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    /// Throws more coins, also while alive; true once built with a rule.
    bool Request() override;
    /// A coin that passed down through the ground leaves it upward again, slower and spinning the other way.
    void Bounding(Vector3 oldPos, EffectEasyParticleConfettiParam& param) const;

    const EffectEasyParticle_Confetti_Builder& Particles() const { return m_particle; }
    const EffectEasyParticleConfettiRule& ParticleRule() const { return *m_particleRule; }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_particle); }

    EffectEasyParticle_Confetti_Builder m_particle;
    std::shared_ptr<EffectEasyParticleConfettiRule> m_particleRule;
    int m_coinCount = 0;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
};

class EffectBaseBurst : public RuledCatalogueEffect<EffectBaseBurstBuilder, true> {
    COMPONENT(EffectBaseBurst, RuledCatalogueEffect);

protected:
    void Pose() override { m_builder.SetPos(Locator().Position()); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;
};

class EffectGrenadeBurst : public CatalogueEffect<EffectGrenadeBurstBuilder> {
    COMPONENT(EffectGrenadeBurst, CatalogueEffect);

public:
    using Rule = EffectGrenadeBurstBuilder::Rule;
    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return true; }

protected:
    /// Its own two renderers, or else the shared ones of its two materials.
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(Locator().Position()); }
    void DestBuilder() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    EffectRenderers m_effectRendererDecal;
    EffectRenderers m_effectRendererDecalAdd;
    std::vector<EffectMaterial> m_materialDecal;
    std::vector<EffectMaterial> m_materialDecalAdd;
    std::shared_ptr<Rule> m_rule;
};

class EffectSplashOut : public CatalogueEffect<EffectSplashOutBuilder> {
    COMPONENT(EffectSplashOut, CatalogueEffect);

public:
    using Rule = EffectSplashOutBuilder::Rule;
    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return false; }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override {
        return ConstructWithRule(m_builder, m_rule, renderers, m_coinCount);
    }
    void Pose() override { m_builder.SetPos(Locator().Position()); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_coinCount = 1;
    std::shared_ptr<Rule> m_rule;
};

}  // namespace tw
