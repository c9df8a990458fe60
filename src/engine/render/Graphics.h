// Turns the scene into pixels.
#pragma once

#include <string>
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

/// How long one draw call of a frame took in GL, with the name of its texture.
struct CallTime {
    std::string texture;
    uint32_t triangles;
    double milliseconds;
};

/// Draws the scene as Draw does, but waits for GL to finish each draw call, to tell where a frame's time goes. Slower
/// than Draw, and only for measuring.
std::vector<CallTime> DrawTimingEachCall();

/// Draws the scene into a picture of the screen's size, in a context without a display if no window is open.
Image Capture();

/// Of the last frame that was prepared.
int DrawCallCount();

}  // namespace tw::Graphics
