/*
 * Orders a battle's unit list in place by one chosen key, and supplies the label and the fallback
 * for that key. Every order is a stable sort, so units that tie keep the order they came in. Keys
 * are read from the unit, from its card row, or, for attack and defence, from a value worked out
 * first and stored on the unit.
 */
#include "game/battle/hud/PlayerListSort.h"

#include <algorithm>
#include <optional>

#include "base/Number.h"
#include "base/Text.h"
#include "game/master/CardParam.h"
#include "game/rules/BattleUnit.h"

namespace tw::PlayerListSort {
namespace {

bool InTable(eSortState state) {
    return state >= eSortState::Level && state <= eSortState::Name;
}

/// A card value, or none for a unit without a card row.
template <class Read>
std::optional<int> CardValue(const BattleUnit& unit, Read read) {
    // Buildings are never looked up, so they join the units whose row is not found.
    const CardParam::Ptr row = unit.IsBuilding() ? nullptr : CardParam::Get(unit.unitID);
    if (!row) return std::nullopt;
    return read(*row);
}

/// Lowest first, with the units without a value last.
template <class Read>
void SortByCard(std::vector<BattleUnit*>& units, Read read) {
    std::ranges::stable_sort(units, [&](const BattleUnit* a, const BattleUnit* b) {
        const std::optional<int> x = CardValue(*a, read), y = CardValue(*b, read);
        // Two units without a value compare as equal, which the sort needs for a consistent order.
        if (!x || !y) return x.has_value() && !y.has_value();
        return *x < *y;
    });
}

template <class Key>
void SortHighestFirst(std::vector<BattleUnit*>& units, Key key) {
    std::ranges::stable_sort(units, [&](const BattleUnit* a, const BattleUnit* b) { return key(*a) > key(*b); });
}

}  // namespace

eSortState Known(eSortState state) {
    // Get lies inside the table and passes through. Invalid (-1) must not reach the label lookup,
    // where the cast to size_t would turn it into a huge index.
    return InTable(state) ? state : eSortState::Level;
}

const char* GetSortTypeLabel(eSortState state) {
    return SORTTYPE[static_cast<size_t>(Known(state))];
}

int SortValue(const BattleUnit& unit, bool attack) {
    const int base = attack ? unit.attack : unit.defence;
    if (unit.isDead()) return base;
    const float rate = attack ? unit.GetStatusChange().atk : unit.GetStatusChange().def;
    // A positive rate is the whole multiplier, a negative one a reduction: a base of 100 gives 150
    // at 1.5 and 75 at -0.25. Zero leaves the base.
    if (rate > 0) return Truncate(static_cast<float>(base) * rate);
    if (rate < 0) return Truncate(static_cast<float>(base) * (rate + 1));
    return base;
}

void Sort(std::vector<BattleUnit*>& units, eSortState state) {
    switch (state) {
        case eSortState::Level: SortHighestFirst(units, [](const BattleUnit& u) { return u.userLv; }); break;
        case eSortState::Cost: SortHighestFirst(units, [](const BattleUnit& u) { return u.cost; }); break;
        case eSortState::Rarity: SortByCard(units, [](const CardRow& row) { return row.m_Rarity; }); break;
        case eSortState::Soldier: SortHighestFirst(units, [](const BattleUnit& u) { return u.HP; }); break;
        case eSortState::Attack:
        case eSortState::Defence: {
            const bool attack = state == eSortState::Attack;
            // Stored before sorting, so that each value is worked out once and not in every
            // comparison.
            for (BattleUnit* unit : units) unit->sortValue = SortValue(*unit, attack);
            SortHighestFirst(units, [](const BattleUnit& u) { return u.sortValue; });
            break;
        }
        case eSortState::Intelligence:
            SortHighestFirst(units, [](const BattleUnit& u) { return u.intelligence; });
            break;
        case eSortState::Job:
            std::ranges::stable_sort(units, {}, [](const BattleUnit* u) { return static_cast<int>(u->jobType); });
            break;
        case eSortState::Family:
            SortByCard(units, [](const CardRow& row) { return static_cast<int>(row.m_Family1); });
            break;
        case eSortState::Name:
            std::ranges::stable_sort(units, [](const BattleUnit* a, const BattleUnit* b) {
                return Text::CompareKana(a->userName, b->userName) < 0;
            });
            break;
        default: break;
    }
}

}  // namespace tw::PlayerListSort
