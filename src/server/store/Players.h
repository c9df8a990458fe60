// Making players: by sign-up, for the stocked start of test mode, and the other lords who people the world.
#pragma once

#include <set>
#include <string>

#include "base/DateTime.h"
#include "game/api/PlayerApi.h"
#include "game/api/StockedAccount.h"

namespace tw::Server {

class Store;
class Account;

/// The digest under which a credential is kept and looked up.
std::string Digest(const std::string& credential);

/// Makes a player from a sign-up, with the first holdings of a new player. Returns its id.
/// With `playsTutorial` the player starts at the tutorial's first step, at level 1; otherwise past the tutorial.
int CreatePlayer(Store& store, const SignupBody& body, const DateTime& now, bool playsTutorial = false);

/// Whether the lord has yet to finish a chapter of the tutorial.
bool IsInTutorial(Account& account);

/// `behind`: the device has yet to tell the lord of his last level and of his missions, which he has not begun.
/// `gearLeftOut`: kinds of gear (their first level's id) that the lord's stock lacks.
/// `password`: the first stocked lord holds the account that the desktop's login gives for his name and this
/// password; without one he gets an account of his own.
StockedAccount CreateStockedPlayer(Store& store, const DateTime& now, bool behind = false,
                                   const std::set<int>& gearLeftOut = {}, std::string_view password = {});

/// Notes that the player's device asks something now; the note moves a minute at a time, so that most requests write
/// nothing.
void NoteSeen(Store& store, int playerId, const DateTime& now);
/// When the player's device last asked anything, to the minute, or his last login if that was later.
DateTime LastSeen(Store& store, Account& account);

/// Makes the other lords once, when the store is new.
void PopulateWorld(Store& store, const DateTime& now);

}  // namespace tw::Server
