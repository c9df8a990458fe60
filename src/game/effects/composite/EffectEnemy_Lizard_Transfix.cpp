/*
 * Plays a pulsing shell together with two opposed kinds of spinning band, the bands drawn from one
 * wind builder and one wind rule. Construct creates both part rules and fills in what never
 * depends on size; Request adds sizes, textures and colours from the effect's own rule, then
 * requests the shell once and the wind twice. The order inside Request matters, because the wind
 * rule is rewritten between its two requests. The component supplies the pose from its locator.
 */
#include "game/effects/composite/EffectEnemy_Lizard_Transfix.h"

#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {

bool EffectEnemy_Lizard_Transfix_Builder::Construct(const EffectRenderers& effectRenderer, int ringCount,
                                                    int ringVertexCount, int windCount, int windVertexCount) {
    if (effectRenderer.empty()) return false;
    m_shockwaveRule = std::make_shared<SphereShockwaveRule>();
    SphereShockwaveRule& shell = *m_shockwaveRule;
    shell.moveType = EffectHelper::MOVE_TYPE::NORMAL;
    shell.birthAngle = 0;
    shell.deadAngle = 45;
    shell.radiusTopScale = 0;
    shell.radiusBottomScale = 1;
    shell.alphaTopScale = 1;
    shell.alphaBottomScale = 1;
    shell.widthAngle = 22.5f;
    // A tenth of a second for each ring, so 3 rings live 0.3 seconds.
    shell.lifeSpanSec = static_cast<float>(ringCount) * 0.1f;
    shell.uvRepeatCount = 1;
    if (!ConstructWithRule(m_shockwave, m_shockwaveRule, effectRenderer,
                           SphereShockwaveInitParam(ringCount, ringVertexCount)))
        return false;

    m_windRule = std::make_shared<WindRule>();
    WindRule& wind = *m_windRule;
    wind.birthRate = 1.0f / static_cast<float>(windCount);
    wind.windLengthRate = 0.5f;
    // Both edges of a band start at the centre with no radius or height; the band opens only by
    // moving to the final ranges that Request sets.
    wind.birthTopRadiusRange = {0, 0};
    wind.birthBottomRadiusRange = {0, 0};
    wind.birthTopHeightRange = {0, 0};
    wind.birthBottomHeightRange = {0, 0};
    wind.lifeSpanSec = {0.2f, 0.3f};
    wind.fadeInFlg = false;
    wind.isBirthAngleRange = false;
    wind.birthAngleRange.reset();
    wind.replaceYZFlg = false;
    return ConstructWithRule(m_wind, m_windRule, effectRenderer,
                             EffectWhirlwindBuilder::InitParam(windCount, windVertexCount));
}

bool EffectEnemy_Lizard_Transfix_Builder::Request() {
    // The part rules exist only after Construct, so a request before it is refused, as is one
    // without a rule.
    if (!m_rule || !m_shockwaveRule || !m_windRule) return false;
    const Rule& rule = *m_rule;
    const float r = rule.radius;
    const float l = rule.length;
    WindRule& wind = *m_windRule;
    // The shell's rule and the bands' widths and looks are refreshed only when the effect starts
    // from rest. A repeated request while it is alive keeps them, though the bands' reach below is
    // taken anew from the rule each time.
    if (!m_isAlive) {
        SphereShockwaveRule& shell = *m_shockwaveRule;
        shell.moveType = EffectHelper::MOVE_TYPE::NORMAL;
        shell.radius = r;
        shell.length = -l;
        shell.uv = rule.shockwaveUVRect;
        shell.uvRepeatCount = rule.shockwaveUVRectRepeatCount;
        shell.color = rule.shockwaveColor;
        wind.birthWidthRange = {0.15f * r, 0.2f * r};
        wind.deadWidthRange = {0.2f * r, 0.25f * r};
        wind.uv = rule.windUVRect;
        wind.color = rule.windColor;
    }
    m_shockwave.SetPos(m_pos);
    m_shockwave.SetRot(m_rot);
    m_shockwave.Request();

    // One rule serves both kinds of band; each band copies it when it is born.
    m_wind.SetCenterPos(m_pos);
    m_wind.SetCenterRot(m_rot);
    // The top edge opens wide while the bottom stays a narrow point: a radius of 1 and a length of
    // 4 send the top out to a radius of 3 to 4 at a height of 3 to 5, with the bottom at 0.1 and
    // height 0.
    wind.deadTopRadiusRange = {3 * r, 4 * r};
    wind.deadTopHeightRange = {0.75f * l, 1.25f * l};
    wind.deadBottomRadiusRange = {0.1f * r, 0.1f * r};
    wind.deadBottomHeightRange = {0, 0};
    wind.birthRotateSpeed = {200, 300};
    wind.deadRotateSpeed = {200, 300};
    m_wind.Request();
    // The second kind swaps the roles of top and bottom and reverses the spin. Every range set for
    // the first kind is overwritten, since anything left over would carry into these bands.
    wind.deadTopRadiusRange = {0.1f * r, 0.1f * r};
    wind.deadTopHeightRange = {0, 0};
    wind.deadBottomRadiusRange = {3 * r, 4 * r};
    wind.deadBottomHeightRange = {0.75f * l, 1.25f * l};
    wind.birthRotateSpeed = {-200, -300};
    wind.deadRotateSpeed = {-200, -300};
    m_wind.Request();

    m_isAlive = true;
    return true;
}

DEFINE_COMPONENT(EffectEnemy_Lizard_Transfix) {
    SETTINGS(m_ringCount, m_ringVertexCount, m_windCount, m_windVertexCount, m_rule);
}

bool EffectEnemy_Lizard_Transfix::ConstructBuilder(const EffectRenderers& renderers) {
    return ConstructWithRule(m_builder, m_rule, renderers, m_ringCount, m_ringVertexCount, m_windCount,
                             m_windVertexCount);
}

void EffectEnemy_Lizard_Transfix::Pose() {
    // The builder only stores the pose; the shell and the bands receive it at the next Request.
    m_builder.SetPos(LocatorPos(0));
    m_builder.SetRot(LocatorRot(0));
}

void EffectEnemy_Lizard_Transfix::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) problems.emplace_back("m_rule is missing");
}

}  // namespace tw
