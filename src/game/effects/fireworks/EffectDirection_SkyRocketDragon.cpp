/*
 * Plays an upright fountain of sparks, core particles and opening shells that swells up, holds and
 * sinks again. Construct builds the three parts with their fixed settings, Request copies in
 * pictures and colours and aims the parts, and Update rescales them from the rule's height and
 * requests them again as long as the time lasts. After that Update only lets the parts run out,
 * then calls Kill. m_lifeSpanRate counts down from 1 and drives both the swell and the light.
 */
#include "game/effects/fireworks/EffectDirection_SkyRocketDragon.h"

#include "game/effects/composite/EffectParts.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/EffectMeshRenderer.h"

namespace tw {
namespace {

/// The light's ramp: up over the first quarter, down over the last.
float Ramp(float r) {
    // The rate counts down, yet the ramp is the same both ways: 0.9 and 0.1 both give 0.4.
    if (r < 0.25f) return r * 4;
    if (r > 0.75f) return (1 - r) * 4;
    return 1;
}

}  // namespace

bool EffectDirection_SkyRocketDragon_Builder::Construct(const EffectRenderers& effectRenderer,
                                                        const InitParam& initParam) {
    if (effectRenderer.empty()) return false;
    SparkLineRule& spark = *m_sparkRule;
    spark.birthRate = 0.1f;
    spark.birthRadiusRange = RangeF::zero;
    spark.birthRotRange = {10, 15};
    spark.velocityDif = {0.25f, 0.5f};
    spark.accelerationRate = 0;
    spark.lifeSpanSec = {0.35f, 0.45f};
    if (!ConstructWithRule(m_spark, m_sparkRule, effectRenderer, SparkLineInitParam(initParam.m_sparkCount)))
        return false;

    EffectEasyParticleRule& core = *m_particleRule;
    core.birthRate = 0.1f;
    core.birthRadiusScale = Vector3(1);
    core.birthAngle = {-25, 25};
    core.velocty = RangeF::zero;
    core.gravity = RangeF::zero;
    core.accelerationRate = RangeF::zero;
    core.rotSpeed = RangeF{-180, 180};
    core.lifeSpanSec = {0.1f, 0.15f};
    core.isBlink = false;
    core.notFadeFlg = false;
    EasyParticle::InitParam pool;
    pool.m_particleCount = initParam.m_particleCount;
    if (!ConstructWithRule(m_particle, m_particleRule, effectRenderer, pool)) return false;

    SphereShockwaveCustomRule& shell = *m_shockwaveRule;
    shell.moveType = EffectHelper::MOVE_TYPE::NORMAL;
    shell.birthAngle = 0;
    shell.deadAngle = 25;
    // Radius and length stay zero only until Update sizes them.
    shell.radius = 0;
    shell.length = 0;
    shell.radiusTopScale = RangeF::zero;
    shell.radiusBottomScale = {0.5f, 1};
    shell.alphaTopScale = Both(1);
    shell.alphaBottomScale = Both(1);
    shell.isScaleRandom = false;
    shell.widthAngle = 10;
    // The shells live longer the more rings there are: 6 rings give 0.3 seconds.
    shell.lifeSpanSec = static_cast<float>(initParam.m_shockwaveRingCount) * 0.05f;
    shell.uvRepeatCount = 0;
    shell.allRequestFlg = false;
    if (!m_shockwave.Construct(effectRenderer, {initParam.m_shockwaveRingCount, initParam.m_shockwaveVertexCount})) {
        return false;
    }
    m_shockwave.SetRule(m_shockwaveRule);
    // Reached only when all three parts are built; until then Request refuses.
    m_constructed = true;
    return true;
}

bool EffectDirection_SkyRocketDragon_Builder::Request() {
    if (m_isAlive || !m_constructed || !m_rule) return false;
    const Rule& rule = *m_rule;
    // Pictures and colours are taken once per run, whereas height, fadeRate and lifeSpanSec are
    // read at each Update and can change a running effect.
    m_sparkRule->uv = rule.sparkUVRect;
    m_sparkRule->color = rule.sparkColor;
    m_particleRule->color = rule.particleColor;
    m_particleRule->UV = rule.particleUVRect;
    m_shockwaveRule->uv = rule.shockwaveUVRect;
    m_shockwaveRule->uvRepeatCount = rule.shockwaveUVRectRepeatCount;
    m_shockwaveRule->color = rule.shockwaveColor;
    // The sparks and the core aim up; the shells open upwards.
    m_spark.SetPos(m_pos);
    m_spark.SetRot({-90, 0, 0});
    m_particle.SetPos(m_pos);
    m_particle.SetRot({-90, 0, 0});
    m_shockwave.SetPos(m_pos);
    m_shockwave.SetRot({90, 0, 0});
    m_lifeSpanRate = 1;
    m_isAlive = true;
    return true;
}

void EffectDirection_SkyRocketDragon_Builder::Update() {
    if (!m_isAlive) return;
    const Rule& rule = *m_rule;
    const float r = m_lifeSpanRate;
    float swell = 1;
    // With fadeRate 0.2, a rate of 0.9 gives half size, 0.5 full size and 0.1 half size again; the
    // first update sees a rate of 1 and so a swell of zero. A fadeRate of 0 takes neither branch
    // while the fountain plays, so nothing is divided by it.
    if (r > 1 - rule.fadeRate) {
        swell = (1 - r) / rule.fadeRate;
    } else if (r < rule.fadeRate) {
        swell = r / rule.fadeRate;
    }
    m_lifeSpanRate -= EffectHelper::GetRateDelta(rule.lifeSpanSec);
    // Tested after the countdown, so the update that uses up the time requests nothing more.
    const bool plays = m_lifeSpanRate > 0;
    if (plays) {
        // With height 10, unit is 2, and at full swell the core is born up to 10 out, the shell
        // radius is 5 and its length 64. Spark width and core size use unit rather than h, so the
        // fountain grows in reach without its particles growing thicker.
        const float unit = rule.height / 5;
        const float h = swell * unit;
        m_sparkRule->width = Both(unit * 0.075f);
        m_sparkRule->velocity = Both(h * 20);
        m_sparkRule->gravity = Both(h * 40);
        m_particleRule->birthRadius = {0, h * 5};
        m_particleRule->birthWidth = m_particleRule->deadWidth = Both(unit * 0.2f);
        m_particleRule->birthHeight = m_particleRule->deadHeight = Both(unit * 0.2f);
        m_shockwaveRule->radius = h * 2.5f;
        m_shockwaveRule->length = h * 32;
        m_spark.Request();
        m_particle.Request();
        m_shockwave.Request();
    }
    m_spark.Update();
    m_particle.Update();
    m_shockwave.Update();
    const bool living = m_spark.IsAlive() || m_particle.IsAlive() || m_shockwave.IsAlive();
    // Waits for the last particles and shells to die rather than cutting them off when the time
    // runs out.
    if (!plays && !living) Kill();
}

float EffectDirection_SkyRocketDragon_Builder::GetLightPowerRate() const {
    return m_isAlive ? Ramp(m_lifeSpanRate) : 0;
}

// False if nothing runs. Update ends a run through here too, so a natural end and an early one
// reset the same state.
bool EffectDirection_SkyRocketDragon_Builder::Kill() {
    if (!m_isAlive) return false;
    m_spark.Kill();
    m_particle.Kill();
    m_shockwave.Kill();
    m_lifeSpanRate = 0;
    m_isAlive = false;
    return true;
}

void EffectDirection_SkyRocketDragon_Builder::Dest() {
    m_spark.Dest();
    m_particle.Dest();
    m_shockwave.Dest();
}

DEFINE_COMPONENT(EffectDirection_SkyRocketDragon) {
    SETTINGS(m_initParam, m_rule);
}

void EffectDirection_SkyRocketDragon::ValidateBuilder(std::vector<std::string>& problems) const {
    if (!m_rule) {
        problems.emplace_back("m_rule is missing");
        // The rule is read just below, so a missing one stops the check.
        return;
    }
    const Rule& rule = *m_rule;
    if (rule.sparkColor.empty() || rule.sparkUVRect.empty() || rule.particleColor.empty() ||
        rule.particleUVRect.empty() || !rule.shockwaveUVRect) {
        problems.emplace_back("m_rule needs pictures and colours for the sparks, the core and the shells");
    }
    if (m_initParam.m_sparkCount < 1 || m_initParam.m_particleCount < 1 || m_initParam.m_shockwaveRingCount < 1) {
        problems.emplace_back("a spark, a core particle and a shell at least");
    }
}

}  // namespace tw
