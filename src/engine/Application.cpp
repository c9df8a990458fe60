#include "engine/Application.h"

#include <malloc.h>

#include <chrono>
#include <thread>

#include "engine/World.h"
#include "engine/audio/Mixer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "platform/Http.h"

namespace tw::Application {
namespace {

using RealClock = std::chrono::steady_clock;

constexpr auto kFrameLength = std::chrono::microseconds(1'000'000 / Time::kFramesPerSecond);
/// A machine that falls this far behind drops the frames rather than rushing through them.
constexpr int kMostFramesBehind = 3;
/// Blocks from this size on are mapped one by one. The heap would otherwise raise its own threshold to the largest
/// block freed so far, and keep tens of megabytes of pictures' pixels resident after each scene's uploads. Pictures of
/// one to a few megabytes are common: kept in the heap, the pages that they leave free stay resident until a screen
/// goes, and a battle's memory wanders by that much from one battle to the next.
constexpr int kMappedBlockBytes = 1 << 20;

bool s_paused = false;
bool s_quitting = false;
bool s_toldOfQuit = false;

void Pause(bool pause) {
    if (std::exchange(s_paused, pause) == pause) return;
    World::NotifyPause(pause);
}

/// Returns false once the application ends.
bool TakeEvents() {
    for (Window::Event event; (event = Window::Poll()) != Window::Event::None;) {
        switch (event) {
            case Window::Event::Pause: Pause(true); break;
            case Window::Event::Resume: Pause(false); break;
            case Window::Event::LowMemory: World::NotifyLowMemory(); break;
            case Window::Event::Quit: s_quitting = true; break;
            case Window::Event::None: break;
        }
    }
    return !s_quitting;
}

void DrawAndPresent() {
    Graphics::Draw();
    Window::Present();
}

}  // namespace

bool RunFrame(bool draw) {
    if (TakeEvents()) {
        Http::Pump();
        if (!s_paused) World::Step(Time::kFrameSeconds, draw ? DrawAndPresent : std::function<void()>());
    }
    if (!s_quitting) return true;
    if (!std::exchange(s_toldOfQuit, true)) World::NotifyQuit();
    return false;
}

void ReturnLargeBlocks() {
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
}

void Quit() {
    s_quitting = true;
}

bool IsPaused() {
    return s_paused;
}

int Run(const std::string& title, const std::function<void()>& start) {
    try {
        ReturnLargeBlocks();
        Window::Open(title);
        Mixer::Open();  // without a device the game runs silently, and says so once
        start();
        for (auto due = RealClock::now(); RunFrame(true);) {
            due += kFrameLength;
            const auto now = RealClock::now();
            if (now > due + kMostFramesBehind * kFrameLength) due = now;
            std::this_thread::sleep_until(due);
        }
    } catch (const std::exception& error) {
        Window::ShowFatalError(error.what());
        Window::Close();
        return 1;
    }
    Mixer::Close();
    Window::Close();
    return 0;
}

}  // namespace tw::Application
