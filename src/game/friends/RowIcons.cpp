/*
 * Polls the two icon loaders without waiting, and builds neither atlas until a call finds both of
 * them finished.
 */
#include "game/friends/RowIcons.h"

#include "game/core/assets/GearIconLoader.h"
#include "game/core/assets/SmallIconLoader.h"

namespace tw::RowIcons {

bool BuildWhenLoaded() {
    GearIconLoader& gear = GearIconLoader::GetInstance();
    SmallIconLoader& small = SmallIconLoader::GetInstance();
    if (!gear.IsEnd() || !small.IsEnd()) return false;
    gear.CreateAtlas();
    small.CreateAtlas();
    return true;
}

}  // namespace tw::RowIcons
