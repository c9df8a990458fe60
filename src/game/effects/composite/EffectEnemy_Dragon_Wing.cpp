#include "game/effects/composite/EffectEnemy_Dragon_Wing.h"

#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {

bool EffectEnemy_Dragon_Wing_Builder::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    if (effectRenderer.empty()) return false;
    m_windCount = initParam.m_windCount;
    // Every range is filled from the rule at the first request of a run; until then each is the default.
    m_windRule = std::make_shared<EffectWhirlwindBuilder::Rule>();
    EffectWhirlwindBuilder::Rule& wind = *m_windRule;
    wind.fadeInFlg = true;
    wind.isBirthAngleRange = false;
    wind.birthAngleRange.reset();
    // The bands lie about the vertical axis.
    wind.replaceYZFlg = true;
    if (!m_wind.Construct(effectRenderer, {m_windCount, initParam.m_windVertexCount})) return false;
    m_wind.SetRule(m_windRule);
    return true;
}

bool EffectEnemy_Dragon_Wing_Builder::Request() {
    if (!m_rule || !m_windRule) return false;
    if (!m_isAlive) {
        const Rule& rule = *m_rule;
        const float r = rule.baseRadius;
        const float h = rule.baseHeight;
        const float life = rule.baseLifeSpanSec;
        const float spin = rule.baseRotSpeed;
        EffectWhirlwindBuilder::Rule& wind = *m_windRule;
        // The whirlwind starts count × rate bands a request: one in every `life` requests on average.
        wind.birthRate = 1.0f / static_cast<float>(m_windCount) / life;
        wind.windLengthRate = 0.8f;
        wind.birthWidthRange = {h * 0.1f * 0.8f, h * 0.1f * 1.2f};
        wind.deadWidthRange = wind.birthWidthRange;
        // The top rises and opens out; the foot stays down at first and lifts a little later.
        wind.birthTopRadiusRange = {r * 0.5f, r * 0.7f};
        wind.deadTopRadiusRange = {r, r * 1.5f};
        wind.birthBottomRadiusRange = {r * 0.2f, r * 0.7f};
        wind.deadBottomRadiusRange = wind.birthBottomRadiusRange;
        wind.birthTopHeightRange = {h * 0, h * 0.3f};
        wind.deadTopHeightRange = {h, h * 1.2f};
        wind.birthBottomHeightRange = {h * 0, h * 0};
        wind.deadBottomHeightRange = {h * 0, h * 0.3f};
        wind.birthRotateSpeed = {spin * 0.8f, spin * 1.2f};
        wind.deadRotateSpeed = wind.birthRotateSpeed;
        wind.lifeSpanSec = {life * 0.8f, life * 1.2f};
        wind.uv = rule.windUVRect;
        wind.color = rule.windColor;
    }
    m_wind.Request();
    m_isAlive = true;
    return true;
}

DEFINE_COMPONENT(EffectEnemy_Dragon_Wing) {
    SETTINGS(m_initParam, m_rule);
}

bool EffectEnemy_Dragon_Wing::ConstructBuilder(const EffectRenderers& renderers) {
    // Negative counts leave the effect without a builder: it finds no renderers and shows nothing.
    if (m_initParam.m_windCount < 0 || m_initParam.m_windVertexCount < 0) return false;
    return ConstructWithRule(m_builder, m_rule, renderers, m_initParam);
}

void EffectEnemy_Dragon_Wing::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) problems.emplace_back("m_rule is missing");
    if (m_initParam.m_windCount < 1 || m_initParam.m_windVertexCount < 2) {
        problems.emplace_back("m_initParam needs a band and two vertices a band");
    }
}

}  // namespace tw
