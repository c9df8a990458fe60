/*
 * Plays a new lord's day against a real server process, kills and restarts that process, and
 * checks that a fresh login finds the same state. Each game start goes through the client's
 * request queue, while the day's actions are sent one at a time, each being answered before the
 * next. Later steps depend on earlier ones: the cards added are enhanced and sold, and the points
 * granted pay for the purchase. A snapshot of the lord is taken after the last action and compared
 * with the one that the second game start returns.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "game/api/CommanderApi.h"
#include "game/api/DebugApi.h"
#include "game/api/FriendApi.h"
#include "game/api/GachaApi.h"
#include "game/api/LocationApi.h"
#include "game/api/MissionApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PresentApi.h"
#include "game/api/SearchApi.h"
#include "game/api/ShopApi.h"
#include "game/net/GameServer.h"
#include "platform/Crypto.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

namespace Player = GameServer::Player;

/// The queue's windows, which a game start without failures never opens.
struct NoDialogs : GameServer::Dialogs {
    bool IsHoldingReplies() const override { return false; }
    void OpenError(const std::string& text, bool) override { ADD_FAILURE() << text; }
    bool PollError() override { return true; }
    void OpenConfirm(const std::string& text) override { ADD_FAILURE() << text; }
    Answer PollConfirm() override { return Answer::Yes; }
    void ReturnToTitle() override { ADD_FAILURE() << "returned to the title"; }
};

/// The four requests of a game start, queued at once and settled by the client's own queue, as the title does.
RDHPlayerGet_All StartTheGame(const std::string& uuid, const std::string& save) {
    std::vector<std::string> heard;
    RDHPlayerGet_All all;
    const auto hear = [&](const char* what) {
        // Each reply leaves its name and numeric result, so a successful login is heard as "login
        // 0" and a refusal shows its code in the failure message.
        return [&heard, what](RDHBase& reply) { heard.push_back(fmt::format("{} {}", what, int(reply.resultCode))); };
    };
    // The login is queued first because the three requests after it act for the lord whom it
    // identifies.
    GameServer::Player::Login(hear("login"), {.uuid = uuid}, GameServer::eRetry::None);
    GameServer::Player::Save(hear("save"), {.data = save}, GameServer::eRetry::None);
    GameServer::Player::Set_All(hear("set_all"), {.selectedTownCd = 1, .zeni = 5000, .food = 6000, .location = 26},
                                GameServer::eRetry::None);
    GameServer::Player::Get_All([&](RDHPlayerGet_All& reply) { all = reply; }, GameServer::eRetry::None);
    NoDialogs dialogs;
    // The queue moves only when Update is called, so each pass waits for the network and then lets
    // it handle what arrived. The bound of 100 passes ends the loop if the queue never empties.
    for (int frame = 0; frame < 100 && GameServer::IsCalcRequest(); ++frame) {
        Http::WaitUntilIdle(std::chrono::seconds(30));
        GameServer::Update(dialogs);
    }
    // The match is exact in order and number, so a lost, repeated or reordered reply fails as a
    // refused one does.
    EXPECT_THAT(heard, testing::ElementsAre("login 0", "save 0", "set_all 0"));
    EXPECT_EQ(all.resultCode, GameServer::eResult::SUCCESS);
    return all;
}

TEST(ServerDayOfPlay, EverythingDoneIsFoundAgainAfterBothSidesRestart) {
    using GameServer::eResult;
    ServerProcess server;
    const std::string uuid = Crypto::NewGuid();
    ASSERT_EQ(server.Send(Player::Signup, {.name = "毛利元就", .uuid = uuid}).resultCode, eResult::SUCCESS);
    const RDHPlayerGet_All start = StartTheGame(uuid, R"({"day":1})");
    const int self = start.player.id;

    // Presents, a draw, an enhancement and a sale.
    const RDHPresent_BoxGet_List box = server.Send(GameServer::Present_Box::Get_List, {.limit = 50});
    ASSERT_FALSE(box.entries.empty());
    ASSERT_EQ(server.Send(GameServer::Present_Box::Take, {.id = box.entries[0]->id}).resultCode, eResult::SUCCESS);
    const RDHGachaPlay drawn = server.Send(GameServer::Gacha::Play, {.id = 2, .cnt = 1});
    ASSERT_EQ(drawn.resultCode, eResult::SUCCESS);
    ASSERT_EQ(
        server.Send(GameServer::Debug::Add_Commanders, {.playerId = self, .cardIds = {1000, 2000, 3000}}).resultCode,
        eResult::SUCCESS);
    const std::vector<RDHTypes::DeckCard> cards = server.Send(GameServer::Commander::Getlist).commanders;
    // Indices 1, 2 and 3 are used below for the base, the card it consumes and the card sold. They
    // must be different cards, since a consumed one could not be sold afterwards.
    ASSERT_GE(cards.size(), 5U);
    // The food total sent is the 6000 that the game start set; the sale then sends the total that
    // this reply returns.
    const RDHCommanderPowerup raised =
        server.Send(GameServer::Commander::Powerup,
                    {.foodTotal = 6000, .baseCommander = cards[1].manageId, .manageIds = {cards[2].manageId}});
    ASSERT_EQ(raised.resultCode, eResult::SUCCESS);
    ASSERT_EQ(
        server.Send(GameServer::Commander::Sell, {.manageIds = {cards[3].manageId}, .foodTotal = raised.foodTotal})
            .resultCode,
        eResult::SUCCESS);

    // A purchase, a mission, an expedition, an ally and a check-in.
    ASSERT_EQ(server.Send(GameServer::Debug::Add_Battle_Point, {.playerId = self, .point = 500}).resultCode,
              eResult::SUCCESS);
    const RDHBattle_Point_ShopGet_List shops = server.Send(GameServer::Battle_Point_Shop::Get_List);
    const auto& shop = shops.shops.back();
    // The last shop must offer an item for at most the 500 points just granted, because the result
    // is dereferenced at once, first the iterator and then the pointer it holds.
    const auto& good = **std::ranges::find_if(
        shop.items, [](const auto& item) { return item->kind == GameServer::ePresentKind::ITEM && item->cost <= 500; });
    ASSERT_EQ(server.Send(GameServer::Battle_Point_Shop::Buy, {.shopId = shop.id, .id = good.id}).resultCode,
              eResult::SUCCESS);
    ASSERT_EQ(server.Send(GameServer::Mission::Clear, {.missionId = 5}).resultCode, eResult::SUCCESS);
    ASSERT_EQ(server.Send(GameServer::Search::Start, {.startData = {.search_id = 24, .deck_id = 0}}).resultCode,
              eResult::SUCCESS);
    const int lord = server.Send(GameServer::Friend::Get_Candidates).candidates.at(0)->playerId;
    ASSERT_EQ(server.Send(GameServer::Friend::Propose, {.playerId = lord}).resultCode, eResult::SUCCESS);
    ASSERT_EQ(server.Send(GameServer::Location::Checkin, {.lat = 34.3853F, .lng = 132.4553F}).resultCode,
              eResult::SUCCESS);
    // Taken after the last action and before the kill, so that it holds everything the day
    // changed.
    const RDHPlayerGet_All before = server.Send(Player::Get_All);

    // Both sides go down; the device keeps nothing but its uuid.
    server.KillAndRestart();
    // The client object outlives the server's restart, so its session is dropped by hand to make
    // it log in again as a restarted device would.
    KWwww::Instance().SetSessionID("");
    // This start sends a new save, so the load below must return day 2, not day 1.
    const RDHPlayerGet_All after = StartTheGame(uuid, R"({"day":2})");
    EXPECT_EQ(server.Send(Player::Load).data, R"({"day":2})");
    // Comparing the whole list as JSON covers the draw, the added cards, the enhancement and the
    // sale at once, including the cards' order.
    EXPECT_EQ(JsonMapper::ToJson(after.commanders), JsonMapper::ToJson(before.commanders));
    EXPECT_EQ(after.player.Ryo(), before.player.Ryo());
    EXPECT_EQ(after.presents.size(), before.presents.size());
    // The application stands beside those that the lords of the world sent the new player.
    EXPECT_EQ(after.friendships.size(), before.friendships.size());
    // Equal counts alone would not show that the lord applied to is among them.
    EXPECT_TRUE(std::ranges::any_of(after.friendships, [&](const auto& row) { return row->playerId == lord; }));
    EXPECT_EQ(after.specialityIds, before.specialityIds);
    const ItemsReply items = server.Send(GameServer::Item::Getlist);
    EXPECT_TRUE(std::ranges::any_of(items.items, [&](const auto& item) { return item.itemId == good.itemId; }));
    EXPECT_EQ(server.Send(GameServer::Mission::Getlist, {}).missions.at(0).clear, 1);
    EXPECT_EQ(server.Send(GameServer::Search::Get_Status_List).searchs.size(), 1U);
    EXPECT_EQ(server.Send(GameServer::Location::Getrecords, {.playerId = self}).records.size(), 1U);
}

}  // namespace
}  // namespace tw
