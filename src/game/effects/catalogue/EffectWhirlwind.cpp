/*
 * Keeps a fixed pool of winds, drawn as arcs by one shared m_primCircle. Request gives free slots
 * a new life with values drawn from the rule, Update ages the living winds and reshapes their
 * arcs, and Kill frees all slots. They share lifeSpanRate, which falls from 1 at birth, and a slot
 * at 0 or below is free. Construct and a rule must come before Request, and the builder kills
 * itself in an Update that finds no wind alive.
 */
#include "game/effects/catalogue/EffectWhirlwind.h"

#include "base/Random.h"
#include "engine/Time.h"

namespace tw {
namespace {

constexpr float kWhirlwindFullCircle = 360;
/// A wind fades in over the first 15 % of its life, when it does, and out over the last 20 %.
constexpr float kFadeInEnd = 0.85F;
// This and kFadeInEnd must add up to 1, so that the fade-in ends at full alpha.
constexpr float kFadeInShare = 0.15F;
constexpr float kWhirlwindFadeOutShare = 5;

// The result is a pair, not an ordered range: the birth value comes first and the dead value
// second, whichever is larger.
RangeF Draw(const RangeF& birth, const RangeF& dead) {
    const float first = EffectRandom::Draw(birth);
    const float second = EffectRandom::Draw(dead);
    return {first, second};
}

/// Into −180..180.
float Wrapped(float degrees) {
    // At most one turn is corrected, so the input must lie within −540..540; 355 becomes −5.
    if (degrees > 180) return degrees - 360;
    if (degrees < -180) return degrees + 360;
    return degrees;
}

}  // namespace

DEFINE_COMPONENT(EffectWhirlwind) {
    SETTINGS(m_initParam, m_rule, m_colorScale);
}

bool EffectWhirlwindBuilder::Construct(const EffectRenderers& effectRenderer, const InitParam& initParam) {
    if (effectRenderer.empty() || initParam.m_windCount < 1 || initParam.m_windVertexCount < 2) return false;
    if (!m_primCircle.Construct(effectRenderer, initParam.m_windCount, initParam.m_windVertexCount,
                                kWhirlwindFullCircle)) {
        return false;
    }
    m_effectRenderer = effectRenderer;
    m_windCount = initParam.m_windCount;
    m_vertexCount = initParam.m_windVertexCount;
    m_param.assign(static_cast<size_t>(m_windCount), {});
    for (int i = 0; i < m_windCount; ++i) m_primCircle.SetOffsetRot(i, {-90, 0, 0});
    return true;
}

void EffectWhirlwindBuilder::Bear(int i) {
    const Rule& rule = *m_rule;
    Param& param = m_param[i];
    param.lifeSpanRate = 1;
    param.lifeSpanSec = EffectRandom::Draw(rule.lifeSpanSec);
    param.colorSet = EffectRandom::Pick(rule.color);
    param.width = Draw(rule.birthWidthRange, rule.deadWidthRange);
    param.radiusTop = Draw(rule.birthTopRadiusRange, rule.deadTopRadiusRange);
    param.radiusBottom = Draw(rule.birthBottomRadiusRange, rule.deadBottomRadiusRange);
    param.heightTop = Draw(rule.birthTopHeightRange, rule.deadTopHeightRange);
    param.heightBottom = Draw(rule.birthBottomHeightRange, rule.deadBottomHeightRange);
    const RangeF angles = rule.isBirthAngleRange && rule.birthAngleRange ? *rule.birthAngleRange : RangeF{0, 360};
    param.rotate = EffectRandom::Draw(angles);
    param.rotateSpeed = Draw(rule.birthRotateSpeed, rule.deadRotateSpeed);
    param.fadeInFlg = rule.fadeInFlg;
    param.widthDir = Helper::GetIRandom() % 2 == 1 ? -1.0F : 1.0F;
    // This call takes no wind index, unlike those below, so a birth sets the arc length for the
    // whole mesh; windLengthRate 0.25 gives 90 degrees.
    m_primCircle.SetCircleAngle(rule.windLengthRate * kWhirlwindFullCircle);
    // Place, rotation and scale are handed over at birth, and Update does not pass them on again.
    m_primCircle.SetOffsetPos(i, m_pos);
    m_primCircle.SetOffsetRot(i, m_rot);
    m_primCircle.SetOffsetScl(i, m_scl);
    m_primCircle.SetUV(i, EffectRandom::Pick(rule.uv));
}

bool EffectWhirlwindBuilder::Request() {
    if (m_windCount < 0 || !m_rule || m_param.empty()) return false;
    const Rule& rule = *m_rule;
    int count = EffectRandom::BirthCount(rule.birthRate, m_windCount);
    // With nothing to bear the request still succeeds, but if no wind lives, the next Update kills
    // the effect again.
    if (count == 0) {
        m_isAlive = true;
        return true;
    }
    // Births beyond the free slots are dropped: with three of four winds alive, a count of 2 bears
    // one.
    for (int i = 0; i < m_windCount && count > 0; ++i) {
        if (m_param[i].lifeSpanRate > 0) continue;
        Bear(i);
        --count;
    }
    m_primCircle.SetReplaceYZFlg(rule.replaceYZFlg);
    m_primCircle.SetEnabled(true);
    m_isAlive = true;
    return true;
}

void EffectWhirlwindBuilder::Update() {
    if (!m_isAlive) return;
    const float dt = Time::Delta();
    bool anyAlive = false;
    for (int i = 0; i < m_windCount; ++i) {
        Param& param = m_param[i];
        if (param.lifeSpanRate <= 0) continue;
        param.lifeSpanRate -= dt / param.lifeSpanSec;
        if (param.lifeSpanRate <= 0) {
            // Done once, in the frame of death, since the check above skips the slot from then on.
            m_primCircle.Collapse(i);
            continue;
        }
        anyAlive = true;
        const float rate = param.lifeSpanRate;
        param.rotate = Wrapped(param.rotate + dt * param.rotateSpeed.GetReverseLerp(rate));
        const float rt = param.radiusTop.GetReverseLerp(rate);
        const float rb = param.radiusBottom.GetReverseLerp(rate);
        const float ht = param.heightTop.GetReverseLerp(rate);
        const float hb = param.heightBottom.GetReverseLerp(rate);
        const float h = param.width.GetReverseLerp(rate) * 0.5F;
        float fade = std::clamp(rate * kWhirlwindFadeOutShare, 0.0F, 1.0F);
        // Replaces the fade-out value, which is 1 at these rates; rate 0.94 gives 0.4.
        if (param.fadeInFlg && rate >= kFadeInEnd) fade = (1 - rate) / kFadeInShare;
        Color color = param.colorSet.GetReverseLerp(rate);
        color.a *= fade;
        m_primCircle.SetBaseAngle(i, param.rotate);
        // The arc's section is slanted, h each way in radius and height. With rb 2, hb 0 and h
        // 0.25 it runs from (1.75, −0.25) to (2.25, 0.25); widthDir −1 swaps the radii, so it
        // leans the other way.
        m_primCircle.SetRadiusIn(i, rb - h * param.widthDir);
        m_primCircle.SetRadiusOut(i, rb + h * param.widthDir);
        m_primCircle.SetHeightIn(i, hb - h);
        m_primCircle.SetHeightOut(i, hb + h);
        m_primCircle.SetWidthOffsetBottom(i, 0);
        // The radii and heights above are the bottom's, so the top's offsets are differences: rb 2
        // and rt 5 give 3.
        m_primCircle.SetWidthOffsetTop(i, rt - rb);
        m_primCircle.SetHeightOffsetBottom(i, 0);
        m_primCircle.SetHeightOffsetTop(i, ht - hb);
        m_primCircle.SetColorIn(i, color);
        m_primCircle.SetColorOut(i, color);
    }
    m_primCircle.Update();
    if (!anyAlive) Kill();
}

bool EffectWhirlwindBuilder::Kill() {
    if (!m_isAlive) return false;
    for (Param& param : m_param) param.lifeSpanRate = 0;
    m_primCircle.Minimize();
    m_primCircle.SetEnabled(false);
    m_isAlive = false;
    return true;
}

void ValidateWhirlwindRule(const EffectWhirlwindBuilder::Rule* rule, std::vector<std::string>& problems) {
    if (!rule) return (void)problems.emplace_back("m_rule is missing");
    if (rule->uv.empty() || rule->color.empty()) problems.emplace_back("m_rule needs a uv and a colour");
    // The range's ends may come in either order, so the smaller is tested; Update divides by the
    // life span drawn from it.
    if (!(std::min(rule->lifeSpanSec.min, rule->lifeSpanSec.max) > 0)) {
        problems.emplace_back("m_rule.lifeSpanSec must lie above 0");
    }
}

bool EffectWhirlwind::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_initParam);
}

void EffectWhirlwind::Pose() {
    m_builder.SetPos(Locator().Position());
    m_builder.SetRot(EulerOf(Locator()));
    // The builder takes the difference from a scale of 1, so an unscaled locator gives zero.
    m_builder.SetSclOffset(Locator().LocalScale() - Vector3(1));
    m_builder.SetColorScale(m_colorScale);
}

void EffectWhirlwind::ValidateBuilder(std::vector<std::string>& problems) const {
    ValidateWhirlwindRule(m_rule.get(), problems);
    if (m_initParam.m_windCount < 1 || m_initParam.m_windVertexCount < 2) {
        problems.emplace_back("m_initParam needs a wind and two vertices a wind");
    }
}

}  // namespace tw
