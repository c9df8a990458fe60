/*
 * Checks when the arrows at a list's two ends are shown, by dragging a scene list and by calling
 * its controller directly. The fixture loads the scene and makes one Frames() call, so each test
 * starts before the arrows have settled, and reads their active flags from there.
 */
#include "game/ui/ListArrowController.h"

#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "widgets/Driving.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

// Ten cells 70 units apart in a clip 300 units high, with an arrow at each end of it.
constexpr std::string_view kScene = R"(
<UIRoot name="Root" layer="16">
  <Object name="Arrows" script="ListArrowController">
    <Object name="Up" bind="m_TopObject" at="0 170"/>
    <Object name="Down" bind="m_BottomObject" at="0 -170"/>
    <List size="400 300" bindPanel="m_DraggeblePanel">
      <Repeat count="10">
        <Button name="Cell{i}" size="360 60" at="0 {-40 - 70 * i}">行{i}</Button>
      </Repeat>
    </List>
  </Object>
</UIRoot>)";

struct ListArrowTest : testing::Test, Driving {
    ListArrowTest() {
        Scenes::LoadText("ListArrows", kScene);
        Frames();
        up = World::Find("Up");
        down = World::Find("Down");
    }

    Ref<SceneObject> up, down;
};

TEST_F(ListArrowTest, AnArrowFollowsItsEndOnlyAfterTwoLateUpdatesAgree) {
    ASSERT_TRUE(up->IsActive()) << "a mismatch waits for the next late update";
    Frames();
    EXPECT_FALSE(up->IsActive()) << "the list starts at its top";
    EXPECT_TRUE(down->IsActive()) << "more lies below";

    // The cells run from -10 down to -700 against a clip of 300, so about 400 units lie out of
    // view: the first drag stops short of the end, and the second asks for more than is left.
    Drag({0, -50}, {0, 250}, 10);
    Frames(30);
    EXPECT_TRUE(up->IsActive()) << "the first rows are hidden now";

    Drag({0, -50}, {0, 600}, 10);
    Frames(60);
    EXPECT_FALSE(down->IsActive()) << "the last row is in view";
}

TEST_F(ListArrowTest, DispShowsBothArrowsAndHideOnlyTheController) {
    // The up arrow must have settled to hidden first, or finding it active after Disp would prove
    // nothing.
    Frames(2);
    ListArrowController& arrows = *World::Find("Arrows")->GetComponent<ListArrowController>();
    arrows.Disp();
    EXPECT_TRUE(up->IsActive());
    EXPECT_TRUE(down->IsActive());
    arrows.Hide();
    EXPECT_FALSE(arrows.IsActive());
    EXPECT_TRUE(up->IsActive());
}

}  // namespace
}  // namespace tw
