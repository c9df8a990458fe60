#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/social/RankingTopMenuListController.h"
#include "support/AssetServer.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"

namespace tw {
namespace {

constexpr int kNobunaga = 1000;

/// The ranking menu over the asset services, entered from a town without a lord of its own: the commanders' icons
/// were loaded with the town, but nothing built their atlases.
struct RankingIcons : testing::Test, Driving {
    RankingIcons() {
        LoadMasterData();
        Scenes::LoadText("Ranking", R"(
            <Object script="CommonAssetBundle AtlasDynamicMaker DynamicAssetMaker">
              <Object name="Blocker" bind="m_TouchBlocker" active="false"/>
            </Object>
            <Camera name="Camera" layers="17" depth="4" script="UICamera"/>
            <UIRoot name="List" layer="17"><RankingTopPage/></UIRoot>)");
        StepWithDownloads(1);
        SmallIconLoader::GetInstance().LoadAll();
        for (int frame = 0; frame < 120 && !SmallIconLoader::GetInstance().IsEnd(); ++frame) StepWithDownloads(1);
    }
    ~RankingIcons() override {
        SmallIconLoader::GetInstance().Release();
        GearIconLoader::GetInstance().Release();
        World::Clear();
    }

    AssetServer m_assets;
};

TEST_F(RankingIcons, TheMenuBuildsTheIconsThatTheTablesRowsShow) {
    ASSERT_TRUE(SmallIconLoader::GetInstance().IsEnd());
    ASSERT_FALSE(SmallIconLoader::GetInstance().IsCreatedAtlasAll());
    RankingTopMenuListController& menu = *World::FindComponent<RankingTopMenuListController>();
    menu.Setup(CastleList::eState::eRankingTop);
    // The hub steps its current page each frame.
    for (int frame = 0; frame < 120 && !menu.IsReturnTitleEnable(); ++frame) {
        StepWithDownloads(1);
        menu.UpdateMain();
    }
    EXPECT_TRUE(menu.IsReturnTitleEnable()) << "the menu is ready once the icons are in";
    EXPECT_TRUE(SmallIconLoader::GetInstance().IsCreatedAtlasAll());
    EXPECT_NE(SmallIconLoader::GetInstance().GetIcon(kNobunaga), nullptr);
}

}  // namespace
}  // namespace tw
