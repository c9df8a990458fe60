#include <gtest/gtest.h>

#include "engine/World.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/data/UserDataManager.h"
#include "game/friends/FriendTableListController.h"
#include "support/AssetServer.h"
#include "support/MasterData.h"
#include "widgets/Driving.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

constexpr int kNobunaga = 1000;

/// The page of people over the asset services, entered from a town without a lord of its own: the commanders' icons
/// were loaded with the town, but nothing built their atlases.
struct FriendIcons : testing::Test, Driving {
    FriendIcons() {
        LoadMasterData();
        UserDataManager::Create();
        LoadScreenOverAssets("Friends", "List", 17, 4, "<FriendTablePage/><FriendWindows/>");
        StepWithDownloads(1);
        SmallIconLoader::GetInstance().LoadAll();
        for (int frame = 0; frame < 120 && !SmallIconLoader::GetInstance().IsEnd(); ++frame) StepWithDownloads(1);
    }
    ~FriendIcons() override {
        SmallIconLoader::GetInstance().Release();
        GearIconLoader::GetInstance().Release();
        World::Clear();
    }

    AssetServer m_assets;
};

TEST_F(FriendIcons, TheLordsFoundBySearchShowTheirCommandersFaces) {
    ASSERT_TRUE(SmallIconLoader::GetInstance().IsEnd());
    ASSERT_FALSE(SmallIconLoader::GetInstance().IsCreatedAtlasAll());
    FriendTableListController& page = *World::FindComponent<FriendTableListController>(Search::IncludeInactive);
    auto lord = std::make_shared<RDHTypes::Friendship>();
    lord->playerId = 2;
    lord->name = "尾張のうつけ";
    lord->level = 48;
    lord->commanderId = kNobunaga;
    lord->commanderLevel = 1;
    page.AddFriend(lord);
    page.Setup(CastleList::eState::eFriendSearch);
    const Ref<SceneObject> row = World::Find("FriendTable/FriendList/List/Top/ClippingArea/Cells/Friend0");
    ASSERT_TRUE(row);
    for (int frame = 0; frame < 60; ++frame) {
        StepWithDownloads(1);
        static_cast<CastleMenuListController&>(page).UpdateMain();
    }
    ASSERT_TRUE(row->IsActiveInTree()) << "the row shows once the icons are in";
    const Ref<Sprite> face = row->FindRecursive("Chara")->GetComponent<Sprite>();
    EXPECT_TRUE(face->GetAtlas()) << "an empty frame in place of the commander";
    EXPECT_EQ(face->GetAtlas(), SmallIconLoader::GetInstance().GetIcon(kNobunaga));
}

}  // namespace
}  // namespace tw
