// Starts a battle of a kind straight from the town, with the player's own decks, as the lobby will once it exists.
// The driver's "battle" command uses it.
#pragma once

#include <string>
#include <string_view>

namespace tw {

/// Enters a battle of the kind ("cpu", "series", "raid", "field", "psb", "siege", "tutorial") and goes to the battle;
/// "siege-watch" watches the united siege that ended last from its beginning, without entering it.
/// With `automatic` the computer plays the player's side, as the auto button does; without it the player does. A
/// `battleID` above 0 picks the row of a battle against the computer. Returns what is wrong, or nothing.
/// A local raid offers its lord no automatic play and leaves his setting for battles against the computer alone:
/// there `automatic` has the computer play his side all the same, so that a raid comes to its end quickly.
std::string StartBattleOfKind(std::string_view kind, bool automatic, int battleID = 0);

/// Whether the last raid started here is played by the computer for its lord, in this run of the game.
bool LaunchedRaidPlaysItself();

/// Whether the battle on the screen has come to its end: it plays its end, shows its result or waits for the player to
/// go on from it.
bool IsBattleOver();

/// While a one-to-one battle started here waits in the lobby, asks the server once more whether a rival has come, and
/// goes to the battle when one has. Returns whether it still waits; a player looks about once a second.
bool LookForRival();

/// Challenges the player of that id to a one-to-one battle, as the lobby does for a regulation that names its rival.
/// When the rival already waits for this player the battle is made and `LookForRival` goes to it; otherwise the server
/// keeps the challenge for the rival to take up from his own device, and `ChallengeStands` says so. Returns what is
/// wrong, or nothing.
std::string StartNamedSingleBattle(int rivalId);
bool ChallengeStands();

}  // namespace tw
