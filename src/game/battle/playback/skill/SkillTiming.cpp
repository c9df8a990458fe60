/*
 * Two tables run side by side, one with the moments at which hits appear and one with effect
 * names, and both are read through Row(), which turns an effect id into a row or refuses it.
 * SetStartDamageCnt() takes the row of the starting effect and spreads it over the skill's hits
 * into the caller's HitTimetable. Nothing here keeps state between calls: the progress through the
 * hits lives in that table's `shown`.
 */
#include "game/battle/playback/skill/SkillTiming.h"

#include <array>

namespace tw::SkillTiming {
namespace {

using E = eEffect;

// Ids run from 1 to this count. A new effect needs its row at the same place in both tables: a
// forgotten one at the end still compiles, and leaves an empty share list or an empty name.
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

// Id 1 gives row 0 and id 53 gives row 52; 0, negative ids and 54 give -1, which callers must test
// before indexing.
int Row(E id) {
    const int row = static_cast<int>(id) - 1;
    return row >= 0 && row < kEffectCount ? row : -1;
}

}  // namespace

std::span<const float> DamageShares(E id) {
    const int row = Row(id);
    if (row < 0) return {};
    return kDamageShares[row];
}

// The effects named here all have a {0} row, but {0} alone does not decide it: Area_WaveLine,
// Area_Ricochet and the two charges have one too and answer false.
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
    // An empty timetable, unlike an untouched one, drops what an earlier effect left, so HasNext()
    // is false throughout this effect.
    if (row.empty() || row.front() <= 0) {
        table = {std::vector<float>{}, 0};
        return;
    }
    if (row.size() >= 2) {
        // A staged row serves as many hits as it lists; a longer skill shows its later hits with the last one.
        std::vector<float> shares(hits, row.back());
        // With the row 0.08, 0.12, 0.9, two hits take 0.08 and 0.12, and five take 0.08, 0.12,
        // 0.9, 0.9, 0.9. Only the shares are replaced; `shown` keeps its value.
        std::copy_n(row.begin(), std::min<size_t>(row.size(), hits), shares.begin());
        table.shares = std::move(shares);
        return;
    }
    const float first = row.front();
    if (delayed) {
        // The second effect shows only the hits beyond the certain ones, spread over all that
        // remains after the first: from 0.25 with three hits they fall at 0.25, 0.5 and 0.75. The
        // count restarts at 0.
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
    // The step is span / n, not span / (n - 1), so the last hit falls short of the span's end:
    // from 0.3 with three hits come 0.3, 0.4 and 0.5, and from 0.7 come 0.7, 0.8 and 0.9.
    std::vector<float> shares(n, first);
    for (int k = 1; k < n; ++k) shares[k] = shares[k - 1] + span / static_cast<float>(n);
    table.shares = std::move(shares);
}

std::string_view EffectName(E id) {
    const int row = Row(id);
    return row < 0 ? std::string_view{} : kNames[row];
}

}  // namespace tw::SkillTiming
