/*
 * Plays a one-shot blast from four parts that run side by side: core, burst smoke, sonic ring and
 * ground shockwave. Construct fills in the rule fields that stay fixed and builds the parts.
 * Request then writes the sizes, lifespans, pictures and colours into those same rule objects,
 * places the parts and starts them. The component at the end finds the two renderer sets, hands
 * its rule to the builder and passes on the locator's position, which the next Request uses.
 */
#include "game/effects/composite/EffectWeapon_BarrelBurst.h"

#include "game/effects/composite/EffectParts.h"
#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {
namespace {

/// The yellow that the shockwave's rim leans to.
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};

// Twenty percent either way, so 2 gives 1.6 to 2.4 and 0 stays 0.
RangeF Spread(float value) {
    return {value * 0.8f, value * 1.2f};
}

}  // namespace

bool EffectWeapon_BarrelBurst_Builder::Construct(const EffectRenderers& effectRendererDecal,
                                                 const EffectRenderers& effectRendererDecalAdd, int coreCount,
                                                 int burstSmokeCount) {
    if (effectRendererDecal.empty() || effectRendererDecalAdd.empty()) return false;
    EffectEasyParticleRule& core = *m_coreRule;
    core.birthRate = 1;
    core.birthRadius = RangeF::zero;
    core.birthRadiusScale = Vector3(1);
    core.birthAngle = {-180, 180};
    core.velocty = core.gravity = core.accelerationRate = RangeF::zero;
    core.rotSpeed = RangeF::zero;
    core.isBlink = false;
    EasyParticle::InitParam pool;
    pool.m_particleCount = coreCount;
    if (!ConstructWithRule(m_core, m_coreRule, effectRendererDecal, pool)) return false;

    m_burstRule->gravity = RangeF::zero;
    if (!ConstructWithRule(m_burst, m_burstRule, effectRendererDecalAdd,
                           EffectBaseBurstBuilder::InitParam(burstSmokeCount)))
        return false;

    EffectBillboardRippleBuilder::Rule& sonic = *m_sonicRule;
    sonic.moveType = EffectHelper::MOVE_TYPE::NORMAL;
    sonic.birthRate = 1;
    // One slot each, because Request assigns uv[0] and color[0] in place; empty vectors would be
    // indexed out of bounds there.
    sonic.uv = {std::make_shared<UVRect>()};
    sonic.color = {ColorSet{}};
    sonic.fadeInFlg = true;
    if (!ConstructWithRule(m_sonic, m_sonicRule, effectRendererDecalAdd, RippleInitParam(1))) return false;

    EffectImpactShockwaveBuilder::Rule& impact = *m_impactRule;
    impact.baseSize = 0;
    impact.aspectRate = 1;
    impact.lifeSpanSec = 0;
    impact.moveType = EffectImpactShockwaveBuilder::MOVE_TYPE::SMALL_OUT;
    if (!ConstructWithRule(m_impact, m_impactRule, effectRendererDecalAdd, EffectImpactShockwaveBuilder::InitParam(10)))
        return false;
    // Set last, so a first build that stops at a failed part leaves Request refusing.
    m_constructed = true;
    return true;
}

bool EffectWeapon_BarrelBurst_Builder::Request() {
    // Refusing while alive also keeps the shared rules from being rewritten under a blast in
    // progress.
    if (m_isAlive || !m_constructed || !m_rule) return false;
    const Rule& rule = *m_rule;
    const float size = rule.size;
    EffectEasyParticleRule& core = *m_coreRule;
    // With size 2 the core starts at 0.8 to 1.2 and ends at 1.6 to 2.4.
    core.birthWidth = core.birthHeight = Spread(size * 0.5f);
    core.deadWidth = core.deadHeight = Spread(size);
    core.lifeSpanSec = Both(rule.lifeSpanSec);
    core.color = rule.coreColor;
    core.UV = rule.coreUVRect;

    EffectBaseBurstBuilder::Rule& burst = *m_burstRule;
    burst.baseRadius = Spread(size);
    burst.birthSmokeSize = Spread(size * 0.25f);
    burst.deadSmokeSize = Spread(size * 0.5f);
    burst.lifeSpanSec = Both(rule.lifeSpanSec);
    burst.UV = rule.burstUVRect;
    burst.color = rule.burstColor;

    EffectBillboardRippleBuilder::Rule& sonic = *m_sonicRule;
    // Exact values here, without the spread of the core and smoke: size 2 and a lifespan of 1 take
    // the ring from radius 0.5 to 4 in 0.5 seconds.
    sonic.birthRadius = Both(size * 0.25f);
    sonic.deadRadius = Both(size * 2);
    sonic.lifeSpanSec = Both(rule.lifeSpanSec * 0.5f);
    sonic.uv[0] = rule.sonicUVRect;
    sonic.color[0] = ColorSet{rule.sonicColor, rule.sonicColor};

    EffectImpactShockwaveBuilder::Rule& impact = *m_impactRule;
    impact.baseSize = size;
    impact.aspectRate = 1;
    impact.lifeSpanSec = rule.lifeSpanSec * 0.5f;
    impact.uv = rule.impactUVRect;
    impact.uvRepeatCount = rule.impactUVRectRepeatCount;
    impact.centerColor = rule.impactColor;
    const Color& c = rule.impactColor;
    // Halfway from the centre colour to yellow with the alpha kept: a pure blue centre gives a rim
    // of about (0.5, 0.46, 0.51).
    impact.outColor = {(c.r + kYellow.r) * 0.5f, (c.g + kYellow.g) * 0.5f, (c.b + kYellow.b) * 0.5f, c.a};

    m_core.SetCenterPos(m_pos);
    m_core.Request();
    m_burst.SetPos(m_pos);
    m_burst.Request();
    m_sonic.SetPos(m_pos);
    m_sonic.Request();
    // Only x and z follow the blast; the height is the ground's, and the quarter turn about x lays
    // the ring flat.
    m_impact.SetPos({m_pos.x, m_groundHeight, m_pos.z});
    m_impact.SetRot({-90, 0, 0});
    m_impact.Request();
    m_isAlive = true;
    return true;
}

DEFINE_COMPONENT(EffectWeapon_BarrelBurst) {
    SETTINGS(m_materialDecal, m_materialDecalAdd, m_coreCount, m_burstSmokeCount, m_rule);
}

// The renderers passed in go unused, since the parts need two sets, found here from the two
// material lists.
bool EffectWeapon_BarrelBurst::ConstructBuilder(const EffectRenderers&) {
    const RendererSets sets = FindRendererSets(m_materialDecal, m_materialDecalAdd);
    if (!sets.complete() || !m_builder.Construct(sets.decal, sets.additive, m_coreCount, m_burstSmokeCount)) {
        return false;
    }
    m_builder.SetRule(m_rule);
    return true;
}

void EffectWeapon_BarrelBurst::Pose() {
    const Vector3 pos = LocatorPos(0);
    m_builder.SetPos(pos.x, pos.y, pos.z, 0);
}

void EffectWeapon_BarrelBurst::ValidateBuilder(std::vector<std::string>& problems) const {
    ValidateMaterials(m_materialDecal, problems);
    ValidateMaterials(m_materialDecalAdd, problems);
    // Returns early because the checks below read through m_rule.
    if (!m_rule) {
        problems.emplace_back("m_rule is missing");
        return;
    }
    const Rule& rule = *m_rule;
    if (rule.coreColor.empty() || rule.coreUVRect.empty() || rule.burstColor.empty() || rule.burstUVRect.empty() ||
        !rule.sonicUVRect || !rule.impactUVRect) {
        problems.emplace_back("m_rule needs pictures and colours for the core, the smoke and both rings");
    }
    if (m_coreCount < 1 || m_burstSmokeCount < 1) problems.emplace_back("a core particle and a puff at least");
}

}  // namespace tw
