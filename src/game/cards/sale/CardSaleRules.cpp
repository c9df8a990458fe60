/*
 * Works out what the chosen cards bring and what follows from them, without keeping any state;
 * only AutoChoose changes the slots it is given. The sale's sums count each filled slot wherever
 * it lies, while the generation's stop at the first empty one. CautionsOf builds on TotalsOf, and
 * ProgressOf on GenerationValueOf.
 */
#include "game/cards/sale/CardSaleRules.h"

#include <algorithm>

#include "engine/Math.h"
#include "game/master/LevelParam.h"

namespace tw::CardSaleRules {

Totals TotalsOf(const EnpowerMaterialSlots& slots) {
    Totals totals;
    for (const CardPtr& card : slots.Cards()) {
        if (!card) continue;
        totals.rice += card->GetSellPrice();
        totals.battlePoint += card->GetSellBattlePoint();
        ++totals.count;
    }
    return totals;
}

std::vector<eCaution> CautionsOf(const EnpowerMaterialSlots& slots, int64_t rice, int battlePoint,
                                 const LevelRow* level) {
    const Totals totals = TotalsOf(slots);
    std::vector<eCaution> cautions;
    // With a cap of 1000 and 900 held, a gain of 100 asks nothing and 101 raises the caution.
    // Without a level row no cap can be judged, and only the rare caution remains.
    if (level && static_cast<int64_t>(level->food_max) < rice + totals.rice) cautions.push_back(eCaution::eRice);
    if (level &&
        static_cast<int64_t>(level->battle_point_max) < static_cast<int64_t>(battlePoint) + totals.battlePoint) {
        cautions.push_back(eCaution::eBattlePoint);
    }
    if (slots.ContainsRarity(2)) cautions.push_back(eCaution::eRare);
    return cautions;
}

int AutoChoose(const std::vector<CardPtr>& candidates, const std::vector<CardPtr>& excluded,
               const EnpowerRules::AutoOptions& options, EnpowerMaterialSlots& slots) {
    using EnpowerRules::eOnlyLevel1, EnpowerRules::eRarity2, EnpowerRules::eRarity3Up;
    slots.Clear();
    int placed = 0;
    for (const CardPtr& card : candidates) {
        if (static_cast<size_t>(placed) >= slots.Size()) break;
        if (!card || card->isFavorite) continue;
        const bool isExcluded = std::ranges::any_of(
            excluded, [&](const CardPtr& other) { return other && other->managementID == card->managementID; });
        const CardParam::Ptr row = card->Param();
        // A card without a master row counts as rarity 0, so the rarity options never leave it
        // out.
        const int rarity = row ? row->m_Rarity : 0;
        if (isExcluded || (options[eOnlyLevel1] && card->lv > 1) || (!options[eRarity2] && rarity == 2) ||
            (!options[eRarity3Up] && rarity > 2)) {
            continue;
        }
        slots.Add(card);
        ++placed;
    }
    return placed;
}

int GenerationValueOf(const EnpowerMaterialSlots& slots) {
    int value = 0;
    for (const CardPtr& card : slots.Cards()) {
        if (!card) break;
        value += card->GetSellPrice();
    }
    return value;
}

Progress ProgressOf(int generated, int required, const EnpowerMaterialSlots& slots) {
    const int chosen = GenerationValueOf(slots);
    Progress progress;
    // With 100 required, 70 generated and 40 chosen, -10 is raised to 0 and reads as complete; the
    // fills become 0.7 and, cut from 1.1, 1.
    progress.remaining = std::max(0, required - chosen - generated);
    progress.complete = progress.remaining < 1;
    if (required <= 0) {
        progress.bar = 1;
        progress.withChosen = 1;
        return progress;
    }
    progress.bar = Clamp01(static_cast<float>(generated) / static_cast<float>(required));
    progress.withChosen = Clamp01(static_cast<float>(generated + chosen) / static_cast<float>(required));
    return progress;
}

eSlotDrop DropOfSlot(int from, const std::optional<std::string>& target) {
    if (!target) return eSlotDrop::eStay;
    const int to = SlotOfIconName(*target);
    if (to < 0) return eSlotDrop::eRemove;
    return to == from ? eSlotDrop::eStay : eSlotDrop::eSwap;
}

}  // namespace tw::CardSaleRules
