#include "game/battle/hud/WaitPlayerOrder.h"

#include <algorithm>

#include "base/Number.h"
#include "base/Text.h"
#include "game/battle/hud/BattleStatusText.h"
#include "game/rules/BattleUnit.h"

namespace tw::WaitPlayerOrder {

float CountFor(int seconds) {
    return seconds <= kSlowCount ? static_cast<float>(seconds) : static_cast<float>(2 * seconds) - kSlowCount;
}

float Advance(float count, float unscaledSeconds) {
    return count - (count > kSlowCount ? 2 * unscaledSeconds : unscaledSeconds);
}

std::string CountText(float count) {
    return FormatNumber(static_cast<int>(count * 0.5f)) + "秒";
}

std::string RaidClockText(float secondsLeft) {
    const int shown = std::max(0, static_cast<int>(secondsLeft) - 2);
    return "0:" + FormatNumber(shown, "00");
}

void Reorder(std::vector<BattleUnit*>& units, const std::vector<int>* waitTurn, bool vsComputer, const Dice& dice) {
    if (units.empty()) return;
    if (vsComputer) {
        // The unit that has just acted waits at the end; the others move up in an order that the dice shuffle.
        units.front()->speed = -1;
        for (size_t i = 1; i < units.size(); ++i) units[i]->speed += dice(1, 5);
    } else if (waitTurn) {
        for (BattleUnit* unit : units) {
            const auto listed = std::ranges::find(*waitTurn, unit->serialID);
            if (listed != waitTurn->end()) unit->speed = 100 - static_cast<int>(listed - waitTurn->begin());
        }
    }
    std::ranges::stable_sort(units, std::ranges::greater{}, [](const BattleUnit* unit) { return unit->speed; });
}

std::optional<CardChange> CardChangeOf(std::span<const int> limits, const std::vector<bool>& cardsShown) {
    const size_t places = std::min(limits.size(), cardsShown.size());
    for (size_t place = 0; place < places; ++place) {
        if (!cardsShown[place] && limits[place] == 1) return CardChange{static_cast<int>(place), true};
        if (cardsShown[place] && limits[place] > 1) return CardChange{static_cast<int>(place), false};
    }
    return std::nullopt;
}

namespace {

/// The turns a skill still needs, or none when the table has no row for it at the unit's intelligence.
std::optional<int> TurnsOf(const BattleUnit& unit, int skillID) {
    const BattleSkillParam::Ptr row = BattleStatusText::SkillAt(skillID, unit.intelligence);
    if (!row) return std::nullopt;
    return unit.skillpoint >= row->m_SkillPoint ? 0 : row->m_SkillPoint - unit.skillpoint;
}

}  // namespace

SkillTurns SkillTurnsOf(const BattleUnit& unit) {
    const std::optional<int> first = TurnsOf(unit, unit.GetBattleSkillID(0));
    if (!first) return {SKILL_TURN_UNDISP, std::nullopt};
    if (unit.GetStatusChange().seal_skill >= 1) return {SKILL_TURN_SEALED, std::nullopt};
    SkillTurns turns{*first, std::nullopt};
    if (unit.existSecondarySkill() && unit.GetBattleSkillID(1) != -1)
        turns.second = TurnsOf(unit, unit.GetBattleSkillID(1));
    return turns;
}

std::string FitName(const std::string& name, float previousWidth, float room, float halfGlyph,
                    const std::function<float(const std::string&)>& width) {
    // The neighbour's name reaches this far into this button's room; the blanks in front must cover it and leave a
    // gap of a quarter glyph, or the two names read as one.
    const float overflow = previousWidth - room + halfGlyph * 0.5f;
    if (overflow <= 0) return name;
    // Blanks are measured as the label prints them, since a proportional font's blank is narrower than half a
    // glyph; without a measure, a wide character gives way to two blanks and a narrow one to one.
    const float blank = width(" |") - width("|");  // a label does not count the blanks that end its line
    std::u32string left = Text::Decode(name);
    std::string prefix;
    float blanked = 0, removed = 0;
    float w = width(name);
    for (int cut = 0; cut < 4 && !left.empty(); ++cut) {
        left.erase(left.begin());
        const float shortened = width(Text::Encode(left));
        removed += w - shortened;
        if (blank > 0) {
            while (blanked < removed) {
                prefix += ' ';
                blanked += blank;
            }
        } else {
            prefix += w - shortened > halfGlyph ? "  " : " ";
        }
        w = shortened;
        if (shortened <= room && (blank <= 0 || blanked >= overflow)) break;
    }
    return prefix + Text::Encode(left);
}

}  // namespace tw::WaitPlayerOrder
