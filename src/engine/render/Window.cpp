/*
 * Opens an SDL window with an OpenGL ES 3 context, on screen or hidden, and turns SDL's event
 * queue into input events and application events. Both ways of opening go through one creation
 * step that takes its size from Screen; the on-screen one then reads the real size back into
 * Screen. Poll drains the queue: input goes to Input as it is met, while a quit, low memory or a
 * change of being minimised ends the call. The window, the context and the minimised state are
 * shared by all functions here, so opening has to come before polling or presenting.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace tw::Window {
namespace {

constexpr int kSmallestWidth = 568;
constexpr int kSmallestHeight = 320;

SDL_Window* s_window = nullptr;
SDL_GLContext s_context = nullptr;
// The state at the last window event, against which the next is compared to report only changes.
bool s_minimised = false;

// The attributes must be set before the window is made, since SDL chooses the window's pixel
// format by them. A failed window leaves the context null, so the one check at the end catches
// both failures.
void Create(const std::string& title, Uint32 flags) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    s_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Screen::Width(),
                                Screen::Height(), flags | SDL_WINDOW_OPENGL);
    if (s_window) s_context = SDL_GL_CreateContext(s_window);
    if (!s_context) throw std::runtime_error(fmt::format("OpenGL ES 3 is not available: {}", SDL_GetError()));
}

// Takes the size in pixels, which on a high-density display can exceed the window size that mouse
// positions are counted in.
void ReadSize() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(s_window, &width, &height);
    Screen::SetSize(width, height);
}

/// From fractions of the window, counted from its top left.
Vector2 FromFractions(float x, float y) {
    return Vector2(x, 1 - y) * Screen::Size();
}

// The half aims at the middle of a point, so the result stays strictly inside the window: at a
// width of 4, x = 3 gives 3.5 / 4 = 0.875, and x = 0 gives 0.125.
Vector2 FromPoints(int x, int y) {
    int width = 1, height = 1;
    SDL_GetWindowSize(s_window, &width, &height);
    return FromFractions((x + 0.5f) / width, (y + 0.5f) / height);
}

Key KeyOf(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_v: return key.mod & KMOD_CTRL ? Key::Paste : Key::None;
        default: return Key::None;
    }
}

/// Gives each finger on a touch screen the lowest free number.
void PushFinger(InputEvent::Type type, const SDL_TouchFingerEvent& event) {
    static std::array<std::optional<SDL_FingerID>, Input::kMaxFingers> slots;
    // A new finger looks for an empty slot, a known one for its own id. With all slots taken a new
    // finger is dropped, and so are its later moves and its lifting, as no slot holds its id.
    const auto slot =
        std::ranges::find(slots, type == InputEvent::Type::Down ? std::nullopt : std::optional(event.fingerId));
    if (slot == slots.end() || SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;
    *slot = type == InputEvent::Type::Up ? std::nullopt : std::optional(event.fingerId);
    Input::Push({type, static_cast<int>(slot - slots.begin()), FromFractions(event.x, event.y)});
}

void PushInput(const SDL_Event& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Right and middle are only marked as held, under 1 and 2. The left button goes on as
            // pointer 0, the number that the first finger gets too.
            if (event.button.button == SDL_BUTTON_RIGHT || event.button.button == SDL_BUTTON_MIDDLE) {
                return Input::SetMouseButtonHeld(event.button.button == SDL_BUTTON_RIGHT ? 1 : 2, event.button.state);
            }
            if (event.button.button != SDL_BUTTON_LEFT) return;
            return Input::Push(
                {event.button.state ? Type::Down : Type::Up, 0, FromPoints(event.button.x, event.button.y)});
        case SDL_MOUSEMOTION: return Input::Push({Type::Move, 0, FromPoints(event.motion.x, event.motion.y)});
        case SDL_MOUSEWHEEL:
            return Input::Push(
                {Type::Wheel, 0, FromPoints(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY});
        case SDL_FINGERDOWN: return PushFinger(Type::Down, event.tfinger);
        case SDL_FINGERMOTION: return PushFinger(Type::Move, event.tfinger);
        case SDL_FINGERUP: return PushFinger(Type::Up, event.tfinger);
        case SDL_TEXTINPUT: return Input::Push({.type = Type::Text, .text = event.text.text});
        case SDL_TEXTEDITING: return Input::Push({.type = Type::Composition, .text = event.edit.text});
        case SDL_KEYDOWN:
            if (const Key key = KeyOf(event.key.keysym); key != Key::None) Input::Push({.type = Type::Key, .key = key});
            return;
        default: return;
    }
}

Event OnWindowEvent(const SDL_WindowEvent& event) {
    // Done before the early return below, so that Screen learns of a new size even when there is
    // nothing to report.
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) ReadSize();
    const bool minimised = SDL_GetWindowFlags(s_window) & SDL_WINDOW_MINIMIZED;
    if (std::exchange(s_minimised, minimised) == minimised) return Event::None;
    return minimised ? Event::Pause : Event::Resume;
}

}  // namespace

void Open(const std::string& title) {
    // Otherwise SDL would also send a mouse event for each touch, and one finger would arrive
    // twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Left to itself, SDL falls back to a driver that shows nothing.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error("There is no display to open the game's window on.");
    Create(title, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_SetWindowMinimumSize(s_window, kSmallestWidth, kSmallestHeight);
    SDL_GL_SetSwapInterval(0);
    // SDL 2 may start with text input on; after this, text events come only once something starts
    // it again.
    SDL_StopTextInput();
    ReadSize();
}

void OpenOffscreen() {
    if (IsOpen()) return;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The override outranks an SDL_VIDEODRIVER environment variable, to which the default priority
    // in Open gives way.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
    Create("", SDL_WINDOW_HIDDEN);
}

bool IsOpen() {
    return s_context;
}

// The context goes before the window it was made for. Both are nulled on the way, so a second call
// deletes nothing twice.
void Close() {
    if (s_context) SDL_GL_DeleteContext(std::exchange(s_context, nullptr));
    if (s_window) SDL_DestroyWindow(std::exchange(s_window, nullptr));
    SDL_Quit();
}

// Returns at the first event that matters and leaves the rest queued, so the queue is empty only
// once this gives None.
Event Poll() {
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) return Event::Quit;
        if (event.type == SDL_APP_LOWMEMORY) return Event::LowMemory;
        if (event.type != SDL_WINDOWEVENT) {
            PushInput(event);
        } else if (const Event change = OnWindowEvent(event.window); change != Event::None) {
            return change;
        }
    }
    return Event::None;
}

void Present() {
    SDL_GL_SwapWindow(s_window);
}

void ShowFatalError(const std::string& message) {
    Log::Error("{}", message);
    if (s_window) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tarnwick", message.c_str(), s_window);
}

}  // namespace tw::Window
