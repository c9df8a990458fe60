// The rich account past the tutorial that a test-mode server makes, as it replies it to the driver.
#pragma once

#include <string>
#include <vector>

#include "base/Fields.h"

namespace tw {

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

}  // namespace tw
