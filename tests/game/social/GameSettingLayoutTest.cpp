#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/ui/CommonSliderController.h"
#include "support/MasterData.h"
#include "widgets/Label.h"

namespace tw {
namespace {

/// Half the knob's width.
constexpr float kHalfKnob = 20;
/// The room that a switch's state keeps from its knob at either end.
constexpr float kClearOfKnob = 12;

// Every switch of the settings, on and off: its state's text stands clear of its knob, the longest texts too.
TEST(GameSettingLayout, EachSwitchsStateStandsClearOfItsKnob) {
    LoadMasterData();
    Scenes::Load("AddGameSetting");
    World::Step();
    const auto switches = SceneObject::Top().GetComponentsInChildren<CommonSliderController>(Search::IncludeInactive);
    ASSERT_GE(switches.size(), 20u);
    for (const Ref<CommonSliderController>& slider : switches) {
        const Ref<SceneObject> knob = slider->Object()->Find("Knob");
        const Ref<Label> state = slider->Object()->Find("State")->GetComponent<Label>();
        ASSERT_TRUE(knob && state);
        for (const bool on : {false, true}) {
            slider->SetState(on);
            const float halfText = state->PrintedSize().x / 2;
            const float gap =
                std::abs(knob->LocalPosition().x - state->Object()->LocalPosition().x) - kHalfKnob - halfText;
            EXPECT_GE(gap, kClearOfKnob) << slider->Object()->Path() << (on ? " on: " : " off: ") << state->Text();
        }
    }
    World::Clear();
}

}  // namespace
}  // namespace tw
