/*
 * Sends a point of eruption from one position to another and lets two ribbon crawls rise where it
 * passes. A request only fills the crawls' rules and winds the rate to 1; each update then feeds
 * both crawls at the point, steps them and lowers the rate. Feeding stops once the rate is spent,
 * but the run goes on until the last ribbon has died. The effect supplies its two locators as the
 * ends and builds each crawl on its own material.
 */
#include "game/effects/composite/EffectEnemy_Golem_GroundBurst.h"

#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {
namespace {

// The slope set here lasts, while the zero life is a placeholder that FillCrawl overwrites on each
// request. Each crawl needs a rule of its own because pictures and colours differ.
std::shared_ptr<EffectEnemy_Golem_GroundBurst_Builder::CrawlRule> MakeCrawlRule() {
    auto rule = std::make_shared<EffectEnemy_Golem_GroundBurst_Builder::CrawlRule>();
    rule->slopeAngle = {-10, 10};
    rule->lifeSpanSec = 0;
    return rule;
}

void FillCrawl(EffectEnemy_Golem_GroundBurst_Builder::CrawlRule& crawl,
               const EffectEnemy_Golem_GroundBurst_Builder::Rule& rule, const std::vector<std::shared_ptr<UVRect>>& uv,
               const std::vector<ColorSet>& color) {
    const float w = rule.width;
    const float h = rule.length;
    // A width of 2 and a length of 10 give ribbons 1.6 to 2.4 wide that start 0 to 1 high, end 8
    // to 12 high and stand at most 0.2 from the point.
    crawl.width = {w * 0.8f, w * 1.2f};
    crawl.birthHeight = {h * 0, h * 0.1f};
    crawl.deadHeight = {h * 0.8f, h * 1.2f};
    crawl.birthRadius = {w * 0, w * 0.1f};
    crawl.lifeSpanSec = rule.burstLifeSpanSec;
    crawl.uv = uv;
    crawl.color = color;
}

}  // namespace

bool EffectEnemy_Golem_GroundBurst_Builder::Construct(const EffectRenderers& effectRendererSmoke,
                                                      const EffectRenderers& effectRendererBurst, int smokeCount,
                                                      int burstCount) {
    if (effectRendererSmoke.empty() || effectRendererBurst.empty()) return false;
    m_landCrawlerSmokeRule = MakeCrawlRule();
    if (!m_landCrawlerSmoke.Construct(effectRendererSmoke,
                                      EffectLandCrawlTracerShockwaveBuilder::InitParam(smokeCount)))
        return false;
    m_landCrawlerSmoke.SetRule(m_landCrawlerSmokeRule);
    m_landCrawlerBurstRule = MakeCrawlRule();
    if (!m_landCrawlerBurst.Construct(effectRendererBurst,
                                      EffectLandCrawlTracerShockwaveBuilder::InitParam(burstCount)))
        return false;
    m_landCrawlerBurst.SetRule(m_landCrawlerBurstRule);
    return true;
}

bool EffectEnemy_Golem_GroundBurst_Builder::Request() {
    if (m_isAlive || !m_rule || !m_landCrawlerSmokeRule || !m_landCrawlerBurstRule) return false;
    const Rule& rule = *m_rule;
    FillCrawl(*m_landCrawlerSmokeRule, rule, rule.smokeUVRect, rule.smokeColor);
    FillCrawl(*m_landCrawlerBurstRule, rule, rule.burstUVRect, rule.burstColor);
    m_lifeSpanRate = 1;
    m_isAlive = true;
    return true;
}

void EffectEnemy_Golem_GroundBurst_Builder::Update() {
    if (!m_isAlive) return;
    if (m_lifeSpanRate > 0) {
        // The rate runs from 1 at the start down to 0 at the end.
        const Vector3 point = m_endPos + (m_startPos - m_endPos) * m_lifeSpanRate;
        m_landCrawlerSmoke.SetPos(point);
        m_landCrawlerSmoke.Request();
        m_landCrawlerBurst.SetPos(point);
        m_landCrawlerBurst.Request();
    }
    // The parts are stepped after the requests above, so a run's first frame already has ribbons
    // to count; stepped earlier, it would find nothing living and end at once.
    const bool living = StepParts();
    m_lifeSpanRate -= EffectHelper::GetRateDelta(m_rule->moveLifeSpanSec);
    if (!living) Kill();
}

DEFINE_COMPONENT(EffectEnemy_Golem_GroundBurst) {
    SETTINGS(m_materialSmoke, m_materialBurst, m_smokeCount, m_burstCount, m_rule);
}

bool EffectEnemy_Golem_GroundBurst::ConstructBuilder(const EffectRenderers&) {
    // The renderers passed in go unused: smoke takes the decal set and burst the additive one, and
    // both must be found.
    const RendererSets sets = FindRendererSets(m_materialSmoke, m_materialBurst);
    if (!sets.complete() || !m_builder.Construct(sets.decal, sets.additive, m_smokeCount, m_burstCount)) return false;
    m_builder.SetRule(m_rule);
    return true;
}

void EffectEnemy_Golem_GroundBurst::Pose() {
    m_builder.SetStartPos(LocatorPos(0));
    m_builder.SetEndPos(LocatorPos(1));
}

void EffectEnemy_Golem_GroundBurst::ValidateBuilder(std::vector<std::string>& problems) const {
    ValidateMaterials(m_materialSmoke, problems);
    ValidateMaterials(m_materialBurst, problems);
    if (!m_rule) problems.emplace_back("m_rule is missing");
}

}  // namespace tw
