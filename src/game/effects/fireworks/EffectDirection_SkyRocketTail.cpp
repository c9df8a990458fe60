/*
 * Holds the flight geometry that rockets share and the rise that trails a line. Launch picks the
 * two ends, LayPath puts a control point beyond each, and HeadAt reads the curve between them as
 * the rate falls from 1 to 0. The builder only tunes the line and the flashes for each flight; the
 * stepping, feeding and ending are done by the SkyRocketRise base.
 */
#include "game/effects/fireworks/EffectDirection_SkyRocketTail.h"

#include "base/MathFunc.h"
#include "game/core/Helper.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {

namespace SkyRocketFlight {

void Launch(const Vector3& centre, const Vector3& range, const RangeF& birthAngle, const RangeF& burstHeight,
            Vector3& start, Vector3& end) {
    // The range is a full width: 4 gives an offset from -2 to 2.
    const float x = Helper::GetFRandom(-range.x / 2, range.x / 2);
    const float y = Helper::GetFRandom(-range.y / 2, range.y / 2);
    const float z = Helper::GetFRandom(-range.z / 2, range.z / 2);
    start = centre + Vector3(x, y, z);
    // Below 2π and taken as degrees: the yaw turns the flight by a few degrees at most.
    const float yaw = Helper::GetDegreeRandom();
    const float tilt = birthAngle.GetRandom();
    // Turns the upward axis, so a tilt of 0 flies straight up whatever the yaw.
    const Vector3 direction = Euler({0, yaw, tilt}) * Vector3(0, 1, 0);
    const float length = burstHeight.GetRandom();
    end = start + direction * length;
}

void LayPath(const Vector3& start, const Vector3& end, float ragLevel, std::array<Vector3, 4>& path) {
    const Vector3 d = (end - start) / 3.0f;
    const float length = glm::length(end - start);
    // Both below 2π and taken as degrees: the outer points lean a few degrees off the flight at most.
    const float a = Helper::GetDegreeRandom();
    const float b = Helper::GetDegreeRandom();
    const Vector3 f = Euler({a, b, 0}) * Vector3(0, 0, 1);
    const float r1 = Helper::GetFRandom(0, length * ragLevel);
    const float r2 = Helper::GetFRandom(0, length * ragLevel);
    // Stored from the end back to the start, because the rate counts down. For a flight from
    // height 0 to 9 the heights are 12, 9, 0 and -3 before the lean. Only the outer two points are
    // pushed aside, so the curve still meets both ends exactly; a ragLevel of 0 leaves a straight
    // flight at even speed.
    path[3] = start - d + f * r1;
    path[2] = start;
    path[1] = end;
    path[0] = end + d + f * r2;
}

Vector3 HeadAt(const std::array<Vector3, 4>& path, float rate) {
    return MathFunc::CatmullRom(path[0], path[1], path[2], path[3], rate);
}

int PickIndex(size_t length) {
    // A draw of 17 with 5 entries gives index 2. A length of 0 would divide by zero.
    return Helper::GetIRandom() % static_cast<int>(length);
}

}  // namespace SkyRocketFlight

void SkyRocketTailRule::Validate(std::vector<std::string>& problems) const {
    if (flashUVRect.empty() || flashColor.empty())
        problems.emplace_back("a tail rule needs flash pictures and colours");
    if (!lineUVRect) problems.emplace_back("a tail rule needs a line picture");
}

bool EffectDirection_SkyRocketTail_Builder::Construct(const EffectRenderers& effectRenderer, int flashPtclCount,
                                                      int lineVertexCount, int lineHistoryCount) {
    // ConstructFlash takes 1 divided by this count as the birth rate, so it must be at least 1.
    if (effectRenderer.empty() || flashPtclCount < 1) return false;
    EffectDirection_EasyLine_Builder::Rule& line = *m_lineRule;
    line.width = 0;
    line.fadeSpeed = 0.2f;
    line.topColor = line.bottomColor = Color::White();
    // The line has to come before the flashes: ConstructFlash marks the rise as built, and
    // CanLaunch relies on that mark.
    if (!ConstructWithRule(m_trail, m_lineRule, effectRenderer, lineVertexCount, lineHistoryCount)) return false;

    // Beside a line the flashes stay where they were born.
    m_flashRule->velocty = RangeF::zero;
    return ConstructFlash(effectRenderer, flashPtclCount);
}

bool EffectDirection_SkyRocketTail_Builder::Request() {
    if (!CanLaunch()) return false;
    const Rule& rule = *m_rule;
    EffectDirection_EasyLine_Builder::Rule& line = *m_lineRule;
    line.width = rule.lineWidth;
    line.uvRect = rule.lineUVRect;
    line.topColor = line.bottomColor = rule.lineColor;
    // Flashes this short die soon after the head has moved on, and the last one lasts at most 0.2
    // seconds beyond the arrival.
    ShapeFlash({0.15f, 0.2f});
    m_flashRule->notFadeFlg = true;
    // Lays the path from the positions held now, so SetPos must come before Request; a later
    // SetPos does not bend a flight under way.
    Launch();
    return true;
}

DEFINE_COMPONENT(EffectDirection_SkyRocketTail) {
    SETTINGS(m_flashPtclCount, m_vertexCount, m_historyCount, m_rule);
}

bool EffectDirection_SkyRocketTail::Request() {
    // Checked first, so that a refused request never reaches the base class while a flight runs.
    return !m_isAlive && CompositeEffect::Request();
}

bool EffectDirection_SkyRocketTail::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_flashPtclCount, m_vertexCount, m_historyCount);
}

void EffectDirection_SkyRocketTail::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) {
        problems.emplace_back("m_rule is missing");
        return;
    }
    m_rule->Validate(problems);
    if (m_flashPtclCount < 1 || m_historyCount < 1)
        problems.emplace_back("a flash particle and a trail point at least");
}

}  // namespace tw
