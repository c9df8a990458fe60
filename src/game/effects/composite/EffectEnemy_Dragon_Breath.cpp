/*
 * Drives two pairs of smoke tracers, one for a breath and one for a ball, and binds each pair to a
 * component. In both, Construct builds the two tracers from separate renderer sets, the component
 * then hands over its rule, and a request starts both tracers from one point. The breath owns two
 * puff rules that its tracers share, so the first request of a run can fill them in place from the
 * designer's rule. The ball derives nothing and passes its caller's rule straight to both tracers.
 */
#include "game/effects/composite/EffectEnemy_Dragon_Breath.h"

#include "engine/render/Camera.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {
namespace {

// A blank rule to attach at construction, before any size is known. FillPuffs later replaces the
// spin and the life but leaves notFadeFlg alone, so the fading chosen here holds for good.
std::shared_ptr<SmokeTracerRule> PuffRule() {
    auto rule = std::make_shared<SmokeTracerRule>();
    rule->rotSpeed = RangeF{};
    rule->lifeSpanSec = 0;
    rule->notFadeFlg = false;
    return rule;
}

// Overwrites a shared rule in place, so the tracer that holds it needs no new SetRule. With a size
// of 2, a puff is born 0 to 1 wide within 0.2 of the point, moves at up to 0.2, and ends 1.5 to
// 2.5 wide.
void FillPuffs(SmokeTracerRule& puffs, const EffectEnemy_Dragon_Breath_Builder::Rule& rule, float lifeScale,
               const std::vector<std::shared_ptr<UVRect>>& uv, const std::vector<ColorSet>& color) {
    const float s = rule.size;
    puffs.birthSize = {0, 0.5f * s};
    puffs.deadSize = {0.75f * s, 1.25f * s};
    puffs.birthRadius = {0, 0.1f * s};
    puffs.speed = {0, 0.1f * s};
    puffs.rotSpeed = RangeF{-rule.baseRotSpeed, rule.baseRotSpeed};
    // From a base life of 1 s the smoke gets 0.9 s and the flame 1.1 s, so a flame puff outlasts a
    // smoke puff born with it.
    puffs.lifeSpanSec = lifeScale * rule.baseLifeSpanSec;
    puffs.color = color;
    puffs.UV = uv;
}

}  // namespace

bool EffectEnemy_Dragon_Breath_Builder::Construct(const EffectRenderers& effectRendererSmoke,
                                                  const EffectRenderers& effectRendererFlame,
                                                  const InitParam& initParam) {
    // Both sets are tested before anything is created, so an empty one leaves the builder as it
    // was.
    if (effectRendererSmoke.empty() || effectRendererFlame.empty()) return false;
    m_smokeRule = PuffRule();
    if (!m_smoke.Construct(effectRendererSmoke, EffectSmokeTracerBuilder::InitParam(initParam.m_smokeCount)))
        return false;
    m_smoke.SetRule(m_smokeRule);
    m_flameRule = PuffRule();
    if (!m_flame.Construct(effectRendererFlame, EffectSmokeTracerBuilder::InitParam(initParam.m_flameCount)))
        return false;
    m_flame.SetRule(m_flameRule);
    return true;
}

bool EffectEnemy_Dragon_Breath_Builder::Request() {
    // The designer's rule comes from SetRule and the two puff rules from Construct; until both
    // have run, a request is refused.
    if (!m_rule || !m_smokeRule || !m_flameRule) return false;
    const Ref<Camera> camera = EffectHelper::GetNowCamera();
    if (!camera) return false;
    // The plain midpoint: a camera at (0, 2, 0) and a locator at (10, 0, 4) give (5, 1, 2). It is
    // worked out at each request, so it needs the latest SetPos.
    const Vector3 point = (camera->Object()->Position() + m_pos) * 0.5f;
    // A rule handed to SetRule during a run is not read until a request finds m_isAlive false
    // again.
    if (!m_isAlive) {
        // Sizes and colours hold for the whole run; only the point follows the camera and the locator.
        const Rule& rule = *m_rule;
        FillPuffs(*m_smokeRule, rule, 0.9f, rule.smokeUVRect, rule.smokeColor);
        FillPuffs(*m_flameRule, rule, 1.1f, rule.flameUVRect, rule.flameColor);
    }
    m_smoke.SetPos(point);
    m_smoke.Request();
    m_flame.SetPos(point);
    m_flame.Request();
    m_isAlive = true;
    return true;
}

bool EffectEnemy_Dragon_FireBall_Builder::Construct(const EffectRenderers& effectRendererSmoke,
                                                    const EffectRenderers& effectRendererFire,
                                                    const InitParam& initParam) {
    if (effectRendererSmoke.empty() || effectRendererFire.empty()) return false;
    // The fire is built only if the smoke succeeded.
    return m_smoke.Construct(effectRendererSmoke, EffectSmokeTracerBuilder::InitParam(initParam.m_smokeCount)) &&
           m_fire.Construct(effectRendererFire, EffectSmokeTracerBuilder::InitParam(initParam.m_fireCount));
}

// Sharing one object means that a single SizeCoreRule call on it sizes the smoke and the fire
// together.
void EffectEnemy_Dragon_FireBall_Builder::SetRule(const std::shared_ptr<SmokeTracerRule>& rule) {
    m_smoke.SetRule(rule);
    m_fire.SetRule(rule);
}

std::shared_ptr<SmokeTracerRule> EffectEnemy_Dragon_FireBall_Builder::MakeCoreRule() {
    auto core = std::make_shared<SmokeTracerRule>();
    core->speed = {0, 0};
    core->rotSpeed = RangeF{-30, 30};
    core->lifeSpanSec = 0.12f;
    core->notFadeFlg = true;
    return core;
}

// Birth and end sizes share one range, so puffs have no common trend to grow or shrink. A radius
// of 2 gives sizes of 2 to 2.5 and births within 0.5 of the centre.
void EffectEnemy_Dragon_FireBall_Builder::SizeCoreRule(SmokeTracerRule& core, float radius,
                                                       const std::vector<std::shared_ptr<UVRect>>& uv,
                                                       const std::vector<ColorSet>& color) {
    core.birthSize = {radius, 1.25f * radius};
    core.deadSize = {radius, 1.25f * radius};
    core.birthRadius = {0, 0.25f * radius};
    core.color = color;
    core.UV = uv;
}

void EffectEnemy_Dragon_FireBall_Builder::SetPos(const Vector3& pos) {
    m_smoke.SetPos(pos);
    m_fire.SetPos(pos);
}

// There is no first-request branch as in the breath, because the sizes belong to whoever owns the
// shared rule.
bool EffectEnemy_Dragon_FireBall_Builder::Request() {
    m_smoke.Request();
    m_fire.Request();
    m_isAlive = true;
    return true;
}

DEFINE_COMPONENT(EffectEnemy_Dragon_Breath) {
    SETTINGS(m_materialSmoke, m_materialFlame, m_initParam, m_rule);
}

// The renderers handed in are ignored; the sets are looked up from the two material lists instead,
// the decal set going to the smoke and the additive one to the flame.
bool EffectEnemy_Dragon_Breath::ConstructBuilder(const EffectRenderers&) {
    const RendererSets sets = FindRendererSets(m_materialSmoke, m_materialFlame);
    if (!sets.complete() || !m_builder.Construct(sets.decal, sets.additive, m_initParam)) return false;
    m_builder.SetRule(m_rule);
    return true;
}

// Problems are appended without stopping at the first, so one pass reports them all.
void EffectEnemy_Dragon_Breath::ValidateBuilder(std::vector<std::string>& problems) const {
    ValidateMaterials(m_materialSmoke, problems);
    ValidateMaterials(m_materialFlame, problems);
    if (!m_rule) problems.emplace_back("m_rule is missing");
}

DEFINE_COMPONENT(EffectEnemy_Dragon_FireBall) {
    SETTINGS(m_materialSmoke, m_materialFire, m_initParam, m_rule);
}

bool EffectEnemy_Dragon_FireBall::ConstructBuilder(const EffectRenderers&) {
    const RendererSets sets = FindRendererSets(m_materialSmoke, m_materialFire);
    if (!sets.complete() || !m_builder.Construct(sets.decal, sets.additive, m_initParam)) return false;
    m_builder.SetRule(m_rule);
    return true;
}

void EffectEnemy_Dragon_FireBall::ValidateBuilder(std::vector<std::string>& problems) const {
    ValidateMaterials(m_materialSmoke, problems);
    ValidateMaterials(m_materialFire, problems);
    if (!m_rule) problems.emplace_back("m_rule is missing");
}

}  // namespace tw
