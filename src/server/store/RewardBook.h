// In test mode, the server's own book of what it paid for each battle, beside what the players hold, so that a test
// can see that no battle was paid twice and that the holdings moved by exactly what was paid.
#pragma once

#include "game/api/records/Rewards.h"

namespace tw::Server {

class Account;
struct Call;

/// Books a payment to the session's player; outside test mode it keeps nothing.
void BookReward(Call& call, const BookedReward& reward);
/// Books a payment to another player, who is paid for what happened while he was away.
void BookReward(Account& account, bool isTestMode, const BookedReward& reward);

/// The player's holdings now, with every payment booked to him, in order.
RewardHoldings RewardHoldingsOf(Account& account);

}  // namespace tw::Server
