// The most that a lord can send: the lengths of the game's input fields and its counts, some of them his own, as the
// decks that he has bought. Routes bound their bodies by these (see Bound in Route.h).
#pragma once

#include "server/routes/Route.h"

namespace tw::Server::Counts {

/// A town is renamed in the town selection's field of six, and a new lord's first town takes his name, which the
/// profile's field lets him give in ten.
inline constexpr int kTownName = 10;
/// A deck has no field of its own: the editor names it 部隊 and its number. As long as the town selection's field.
inline constexpr int kDeckName = 6;
/// The cells of a walk, or a charge's path: more than any unit moves in a turn, with the cell that it starts from.
inline constexpr int kWalk = 64;
inline constexpr int kTowns = 12;           ///< The town list's places, one for each town that a lord may own.
inline constexpr int kRequestId = 64;       ///< A request's own id, as the device draws it: a GUID has 36.
inline constexpr int kDeviceId = 64;        ///< A device's id and an account's: a GUID has 36.
inline constexpr int kToken = 2048;         ///< A token of another service: an account's, a push service's.
inline constexpr int kReceipt = 64 * 1024;  ///< A store's receipt.
inline constexpr int kDigits = 11;          ///< A number in decimal, with its sign.
inline constexpr int kDateText = 32;        ///< A date in any of the forms that the server reads.
/// The whole user save of a lord who owns all there is, several times over.
inline constexpr int kUserSave = 1024 * 1024;

/// The decks that the lord owns: five and those he has bought.
int LordDecks(Call& call);
/// The commanders that he may hold, or holds where that is more.
int LordCards(Call& call);
/// The gear that he may hold.
int LordGear(Call& call);
/// The places of his storehouse of buildings.
int LordStorage(Call& call);
/// The searches of the search table, as many as the search screen may ask about at once.
int Searches(Call& call);
/// The base64 text of the largest town that he can send: a building on every cell of his level's grid, and one on
/// its way into each place of his storehouse.
int LordTownText(Call& call);

/// A walk's cells and a charge's path, refused as a walk past the unit's reach.
inline const Bounds kWalkBounds = {{"tracks", kWalk, GameServer::eResult::BATTLE_UNIT_MOVE_FAILED},
                                   {"actTrack", kWalk, GameServer::eResult::BATTLE_UNIT_MOVE_FAILED}};

}  // namespace tw::Server::Counts
