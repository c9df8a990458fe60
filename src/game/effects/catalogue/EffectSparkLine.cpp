/*
 * Emits sparks as two-point lines from a fixed pool of slots and moves them until the last one
 * dies. Request fills free slots from the rule and turns the line mesh on, Update ages and moves
 * the living sparks and rewrites their points, and Kill switches the mesh off once none is left. A
 * slot's index is also its line's index in the mesh. The same code serves both rules: kFlat picks
 * between a cone in world space and a burst in the camera's plane.
 */
#include "game/effects/catalogue/EffectSparkLine.h"

#include "base/Random.h"

namespace tw {
namespace {

/// A spark fades out over the last fifth of its life.
constexpr float kFadeOutShare = 5;

}  // namespace

DEFINE_COMPONENT(EffectSparkLine) {
    SETTINGS(m_initParam, m_rule);
}
DEFINE_COMPONENT(EffectSparkLine2D) {
    SETTINGS(m_initParam, m_rule);
}

template <class RuleT>
bool SparkLineBuilderBase<RuleT>::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    if (effectRenderer.empty() || initParam.m_sparkLineCount < 1) return false;
    m_sparkLineCount = initParam.m_sparkLineCount;
    m_param.assign(static_cast<size_t>(m_sparkLineCount), {});
    return m_primLine.Construct(effectRenderer, m_sparkLineCount, 2);
}

template <class RuleT>
bool SparkLineBuilderBase<RuleT>::Request() {
    if (m_sparkLineCount < 1 || !m_rule) return false;
    const Rule& rule = *m_rule;
    int left = EffectRandom::BirthCount(rule.birthRate, m_sparkLineCount);
    // A draw of no sparks still counts as a success. The builder is marked alive, and if no spark
    // is living the next Update ends it through Kill.
    if (left == 0) {
        m_isAlive = true;
        return true;
    }
    const Quaternion frame = Euler(m_rot);
    // Stops at whichever runs out first, the sparks wanted or the slots; sparks without a free
    // slot are dropped.
    for (int i = 0; i < m_sparkLineCount && left >= 1; ++i) {
        Param& param = m_param[i];
        if (param.lifeSpanRate > 0) continue;
        const float roll = Random::Shared().Range(-180.0F, 180.0F);
        Vector3 direction;
        if constexpr (kFlat) {
            direction = AngleAxis(roll, {0, 0, 1}) * Vector3(0, 1, 0);
        } else {
            // The pitch tilts the spark off the forward axis and the roll then spreads it round
            // that axis: 0 degrees flies straight ahead, 90 sideways.
            const float pitch = Random::Shared().Range(rule.birthRotRange.min, rule.birthRotRange.max);
            direction = frame * AngleAxis(roll, {0, 0, 1}) * AngleAxis(pitch, {1, 0, 0}) * Vector3(0, 0, 1);
        }
        param.lifeSpanRate = 1;
        param.lifeSpanSec = EffectRandom::Draw(rule.lifeSpanSec);
        param.colorSet = EffectRandom::Pick(rule.color);
        // Flat sparks start from the origin because the centre is added by the frame at drawing.
        const Vector3 from = kFlat ? Vector3(0) : m_pos;
        param.posTop = param.posBottom = from + direction * EffectRandom::Draw(rule.birthRadiusRange);
        param.velocity = direction * EffectRandom::Draw(rule.velocity);
        param.velocityDif = EffectRandom::Draw(rule.velocityDif);
        param.gravity = EffectRandom::Draw(rule.gravity);
        const float width = EffectRandom::Draw(rule.width);
        m_primLine.SetWidth(i, 0, width);
        m_primLine.SetWidth(i, 1, width);
        const UVRect& uv = *EffectRandom::Pick(rule.uv);
        m_primLine.SetUV(i, 0, {uv.calcX(), uv.calcY()});
        m_primLine.SetUV(i, 1, {uv.calcX() + uv.calcWidth(), uv.calcY()});
        m_primLine.SetVWidth(i, 0, uv.calcHeight());
        m_primLine.SetVWidth(i, 1, uv.calcHeight());
        --left;
    }
    m_primLine.SetEnabled(true);
    m_isAlive = true;
    return true;
}

template <class RuleT>
void SparkLineBuilderBase<RuleT>::Update() {
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    const float dt = EffectHelper::GetRateDelta(1);
    const bool anyAlive = AgeElements(
        m_param, m_sparkLineCount, [&](int i) { m_primLine.HidePoints(i, 2); },
        [&](int i, Param& param, float) {
            const float r = param.lifeSpanRate;
            Color color = param.colorSet.GetReverseLerp(r);
            // The rate runs from 1 down to 0, so at 0.1 the alpha is halved, and from 0.2 up it is
            // untouched.
            color.a *= std::clamp(r * kFadeOutShare, 0.0F, 1.0F);
            param.velocity *= dt * rule.accelerationRate + 1;
            // The head moves before the tail, which then closes its share of the new gap: a gap of
            // 2 at a share of 0.25 leaves 1.5.
            param.posTop += param.velocity * dt;
            // The tail's share is a frame's, not a second's.
            param.posBottom += (param.posTop - param.posBottom) * param.velocityDif;
            param.velocity.y -= dt * param.gravity;
            m_primLine.SetPos(i, 0, param.posTop);
            m_primLine.SetPos(i, 1, param.posBottom);
            m_primLine.SetColor(i, 0, color);
            m_primLine.SetColor(i, 1, color);
        });
    // The sparks have already aged and moved here, so a missing camera holds back only the drawing
    // and the Kill below.
    if constexpr (kFlat) {
        Matrix4 frame;
        // Without a camera the burst waits, alive, for one.
        if (!FlatFrame(m_pos, frame)) return;
        m_primLine.Update({0, 0, 1}, frame);
    } else {
        m_primLine.Update();
    }
    if (!anyAlive) Kill();
}

template <class RuleT>
bool SparkLineBuilderBase<RuleT>::Kill() {
    if (!m_isAlive) return false;
    m_primLine.Minimize();
    m_primLine.SetEnabled(false);
    m_isAlive = false;
    return true;
}

template class SparkLineBuilderBase<SparkLineRule>;
template class SparkLineBuilderBase<SparkLine2DRule>;

template <class BuilderT>
void SparkLineEffect<BuilderT>::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!this->m_rule) return (void)problems.emplace_back("m_rule is missing");
    if (this->m_rule->uv.empty() || this->m_rule->color.empty())
        problems.emplace_back("m_rule needs a uv and a colour");
    // Taking the lesser end also catches a range given backwards, such as 2 to 0.
    if (!(std::min(this->m_rule->lifeSpanSec.min, this->m_rule->lifeSpanSec.max) > 0)) {
        problems.emplace_back("m_rule.lifeSpanSec must lie above 0");
    }
    if (this->m_initParam.m_sparkLineCount < 1)
        problems.emplace_back("m_initParam.m_sparkLineCount must be at least 1");
}

}  // namespace tw
