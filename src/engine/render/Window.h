// The one window and its GL context.
#pragma once

#include <string>

namespace tw::Window {

/// Both throw std::runtime_error with a message for the player. The second needs no display, and does nothing when a
/// window is open.
void Open(const std::string& title);
void OpenOffscreen();
bool IsOpen();
void Close();

enum class Event { None, Pause, Resume, LowMemory, Quit };

/// Passes the system's events on to Input and Screen, up to the next one that concerns the application.
Event Poll();
void Present();

/// Tells the player why the game cannot go on, in a box if there is a display.
void ShowFatalError(const std::string& message);

}  // namespace tw::Window
