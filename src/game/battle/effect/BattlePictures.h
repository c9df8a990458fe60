// The pictures that the battle's announcements load while they play: square cells of the game's own textures, drawn
// over the battle's UI in the high battle queue.
#pragma once

#include <string>

#include "game/core/assets/AssetTicket.h"

namespace tw {

/// Asks for the texture `path` of the resources as an atlas of cells `size` units square; no ticket without the
/// loader. The sprite of cell n is the file's name followed by n in four digits.
AssetTicket RequestBattlePicture(const std::string& path, float size);

}  // namespace tw
