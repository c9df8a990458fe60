#include <SDL.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <gtest/gtest.h>
#include <optional>
#include <string>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "base/Log.h"
#include "engine/Application.h"
#include "engine/World.h"
#include "engine/render/FontFace.h"
#include "engine/render/Window.h"

namespace tw {
namespace {

class QuitWatcher : public Component {
    COMPONENT(QuitWatcher, Component);

public:
    std::vector<std::string> events;

protected:
    void Update() override { events.push_back("update"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
    void OnLowMemory() override { events.push_back("low memory"); }
};

DEFINE_COMPONENT(QuitWatcher) {}

/// Sets an environment variable for a test, and puts it back as it was, also when it was not set.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : m_name(name) {
        if (const char* before = std::getenv(name)) m_before = before;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (m_before) {
            setenv(m_name, m_before->c_str(), 1);
        } else {
            unsetenv(m_name);
        }
    }

private:
    const char* m_name;
    std::optional<std::string> m_before;
};

/// The GL driver that a real window loads keeps what it allocates until the process ends: none of it is the game's.
class IgnoredDriverLeaks {
public:
    IgnoredDriverLeaks() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~IgnoredDriverLeaks() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    IgnoredDriverLeaks(const IgnoredDriverLeaks&) = delete;
    IgnoredDriverLeaks& operator=(const IgnoredDriverLeaks&) = delete;
};

/// The application's life is the process's: a quit or a window stays for good. So each run is tried in a fresh process,
/// as the game is started, which writes what came of it for the test to match and exits with the code of the run.
template <class Run>
void RunInAProcessOfItsOwn(Run run, int code, const char* told) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const int result = run();
            std::fflush(stderr);
            std::_Exit(result);
        },
        testing::ExitedWithCode(code), told);
}

/// What a start that failed tells: whether the game itself began, how many errors were logged and the last.
void TellStart(bool started, const Log::ExpectedErrors& errors) {
    std::fprintf(stderr, "started %d, %d errors, last: %s\n", started, errors.Count(), errors.Last().c_str());
}

TEST(Application, WithoutADisplayItSaysSoOnceAndEnds) {
    RunInAProcessOfItsOwn(
        [] {
            const ScopedVariable driver("SDL_VIDEODRIVER", "x11");
            const ScopedVariable display("DISPLAY", nullptr);
            const Log::ExpectedErrors errors;
            bool started = false;
            const int result = Application::Run("Tarnwick", [&] { started = true; });
            TellStart(started, errors);
            return result;
        },
        1, "started 0, 1 errors, last: .*no display");
}

// The client checks its fonts before the first scene, so a missing one ends the start with one message that names the
// package to install, and no crash.
TEST(Application, AMissingFontIsToldOnceWithItsPackageAndEndsTheStart) {
    RunInAProcessOfItsOwn(
        [] {
            // The window opens without a display, so that only the font can end the start.
            const ScopedVariable driver("SDL_VIDEODRIVER", "offscreen");
            const IgnoredDriverLeaks driverLeaks;
            FontFace::Require(FontFace::Typefaces());
            const FontFace::Typeface missing[] = {FontFace::Typefaces()[0],
                                                  {"brush", "/nonexistent/Brush.ttf", "fonts-brush"}};
            const Log::ExpectedErrors errors;
            bool started = false;
            const int result = Application::Run("Tarnwick", [&] {
                FontFace::Require(missing);
                started = true;
            });
            TellStart(started, errors);
            return result;
        },
        1,
        "started 0, 1 errors, last: The font /nonexistent/Brush\\.ttf is missing\\. Install the package "
        "fonts-brush\\.");
}

// No frame runs once the window is closed, and the quit is told once.
TEST(Application, TheSystemsEventsReachTheComponentsAndAQuitEndsTheFrames) {
    RunInAProcessOfItsOwn(
        [] {
            Window::OpenOffscreen();
            const Ref<QuitWatcher> watcher = SceneObject::Create("Watcher")->AddComponent<QuitWatcher>();
            std::string frames = Application::RunFrame(false) ? "ran" : "ended";
            SDL_Event event{};
            event.type = SDL_APP_LOWMEMORY;
            SDL_PushEvent(&event);
            event.type = SDL_QUIT;
            SDL_PushEvent(&event);
            for (int frame = 0; frame < 2; ++frame) frames += Application::RunFrame(false) ? " ran" : " ended";
            std::fprintf(stderr, "frames %s; events %s\n", frames.c_str(),
                         fmt::format("{}", fmt::join(watcher->events, ", ")).c_str());
            return 0;
        },
        0, "frames ran ended ended; events update, low memory, quit");
}

}  // namespace
}  // namespace tw
