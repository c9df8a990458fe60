/*
 * Picks followers for a deck under a cost budget, aiming at a high total of one statistic. Compose
 * scores the usable candidates, sorts them into classes and one pool, and hands them to a
 * Composition. Its Greedy pass takes cards at each class's standard cost, Improve then offers
 * every pool card in place of weaker members, and Fill uses up room that is left. The passes share
 * the line-up, the chosen ids and the running cost, and they depend on sortValue being set and on
 * the line-up being ordered before Improve starts.
 */
#include "game/cards/UnitEditAutoCompose.h"

#include <algorithm>
#include <array>
#include <set>

#include "base/Lists.h"

namespace tw {

namespace {

using Type = UnitEditAutoCompose::eAutoSelectParamType;

constexpr int kClassNum = 7;
constexpr int kArousedClass = 6;
// One more than kClassNum: index 7 has a cost but no class, so Greedy tests the budget for it and
// takes nothing.
constexpr int kStandardCostNum = 8;
/// The largest run of members that one candidate may replace.
constexpr int kTradeRunMax = 4;

/// The cost each class is expected to have; class 6 holds the aroused cards, so it has an aroused SSR's cost.
std::array<int, kStandardCostNum> StandardCosts() {
    std::array<int, kStandardCostNum> costs{};
    for (int k = 0; k < kStandardCostNum; ++k) {
        costs[k] = k == kArousedClass ? CardParam::GetCost(CardParam::eRarity_SSR, true) : CardParam::GetCost(k, false);
    }
    return costs;
}

int Score(const CardData& card, Type type) {
    const int stat = static_cast<int>(type);
    // Indexed by the enum's number, so the order here must match eAutoSelectParamType.
    const std::array values{card.soldier, card.attack, card.defence, card.inteligence};
    int score = values[stat];
    if (card.arousal == 1) {
        std::array<int, CardParam::kArousalStatCount> fixed{};
        std::array<float, CardParam::kArousalStatCount> rates{};
        CardParam::CalcUnitArousalParams(card.cardID, fixed, rates);
        // Arousal adds twice the fixed bonus: a stat of 100 with a bonus of 10 scores 120. The
        // rates are filled in by the call but do not enter the score.
        score += 2 * fixed[stat];
    }
    return score;
}

void SortByScore(std::vector<CardPtr>& cards) {
    StableSort(cards, [](const CardPtr& a, const CardPtr& b) { return a->sortValue > b->sortValue; });
}

void OrderLineUp(std::vector<CardPtr>& lineUp) {
    StableSort(lineUp, [](const CardPtr& a, const CardPtr& b) {
        // Dearest first, and the higher score first at equal cost. The cheapest members therefore
        // stand at the end, where Improve begins its search.
        return a->cost != b->cost ? a->cost > b->cost : a->sortValue > b->sortValue;
    });
}

/// The working values of one composition.
struct Composition {
    int budget = 0;
    // Must equal the summed cost of lineUp at all times; each change to the line-up adjusts it,
    // since the budget tests rely on it alone.
    int spent = 0;
    std::vector<CardPtr> lineUp;
    // The ids of the members of lineUp, though not in the same order: OrderLineUp sorts lineUp
    // alone, so an id has to be looked up and not taken by index.
    std::vector<int> chosen;

    void Take(const CardPtr& card) {
        lineUp.push_back(card);
        chosen.push_back(card->managementID);
        spent += card->cost;
    }
    void Drop(int first, int count) {
        // The costs and ids are read from lineUp, so this loop must run before the erase.
        for (int i = first; i < first + count; ++i) {
            spent -= lineUp[i]->cost;
            chosen.erase(std::find(chosen.begin(), chosen.end(), lineUp[i]->managementID));
        }
        lineUp.erase(lineUp.begin() + first, lineUp.begin() + first + count);
    }

    void Greedy(const std::array<std::vector<CardPtr>, kClassNum>& classes,
                const std::array<int, kStandardCostNum>& standard) {
        for (int k = 0; k < kStandardCostNum; ++k) {
            if (std::ssize(lineUp) >= UnitEditAutoCompose::kFollowerNum) return;
            // A margin of at least 1 must remain after the class's cost.
            if (budget - spent - standard[k] < 1) return;
            if (k >= kClassNum) continue;
            for (const CardPtr& card : classes[k]) {
                if (card->cost != standard[k]) continue;
                Take(card);
                // Here the budget may be used up exactly. With a budget of 40 and a standard cost
                // of 20, the first card leaves 40 - 20 - 20 = 0 and a second is taken; the next
                // test gives -20 and stops the class.
                if (std::ssize(lineUp) >= UnitEditAutoCompose::kFollowerNum || budget - spent - standard[k] < 0) break;
            }
        }
    }

    /// Tries one candidate against the last member that does not score above it.
    void Improve(const CardPtr& candidate) {
        if (Contains(chosen, candidate->managementID)) return;
        // Walks from the cheap end past members that score higher. With scores 90, 40, 70 and a
        // candidate of 60, it passes 70 and stops at 40. An equal score stops it too.
        int x = static_cast<int>(lineUp.size()) - 1;
        while (x >= 0 && (lineUp[x] == candidate || lineUp[x]->sortValue > candidate->sortValue)) --x;
        if (x < 0) return;
        // A plain one-for-one swap if the cost allows: with budget 100 and 95 spent, replacing a
        // cost of 20 by 25 gives exactly 100 and passes.
        if (spent - lineUp[x]->cost + candidate->cost <= budget) {
            spent += candidate->cost - lineUp[x]->cost;
            chosen[IndexOf(chosen, lineUp[x]->managementID)] = candidate->managementID;
            lineUp[x] = candidate;
        } else if (!Trade(candidate, x)) {
            return;
        }
        OrderLineUp(lineUp);
    }

    /// Replaces the first run of members ending at `x` that scores below the candidate and frees enough cost.
    bool Trade(const CardPtr& candidate, int x) {
        if (lineUp.size() < 2) return false;
        int runScore = 0, runCost = 0;
        // The run grows from `x` towards the dearer members. Length 1 repeats the cost test that
        // Improve has just failed, so a trade removes at least two. With budget 100, 95 spent and
        // a candidate of cost 40 and score 100, two members of cost 20 scoring 30 and 45 go: 75 is
        // below 100, and 95 + 40 - 40 = 95 fits. The line-up gets shorter, which Fill may make up.
        for (int length = 1; length <= kTradeRunMax; ++length) {
            const int first = x - length + 1;
            if (first < 0) return false;
            runScore += lineUp[first]->sortValue;
            runCost += lineUp[first]->cost;
            if (runScore < candidate->sortValue && spent + candidate->cost - runCost <= budget) {
                Drop(first, length);
                Take(candidate);
                return true;
            }
        }
        return false;
    }

    void Fill(const std::vector<CardPtr>& pool) {
        if (std::ssize(lineUp) >= UnitEditAutoCompose::kFollowerNum) return;
        // The pool runs from the best score down. A card that does not fit is skipped without
        // ending the search, as a cheaper one may follow.
        for (const CardPtr& card : pool) {
            if (Contains(chosen, card->managementID) || card->cost > UnitEditAutoCompose::kFillCostMax ||
                spent + card->cost > budget) {
                continue;
            }
            Take(card);
            if (std::ssize(lineUp) >= UnitEditAutoCompose::kFollowerNum) return;
        }
    }
};

}  // namespace

std::optional<std::vector<CardPtr>> UnitEditAutoCompose::Compose(const CardDecks& pages, int shownPage,
                                                                 const std::vector<CardPtr>& candidates, int costMax,
                                                                 eAutoSelectParamType type) {
    if (shownPage < 0 || shownPage >= std::ssize(pages)) return std::nullopt;
    const auto& shown = pages[shownPage];
    const auto leader = std::find_if(shown.begin(), shown.end(), [](const CardPtr& card) { return card != nullptr; });
    if (leader == shown.end() || (*leader)->cost == 0) return std::nullopt;
    // The leader's cost comes off first: a limit of 100 with a leader of 30 leaves 70 for the
    // followers.
    Composition work{.budget = costMax - (*leader)->cost};
    if (work.budget < 1) return std::nullopt;

    std::set<int> excluded;
    for (int p = 0; p < std::ssize(pages); ++p) {
        for (int slot = 0; slot < std::ssize(pages[p]); ++slot) {
            // On the shown page just slot 0 is barred. Its present followers stay available,
            // because the result replaces them.
            if (p == shownPage && slot > 0) break;
            if (pages[p][slot]) excluded.insert(pages[p][slot]->managementID);
        }
    }

    std::array<std::vector<CardPtr>, kClassNum> classes;
    std::vector<CardPtr> pool;
    for (int k = 0; k < kClassNum; ++k) {
        for (const CardPtr& card : candidates) {
            if (!card || excluded.contains(card->managementID)) continue;
            const CardParam::Ptr row = card->Param();
            // An aroused card of a lower rarity enters two classes and so stands twice in the
            // pool; Improve and Fill skip ids already chosen.
            const bool inClass = (row && row->m_Rarity == k) || (k == kArousedClass && card->arousal == 1);
            if (!inClass) continue;
            // Written to the card itself, and needed before any sorting or comparison below.
            card->sortValue = Score(*card, type);
            classes[k].push_back(card);
        }
        SortByScore(classes[k]);
        pool.insert(pool.end(), classes[k].begin(), classes[k].end());
    }
    SortByScore(pool);

    work.Greedy(classes, StandardCosts());
    OrderLineUp(work.lineUp);
    // Best candidates come first, and each accepted one reorders the line-up before the next is
    // tried.
    for (const CardPtr& candidate : pool) work.Improve(candidate);
    work.Fill(pool);
    OrderLineUp(work.lineUp);
    return work.lineUp;
}

void UnitEditAutoCompose::WriteFollowers(std::vector<CardPtr>& page, const std::vector<CardPtr>& followers) {
    // Follower 0 goes to slot 1. With three followers on a page of six, slots 4 and 5 are emptied.
    for (int slot = 1; slot < std::ssize(page); ++slot) page[slot] = At(followers, slot - 1);
}

}  // namespace tw
