/*
 * Checks what becomes of a taken present when its answer arrives after the page has closed. Each
 * test fills in a reply by hand and passes it to the function that keeps late takes, which gives
 * the commander to the lord and removes the present from the list. Run then lets the queue work,
 * and the server's record shows whether the new favourite was sent.
 */
#include <gtest/gtest.h>

#include "game/data/CardManager.h"
#include "game/data/SystemDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/net/GameServer.h"
#include "game/present/PresentTaken.h"
#include "platform/Http.h"
#include "platform/Settings.h"
#include "support/FreshLord.h"
#include "support/QueuePlayer.h"
#include "support/ReplyServer.h"

namespace tw {
namespace {

using Kind = GameServer::ePresentKind;

constexpr int kShibata = 2000;  // an SR, which the lord's settings make a favourite
constexpr int kManageId = 77;

/// The answers to takes whose page has closed, against a server whose replies the test gives.
struct LateTake : testing::Test {
    LateTake() {
        Settings::UseLocalServer(m_server.Port());
        // With this on, taking the commander makes it a favourite; the last test turns it off for
        // comparison.
        SystemDataManager::Instance().autoFavoriteSR = true;
        m_list = {std::make_shared<RDHTypes::PresentBox>(
            RDHTypes::PresentBox{.id = 5, .kind = Kind::COMMANDER, .itemId = kShibata, .amount = 1})};
    }
    ~LateTake() override { GameServer::ClearAllRequest(); }

    void Run() {
        // Always runs all 20 frames, so a request that should not exist has time to show up.
        for (int frame = 0; frame < 20; ++frame) {
            Http::WaitUntilIdle(std::chrono::seconds(30));
            GameServer::Update(m_player);
        }
    }
    static CardManager& Cards() { return UserDataManager::Instance().GetCardManager(); }
    static RDHTypes::DeckCard Shibata() { return {.manageId = kManageId, .cardId = kShibata, .level = 1}; }

    FreshLord m_lord;
    QueuePlayer m_player;
    ReplyServer m_server;
    PresentList m_list;
};

TEST_F(LateTake, ANewFavouriteOfALateTakeReachesTheServerWithNobodyWaiting) {
    RDHPresent_BoxTake_Many many;
    // The key is the present's id, 5, written as text.
    many.results = {{"5", GameServer::eResult::SUCCESS}};
    many.commanders = {Shibata()};
    KeepLateTakeMany(m_list, false, many);
    EXPECT_TRUE(m_list.empty()) << "the commander is the lord's and leaves the box";
    ASSERT_TRUE(Cards().GetCardDataByManageId(kManageId));
    Run();
    const std::vector<std::string> sent = m_server.Sent("commander/favorites");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find(std::to_string(kManageId)), std::string::npos) << sent[0];
    // Nothing is pending any more once the server has accepted the favourite.
    EXPECT_FALSE(Cards().NeedSetAutoFavorite());
    EXPECT_TRUE(Cards().GetCardDataByManageId(kManageId)->isFavorite);
}

TEST_F(LateTake, AFailedSendLeavesTheFavouritePendingForTheNextScreenThatSendsThem) {
    // The server refuses. The request goes out once, is not repeated in the frames that follow,
    // and the favourite stays pending.
    m_server.Reply("commander/favorites", R"({"resultCode":1})");
    RDHPresent_BoxTake one;
    one.commanders = {Shibata()};
    KeepLateTake(m_list, false, m_list.front(), one);
    Run();
    EXPECT_EQ(m_server.Sent("commander/favorites").size(), 1u);
    EXPECT_TRUE(Cards().NeedSetAutoFavorite());
}

TEST_F(LateTake, ATakeThatMakesNoFavouriteSendsNone) {
    SystemDataManager::Instance().autoFavoriteSR = false;
    RDHPresent_BoxTake one;
    one.commanders = {Shibata()};
    KeepLateTake(m_list, false, m_list.front(), one);
    Run();
    EXPECT_TRUE(m_list.empty());
    // The present is still taken; what is missing is just the request.
    EXPECT_TRUE(m_server.Sent("commander/favorites").empty());
}

}  // namespace
}  // namespace tw
