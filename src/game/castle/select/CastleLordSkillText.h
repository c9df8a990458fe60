// The skill lines of a town's lord, as the lord panel and the town summary write them.
#pragma once

#include <string>

namespace tw {

class CardData;

/// A skill's line, and whether the skill is at its highest level, which the summary writes in yellow.
struct LordSkillLine {
    std::string text;
    bool bMax = false;
};

namespace CastleLordSkillText {

inline constexpr const char* NO_BATTLE_SKILL = "合戦スキルなし";
inline constexpr const char* NO_POLITICS_SKILL = "内政スキルなし";

/// The lord's battle skill at the lord's intelligence, "name Lv.n"; the no-skill text when the lord has none or is
/// not clever enough for its first level.
LordSkillLine BattleSkill(const CardData& lord);
/// The lord's politics skill from the town's or the battle table, "name Lv.n"; the no-skill text without a row.
LordSkillLine PoliticsSkill(const CardData& lord);

}  // namespace CastleLordSkillText
}  // namespace tw
