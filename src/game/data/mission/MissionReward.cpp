/*
 * Books a mission's reply into the managers of one user: amounts first, then buildings,
 * backgrounds and the mission's own state, then gear and commanders, with the saves written last.
 * Gains are added on each call, so a reply must be applied once.
 */
#include "game/data/mission/MissionReward.h"

#include "game/api/MissionApi.h"
#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/CardData.h"
#include "game/master/GearData.h"

namespace tw {

std::vector<RewardedCard> ApplyMissionReward(UserDataManager& user, int missionId, const RDHMissionGetreward& reply) {
    PlayerDataManager& player = user.GetPlayerDataManager();
    player.AddZeni(reply.gainedZeni);
    player.AddKome(reply.gainedKome);
    player.ryo += reply.gainedRyo;
    // The reply gives a new total here, not a gain, so it replaces the old value: 120 held and a
    // total of 150 leave 150.
    player.battlePoint = reply.battlePointTotal;
    user.GetBuildingLockManager().OnGetMissionReward(reply);
    user.GetBGManager().OnGetMissionReward(reply);
    MissionManager& missions = user.GetMissionManager();
    missions.GetReward(missionId);
    missions.OnGetKomeZeni(reply.gainedZeni, reply.gainedKome);
    for (const RDHTypes::DeckGear& gear : reply.gear) {
        if (gear.gearId > 0) user.GetGearManager().Add(std::make_shared<GearData>(gear));
    }
    std::vector<RewardedCard> rewarded;
    CardManager& cards = user.GetCardManager();
    for (const RDHTypes::DeckCard& card : reply.commander) {
        const auto data = std::make_shared<CardData>(card);
        // Asked before the card is added, so that the answer concerns the collection without it.
        rewarded.push_back({.card = data, .firstOfItsKind = !cards.IsGotCard(card.cardId)});
        cards.Add(data);
        cards.AddAutoFavorite(data);
    }
    // Written once the commanders are in the collection, so that a quit now keeps them.
    if (LocalSaveDataManager::IsExistInstance()) LocalSaveDataManager::Instance().SaveBoth();
    return rewarded;
}

}  // namespace tw
