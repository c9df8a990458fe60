// What a take changes for the lord, whether or not the page that asked still waits for the answer. An answer that
// comes after its page was closed still counts: the server has handed the presents out, so they are the lord's and
// leave the box. Only the receipt is left out, since nothing would read it over the town.
#pragma once

#include "game/present/PresentApply.h"

namespace tw {

/// Applies one taken present to the lord's data and, for the present box, to his missions.
void ApplyTaken(bool treasure, const RDHTypes::PresentBox& present, const RDHPresent_BoxTake& reply);
/// Applies a take of many in the same way.
void ApplyTakenMany(bool treasure, const RDHPresent_BoxTake_Many& reply);

/// The answer to one take, after its page has closed: the present is applied and leaves `list`, the busy sign goes,
/// the town shows the purse again, and the favourites of new commanders are sent on.
void KeepLateTake(PresentList& list, bool treasure, const PresentPtr& present, const RDHPresent_BoxTake& reply);
/// The answer to a take of many, after its page has closed, in the same way.
void KeepLateTakeMany(PresentList& list, bool treasure, const RDHPresent_BoxTake_Many& reply);

/// The town shows what the lord holds again, when there is a town.
void RefreshTown();

}  // namespace tw
