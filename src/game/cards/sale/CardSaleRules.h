// The rules of the commander sale and generation screen that need no scene: what the chosen cards fetch, which
// cautions a sale raises, the automatic choice, and how far the generation has come.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/cards/enpower/CardEnpowerRules.h"

namespace tw {

struct LevelRow;

namespace CardSaleRules {

/// The card that the generation makes.
inline constexpr int kGeneratedCard = 10006004;
/// The slots of the screen.
inline constexpr int ICON_NUM = 10;

struct Totals {
    int rice = 0;
    int battlePoint = 0;
    int count = 0;
};
/// The rice and battle points that the filled slots fetch.
Totals TotalsOf(const EnpowerMaterialSlots& slots);

/// The cautions before a sale, in the order they are asked.
enum class eCaution { eRice, eBattlePoint, eRare };
/// Rice is held up to the storehouse's `food_max` and cut there, so the caution compares with that; battle points
/// with `battle_point_max`. Reaching a cap exactly asks nothing. Rare goes by the master rarity, R and above.
std::vector<eCaution> CautionsOf(const EnpowerMaterialSlots& slots, int64_t rice, int battlePoint,
                                 const LevelRow* level);

/// Fills the slots (emptied first) from `candidates` in their order, skipping favourites, cards in `excluded` (by
/// management id) and what the options leave out, up to the slots' size. Returns the number placed.
int AutoChoose(const std::vector<CardPtr>& candidates, const std::vector<CardPtr>& excluded,
               const EnpowerRules::AutoOptions& options, EnpowerMaterialSlots& slots);

/// The generation's progress with the cards chosen now: the value still needed (never below 0), and the two fills of
/// the gauge. A required value of 0 or less reads as complete, never as a division by zero.
struct Progress {
    int remaining = 0;
    float bar = 0;
    float withChosen = 0;
    bool complete = false;
};
Progress ProgressOf(int generated, int required, const EnpowerMaterialSlots& slots);

/// The rice that the filled slots give the generation: those before the first empty slot.
int GenerationValueOf(const EnpowerMaterialSlots& slots);

/// Where a chosen card dragged out of slot `from` goes at the release, by the name of what lies under the finger (none
/// when nothing does): over another slot the two swap, over anything else it leaves the slots, and over nothing or
/// its own slot it stays.
enum class eSlotDrop { eStay, eRemove, eSwap };
eSlotDrop DropOfSlot(int from, const std::optional<std::string>& target);

}  // namespace CardSaleRules

}  // namespace tw
