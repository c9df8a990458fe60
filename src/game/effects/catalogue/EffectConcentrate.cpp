/*
 * Turns a short rule of a few radii, widths and rates into the fuller rule of a wrapped builder,
 * which does the drawing. Construct fixes the values that stay the same and shares a derived rule
 * with the wrapped builder; Request fills in the rest from m_rule and starts it, so Construct and
 * SetRule must both come first. The lines derive their rule only when a play starts, the wind on
 * every request. The effect objects at the end check the settings that a request depends on.
 */
#include "game/effects/catalogue/EffectConcentrate.h"

#include "engine/render/Camera.h"

namespace tw {

DEFINE_COMPONENT(EffectConcentrateLine) {
    SETTINGS(m_lineCount, m_rule);
}
DEFINE_COMPONENT(EffectConcentrateWind) {
    SETTINGS(m_initParam, m_rule);
}

// The lines.

bool EffectConcentrateLineBuilder::Construct(const EffectRenderers& effectRenderer, int lineCount) {
    if (effectRenderer.empty()) return false;
    auto rule = std::make_shared<SparkLine2DRule>();
    rule->birthRate = 1;
    rule->velocityDif = rule->gravity = {0, 0};
    rule->accelerationRate = 0;
    // Request writes through this pointer and never sets the rule on m_line again, so both must go
    // on sharing one object.
    m_lineRule = rule;
    return ConstructWithRule(m_line, m_lineRule, effectRenderer, SparkLineInitParam(lineCount));
}

bool EffectConcentrateLineBuilder::Request() {
    if (!m_rule || !m_lineRule) return false;
    // While a play is alive the derived rule and the centre stay as they are: a new m_rule or a
    // moved camera counts only from the next start, and a repeat request needs no camera.
    if (!m_isAlive) {
        const Ref<Camera> camera = EffectHelper::GetNowCamera();
        if (!camera) return false;
        const Rule& rule = *m_rule;
        SparkLine2DRule& lines = *m_lineRule;
        lines.birthRate = rule.birthRate;
        lines.birthRadiusRange = {rule.startRadius, rule.startRadius * 1.1F};
        lines.width = {rule.width * 0.8F, rule.width * 1.2F};
        // With a tail that never follows, each line stretches from its birth radius towards the centre.
        const float speed = (rule.endRadius - rule.startRadius) / rule.lifeSpanSec;
        // With the default rule the speed is (0.25 - 1.25) / 0.3, about -3.33, the minus sign
        // meaning inwards. The faster end, about -3.67, covers 1.1 instead of 1 in the same 0.3
        // seconds.
        lines.velocity = {speed, speed * 1.1F};
        lines.lifeSpanSec = {rule.lifeSpanSec, rule.lifeSpanSec};
        lines.uv = rule.lineUVRect;
        lines.color = rule.lineColor;
        const SceneObject& eye = *camera->Object();
        m_line.SetCenterPos(eye.Position() + eye.Rotation() * Vector3(0, 0, 1) * rule.depth);
    }
    m_line.Request();
    m_isAlive = true;
    return true;
}

// The wind.

bool EffectConcentrateWindBuilder::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    if (effectRenderer.empty()) return false;
    auto rule = std::make_shared<EffectWhirlwindBuilder::Rule>();
    // Placeholders only: Request overwrites every one of these ranges from the radii and spins of
    // m_rule.
    for (RangeF* range : {&rule->birthTopRadiusRange, &rule->deadTopRadiusRange, &rule->birthBottomRadiusRange,
                          &rule->deadBottomRadiusRange, &rule->birthTopHeightRange, &rule->deadTopHeightRange,
                          &rule->birthBottomHeightRange, &rule->deadBottomHeightRange, &rule->birthRotateSpeed,
                          &rule->deadRotateSpeed}) {
        *range = {0, 0};
    }
    rule->fadeInFlg = true;
    rule->isBirthAngleRange = false;
    rule->replaceYZFlg = true;
    m_windRule = rule;
    if (!m_wind.Construct(effectRenderer, {initParam.m_windCount, initParam.m_windVertexCount})) return false;
    m_wind.SetRule(m_windRule);
    // Set last, so after a failed first Construct it is still 0 and Request refuses to run.
    m_windCount = initParam.m_windCount;
    return true;
}

bool EffectConcentrateWindBuilder::Request() {
    // The count divides the birth rate below and is the upper bound of the clamp, which must not
    // fall under the lower bound of 1.
    if (!m_rule || !m_windRule || m_windCount < 1) return false;
    const Rule& rule = *m_rule;
    EffectWhirlwindBuilder::Rule& wind = *m_windRule;
    wind.birthRate = rule.birthRate / static_cast<float>(m_windCount);
    wind.windLengthRate = rule.lengthRate;
    wind.birthWidthRange = rule.birthWidth;
    wind.deadWidthRange = rule.deadWidth;
    wind.lifeSpanSec = rule.lifeSpanSec;
    wind.uv = rule.windUVRect;
    wind.color = rule.windColor;
    const RangeF b = rule.birthRadius, d = rule.deadRadius;
    wind.birthTopRadiusRange = wind.birthTopHeightRange = b;
    wind.deadTopRadiusRange = wind.deadTopHeightRange = d;
    // Closing in needs the whole dead range to lie below the smallest birth radius; overlapping
    // ranges count as spreading out. Birth {2, 3} with dead {0.5, 1} takes the bottom edge from
    // {4.5, 7} to {1, 1.75}; swapped, it goes from {0.7, 1.3} to {4.5, 7}.
    if (d.max < b.min) {
        // The wind closes in, and spins the other way.
        wind.birthBottomRadiusRange = wind.birthBottomHeightRange = {d.min + 2 * b.min, d.max + 2 * b.max};
        wind.deadBottomRadiusRange = wind.deadBottomHeightRange = {d.min + 0.25F * b.min, d.max + 0.25F * b.max};
        wind.birthRotateSpeed = {-rule.birthRotateSpeed.min, -rule.birthRotateSpeed.max};
        wind.deadRotateSpeed = {-rule.deadRotateSpeed.min, -rule.deadRotateSpeed.max};
    } else {
        wind.birthBottomRadiusRange = wind.birthBottomHeightRange = {b.min + 0.1F * d.min, b.max + 0.1F * d.max};
        wind.deadBottomRadiusRange = wind.deadBottomHeightRange = {b.min + 2 * d.min, b.max + 2 * d.max};
        wind.birthRotateSpeed = rule.birthRotateSpeed;
        wind.deadRotateSpeed = rule.deadRotateSpeed;
    }
    // The right-hand factor applies first: a tilt of -90 degrees about X, then the birth rotation.
    // The drawn angles are multiplied on further right, so they turn a band within the aimed
    // frame.
    const Quaternion aim = Euler(m_birthRot) * AngleAxis(-90, {1, 0, 0});
    const float share = rule.birthRate * static_cast<float>(m_windCount);
    // With 4 bands and a birth rate of 0.5 the share is 2, so two requests go out, each at the
    // rate of 0.125 set above. The cast drops fractions: a rate of 0.1 gives 0.4, then 0, which
    // the clamp lifts to 1.
    const int requests = std::clamp(static_cast<int>(share), 1, m_windCount);
    for (int n = 0; n < requests; ++n) {
        if (rule.isBirthAngleSet) {
            const float a = EffectRandom::Draw(rule.birthAngle);
            const float c = EffectRandom::Draw(rule.birthAngle);
            m_wind.SetRot(ToEuler(aim * Euler({0, a, c})));
        } else {
            // Taken as degrees, the draws turn the bands by a few degrees only.
            const float x = Helper::GetDegreeRandom();
            const float y = Helper::GetDegreeRandom();
            const float z = Helper::GetDegreeRandom();
            m_wind.SetRot({x, y, z});
        }
        m_wind.Request();
    }
    m_isAlive = true;
    return true;
}

// The effect objects.

void EffectConcentrateLine::ValidateBuilder(std::vector<std::string>& problems) const {
    // Stops here, as the checks below read through m_rule.
    if (!m_rule) return (void)problems.emplace_back("m_rule is missing");
    if (m_rule->lineUVRect.empty() || m_rule->lineColor.empty()) {
        problems.emplace_back("m_rule needs a lineUVRect and a lineColor");
    }
    // The negated test also catches NaN. Request divides by this value to get the speed.
    if (!(m_rule->lifeSpanSec > 0)) problems.emplace_back("m_rule.lifeSpanSec must be above 0");
    if (m_lineCount < 1) problems.emplace_back("m_lineCount must be at least 1");
}

void EffectConcentrateWind::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) return (void)problems.emplace_back("m_rule is missing");
    if (m_rule->windUVRect.empty() || m_rule->windColor.empty()) {
        problems.emplace_back("m_rule needs a windUVRect and a windColor");
    }
    // Tests the smaller end, so a range written from high to low is judged by its lowest value
    // too.
    if (!(std::min(m_rule->lifeSpanSec.min, m_rule->lifeSpanSec.max) > 0)) {
        problems.emplace_back("m_rule.lifeSpanSec must lie above 0");
    }
    // InitParam starts with a vertex count of 0, so settings that leave it out are reported.
    if (m_initParam.m_windCount < 1 || m_initParam.m_windVertexCount < 2) {
        problems.emplace_back("m_initParam needs a wind and two vertices a wind");
    }
}

}  // namespace tw
