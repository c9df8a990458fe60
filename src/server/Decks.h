// What a deck may hold, as the deck editor lets a lord put one together: a leader and five followers at most, whose
// costs together stay within the limit of his level. Every route that stores a deck or takes one into a battle asks
// here.
#pragma once

#include <cstddef>

#include "game/api/records/Cards.h"

namespace tw::Server {

class Account;

/// A deck's places: its leader and five followers.
inline constexpr size_t kDeckPlaces = 6;

/// The costs of the deck's commanders that the lord holds, each as the devices count it, an aroused one's raised.
int DeckCost(const Account& account, const RDHTypes::Deck& deck);

/// Whether the lord could have put the deck together: no more commanders than its places, and a cost within the limit
/// of his level.
bool IsFitDeck(Account& account, const RDHTypes::Deck& deck);

/// Refuses a deck with more commanders than its places (INVALID_PARAMETERS), or one that costs more than the lord's
/// level allows (BATTLE_ENTRY_DECK_COST_OVER).
void RefuseUnfitDeck(Account& account, const RDHTypes::Deck& deck);

}  // namespace tw::Server
