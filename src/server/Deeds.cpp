/*
 * Keeps and answers what a lord has done, all from records in his account. A missing record reads
 * as zero or as not done, so no question here needs a record made beforehand. Counting a deed and
 * noting a win both read the stored state first, through the same functions that answer the
 * questions.
 */
#include "server/Deeds.h"

#include "game/api/records/Mission.h"
#include "game/api/records/Search.h"
#include "game/master/AreaParam.h"
#include "server/Account.h"

namespace tw::Server {
namespace {

constexpr const char* kDeedCounts = "deeds";

}  // namespace

DeedCounts DeedsOf(const Account& account) {
    return account.Find<DeedCounts>(kDeedCounts, 0).value_or(DeedCounts{});
}

// The whole record is read, changed in one count and put back, so the other counts keep their
// values.
void CountDeed(Account& account, int DeedCounts::*deed, int by) {
    DeedCounts deeds = DeedsOf(account);
    deeds.*deed += by;
    account.Put(kDeedCounts, 0, deeds);
}

bool IsSearchCleared(const Account& account, int searchId) {
    const auto history = account.Find<RDHTypes::SearchHistory>(kSearchHistory, searchId);
    return history && history->depth >= kClearedSearchDepth;
}

bool IsMissionCleared(const Account& account, int missionId) {
    const auto mission = account.Find<RDHTypes::Mission>(Kind::kMission, missionId);
    return mission && mission->clear > 0;
}

bool IsAreaVisited(const Account& account, int areaId) {
    const AreaParam::Ptr area = AreaParam::Get(areaId);
    if (!area) return false;
    // The check-ins are kept by the id of the area checked in at; the devices compare the areas' numbers.
    for (const int64_t id : account.Ids(Kind::kCheckin)) {
        // A check-in whose area has no row any more is skipped. Two ids with the same m_iArea
        // count as one area.
        const AreaParam::Ptr visited = AreaParam::Get(static_cast<int>(id));
        if (visited && visited->m_iArea == area->m_iArea) return true;
    }
    return false;
}

void NoteCpuBattleWon(Account& account, int battleId, int64_t nowTicks) {
    // A repeated win keeps the first win's time. An id of 0 or less is never stored, so it cannot
    // make HasWonAnyCpuBattle true.
    if (battleId <= 0 || HasWonCpuBattle(account, battleId)) return;
    account.Put(kCpuBattlesWon, battleId, CpuBattleWin{.firstWonTicks = nowTicks});
}

bool HasWonCpuBattle(const Account& account, int battleId) {
    return battleId > 0 && account.Find<CpuBattleWin>(kCpuBattlesWon, battleId).has_value();
}

bool HasWonAnyCpuBattle(const Account& account) {
    return !account.Ids(kCpuBattlesWon).empty();
}

}  // namespace tw::Server
