// The terms of play that the server sets and the login reply announces: prices, limits and open features.
#pragma once

#include <vector>

#include "game/api/records/Player.h"

namespace tw::Server::Terms {

// Capacity: the gems for one step, the step, and the most that can be bought in all.
inline constexpr RDHTypes::CapacityTerms kCommanderCapacity = {10, 5, 300};
inline constexpr RDHTypes::CapacityTerms kDeckCapacity = {20, 1, 15};
inline constexpr RDHTypes::CapacityTerms kFriendCapacity = {10, 5, 50};
inline constexpr RDHTypes::CapacityTerms kGearCapacity = {10, 5, 300};
inline constexpr RDHTypes::CapacityTerms kTownCapacity = {50, 1, 3};
inline constexpr RDHTypes::CapacityTerms kBuildingStorageCapacity = {10, 10, 200};

inline constexpr int kBaseDecks = 5;
inline constexpr int kBaseGear = 100;
inline constexpr int kBaseStorage = 20;

/// The login's `param`, by eLoginParam.
inline const std::vector<int> kLoginParams = {100, 5, 10, 10, 10, 10, 7, 3000, 5, 3};
/// Unused, coin for a gem, seconds of building time for a gem.
inline const std::vector<int> kExchangeRates = {0, 100, 60};

/// The ranking tabs, the single-battle ranking, searches, the map, the town's battle menu, the gacha rates, the rice
/// and coin trade, the danger range, gear items, the strong opponent, printed rates, the united siege's forced
/// reboot, the card picture download of the other menu and the ticket exchange.
inline constexpr int kOpenFeatures = 0x3F | 1 << 7 | 1 << 10 | 1 << 11 | 1 << 12 | 1 << 13 | 1 << 14 | 1 << 15 |
                                     1 << 16 | 1 << 17 | 1 << 18 | 1 << 20 | 1 << 21 | 1 << 22;

/// A banner of the town's carousel: its number, what a tap opens (1 the gacha, 2 a page of the site), the page, and
/// its period in days from the login's day.
struct TownBannerTerm {
    int number;
    int kind;
    const char* page;
    int firstDay;
    int lastDay;
};
/// The bundle of the banners' pictures, "Banner/seasonal". Its name goes into each banner's name, so it has no "_".
inline constexpr const char* kBannerBundle = "seasonal";
inline constexpr TownBannerTerm kTownBanners[] = {
    {1, 1, "", -7, 30},
    {2, 2, "newsapp/", -7, 30},
    {3, 2, "helpapp/", -7, 30},
    {9, 1, "", -30, -1},  // Over yesterday: never shown.
};

inline constexpr float kAvoidRate = 0.2F;
inline constexpr int kAvoidMax = 30;
inline constexpr int kAvoidSkillMax = 30;
inline constexpr float kFollowerCoefficient = 0.75F;

// What a new player starts with.
inline constexpr int kFirstCommander = 1000001;
inline constexpr int kStartLevel = 2;
inline constexpr int kStartGems = 50;
inline constexpr int kStartCoin = 3000;
inline constexpr int kStartRice = 3000;
inline constexpr int kStartGachaPoints = 200;

// The daily login bonus, on the first login of each day in Japan.
inline constexpr int kDailyCoin = 1000;
inline constexpr int kDailyRice = 1000;
inline constexpr int kDailyGachaPoints = 20;
inline constexpr int kStreakGems = 5;  ///< On every seventh day in a row.

/// The gacha points of telling the social service of a check-in, an explored area or a cleared mission, once each.
inline constexpr int kPostGachaPoints = 10;

}  // namespace tw::Server::Terms
