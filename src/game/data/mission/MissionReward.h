// What a mission's reward changes in the lord's data, apart from how a screen presents it.
#pragma once

#include <memory>
#include <vector>

namespace tw {

class CardData;
class UserDataManager;
struct RDHMissionGetreward;

/// A commander that the reward brought, and whether the lord had never held its card before.
struct RewardedCard {
    std::shared_ptr<CardData> card;
    bool firstOfItsKind = false;
};

/// Adds the reward's coins, rice, gems, battle points, gear and commanders, opens the buildings, backgrounds and
/// effects that it names, marks the mission rewarded and writes the saves. Returns the commanders in reply order.
std::vector<RewardedCard> ApplyMissionReward(UserDataManager& user, int missionId, const RDHMissionGetreward& reply);

}  // namespace tw
