/*
 * Holds the playback lengths and quake times of attack effects, and adds up how long a skill's
 * effects last in the short presentation. FixedClock is the base: an effect found there has
 * constant times, and an unset result tells the caller to apply a rule of its own.
 * ShortEffectSeconds does so for one effect, and ShortEffectsSeconds joins a skill's first and
 * delayed effects through it. Nothing here keeps state.
 */
#include "game/master/SkillEffectClock.h"

#include <array>

namespace tw::SkillTiming {
namespace {

using E = eEffect;

/// A clock whose quake is the same in both presentations.
constexpr EffectClock Clock(float wait, float simpleWait, float quake) {
    return {wait, simpleWait, quake, quake};
}
// For effects whose quake comes at another moment in the short presentation: the tornado quakes at
// 1.5 s in full, but at 0.15 s in short.
constexpr EffectClock Clock(float wait, float simpleWait, float quake, float simpleQuake) {
    return {wait, simpleWait, quake, simpleQuake};
}
/// One that leaves the quake time as it found it.
constexpr EffectClock KeepsQuake(float wait) {
    // Unset is not the same as 0, which is a quake time that other effects do set.
    return {wait, wait, std::nullopt, std::nullopt};
}

/// The short presentation's length of one attack effect of so many hits.
float ShortEffectSeconds(E id, int hits) {
    // The table goes first, so the cases below matter only for effects that FixedClock leaves
    // unset.
    if (const auto clock = FixedClock(id)) return clock->simpleWait;
    switch (id) {
        case E::Area_Meteor:
        case E::Area_GlassBulletHole:
        case E::Area_Ricochet: return 1.5f;
        case E::HomingLaser: return 2;
        case E::Area_FanArrow: return FanArrowWait(hits);
        // Each target takes a tenth of a second for each hit that lands, and the shots 0.4 s more.
        case E::Area_MultiWay: return 0.1f * static_cast<float>(std::max(hits, 1)) + 0.4f;
        // Also the way out for E::None, so a skill without a first effect adds no time.
        default: return 0;
    }
}

}  // namespace

std::optional<EffectClock> FixedClock(E id) {
    switch (id) {
        case E::Area_Fall: return Clock(3.5f, 1.5f, 0.7f);
        case E::Area_Arrow: return Clock(3.5f, 1.5f, 0.5f);
        case E::Area_Gun:
        case E::Area_Gun_Pincer_fDLUR:
        case E::Area_Gun_Pincer_fDLDR:
        case E::Area_Gun_Pincer_fULUR:
        case E::Area_Gun_Pincer_fFour: return Clock(3.5f, 1.5f, 0.8f);
        case E::Area_3Rush: return Clock(1.7f, 1.5f, 1.5f);
        case E::Area_ThrustRush: return Clock(2.8f, 1.5f, 0.2f);
        case E::Area_Burn: return Clock(3.5f, 1.5f, 0.6f);
        case E::Simplex_PenetrateArrow:
        case E::Simplex_HitArrow: return Clock(2.0f, 1.5f, 0);
        case E::Area_Tornado: return Clock(3.5f, 1.5f, 1.5f, 0.15f);
        case E::Area_RiseLine:
        case E::Area_RiseCross: return Clock(1.5f, 1.5f, 0.35f);
        case E::Area_WaveLine: return Clock(2.5f, 1.5f, 0.135f);
        case E::Area_Cannon: return Clock(4.0f, 1.5f, 1.5f, 0.9f);
        case E::Area_ThunderBolt: return Clock(4.0f, 1.5f, 1.0f);
        case E::Area_MultiShoot_fUnder: return Clock(3.5f, 1.5f, 0.2f);
        case E::Area_FireSnare: return Clock(4.0f, 1.5f, 0.2f);
        case E::Area_FireArrows: return Clock(3.5f, 1.5f, 0.8f);
        case E::Area_DimSlash: return Clock(2.5f, 1.5f, 2.3f);
        case E::Area_TidalWave: return Clock(7.0f, 1.5f, 0.25f);
        case E::Area_EarthQuake: return Clock(5.5f, 1.5f, 0.25f, 0.1f);
        case E::Area_Explosion: return Clock(6.0f, 1.5f, 3.0f, 0.2f);
        case E::Area_MushroomCloud: return Clock(4.0f, 1.5f, 0.5f);
        case E::Area_Volley: return Clock(4.0f, 2.0f, 1.0f);
        case E::Area_RandArrow: return Clock(4.0f, 1.5f, 1.0f);
        case E::Area_BigMeteor: return Clock(8.5f, 1.5f, 3.5f, 0.5f);
        case E::Area_Blizzard: return Clock(5.0f, 1.5f, 0.2f);
        case E::Area_ProtonBeam: return Clock(5.0f, 1.5f, 1.0f, 0.5f);
        case E::Area_TenshuThunder:
        case E::Area_TenshuMeteor:
        case E::Area_TenshuNAttack:
        case E::Area_TenshuFAttack:
        case E::KingsArmy: return KeepsQuake(4.5f);
        case E::SpearSlow: return KeepsQuake(3.0f);
        case E::PneumaticSlash: return Clock(4.5f, 4.5f, 2.3f);
        case E::PoisonousBog: return Clock(3.5f, 3.5f, 0);
        case E::RushCharge:
        case E::PenetrateCharge: return Clock(6.0f, 6.0f, 0);
        case E::FreezingFall: return Clock(3.5f, 3.5f, 0.5f);
        case E::BallLightning:
        case E::ElectricalEmission:
        case E::Crack: return Clock(6.0f, 6.0f, 4.0f);
        case E::Javelin: return Clock(8.5f, 2.0f, 6.2f, 0.2f);
        case E::ExtraBoldLaser: return Clock(4.0f, 2.0f, 0.135f);
        default: return std::nullopt;
    }
}

// At speed 3, 20 hits last 20 * 0.25 = 5 s; at speed 1 they come to 2 s and are raised to 3.5 s.
// The minimum applies to `current` as well.
float MeteorWait(int battleSpeed, int hits, float current) {
    static constexpr std::array kPerHit{0.1f, 0.12f, 0.25f};
    // The range test must come before the lookup, as the speed less one indexes an array of three.
    const float wait =
        battleSpeed < 1 || battleSpeed > 3 ? current : static_cast<float>(hits) * kPerHit[battleSpeed - 1];
    return std::max(wait, 3.5f);
}

float ShortEffectsSeconds(const BattleSkillParam::Element& skill) {
    // A skill that strikes through its unit effects shows them for a second and a half.
    if (skill.m_PDamageRate > 0) return 1.5f;
    // With 3 hits of Area_MultiWay first and Area_Fall delayed, the sum is 0.7 + 1.5 + 1.5 = 3.7
    // s.
    float seconds = ShortEffectSeconds(skill.m_EffectID, skill.m_AttackNum);
    if (skill.m_DelayEffectID != E::None) {
        constexpr float kGathering = 1.5f;
        // The second effect gets the hits that the first leaves over: 2 of 5 first, then 3. The
        // gathering counts even if the second effect's own length is 0.
        seconds += kGathering + ShortEffectSeconds(skill.m_DelayEffectID, skill.m_AttackNumMax - skill.m_AttackNum);
    }
    return seconds;
}

}  // namespace tw::SkillTiming
