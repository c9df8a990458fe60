/*
 * Launches a volley of streaks along straight paths worked out at the request, then slides them
 * all by one shared rate from 1 towards 0. Each update places the head and tail of every dart,
 * draws, and only then lowers the rate, ending the run when it falls below 0. Because the paths
 * are stored per dart, moving the ends during a flight changes nothing until the next request.
 */
#include "game/effects/composite/EffectEnemy_Harpy_Darts.h"

#include "game/core/Helper.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {

bool EffectEnemy_Harpy_Darts_Builder::Construct(const EffectRenderers& effectRenderer, int dartsCount) {
    if (effectRenderer.empty()) return false;
    // A negative count would turn into a huge size here, so it is raised to 0; a count below 1
    // then succeeds without building lines.
    m_param.assign(std::max(dartsCount, 0), Param{});
    return dartsCount < 1 || m_darts.Construct(effectRenderer, dartsCount, 2);
}

bool EffectEnemy_Harpy_Darts_Builder::Request() {
    if (m_isAlive || !m_rule) return false;
    const Rule& rule = *m_rule;
    const Quaternion q = LookRotation(m_endPos - m_startPos);
    const UVRect& uv = *rule.dartsUVRect;
    for (int i = 0; i < std::ssize(m_param); ++i) {
        // The draw lies below 2π and is taken as degrees, so every dart leaves from nearly the same side.
        const float theta = Helper::GetDegreeRandom();
        const Vector3 v = (q * Euler({0, 0, theta})) * Vector3(1, 0, 0);
        Param& dart = m_param[i];
        // The offset is square to the flight path and the same at both ends, so a dart keeps its
        // side; with radii of 2 and 1 the volley narrows as it flies.
        dart.startPos = m_startPos + v * rule.birthRadius;
        dart.endPos = m_endPos + v * rule.deadRadius;
        dart.dir = Normalized(dart.endPos - dart.startPos);
        for (int point = 0; point < 2; ++point) {
            m_darts.SetColor(i, point, rule.dartsColor);
            m_darts.SetWidth(i, point, rule.width);
            m_darts.SetVWidth(i, point, uv.calcHeight());
        }
        m_darts.SetUV(i, 0, {uv.calcX(), uv.calcY()});
        m_darts.SetUV(i, 1, {uv.calcX() + uv.calcWidth(), uv.calcY()});
    }
    m_darts.SetEnabled(true);
    m_lifeSpanRate = 1;
    m_isAlive = true;
    return true;
}

void EffectEnemy_Harpy_Darts_Builder::Update() {
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    for (int i = 0; i < std::ssize(m_param); ++i) {
        const Param& dart = m_param[i];
        const Vector3 head = Lerp(dart.endPos, dart.startPos, m_lifeSpanRate);
        m_darts.SetPos(i, 0, head);
        m_darts.SetPos(i, 1, head - dart.dir * rule.length);
    }
    m_darts.Update();
    m_lifeSpanRate -= EffectHelper::GetRateDelta(rule.lifeSpanSec);
    // A step of 0.25 draws the darts at 1, 0.75, 0.5, 0.25 and 0, since a rate of exactly 0 still
    // gets its frame; a step of 0.3 draws them last at 0.1.
    if (m_lifeSpanRate < 0) Kill();
}

bool EffectEnemy_Harpy_Darts_Builder::Kill() {
    if (!m_isAlive) return false;
    m_lifeSpanRate = 0;
    m_darts.Minimize();
    m_darts.SetEnabled(false);
    m_isAlive = false;
    return true;
}

DEFINE_COMPONENT(EffectEnemy_Harpy_Darts) {
    SETTINGS(m_dartsCount, m_rule);
}

bool EffectEnemy_Harpy_Darts::Request() {
    if (m_isAlive) return false;
    return CompositeEffect::Request();
}

bool EffectEnemy_Harpy_Darts::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_dartsCount);
}

void EffectEnemy_Harpy_Darts::Pose() {
    m_builder.SetStartPos(LocatorPos(0));
    m_builder.SetEndPos(LocatorPos(1));
}

void EffectEnemy_Harpy_Darts::ValidateBuilder(std::vector<std::string>& problems) const {
    // The rule is tested first because the second test reads through it; that one is negated so
    // that NaN is reported too.
    if (!m_rule)
        problems.emplace_back("m_rule is missing");
    else if (!(m_rule->lifeSpanSec > 0))
        problems.emplace_back("m_rule.lifeSpanSec must be above 0");
}

}  // namespace tw
