/*
 * Appends rewards to a list kept in the paid player's own account, and reads that list back beside
 * his current totals.
 */
#include "server/store/RewardBook.h"

#include "game/api/records/Gear.h"
#include "server/routes/Route.h"

namespace tw::Server {
namespace {

/// Kept among the holdings, by booking order from 1, and only in test mode.
constexpr const char* kRewardBook = "rewardbook";

}  // namespace

void BookReward(Call& call, const BookedReward& reward) {
    BookReward(call.account, call.isTestMode, reward);
}

void BookReward(Account& account, bool isTestMode, const BookedReward& reward) {
    if (!isTestMode) return;
    // Each booking goes under a new id, so a second payment for one battle stands as its own entry
    // instead of replacing the first.
    account.Put(kRewardBook, account.NextId(kRewardBook), reward);
}

RewardHoldings RewardHoldingsOf(Account& account) {
    const RDHTypes::Player& player = account.Record();
    RewardHoldings holdings{.playerId = account.Id(),
                            .exp = player.exp,
                            .zeni = player.zeni,
                            .food = player.food,
                            .battlePoint = player.battlePoint,
                            .cards = static_cast<int64_t>(account.Ids(Kind::kCard).size()),
                            .presents = static_cast<int64_t>(account.Ids(Kind::kPresent).size())};
    // A gear record carries a count, so counts are summed: records of 5 and 3 add 8, not 2.
    for (const RDHTypes::DeckGear& gear : account.All<RDHTypes::DeckGear>(Kind::kGear)) holdings.gears += gear.count;
    holdings.booked = account.All<BookedReward>(kRewardBook);
    return holdings;
}

}  // namespace tw::Server
