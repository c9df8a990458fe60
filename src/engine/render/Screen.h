// The size of what the game draws on, in pixels.
#pragma once

#include "engine/Math.h"

namespace tw::Screen {

int Width();
int Height();
Vector2 Size();

/// For the window, the driver and tests. It starts as 1136 by 640.
void SetSize(int width, int height);

}  // namespace tw::Screen
