/*
 * Collects cards that are in use, by walking the player's decks and towns at each call and keeping
 * nothing between calls. The three lists are independent and differ in what they filter: InDecks
 * drops empty slots and repeats, while the other two add what they find as it stands.
 */
#include "game/cards/SpokenForCards.h"

#include <algorithm>

#include "game/data/CardManager.h"
#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/data/search/SearchManager.h"
#include "game/data/town/CastleDataManager.h"

namespace tw::SpokenForCards {

std::vector<CardPtr> InDecks() {
    std::vector<CardPtr> cards;
    for (const auto& deck : PlayerData().unitDataArray) {
        for (const CardPtr& card : deck) {
            // Compares the card pointers, so one card object standing in two decks is listed once,
            // at its first place.
            if (card && std::ranges::find(cards, card) == cards.end()) cards.push_back(card);
        }
    }
    return cards;
}

std::vector<CardPtr> TownLords() {
    std::vector<CardPtr> lords;
    const UserDataManager& user = UserDataManager::Instance();
    for (int town = 0; town < user.GetCastleDataManagerCount(); ++town) {
        // Town numbers may have gaps; one without castle data is passed over before its manager is
        // asked for.
        if (!user.HasCastleData(town)) continue;
        lords.push_back(OwnedCards().GetCardDataByManageId(user.GetCastleDataManager(town).loadManageID));
    }
    return lords;
}

std::vector<CardPtr> OnSearch() {
    std::vector<CardPtr> cards;
    const GlobalData& session = GlobalData::GetInstance();
    const auto& decks = PlayerData().unitDataArray;
    // Both the session's deck count and the real array size bound the walk: a count of 5 with 4
    // decks stored visits decks 0 to 3. The slots below are bounded in the same way.
    for (int deck = 0; deck < session.GetDeckNum() && deck < static_cast<int>(decks.size()); ++deck) {
        if (!UserDataManager::Instance().GetSearchManager().IsSearching(deck)) continue;
        // Slots are copied as they are, empty ones included, so a caller must expect null entries.
        for (int slot = 0; slot < session.GetDeckCardNum() && slot < static_cast<int>(decks[deck].size()); ++slot)
            cards.push_back(decks[deck][slot]);
    }
    return cards;
}

}  // namespace tw::SpokenForCards
