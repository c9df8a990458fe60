// The developers' small tools: the text box, the memory peaks, the stopwatches and the game master's label.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/devtools/DebugTools.h"

namespace tw {
namespace {

class DebugToolsTest : public testing::Test {
protected:
    void TearDown() override {
        Input::SetMouseButtonHeld(2, false);
        World::Clear();
    }
};

TEST_F(DebugToolsTest, TheTextBoxJoinsItsLinesByIdSurvivesAClearAndFollowsAMiddleDragAtOnce) {
    const Ref<SceneObject> object = SceneObject::Create("Text");
    const Ref<DebugTextController> box = object->AddComponent<DebugTextController>();
    EXPECT_EQ(DebugTextController::Instance(), box);
    box->SetText("一", 1);
    box->SetText("二", 2);
    box->SetText("一の二", 1);
    World::Step();
    EXPECT_EQ(box->PrintString(), "一の二\n二");
    // After a clear the box takes new lines again.
    box->ClearAll();
    EXPECT_EQ(box->PrintString(), "");
    box->SetText("三", 3);
    World::Step();
    EXPECT_EQ(box->PrintString(), "三");

    // The box moves with the pointer in the frame of each move, and keeps its offset to it.
    const float top = static_cast<float>(Screen::Height());
    Input::Push({.type = InputEvent::Type::Move, .position = {50, top - 90}});
    Input::SetMouseButtonHeld(2, true);
    World::Step();
    EXPECT_EQ(box->ItemPosition(), Vector2(0, 0));
    Input::Push({.type = InputEvent::Type::Move, .position = {150, top - 190}});
    World::Step();
    EXPECT_EQ(box->ItemPosition(), Vector2(100, 100));
    EXPECT_EQ(box->Rect().x, 100);
    EXPECT_EQ(box->Rect().y, 100);
    Input::SetMouseButtonHeld(2, false);
    Input::Push({.type = InputEvent::Type::Move, .position = {400, top - 400}});
    World::Step();
    EXPECT_EQ(box->ItemPosition(), Vector2(100, 100));
}

TEST_F(DebugToolsTest, MemoryPeaksOfAWindowOfThirtyOneCallsReadRightBeyondTwoGibibytes) {
    DebugMemoryChecker memory;
    constexpr int64_t kGiB = 1'073'741'824;
    int mem1 = -1, mem2 = -1, mem3 = -1, mem4 = -1;
    for (int call = 1; call <= DebugMemoryChecker::CHK_FRAME; ++call) {
        memory.Sample(3 * kGiB, call == 7 ? 2 * kGiB + 1 : kGiB, 5 * kGiB / 2);
    }
    memory.GetMemorySize(mem1, mem2, mem3, mem4);
    // The thirty-first call closes the window, with its own figures in it.
    EXPECT_EQ(mem1, 3072);
    EXPECT_EQ(mem2, 2048);
    EXPECT_EQ(mem3, 2560);
    EXPECT_GT(mem4, 0);
}

TEST_F(DebugToolsTest, StopwatchesAddUpTheirRunsAndStaleOnesAreDropped) {
    DebugMeasureProcessTime watch(false);
    EXPECT_EQ(watch.EndMeasure("none"), 0);
    EXPECT_EQ(watch.GetMeasure("none"), 0);
    EXPECT_EQ(watch.GetMeasureTimeSpan("none").Ticks(), std::numeric_limits<int64_t>::min());
    watch.BeginMeasure("a");
    const int64_t first = watch.EndMeasure("a");
    EXPECT_GE(first, 0);
    EXPECT_EQ(watch.EndMeasure("a"), 0);
    watch.BeginMeasure("a");
    EXPECT_GE(watch.EndMeasure("a"), first);
    watch.ResetMeasure("a");
    EXPECT_EQ(watch.GetMeasure("a"), 0);
    watch.BeginMeasure("b");
    watch.RemoveUnmeasured(0);
    EXPECT_EQ(watch.Count(), 2U);
    watch.RemoveUnmeasured(std::numeric_limits<int64_t>::max() / 2);
    EXPECT_EQ(watch.Count(), 0U);
    // The timer's thread stops before its table goes.
    { DebugMeasureProcessTime timed(true); }
}

TEST_F(DebugToolsTest, TheGameMastersLabelWithoutItsPanelDoesNothing) {
    DebugUILabel label;
    label.SetText("何も起きない");
    label.SetActive(true);
    EXPECT_FALSE(label.GetActive());
}

}  // namespace
}  // namespace tw
