#include "game/battle/siege/SiegeActSteps.h"

#include <algorithm>

#include "game/battle/siege/SiegeActSupport.h"

namespace tw {

using namespace siege;

int SiegeLessenNum(int rowLevel, int buildingLevel, int maxHp, int remainHp) {
    if (rowLevel == 2 || rowLevel == 5) return buildingLevel == rowLevel && remainHp <= maxHp / 2 ? 1 : 0;
    if (rowLevel != 3 && rowLevel != 6) return 0;
    const bool lowest = remainHp >= 1 && remainHp <= maxHp / 3;
    if (buildingLevel == rowLevel) {
        if (lowest) return 2;
        return remainHp > maxHp / 3 && remainHp <= 2 * maxHp / 3 ? 1 : 0;
    }
    return buildingLevel == rowLevel - 1 && lowest ? 2 : 0;
}

SiegeFierce SiegeFierceAfter(const WTBHistory& history, const std::array<int, 2>& current, eCorps targetCorps,
                             int targetPoints, eCorps ownCorps) {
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
    std::array<int, 2> gained{};
    if (targetCorps == eCorps::West) gained[0] = targetPoints;
    if (targetCorps == eCorps::East) gained[1] = targetPoints;
    if (targetCorps == eCorps::Enemy) {
        if (ownCorps == eCorps::West) gained[1] = targetPoints;
        if (ownCorps == eCorps::East) gained[0] = targetPoints;
    }
    after.points = {current[0] + gained[0], current[1] + gained[1]};
    return after;
}

SiegeAllyOrder SortSiegeAllyActs(const SiegeHistories& batch, const std::function<bool(int uid)>& exists,
                                 const std::function<bool(int uid, const ActResult&)>& isUnit) {
    SiegeAllyOrder order;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const auto& entry = batch[i];
        if (!entry || !ActIs(*entry, eAct::Enter)) continue;
        // A lord whom the battle lacks stays among the acts, which pass him over.
        if (!exists(entry->uid)) continue;
        bool before = false;
        for (std::size_t later = i + 1; later < batch.size() && !before; ++later) {
            const auto& next = batch[later];
            if (!next) continue;
            if (next->uid == entry->uid) {
                before = IsStrike(*next) || !next->tracks.empty();
            } else if (IsStrike(*next)) {
                before = std::ranges::any_of(next->results, [&](const ActResult& r) { return isUnit(entry->uid, r); });
            }
        }
        (before ? order.enterBefore : order.enterAfter).push_back(entry);
    }
    for (const auto& entry : batch) {
        if (!entry || (ActIs(*entry, eAct::Enter) && exists(entry->uid))) continue;
        (ActIs(*entry, eAct::Retire) ? order.retire : order.acts).push_back(entry);
    }
    return order;
}

SiegeEnemyOrder SortSiegeEnemyActs(const SiegeHistories& batch) {
    SiegeEnemyOrder order;
    for (const auto& entry : batch) {
        if (!entry || !entry->act) continue;
        const eAct act = entry->act->act;
        if (act == eAct::Revive || act == eAct::Retire || act == eAct::Enter) continue;
        if (!entry->tracks.empty()) order.moves.push_back(entry);
        if (act == eAct::Skill) order.skills.push_back(entry);
        if (act == eAct::Attack) order.attacks.push_back(entry);
        if (act == eAct::Poison) order.poison.push_back(entry);
    }
    return order;
}

}  // namespace tw
