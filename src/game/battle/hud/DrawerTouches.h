#pragma once

#include "engine/Component.h"

namespace tw {

/// What the board does while one of the battle's drawers stands open: a barrier behind the drawer takes the touches
/// that would reach the board and the buttons around it; the chosen unit is let go and chosen again as the drawer
/// closes (`reselect`), or, in a paused replay, the replay's controls step aside and come back.
void DrawerOpened(const Ref<SceneObject>& barrier, bool opened, bool reselect);

}  // namespace tw
