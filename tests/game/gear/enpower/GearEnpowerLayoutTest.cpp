#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

// The level-up pages and the gear list stand whole on the screen side by side, on the narrowest screen that shows
// the layout at its full size as on a wide one.
TEST(GearEnpowerLayout, ThePagesAndTheListStandWholeAndApart) {
    Driving driving;
    LoadMasterData();
    for (const int width : {960, 1136}) {
        SCOPED_TRACE(width);
        Screen::SetSize(width, 640);
        Scenes::LoadText("Camera", R"(<Camera name="CameraUI" layers="15" script="UICamera"/>)");
        Scenes::Load("AddGearEnpower");
        driving.Frames(2);
        const auto rect = [](const char* path) {
            const Ref<SceneObject> object = World::Find(std::string("AddGearEnpower/GearEnpower/Edit/") + path);
            EXPECT_TRUE(object) << path;
            return object ? object->GetComponent<Sprite>()->ScreenRect() : Rect{};
        };
        const Rect pages = rect("Pages/Body/Plate");
        const Rect list = rect("GearList/Well");
        EXPECT_GT(pages.width, 400);
        EXPECT_GE(pages.x, 0);
        EXPECT_LE(pages.x + pages.width, list.x) << "the pages reach under the list";
        EXPECT_LE(list.x + list.width, static_cast<float>(width)) << "the list runs off the right edge";
        World::Clear();
    }
}

}  // namespace
}  // namespace tw
