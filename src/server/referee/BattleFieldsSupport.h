// What the files of the server's field battles share, inside the server only: the sizes of a field's sides, the
// making of its units as it begins, and the rule state that its turns are resolved in.
#pragma once

#include <array>
#include <vector>

#include "base/DateTime.h"
#include "server/referee/BattleFields.h"

namespace tw::Server::Fields {

inline constexpr TimeSpan kEntryTime = TimeSpan::FromMinutes(15);
inline constexpr int kEntriesPerSide = 5;
inline constexpr int kComputerLordsPerSide = 4;
inline constexpr int kComputerDecks = 2;

/// The computer lords that fill a side up to its count, entering one by one as the entry time passes.
int ComputerLordsBy(const Field& field, const DateTime& now);
std::vector<FieldEntry> ComputerEntries(const Field& field, int perSide);
/// The units in all of a crowded field battle; none while no test crowds the fields.
int CrowdedUnits(Call& call);
/// The computer's lords who take every place of the crowd that the players leave, half of it on each side (West
/// takes the odd one): the side's lords share its units evenly, each with as many decks as it takes.
std::vector<FieldEntry> CrowdingLords(const Field& field, const std::vector<FieldEntry>& players, int units);
/// Puts the entrants' units on their side's starting cells, at full strength, as the first turn's units; a crowd
/// stands on the ground around them as well.
std::vector<RDHTypes::BattleUnitData> Deploy(Call& call, const Field& field, std::vector<FieldEntry>& entries,
                                             bool crowded);
/// The side's soldiers left and at full strength, the latter by `battle`'s units where it is given.
std::array<int, 2> SideHP(const std::vector<RDHTypes::BattleUnitData>& units, GameServer::eSide side,
                          const Battle* battle);

/// The players who stand in for the places of a field battle that is beginning: on each side with places left, the
/// lords of that side who let the server put them in and have been away since its entry opened, each with his first
/// deck that is free.
std::vector<FieldEntry> StandIns(Call& call, const Field& field, const std::vector<FieldEntry>& entries);
/// Pays each stand-in of a field that has ended what a player's result would, into his notes for his next login, and
/// gives his deck's commanders the battle's experience. A pay that a holding at its largest cannot take is made not at
/// all and stays owed.
void PayStandIns(Call& call, const Field& field);

/// The rule state of the field's regulation and map, with no units yet.
void SetUpBattle(Call& call, Battle& battle, const Field& field);
/// Brings the field up to the clock: the battle begins at its time and each turn is resolved when its time is up.
void CatchUp(Call& call, Field& field);

}  // namespace tw::Server::Fields
