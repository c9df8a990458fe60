// Fingers, wheel and keyboard, as the window or the driver feeds them. The mouse is finger 0. Positions are screen
// pixels from the lower left.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace tw {

enum class Key { None, Backspace, Delete, Enter, Escape, Tab, Left, Right, Home, End, Paste };

struct InputEvent {
    /// A `Move` of a finger that is not down is the mouse hovering. `Composition` is the input method's unfinished
    /// text, which replaces the one before; `Text` is finished text.
    enum class Type { Down, Move, Up, Wheel, Text, Composition, Key };

    Type type;
    int finger = 0;
    Vector2 position{0};
    /// In notches; away from the player is positive.
    float wheel = 0;
    std::string text;
    Key key = Key::None;
};

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };

    int finger = 0;
    Phase phase = Phase::Began;
    Vector2 position{0};
    /// Since the last frame.
    Vector2 delta{0};
};

namespace Input {

inline constexpr int kMaxFingers = 3;

void Push(InputEvent event);
/// World::Step calls it first. A finger goes down or up at most once in a frame; what follows that waits for the next.
void BeginFrame();

/// This frame's events in order.
const std::vector<InputEvent>& Events();
/// The fingers that are down or were lifted in this frame, the oldest first.
const std::vector<Touch>& Touches();
Vector2 PointerPosition();
float Wheel();
bool WasPressed(Key key);
/// The mouse's other buttons, which no control takes: 1 is the right one and 2 the middle one.
void SetMouseButtonHeld(int button, bool held);
bool IsMouseButtonHeld(int button);

/// Switches text entry and the input method on, with its candidates beside this screen rectangle, or off.
void StartTextEntry(Rect field);
void StopTextEntry();

}  // namespace Input
}  // namespace tw
