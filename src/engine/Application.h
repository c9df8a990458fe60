// The game's main loop: the window, the system's events and the frames.
#pragma once

#include <functional>
#include <string>

namespace tw::Application {

/// Opens the window and the sound device, calls `start`, and then runs 30 frames a second until the player closes the
/// window or Quit is called. Returns the exit status. Without a display, or when something fails that the game cannot
/// go on without, it tells the player why in one message and returns 1.
int Run(const std::string& title, const std::function<void()>& start);

/// One frame: the system's events, the HTTP transfers, World::Step, and the picture if `draw` is set. Minimising is a
/// pause, which steps nothing until the window comes back; losing the focus is not. Returns false once the
/// application should end, after the components were told of the quit.
bool RunFrame(bool draw);

/// Makes every large block, such as a decoded picture on its way to the GPU, go back to the system once it is freed,
/// instead of staying in the heap's free lists. Run calls it; a host that steps the frames itself calls it first.
void ReturnLargeBlocks();

/// Ends the loop after this frame, as closing the window does.
void Quit();
bool IsPaused();

}  // namespace tw::Application
