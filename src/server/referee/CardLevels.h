// How a commander card rises by experience.
#pragma once

#include "game/api/records/Cards.h"

namespace tw::Server {

/// The level that the card's limit breaks allow now.
int LevelCap(const RDHTypes::DeckCard& card);
/// Raises the level while the experience reaches the next one and the cap allows it; at the cap the experience
/// stops at the level's start.
void LevelUp(RDHTypes::DeckCard& card);

}  // namespace tw::Server
