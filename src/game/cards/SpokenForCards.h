#pragma once

#include <vector>

#include "game/master/CardData.h"

namespace tw {

/// The lord's cards that a screen may not spend: those standing in a deck, the lords of his towns, and those out on
/// a search expedition. Read afresh from the lord's data at each call.
namespace SpokenForCards {

/// Every card of every deck, each once.
std::vector<CardPtr> InDecks();
/// The lord of each town that the lord holds.
std::vector<CardPtr> TownLords();
/// The cards of the decks that are out searching.
std::vector<CardPtr> OnSearch();

}  // namespace SpokenForCards

}  // namespace tw
