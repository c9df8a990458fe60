// Something rising from a point: the catalogue's warp, rings that grow in over the point with sparkles climbing round
// them, and a burst of particles once the rings stand at their full size. Left alone it ends after the burst; an
// effect kept active holds its rings until it is let go.
#pragma once

#include "game/effects/catalogue/EffectWarp.h"

namespace tw {

class ParticleSystem;

class EffectRising : public CatalogueEffect<EffectWarpBuilder> {
    COMPONENT(EffectRising, CatalogueEffect);

public:
    using Rule = EffectWarpBuilder::Rule;

    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return true; }

    /// A new run: the rings grow in again and burst once more at full size.
    void Play();

    bool IsStartParticle() const { return m_isStartParticle; }
    int Count() const { return m_count; }

protected:
    void Awake() override;
    void Update() override;
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(Locator().Position()); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    int m_ringCount = 1;
    int m_particleCount = 12;
    int m_pathCount = 2;
    std::shared_ptr<Rule> m_rule;
    /// The burst, on the template.
    Ref<ParticleSystem> particle;
    bool m_isStartParticle = false;
    int m_count = 0;
};

}  // namespace tw
