#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/ui/CastleBadgeController.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"

namespace tw {
namespace {

struct CastleBadge : testing::Test, Driving {
    ~CastleBadge() override { World::Clear(); }
};

TEST_F(CastleBadge, ClampsItsCountAndHidesAtZeroOnlyWhenAsked) {
    Scenes::LoadText("Badge", R"(
        <UIRoot name="Screen" layer="15">
          <Object name="Badge" script="CastleBadgeController" active="false">
            <Label name="Num" bind="m_LabelNum"/>
          </Object>
        </UIRoot>)");
    Frames();
    CastleBadgeController& badge = *World::Find("Badge")->GetComponent<CastleBadgeController>();
    // Folds visibility and text into one string, so a single comparison checks both.
    const auto shown = [] {
        const Ref<SceneObject> object = World::Find("Badge");
        return object->IsActive() ? World::Find("Badge/Num")->GetComponent<Label>()->Text() : std::string("hidden");
    };
    const struct {
        int count;
        bool hide;
        // The rows share one badge, so order matters: the first must activate it, and the fourth
        // must bring it back after the third hid it.
        const char* text;
    } cases[] = {{150, true, "99"}, {-3, false, "0"}, {0, true, "hidden"}, {0, false, "0"}, {7, true, "7"}};
    for (const auto& c : cases) {
        badge.SetNum(c.count, c.hide);
        EXPECT_EQ(shown(), c.text) << c.count;
    }
    // Here the cap is passed in: 12 is cut to 9, and the suffix follows the clamped number.
    badge.SetNum(12, "件", true, 9);
    EXPECT_EQ(shown(), "9件");
}

}  // namespace
}  // namespace tw
