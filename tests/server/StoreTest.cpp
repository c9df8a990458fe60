// The desktop's store against the local server: what it is paid for, the server credits once.
#include <gmock/gmock.h>

#include "game/api/PlayerApi.h"
#include "game/api/ShopApi.h"
#include "platform/services/PurchaseService.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

namespace Player = GameServer::Player;
namespace Shop = GameServer::Shop;

// PurchaseService is a namespace, so its state lives outside the fixture; the destructor releases
// it while the server member still exists. Each test starts with a new lord and the first pack on
// the shop's list.
class DesktopStore : public testing::Test {
protected:
    DesktopStore() {
        server.SignUpNewLord("毛利元就");
        pack = server.Send(Shop::Get_List).shopItems.at(0);
    }
    ~DesktopStore() override { PurchaseService::Release(); }

    /// The payload of a fresh purchase of the first pack.
    std::string Prepare() {
        // Get_Payload names no product, so it depends on the Prepare_Purchase sent just before it.
        EXPECT_EQ(server.Send(Shop::Prepare_Purchase, {.productId = pack.productId}).resultCode,
                  GameServer::eResult::SUCCESS);
        return server.Send(Shop::Get_Payload).payload;
    }

    PurchaseService::eOutcome Buy(const std::string& payload) {
        PurchaseService::BuyProduct(pack.productId, payload);
        // The outcome must be read before the wait below, which lets the store's answer arrive and
        // end the Waiting state.
        EXPECT_EQ(PurchaseService::GetOutcome(), PurchaseService::eOutcome::Waiting)
            << "The store answers on a later frame.";
        Http::WaitUntilIdle(std::chrono::seconds(30));
        return PurchaseService::GetOutcome();
    }

    // Asks the server each time, so the tests compare what was really credited, not what the
    // purchase reported.
    int Ryo() { return server.Send(Player::Get_All).player.Ryo(); }

    ServerProcess server;
    RDHTypes::ShopItem pack;
};

TEST_F(DesktopStore, CreditsAPaidPurchaseOnce) {
    using PurchaseService::eOutcome;
    const int before = Ryo();
    const std::string payload = Prepare();
    EXPECT_EQ(Buy(payload), eOutcome::Succeeded);
    // The reported balance is the total after the credit: 10 before and a pack of 50 would give
    // 60.
    EXPECT_EQ(PurchaseService::GetRyo(), before + pack.quantity);
    EXPECT_EQ(Ryo(), before + pack.quantity);

    // The payload was used up by the first purchase, so sending it again fails, reports no balance
    // and leaves the total as it was.
    EXPECT_EQ(Buy(payload), eOutcome::Failed);
    EXPECT_EQ(PurchaseService::GetRyo(), std::nullopt);
    EXPECT_EQ(Buy("{}"), eOutcome::Failed);
    EXPECT_EQ(Ryo(), before + pack.quantity);
}

TEST_F(DesktopStore, AStoreThatCannotBeReachedOrReadSellsNothing) {
    const int before = Ryo();
    // The faults are limited to the purchase path, so Prepare and Ryo still get their ordinary
    // answers while one is on.
    for (const char* fault :
         {R"({"fault":"garbage","path":"store/purchase"})", R"({"fault":"status","value":500,"path":"store/purchase"})",
          R"({"fault":"down","path":"store/purchase"})"}) {
        SCOPED_TRACE(fault);
        server.Test("fault", fault);
        // A fresh payload each round, so a failure cannot come from one already used.
        EXPECT_EQ(Buy(Prepare()), PurchaseService::eOutcome::Failed);
        server.Test("fault", R"({"fault":"up"})");
    }
    EXPECT_EQ(Ryo(), before);

    Settings::Set("store_url", "");
    PurchaseService::BuyProduct(pack.productId, Prepare());
    // Read straight after the call with no wait; Buy would not do here, as it expects Waiting
    // first.
    EXPECT_EQ(PurchaseService::GetOutcome(), PurchaseService::eOutcome::NotSupported);
}

}  // namespace
}  // namespace tw
