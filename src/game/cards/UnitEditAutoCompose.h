#pragma once

#include <optional>
#include <vector>

#include "game/data/PlayerDataManager.h"

namespace tw {

/// The automatic composition of a deck's followers: up to five owned commanders that stand in no other deck, chosen so
/// that the deck stays within its cost limit and the statistic that the lord picked is high. A greedy pass by the
/// standard cost of each rarity, a pass that swaps or trades members for better candidates, and a fill with whatever
/// still fits.
struct UnitEditAutoCompose {
    enum class eAutoSelectParamType { Soldier, Attack, Defence, Intelligence };

    static constexpr int kFollowerNum = 5;
    /// The fill takes no commander dearer than this.
    static constexpr int kFillCostMax = 49;

    /// The followers of page `shownPage` of `pages` (slots 1 to 5), dearest first; fewer than five when no more fit.
    /// Nothing (no change at all) when the page has no leader with a cost, or the leader leaves no budget. The
    /// candidates are the commander list's cards; each gets its score in `sortValue`.
    static std::optional<std::vector<CardPtr>> Compose(const CardDecks& pages, int shownPage,
                                                       const std::vector<CardPtr>& candidates, int costMax,
                                                       eAutoSelectParamType type);

    /// Writes followers into slots 1 to 5 of a page, emptying the slots beyond them. The leader stays.
    static void WriteFollowers(std::vector<CardPtr>& page, const std::vector<CardPtr>& followers);
};

}  // namespace tw
