#include "server/referee/SearchGates.h"

#include <algorithm>

#include "base/Json.h"
#include "game/master/MissionParam.h"
#include "game/master/SearchParam.h"
#include "game/rules/SearchOffer.h"
#include "server/referee/Deeds.h"
#include "server/referee/LocalBattles.h"
#include "server/referee/MissionJudge.h"
#include "server/routes/Route.h"
#include "server/store/Players.h"

namespace tw::Server {
namespace {

/// When a search on offer for a time only was first offered to the lord, by search id; one for each such row at most.
/// The devices list a search without telling the server: the server takes the login at which it stood on offer, as
/// the town that opens after the login lists it, or else the lord's first start of it.
struct SearchOffer {
    DateTime since;
    FIELDS(since);
};
inline constexpr const char* kSearchOffer = "searchoffer";

SearchProgress ProgressOf(const Account& account) {
    return {.isCleared = [&account](int search) { return IsSearchCleared(account, search); },
            .isAccomplished = [&account](int mission) { return IsMissionCleared(account, mission); },
            .isVisited = [&account](int area) { return IsAreaVisited(account, area); }};
}

/// Whether the search's time on offer still runs; a search that the table does not limit is always on offer. Once
/// its time has run out it is never offered again, as the device keeps it.
bool IsOfferRunning(Call& call, const SearchRow& row) {
    if (!row.IsTimeLimit()) return true;
    const std::optional<SearchOffer> offer = call.account.Find<SearchOffer>(kSearchOffer, row.m_ID);
    if (!offer) call.account.Put(kSearchOffer, row.m_ID, SearchOffer{.since = call.now});
    return !offer || call.now < offer->since.AddSeconds(row.m_TimeLimit);
}

/// The device keeps a limited mission's tries after its clear, while its period lasts.
bool KeepsTries(Call& call, const MissionRow& row) {
    if (!IsMissionCleared(call.account, row.m_ID)) return true;
    return row.m_LimitPeriodID <= 0 || call.now < row.m_LimitEndDateTime;
}

}  // namespace

void NoteSearchesOffered(Call& call) {
    if (IsInTutorial(call.account)) return;
    const SearchProgress progress = ProgressOf(call.account);
    for (const SearchParam::Ptr& row : SearchParam::GetAll()) {
        if (row->IsTimeLimit() && !call.account.Find<SearchOffer>(kSearchOffer, row->m_ID) &&
            IsSearchOnOffer(*row, call.now, progress))
            call.account.Put(kSearchOffer, row->m_ID, SearchOffer{.since = call.now});
    }
}

void RefuseClosedSearch(Call& call, const SearchRow& row) {
    RefuseIf(!IsSearchOnOffer(row, call.now, ProgressOf(call.account)) || !IsOfferRunning(call, row),
             GameServer::eResult::SEARCH_AREA_NOT_EXIST);
    // The device locks a search whose limited mission has no tries left today, until the lord buys more.
    const int limiting = LimitingMissionOf(call, row.m_ID);
    RefuseIf(limiting > 0 && TriesLeft(call, limiting) <= 0, GameServer::eResult::CHALLENG_NUM_SHORTAGE);
}

int LimitingMissionOf(Call& call, int searchId) {
    MissionParam::Ptr limiting;
    for (const MissionParam::Ptr& row : MissionParam::GetAll()) {
        if (!row || row->m_LimitChallengeNum <= 0 || std::ranges::count(row->m_ClearSearchIDList, searchId) == 0)
            continue;
        if (!CouldHaveStarted(call, *row) || !KeepsTries(call, *row)) continue;
        if (!limiting || row->m_LimitChallengeNum > limiting->m_LimitChallengeNum) limiting = row;
    }
    return limiting ? limiting->m_ID : 0;
}

}  // namespace tw::Server
