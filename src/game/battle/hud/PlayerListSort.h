// The orders of the battle's player list. Scene-free, so that the server's tests and the list share them.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tw {

class BattleUnit;

namespace PlayerListSort {

enum class eSortState {
    Invalid = -1,
    Level,
    Cost,
    Rarity,
    Soldier,
    Attack,
    Defence,
    Intelligence,
    Job,
    Family,
    Get,
    Name,
    Max
};

/// The labels of the keys Level to Name.
inline constexpr std::array<const char*, 11> SORTTYPE{"城主Lv", "コスト順", "レア度順", "兵力順", "武力順", "防御力順",
                                                      "知力順", "兵科順",   "所属順",   "入手順", "50音順"};

/// The label of a key; a key outside the table, as a saved setting or the sort window may give, reads as Level.
const char* GetSortTypeLabel(eSortState state);
/// A key as the list uses it: one outside Level to Name falls back to Level.
eSortState Known(eSortState state);
/// Sorts the units in place by the key. Get and keys outside the table keep the order. Units without a card row
/// (buildings) come last under Rarity and Family.
void Sort(std::vector<BattleUnit*>& units, eSortState state);
/// Attack or defence after the status change's rate alone, as the list sorts them (a dead unit's is its base).
int SortValue(const BattleUnit& unit, bool attack);

}  // namespace PlayerListSort
}  // namespace tw
