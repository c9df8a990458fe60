#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/World.h"
#include "game/core/assets/GearIconLoader.h"
#include "game/core/assets/SmallIconLoader.h"
#include "game/data/SystemDataManager.h"
#include "game/exchange/ExchangeWindows.h"
#include "game/net/GameServer.h"
#include "game/ui/ItemParam.h"
#include "game/ui/Overlays.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "support/AssetServer.h"
#include "support/MasterData.h"
#include "support/QueuePlayer.h"
#include "support/StubServer.h"

namespace tw {
namespace {

/// The ticket exchange opened as the first exchange of a life of the game: the held items, with the tickets'
/// pictures that its prices show, are fetched only now, from a game server that the test can hold up.
struct TicketPrices : testing::Test, Overlays {
    TicketPrices() : Overlays(AssetServicesXml("MemoryController") + "<ExchangeWindows/>") {
        LoadMasterData();
        SystemDataManager::Create();
        for (const char* key : {"server_url", "server_url_applying"}) {
            Settings::Set(key, fmt::format("http://127.0.0.1:{}/api/", m_api.Port()));
        }
    }
    ~TicketPrices() override {
        m_api.Resume();
        GameServer::ClearAllRequest();
        GearIconLoader::GetInstance().Release();
        SmallIconLoader::GetInstance().Release();
        World::Clear();
    }

    void Run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            // A held-up request keeps the connections busy: the downloads beside it get a moment each frame.
            Http::WaitUntilIdle(m_holdItems ? std::chrono::milliseconds(20) : std::chrono::seconds(10));
            GameServer::Update(m_player);
            World::Step();
        }
    }
    size_t Asked(std::string_view path) const {
        return static_cast<size_t>(std::ranges::count_if(
            m_api.Requests(), [&](const httplib::Request& request) { return request.path.ends_with(path); }));
    }

    std::atomic<bool> m_holdItems = true;
    QueuePlayer m_player;
    AssetServer m_assets;
    StubServer m_api{[this](const httplib::Request& request, httplib::Response& response) {
        if (request.path.ends_with("item/getlist") && m_holdItems) m_api.Stall();
        response.body = R"({"resultCode":0,"items":[],"shops":[]})";
    }};
};

TEST_F(TicketPrices, TheListWaitsForTheHeldItemsAndTheirPictures) {
    CommonTicketExchange& window = *CommonTicketExchange::Instance;
    window.Setup();
    window.Open();
    // The icons come over real connections beside the held request; a busy machine may need many frames for them.
    const auto iconsIn = [] { return GearIconLoader::GetInstance().IsEnd() && SmallIconLoader::GetInstance().IsEnd(); };
    Run(120);
    for (int frame = 0; frame < 1500 && !iconsIn(); ++frame) Run(1);
    ASSERT_TRUE(iconsIn()) << "the commanders' and the gear's icons are in";
    ASSERT_EQ(Asked("item/getlist"), 1u);
    EXPECT_EQ(Asked("ticket_shop/get_list"), 0u) << "prices filled now would show no ticket";
    EXPECT_EQ(window.GetState(), ExchangeWindow::eState::eLoadTexture);

    m_holdItems = false;
    m_api.Resume();
    for (int frame = 0; frame < 300 && Asked("ticket_shop/get_list") == 0; ++frame) Run(1);
    EXPECT_TRUE(ItemParam::Instance->IsEndLoad());
    EXPECT_EQ(Asked("ticket_shop/get_list"), 1u);
}

// The battle-point exchange, opened first, closes while the held items are still on their way: the fetch goes on
// without it, and the ticket exchange opened later shows its prices with the tickets' pictures.
TEST_F(TicketPrices, TheFetchOutlivesTheExchangeThatBeganIt) {
    CommonPointExchange& first = *CommonPointExchange::Instance;
    first.Setup();
    first.Open();
    for (int frame = 0; frame < 60 && Asked("item/getlist") == 0; ++frame) Run(1);
    ASSERT_EQ(Asked("item/getlist"), 1u);
    first.Object()->SetActive(false);
    m_holdItems = false;
    m_api.Resume();
    Run(2);

    CommonTicketExchange& window = *CommonTicketExchange::Instance;
    window.Setup();
    window.Open();
    for (int frame = 0; frame < 300 && Asked("ticket_shop/get_list") == 0; ++frame) Run(1);
    EXPECT_EQ(Asked("ticket_shop/get_list"), 1u) << "the doors open";
    EXPECT_TRUE(ItemParam::Instance->IsEndLoad()) << "the held items and the tickets' pictures came in";
    EXPECT_EQ(Asked("item/getlist"), 1u);
}

}  // namespace
}  // namespace tw
