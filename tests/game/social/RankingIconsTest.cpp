#include <gtest/gtest.h>

#include "engine/World.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/data/GlobalData.h"
#include "game/social/RankingTopMenuListController.h"
#include "support/AssetServer.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"
#include "widgets/Label.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr int kNobunaga = 1000;

/// The ranking menu over the asset services, entered from a town without a lord of its own: the commanders' icons
/// were loaded with the town, but nothing built their atlases.
struct RankingIcons : testing::Test, Driving {
    RankingIcons() {
        LoadMasterData();
        LoadScreenOverAssets("Ranking", "List", 17, 4, "<RankingTopPage/>");
        StepWithDownloads(1);
        SmallIconLoader::GetInstance().LoadAll();
        for (int frame = 0; frame < 120 && !SmallIconLoader::GetInstance().IsEnd(); ++frame) StepWithDownloads(1);
    }
    ~RankingIcons() override {
        GlobalData::GetInstance().tempBattleEntryInfo = nullptr;
        SmallIconLoader::GetInstance().Release();
        GearIconLoader::GetInstance().Release();
        World::Clear();
    }

    /// Sets the menu up and steps it, as the hub does, until it is ready.
    static RankingTopMenuListController& ReadyMenu() {
        RankingTopMenuListController& menu = *World::FindComponent<RankingTopMenuListController>();
        menu.Setup(CastleList::eState::eRankingTop);
        for (int frame = 0; frame < 120 && !menu.IsReturnTitleEnable(); ++frame) {
            StepWithDownloads(1);
            menu.UpdateMain();
        }
        return menu;
    }

    AssetServer m_assets;
};

TEST_F(RankingIcons, TheMenuBuildsTheIconsThatTheTablesRowsShow) {
    ASSERT_TRUE(SmallIconLoader::GetInstance().IsEnd());
    ASSERT_FALSE(SmallIconLoader::GetInstance().IsCreatedAtlasAll());
    EXPECT_TRUE(ReadyMenu().IsReturnTitleEnable()) << "the menu is ready once the icons are in";
    EXPECT_TRUE(SmallIconLoader::GetInstance().IsCreatedAtlasAll());
    EXPECT_NE(SmallIconLoader::GetInstance().GetIcon(kNobunaga), nullptr);
}

TEST_F(RankingIcons, IconsLetGoWhileTheMenuWaitsAreAskedForAgain) {
    // The hub window's close lets the gear icons go once its tween is over; a menu that had found them there and
    // waits for the commanders' atlas still comes up.
    GearIconLoader::GetInstance().LoadCastle();
    for (int frame = 0; frame < 120 && !GearIconLoader::GetInstance().IsEnd(); ++frame) StepWithDownloads(1);
    SmallIconLoader::GetInstance().Release();
    RankingTopMenuListController& menu = *World::FindComponent<RankingTopMenuListController>();
    menu.Setup(CastleList::eState::eRankingTop);
    GearIconLoader::GetInstance().Release();
    for (int frame = 0; frame < 120 && !menu.IsReturnTitleEnable(); ++frame) {
        StepWithDownloads(1);
        menu.UpdateMain();
    }
    EXPECT_TRUE(menu.IsReturnTitleEnable());
    EXPECT_TRUE(GearIconLoader::GetInstance().IsEnd());
    EXPECT_NE(SmallIconLoader::GetInstance().GetIcon(kNobunaga), nullptr);
}

TEST_F(RankingIcons, TheSeriesCaptionStaysOnItsButton) {
    // From the list of a series its ranking is the only kind, captioned with the series' name over four lines.
    auto entry = std::make_shared<GlobalData::TempBattleEntryInfo>();
    entry->regulation->consecutive_battle_id = 1;
    GlobalData::GetInstance().tempBattleEntryInfo = entry;
    ReadyMenu();
    Frames(2);
    const Ref<SceneObject> button = World::Find("Kind0");
    const Rect plate = button->FindRecursive("Plate")->GetComponent<Sprite>()->ScreenRect();
    const Rect caption = button->FindRecursive("Caption")->GetComponent<Label>()->ScreenRect();
    EXPECT_GE(caption.y, plate.y);
    EXPECT_LE(caption.y + caption.height, plate.y + plate.height);
    const Rect mark = button->FindRecursive("Mark")->GetComponent<Sprite>()->ScreenRect();
    EXPECT_TRUE(caption.y + caption.height <= mark.y || mark.y + mark.height <= caption.y) << "clear of the mark";
}

}  // namespace
}  // namespace tw
