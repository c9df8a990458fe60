// Making players: by sign-up, for the stocked start of test mode, and the other lords who people the world.
#pragma once

#include <set>
#include <string>

#include "base/DateTime.h"
#include "game/api/PlayerApi.h"

namespace tw::Server {

class Store;
class Account;

/// The digest under which a credential is kept and looked up.
std::string Digest(const std::string& credential);

/// Makes a player from a sign-up, with the first holdings of a new player. Returns its id.
/// With `playsTutorial` the player starts at the tutorial's first step, at level 1; otherwise past the tutorial.
int CreatePlayer(Store& store, const SignupBody& body, const DateTime& now, bool playsTutorial = false);

/// A rich account past the tutorial, with the credentials that its device needs.
struct StockedAccount {
    std::string uuid;
    int playerId = 0;
    std::string accountId;
    std::string accessToken;
    /// The terms that the account has already accepted.
    int termsVersion = 0;
    /// The lord's level, which the device that plays the account has already announced.
    int level = 0;
    /// The coin and rice in the device's purse: what the lord's first login of today brought.
    int zeni = 0;
    int food = 0;
    /// The missions that the lord has cleared and been rewarded for.
    std::vector<int> missionIds;
    /// The searches that the device has announced.
    std::vector<int> searchIds;
    /// The card that the lord set over his first town, as the device that played him did.
    int townLordManageId = 0;
    FIELDS(uuid, playerId, accountId, accessToken, termsVersion, level, zeni, food, missionIds, searchIds,
           townLordManageId);
};
/// `behind`: the device has yet to tell the lord of his last level and of his missions, which he has not begun.
/// `gearLeftOut`: kinds of gear (their first level's id) that the lord's stock lacks.
StockedAccount CreateStockedPlayer(Store& store, const DateTime& now, bool behind = false,
                                   const std::set<int>& gearLeftOut = {});

/// Makes the other lords once, when the store is new.
void PopulateWorld(Store& store, const DateTime& now);

}  // namespace tw::Server
