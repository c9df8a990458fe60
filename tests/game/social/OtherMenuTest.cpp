/*
 * Checks which buttons the menu lists for given login flags, and that the serial code's reward
 * window keeps nothing of the present before. The list comes from a static call and needs no
 * scene. The window is built from scene text with the parts that UpdateData fills, and one window
 * is given several presents in a row.
 */
#include <gmock/gmock.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/social/OtherSerialCodeController.h"
#include "game/social/OtherTopListController.h"
#include "support/MasterData.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using Kind = GameServer::ePresentKind;

TEST(OtherMenu, TheSupportersLinkShowsOnlyWithItsLoginFlag) {
    const auto without = OtherTopListController::ShownButtons(0);
    const auto with = OtherTopListController::ShownButtons(int64_t{1} << 19);
    // The entries are C strings, so the name is looked for as a string_view, which compares
    // characters; a plain pointer would compare addresses.
    EXPECT_THAT(without, testing::Not(testing::Contains(std::string_view("Button16"))));
    EXPECT_EQ(with.size(), without.size() + 1);
    // Index 4 is the fifth place. The numbers in the names do not give the order: Button16 stands
    // here, while Button15 closes the list.
    EXPECT_STREQ(with[4], "Button16") << "it stands after the social network's page";
    EXPECT_STREQ(without.back(), "Button15") << "the return to the title comes last";
}

class RewardWindow : public testing::Test {
protected:
    RewardWindow() { LoadMasterData(); }
    void TearDown() override { World::Clear(); }

    Ref<OtherserialCodeRewardWindow> Load() {
        const Ref<SceneObject> root = Scenes::LoadText("Reward", R"(
          <Object name="Reward" script="OtherserialCodeRewardWindow">
            <Label name="Title" bind="m_LabelTitle"/>
            <Label name="Item" bind="m_LabelItem"/>
            <Object name="Param" bind="m_ParamObject">
              <Sprite name="Icon" bind="m_SpriteParamIcon"/>
              <Label name="Num" bind="m_LabelParamNum"/>
            </Object>
            <Object name="ButtonConfirm" script="TouchArea" click="OnClickButton"/>
          </Object>)");
        return root->GetComponent<OtherserialCodeRewardWindow>();
    }
};

TEST_F(RewardWindow, APresentShowsNothingOfTheOneBefore) {
    const Ref<OtherserialCodeRewardWindow> window = Load();
    ASSERT_TRUE(window);
    SceneObject& root = *window->Object();
    window->UpdateData({.title = "両", .kind = Kind::ZENI, .amount = 500});
    // The amount has to be there first, or the empty text checked in the loop would prove nothing.
    EXPECT_EQ(root.Find("Param/Num")->GetComponent<Label>()->Text(), "500");

    // An item and a building that the table lacks name nothing, and the coin's amount is gone.
    for (const Kind kind : {Kind::ITEM, Kind::BUILDING, Kind::OTHER}) {
        window->UpdateData({.title = "次", .kind = kind, .itemId = 987654, .amount = 1});
        EXPECT_FALSE(root.Find("Param")->IsActive());
        // Hiding Param is not enough: its label is emptied as well, so the 500 cannot come back
        // when a later present shows Param again. The new amount, 1, is not written either.
        EXPECT_EQ(root.Find("Param/Num")->GetComponent<Label>()->Text(), "");
        EXPECT_EQ(root.Find("Item")->GetComponent<Label>()->Text(), "");
        EXPECT_EQ(root.Find("Title")->GetComponent<Label>()->Text(), "次");
    }
}

}  // namespace
}  // namespace tw
