// Warp and healing. The warp is a column of flat rings stacked above a point that breathe in size, grow in while
// the effect is requested and shrink away after it, with sparkles spiralling up round it. The healing scatters
// particles on a disc round the point, which rise and fade, with the same spiralling sparkles.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/CatalogueEffect.h"
#include "game/effects/catalogue/OwnMesh.h"
#include "game/effects/runtime/EffectEasyParticle_Base_Builder.h"
#include "game/effects/runtime/EffectEasyParticle_Path_Builder.h"
#include "game/effects/runtime/PartsBuilder.h"

namespace tw {

class EffectWarpBuilder : public EffectBuilderBase, public SingleRenderers<EffectWarpBuilder> {
public:
    struct Rule {
        /// Half the side of a ring at full size.
        float radius = 0;
        /// The height of the top ring.
        float height = 0;
        /// Seconds to fade fully in or out.
        float fadeSpeed = 0;
        /// Seconds a half breath takes.
        float blinkSpeed = 0;
        Color ringColor;
        std::shared_ptr<UVRect> ringUVRect;
        std::vector<ColorSet> particleColor;
        std::vector<std::shared_ptr<UVRect>> particleUVRect;
        FIELDS(radius, height, fadeSpeed, blinkSpeed, ringColor, ringUVRect, particleColor, particleUVRect);
    };

    bool Construct(const EffectRenderers& effectRenderer, int ringCount, int particleCount, int pathCount);
    using SingleRenderers<EffectWarpBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    /// What is wrong with a template's rule and counts for the warp.
    static void Validate(const Rule* rule, int ringCount, int particleCount, int pathCount,
                         std::vector<std::string>& problems);
    /// Grows the column in; true once built with a rule.
    bool Request() override;
    /// True in a frame in which the rings are at their full size.
    bool Update();
    bool Kill() override;
    void Dest();

    float AlphaRate() const { return m_alphaRate; }
    const OwnMesh& Mesh() const { return m_mesh; }
    const PathPoints& Paths() const { return *m_particlePath; }

private:
    OwnMesh m_mesh;
    EffectEasyParticle_Path_Builder m_particle;
    std::shared_ptr<EffectEasyParticlePathRule> m_particleRule;
    std::shared_ptr<PathPoints> m_particlePath;
    int m_ringCount = 0;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
    float m_alphaRate = 0;
    float m_blinkRate = 0;
};

class EffectHealingBuilder : public PartsBuilder<EffectHealingBuilder>, public SingleRenderers<EffectHealingBuilder> {
public:
    struct Rule {
        float radius = 0;
        float height = 0;
        std::vector<ColorSet> particleColor;
        std::vector<std::shared_ptr<UVRect>> particleUVRect;
        std::vector<ColorSet> brightColor;
        std::vector<std::shared_ptr<UVRect>> brightUVRect;
        FIELDS(radius, height, particleColor, particleUVRect, brightColor, brightUVRect);
    };

    bool Construct(const EffectRenderers& effectRenderer, int particleCount, int brightCount, int brightPathCount);
    using SingleRenderers<EffectHealingBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetPos(const Vector3& pos) { m_pos = pos; }
    bool Request() override;

    const EffectEasyParticle_Base_Builder& Particles() const { return m_particle; }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_particle, m_bright); }

    EffectEasyParticle_Base_Builder m_particle;
    std::shared_ptr<EffectEasyParticleRule> m_particleRule;
    EffectEasyParticle_Path_Builder m_bright;
    std::shared_ptr<EffectEasyParticlePathRule> m_brightRule;
    std::shared_ptr<PathPoints> m_brightPath;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_pos{0};
};

class EffectWarp : public CatalogueEffect<EffectWarpBuilder> {
    COMPONENT(EffectWarp, CatalogueEffect);

public:
    using Rule = EffectWarpBuilder::Rule;
    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return false; }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override {
        return ConstructWithRule(m_builder, m_rule, renderers, m_ringCount, m_particleCount, m_pathCount);
    }
    void Pose() override { m_builder.SetPos(Locator().Position()); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_ringCount = 3;
    int m_particleCount = 12;
    int m_pathCount = 2;
    std::shared_ptr<Rule> m_rule;
};

class EffectHealing : public CatalogueEffect<EffectHealingBuilder> {
    COMPONENT(EffectHealing, CatalogueEffect);

public:
    using Rule = EffectHealingBuilder::Rule;
    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return false; }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override {
        return ConstructWithRule(m_builder, m_rule, renderers, m_particleCount, m_brightCount, m_pathCount);
    }
    void Pose() override { m_builder.SetPos(Locator().Position()); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_particleCount = 10;
    int m_brightCount = 10;
    int m_pathCount = 2;
    std::shared_ptr<Rule> m_rule;
};

}  // namespace tw
