/*
 * Drives three effects by filling in the rules of smaller builders: lightning bolts between two
 * points, an instant flash of rays, ripple and particles, and an authentication mark with a core
 * and smoke. Each Construct makes the inner rules with the values that stay fixed, and each
 * Request derives sizes, speeds and lives from the effect's own rule before it starts the inner
 * builders. The lightning takes further requests while it runs; the other two refuse them until
 * they have ended. The components pass the template's values to the builders and report values
 * that would not work.
 */
#include "game/effects/composite/Effect2DDirection_Gacha.h"

#include <algorithm>
#include <cmath>

#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {
namespace {

/// A gacha bolt lives a random span from the first to the second, in seconds.
constexpr float kBoltShortest = 0.2F;
constexpr float kBoltLongest = 0.3F;
/// The authentication's core pops up from this share of its full size.
constexpr float kCoreStart = 0.25F;
// The core's full size, as a multiple of the rule's size.
constexpr float kCoreScale = 1.5F;

template <class List>
void NeedEntries(const List& list, const char* name, std::vector<std::string>& problems) {
    if (list.empty()) problems.emplace_back(fmt::format("m_rule.{} needs at least one entry", name));
}

/// The rule of screen particles that burst out of a point at once; a request fills in the sizes and speeds.
std::shared_ptr<EffectEasyParticleRule> BurstRule() {
    auto rule = std::make_shared<EffectEasyParticleRule>();
    rule->birthRate = 1;
    // A full turn, so that the burst spreads to all sides.
    rule->birthAngle = {-180, 180};
    rule->rotSpeed = RangeF{0, 0};
    rule->gravity = {0, 0};
    return rule;
}

}  // namespace

// The gacha lightning.

bool Effect2DDirection_GachaLightningBuilder::Construct(const EffectRenderers& effectRenderer, int lightningCount,
                                                        int lightningLineCount, int lightningJointCount) {
    if (effectRenderer.empty()) return false;
    // The values set here stay for the builder's life; Request writes the remaining ones into this
    // same rule.
    EffectStraightLightningBuilder::Rule& bolt = m_bolts.NewRule();
    bolt.isZigzagMove = true;
    bolt.startPointFixFlg = true;
    bolt.endPointFixFlg = true;
    bolt.bundleFlg = false;
    bolt.fadeFlg = true;
    bolt.flashWidthScale = 3;
    bolt.scrollUVSpeed = {0, 0};
    return m_bolts.Construct(effectRenderer, lightningCount, lightningLineCount, lightningJointCount);
}

bool Effect2DDirection_GachaLightningBuilder::Request() {
    if (!m_rule || !m_bolts.HasRule()) return false;
    const Rule& rule = *m_rule;
    EffectStraightLightningBuilder::Rule& bolt = m_bolts.Rule();
    if (!m_isAlive) {
        // The widths and lists reach the bolts only at the start of a cycle.
        const float w = rule.width;
        // A width of 2 gives bolts 1 to 2 wide, a zigzag of 0 to 4 and a move level of 0 to 3.2.
        bolt.widthRange = {w * 0.5F, w};
        bolt.zigzagRange = {0, w * 2};
        bolt.zigzagMoveLevel = {0, w * 1.6F};
        bolt.UV = rule.lightningUVRect;
        bolt.color = rule.lightningColor;
        bolt.flashColor = rule.flashColor;
    }
    // With no bolt free the request starts nothing, yet it still returns true and leaves the
    // effect alive.
    if (EffectStraightLightningBuilder* free = m_bolts.Free()) {
        // The angle runs from 0 to 2π but turns by degrees, so the ends scatter within a narrow fan.
        const float angle = Helper::GetDegreeRandom();
        const Vector3 along = Euler({0, angle, 0}) * Vector3(1, 0, 0);
        // Both ends move along the same direction, but each by its own share of its radius: an end
        // radius of 2 and a share of 0.5 shift the end point by 1.
        const float startShare = Helper::GetFRandom(0, 1);
        const float endShare = Helper::GetFRandom(0, 1);
        bolt.updateFrameTiming = Helper::GetFRandom(kBoltShortest, kBoltLongest);
        free->SetPos(m_startPos + along * (rule.startRadius * startShare),
                     m_endPos + along * (rule.endRadius * endShare));
        free->Request();
    }
    m_isAlive = true;
    return true;
}

DEFINE_COMPONENT(Effect2DDirection_GachaLightning) {
    SETTINGS(m_lightningCount, m_lightningLineCount, m_lightningJointCount, m_rule);
}

bool Effect2DDirection_GachaLightning::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_lightningCount, m_lightningLineCount,
                             m_lightningJointCount);
}

void Effect2DDirection_GachaLightning::ValidateBuilder(std::vector<std::string>& problems) const {
    if (m_lightningCount < 1 || m_lightningLineCount < 1) {
        problems.emplace_back("m_lightningCount and m_lightningLineCount must be at least 1");
    }
    // An odd joint count would leave the bolt's envelope negative at its last joint.
    if (m_lightningJointCount < 2 || m_lightningJointCount % 2 != 0) {
        problems.emplace_back("m_lightningJointCount must be even and at least 2");
    }
    // The list checks below read through the rule, so a missing one ends the validation here.
    if (!m_rule) return (void)problems.emplace_back("m_rule is missing");
    NeedEntries(m_rule->lightningUVRect, "lightningUVRect", problems);
    NeedEntries(m_rule->lightningColor, "lightningColor", problems);
}

// The instant flash.

bool Effect2DDirection_InstantFlashBuilder::Construct(const EffectRenderers& effectRenderer,
                                                      const InitParam& initParam) {
    if (effectRenderer.empty()) return false;
    // The three inner rules are kept as members because Request has to fill in their sizes, lives
    // and pictures later.
    m_rayRule = std::make_shared<ConcentrateRay2DRule>();
    m_rayRule->birthRate = 1;
    m_rayRule->rotateSpeed = {-20, 20};
    m_rayRule->uvSwapFlg = false;
    m_rayRule->fadeInFlg = false;
    m_rayRule->fadeInSpeed = 0.1F;
    if (!ConstructWithRule(m_ray, m_rayRule, effectRenderer, ConcentrateRayInitParam(initParam.m_rayCount, 0)))
        return false;

    m_rippleRule = std::make_shared<RippleRule>();
    m_rippleRule->moveType = EffectHelper::MOVE_TYPE::NORMAL;
    m_rippleRule->birthRate = 1;
    m_rippleRule->fadeInFlg = false;
    if (!ConstructWithRule(m_ripple, m_rippleRule, effectRenderer, RippleInitParam(1))) return false;

    m_particleRule = BurstRule();
    EasyParticle::InitParam pool;
    pool.m_particleCount = initParam.m_particleCount;
    return ConstructWithRule(m_particle, m_particleRule, effectRenderer, pool);
}

// Starts rays, ripple and particles together from one size and one life. Each inner rule and
// centre is set before its builder's Request, so that the new cycle starts from these values and
// not from those of the last one.
bool Effect2DDirection_InstantFlashBuilder::Request() {
    if (m_isAlive || !m_rule || !m_rayRule) return false;
    const float s = m_rule->size, life = m_rule->lifeSpanSec;

    EffectEasyParticleRule& particle = *m_particleRule;
    particle.birthRadius = {0, 0};
    // About 0.3 of the size, give or take a fifth: size 10 gives 2.4 to 3.6. Birth and dead values
    // share the range, so the particles have no general trend to grow or shrink.
    particle.birthWidth = particle.deadWidth = particle.birthHeight =
        particle.deadHeight = {s * 0.3F * 0.8F, s * 0.3F * 1.2F};
    // Size over life, so that a longer life means slower particles and not a wider burst. Size 10
    // and life 0.5 give speeds of 40 to 80, before the acceleration acts.
    particle.velocty = {2 * s / life, 4 * s / life};
    particle.accelerationRate = {-1, -1};
    particle.lifeSpanSec = {0.8F * life, life};
    particle.UV = m_rule->particleUVRect;
    particle.color = m_rule->particleColor;
    m_particle.SetCenterPos(m_pos);
    m_particle.Request();

    RippleRule& ripple = *m_rippleRule;
    ripple.birthRadius = {0, 0};
    // The ripple spreads from the centre to twice the size over exactly the flash's life.
    ripple.deadRadius = {2 * s, 2 * s};
    ripple.lifeSpanSec = {life, life};
    ripple.uv = m_rule->rippleUVRect;
    ripple.color = m_rule->rippleColor;
    m_ripple.SetPos(m_pos);
    m_ripple.Request();

    // A negative inner radius starts each ray a little beyond the centre, so that it passes through it.
    ConcentrateRay2DRule& ray = *m_rayRule;
    ray.insideRadiusRange = {s * -0.25F * 0.8F, s * -0.25F * 1.2F};
    // For size 10 the outer ends lie 8 to 12 from the centre, and the inner radii lie between -2
    // and -3.
    ray.outsideRadiusRange = {s * 0.8F, s * 1.2F};
    // Both ends get the same fixed width, half the size, so a ray does not taper.
    ray.insideWidthRange = {s * 0.5F, s * 0.5F};
    ray.outsideWidthRange = {s * 0.5F, s * 0.5F};
    ray.lifeSpanSec = {life, life};
    ray.uv = m_rule->rayUVRect;
    ray.color = m_rule->rayColor;
    m_ray.SetCenterPos(m_pos);
    m_ray.Request();

    m_isAlive = true;
    return true;
}

DEFINE_COMPONENT(Effect2DDirection_InstantFlash) {
    SETTINGS(m_initParam, m_rule);
}

// The alive test comes first, so a request during a running flash never reaches the base, which
// would read the locators again.
bool Effect2DDirection_InstantFlash::Request() {
    return !IsAlive() && CompositeEffect::Request();
}

bool Effect2DDirection_InstantFlash::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_initParam);
}

void Effect2DDirection_InstantFlash::ValidateBuilder(std::vector<std::string>& problems) const {
    if (m_initParam.m_rayCount < 1 || m_initParam.m_particleCount < 1) {
        problems.emplace_back("m_initParam needs at least one ray and one particle");
    }
    if (!m_rule) return (void)problems.emplace_back("m_rule is missing");
    // The particles' speeds are divided by the life.
    if (!(m_rule->lifeSpanSec > 0)) problems.emplace_back("m_rule.lifeSpanSec must be above 0");
    NeedEntries(m_rule->rayUVRect, "rayUVRect", problems);
    NeedEntries(m_rule->rayColor, "rayColor", problems);
    NeedEntries(m_rule->rippleUVRect, "rippleUVRect", problems);
    NeedEntries(m_rule->rippleColor, "rippleColor", problems);
    NeedEntries(m_rule->particleUVRect, "particleUVRect", problems);
    NeedEntries(m_rule->particleColor, "particleColor", problems);
}

// The authentication.

bool Effect2DDirection_AuthenticationBuilder::Construct(const EffectRenderers& effectRenderer_Decal,
                                                        const EffectRenderers& effectRenderer_Additive,
                                                        const InitParam& initParam) {
    if (effectRenderer_Decal.empty() || effectRenderer_Additive.empty()) return false;
    // Core and smoke are each drawn through both sets, decal renderers first. When the object has
    // a single renderer, FindRendererSets puts it in both sets, and it stands in this list twice.
    EffectRenderers both = effectRenderer_Decal;
    both.insert(both.end(), effectRenderer_Additive.begin(), effectRenderer_Additive.end());
    if (!m_core.Construct(both, 1)) return false;
    m_smokeRule = BurstRule();
    EasyParticle::InitParam pool;
    pool.m_particleCount = initParam.m_smokeCount;
    return ConstructWithRule(m_smoke, m_smokeRule, both, pool);
}

// Starts the smoke burst and the core together; refused while a cycle runs or without a rule.
bool Effect2DDirection_AuthenticationBuilder::Request() {
    if (m_isAlive || !m_rule || !m_smokeRule) return false;
    const Rule& rule = *m_rule;
    const float s = rule.size, life = rule.baseLifeSpanSec;
    EffectEasyParticleRule& smoke = *m_smokeRule;
    // For size 2 the smoke is born up to 1 from the centre, 1 to 2 wide, and grows to between 2
    // and 3.
    smoke.birthRadius = {0, 0.5F * s};
    smoke.birthWidth = {0.5F * s, s};
    smoke.deadWidth = {s, 1.5F * s};
    smoke.birthHeight = {0.5F * s, s};
    smoke.deadHeight = {s, 1.5F * s};
    smoke.velocty = {2.5F * s, 5 * s};
    smoke.accelerationRate = {-10, -10};
    // Some smoke can live up to a quarter longer than the core, which is why Update waits for both
    // before it ends the effect.
    smoke.lifeSpanSec = {0.75F * life, 1.25F * life};
    smoke.UV = rule.smokeUVRect;
    smoke.color = rule.smokeColor;
    m_smoke.SetCenterPos(m_pos);
    m_smoke.Request();

    // Update counts this down to 0 over baseLifeSpanSec; the core's colour, fade and size all
    // follow from it.
    m_lifeSpanRate = 1;
    m_core.SetCenter(m_pos);
    m_core.SetUV(0, rule.coreUVRect);
    m_core.SetEnabled(true);
    m_isAlive = true;
    return true;
}

// Draws the core from the current rate, then lowers the rate and steps the smoke. The first update
// after a request therefore shows the core at rate 1, its starting size.
void Effect2DDirection_AuthenticationBuilder::Update() {
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    const float rate = m_lifeSpanRate;
    // The rate goes on falling below 0 while smoke is still in the air, so it is clamped for the
    // colour lookup.
    Color colour = rule.coreColor.GetReverseLerp(std::clamp(rate, 0.0F, 1.0F));
    colour.a *= std::min(1.0F, 3 * rate);
    // r to the sixteenth falls steeply, so the core is near its full size after a tenth of its life.
    const float grown = 1 - std::pow(rate, 16.0F);
    // For a rule size of 1 the core starts at 0.25 * 1.5 = 0.375. At rate 0.9, grown is about 0.81
    // and the size about 1.29; at rate 0 it reaches the full 1.5.
    const float size = (grown * (1 - kCoreStart) + kCoreStart) * (kCoreScale * rule.size);
    m_core.SetWidth(0, size);
    m_core.SetHeight(0, size);
    m_core.SetColor(0, colour);
    m_core.Update();
    m_lifeSpanRate = rate - EffectHelper::GetRateDelta(rule.baseLifeSpanSec);
    m_smoke.Update();
    // Tested after the smoke's own update, so the effect ends in the same step in which the last
    // of core and smoke runs out.
    if (m_lifeSpanRate <= 0 && !m_smoke.IsAlive()) Kill();
}

// Ends core and smoke at once, including smoke still in flight. Returns false when nothing was
// running, so a repeated call changes nothing.
bool Effect2DDirection_AuthenticationBuilder::Kill() {
    if (!m_isAlive) return false;
    m_core.Minimize();
    m_core.SetEnabled(false);
    m_smoke.Kill();
    m_lifeSpanRate = 0;
    m_isAlive = false;
    return true;
}

void Effect2DDirection_AuthenticationBuilder::Dest() {
    m_core.Dest();
    m_smoke.Dest();
}

DEFINE_COMPONENT(Effect2DDirection_Authentication) {
    SETTINGS(m_materialDecal, m_materialDecalAdd, m_initParam, m_rule);
}

// Tested before the base request, so a running mark is left where it is.
bool Effect2DDirection_Authentication::Request() {
    return !IsAlive() && CompositeEffect::Request();
}

// Leaves the given renderers aside, because the builder needs two sets; it fails when either set
// is empty.
bool Effect2DDirection_Authentication::ConstructBuilder(const EffectRenderers&) {
    const RendererSets sets = FindRendererSets(m_materialDecal, m_materialDecalAdd);
    if (!sets.complete() || !m_builder.Construct(sets.decal, sets.additive, m_initParam)) return false;
    // Until a rule is set here, the builder's Request returns false.
    m_builder.SetRule(m_rule);
    return true;
}

void Effect2DDirection_Authentication::ValidateBuilder(std::vector<std::string>& problems) const {
    // The materials and the smoke count do not depend on the rule, so their problems are reported
    // even when the rule is missing.
    ValidateMaterials(m_materialDecal, problems);
    ValidateMaterials(m_materialDecalAdd, problems);
    if (m_initParam.m_smokeCount < 1) problems.emplace_back("m_initParam.m_smokeCount must be at least 1");
    if (!m_rule) return (void)problems.emplace_back("m_rule is missing");
    if (!(m_rule->baseLifeSpanSec > 0)) problems.emplace_back("m_rule.baseLifeSpanSec must be above 0");
    NeedEntries(m_rule->smokeUVRect, "smokeUVRect", problems);
    NeedEntries(m_rule->smokeColor, "smokeColor", problems);
}

}  // namespace tw
