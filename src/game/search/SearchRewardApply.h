// What a claimed search reward changes in the lord's data, apart from the screens that show it.
#pragma once

#include <memory>
#include <vector>

#include "base/DateTime.h"
#include "game/api/records/Search.h"

namespace tw {

class CardData;
class UserDataManager;

/// The commanders of a result or reward, one entry for each element; an element with card id -1 stays empty.
std::vector<std::shared_ptr<CardData>> CreateCardDataArray(const std::vector<RDHTypes::DeckCard>& commanders);

/// The town items that a reward opens and that were not open before.
struct SearchOpenedItems {
    std::vector<int> buildings, backgrounds, effects;
    bool IsNone() const { return buildings.empty() && backgrounds.empty() && effects.empty(); }
};

/// Applies a reward that the server has paid: levelled deck cards are noted and replaced, experience grows by the
/// gain while gems and points take the reward's totals, coins and rice are added, buildings, backgrounds and effects
/// open, and new commanders and gear join the collections. Then the search is cleared in the search manager and the
/// missions hear of the coins, rice and the clear. The caller writes the save.
SearchOpenedItems ApplySearchReward(UserDataManager& user, const RDHTypes::SearchRewardData& reward,
                                    const std::vector<std::shared_ptr<CardData>>& found, DateTime serverTime);

}  // namespace tw
