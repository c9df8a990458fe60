// The clock of a skill's attack effect in the playback: at which moments the numbers of a skill's hits appear, and by
// which name each effect is made. How long each effect plays is the master's (SkillEffectClock.h).
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/master/BattleSkillParam.h"
#include "game/master/SkillEffectClock.h"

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

/// The effect's own name, such as "Area_Fall", by which its picture is made; empty for an unknown id.
std::string_view EffectName(eEffect id);

}  // namespace tw::SkillTiming
