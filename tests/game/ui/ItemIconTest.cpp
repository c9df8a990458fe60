/*
 * Checks which sprite, atlas, scale and render queue an item icon takes for gear items and for
 * tickets. Gear items use the atlas that the caller hands in and leave its queue alone, while a
 * ticket moves the queue of the atlas it draws from until the cell is hidden. The first fixture
 * loads no ticket atlas and so shows what happens without one. The second loads the atlases
 * through the game's own requests, answered by test servers, before its test begins.
 */
#include <gmock/gmock.h>

#include "engine/Scenes.h"
#include "engine/World.h"
#include "engine/render/Material.h"
#include "game/core/assets/DynamicAssetMaker.h"
#include "game/data/SystemDataManager.h"
#include "game/master/item_param.h"
#include "game/net/GameServer.h"
#include "game/ui/ItemIcon.h"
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

// The two queues differ, so that a check can tell a moved queue from one that was put back.
constexpr int kOwnQueue = 3100;
constexpr int kTicketQueue = 3400;

/// An icon in a cell, whose sprite draws from an atlas of its own until a ticket's atlas arrives.
struct ItemIconCell : testing::Test {
    ItemIconCell() {
        LoadMasterData();
        Scenes::LoadText("Cell", R"(
            <UIRoot name="Cell" layer="17">
              <Object name="Item" script="ItemIcon">
                <Sprite name="Frame" sprite="white" size="100 100"/>
                <Sprite name="Icon" bind="m_SpriteIcon" sprite="white" size="60 60"/>
              </Object>
            </UIRoot>)");
        auto material = std::make_shared<Material>();
        // The sprite starts with a material of its own, so a ticket that moves this queue does not
        // touch the common atlas.
        material->queue = kOwnQueue;
        m_atlas = std::make_shared<Atlas>(material);
        Sprite().SetAtlas(m_atlas);
    }
    ~ItemIconCell() override { World::Clear(); }

    static ItemIcon& Widget() { return *World::Find("Item")->GetComponent<ItemIcon>(); }
    // The method hides the class name inside this struct, hence the tw:: in front of the type.
    static tw::Sprite& Sprite() { return *World::Find("Icon")->GetComponent<tw::Sprite>(); }
    int Queue() const { return m_atlas->GetMaterial()->queue; }

    std::shared_ptr<Atlas> m_atlas;
    std::shared_ptr<Atlas> m_gearAtlas = Atlas::Common();
};

TEST_F(ItemIconCell, GearItemsShowTheirMalletAndLeaveTheQueueAlone) {
    // Read before the icon is used: the common atlas is shared, so its queue must be the same
    // after the gear items have been shown and after the cell is hidden.
    const int commonQueue = m_gearAtlas->GetMaterial()->queue;
    const struct {
        int item;
        const char* sprite;
    } cases[] = {{item_param::e_GearEnpower, "UI_main_koduchi"},
                 {item_param::e_GearLimitBreak, "UI_main_koduchi_02"},
                 {item_param::e_GearGrantExtraAbility, "UI_main_koduchi_03"}};
    for (const auto& [item, sprite] : cases) {
        Widget().UpdateData({.itemId = item, .count = 3}, m_gearAtlas, kTicketQueue);
        EXPECT_EQ(Sprite().SpriteName(), sprite);
        EXPECT_EQ(Sprite().GetAtlas(), m_gearAtlas);
        EXPECT_EQ(Sprite().Object()->LocalScale(), ItemIcon::GEAR_ITEM_SCALE);
        // The name alone would not show whether the atlas has such a sprite; this looks the sprite
        // up.
        EXPECT_NE(Sprite().GetAtlasSprite(), nullptr) << sprite << " is drawn";
        EXPECT_EQ(Widget().GetItemData().itemId, item);
    }
    EXPECT_EQ(m_gearAtlas->GetMaterial()->queue, commonQueue);
    Widget().Object()->SetActive(false);
    EXPECT_EQ(m_gearAtlas->GetMaterial()->queue, commonQueue);
}

TEST_F(ItemIconCell, ATicketWithoutItsAtlasStillMovesTheQueueOnceUntilTheCellIsHidden) {
    Widget().UpdateData({.itemId = item_param::e_GachaTicket10, .count = 1}, m_gearAtlas, kTicketQueue);
    EXPECT_EQ(Sprite().SpriteName(), "white") << "the icon of a ticket whose atlas is not there yet stays";
    EXPECT_EQ(Sprite().Object()->LocalScale(), Vector3(60, 60, 1));
    // With no ticket atlas loaded, it is the queue of the sprite's present atlas that goes from
    // 3100 to 3400.
    EXPECT_EQ(Queue(), kTicketQueue);

    // Asks for 3401 while the cell is still showing, and 3400 stands. Hiding puts back 3100, and
    // after that a request for 3401 is taken.
    Widget().UpdateData({.itemId = item_param::e_GachaTicket10, .count = 1}, m_gearAtlas, kTicketQueue + 1);
    EXPECT_EQ(Queue(), kTicketQueue) << "once per showing";

    Widget().Object()->SetActive(false);
    EXPECT_EQ(Queue(), kOwnQueue);
    Widget().Object()->SetActive(true);
    Widget().UpdateData({.itemId = item_param::e_GachaTicket10, .count = 1}, m_gearAtlas, kTicketQueue + 1);
    EXPECT_EQ(Queue(), kTicketQueue + 1);
}

/// The held items and the ticket icons fetched as the game fetches them: the items from a stub of the game server, the
/// icons' bundles from the packed content.
struct TicketIcons : testing::Test {
    TicketIcons() {
        LoadMasterData();
        SystemDataManager::Create();
        // Both settings lead to the stub, whose port is asked for at run time. m_api is ready here
        // although it is declared last, because members are built before the constructor's body
        // runs.
        for (const char* key : {"server_url", "server_url_applying"}) {
            Settings::Set(key, fmt::format("http://127.0.0.1:{}/api/", m_api.Port()));
        }
        Scenes::LoadText("Cell", AssetServicesXml("MemoryController ItemParam") + R"(
            <UIRoot name="Cell" layer="17">
              <Object name="Item" script="ItemIcon">
                <Sprite name="Icon" bind="m_SpriteIcon" sprite="white" size="60 60"/>
              </Object>
            </UIRoot>)");
        // Each round waits for the transfers to finish, then updates the game server and steps the
        // world. The loop ends as soon as the items are loaded; if 200 rounds are not enough, the
        // first assertion of the test reports it.
        for (int frame = 0; frame < 200 && !ItemParam::Instance->IsEndLoad(); ++frame) {
            Http::WaitUntilIdle(std::chrono::seconds(10));
            GameServer::Update(m_player);
            World::Step();
        }
    }
    ~TicketIcons() override {
        // Requests are dropped before the world is cleared, and both happen before the members,
        // the servers among them, are destroyed.
        GameServer::ClearAllRequest();
        World::Clear();
    }

    QueuePlayer m_player;
    AssetServer m_assets;
    // Each request gets this same answer, whatever its path: a list with one held item.
    StubServer m_api{[](const httplib::Request&, httplib::Response& response) {
        response.body = R"({"resultCode":0,"items":[{"itemId":2,"count":1}]})";
    }};
};

TEST_F(TicketIcons, ALoadedTicketShowsItsLargeIconInTheCallersQueueUntilTheCellIsHidden) {
    ASSERT_TRUE(ItemParam::Instance->IsEndLoad());
    const item_param::Ptr row = item_param::Get(item_param::e_GachaTicket10);
    const AssetTicket handle = ItemParam::Instance->GetUIAtlasHandleLarge(row->m_LargeABVersionID);
    // A handle of 0 stands for no atlas, so the test stops here before the handle is used.
    ASSERT_NE(handle, 0u) << "the icon's bundle is packed";
    const std::shared_ptr<Atlas> tickets = DynamicAssetMaker::Instance->GetAtlasArray(handle).front();
    const int ownQueue = tickets->GetMaterial()->queue;
    // If the atlas already had the caller's queue, neither the move nor the return could be seen.
    ASSERT_NE(ownQueue, kTicketQueue);

    ItemIcon& widget = *World::Find("Item")->GetComponent<ItemIcon>();
    tw::Sprite& icon = *World::Find("Icon")->GetComponent<tw::Sprite>();
    // The common atlas is handed in as it is for gear, yet the icon must draw from the ticket's
    // own atlas.
    widget.UpdateData({.itemId = item_param::e_GachaTicket10, .count = 1}, Atlas::Common(), kTicketQueue);
    EXPECT_EQ(icon.GetAtlas(), tickets);
    EXPECT_EQ(icon.SpriteName(), "GachaTicketLarge_0010000");
    EXPECT_NE(icon.GetAtlasSprite(), nullptr) << "the large icon is drawn";
    EXPECT_EQ(icon.Object()->LocalScale(), ItemIcon::TICKET_SCALE);
    EXPECT_EQ(tickets->GetMaterial()->queue, kTicketQueue);
    widget.Object()->SetActive(false);
    EXPECT_EQ(tickets->GetMaterial()->queue, ownQueue);
}

}  // namespace
}  // namespace tw
