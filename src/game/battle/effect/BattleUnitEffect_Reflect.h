// The ward of a unit that sends skills or blows back. Granted, a dome of light closes about the unit with its rings
// and sparks, tinted by what it sends back (green-gold for skills, copper for blows, pale gold for both), and its
// words rise. When it sends something back, only the dome and its glow flash, for as long as the unit waits, in the
// tint of what bounced.
#pragma once

#include <optional>

#include "game/api/records/StatusChange.h"
#include "game/battle/effect/BattleUnitSignEffect.h"
#include "game/master/BattleSkillParam.h"

namespace tw {

class BattleUnitEffect_Reflect : public BattleUnitSignEffect {
    COMPONENT(BattleUnitEffect_Reflect, BattleUnitSignEffect);

public:
    static constexpr Vector3 POWERUP_LABELPOS_FROM{0, -0.1f, 0};
    static constexpr Vector3 POWERUP_LABELPOS_TO{0, 0.35f, 0};
    static constexpr Color COLOR_REFLECT_SKILL{203 / 255.f, 1, 167 / 255.f, 1};
    static constexpr Color COLOR_REFLECT_ATTACK{1, 202 / 255.f, 167 / 255.f, 1};
    static constexpr Color COLOR_REFLECT_BOTH{1, 1, 167 / 255.f, 1};

    /// Sets the ward up at the world point `pos`. With `addEfect` the skill `elem` grants it; without, the unit sends
    /// back what `sc` names (`reflect_skill`, `reflect_attack`) and the dome holds for `waitTime` seconds.
    void SetParam(Vector3 pos, float zoom_scale, const BattleSkillParam::Element* elem,
                  const RDHTypes::StatusChange& sc, bool addEfect, float waitTime);

    /// The dome's tint for what is sent back; none when it sends nothing.
    static std::optional<Color> TintOf(bool skills, bool attacks);
};

}  // namespace tw
