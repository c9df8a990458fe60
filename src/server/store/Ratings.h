// The one-to-one battles' rating of each lord, by which their ranking lists them. A lord has none until his first
// one-to-one battle has been refereed; each result then moves the ratings of both sides as chess players' are moved,
// by how far it lies from what their two ratings led one to expect.
#pragma once

#include "server/referee/BattleFields.h"

namespace tw::Server::Ratings {

/// The holding that keeps a lord's rating, at 0.
inline constexpr const char* kKind = "psbrating";

/// The lord's rating; 0 while he has none.
int Of(const Account& account);

/// Moves the ratings of the two lords of an ended one-to-one battle by its result, once for the battle, whichever of
/// them asks for it first. The computer's lords stand at a new lord's rating, which never moves.
void Settle(Call& call, int fieldId);

}  // namespace tw::Server::Ratings
