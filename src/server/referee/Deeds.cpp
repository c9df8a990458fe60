/*
 * Keeps and answers what a lord has done, reading and writing small records in his account's
 * holdings. Counts and battle wins are written here, while searches, missions and check-ins are
 * only read. A missing record reads as nothing done, so no caller has to prepare one.
 */
#include "server/referee/Deeds.h"

#include <algorithm>
#include <optional>

#include "base/Lists.h"
#include "game/api/records/Mission.h"
#include "game/api/records/Search.h"
#include "game/master/AreaParam.h"
#include "game/master/MissionParam.h"
#include "server/store/Account.h"

namespace tw::Server {
namespace {

constexpr const char* kDeedCounts = "deeds";

/// The most wins that a mission of counted battles asks among the battles that it lists, when it lists this one: the
/// bound of the wins kept of the row.
int MostWinsAskedOf(int battleId) {
    // Starting at 1 keeps the first win of a battle that no mission lists.
    int most = 1;
    for (const MissionParam::Ptr& row : MissionParam::GetAll()) {
        if (row->m_ConditionID == MissionParam::kCpuRecordCondition && Contains(row->m_ClearCPUBattleIDList, battleId))
            most = std::max(most, row->m_BattleWin);
    }
    return most;
}

}  // namespace

DeedCounts DeedsOf(const Account& account) {
    return account.Find<DeedCounts>(kDeedCounts, 0).value_or(DeedCounts{});
}

// The caller picks the count by member pointer, such as &DeedCounts::likesGiven; the whole record
// is read, changed and put back.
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
        // Two ids whose rows share m_iArea count as the same area, and a check-in whose row is
        // gone is passed over.
        const AreaParam::Ptr visited = AreaParam::Get(static_cast<int>(id));
        if (visited && visited->m_iArea == area->m_iArea) return true;
    }
    return false;
}

void NoteCpuBattleWon(Account& account, int battleId, int64_t nowTicks) {
    if (battleId <= 0) return;
    std::optional<CpuBattleWin> win = account.Find<CpuBattleWin>(kCpuBattlesWon, battleId);
    if (!win) {
        // The new record already stands for one win through the default of wins, so it is not
        // raised here.
        win = CpuBattleWin{.firstWonTicks = nowTicks};
    } else if (win->wins < MostWinsAskedOf(battleId)) {
        ++win->wins;
    } else {
        // At the bound nothing is written: if missions ask for 3 wins at most, the fourth leaves
        // the record at 3 with its first date.
        return;
    }
    account.Put(kCpuBattlesWon, battleId, *win);
}

int CpuBattleWins(const Account& account, int battleId) {
    const auto win = battleId > 0 ? account.Find<CpuBattleWin>(kCpuBattlesWon, battleId) : std::nullopt;
    // Zero means no record at all; a stored count below 1 still reads as one win.
    return win ? std::max(win->wins, 1) : 0;
}

bool HasWonCpuBattle(const Account& account, int battleId) {
    return battleId > 0 && account.Find<CpuBattleWin>(kCpuBattlesWon, battleId).has_value();
}

bool HasWonAnyCpuBattle(const Account& account) {
    return !account.Ids(kCpuBattlesWon).empty();
}

}  // namespace tw::Server
