/*
 * Queues input as it arrives and hands it out frame by frame. Push fills the waiting queue, and
 * BeginFrame moves events from it into this frame's list while Track updates the touches and the
 * pointer from them. The queries read that state, which stays put until the next BeginFrame; held
 * mouse buttons bypass the queue and change at once.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <bitset>
#include <deque>

#include "engine/render/Screen.h"
#include "engine/render/Window.h"

namespace tw::Input {
namespace {

using Type = InputEvent::Type;

std::deque<InputEvent> s_waiting;
std::vector<InputEvent> s_events;
std::vector<Touch> s_touches;
Vector2 s_pointer;

void Track(const InputEvent& event) {
    // Relies on the order of the enum: the types after Wheel carry no position.
    if (event.type > Type::Wheel) return;
    if (event.finger == 0) s_pointer = event.position;

    const auto touch = std::ranges::find(s_touches, event.finger, &Touch::finger);
    if (touch == s_touches.end()) {
        if (event.type == Type::Down) s_touches.push_back({event.finger, Touch::Phase::Began, event.position});
        return;
    }
    // A lifted finger keeps its last place until BeginFrame drops it, even if hovering moves
    // follow in the same frame.
    if (touch->phase == Touch::Phase::Ended) return;
    touch->delta += event.position - std::exchange(touch->position, event.position);
    // A touch that began in this frame stays Began however far it moves.
    if (touch->phase == Touch::Phase::Stationary && touch->delta != Vector2()) touch->phase = Touch::Phase::Moved;
    if (event.type == Type::Up) touch->phase = Touch::Phase::Ended;
}

}  // namespace

void Push(InputEvent event) {
    // The finger later indexes a bitset of kMaxFingers bits, so others are dropped here.
    if (event.finger >= 0 && event.finger < kMaxFingers) s_waiting.push_back(std::move(event));
}

void BeginFrame() {
    std::erase_if(s_touches, [](const Touch& touch) { return touch.phase == Touch::Phase::Ended; });
    for (Touch& touch : s_touches) touch = {touch.finger, Touch::Phase::Stationary, touch.position};

    s_events.clear();
    for (std::bitset<kMaxFingers> switched; !s_waiting.empty(); s_waiting.pop_front()) {
        const InputEvent& event = s_waiting.front();
        if (event.type == Type::Down || event.type == Type::Up) {
            // Breaking skips the pop, so this event and all behind it wait in order. A Down and Up
            // of one finger pushed together are seen in two successive frames.
            if (switched[event.finger]) break;
            switched[event.finger] = true;
        }
        Track(event);
        s_events.push_back(event);
    }
}

const std::vector<InputEvent>& Events() {
    return s_events;
}

const std::vector<Touch>& Touches() {
    return s_touches;
}

Vector2 PointerPosition() {
    return s_pointer;
}

float Wheel() {
    float notches = 0;
    for (const InputEvent& event : s_events) notches += event.wheel;
    return notches;
}

namespace {
unsigned s_heldButtons = 0;
}  // namespace

void SetMouseButtonHeld(int button, bool held) {
    if (held) {
        s_heldButtons |= 1U << button;
    } else {
        s_heldButtons &= ~(1U << button);
    }
}

bool IsMouseButtonHeld(int button) {
    return (s_heldButtons >> button) & 1U;
}

bool WasPressed(Key key) {
    return std::ranges::find(s_events, key, &InputEvent::key) != s_events.end();
}

void StartTextEntry(Rect field) {
    if (!Window::IsOpen()) return;
    // SDL measures from the top: on a screen 1080 high, a field from y 100 to 140 starts at 940.
    SDL_Rect area{int(field.x), Screen::Height() - int(field.Max().y), int(field.width), int(field.height)};
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
}

void StopTextEntry() {
    if (Window::IsOpen()) SDL_StopTextInput();
}

}  // namespace tw::Input
