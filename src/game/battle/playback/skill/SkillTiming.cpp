#include "game/battle/playback/skill/SkillTiming.h"

#include <array>

namespace tw::SkillTiming {
namespace {

using E = eEffect;

constexpr int kEffectCount = 53;

/// By effect id − 1. Only the three-step rush has a staged row.
const std::array<std::vector<float>, kEffectCount> kDamageShares{{
    {0.3f},  {0.25f}, {0.2f},  {0.08f, 0.12f, 0.9f},
    {0.1f},  {0.3f},  {0.4f},  {0.4f},
    {0.3f},  {0},     {0.3f},  {0.4f},
    {0.1f},  {0.4f},  {0.25f}, {0.25f},
    {0.25f}, {0.25f}, {0.25f}, {0},
    {0.5f},  {0.35f}, {0.3f},  {0},
    {0.7f},  {0.6f},  {0.7f},  {0.2f},
    {0.3f},  {0},     {0},     {0},
    {0},     {0.3f},  {0.3f},  {0.75f},
    {0.65f}, {0},     {0},     {0},
    {0.3f},  {0.2f},  {0.6f},  {0.4f},
    {0},     {0},     {0.35f}, {0.75f},
    {0.75f}, {0},     {0.3f},  {0.2f},
    {0.3f},
}};

constexpr std::array<std::string_view, kEffectCount> kNames{
    "Area_Fall",
    "Area_Arrow",
    "Area_Gun",
    "Area_3Rush",
    "Area_ThrustRush",
    "Area_Burn",
    "Simplex_PenetrateArrow",
    "Area_Tornado",
    "Area_RiseLine",
    "Area_WaveLine",
    "Area_RiseCross",
    "Area_Cannon",
    "Area_MultiWay",
    "Area_ThunderBolt",
    "Area_MultiShoot_fUnder",
    "Area_Gun_Pincer_fDLUR",
    "Area_Gun_Pincer_fDLDR",
    "Area_Gun_Pincer_fULUR",
    "Area_Gun_Pincer_fFour",
    "Area_Ricochet",
    "Area_FireSnare",
    "Area_Meteor",
    "Area_FireArrows",
    "Area_DimSlash",
    "Area_TidalWave",
    "Area_EarthQuake",
    "Area_Explosion",
    "Area_MushroomCloud",
    "Simplex_HitArrow",
    "Area_Volley",
    "Area_RandArrow",
    "Area_FanArrow",
    "Area_BigMeteor",
    "Area_Blizzard",
    "Area_ProtonBeam",
    "Area_TenshuThunder",
    "Area_TenshuMeteor",
    "Area_TenshuNAttack",
    "Area_TenshuFAttack",
    "Area_GlassBulletHole",
    "KingsArmy",
    "SpearSlow",
    "PneumaticSlash",
    "PoisonousBog",
    "RushCharge",
    "PenetrateCharge",
    "FreezingFall",
    "BallLightning",
    "Javelin",
    "HomingLaser",
    "ExtraBoldLaser",
    "ElectricalEmission",
    "Crack",
};

int Row(E id) {
    const int row = static_cast<int>(id) - 1;
    return row >= 0 && row < kEffectCount ? row : -1;
}

/// A clock whose quake is the same in both presentations.
constexpr EffectClock Clock(float wait, float simpleWait, float quake) {
    return {wait, simpleWait, quake, quake};
}
constexpr EffectClock Clock(float wait, float simpleWait, float quake, float simpleQuake) {
    return {wait, simpleWait, quake, simpleQuake};
}
/// One that leaves the quake time as it found it.
constexpr EffectClock KeepsQuake(float wait) {
    return {wait, wait, std::nullopt, std::nullopt};
}

}  // namespace

std::span<const float> DamageShares(E id) {
    const int row = Row(id);
    if (row < 0) return {};
    return kDamageShares[row];
}

bool IsCollectEffect(E id) {
    switch (id) {
        case E::Area_DimSlash:
        case E::Area_Volley:
        case E::Area_RandArrow:
        case E::Area_FanArrow:
        case E::Area_BigMeteor:
        case E::Area_TenshuNAttack:
        case E::Area_TenshuFAttack:
        case E::Area_GlassBulletHole:
        case E::HomingLaser: return true;
        default: return false;
    }
}

void SetStartDamageCnt(const BattleSkillParam::Element& skill, int hits, bool delayed, HitTimetable& table) {
    if (hits < 2) return;
    const std::span<const float> row = DamageShares(delayed ? skill.m_DelayEffectID : skill.m_EffectID);
    if (row.empty() || row.front() <= 0) {
        table = {std::vector<float>{}, 0};
        return;
    }
    if (row.size() >= 2) {
        // A staged row serves as many hits as it lists; a longer skill shows its later hits with the last one.
        std::vector<float> shares(hits, row.back());
        std::copy_n(row.begin(), std::min<size_t>(row.size(), hits), shares.begin());
        table.shares = std::move(shares);
        return;
    }
    const float first = row.front();
    if (delayed) {
        const int n = skill.m_AttackNumMax - skill.m_AttackNum;
        if (n < 2) return;
        std::vector<float> shares(n, first);
        for (int k = 1; k < n; ++k) shares[k] = shares[k - 1] + (1 - first) / static_cast<float>(n);
        table = {std::move(shares), 0};
        return;
    }
    const int n = skill.m_AttackNum;
    if (n < 1) {
        table.shares = std::vector<float>{};
        return;
    }
    // Early first hits leave the last part of the effect to its finish.
    const float span = first >= 0.6f ? 1 - first : 0.6f - first;
    std::vector<float> shares(n, first);
    for (int k = 1; k < n; ++k) shares[k] = shares[k - 1] + span / static_cast<float>(n);
    table.shares = std::move(shares);
}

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

float MeteorWait(int battleSpeed, int hits, float current) {
    static constexpr std::array kPerHit{0.1f, 0.12f, 0.25f};
    const float wait =
        battleSpeed < 1 || battleSpeed > 3 ? current : static_cast<float>(hits) * kPerHit[battleSpeed - 1];
    return std::max(wait, 3.5f);
}

std::string_view EffectName(E id) {
    const int row = Row(id);
    return row < 0 ? std::string_view{} : kNames[row];
}

}  // namespace tw::SkillTiming
