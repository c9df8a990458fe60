/*
 * Checks that two copies made from one anchored template both land at the template's offset from
 * the view's top left corner, not only the first.
 */
#include "widgets/Anchor.h"

#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "widgets/UIRoot.h"

namespace tw {
namespace {

TEST(AnchorTest, ACopyOfATemplateKeepsItsOffsetFromTheEdge) {
    const Ref<SceneObject> root = Scenes::LoadText("Anchors", R"(<UIRoot name="Root"/>)");
    const auto anchored =
        Template::FromBytes("Anchored", R"(<Object name="Corner" script="Anchor" side="TopLeft" at="40 -30"/>)");
    const Ref<SceneObject> copy = anchored->Instantiate(root);
    const Ref<SceneObject> again = anchored->Instantiate(root);
    World::Step();

    // The view is centred on the origin with y upwards, so an offset of 40 -30 lies right of and
    // below this corner.
    const Vector2 topLeft = Vector2(-0.5f, 0.5f) * UIRoot::ViewSize();
    for (const Ref<SceneObject>& corner : {copy, again}) {
        const Vector2 units = Vector2(corner->Position()) / UIRoot::kUnit;
        EXPECT_NEAR(units.x, topLeft.x + 40, 0.01f);
        EXPECT_NEAR(units.y, topLeft.y - 30, 0.01f);
    }
    World::Clear();
}

}  // namespace
}  // namespace tw
