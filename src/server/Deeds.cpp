#include "server/Deeds.h"

#include "game/api/records/Search.h"
#include "server/Account.h"

namespace tw::Server {
namespace {

constexpr const char* kDeedCounts = "deeds";

}  // namespace

DeedCounts DeedsOf(const Account& account) {
    return account.Find<DeedCounts>(kDeedCounts, 0).value_or(DeedCounts{});
}

void CountDeed(Account& account, int DeedCounts::*deed, int by) {
    DeedCounts deeds = DeedsOf(account);
    deeds.*deed += by;
    account.Put(kDeedCounts, 0, deeds);
}

bool IsSearchCleared(const Account& account, int searchId) {
    const auto history = account.Find<RDHTypes::SearchHistory>(kSearchHistory, searchId);
    return history && history->depth >= kClearedSearchDepth;
}

void NoteCpuBattleWon(Account& account, int battleId, int64_t nowTicks) {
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
