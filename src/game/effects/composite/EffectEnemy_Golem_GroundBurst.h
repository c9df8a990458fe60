// The golem's burst along the ground: a point of eruption runs in a set time from the start locator to the end
// locator, and behind it two crawls of ribbons rise from the ground, smoke on one material and the burst itself on
// another. One run per activation; a running one follows locators that move.
#pragma once

#include <memory>
#include <vector>

#include "game/effects/catalogue/EffectShockwave.h"
#include "game/effects/composite/CompositeEffect.h"
#include "game/effects/runtime/PartsBuilder.h"

namespace tw {

class EffectEnemy_Golem_GroundBurst_Builder : public PartsBuilder<EffectEnemy_Golem_GroundBurst_Builder>,
                                              public SingleRenderers<EffectEnemy_Golem_GroundBurst_Builder> {
public:
    using CrawlRule = EffectLandCrawlTracerShockwaveBuilder::Rule;

    struct Rule {
        /// Scales the ribbons' width and their spread about the point.
        float width = 0;
        /// Scales the ribbons' height.
        float length = 0;
        /// Seconds for the point to run from start to end.
        float moveLifeSpanSec = 0;
        /// The life of each ribbon of both crawls.
        float burstLifeSpanSec = 0;
        std::vector<ColorSet> smokeColor;
        std::vector<std::shared_ptr<UVRect>> smokeUVRect;
        std::vector<ColorSet> burstColor;
        std::vector<std::shared_ptr<UVRect>> burstUVRect;
        FIELDS(width, length, moveLifeSpanSec, burstLifeSpanSec, smokeColor, smokeUVRect, burstColor, burstUVRect);
    };

    bool Construct(const EffectRenderers& effectRendererSmoke, const EffectRenderers& effectRendererBurst,
                   int smokeCount, int burstCount);
    using SingleRenderers<EffectEnemy_Golem_GroundBurst_Builder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    void SetStartPos(const Vector3& pos) { m_startPos = pos; }
    void SetEndPos(const Vector3& pos) { m_endPos = pos; }

    /// Arms a run at the start; false while one lasts. The steps raise the ribbons.
    bool Request() override;
    void Update();

    float LifeSpanRate() const { return m_lifeSpanRate; }
    const EffectLandCrawlTracerShockwaveBuilder& Smoke() const { return m_landCrawlerSmoke; }
    const EffectLandCrawlTracerShockwaveBuilder& Burst() const { return m_landCrawlerBurst; }
    const CrawlRule& SmokeRule() const { return *m_landCrawlerSmokeRule; }

private:
    friend PartsBuilder;
    auto Parts() { return std::tie(m_landCrawlerSmoke, m_landCrawlerBurst); }

    EffectLandCrawlTracerShockwaveBuilder m_landCrawlerSmoke;
    std::shared_ptr<CrawlRule> m_landCrawlerSmokeRule;
    EffectLandCrawlTracerShockwaveBuilder m_landCrawlerBurst;
    std::shared_ptr<CrawlRule> m_landCrawlerBurstRule;
    std::shared_ptr<Rule> m_rule;
    Vector3 m_startPos{0};
    Vector3 m_endPos{0};
    float m_lifeSpanRate = 0;
};

class EffectEnemy_Golem_GroundBurst : public RuledComposite<EffectEnemy_Golem_GroundBurst_Builder, 2, true> {
    COMPONENT(EffectEnemy_Golem_GroundBurst, RuledComposite);

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    std::vector<EffectMaterial> m_materialSmoke;
    std::vector<EffectMaterial> m_materialBurst;
    int m_smokeCount = 8;
    int m_burstCount = 8;
};

}  // namespace tw
