/*
 * Runs a flickering light and a pool of short bolts as one effect that repeated requests keep
 * going. Construct makes a single billboard and one bolt rule; the first Request of a run fills
 * that rule with widths and colours, and a Request launches at most one free bolt. Update flickers
 * the light, advances the bolts and ends the run through Kill once none is alive.
 */
#include "game/effects/composite/EffectEnemy_Chimera_Charge.h"

#include "game/core/Helper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {

bool EffectEnemy_Chimera_Charge_Builder::Construct(const EffectRenderers& effectRenderer, int lightningCount,
                                                   int lightningLineCount, int lightningJointCount) {
    if (effectRenderer.empty()) return false;
    if (!m_primBillboard.Construct(effectRenderer, 1)) return false;

    // Every bolt shares this one rule; a launch rewrites its life just before requesting the bolt, which copies it.
    EffectStraightLightningBuilder::Rule& bolt = m_bolts.NewRule();
    bolt.updateFrameTiming = 0;
    bolt.isZigzagMove = false;
    bolt.startPointFixFlg = false;
    bolt.endPointFixFlg = false;
    bolt.bundleFlg = true;
    bolt.fadeFlg = true;
    bolt.flashWidthScale = 3;
    bolt.scrollUVSpeed = {0, 0};
    return m_bolts.Construct(effectRenderer, lightningCount, lightningLineCount, lightningJointCount);
}

bool EffectEnemy_Chimera_Charge_Builder::Request() {
    // The bolts' rule is made in Construct, so a request before that is refused.
    if (!m_rule || !m_bolts.HasRule()) return false;
    const Rule& rule = *m_rule;
    EffectStraightLightningBuilder::Rule& bolt = m_bolts.Rule();
    if (!m_isAlive) {
        // Widths, zigzag and colours hold for the whole run.
        bolt.widthRange = {rule.lightningWidth * 0.8f, rule.lightningWidth * 1.2f};
        // Taken from the mean length, not from the length drawn for a bolt: a lightningLength of 2
        // gives 0 to 0.8 for short and long bolts alike.
        bolt.zigzagRange = {rule.lightningLength * 0, rule.lightningLength * 0.4f};
        bolt.UV = rule.lightningUVRect;
        bolt.color = rule.lightningColor;
        bolt.flashColor = rule.flashColor;
        m_primBillboard.SetUV(0, rule.dimLightUVRect);
    }

    // With no bolt free the request still succeeds and keeps the light on.
    if (EffectStraightLightningBuilder* dead = m_bolts.Free()) {
        bolt.updateFrameTiming = Helper::GetFRandom(0.1f, 0.2f);
        const float length = rule.lightningLength * Helper::GetFRandom(0.5f, 1.5f);
        // The angles are drawn from 0 to 2π and read as degrees, so every bolt stays close to the z axis.
        const float a = Helper::GetDegreeRandom();
        const float b = Helper::GetDegreeRandom();
        const float c = Helper::GetDegreeRandom();
        const float d = Helper::GetDegreeRandom();
        const Quaternion tilt = Euler({a, b, 0});
        const Quaternion place = Euler({c, d, 0});
        // Keeps the bolt inside the radius: with radius 3 and length 1 the middle lies 2 out and
        // no end lies further than 2.5. A bolt as long as the radius or longer is centred on
        // m_pos.
        const Vector3 middle = m_pos + place * Vector3(0, 0, std::max(0.0f, rule.radius - length));
        dead->SetPos(middle + tilt * Vector3(0, 0, -length * 0.5f), middle + tilt * Vector3(0, 0, length * 0.5f));
        dead->Request();
    }

    m_primBillboard.SetEnabled(true);
    m_isAlive = true;
    return true;
}

void EffectEnemy_Chimera_Charge_Builder::Update() {
    if (!m_isAlive) return;
    // Only a Request that found a rule sets m_isAlive, so the rule must not be replaced by null
    // during a run.
    const Rule& rule = *m_rule;
    m_primBillboard.SetPos(0, m_pos);
    m_primBillboard.SetWidth(0, rule.radius * Helper::GetFRandom(0.98f, 1.02f));
    m_primBillboard.SetHeight(0, rule.radius * Helper::GetFRandom(0.98f, 1.02f));
    m_primBillboard.SetColor(0, rule.dimLightColor);
    m_primBillboard.SetAlpha(0, rule.dimLightColor.a * Helper::GetFRandom(0.95f, 1.05f));
    m_primBillboard.Update();

    m_bolts.Update();
    // The light has no life of its own and goes out with the last bolt.
    if (!m_bolts.IsAlive()) Kill();
}

bool EffectEnemy_Chimera_Charge_Builder::Kill() {
    if (!m_isAlive) return false;
    m_primBillboard.Minimize();
    m_primBillboard.SetEnabled(false);
    m_bolts.Kill();
    m_isAlive = false;
    return true;
}

void EffectEnemy_Chimera_Charge_Builder::Dest() {
    m_primBillboard.Dest();
    m_bolts.Dest();
}

DEFINE_COMPONENT(EffectEnemy_Chimera_Charge) {
    SETTINGS(lightningCount, lightningLineCount, lightningJointCount, m_rule);
}

bool EffectEnemy_Chimera_Charge::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, lightningCount, lightningLineCount, lightningJointCount);
}

void EffectEnemy_Chimera_Charge::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) problems.emplace_back("m_rule is missing");
}

}  // namespace tw
