#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "widgets/UIDraggablePanel.h"

namespace tw {
namespace {

// A list lets its content pass an end while it is far from one, and asks for the spring once the content lies beyond
// an end. A wheel that carried the content past the end must leave the panel to spring back then, as a release does.
TEST(DraggablePanelWheel, ContentWheeledPastAnEndSpringsBackOnceTheSpringIsOn) {
    const Ref<SceneObject> object = Scenes::LoadText("DraggablePanelWheel", R"(
      <Panel name="List">
        <Add component="UIDraggablePanel" clip="0 0 100 400" drag="0 1 0" restrictWithinPanel="false"/>
      </Panel>)");
    const Ref<UIDraggablePanel> panel = object->GetComponent<UIDraggablePanel>();
    panel->SetContentBounds(Rect{-50, -1000, 100, 1200});
    World::Step();
    panel->Scroll(30);
    ASSERT_LT(panel->Object()->LocalPosition().y, -100) << "the wheel showed what lies above the top";
    panel->restrictWithinPanel = true;
    for (int frame = 0; frame < 90; ++frame) World::Step();
    EXPECT_NEAR(panel->Object()->LocalPosition().y, 0, 1) << "the content's top is back at the clip's top";
    World::Clear();
}

}  // namespace
}  // namespace tw
