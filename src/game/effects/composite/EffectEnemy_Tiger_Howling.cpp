/*
 * Sends ripple rings out along a locator's forward axis by turning a ripple that rises along its
 * own height axis. Construct fixes the settings that do not depend on the rule, and Request fills
 * in the radii, length, pictures and colours before it passes the request on to the ripple. Pose
 * supplies the position and rotation that Request reads.
 */
#include "game/effects/composite/EffectEnemy_Tiger_Howling.h"

#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {

bool EffectEnemy_Tigar_Howling_Builder::Construct(const EffectRenderers& effectRenderer, int rippleCount) {
    if (effectRenderer.empty()) return false;
    m_rippleRule = std::make_shared<BulgeRippleRule>();
    BulgeRippleRule& ring = *m_rippleRule;
    ring.moveType = EffectHelper::MOVE_TYPE::NORMAL;
    // The ripple builder multiplies by its count again, so a request spawns 0.03 × count² rings.
    ring.birthRate = static_cast<float>(rippleCount) * 0.03f;
    ring.birthHeight = {0, 0};
    ring.lifeSpanSec = {0.3f, 0.3f};
    ring.fadeInFlg = false;
    return ConstructWithRule(m_ripple, m_rippleRule, effectRenderer, RippleInitParam(rippleCount));
}

bool EffectEnemy_Tigar_Howling_Builder::Request() {
    if (!m_rule || !m_rippleRule) return false;
    // A request during a running howl moves the ripple and requests it again, but leaves the
    // rule's values as the run began with them.
    if (!m_isAlive) {
        const Rule& rule = *m_rule;
        BulgeRippleRule& ring = *m_rippleRule;
        // The radii spread by 5 percent either way: a startRadius of 2 gives 1.9 to 2.1.
        ring.birthRadius = {0.95f * rule.startRadius, 1.05f * rule.startRadius};
        ring.deadRadius = {0.95f * rule.endRadius, 1.05f * rule.endRadius};
        ring.deadHeight = {rule.length, rule.length};
        ring.uv = rule.rippleUVRect;
        ring.color = rule.rippleColor;
    }
    // A quarter turn about the locator's own x axis makes the rings rise along its forward axis.
    m_ripple.SetPos(m_pos);
    // The quarter turn is the right-hand factor, so it applies before the locator's rotation.
    m_ripple.SetRot(ToEuler(Euler(m_rot) * Euler({90, 0, 0})));
    m_ripple.Request();
    m_isAlive = true;
    return true;
}

DEFINE_COMPONENT(EffectEnemy_Tigar_Howling) {
    SETTINGS(m_rippleCount, m_rule);
}

bool EffectEnemy_Tigar_Howling::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_rippleCount);
}

void EffectEnemy_Tigar_Howling::Pose() {
    m_builder.SetPos(LocatorPos(0));
    m_builder.SetRot(LocatorRot(0));
}

void EffectEnemy_Tigar_Howling::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) problems.emplace_back("m_rule is missing");
}

}  // namespace tw
