// Turns the scene into pixels.
#pragma once

#include <vector>

#include "engine/render/Batcher.h"
#include "engine/render/Image.h"

namespace tw::Graphics {

/// A source of triangles besides the renderers, asked once for each drawn frame. Returns true, for a static to hold.
bool AddSource(void (*source)(DrawList& list));

/// Gathers and batches what the cameras would draw now. Needs no GL. The result holds until the next call.
const Batcher& Prepare();

/// Draws the scene into the current frame buffer.
void Draw();

/// Draws the scene into a picture of the screen's size, in a context without a display if no window is open.
Image Capture();

/// Of the last frame that was prepared.
int DrawCallCount();

}  // namespace tw::Graphics
