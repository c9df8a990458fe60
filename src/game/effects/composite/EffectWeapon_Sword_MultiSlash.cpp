/*
 * Plays two weapon hits at one point, the sword's arcs and the lance's lines, both turned to the
 * camera and both sharing the same kind of hit mark. Each builder's first request copies looks
 * from its rule and sets m_isAlive; further requests keep the parts going, and Update() calls
 * Kill() once they have all ended, so that the next request reads the rule afresh. The sword draws
 * new random shapes for each arc that has ended, while the lance fixes its geometry for the whole
 * cycle. The components pass on the locator's position and check the settings.
 */
#include "game/effects/composite/EffectWeapon_Sword_MultiSlash.h"

#include "engine/render/Camera.h"
#include "game/core/Helper.h"
#include "game/effects/composite/EffectParts.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {
namespace {

/// What every hit mark's rule must give.
void ValidateHitmark(float lifeSpanSec, const std::vector<ColorSet>& color,
                     const std::vector<std::shared_ptr<UVRect>>& uv, std::vector<std::string>& problems) {
    if (color.empty() || uv.empty()) problems.emplace_back("m_rule needs hit mark pictures and colours");
    // Written as a negation so that a NaN is reported as well.
    if (!(lifeSpanSec > 0)) problems.emplace_back("m_rule.hitmarkLifeSpanSec must be above 0");
}

}  // namespace

bool WeaponHitmark::Construct(const EffectRenderers& renderers) {
    SmokeTracerRule& rule = *m_hitmarkRule;
    // Stand-by values until Prepare() fills in the size-dependent ones; the rotation and fade
    // settings here are not touched again.
    rule.birthRadius = rule.speed = RangeF::zero;
    rule.rotSpeed.reset();
    rule.notFadeFlg = true;
    return ConstructWithRule(m_hitmark, m_hitmarkRule, renderers, EffectSmokeTracerBuilder::InitParam(1));
}

void WeaponHitmark::Prepare(float size, float lifeSpanSec, const std::vector<ColorSet>& color,
                            const std::vector<std::shared_ptr<UVRect>>& uv) {
    SmokeTracerRule& rule = *m_hitmarkRule;
    // The mark roughly doubles over its life and is born slightly off centre. A size of 2 gives a
    // birth size of 0.8 to 1.2, a final size of 1.6 to 2.4 and an offset of up to 0.4.
    rule.birthRadius = {0, 0.2f * size};
    rule.birthSize = {size * 0.5f * 0.8f, size * 0.5f * 1.2f};
    rule.deadSize = {0.8f * size, 1.2f * size};
    rule.lifeSpanSec = lifeSpanSec;
    rule.color = color;
    rule.UV = uv;
}

bool EffectWeapon_Sword_MultiSlash_Builder::Construct(const EffectRenderers& effectRenderer, int slashCount,
                                                      int slashVertexCount) {
    if (effectRenderer.empty() || !m_hitmark.Construct(effectRenderer)) return false;
    m_slashCount = std::max(slashCount, 0);
    // Both lists are emptied together because a slash and its rule are matched by index.
    m_slash.clear();
    m_slashRule.clear();
    for (int i = 0; i < m_slashCount; ++i) {
        // Each arc has a rule of its own, since Request() gives each a different shape and
        // restarts them at different times.
        auto& rule = *m_slashRule.emplace_back(std::make_shared<EffectSlashCrossBuilder::Rule>());
        // The arc sweeps 240 degrees, from -30 to 210.
        rule.birthAngle = -30;
        rule.deadAngle = 210;
        rule.color = rule.crossColor = Color::White();
        rule.type = EffectSlashCrossBuilder::CROSS_TYPE::X;
        rule.uvLoopDirR = false;
        // Only a starting value: Request() sets the life span before it starts the arc.
        rule.lifeSpanSec = 0;
        auto& slash = *m_slash.emplace_back(std::make_unique<EffectSlashCrossBuilder>());
        if (!slash.Construct(effectRenderer, SlashInitParam(1, slashVertexCount))) return false;
        slash.SetRule(m_slashRule.back());
    }
    m_constructed = true;
    return true;
}

void EffectWeapon_Sword_MultiSlash_Builder::SetPos(float x, float y, float z) {
    m_pos = {x, y, z};
    m_hitmark.Builder().SetPos(m_pos);
    for (const auto& slash : m_slash) slash->SetPos(m_pos);
}

bool EffectWeapon_Sword_MultiSlash_Builder::Request() {
    if (!m_constructed || !m_rule) return false;
    const Rule& rule = *m_rule;
    if (!m_isAlive) {
        // Checked before anything is changed, so a first request without a camera leaves the
        // builder idle.
        if (!EffectHelper::GetNowCamera()) return false;
        m_hitmark.Prepare(rule.hitmarkSize, rule.hitmarkLifeSpanSec, rule.hitmarkColor, rule.hitmarkUVRect);
        // Halfway between the slash colour and white: a channel of 0.2 becomes 0.6.
        const Color cross = (Color::White() + rule.slashColor) * 0.5f;
        for (const auto& slash : m_slashRule) {
            slash->color = rule.slashColor;
            slash->UV = rule.slashUVRect;
            slash->crossColor = cross;
        }
    }
    m_hitmark.Builder().Request();
    for (int i = 0; i < m_slashCount; ++i) {
        EffectSlashCrossBuilder& slash = *m_slash[i];
        // A running arc is left alone, so repeated requests restart each arc only when it has
        // ended.
        if (slash.IsAlive()) continue;
        const Ref<Camera> camera = EffectHelper::GetNowCamera();
        // The camera can also be gone while the effect is alive. The hit mark has been requested
        // by then, and arcs later in the list are not restarted.
        if (!camera) return false;
        EffectSlashCrossBuilder::Rule& arc = *m_slashRule[i];
        Quaternion facing = LookRotation(camera->Object()->Position() - m_pos);
        // One factor scales both radii and the width, so an arc keeps its proportions: at 1.1 a
        // slashRadius of 2 gives an outer radius of 2.2 and an inner one of 1.1. The heights and
        // offsets are drawn separately, which varies the shape.
        const float f = Helper::GetFRandom(0.9f, 1.1f);
        arc.radiusIn = f * rule.slashRadius * 0.5f;
        arc.radiusOut = f * rule.slashRadius;
        arc.heightIn = Helper::GetFRandom(-0.5f, 0.5f) * rule.slashWidth;
        arc.heightOut = Helper::GetFRandom(-0.5f, 0.5f) * rule.slashWidth;
        arc.heightOffsetBottom = Helper::GetFRandom(-0.5f, 0.5f) * rule.slashRadius;
        arc.heightOffsetTop = Helper::GetFRandom(-0.5f, 0.5f) * rule.slashRadius;
        arc.widthOffsetBottom = 0;
        arc.widthOffsetTop = Helper::GetFRandom(0, 0.75f) * rule.slashRadius;
        arc.width = f * rule.slashWidth;
        // Lives differ by up to a quarter, so arcs that start together drift apart and don't all
        // restart at once.
        arc.lifeSpanSec = Helper::GetFRandom(1, 1.25f) * rule.slashLifeSpanSec;
        // Below 2π and taken as degrees: an arc rolls by a few degrees at most.
        const float roll = Helper::GetFRandom(0, 6.2831855f);
        // The rightmost turn acts first: the arc is stood up by its fixed quarter turns, then
        // rolled, then faced to the camera. In another order the roll would no longer be about the
        // view axis.
        facing = facing * Euler({0, 0, roll}) * Euler({0, 90, 90});
        slash.SetRot(ToEuler(facing));
        slash.Request();
    }
    m_isAlive = true;
    return true;
}

void EffectWeapon_Sword_MultiSlash_Builder::Update() {
    if (!m_isAlive) return;
    m_hitmark.Builder().Update();
    int living = m_hitmark.Builder().IsAlive() ? 1 : 0;
    for (const auto& slash : m_slash) {
        slash->Update();
        if (slash->IsAlive()) ++living;
    }
    // Kill() clears m_isAlive, which makes the next request take the colours, the picture and the
    // hit mark from the rule again.
    if (living == 0) Kill();
}

bool EffectWeapon_Sword_MultiSlash_Builder::Kill() {
    if (!m_isAlive) return false;
    m_hitmark.Builder().Kill();
    for (const auto& slash : m_slash) slash->Kill();
    m_isAlive = false;
    return true;
}

void EffectWeapon_Sword_MultiSlash_Builder::Dest() {
    m_hitmark.Builder().Dest();
    for (const auto& slash : m_slash) slash->Dest();
}

DEFINE_COMPONENT(EffectWeapon_Sword_MultiSlash) {
    SETTINGS(m_slashCount, m_slashVertexCount, m_rule);
}

bool EffectWeapon_Sword_MultiSlash::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_slashCount, m_slashVertexCount);
}

void EffectWeapon_Sword_MultiSlash::Pose() {
    const Vector3 pos = LocatorPos(0);
    m_builder.SetPos(pos.x, pos.y, pos.z);
}

void EffectWeapon_Sword_MultiSlash::ValidateBuilder(std::vector<std::string>& problems) const {
    // Returns at once, as the checks below read through m_rule.
    if (!m_rule) {
        problems.emplace_back("m_rule is missing");
        return;
    }
    ValidateHitmark(m_rule->hitmarkLifeSpanSec, m_rule->hitmarkColor, m_rule->hitmarkUVRect, problems);
    if (!m_rule->slashUVRect) problems.emplace_back("m_rule needs a slash picture");
}

bool EffectWeapon_Lance_RapidThrust_Builder::Construct(const EffectRenderers& effectRenderer, int lineCount) {
    if (effectRenderer.empty() || !m_hitmark.Construct(effectRenderer)) return false;
    SparkLineRule& line = *m_lineRule;
    // The birth rate and angle are replaced on the first request; the zeros below stay. Without
    // spread, gravity or acceleration, a line's speed times its life is exactly the distance it
    // covers, which Request() relies on.
    line.birthRate = 1;
    line.birthRotRange = Both(30);
    line.velocityDif = line.gravity = RangeF::zero;
    line.accelerationRate = 0;
    if (!ConstructWithRule(m_line, m_lineRule, effectRenderer, SparkLineInitParam(lineCount))) return false;
    m_constructed = true;
    return true;
}

void EffectWeapon_Lance_RapidThrust_Builder::SetPos(float x, float y, float z) {
    m_pos = {x, y, z};
    m_hitmark.Builder().SetPos(m_pos);
    m_line.SetPos(m_pos);
}

bool EffectWeapon_Lance_RapidThrust_Builder::Request() {
    if (!m_constructed || !m_rule) return false;
    const Rule& rule = *m_rule;
    // Camera distance and facing are taken once per cycle. Later requests need no camera and keep
    // the same cone even if the camera moves, until Kill() ends the cycle.
    if (!m_isAlive) {
        const Ref<Camera> camera = EffectHelper::GetNowCamera();
        if (!camera) return false;
        const Vector3 eye = camera->Object()->Position();
        const float d = glm::distance(m_pos, eye);
        const Vector3 facing = ToEuler(LookRotation(eye - m_pos));
        m_hitmark.Prepare(rule.hitmarkSize, rule.hitmarkLifeSpanSec, rule.hitmarkColor, rule.hitmarkUVRect);
        SparkLineRule& line = *m_lineRule;
        line.birthRate = rule.lineBirthRate;
        line.birthRadiusRange = Both(d);
        // The rule holds the full opening, and half of it goes to each side: 60 gives 30 degrees
        // from the axis.
        line.birthRotRange = Both(rule.lineBirthAngle * 0.5f);
        line.width = Both(rule.lineWidth);
        // Lines are born at the camera's distance and move inwards so as to arrive just as their
        // life ends. At a distance of 6 and a life of 0.5 seconds the velocity is -12, and 6 - 12
        // * 0.5 = 0.
        line.velocity = Both(-d / rule.lineLifeSpanSec);
        line.lifeSpanSec = Both(rule.lineLifeSpanSec);
        line.uv = rule.lineUVRect;
        line.color = rule.lineColor;
        m_line.SetRot(facing);
    }
    m_hitmark.Builder().Request();
    m_line.Request();
    m_isAlive = true;
    return true;
}

void EffectWeapon_Lance_RapidThrust_Builder::Update() {
    if (!m_isAlive) return;
    m_hitmark.Builder().Update();
    m_line.Update();
    // Both parts must have ended, so whichever of mark and lines lasts longer sets the length of
    // the cycle.
    if (!m_hitmark.Builder().IsAlive() && !m_line.IsAlive()) Kill();
}

bool EffectWeapon_Lance_RapidThrust_Builder::Kill() {
    if (!m_isAlive) return false;
    m_hitmark.Builder().Kill();
    m_line.Kill();
    m_isAlive = false;
    return true;
}

void EffectWeapon_Lance_RapidThrust_Builder::Dest() {
    m_hitmark.Builder().Dest();
    m_line.Dest();
}

DEFINE_COMPONENT(EffectWeapon_Lance_RapidThrust) {
    SETTINGS(m_lineCount, m_rule);
}

bool EffectWeapon_Lance_RapidThrust::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_lineCount);
}

void EffectWeapon_Lance_RapidThrust::Pose() {
    const Vector3 pos = LocatorPos(0);
    m_builder.SetPos(pos.x, pos.y, pos.z);
}

void EffectWeapon_Lance_RapidThrust::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) {
        problems.emplace_back("m_rule is missing");
        return;
    }
    ValidateHitmark(m_rule->hitmarkLifeSpanSec, m_rule->hitmarkColor, m_rule->hitmarkUVRect, problems);
    if (m_rule->lineUVRect.empty() || m_rule->lineColor.empty()) {
        problems.emplace_back("m_rule needs line pictures and colours");
    }
    // m_lineCount starts at 0, so a component whose count was never set is reported here.
    if (m_lineCount < 1) problems.emplace_back("m_lineCount must be at least 1");
}

}  // namespace tw
