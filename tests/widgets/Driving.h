// A screen of widgets that a test drives with the fingers, as the window would.
#pragma once

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "widgets/UIRoot.h"

namespace tw {

struct Driving {
    Driving() { Screen::SetSize(1136, 640); }
    ~Driving() { World::Clear(); }

    /// UI units from the middle of the screen, as pixels from its lower left.
    static Vector2 Pixel(Vector2 units) { return UIRoot::WorldToScreen({units * UIRoot::kUnit, 0}); }

    static void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) World::Step();
    }
    static void Push(InputEvent::Type type, Vector2 units, int finger = 0) {
        Input::Push({.type = type, .finger = finger, .position = Pixel(units)});
        Frames();
    }
    static void Tap(Vector2 units) {
        Push(InputEvent::Type::Down, units);
        Push(InputEvent::Type::Up, units);
    }
    /// Moves a pressed finger in equal steps, one a frame, and lifts it at the end.
    static void Drag(Vector2 from, Vector2 by, int steps) {
        Push(InputEvent::Type::Down, from);
        for (int i = 1; i <= steps; ++i) Push(InputEvent::Type::Move, from + by * (static_cast<float>(i) / steps));
        Push(InputEvent::Type::Up, from + by);
    }
};

}  // namespace tw
