#include <gmock/gmock.h>

#include <fmt/format.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/SystemDataManager.h"
#include "game/master/item_param.h"
#include "game/mission/QuestTopCellController.h"
#include "game/net/GameServer.h"
#include "game/ui/ItemParam.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "support/AssetServer.h"
#include "support/MasterData.h"
#include "support/QueuePlayer.h"
#include "support/StubServer.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"

namespace tw {
namespace {

/// A mission's reward picture in a page whose atlas holds the gear items, with the ticket icons loaded as the town
/// loads them: the held items from a stub of the game server, the icons' bundles from the packed content.
struct QuestTopRewardItem : testing::Test {
    QuestTopRewardItem() {
        LoadMasterData();
        SystemDataManager::Create();
        for (const char* key : {"server_url", "server_url_applying"}) {
            Settings::Set(key, fmt::format("http://127.0.0.1:{}/api/", m_api.Port()));
        }
        Scenes::LoadText("Cell", AssetServicesXml("MemoryController ItemParam") + R"(
            <UIRoot name="Cell" layer="17">
              <Sprite name="Icon" sprite="UI_main_koduchi" size="60 60"/>
            </UIRoot>)");
        for (int frame = 0; frame < 200 && !ItemParam::Instance->IsEndLoad(); ++frame) {
            Http::WaitUntilIdle(std::chrono::seconds(10));
            GameServer::Update(m_player);
            World::Step();
        }
    }
    ~QuestTopRewardItem() override {
        GameServer::ClearAllRequest();
        World::Clear();
    }

    static Sprite& Icon() { return *World::Find("Icon")->GetComponent<Sprite>(); }

    QueuePlayer m_player;
    AssetServer m_assets;
    StubServer m_api{
        [](const httplib::Request&, httplib::Response& response) { response.body = R"({"resultCode":0,"items":[]})"; }};
};

// The 登用札 that the first won battle brings shows its own icon, and a gear item in the same cell afterwards its
// picture from the page again; an item of no pictured kind leaves the cell alone.
TEST_F(QuestTopRewardItem, ATicketShowsItsIconAndAGearItemThePagesPicture) {
    ASSERT_TRUE(ItemParam::Instance->IsEndLoad());
    const std::shared_ptr<Atlas> page = Icon().GetAtlas();
    constexpr int kTicket = 4;
    ASSERT_EQ(item_param::GetType(kTicket), item_param::eType::e_GachaTicket);

    ASSERT_TRUE(QuestTopCellReward::ShowItem(Icon(), kTicket, page));
    EXPECT_NE(Icon().GetAtlas(), page);
    EXPECT_NE(Icon().GetAtlasSprite(), nullptr) << "the ticket's icon is drawn, not " << Icon().SpriteName();

    ASSERT_TRUE(QuestTopCellReward::ShowItem(Icon(), item_param::e_GearLimitBreak, page));
    EXPECT_EQ(Icon().GetAtlas(), page);
    EXPECT_EQ(Icon().SpriteName(), "UI_main_koduchi_02");
    EXPECT_NE(Icon().GetAtlasSprite(), nullptr);

    EXPECT_FALSE(QuestTopCellReward::ShowItem(Icon(), item_param::e_GearGrantExtraAbility, page));
    EXPECT_FALSE(QuestTopCellReward::ShowItem(Icon(), 999999, page));
    EXPECT_EQ(Icon().SpriteName(), "UI_main_koduchi_02");
}

}  // namespace
}  // namespace tw
