#include "server/SearchGates.h"

#include "base/Json.h"
#include "game/master/SearchParam.h"
#include "game/rules/SearchOffer.h"
#include "server/Deeds.h"
#include "server/Route.h"

namespace tw::Server {
namespace {

/// When a search on offer for a time only was first offered to the lord, by search id; one for each such row at most.
/// The devices list a search without telling the server, so the server takes the lord's first start of it.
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

}  // namespace

void RefuseClosedSearch(Call& call, const SearchRow& row) {
    RefuseIf(!IsSearchOnOffer(row, call.now, ProgressOf(call.account)) || !IsOfferRunning(call, row),
             GameServer::eResult::SEARCH_AREA_NOT_EXIST);
}

}  // namespace tw::Server
