// How a commander card rises by experience, and the rises that the lord is told of at his next login.
#pragma once

#include <vector>

#include "game/api/records/Cards.h"
#include "game/api/records/Player.h"

namespace tw::Server {

class Account;

/// The rises not yet told, by the card's management id.
inline constexpr const char* kRisenCards = "risencards";

/// The level that the card's limit breaks allow now.
int LevelCap(const RDHTypes::DeckCard& card);
/// Raises the level while the experience reaches the next one and the cap allows it; at the cap the experience
/// stops at the level's start.
void LevelUp(RDHTypes::DeckCard& card);

/// Keeps a rise for the next login; a card that rises twice before then is told of once, with both rises.
void BookRise(Account& account, const RDHTypes::DeckCard& before, const RDHTypes::DeckCard& after);
/// The rises kept since the last login, which are then forgotten.
std::vector<RDHTypes::LvupCommanders> TakeRises(Account& account);

}  // namespace tw::Server
