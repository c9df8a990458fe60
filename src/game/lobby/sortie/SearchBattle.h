// A battle against the computer that a deck meets on a search route is fought by that deck alone, without a helper.
#pragma once

namespace tw::sortie {

/// Fills the battle store's normal slot for the computer battle `battleID` that the deck `deckNo` met on its search,
/// and keeps it in the player record and the save, so that the castle can start it. Nothing happens for an id without
/// a row.
void PrepareSearchBattle(int deckNo, int battleID);

}  // namespace tw::sortie
