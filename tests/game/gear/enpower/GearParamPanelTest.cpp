#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/gear/enpower/GearInfoParameter.h"
#include "support/MasterData.h"
#include "support/TableText.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Panel.h"
#include "widgets/UIDraggablePanel.h"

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
        const Ref<SceneObject> skill = World::Find(std::string("Panel/Pages/Skills/") + name);
        return skill && skill->IsActiveInTree() ? skill->Find("Name")->GetComponent<Label>().Get() : nullptr;
    };
    const auto effectY = [] { return World::Find("Panel/Pages/Effect")->LocalPosition().y; };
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

// The extra abilities lie on a second page. Let go, the pages glide to the one whose share of the clip is the larger,
// counted within one page's width; a gear with nothing for that page keeps to the first, which cannot be dragged, and
// covers the marks of a second page.
TEST(GearParamPanel, SettlesOnTheNearerOfItsTwoPages) {
    Driving driving;
    LoadMasterData();
    GearParam::Load(TableLine({{1, "9001001"}, {2, "名刀"}, {3, "1"}, {4, "5"}}));
    Scenes::LoadText("Panel", R"(<UIRoot name="Root" layer="12"><GearParamPanel name="Panel">
      <Object name="ExtraAbility" at="430 0" script="GearExtraAbilityDispController" bind="m_ExtraAbilityDispController">
        <Object name="Line0" bind="m_ExtraAbilityObjectAarray"><Label name="Ability" bind="m_LabelExtraAbilityAarray"/></Object>
      </Object>
    </GearParamPanel></UIRoot>)");
    driving.Frames(2);
    GearInfoParameter& panel = *World::Find("Panel")->GetComponent<GearInfoParameter>();
    UIDraggablePanel& pages = *panel.m_PanelObject;
    SceneObject& mask = *panel.m_MaskObject;
    auto gear = std::make_shared<GearData>();
    gear->gearId = 9001001;
    gear->level = 1;
    const auto clipX = [&] { return pages.GetPanel()->ClipRange().x; };

    panel.UpdateParameter(*GearInfo::Of(gear), true);
    ASSERT_TRUE(pages.IsEnabled());
    EXPECT_FALSE(mask.IsActive());
    struct Release {
        float clipX;
        float settlesAt;
    };
    for (const Release& release :
         {Release{210, 0}, Release{220, 430}, Release{425, 430}, Release{436, 0}, Release{-30, 0}}) {
        pages.MoveRelative({clipX() - release.clipX, 0, 0});
        ASSERT_FLOAT_EQ(clipX(), release.clipX);
        panel.OnReleaseGearInfoParameter();
        driving.Frames(90);
        EXPECT_NEAR(clipX(), release.settlesAt, 1) << "let go at " << release.clipX;
        EXPECT_NEAR(pages.Object()->LocalPosition().x, -release.settlesAt, 1);
    }

    pages.MoveRelative({clipX() - 430, 0, 0});
    panel.UpdateParameter(*GearInfo::Of(gear), false);
    EXPECT_EQ(clipX(), 0) << "a gear with no places has no second page";
    EXPECT_EQ(pages.Object()->LocalPosition().x, 0);
    EXPECT_FALSE(pages.IsEnabled());
    EXPECT_TRUE(mask.IsActive());

    panel.UpdateParameter(*GearInfo::Of(gear), true);
    pages.MoveRelative({-430, 0, 0});
    panel.UnSelect();
    EXPECT_EQ(clipX(), 0);
    EXPECT_FALSE(mask.IsActive());
}

}  // namespace
}  // namespace tw
