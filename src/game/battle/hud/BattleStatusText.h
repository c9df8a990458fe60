// What the status windows and the player list show of a unit: its parameters coloured against their base values, its
// soldiers as text and as a gauge fill, the damage preview's fills, and its skill lines. Scene-free, so that the
// numbers can be tested on a plain unit.
#pragma once

#include <optional>
#include <string>

#include "engine/Math.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/CardParam.h"

namespace tw {

class BattleUnit;
struct BattleJobRow;

namespace BattleStatusText {

/// Raised and lowered values, as label colours and as text tags.
inline constexpr Color LABELCOLOR_UP{1, 0.5f, 0, 1};
inline constexpr Color LABELCOLOR_DOWN{0, 0.75f, 1, 1};
/// What a unit is spared or bound to, over its figure.
inline constexpr Color LABELCOLOR_FIXED{1, 1, 0, 1};
inline constexpr const char* TEXTCOLOR_UP = "[ff8000]";
inline constexpr const char* TEXTCOLOR_DOWN = "[00bfff]";
/// The largest agility a label shows.
inline constexpr int AgilityDispMax = 999;
/// The smallest fill of a soldier gauge that still has soldiers, and of a preview that shows some damage.
inline constexpr float MinHPAmount = 0.04f;
inline constexpr float MinGageAmount = 0.06f;
/// A preview short of the whole gauge is drawn at most this full, so that it never looks like a kill.
inline constexpr float MaxPartialGageAmount = 0.95f;

struct Shown {
    int value = 0;
    Color color{1, 1, 1, 1};
};

/// The four parameters of the unit status window, with the status change's factors and the gear's bonuses, coloured
/// before they are capped for display.
Shown Attack(const BattleUnit& unit);
Shown Defence(const BattleUnit& unit);
Shown Intelligence(const BattleUnit& unit);
Shown Agility(const BattleUnit& unit);
/// A value after a status change's factor alone, as the refresh after a skill shows it: above 0 it multiplies, below
/// 0 it multiplies by 1 + factor; `special` colours an unchanged value as raised.
Shown AfterFactor(int value, float factor, bool special);

/// The unit's name colour: white, but a boss is marked by its side.
Color NameColor(const BattleUnit& unit, bool outline, float alpha);

/// "hp[ffffff]/" and the maximum, tagged as raised or lowered against its base; green soldiers above the maximum.
std::string HPText(const BattleUnit& unit, int hp, bool capped);
/// The gauge's fill for soldiers of a maximum: never below MinHPAmount while any are left.
float HPAmount(int hp, int maxHP);
/// The fill of the mask over the soldiers already lost, corrected for the gauge's rounded end.
float MaskFill(float hpAmount);
/// A preview fill as drawn: some damage shows at least MinGageAmount, a near-kill at most MaxPartialGageAmount.
float PreviewFill(float fill);

/// The fills of a damage preview of `lowest` to `highest` on the unit's soldiers.
struct Preview {
    bool mask = false;
    float maskFill = 0;
    float minAmount = 0, maxAmount = 0;
    float barFill = 0;
};
Preview DamagePreview(int hp, int maxHP, float lowest, float highest);

/// The skill level that the intelligence reaches, or null for no skill (an id of -1, or no level reached).
BattleSkillParam::Ptr SkillAt(int skillID, int intelligence);
/// "name Lv.N", or "なし".
std::string SkillLine(const BattleSkillParam::Ptr& skill);

/// How a job fares against a target of job `target`; none for a target that the table has no column for.
std::optional<float> JobFactor(const BattleJobRow& row, CardParam::eJobType target);

}  // namespace BattleStatusText
}  // namespace tw
