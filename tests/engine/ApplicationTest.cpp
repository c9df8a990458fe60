#include <SDL.h>
#include <gmock/gmock.h>

#include <gtest/gtest.h>
#include <optional>
#include <string>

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

TEST(Application, WithoutADisplayItSaysSoOnceAndEnds) {
    const ScopedVariable driver("SDL_VIDEODRIVER", "x11");
    const ScopedVariable display("DISPLAY", nullptr);
    const Log::ExpectedErrors errors;
    bool started = false;
    EXPECT_EQ(Application::Run("Tarnwick", [&] { started = true; }), 1);
    EXPECT_FALSE(started);
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_THAT(errors.Last(), testing::HasSubstr("no display"));
}

// The client checks its fonts before the first scene, so a missing one ends the start with one message that names the
// package to install, and no crash.
TEST(Application, AMissingFontIsToldOnceWithItsPackageAndEndsTheStart) {
    // The window opens without a display, so that only the font can end the start.
    const ScopedVariable driver("SDL_VIDEODRIVER", "offscreen");
    const IgnoredDriverLeaks driverLeaks;
    FontFace::Require(FontFace::Typefaces());
    const FontFace::Typeface missing[] = {FontFace::Typefaces()[0], {"brush", "/nonexistent/Brush.ttf", "fonts-brush"}};
    const Log::ExpectedErrors errors;
    bool started = false;
    EXPECT_EQ(Application::Run("Tarnwick",
                               [&] {
                                   FontFace::Require(missing);
                                   started = true;
                               }),
              1);
    EXPECT_FALSE(started);
    EXPECT_EQ(errors.Count(), 1);
    EXPECT_THAT(errors.Last(),
                testing::HasSubstr("The font /nonexistent/Brush.ttf is missing. Install the package fonts-brush."));
}

TEST(Application, TheSystemsEventsReachTheComponentsAndAQuitEndsTheFrames) {
    Window::OpenOffscreen();
    const Ref<QuitWatcher> watcher = SceneObject::Create("Watcher")->AddComponent<QuitWatcher>();
    EXPECT_TRUE(Application::RunFrame(false));
    SDL_Event event{};
    event.type = SDL_APP_LOWMEMORY;
    SDL_PushEvent(&event);
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    EXPECT_FALSE(Application::RunFrame(false));
    EXPECT_FALSE(Application::RunFrame(false));
    EXPECT_THAT(watcher->events, testing::ElementsAre("update", "low memory", "quit"))
        << "no frame runs once the window is closed, and the quit is told once";
    World::Clear();
}

}  // namespace
}  // namespace tw
