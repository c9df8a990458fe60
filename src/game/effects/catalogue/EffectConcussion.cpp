/*
 * Combines a ring of wind with two smoke trails on opposite sides of it, all sized from a single
 * radius. Construct builds the three parts and the derived rules they share with this builder;
 * Request sizes those rules when a play starts, then places and requests every part. Update runs
 * the parts, moves the trails' angle on and ends the effect once all of them have finished. That
 * angle links the two: Update advances it, and the next Request reads it to place the smoke.
 */
#include "game/effects/catalogue/EffectConcussion.h"

#include "engine/Time.h"

namespace tw {

DEFINE_COMPONENT(EffectConcussion) {
    SETTINGS(m_windCount, m_windVertexCount, m_particleCount, m_rule);
}

bool EffectConcussionBuilder::Construct(const EffectRenderers& effectRenderer, int windCount, int windVertexCount,
                                        int tracerCount) {
    if (effectRenderer.empty()) return false;
    auto wind = std::make_shared<EffectWhirlwindBuilder::Rule>();
    wind->birthRate = 1;
    wind->windLengthRate = 0.5F;
    for (RangeF* range : {&wind->birthTopHeightRange, &wind->deadTopHeightRange, &wind->birthBottomHeightRange,
                          &wind->deadBottomHeightRange}) {
        *range = {0, 0};
    }
    wind->birthRotateSpeed = wind->deadRotateSpeed = {540, 720};
    wind->lifeSpanSec = {0.5F, 1};
    wind->fadeInFlg = true;
    wind->isBirthAngleRange = false;
    wind->replaceYZFlg = true;
    m_windRule = wind;
    if (!m_wind.Construct(effectRenderer, {windCount, windVertexCount})) return false;
    m_wind.SetRule(m_windRule);

    auto tracer = std::make_shared<SmokeTracerRule>();
    // With no birth radius and no speed, the smoke gets no spread or drift from its rule; its
    // place comes from SetPos.
    tracer->birthRadius = tracer->speed = {0, 0};
    tracer->rotSpeed = RangeF{0, 0};
    // Life grows with the length of the trail: 20 puffs give 1 second, 40 give 2.
    tracer->lifeSpanSec = static_cast<float>(tracerCount) * 0.05F;
    tracer->notFadeFlg = false;
    m_tracerRule = tracer;
    for (EffectSmokeTracerBuilder& smoke : m_tracer) {
        if (!smoke.Construct(effectRenderer, EffectSmokeTracerBuilder::InitParam(tracerCount))) return false;
        smoke.SetRule(m_tracerRule);
    }
    return true;
}

bool EffectConcussionBuilder::Request() {
    if (!m_rule || !m_windRule) return false;
    const float r = m_rule->radius;
    // Sizes and looks are fixed for a whole play. A radius of 2 gives bands 0.2 wide at radii from
    // 1.6 to 2.4 and heights from -0.4 to 0.4, with smoke shrinking from 0.4 to 0.2.
    if (!m_isAlive) {
        EffectWhirlwindBuilder::Rule& wind = *m_windRule;
        wind.birthWidthRange = wind.deadWidthRange = {0.1F * r, 0.1F * r};
        for (RangeF* range : {&wind.birthTopRadiusRange, &wind.deadTopRadiusRange, &wind.birthBottomRadiusRange,
                              &wind.deadBottomRadiusRange}) {
            *range = {0.8F * r, 1.2F * r};
        }
        for (RangeF* range : {&wind.birthTopHeightRange, &wind.deadTopHeightRange, &wind.birthBottomHeightRange,
                              &wind.deadBottomHeightRange}) {
            *range = {-0.2F * r, 0.2F * r};
        }
        wind.uv = m_rule->windUVRect;
        wind.color = m_rule->windColor;
        SmokeTracerRule& smoke = *m_tracerRule;
        smoke.birthSize = {0.2F * r, 0.2F * r};
        smoke.deadSize = {0.1F * r, 0.1F * r};
        smoke.color = m_rule->tracerColor;
        smoke.UV = m_rule->tracerUVRect;
    }
    // Outside the check above, so a repeat request during a play follows the current position and
    // rotation.
    m_wind.SetCenterPos(m_pos);
    m_wind.SetCenterRot(m_rot);
    m_wind.Request();
    for (int i = 0; i < 2; ++i) {
        // The two trails stand opposite each other on the circle of the radius.
        const float turn = m_tracerRot + static_cast<float>(i) * 180;
        // The circle lies round the Y axis whatever m_rot is. With a radius of 2 and an angle of
        // 0, the trails stand at +2 and -2 along Z from m_pos.
        m_tracer[i].SetPos(m_pos + AngleAxis(turn, {0, 1, 0}) * Vector3(0, 0, 1) * r);
        m_tracer[i].Request();
    }
    m_isAlive = true;
    return true;
}

void EffectConcussionBuilder::Update() {
    if (!m_isAlive) return;
    m_wind.Update();
    int alive = m_wind.IsAlive() ? 1 : 0;
    for (EffectSmokeTracerBuilder& smoke : m_tracer) {
        smoke.Update();
        if (smoke.IsAlive()) ++alive;
    }
    m_tracerRot += m_rule->rotSpeed * Time::Delta();
    // One step of 360 is enough while a frame turns by no more than a full circle: 179 plus 5
    // gives 184, which becomes -176.
    if (m_tracerRot > 180) m_tracerRot -= 360;
    if (m_tracerRot < -180) m_tracerRot += 360;
    if (alive == 0) Kill();
}

// Leaves m_tracerRot as it is, so the next play takes up the angle this one reached.
bool EffectConcussionBuilder::Kill() {
    if (!m_isAlive) return false;
    m_wind.Kill();
    for (EffectSmokeTracerBuilder& smoke : m_tracer) smoke.Kill();
    m_isAlive = false;
    return true;
}

void EffectConcussionBuilder::Dest() {
    m_wind.Dest();
    for (EffectSmokeTracerBuilder& smoke : m_tracer) smoke.Dest();
}

void EffectConcussion::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) return (void)problems.emplace_back("m_rule is missing");
    // Request hands these four lists on to the wind and smoke rules.
    if (m_rule->windColor.empty() || m_rule->windUVRect.empty() || m_rule->tracerColor.empty() ||
        m_rule->tracerUVRect.empty()) {
        problems.emplace_back("m_rule needs colours and pictures for the wind and the smoke");
    }
    if (m_windCount < 1 || m_windVertexCount < 2 || m_particleCount < 1) {
        problems.emplace_back("the counts need a wind of two vertices and a puff");
    }
}

}  // namespace tw
