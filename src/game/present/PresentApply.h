// What a take from the present box or the treasure boxes changes in the player's data on this device, and how a
// take of many is split into the taken entries and the detail of those that were not.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/api/PresentApi.h"

namespace tw {

class UserDataManager;

using PresentPtr = std::shared_ptr<RDHTypes::PresentBox>;
using PresentList = std::vector<PresentPtr>;

/// Applies one taken entry of `kind`: amounts are added (coin and rice stop at the level's caps), totals replace the
/// player's values, and what the entry opens is opened. Item entries change nothing here, since the server keeps the
/// items. Writes the user save afterwards, so that a quit keeps what the server has handed out.
void ApplyPresentTake(UserDataManager& user, GameServer::ePresentKind kind, const RDHPresent_BoxTake& reply);
/// Applies a take of many as a whole, and writes the user save.
void ApplyPresentTakeMany(UserDataManager& user, const RDHPresent_BoxTake_Many& reply);

/// The entries of a take of many that the server accepted, in list order, and the detail of the others.
struct TakeManyOutcome {
    PresentList accepted;
    /// "Not found key" and "Failed result code" sections; empty when every entry was taken.
    std::string detail;
};
/// A reply without its map of results (a refusal) accepts nothing.
TakeManyOutcome SortTakeMany(const PresentList& list, const RDHPresent_BoxTake_Many& reply);

/// A line break before every `every`-th character and one at the end, counting characters as the labels do.
std::string BreakEvery(const std::string& text, int every);

/// Removes the entries of `taken` (by identity) from `list`.
void RemovePresents(PresentList& list, const PresentList& taken);

}  // namespace tw
