// What a local server in test mode tells of the battle rewards that it paid, beside what the players hold.
#pragma once

#include <string>
#include <vector>

#include "base/Json.h"

namespace tw {

/// What the rewards of one battle, or one claim of a battle resolved on the device, brought; or what the sale of
/// commanders brought for them, with the commanders that it took as a negative count.
struct BookedReward {
    /// What was paid for: "field 12", "siege 3", "claim" and its request id, or "sale of commander" and the first
    /// commander's management id.
    std::string battle;
    int exp = 0;
    int zeni = 0;
    int food = 0;
    int battlePoint = 0;
    int cards = 0;
    int gears = 0;
    int presents = 0;
    FIELDS(battle, exp, zeni, food, battlePoint, cards, gears, presents);
};

/// The part of a player's holdings that battle rewards add to; the same fields as a booked reward's amounts.
struct RewardHoldings {
    int playerId = 0;
    int64_t exp = 0;
    int64_t zeni = 0;
    int64_t food = 0;
    int64_t battlePoint = 0;
    int64_t cards = 0;
    int64_t gears = 0;
    int64_t presents = 0;
    std::vector<BookedReward> booked;
    FIELDS(playerId, exp, zeni, food, battlePoint, cards, gears, presents, booked);
};

/// Every player's holdings now, and as a test marked them; none marked before a mark.
struct RewardsReply {
    std::vector<RewardHoldings> players;
    std::vector<RewardHoldings> marked;
    FIELDS(players, marked);
};

}  // namespace tw
