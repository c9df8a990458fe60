/*
 * Drives the gear and commander icon loaders as a pair, so that a screen can request both and then
 * poll a single call.
 */
#include "game/core/assets/SharedIcons.h"

#include "game/core/assets/GearIconLoader.h"
#include "game/core/assets/SmallIconLoader.h"

namespace tw::SharedIcons {

bool Load() {
    GearIconLoader& gear = GearIconLoader::GetInstance();
    SmallIconLoader& small = SmallIconLoader::GetInstance();
    bool loading = false;
    if (!gear.IsEnd()) loading = gear.LoadCastle();
    // LoadAll stands before the || so that it runs even when the gear was just requested.
    if (!small.IsCreatedAtlasAll()) loading = small.LoadAll() || loading;
    return loading;
}

bool BuildWhenLoaded() {
    GearIconLoader& gear = GearIconLoader::GetInstance();
    SmallIconLoader& small = SmallIconLoader::GetInstance();
    // Tests IsAsked rather than IsEnd, because LoadCastle releases first and would restart a
    // running load on every poll.
    if (!gear.IsAsked()) gear.LoadCastle();
    // Nothing when they are asked for already.
    if (!small.IsCreatedAtlasAll()) small.LoadAll();
    if (!gear.IsEnd() || !small.IsEnd()) return false;
    gear.CreateAtlas();
    small.CreateAtlas();
    return true;
}

}  // namespace tw::SharedIcons
