/*
 * Pairs a short bolt with a second part, a ripple for the launch and a burst of particles for the
 * strike. Construct gives each part a rule with the fixed settings and keeps a pointer to it;
 * Request then writes the sizes, colours and pictures into those rules, places the parts and
 * starts them together. The helpers at the top hold what both bolts have in common, while each
 * builder turns its second part by the current camera.
 */
#include "game/effects/composite/EffectEnemy_Chimera_Lightning.h"

#include "engine/render/Camera.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {
namespace {

/// The bolt of either family: a fixed shape between its two ends that wriggles for 0.3 seconds and fades out.
std::shared_ptr<EffectStraightLightningBuilder::Rule> BoltRule() {
    auto rule = std::make_shared<EffectStraightLightningBuilder::Rule>();
    rule->updateFrameTiming = 0.3f;
    rule->isZigzagMove = true;
    rule->startPointFixFlg = true;
    rule->endPointFixFlg = true;
    rule->bundleFlg = true;
    rule->fadeFlg = true;
    rule->flashWidthScale = 3;
    rule->scrollUVSpeed = {0, 0};
    return rule;
}

/// What a request writes into the bolt's rule, from the width of the family's rule.
template <class FamilyRule>
void FillBolt(EffectStraightLightningBuilder::Rule& bolt, const FamilyRule& rule) {
    // All three ranges grow with the width, so a bolt keeps its look at any size: a width of 2
    // gives widths of 1 to 2, zigzags of 0 to 4 and moves of 0 to 2.
    const float w = rule.width;
    bolt.widthRange = {w * 0.5f, w};
    bolt.zigzagRange = {w * 0, w * 2};
    bolt.zigzagMoveLevel = {w * 0, w};
    bolt.UV = rule.lightningUVRect;
    bolt.color = rule.lightningColor;
    bolt.flashColor = rule.flashColor;
}

bool ConstructBolt(EffectStraightLightningBuilder& bolt, std::shared_ptr<EffectStraightLightningBuilder::Rule>& rule,
                   const EffectRenderers& renderers, int lineCount, int jointCount) {
    // The caller keeps this pointer as well as the bolt, because FillBolt writes through it at
    // each accepted request.
    rule = BoltRule();
    if (!bolt.Construct(renderers, {lineCount, jointCount, true})) return false;
    bolt.SetRule(rule);
    return true;
}

}  // namespace

bool EffectEnemy_Chimera_LightningLaunch_Builder::Construct(const EffectRenderers& effectRenderer,
                                                            int lightningLineCount, int lightningJointCount) {
    if (effectRenderer.empty()) return false;
    if (!ConstructBolt(m_lightning, m_lightningRule, effectRenderer, lightningLineCount, lightningJointCount))
        return false;

    m_rippleRule = std::make_shared<BulgeRippleRule>();
    BulgeRippleRule& ripple = *m_rippleRule;
    ripple.moveType = EffectHelper::MOVE_TYPE::NORMAL;
    ripple.birthRate = 1;
    ripple.birthRadius = {0, 0};
    // Only a starting value; Request sets the radius that the ripple opens to.
    ripple.deadRadius = {0, 0};
    ripple.birthHeight = {0, 0};
    ripple.deadHeight = {0, 0};
    // As long as the bolt's 0.3 seconds, so that ripple and bolt end together.
    ripple.lifeSpanSec = {0.3f, 0.3f};
    // Picture and colour lists get exactly one entry each here, because Request assigns to index 0
    // without checking the size.
    ripple.uv = {std::make_shared<UVRect>()};
    ripple.color = {ColorSet{}};
    ripple.fadeInFlg = false;
    return ConstructWithRule(m_ripple, m_rippleRule, effectRenderer, RippleInitParam(1));
}

bool EffectEnemy_Chimera_LightningLaunch_Builder::Request() {
    // m_lightningRule is null until Construct has run, so this also refuses a request that comes
    // too early.
    if (m_isAlive || !m_rule || !m_lightningRule) return false;
    const Ref<Camera> camera = EffectHelper::GetNowCamera();
    // Checked before anything is written, so a request refused for want of a camera leaves the
    // rules and parts as they were.
    if (!camera) return false;
    const Rule& rule = *m_rule;
    // Looks from the effect's position to the camera, then tilts by 30 degrees about the x axis of
    // that view. It is worked out once for each run, so a camera that moves later does not change
    // this angle.
    const Vector3 facing = ToEuler(LookRotation(camera->Object()->Position() - m_pos) * Euler({30, 0, 0}));

    FillBolt(*m_lightningRule, rule);
    // The bolt starts at the position and ends along the rotated up axis: with no rotation and a
    // length of 10 it ends 10 straight above.
    m_lightning.SetPos(m_pos, m_pos + (Euler(m_rot) * Vector3(0, 1, 0)) * rule.length);
    m_lightning.Request();

    // Equal ends leave nothing to chance: the ripple opens to exactly rippleSize.
    m_rippleRule->deadRadius = {rule.rippleSize, rule.rippleSize};
    m_rippleRule->uv[0] = rule.rippleUVRect;
    m_rippleRule->color[0] = rule.rippleColor;
    m_ripple.SetPos(m_pos);
    m_ripple.SetRot(facing);
    m_ripple.Request();

    m_isAlive = true;
    return true;
}

bool EffectEnemy_Chimera_LightningStrike_Builder::Construct(const EffectRenderers& effectRenderer,
                                                            int lightningLineCount, int lightningJointCount,
                                                            int particleCount) {
    if (effectRenderer.empty()) return false;
    if (!ConstructBolt(m_lightning, m_lightningRule, effectRenderer, lightningLineCount, lightningJointCount))
        return false;

    m_particleRule = std::make_shared<EffectEasyParticleRule>();
    EffectEasyParticleRule& burst = *m_particleRule;
    burst.birthRate = 1;
    burst.birthRadius = {0, 0};
    burst.birthAngle = {0, 45};
    burst.accelerationRate = {-1, -1};
    // Longer than the bolt's 0.3 seconds, so the sparks are still flying after the bolt has gone.
    burst.lifeSpanSec = {1, 1};
    burst.isBlink = false;
    EasyParticle::InitParam pool;
    pool.m_particleCount = particleCount;
    return ConstructWithRule(m_particle, m_particleRule, effectRenderer, pool);
}

bool EffectEnemy_Chimera_LightningStrike_Builder::Request() {
    if (m_isAlive || !m_rule || !m_lightningRule) return false;
    const Ref<Camera> camera = EffectHelper::GetNowCamera();
    if (!camera) return false;
    const Rule& rule = *m_rule;
    // Uses the camera's rotation and not its position, unlike the launch, so the burst is turned
    // the same way wherever the strike lands.
    const Vector3 facing = ToEuler(camera->Object()->Rotation() * Euler({-60, 0, 0}));

    FillBolt(*m_lightningRule, rule);
    // The start is the upper end, straight above on the y axis, and the end is the position
    // itself; no locator rotation enters.
    m_lightning.SetPos(m_pos + Vector3(0, rule.length, 0), m_pos);
    m_lightning.Request();

    const float b = rule.particleBurstSize;
    EffectEasyParticleRule& burst = *m_particleRule;
    // Birth and death share one range, so the sparks have no trend to grow or shrink: a burst size
    // of 2 gives sides of 0.2 to 0.3.
    burst.birthWidth = burst.deadWidth = burst.birthHeight = burst.deadHeight = {b * 0.1f, b * 0.15f};
    // Speed and gravity both scale with the burst size, so a larger burst keeps its proportions: a
    // size of 2 gives speeds of 4 to 8 against a gravity of 8.
    burst.velocty = {b * 2, b * 4};
    burst.rotSpeed = RangeF{0, 0};
    burst.gravity = {b * 4, b * 4};
    burst.color = rule.particleColor;
    burst.UV = rule.particleUVRect;
    m_particle.SetPos(m_pos);
    m_particle.SetRot(facing);
    m_particle.Request();

    m_isAlive = true;
    return true;
}

DEFINE_COMPONENT(EffectEnemy_Chimera_LightningLaunch) {
    SETTINGS(m_lightningLineCount, m_lightningJointCount, m_rule);
}

bool EffectEnemy_Chimera_LightningLaunch::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_lightningLineCount, m_lightningJointCount);
}

void EffectEnemy_Chimera_LightningLaunch::Pose() {
    // Position and rotation are only stored here; the builder reads them at its next accepted
    // Request.
    m_builder.SetPos(LocatorPos(0));
    m_builder.SetRot(LocatorRot(0));
}

void EffectEnemy_Chimera_LightningLaunch::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) problems.emplace_back("m_rule is missing");
}

DEFINE_COMPONENT(EffectEnemy_Chimera_LightningStrike) {
    SETTINGS(m_lightningLineCount, m_lightningJointCount, m_particleCount, m_rule);
}

bool EffectEnemy_Chimera_LightningStrike::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_lightningLineCount, m_lightningJointCount,
                             m_particleCount);
}

void EffectEnemy_Chimera_LightningStrike::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) problems.emplace_back("m_rule is missing");
}

}  // namespace tw
