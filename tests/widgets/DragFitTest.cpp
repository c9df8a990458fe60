/*
 * Checks how a horizontally dragged panel settles on cells 85 units wide, and how its place is
 * saved and restored. The fixture loads the panel, gives it content bounds, steps once and only
 * then sets up the fit; each test then moves the panel and reads where it rests.
 */
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

struct DragFitTest : testing::Test {
    DragFitTest() {
        const Ref<SceneObject> object = Scenes::LoadText("DragFitTest", R"(
          <Panel name="Carousel">
            <Add component="UIDraggablePanel" clip="0 0 400 100" drag="1 0 0" restrictWithinPanel="false"
                 bEnableFit="true"/>
          </Panel>)");
        panel = object->GetComponent<UIDraggablePanel>();
        panel->SetContentBounds(Rect{-1000, -50, 2000, 100});
        World::Step();
        panel->InitializeFit(85);
    }
    ~DragFitTest() override { World::Clear(); }

    /// Where the content comes to rest after a drag left it at x.
    float SettleFrom(float x) {
        panel->SetPos({x, 0, 0});
        for (int i = 0; i < 12; ++i) World::Step();
        return panel->Object()->LocalPosition().x;
    }

    Ref<UIDraggablePanel> panel;
};

TEST_F(DragFitTest, SnapsTowardsTheBaseToTheNearestCellBoundary) {
    panel->SetCurrentMomentum(Vector3(0));
    EXPECT_NEAR(SettleFrom(40), 0, 1e-3f);
    EXPECT_NEAR(SettleFrom(-130), -85, 1e-3f);
    // Only 1 unit short of the boundary at 85, yet it goes back to 0: the snap drops the remainder
    // towards the origin, as -130 goes to -85 and not to -170.
    EXPECT_NEAR(SettleFrom(84), 0, 1e-3f);
    EXPECT_TRUE(panel->IsFinishedFit());
    // The clip shifts opposite to the content, so the two offsets cancel.
    EXPECT_NEAR(panel->GetPanel()->ClipRange().x + panel->Object()->LocalPosition().x, 0, 1e-3f)
        << "the clip moved against the content";
}

TEST_F(DragFitTest, ARemainderOfFiveStaysWhereItIs) {
    EXPECT_FLOAT_EQ(SettleFrom(5), 5);
    EXPECT_FALSE(panel->IsStartFit());
    EXPECT_NEAR(SettleFrom(5.01f), 0, 1e-3f);
}

TEST_F(DragFitTest, AResumedPlaceAtTheOriginCountsAsNothingRemembered) {
    panel->SetPos({0, 0, 0});
    panel->backupPanel();
    panel->SetPos({170, 0, 0});
    panel->resumePanel();
    EXPECT_FLOAT_EQ(panel->Object()->LocalPosition().x, 170);

    // Now the saved place is 170, not the origin, so resuming undoes the move to -85.
    panel->backupPanel();
    panel->SetPos({-85, 0, 0});
    panel->resumePanel();
    EXPECT_FLOAT_EQ(panel->Object()->LocalPosition().x, 170);
    EXPECT_FLOAT_EQ(panel->GetPanel()->ClipRange().x, -170);
}

}  // namespace
}  // namespace tw
