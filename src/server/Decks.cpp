#include "server/Decks.h"

#include "game/master/CardData.h"
#include "game/master/LevelParam.h"
#include "server/Account.h"
#include "server/Route.h"

namespace tw::Server {

int DeckCost(const Account& account, const RDHTypes::Deck& deck) {
    int cost = 0;
    for (const int manageId : deck.manageIds) {
        if (const auto card = account.Find<RDHTypes::DeckCard>(Kind::kCard, manageId)) cost += CardData(*card).cost;
    }
    return cost;
}

namespace {

/// The most that a deck of the lord may cost; nothing for a level that the table lacks.
int CostLimit(Account& account) {
    const LevelParam::Ptr row = LevelParam::Get(account.Record().level);
    return row ? row->cost_max : 0;
}

}  // namespace

bool IsFitDeck(Account& account, const RDHTypes::Deck& deck) {
    return deck.manageIds.size() <= kDeckPlaces && DeckCost(account, deck) <= CostLimit(account);
}

void RefuseUnfitDeck(Account& account, const RDHTypes::Deck& deck) {
    using GameServer::eResult;
    RefuseIf(deck.manageIds.size() > kDeckPlaces, eResult::INVALID_PARAMETERS);
    RefuseIf(DeckCost(account, deck) > CostLimit(account), eResult::BATTLE_ENTRY_DECK_COST_OVER);
}

}  // namespace tw::Server
