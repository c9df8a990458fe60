#pragma once

#include <string>

namespace tw {

/// The folder in which the build puts the game's own tables.
std::string MasterDataFolder();

/// Loads all of the game's own tables and its messages, in place of whatever they held.
void LoadMasterData();

}  // namespace tw
