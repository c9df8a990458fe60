/*
 * Feeds touches to gesture listeners on a map and checks which messages reach the screen above it.
 * Load builds the scene with one listener setup, Push and Frames drive it, and MapScreen keeps the
 * results in static members that the fixture resets before each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/input/PinchEventListner.h"
#include "widgets/Driving.h"
#include "widgets/UIButtonMessageLight.h"

namespace tw {
namespace {

using Type = InputEvent::Type;

/// Hears the gestures on the map below it.
class MapScreen : public Component {
    COMPONENT(MapScreen, Component);

public:
    static inline std::vector<float> s_ratios;
    static inline int s_longTouches = 0;

private:
    void OnPinch(Ref<PinchEventListner> pinch) { s_ratios.push_back(pinch->GetPinchRatio()); }
    void OnLongTouch(Ref<SceneObject>) { ++s_longTouches; }
};

DEFINE_COMPONENT(MapScreen) {
    HANDLERS(OnPinch, OnLongTouch);
}

struct Gestures : testing::Test, Driving {
    Gestures() {
        MapScreen::s_ratios.clear();
        MapScreen::s_longTouches = 0;
    }

    static void Load(std::string_view listener) {
        // The listener text lands inside the script attribute. Callers close that quote themselves
        // and add a send attribute whose last quote is the one already here.
        Scenes::LoadText("Gestures", fmt::format(R"(
            <UIRoot name="Root" layer="16">
              <MapScreen name="Screen">
                <Blocker name="Map" script="{}"/>
              </MapScreen>
            </UIRoot>)",
                                                 listener));
        Frames();
    }
};

TEST_F(Gestures, APinchSendsItsStartEachChangeAndItsEnd) {
    Load(R"(PinchEventListner UIButtonMessageLight" send="OnPinch)");
    const Ref<UIButtonMessageLight> button = World::FindComponent<UIButtonMessageLight>();
    Push(Type::Down, {-50, 0});
    Push(Type::Down, {50, 0}, 1);
    Frames(2);
    EXPECT_THAT(MapScreen::s_ratios, testing::ElementsAre(1)) << "still fingers send only the start";
    EXPECT_FALSE(button->IsEnabled()) << "the map's other handlers are muted";
    Push(Type::Move, {150, 0}, 1);
    ASSERT_EQ(MapScreen::s_ratios.size(), 2u);
    // The fingers were 100 apart at the start and are now 200 apart, so the ratio is 2.
    EXPECT_FLOAT_EQ(MapScreen::s_ratios[1], 2);
    Push(Type::Up, {150, 0}, 1);
    Frames();
    // Lifting one finger ends the pinch, reported as -1. The button stays muted until the second
    // finger is up too.
    EXPECT_EQ(MapScreen::s_ratios.back(), -1);
    Push(Type::Up, {-50, 0});
    Frames();
    EXPECT_TRUE(button->IsEnabled());
}

TEST_F(Gestures, ALongTouchIsSentOnceAndNotAfterADrag) {
    Load(R"(LongTouchEventListener" send="OnLongTouch)");
    Push(Type::Down, {0, 0});
    Frames(20);
    Push(Type::Up, {0, 0});
    EXPECT_EQ(MapScreen::s_longTouches, 1);

    // A drag of 40 spoils the long touch, so the count stays at 1 after the same 20 frames.
    Push(Type::Down, {0, 0});
    Push(Type::Move, {40, 0});
    Frames(20);
    Push(Type::Up, {40, 0});
    EXPECT_EQ(MapScreen::s_longTouches, 1);
}

}  // namespace
}  // namespace tw
