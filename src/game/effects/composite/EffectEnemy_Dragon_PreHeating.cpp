/*
 * Runs one billboard and two particle emitters as a single effect around a shared position.
 * Construct sets what does not depend on size, and the first request of a run scales the rest from
 * the rule. After that, requests and updates pull against each other through m_alphaRate: Request
 * raises it and Update lowers it, so the core fades once requests stop. Update ends the run by
 * calling Kill when the core has faded and both emitters are empty.
 */
#include "game/effects/composite/EffectEnemy_Dragon_PreHeating.h"

#include "game/core/Helper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {
namespace {

/// +1 or -1, from a draw that is never negative.
float RandomSign() {
    // A remainder of 0 gives -1 and 1 gives +1; an odd negative draw would leave -1 and give -3.
    return static_cast<float>(2 * (Helper::GetIRandom() % 2) - 1);
}

}  // namespace

bool EffectEnemy_Dragon_PreHeating_Builder::Construct(const EffectRenderers& effectRenderer,
                                                      const InitParam& initParam) {
    if (effectRenderer.empty()) return false;
    if (!m_primBillboardCore.Construct(effectRenderer, 1)) return false;

    // This rule is allocated with the builder, so it exists before Construct. The zero radius and
    // velocity below only stand until the first request, while the angles, spin, gravity, slowing
    // and life stay as set here.
    EffectEasyParticleRule& flame = *m_particleFlameRule;
    // The count is a divisor and must be at least 1, which ValidateBuilder reports on. With 20
    // flames the rate is 0.05.
    flame.birthRate = 1.0f / static_cast<float>(initParam.m_flameCount);
    flame.birthRadius = {0, 0};
    flame.birthAngle = {-180, 180};
    flame.velocty = {0, 0};
    flame.rotSpeed = RangeF{-100, 100};
    flame.gravity = {0, 0};
    flame.accelerationRate = {-1, -1};
    flame.lifeSpanSec = {0.4f, 0.6f};
    flame.isBlink = false;
    EasyParticle::InitParam pool;
    pool.m_particleCount = initParam.m_flameCount;
    m_particleFlame.Construct(effectRenderer, pool);
    m_particleFlame.SetRule(m_particleFlameRule);

    EffectEasyParticleRule& smoke = *m_particleSmokeRule;
    // A tenth of the rate a flame pool of equal count would get: 20 smokes give 0.005.
    smoke.birthRate = 1.0f / static_cast<float>(initParam.m_smokeCount) / 10;
    smoke.birthRadius = {0, 0};
    smoke.birthAngle = {-10, 10};
    smoke.velocty = {0, 0};
    smoke.rotSpeed = RangeF{0, 0};
    smoke.gravity = {0, 0};
    smoke.accelerationRate = {-1, -1};
    smoke.lifeSpanSec = {1, 1.2f};
    smoke.isBlink = false;
    pool.m_particleCount = initParam.m_smokeCount;
    m_particleSmoke.Construct(effectRenderer, pool);
    m_particleSmoke.SetRule(m_particleSmokeRule);
    return true;
}

bool EffectEnemy_Dragon_PreHeating_Builder::Request() {
    if (!m_rule) return false;
    const Rule& rule = *m_rule;
    const float s = rule.size;
    EffectEasyParticleRule& flame = *m_particleFlameRule;
    EffectEasyParticleRule& smoke = *m_particleSmokeRule;
    // Reached only on the first request of a run, so a rule or size changed later waits until the
    // effect has been killed.
    if (!m_isAlive) {
        flame.birthRadius = {s * 0 * 1.25f, s * 0.1f * 1.25f};
        // The widths carry one more factor of 1.25 than the heights, which keeps flames wider than
        // tall in the core's own proportions. At size 1 a flame is born 0.78 to 1.17 wide and
        // 0.625 to 0.94 high.
        flame.birthWidth = {s * 0.5f * 1.25f * 1.25f, s * 0.75f * 1.25f * 1.25f};
        flame.deadWidth = {s * 1.25f * 1.25f, s * 1.25f * 1.25f * 1.25f};
        flame.birthHeight = {s * 0.5f * 1.25f, s * 0.75f * 1.25f};
        flame.deadHeight = {s * 1.25f, s * 1.25f * 1.25f};
        flame.velocty = {s * 0, s * 0.1f};
        flame.color = rule.flameColor;
        flame.UV = rule.flameUVRect;

        smoke.birthRadius = {s * 0 * 0.5f, s * 0.1f * 0.5f};
        // Smoke is twice as wide as high: at size 1 it is born 0.75 to 1 wide and 0.375 to 0.5
        // high.
        smoke.birthWidth = {s * 0.75f * 2 * 0.5f, s * 2 * 0.5f};
        smoke.deadWidth = {s * 1.25f * 2 * 0.5f, s * 1.5f * 2 * 0.5f};
        smoke.birthHeight = {s * 0.75f * 0.5f, s * 0.5f};
        smoke.deadHeight = {s * 1.25f * 0.5f, s * 1.5f * 0.5f};
        smoke.velocty = {s, s * 5};
        smoke.color = rule.smokeColor;
        smoke.UV = rule.smokeUVRect;

        m_primBillboardCore.SetWidth(0, s * 1.25f * 1.25f);
        m_primBillboardCore.SetHeight(0, s * 1.25f);
        m_primBillboardCore.SetUV(0, rule.coreUVRect);
    }
    m_particleFlame.SetPos(m_pos);
    m_particleFlame.Request();

    // The smoke leans to a side drawn afresh at every request, and falls that way.
    smoke.gravity = {s * 0, s * RandomSign()};
    const float c = RandomSign();
    // The drawn turn about the y axis is combined with the locator's rotation. With c at 1 it lies
    // between 80 and 30, with c at -1 between -80 and -30, so the smoke never goes straight along
    // the locator.
    const Quaternion turn = Euler(m_rot) * AngleAxis(Helper::GetFRandom(c * 80, c * 30), {0, 1, 0});
    m_particleSmoke.SetRot(ToEuler(turn));
    m_particleSmoke.SetPos(m_pos);
    m_particleSmoke.Request();

    m_primBillboardCore.SetPos(0, m_pos);
    // Needed at each new run, because Kill disables the core.
    m_primBillboardCore.SetEnabled(true);
    // Added twice over because Update takes one share away again. With a share of 0.1, one request
    // and one update lift the rate from 0 to 0.2 and back to 0.1; without the doubling it would
    // never gain.
    m_alphaRate = std::min(1.0f, m_alphaRate + 2 * EffectHelper::GetRateDelta(rule.fadeSpeed));
    m_isAlive = true;
    return true;
}

void EffectEnemy_Dragon_PreHeating_Builder::Update() {
    // This also guards the rule: m_isAlive is set only after Request has found one. The rule must
    // not be set to null during a run.
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    m_particleFlame.Update();
    // Asked after the update, so particles that end in this step no longer hold the effect open.
    const bool flames = m_particleFlame.IsAlive();
    m_particleSmoke.Update();
    const bool smoke = m_particleSmoke.IsAlive();

    // Folds the phase into a rise and a fall: 0.5 and 1.5 both give 0.5. The factor of 1.5 then
    // holds the core at full strength from a phase of 2/3 to 4/3.
    const float t = m_blinkRate <= 1 ? m_blinkRate : 2 - m_blinkRate;
    const float k = std::min(1.0f, 1.5f * t);
    m_primBillboardCore.SetColor(0, rule.coreColor.WithAlpha(k * rule.coreColor.a * m_alphaRate));
    m_primBillboardCore.Update();

    // Lowered only after the colour is set, so a core held by steady requests is drawn at its full
    // rate.
    m_alphaRate = std::max(0.0f, m_alphaRate - EffectHelper::GetRateDelta(rule.fadeSpeed));
    m_blinkRate += EffectHelper::GetRateDelta(1);
    if (m_blinkRate > 2) m_blinkRate = 2 - m_blinkRate;
    if (m_alphaRate <= 0 && !flames && !smoke) Kill();
}

// Returns false when nothing is running. Clearing m_alphaRate makes the next run fade in from
// zero, and clearing m_isAlive makes it read the rule again; the pulse phase is kept.
bool EffectEnemy_Dragon_PreHeating_Builder::Kill() {
    if (!m_isAlive) return false;
    m_alphaRate = 0;
    m_primBillboardCore.Minimize();
    m_primBillboardCore.SetEnabled(false);
    m_particleFlame.Kill();
    m_particleSmoke.Kill();
    m_isAlive = false;
    return true;
}

void EffectEnemy_Dragon_PreHeating_Builder::Dest() {
    m_primBillboardCore.Dest();
    m_particleFlame.Dest();
    m_particleSmoke.Dest();
}

DEFINE_COMPONENT(EffectEnemy_Dragon_PreHeating) {
    SETTINGS(m_initParam, m_rule);
}

bool EffectEnemy_Dragon_PreHeating::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_initParam);
}

// The position serves all three parts, but the rotation steers only the smoke.
void EffectEnemy_Dragon_PreHeating::Pose() {
    m_builder.SetPos(LocatorPos(0));
    m_builder.SetRot(LocatorRot(0));
}

void EffectEnemy_Dragon_PreHeating::ValidateBuilder(std::vector<std::string>& problems) const {
    // The else keeps fadeSpeed from being read through a null rule.
    if (!m_rule)
        problems.emplace_back("m_rule is missing");
    else if (m_rule->fadeSpeed <= 0)
        problems.emplace_back("m_rule.fadeSpeed must be above 0");
    if (m_initParam.m_flameCount < 1 || m_initParam.m_smokeCount < 1) {
        problems.emplace_back("m_initParam needs a flame and a smoke at least");
    }
}

}  // namespace tw
