// The clock of a skill's attack effect: how long each effect plays, when the screen quakes, and at which moments the
// numbers of a skill's hits appear. These are the tables of the playback; the steps read them and nothing else does.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/master/BattleSkillParam.h"

namespace tw::SkillTiming {

using eEffect = BattleSkillParam::eAttackSkillEffectID;

/// The shares of the effect's length at which the hits of a skill of two hits or more are shown. A row of several
/// entries is the timetable itself; one entry above 0 is the first hit, the others following evenly; {0} means the
/// effect shows its numbers itself, or all together at its end. Empty for an id that is no attack effect.
std::span<const float> DamageShares(eEffect id);

/// The effects that show no number of their own, whose hits are all shown together when they end.
bool IsCollectEffect(eEffect id);

/// The timetable of the attack effect that is playing: the share of its length after which hit h is shown, and how
/// many of those hits have been shown. No timetable until one is first built; an empty one shows nothing during the
/// effect.
struct HitTimetable {
    std::optional<std::vector<float>> shares;
    int shown = 0;

    bool HasNext() const { return shares && shown < std::ssize(*shares); }
};

/// Rebuilds the timetable before an attack effect starts: for the first effect (`delayed` false) or for the delayed
/// second one. `hits` is the step's count of hits on each target. A skill of one hit, and a delayed effect of one
/// hit, keep the timetable that they had. A staged row shorter than the skill's hits repeats its last share.
void SetStartDamageCnt(const BattleSkillParam::Element& skill, int hits, bool delayed, HitTimetable& table);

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

/// The effect's own name, such as "Area_Fall", by which its picture is made; empty for an unknown id.
std::string_view EffectName(eEffect id);

}  // namespace tw::SkillTiming
