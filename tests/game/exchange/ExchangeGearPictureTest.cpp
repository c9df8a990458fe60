/*
 * Drives the exchange's gear panel against a local asset server and checks when the large picture
 * and its frame are visible. The constructor fills the tables and the server before it loads the
 * scene, so that a chosen gear can be followed from its row to its bundle. Choose hands the panel
 * a gear, and Settle runs frames with downloads until the picture is in. The tests then look at
 * the icon, the frame and the panel's own loading state.
 */
#include <gtest/gtest.h>

#include "game/core/assets/DynamicAssetMaker.h"
#include "game/exchange/ExchangeWidgets.h"
#include "game/master/ABVersionParam.h"
#include "game/master/GearParam.h"
#include "platform/Http.h"
#include "support/AssetServer.h"
#include "support/TableText.h"
#include "widgets/Atlas.h"
#include "widgets/Driving.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

using LoadState = ExchangeGearInfo::LoadState;

constexpr int kBow = 3001001, kSpear = 3002001, kNoPicture = 3003001;

/// The gear panel of the exchanges over the asset services, with two gears that have a large picture and one without.
struct ExchangeGearPicture : testing::Test, Driving {
    ExchangeGearPicture() {
        // Column 1 is the gear's id and column 45 its picture. The picture's number leads to a row
        // of ABVersionParam below: 910000 is the bow's. The third gear has "0", for which no row
        // exists.
        const auto row = [](int id, const char* picture) {
            return TableLine({{1, std::to_string(id)}, {2, "重藤の弓"}, {3, "1"}, {4, "5"}, {8, "2"}, {45, picture}});
        };
        GearParam::Load(row(kBow, "910000") + row(kSpear, "910001") + row(kNoPicture, "0"));
        ABVersionParam::Load(
            "bow,910000,LargeGear/,LargeGear_000,1,0,50\n"
            "spear,910001,LargeGear/,LargeGear_001,1,0,50\n");
        // The server's path is the folder and the name of the table row joined: "LargeGear/" and
        // "LargeGear_000".
        m_server.Put("LargeGear/LargeGear_000", MakeBundle({{"LargeGear_000.png", MakePng(256, 256)}}));
        m_server.Put("LargeGear/LargeGear_001", MakeBundle({{"LargeGear_001.png", MakePng(256, 256)}}));
        Scenes::LoadText("Gear", AssetServicesXml() + R"(
            <Camera name="Camera" layers="19" depth="6" script="UICamera"/>
            <UIRoot name="Front" layer="19">
              <Object name="GearInfo" script="ExchangeGearInfo">
                <Sprite name="Icon" bind="m_SpriteIcon"/>
                <Sprite name="Frame" bind="m_SpriteFrame"/>
                <Repeat count="6"><Sprite name="Job{i}" bind="m_SpriteGearTargetJobArray"/></Repeat>
                <Label bind="m_LabelName"/><Label bind="m_LabelLevel"/><Label bind="m_LabelAgility"/>
                <Label bind="m_LabelSoldier"/><Label bind="m_LabelAttack"/><Label bind="m_LabelDefence"/>
                <Label bind="m_LabelInteligence"/><Label bind="m_LabelDescription1"/><Label bind="m_LabelDescription2"/>
              </Object>
            </UIRoot>)");
        StepWithDownloads(2);
        panel = World::FindComponent<ExchangeGearInfo>();
        icon = panel->Object()->FindRecursive("Icon")->GetComponent<Sprite>();
        frame = panel->Object()->FindRecursive("Frame")->GetComponent<Sprite>();
    }

    void Choose(int gearId) {
        auto good = std::make_shared<RDHTypes::ExchangeShopItem>(
            RDHTypes::ExchangeShopItem{.id = 1, .kind = GameServer::ePresentKind::GEAR, .itemId = gearId});
        panel->UpdateInfo(std::make_shared<ExchangeItemInfo>(ExchangeItemInfo{.m_Item = good}));
    }
    // Gives up after 60 frames without failing, so the caller has to check the outcome itself.
    // Completion of the load is not enough: the icon must also have been made active.
    void Settle() {
        for (int i = 0; i < 60 && !(panel->IsGearIconLoadCompleted() && icon->Object()->IsActive()); ++i)
            StepWithDownloads(1);
    }

    AssetServer m_server;
    Ref<ExchangeGearInfo> panel;
    Ref<Sprite> icon;
    Ref<Sprite> frame;
};

TEST_F(ExchangeGearPicture, TheLargePictureShowsOnceLoadedAndAnotherGearReplacesIt) {
    Choose(kBow);
    // No frame has run since the choice, so these two checks see the state that UpdateInfo itself
    // leaves behind.
    EXPECT_FALSE(icon->Object()->IsActive()) << "hidden until it has loaded";
    EXPECT_FALSE(frame->Object()->IsActive()) << "no empty frame meanwhile";
    Settle();
    ASSERT_TRUE(panel->IsGearIconLoadCompleted());
    EXPECT_TRUE(icon->Object()->IsActive());
    EXPECT_TRUE(frame->Object()->IsActive());
    // The sprite's name is the bundle's name with "0000" added: LargeGear_000 becomes
    // LargeGear_0000000, and the spear's LargeGear_001 becomes LargeGear_0010000.
    EXPECT_EQ(icon->SpriteName(), "LargeGear_0000000");
    EXPECT_TRUE(icon->GetAtlas());

    // The same gear again shows its picture again, without a new load.
    Choose(kBow);
    StepWithDownloads(2);
    EXPECT_TRUE(icon->Object()->IsActive());
    EXPECT_EQ(icon->SpriteName(), "LargeGear_0000000");

    Choose(kSpear);
    // Just one frame passes before the check, to catch the old frame still showing beside the new
    // choice.
    StepWithDownloads(1);
    EXPECT_FALSE(frame->Object()->IsActive()) << "the bow's frame goes with its picture";
    Settle();
    EXPECT_TRUE(frame->Object()->IsActive());
    EXPECT_TRUE(icon->Object()->IsActive());
    EXPECT_EQ(icon->SpriteName(), "LargeGear_0010000");
}

TEST_F(ExchangeGearPicture, AGearWithoutAPictureShowsItsFrameAloneAndLeavesTheLoaderIdle) {
    Choose(kNoPicture);
    // A fixed number of frames, since Settle waits for an active icon and would use up its 60
    // frames here.
    StepWithDownloads(5);
    EXPECT_FALSE(icon->Object()->IsActive());
    EXPECT_TRUE(frame->Object()->IsActive()) << "nothing to wait for";
    EXPECT_FALSE(panel->IsBusy());
    // Dropping the picture when none was loaded must not leave the panel busy.
    panel->GearIconDestroy();
    EXPECT_FALSE(panel->IsBusy());
}

}  // namespace
}  // namespace tw
