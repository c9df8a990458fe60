/*
 * Runs a charge-up as a cycle driven by two calls: Request feeds the parts that suit the current
 * charge, and Update advances the charge and steps the parts. The first Request of a cycle loads
 * the build-up values into the shared part rules. When the charge reaches 1, Update rewrites those
 * rules for the burst and the steady pulses that follow. Once no part is left running, Kill resets
 * the charge, and the next Request starts a new cycle from zero.
 */
#include "game/effects/composite/EffectWeapon_Charge.h"

#include "game/effects/composite/EffectParts.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"
#include "game/effects/runtime/EffectPrimBase.h"

namespace tw {
namespace {

// Used twice: as the count the wind is built with and as the number of requests in the burst at
// full charge.
constexpr int kWindCount = 6;
constexpr int kWindVertexCount = 8;
constexpr int kCoreSmokes = 2;

// The settings that both rings share and that hold for every cycle; radii, lives, pictures and
// colours are written later by Request and Update.
void RingRule(EffectBillboardRippleBuilder::Rule& rule) {
    rule.moveType = EffectHelper::MOVE_TYPE::NORMAL;
    rule.birthRate = 1;
    rule.fadeInFlg = true;
}

}  // namespace

bool EffectWeapon_Charge_Builder::Construct(const EffectRenderers& effectRendererDecal,
                                            const EffectRenderers& effectRendererDecalAdd) {
    if (effectRendererDecal.empty() || effectRendererDecalAdd.empty()) return false;
    RingRule(*m_concentrateRippleRule);
    if (!ConstructWithRule(m_concentrateRipple, m_concentrateRippleRule, effectRendererDecal, RippleInitParam(1)))
        return false;
    RingRule(*m_emissionRippleRule);
    if (!ConstructWithRule(m_emissionRipple, m_emissionRippleRule, effectRendererDecalAdd, RippleInitParam(1)))
        return false;

    // Spin and life are set only here, so the burst at full charge keeps them; the birth rate and
    // radii change between build-up and burst.
    EffectConcentrateWindBuilder::Rule& wind = *m_windRule;
    wind.birthRate = 0.1f;
    wind.lengthRate = 0.25f;
    wind.isBirthAngleSet = false;
    wind.birthRotateSpeed = {720, 1080};
    wind.deadRotateSpeed = {360, 540};
    wind.lifeSpanSec = {0.4f, 0.45f};
    if (!m_wind.Construct(effectRendererDecalAdd, {kWindCount, kWindVertexCount})) return false;
    m_wind.SetRule(m_windRule);

    // With no birth radius and no speed the core stays at the position given. Each puff lives just
    // 0.2 seconds, so the glow lasts only as long as requests keep coming.
    SmokeTracerRule& core = *m_coreRule;
    core.birthRadius = core.speed = RangeF::zero;
    core.rotSpeed = RangeF::zero;
    core.lifeSpanSec = 0.2f;
    core.notFadeFlg = false;
    if (!ConstructWithRule(m_core, m_coreRule, effectRendererDecalAdd,
                           EffectSmokeTracerBuilder::InitParam(kCoreSmokes)))
        return false;
    // One slot, so that Request can assign element 0.
    m_firstEmissionColor = {ColorSet{}};
    m_constructed = true;
    return true;
}

bool EffectWeapon_Charge_Builder::Request() {
    if (!m_constructed || !m_rule) return false;
    const Rule& rule = *m_rule;
    const float size = rule.size;
    // Start of a cycle. Update leaves the ring and wind rules in their burst state, so all of
    // these must be put back before anything is requested; otherwise a second charge would begin
    // with rings and wind running outward.
    if (!m_isAlive) {
        EffectBillboardRippleBuilder::Rule& converging = *m_concentrateRippleRule;
        converging.birthRadius = Both(2 * size);
        converging.deadRadius = Both(0);
        converging.lifeSpanSec = Both(rule.concentrateSpanSec);
        converging.uv = rule.concentrateRippleUVRect;
        converging.color = rule.concentrateRippleColor;
        EffectBillboardRippleBuilder::Rule& emission = *m_emissionRippleRule;
        // Values for the first pulse alone: with size 2 it grows from radius 1.5 to 7 in 0.3
        // seconds. Update replaces them once that pulse is requested.
        emission.birthRadius = Both(0.75f * size);
        emission.deadRadius = Both(3.5f * size);
        emission.lifeSpanSec = Both(0.3f);
        emission.uv = rule.emissionRippleUVRect;
        m_firstEmissionColor[0] = ColorSet{Color::White(), Color::White()};
        emission.color = m_firstEmissionColor;
        EffectConcentrateWindBuilder::Rule& wind = *m_windRule;
        wind.birthRate = 0.1f;
        wind.birthWidth = wind.deadWidth = Both(0.225f * size);
        wind.birthRadius = Both(3.5f * size);
        wind.deadRadius = Both(0);
        wind.windUVRect = rule.windUVRect;
        wind.windColor = rule.windColor;
        m_coreRule->birthSize = m_coreRule->deadSize = RangeF::zero;
        m_coreRule->color = rule.coreColor;
        m_coreRule->UV = rule.coreUVRect;
        m_chargeRate = 0;
    }
    if (m_chargeRate < 1) {
        m_concentrateRipple.SetPos(m_pos);
        m_concentrateRipple.Request();
        m_wind.SetCenterPos(m_pos);
        m_wind.Request();
    } else {
        m_emissionRipple.SetPos(m_pos);
        m_emissionRipple.Request();
    }
    // The core follows the charge, with a spread of twenty percent either way. Size 2 at half
    // charge gives 0.4 to 0.6 at birth and 0.8 to 1.2 at death; the first request of a cycle, at
    // charge 0, gives a core of no size.
    const float r = m_chargeRate;
    m_coreRule->birthSize = {size * 0.5f * r * 0.8f, size * 0.5f * r * 1.2f};
    m_coreRule->deadSize = {size * r * 0.8f, size * r * 1.2f};
    m_core.SetPos(m_pos);
    m_core.Request();
    m_isAlive = true;
    return true;
}

void EffectWeapon_Charge_Builder::Update() {
    if (!m_isAlive) return;
    // Never null here as long as the rule is not cleared mid-cycle, because only Request sets
    // m_isAlive and it refuses without a rule.
    const Rule& rule = *m_rule;
    // Kept to catch the one step that crosses 1. From 0.95, a step of 0.1 is clamped to 1 and runs
    // the block below; on the next step the old value is already 1, so the block is skipped.
    const float before = m_chargeRate;
    m_chargeRate += EffectHelper::GetRateDelta(rule.maxChargeSpanSec);
    if (m_chargeRate >= 1) {
        m_chargeRate = 1;
        if (before < 1) {
            // Full charge: a quick ring outward, the first pulse, and the wind flung out at once.
            EffectBillboardRippleBuilder::Rule& converging = *m_concentrateRippleRule;
            converging.birthRadius = Both(0);
            converging.deadRadius = Both(3.5f * rule.size);
            converging.lifeSpanSec = Both(0.2f);
            // The rule is turned outward first, then the ring still converging is cleared, so the
            // request starts a ring with the new radii.
            m_concentrateRipple.Kill();
            m_concentrateRipple.SetPos(m_pos);
            m_concentrateRipple.Request();
            // Here the order is reversed: the first pulse is requested while the rule still holds
            // the white, wide values, and only then is the rule switched to the configured colour
            // and span for later pulses.
            m_emissionRipple.SetPos(m_pos);
            m_emissionRipple.Request();
            EffectBillboardRippleBuilder::Rule& emission = *m_emissionRippleRule;
            emission.birthRadius = Both(0.75f * rule.size);
            emission.deadRadius = Both(1.5f * rule.size);
            emission.lifeSpanSec = Both(rule.emissionSpanSec);
            emission.color = rule.emissionRippleColor;
            EffectConcentrateWindBuilder::Rule& wind = *m_windRule;
            wind.birthRate = 1;
            wind.birthRadius = Both(0);
            wind.deadRadius = Both(3 * rule.size);
            m_wind.Kill();
            m_wind.SetCenterPos(m_pos);
            for (int i = 0; i < kWindCount; ++i) m_wind.Request();
        }
    }
    // Charge builds with time, not with the number of requests, for as long as some part is still
    // running.
    if (!UpdateParts(m_wind, m_concentrateRipple, m_emissionRipple, m_core)) Kill();
}

// Clearing m_isAlive is what makes the next Request reload the build-up rules. False if no cycle
// was running.
bool EffectWeapon_Charge_Builder::Kill() {
    if (!m_isAlive) return false;
    m_chargeRate = 0;
    KillParts(m_wind, m_concentrateRipple, m_emissionRipple, m_core);
    m_isAlive = false;
    return true;
}

void EffectWeapon_Charge_Builder::Dest() {
    DestParts(m_wind, m_concentrateRipple, m_emissionRipple, m_core);
}

DEFINE_COMPONENT(EffectWeapon_Charge) {
    SETTINGS(m_materialDecal, m_materialDecalAdd, m_rule);
}

bool EffectWeapon_Charge::ConstructBuilder(const EffectRenderers&) {
    const RendererSets sets = FindRendererSets(m_materialDecal, m_materialDecalAdd);
    if (!sets.complete() || !m_builder.Construct(sets.decal, sets.additive)) return false;
    m_builder.SetRule(m_rule);
    return true;
}

// The position reaches the parts at the next Request, or at the burst in Update.
void EffectWeapon_Charge::Pose() {
    const Vector3 pos = LocatorPos(0);
    m_builder.SetPos(pos.x, pos.y, pos.z);
}

void EffectWeapon_Charge::ValidateBuilder(std::vector<std::string>& problems) const {
    ValidateMaterials(m_materialDecal, problems);
    ValidateMaterials(m_materialDecalAdd, problems);
    if (!m_rule) {
        problems.emplace_back("m_rule is missing");
        return;
    }
    const Rule& rule = *m_rule;
    if (rule.windUVRect.empty() || rule.windColor.empty() || rule.concentrateRippleUVRect.empty() ||
        rule.concentrateRippleColor.empty() || rule.emissionRippleUVRect.empty() || rule.emissionRippleColor.empty() ||
        rule.coreUVRect.empty() || rule.coreColor.empty()) {
        problems.emplace_back("m_rule needs pictures and colours for the wind, both rings and the core");
    }
}

}  // namespace tw
