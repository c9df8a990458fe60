/*
 * Pushes input events by hand and checks what the next World::Step makes of them, as touches,
 * events, wheel and pressed keys. The queue is static, so the tests need no objects in the world.
 */
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/input/Input.h"

namespace tw {
namespace {

using Type = InputEvent::Type;
using Phase = Touch::Phase;

TEST(Input, EachFrameTakesAtMostOnePressOrReleaseOfAFinger) {
    Input::Push({Type::Down, 0, {10, 20}});
    Input::Push({Type::Move, 0, {15, 20}});
    // This release cuts the queue: the finger already went down in this frame, so the first step
    // publishes just the press and the move, and all that was pushed after them waits too.
    Input::Push({Type::Up, 0, {15, 25}});
    Input::Push({Type::Down, 1, {100, 100}});
    Input::Push({Type::Wheel, 0, {15, 25}, 2});
    Input::Push({Type::Down, Input::kMaxFingers, {1, 1}});  // more fingers than a phone tracks are dropped

    World::Step();
    ASSERT_EQ(Input::Touches().size(), 1U);
    EXPECT_EQ(Input::Touches()[0].phase, Phase::Began) << "it went down in this frame, though it moved too";
    EXPECT_EQ(Input::Touches()[0].delta, Vector2(5, 0));
    EXPECT_EQ(Input::PointerPosition(), Vector2(15, 20)) << "the mouse is the first finger";
    EXPECT_EQ(Input::Events().size(), 2U) << "the release waits for the next frame";

    World::Step();
    ASSERT_EQ(Input::Touches().size(), 2U);
    EXPECT_EQ(Input::Touches()[0].phase, Phase::Ended);
    EXPECT_EQ(Input::Touches()[1].phase, Phase::Began);
    EXPECT_EQ(Input::Wheel(), 2);

    // Nothing new was pushed, so the lifted finger is gone, the wheel is back to 0 and the finger
    // still held turns Stationary.
    World::Step();
    ASSERT_EQ(Input::Touches().size(), 1U);
    EXPECT_EQ(Input::Touches()[0].finger, 1);
    EXPECT_EQ(Input::Touches()[0].phase, Phase::Stationary);
    EXPECT_EQ(Input::Wheel(), 0);
    EXPECT_TRUE(Input::Events().empty());
}

TEST(Input, KeysAndTextComeInTheirOrder) {
    Input::Push({.type = Type::Composition, .text = "に"});
    Input::Push({.type = Type::Text, .text = "日本"});
    Input::Push({.type = Type::Key, .key = Key::Backspace});
    World::Step();
    ASSERT_EQ(Input::Events().size(), 3U);
    EXPECT_EQ(Input::Events()[1].text, "日本");
    EXPECT_TRUE(Input::WasPressed(Key::Backspace));
    EXPECT_FALSE(Input::WasPressed(Key::Enter));
}

}  // namespace
}  // namespace tw
