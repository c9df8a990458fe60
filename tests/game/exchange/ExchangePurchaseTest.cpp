/*
 * Plays gem purchases through the confirmation window, from the tap on a button to the request on
 * a local server and the booking of its reply. OpenFor fills and opens the window, ReplyToAll sets
 * what the server will answer, and Press and Run carry the request out and its reply back. The
 * tests then compare the requests that arrived with the window's state, the gems, the good's count
 * and the cards. The reply has to be set before the tap that sends the request.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "engine/World.h"
#include "game/api/ShopApi.h"
#include "game/data/CardManager.h"
#include "game/data/LocalSaveDataManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/exchange/ExchangeConfirmWindow.h"
#include "game/master/GameMessage.h"
#include "game/net/GameServer.h"
#include "game/ui/Overlays.h"
#include "messages/exchange.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "support/FreshLord.h"
#include "support/QueuePlayer.h"
#include "support/ReplyServer.h"
#include "widgets/Label.h"

namespace tw {
namespace {

using eWindowState = CommonWindowController::eWindowState;

constexpr int kHojo = 36000;

/// The confirmation of a gem purchase over the shared overlays, against a server whose replies the test gives.
struct ExchangePurchase : testing::Test, Overlays {
    ExchangePurchase() : Overlays("<ExchangeConfirmWindow/>") {
        // The base Overlays is built before the member m_server, so the port can first be used
        // here in the body.
        Settings::UseLocalServer(m_server.Port());
        PlayerData().ryo = 1000;
    }
    // The body of a destructor runs before the members go, so the requests are dropped while
    // m_player and m_server still exist.
    ~ExchangePurchase() override {
        GameServer::ClearAllRequest();
        World::Clear();
    }

    static ExchangeConfirmWindow& Window() {
        return *World::FindComponent<ExchangeConfirmWindow>(Search::IncludeInactive);
    }
    static bool Shown(const char* name) { return Window().Object()->FindRecursive(name)->IsActive(); }

    /// Fills the window for a good of the week and opens it.
    ExchangeItemPtr OpenFor(int cost) {
        auto good = std::make_shared<RDHTypes::ExchangeShopItem>(
            RDHTypes::ExchangeShopItem{.id = 1,
                                       .name = "北条氏康",
                                       .kind = GameServer::ePresentKind::COMMANDER,
                                       .itemId = kHojo,
                                       .cost = cost,
                                       .max = 1});
        auto info = std::make_shared<ExchangeItemInfo>(ExchangeItemInfo{.m_Item = good, .m_nShopID = 10000});
        Window().SetOpenItemInfo(info, exchange::eCurrency::Gems);
        Window().Open();
        EXPECT_TRUE(WaitFor(Window(), eWindowState::eOpen));
        return info;
    }
    size_t Sent() const { return m_server.Sent("ryo_shop/buy").size(); }
    // The order matters: first the transfers finish, then GameServer handles what came in, then a
    // frame lets the window react. Waiting for the transfers keeps the number of frames needed
    // independent of the connection's speed.
    void Run(int frames = 30) {
        for (int frame = 0; frame < frames; ++frame) {
            Http::WaitUntilIdle(std::chrono::seconds(30));
            GameServer::Update(m_player);
            Frames();
        }
    }
    void Press(const char* name) { Tap(Centre(Window().Object()->FindRecursive(name))); }

    FreshLord m_lord;
    QueuePlayer m_player;
    ReplyServer m_server;
};

TEST_F(ExchangePurchase, ASecondYesSendsNothingMoreAndTheReplyIsBookedOnce) {
    const ExchangeItemPtr info = OpenFor(300);
    m_server.ReplyToAll(R"({"resultCode":0,"ryo":700,"commanders":[{"manageId":77,"cardId":36000,"level":1}],"gears":[],
              "buildingIds":[],"otherIds":[]})");
    const int cards = OwnedCards().GetCardNum();
    Press("ButtonYes");
    // The second tap comes two frames after the first and before Run is called.
    Frames(2);
    Press("ButtonYes");
    Run();
    EXPECT_EQ(Sent(), 1u);
    EXPECT_EQ(PlayerData().ryo, 700);
    EXPECT_EQ(info->m_Item->count, 1);
    EXPECT_EQ(OwnedCards().GetCardNum(), cards + 1);
    EXPECT_TRUE(OwnedCards().GetCardDataByManageId(77));
    EXPECT_TRUE(Window().IsBuy() && Window().IsBuySuccess());
    EXPECT_EQ(Window().GetMessage(),
              GameMessage::Get(Msg::ExchangeBuyConfirm, {{GameMessage::eKeyword::STR1, "宝玉"},
                                                         {GameMessage::eKeyword::STR2, "300"},
                                                         {GameMessage::eKeyword::STR3, "北条氏康"}}));
    EXPECT_TRUE(Shown("ButtonConfirm"));
    EXPECT_FALSE(Shown("ButtonYes"));
    // What was bought is on the device's disk at once.
    UserDataManager::Instance().GetCardManager().Clear();
    ASSERT_TRUE(LocalSaveDataManager::Instance().Load(0));
    EXPECT_TRUE(OwnedCards().GetCardDataByManageId(77));
}

TEST_F(ExchangePurchase, ARefusalSaysWhyAndChangesNothing) {
    const ExchangeItemPtr info = OpenFor(300);
    m_server.ReplyToAll(R"({"resultCode":823})");
    const int cards = OwnedCards().GetCardNum();
    Press("ButtonYes");
    Run();
    EXPECT_EQ(Sent(), 1u);
    EXPECT_EQ(Window().GetMessage(), "北条氏康" + GameMessage::Get(Msg::GoldShopErrorMessageText4));
    EXPECT_EQ(PlayerData().ryo, 1000);
    EXPECT_EQ(info->m_Item->count, 0);
    EXPECT_EQ(OwnedCards().GetCardNum(), cards);
    // IsBuy holds after a refusal as well as after a success; IsBuySuccess tells the two apart.
    EXPECT_TRUE(Window().IsBuy());
    EXPECT_FALSE(Window().IsBuySuccess());
    EXPECT_TRUE(Shown("ButtonConfirm"));
}

TEST_F(ExchangePurchase, APurchaseWhoseReplyWasLostGoesAgainUnderItsIdAndTheNextOneUnderANewId) {
    // OpenFor builds a new good each time, so a repeated id cannot depend on the old good object
    // being kept.
    const auto buyAgain = [&](std::string reply) {
        Window().Close();
        EXPECT_TRUE(WaitFor(Window(), eWindowState::eClose));
        OpenFor(300);
        m_server.ReplyToAll(std::move(reply));
        Press("ButtonYes");
        Run();
    };
    OpenFor(300);
    // This is not JSON: the server has received and recorded the purchase, but the game cannot
    // read its result.
    m_server.ReplyToAll("the line was cut");
    Press("ButtonYes");
    Run();
    EXPECT_FALSE(Window().IsBuySuccess());
    const std::string bought =
        R"({"resultCode":0,"ryo":700,"commanders":[],"gears":[],"buildingIds":[],"otherIds":[]})";
    buyAgain(bought);
    buyAgain(bought);

    // The three requests should carry ids in the pattern A, A, B: the unreadable reply leaves A in
    // use, and the first success ends it. A request without an id enters the list as an empty
    // string, which the checks for emptiness below catch.
    std::vector<std::string> ids;
    for (const httplib::Request& request : m_server.Requests()) {
        if (request.path.ends_with("ryo_shop/buy"))
            ids.push_back(JsonMapper::ToObject<BuyBody>(request.body).requestId.value_or(""));
    }
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_FALSE(ids[0].empty());
    EXPECT_EQ(ids[1], ids[0]);
    EXPECT_NE(ids[2], ids[1]);
    EXPECT_FALSE(ids[2].empty());
}

TEST_F(ExchangePurchase, TooFewGemsSendNothingAndAskForTheGemShop) {
    // One gem more than the 1000 that the lord holds, the smallest price out of reach.
    OpenFor(1001);
    Press("ButtonYes");
    Run(5);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_EQ(Window().GetAnswer(), ExchangeConfirmWindow::eAnswer::eShortRyo);
    EXPECT_EQ(PlayerData().ryo, 1000);
}

}  // namespace
}  // namespace tw
