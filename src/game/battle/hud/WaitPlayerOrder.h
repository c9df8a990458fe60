// The rules of a united siege's waiting-units bar that need no scene: the acting order, the acting unit's countdown,
// the yellow cards and the turns that its skills still need. The bar and the tests share them.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tw {

class BattleUnit;

namespace WaitPlayerOrder {

/// A skill-turn count: the skill is missing, or the unit's skills are sealed.
inline constexpr int SKILL_TURN_UNDISP = -1;
inline constexpr int SKILL_TURN_SEALED = -2;
/// Below this count the countdown falls at the real rate, above it at twice that.
inline constexpr float kSlowCount = 12;

/// The count for a deadline `seconds` away: the seconds themselves up to 12, else 2 t - 12, so that it reaches 0
/// exactly at the deadline.
float CountFor(int seconds);
/// The count after `unscaledSeconds` more.
float Advance(float count, float unscaledSeconds);
/// What the time label shows: half the count, truncated, with "秒".
std::string CountText(float count);

/// The clock of the player's side in a local raid, "0:SS": it holds two seconds more than it shows, so that 0:00
/// stands for a moment before the turn goes to the computer.
std::string RaidClockText(float secondsLeft);

/// A random whole number between two values, both included.
using Dice = std::function<int(int min, int max)>;

/// Writes the units' new acting priorities and sorts them by it, highest first; the first unit acts now. Against
/// the computer the unit that has just acted goes last and the others' priorities grow by 1 to 5. Online a turn
/// list of serial ids gives each listed unit 100 minus its place; without a list the priorities stay.
void Reorder(std::vector<BattleUnit*>& units, const std::vector<int>* waitTurn, bool vsComputer, const Dice& dice);

/// What one list of eject limits does to the cards: `show` a hidden card at `place`, or withdraw a shown one.
struct CardChange {
    int place = -1;
    bool show = false;
};
/// The first place that a limit changes: a hidden card with limit 1 shows, a shown card with a limit above 1
/// withdraws. Limits beyond the buttons and buttons beyond the limits are ignored.
std::optional<CardChange> CardChangeOf(std::span<const int> limits, const std::vector<bool>& cardsShown);

/// The turns each of the unit's skills still needs; 0 is ready. The second is missing when the unit has no second
/// skill, and when its skills are sealed or its first skill has no table row.
struct SkillTurns {
    int first = SKILL_TURN_UNDISP;
    std::optional<int> second;
};
SkillTurns SkillTurnsOf(const BattleUnit& unit);

/// A name that stands after a neighbour's name of printed width `previousWidth`: when the neighbour's reaches past
/// `room` (less a small gap), up to four of its first characters give way to blanks as wide as they were, until this
/// name fits its room and the blanks reach past the neighbour's end, so that the two do not run into each other.
/// `width` measures a text as the label prints it; when it gives a blank no width, a wide character gives way to two
/// blanks.
std::string FitName(const std::string& name, float previousWidth, float room, float halfGlyph,
                    const std::function<float(const std::string&)>& width);

}  // namespace WaitPlayerOrder
}  // namespace tw
