/*
 * Works out how siege acts are to be shown before a step is queued: the stages a worn building
 * loses, the fierce totals after a fall and the playing order of a batch. The functions keep no
 * state and learn about the battle only through their arguments; the ally sort asks its two
 * predicates about units. Both sorters skip null entries, share the batch's records instead of
 * copying them, and keep the batch's order within each list.
 */
#include "game/battle/siege/SiegeActSteps.h"

#include <algorithm>

#include "game/battle/siege/SiegeActSupport.h"

namespace tw {

int SiegeLessenNum(int rowLevel, int buildingLevel, int maxHp, int remainHp) {
    // Integer division rounds the threshold down: with 101 soldiers the stage goes at 50, not at
    // 51. A building already shown one level lower loses nothing more.
    if (rowLevel == 2 || rowLevel == 5) return buildingLevel == rowLevel && remainHp <= maxHp / 2 ? 1 : 0;
    if (rowLevel != 3 && rowLevel != 6) return 0;
    // With maxHp 100 and an intact level 3 building, 67 left gives 0, 66 to 34 gives 1 and 33 to 1
    // gives 2. At 0 the result is 0 for three-stage buildings.
    const bool lowest = remainHp >= 1 && remainHp <= maxHp / 3;
    if (buildingLevel == rowLevel) {
        if (lowest) return 2;
        return remainHp > maxHp / 3 && remainHp <= 2 * maxHp / 3 ? 1 : 0;
    }
    // A building already worn by one stage still answers 2, not 1, because the count starts from
    // the intact state.
    return buildingLevel == rowLevel - 1 && lowest ? 2 : 0;
}

SiegeFierce SiegeFierceAfter(const siege::WTBHistory& history, const std::array<int, 2>& current,
                             siege::eCorps targetCorps, int targetPoints, siege::eCorps ownCorps) {
    SiegeFierce after;
    // A record holds both sides or neither.
    if (history.boxLvs.size() >= 2) {
        after.boxLv = {history.boxLvs[0].lv, history.boxLvs[1].lv};
        after.boxType = {history.boxLvs[0].type, history.boxLvs[1].type};
    }
    if (history.FPs.size() >= 2) {
        after.points = {history.FPs[0], history.FPs[1]};
        return after;
    }
    // Index 0 is East and index 1 is West. With current {10, 4}, a garrison unit worth 3 and a
    // West player, the result is {10, 7}.
    std::array<int, 2> gained{};
    if (targetCorps == siege::eCorps::West) gained[0] = targetPoints;
    if (targetCorps == siege::eCorps::East) gained[1] = targetPoints;
    if (targetCorps == siege::eCorps::Enemy) {
        if (ownCorps == siege::eCorps::West) gained[1] = targetPoints;
        if (ownCorps == siege::eCorps::East) gained[0] = targetPoints;
    }
    after.points = {current[0] + gained[0], current[1] + gained[1]};
    return after;
}

SiegeAllyOrder SortSiegeAllyActs(const SiegeHistories& batch, const std::function<bool(int uid)>& exists,
                                 const std::function<bool(int uid, const siege::ActResult&)>& isUnit) {
    SiegeAllyOrder order;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const auto& entry = batch[i];
        if (!entry || !siege::ActIs(*entry, siege::eAct::Enter)) continue;
        // A lord whom the battle lacks stays among the acts, which pass him over.
        if (!exists(entry->uid)) continue;
        bool before = false;
        // Only entries later in the batch count, and the first match ends the search. If lord 7
        // enters at index 0 and is struck at index 2, he must already stand there, so he goes into
        // enterBefore.
        for (std::size_t later = i + 1; later < batch.size() && !before; ++later) {
            const auto& next = batch[later];
            if (!next) continue;
            if (next->uid == entry->uid) {
                before = siege::IsStrike(*next) || !next->tracks.empty();
            } else if (siege::IsStrike(*next)) {
                before = std::ranges::any_of(next->results,
                                             [&](const siege::ActResult& r) { return isUnit(entry->uid, r); });
            }
        }
        (before ? order.enterBefore : order.enterAfter).push_back(entry);
    }
    for (const auto& entry : batch) {
        if (!entry || (siege::ActIs(*entry, siege::eAct::Enter) && exists(entry->uid))) continue;
        (siege::ActIs(*entry, siege::eAct::Retire) ? order.retire : order.acts).push_back(entry);
    }
    return order;
}

SiegeEnemyOrder SortSiegeEnemyActs(const SiegeHistories& batch) {
    SiegeEnemyOrder order;
    for (const auto& entry : batch) {
        if (!entry || !entry->act) continue;
        const siege::eAct act = entry->act->act;
        if (act == siege::eAct::Revive || act == siege::eAct::Retire || act == siege::eAct::Enter) continue;
        // Not exclusive with the lists below: an attack that has a route goes into both moves and
        // attacks, so the unit walks first and strikes later.
        if (!entry->tracks.empty()) order.moves.push_back(entry);
        if (act == siege::eAct::Skill) order.skills.push_back(entry);
        if (act == siege::eAct::Attack) order.attacks.push_back(entry);
        if (act == siege::eAct::Poison) order.poison.push_back(entry);
    }
    return order;
}

}  // namespace tw
