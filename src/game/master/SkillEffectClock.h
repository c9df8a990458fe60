// How long each attack effect of a skill plays, in the full and the short presentation, and when it quakes the
// screen. The playback times its effects by it, and the server the devices' playback of a skill.
#pragma once

#include <algorithm>
#include <optional>

#include "game/master/BattleSkillParam.h"

namespace tw::SkillTiming {

using eEffect = BattleSkillParam::eAttackSkillEffectID;

/// How long an attack effect plays and when its quake starts, in seconds, in the full and the short presentation.
/// The quake is unset where the effect keeps the quake time that it found.
struct EffectClock {
    float wait = 0, simpleWait = 0;
    std::optional<float> quake, simpleQuake;

    float Wait(bool simple) const { return simple ? simpleWait : wait; }
    std::optional<float> Quake(bool simple) const { return simple ? simpleQuake : quake; }
};

/// The fixed clock of an effect; unset for an unknown id and for the effects whose length follows their targets
/// (multi-way, ricochet, meteor, fan arrow, glass bullet hole, homing laser), which have their own rules below.
std::optional<EffectClock> FixedClock(eEffect id);

/// The meteor's length in the full presentation, by the battle speed (1 to 3) and the hit count; another speed keeps
/// `current`. Never below 3.5 s.
float MeteorWait(int battleSpeed, int hits, float current);
/// The fan of arrows plays one second for each hit, and two more, in either presentation.
inline float FanArrowWait(int hits) {
    return static_cast<float>(hits) + 2.0f;
}
/// The glass bullet hole of the full presentation grows with its hits.
inline float GlassBulletHoleWait(int hits) {
    return 0.2f * static_cast<float>(hits) + 2.0f;
}
/// The homing laser of the full presentation grows with its targets, more slowly from ten on.
inline float HomingLaserWait(int targets) {
    return static_cast<float>(targets) * (targets >= 10 ? 0.25f : 0.4f) + 2.0f;
}
/// The ricochet waits two seconds for each target that it bounces off, and half a second more, at least 3.5 s.
inline float RicochetWait(int bounces) {
    return std::max(2.0f * static_cast<float>(bounces) + 0.5f, 3.5f);
}

/// How long the short presentation plays a skill's attack effects: its own, and a delayed second one after the
/// gathering that comes before it. An effect whose length follows its targets counts a single one. 0 for a skill
/// without an attack effect.
float ShortEffectsSeconds(const BattleSkillParam::Element& skill);

}  // namespace tw::SkillTiming
