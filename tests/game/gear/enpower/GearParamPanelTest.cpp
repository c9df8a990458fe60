#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/gear/enpower/GearInfoParameter.h"
#include "support/MasterData.h"
#include "support/TableText.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"

namespace tw {
namespace {

// The panel names a gear's battle and castle skills, each on its line over the effect, which then keeps to the room
// below them; a gear without a skill shows no line of it, and the empty panel none at all.
TEST(GearParamPanel, NamesTheGearsSkillsOverItsEffect) {
    Driving driving;
    LoadMasterData();
    const auto row = [](int id, const char* battleSkill, const char* castleSkill) {
        return TableLine({{1, std::to_string(id)},
                          {2, "名刀"},
                          {3, "1"},
                          {4, "5"},
                          {36, battleSkill},
                          {37, castleSkill},
                          {42, "斬れ味鋭い"}});
    };
    GearParam::Load(row(9001001, "1001", "-1") + row(9002001, "-1", "1001") + row(9003001, "-1", "-1"));
    Scenes::LoadText("Panel", R"(<UIRoot name="Root" layer="12"><GearParamPanel name="Panel"/></UIRoot>)");
    driving.Frames(2);
    GearInfoParameter& panel = *World::Find("Panel")->GetComponent<GearInfoParameter>();
    const auto show = [&](int id) {
        auto gear = std::make_shared<GearData>();
        gear->gearId = id;
        gear->level = 1;
        panel.UpdateParameter(*GearInfo::Of(gear), false);
    };
    const auto line = [](const char* name) -> const Label* {
        const Ref<SceneObject> skill = World::Find(std::string("Panel/Skills/") + name);
        return skill && skill->IsActiveInTree() ? skill->Find("Name")->GetComponent<Label>().Get() : nullptr;
    };
    const auto effectY = [] { return World::Find("Panel/Effect")->LocalPosition().y; };
    const float home = effectY();

    show(9001001);
    ASSERT_TRUE(line("Battle"));
    EXPECT_EQ(line("Battle")->Text(), "天下布武");
    EXPECT_FALSE(line("Castle"));
    EXPECT_LT(effectY(), home) << "the effect makes room for the line";
    show(9002001);
    EXPECT_FALSE(line("Battle"));
    ASSERT_TRUE(line("Castle"));
    EXPECT_EQ(line("Castle")->Text(), "楽市楽座");
    show(9003001);
    EXPECT_FALSE(line("Battle") || line("Castle"));
    EXPECT_EQ(effectY(), home);
    show(9001001);
    panel.UnSelect();
    EXPECT_FALSE(line("Battle") || line("Castle"));
    EXPECT_EQ(effectY(), home);
}

}  // namespace
}  // namespace tw
