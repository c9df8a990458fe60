// What ordering the commander list costs: a thousand cards, sorted and filtered by the dearest keys.
#include <algorithm>

#include "Budget.h"
#include "base/Random.h"
#include "game/cards/UnitEditListSort.h"
#include "support/MasterData.h"

namespace tw {
namespace {

constexpr int kCards = 1000;
/// One frame at 30 steps a second.
constexpr double kFrameMs = 1000.0 / 30;

std::vector<CardPtr> MakeCards() {
    const auto& ids = CardParam::GetKeys();
    std::vector<CardPtr> cards;
    for (int i = 0; i < kCards; ++i) {
        auto card = std::make_shared<CardData>();
        card->managementID = i + 1;
        card->cardID = ids[(i * 7919) % ids.size()];
        card->lv = 1 + (i * 31) % 60;
        card->cost = 2 + (i * 13) % 29;
        card->getDate = (i * 104729) % 100003;
        cards.push_back(std::move(card));
    }
    return cards;
}

/// The slowest of the name, clan and skill keys, with archers and N cards filtered out.
BUDGET(SortAndFilterThousandCards, "ms", kFrameMs) {
    LoadMasterData();
    UnitEditListSort sort;
    sort.SetCardList(MakeCards(), kCards);
    auto jobs = sort.GetFilterJobState();
    jobs[UnitEditListSort::eFilterJob_Archer] = false;
    sort.SetFilterJobState(jobs);
    auto rarities = sort.GetFilterRarityState();
    rarities[UnitEditListSort::eFilterRarity_N] = false;
    sort.SetFilterRarityState(rarities);
    double slowest = 0;
    for (const auto key :
         {UnitEditListSort::eName, UnitEditListSort::eFamily, UnitEditListSort::eSkillSearch, UnitEditListSort::eGet}) {
        int direction = 1;
        slowest = std::max(slowest, Milliseconds([&] {
                               sort.Sort(key, direction);
                               direction = -direction;
                           }));
    }
    return slowest;
}

}  // namespace
}  // namespace tw
