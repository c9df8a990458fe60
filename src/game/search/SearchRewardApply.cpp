/*
 * Carries a paid search reward over into the lord's data and reports which town items it newly
 * opened. The order of steps matters: what is learned by comparing old and new state, the
 * level-ups and the newly opened items, is gathered first, because the later steps overwrite the
 * deck cards and open the items in their managers. The found commanders come in as a list that may
 * hold null gaps, as CreateCardDataArray builds it, and the gaps are passed over.
 */
#include "game/search/SearchRewardApply.h"

#include "game/data/CardManager.h"
#include "game/data/GearManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/mission/MissionManager.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/BGManager.h"
#include "game/data/town/BuildingLockManager.h"
#include "game/master/CardData.h"
#include "game/master/GearData.h"

namespace tw {
namespace {

// Marks an unused entry, both in the reward's lists of opened ids and as the card id of a
// commander.
constexpr int kEmptyId = -1;

/// The card at a deck position, or null.
CardPtr DeckCardAt(const PlayerDataManager& player, int deck, size_t position) {
    // std::ssize is signed, so it compares rightly with a signed deck number. An unknown deck or a
    // position past the deck's end gives null, which both callers skip.
    if (deck < 0 || deck >= std::ssize(player.unitDataArray)) return nullptr;
    const std::vector<CardPtr>& cards = player.unitDataArray[deck];
    return position < cards.size() ? cards[position] : nullptr;
}

/// Notes the deck's cards that gained levels on the way.
void NoteLevelups(UserDataManager& user, const RDHTypes::SearchRewardData& reward) {
    const PlayerDataManager& player = user.GetPlayerDataManager();
    for (size_t i = 0; i < reward.deckcards.size(); ++i) {
        const RDHTypes::DeckCard& after = reward.deckcards[i];
        const CardPtr before = DeckCardAt(player, reward.deck_id, i);
        // An unchanged level is no news. A card at level 12 before and 14 after is noted as going
        // from 12 to 14.
        if (!before || before->cardID <= 0 || before->lv == after.level) continue;
        user.GetSearchManager().AddLevelupCard(after.manageId, {.m_iManagementID = after.manageId,
                                                                .m_iCardID = after.cardId,
                                                                .m_iPrevLv = before->lv,
                                                                .m_iNextLv = after.level});
    }
}

/// Puts the server's deck cards in the deck slots that hold them.
void ReplaceDeckCards(UserDataManager& user, const RDHTypes::SearchRewardData& reward) {
    PlayerDataManager& player = user.GetPlayerDataManager();
    for (size_t i = 0; i < reward.deckcards.size(); ++i) {
        const RDHTypes::DeckCard& after = reward.deckcards[i];
        const CardPtr before = DeckCardAt(player, reward.deck_id, i);
        // The slot must still hold the very card the server speaks of. If the management id
        // differs, the slot keeps what it has.
        if (!before || before->cardID <= 0 || before->managementID != after.manageId) continue;
        const auto card = std::make_shared<CardData>(after);
        // The deck slot and the card manager are handed the same new object, in place of the old
        // one.
        player.unitDataArray[reward.deck_id][i] = card;
        user.GetCardManager().Replace(card);
    }
}

// Asks the managers what is open now, so it has to run before they are told of the reward. Nothing
// opens in here, so an id listed twice in the reward is also returned twice.
SearchOpenedItems NewItems(const UserDataManager& user, const RDHTypes::SearchRewardData& reward) {
    SearchOpenedItems items;
    for (const int id : reward.buildingIds) {
        if (id != kEmptyId && !user.GetBuildingLockManager().IsOpend(static_cast<BuildingParam::eID>(id)))
            items.buildings.push_back(id);
    }
    for (const int id : reward.bgIds) {
        if (id != kEmptyId && !user.GetBGManager().IsOpendBG(id)) items.backgrounds.push_back(id);
    }
    for (const int id : reward.effectIds) {
        if (id != kEmptyId && !user.GetBGManager().IsOpendEffect(id)) items.effects.push_back(id);
    }
    return items;
}

}  // namespace

// Positions are kept: card ids 5, -1, 7 give a card, a null and a card, so that an index into the
// result still fits the server's list.
std::vector<std::shared_ptr<CardData>> CreateCardDataArray(const std::vector<RDHTypes::DeckCard>& commanders) {
    std::vector<std::shared_ptr<CardData>> cards;
    cards.reserve(commanders.size());
    for (const RDHTypes::DeckCard& commander : commanders) {
        cards.push_back(commander.cardId == kEmptyId ? nullptr : std::make_shared<CardData>(commander));
    }
    return cards;
}

SearchOpenedItems ApplySearchReward(UserDataManager& user, const RDHTypes::SearchRewardData& reward,
                                    const std::vector<std::shared_ptr<CardData>>& found, DateTime serverTime) {
    // Reads the old levels from the deck, which ReplaceDeckCards overwrites further down.
    NoteLevelups(user, reward);
    SearchOpenedItems items = NewItems(user, reward);

    PlayerDataManager& player = user.GetPlayerDataManager();
    player.level = reward.lv;
    // Experience grows by the gain, while gems and points take the server's totals.
    player.exp += reward.exp;
    player.AddZeni(reward.zeni);
    player.AddKome(reward.food);
    player.ryo = reward.ryo_total;
    player.friendPoint = reward.gacha_point_total;
    player.battlePoint = reward.battle_point_total;

    user.GetBuildingLockManager().OnGetMissionReward(reward);
    user.GetBGManager().OnGetMissionReward(reward);
    ReplaceDeckCards(user, reward);
    CardManager& cards = user.GetCardManager();
    for (const std::shared_ptr<CardData>& card : found) {
        if (!card) continue;
        cards.Add(card);
        cards.AddAutoFavorite(card);
    }
    for (const RDHTypes::DeckGear& gear : reward.gears) user.GetGearManager().Add(std::make_shared<GearData>(gear));

    MissionManager& missions = user.GetMissionManager();
    missions.OnGetKomeZeni(reward.zeni, reward.food);
    // deck_id counts from zero, as it indexes unitDataArray, while this call gets one more: deck 0
    // passes 1.
    player.SetRaidDataIndex(reward.deck_id + 1);
    user.GetSearchManager().Clear(reward, serverTime);
    missions.OnClearSearch();
    // Still the list taken before the managers opened the items.
    return items;
}

}  // namespace tw
