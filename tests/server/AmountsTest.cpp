// Hostile amounts against every route that changes coin, rice, gems or points by what the device sends, and bodies
// that are too large or no town at all: each is refused, and the player's record stays as it was. The device keeps
// the lord's coin and rice, but never more than his level lets him hold, so no total or trade past that is taken.
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <limits>

#include "game/api/DebugApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/TownApi.h"
#include "game/master/LevelParam.h"
#include "game/master/TownRecord.h"
#include "platform/Crypto.h"
#include "server/ServerProcess.h"
#include "support/MasterData.h"

namespace tw {
namespace {

namespace Player = GameServer::Player;

constexpr int64_t kLargest = std::numeric_limits<int>::max();

class ServerAmounts : public testing::Test {
protected:
    ServerAmounts() {
        const std::string uuid = Crypto::NewGuid();
        EXPECT_EQ(server.Send(Player::Signup, {.name = "今川義元", .uuid = uuid}).resultCode,
                  GameServer::eResult::SUCCESS);
        const RDHPlayerLogin login = server.Send(Player::Login, {.uuid = uuid});
        EXPECT_EQ(login.resultCode, GameServer::eResult::SUCCESS);
        EXPECT_TRUE(login.loginBonus) << "the day's coin and rice wait for the next set_all";
        if (login.loginBonus) pending = *login.loginBonus;
        self = login.playerId;
        server.Send(GameServer::Debug::Add_Battle_Point, {.playerId = self, .point = 100});
        cards =
            server.Send(GameServer::Debug::Add_Commanders, {.playerId = self, .cardIds = {1000, 1000, 1000}}).manageIds;
        gears = server.Send(GameServer::Debug::Add_Gears, {.playerId = self, .gearIds = {2001001}}).manageIds;
    }

    RDHTypes::Player Record() { return server.Send(Player::Get_All).player; }

    ServerProcess server;
    int self = 0;
    RDHTypes::LoginBonus pending;
    std::vector<int> cards;
    std::vector<int> gears;
};

TEST_F(ServerAmounts, TooMuchTooLittleAndNegativeAmountsAreRefusedAndChangeNothing) {
    using GameServer::eResult;
    ASSERT_EQ(cards.size(), 3u);
    ASSERT_EQ(gears.size(), 1u);
    const RDHTypes::Player before = Record();
    ASSERT_GT(before.battlePoint, 0);
    ASSERT_GT(before.friendPoint, 0);
    LoadMasterData();
    const LevelParam::Ptr level = LevelParam::Get(before.level);
    ASSERT_TRUE(level);
    // A new lord holds 24,000 coin and 24,000 rice at the most.
    const int64_t coinPast = level->trade_max + 1;
    const int64_t ricePast = level->food_max + 1;

    struct Case {
        const char* path;
        std::string body;
        std::optional<eResult> expected;  ///< The route's own refusal, where the test knows it.
    };
    std::vector<Case> cases;
    /// Each amount into the body's one "{}", with the refusal it must have, if known.
    const auto amounts = [&](const char* path, const std::string& form,
                             std::vector<std::pair<int64_t, std::optional<eResult>>> sent) {
        // One past the type's range does not even read.
        sent.emplace_back(kLargest + 1, std::nullopt);
        for (const auto& [amount, expected] : sent) {
            cases.push_back({path, fmt::format(fmt::runtime(form), amount), expected});
        }
    };
    const auto invalid = std::optional(eResult::INVALID_PARAMETERS);
    const std::string self = std::to_string(this->self);

    // No negative amount is traded. The merchant's amounts are 64-bit, as the device's holdings are.
    cases.push_back({"merchant/exchange", R"({"kome":-1,"ryo":0,"merchantId":0,"zeni":0})", invalid});
    cases.push_back({"merchant/exchange", R"({"kome":0,"ryo":-1,"merchantId":0,"zeni":0})", invalid});
    // Nor more than the lord could hold.
    amounts("merchant/exchange", R"({{"kome":0,"ryo":{},"merchantId":0,"zeni":0}})",
            {{kLargest, invalid}, {coinPast, invalid}});
    amounts("merchant/exchange", R"({{"kome":{},"ryo":0,"merchantId":0,"zeni":0}})", {{ricePast, invalid}});
    // Totals that the device reports are never negative, and with the day's coin and rice that are still to come
    // they stay within the range.
    const std::string profile = R"("name":"今川義元","wtbUnlock":0,"introduction":"","gender":0,"location":0)";
    amounts("player/set", "{{" + profile + R"(,"zeni":{},"food":0}})",
            {{-1, invalid}, {kLargest, invalid}, {coinPast, invalid}});
    amounts("player/set", "{{" + profile + R"(,"zeni":0,"food":{}}})",
            {{-1, invalid}, {kLargest, invalid}, {ricePast, invalid}});
    const std::string setAll = R"("selectedTownCd":1,"gender":0,"bldgStorage":[],"location":0,"town":[])";
    amounts("player/set_all", "{{" + setAll + R"(,"zeni":{},"food":0}})",
            {{kLargest, invalid}, {kLargest - pending.zeni + 1, invalid}, {coinPast, invalid}, {-1, invalid}});
    amounts("player/set_all", "{{" + setAll + R"(,"zeni":0,"food":{}}})",
            {{kLargest, invalid}, {kLargest - pending.food + 1, invalid}, {ricePast, invalid}, {-1, invalid}});
    // A sale adds its price to the total.
    amounts("commander/sell", R"({{"manageIds":[)" + std::to_string(cards[0]) + R"(],"foodTotal":{}}})",
            {{kLargest, invalid}, {ricePast, invalid}, {-1, invalid}});
    amounts("commander/powerup",
            R"({{"foodTotal":{},"baseCommander":)" + std::to_string(cards[1]) + R"(,"manageIds":[)" +
                std::to_string(cards[2]) + "]}}",
            {{-1, invalid}, {kLargest, invalid}, {ricePast, invalid}});
    amounts("gear/sell", R"({{"manageIds":[)" + std::to_string(gears[0]) + R"(],"zeniTotal":{}}})",
            {{kLargest, invalid}, {coinPast, invalid}, {-1, invalid}});
    amounts("player/exchange", R"({{"kome":0,"sec":{},"subid":0,"zeni":0,"ryo":1,"usage":0}})",
            {{kLargest, eResult::EXCHANGE_RATE_MISMATCH}, {-1, invalid}});
    amounts("shop/finish_ryo_consumption", R"({{"ryo":{},"subId":0,"transactionId":"","usageId":0}})",
            {{kLargest, eResult::TRANSACTION_NOT_FOUND}, {-1, eResult::TRANSACTION_NOT_FOUND}});
    // The test mode's grants, of gems and of both kinds of points.
    amounts("debug/add_ryo", R"({{"playerId":)" + self + R"(,"limited_ryo":{},"unlimited_ryo":0}})",
            {{kLargest, eResult::RYO_OVERFLOW}, {-1, eResult::INVALID_RYO}});
    amounts("debug/add_friend_point", R"({{"playerId":)" + self + R"(,"friend_point":{}}})",
            {{kLargest, invalid}, {-int64_t{before.friendPoint} - 1, eResult::FRIEND_POINT_SHORTAGE}});
    amounts("debug/add_battle_point", R"({{"playerId":)" + self + R"(,"point":{}}})",
            {{kLargest, invalid}, {-int64_t{before.battlePoint} - 1, eResult::BATTLEPOINT_SHORTAGE}});

    for (const Case& sent : cases) {
        SCOPED_TRACE(std::string(sent.path) + " " + sent.body);
        const int result = ResultOf(server.Post(sent.path, sent.body));
        EXPECT_NE(result, 0);
        EXPECT_GT(result, 0) << "the route itself refuses";
        if (sent.expected) {
            EXPECT_EQ(result, static_cast<int>(*sent.expected));
        }
    }
    EXPECT_EQ(JsonMapper::ToJson(Record()), JsonMapper::ToJson(before));

    // The device holds the rice and applies the trade; the record, which only knows the totals of the last login,
    // follows it without going below nothing.
    const std::string all = fmt::format(R"({{"kome":{},"ryo":0,"merchantId":0,"zeni":0}})", before.food);
    EXPECT_EQ(ResultOf(server.Post("merchant/exchange", all)), 0);
    EXPECT_EQ(ResultOf(server.Post("merchant/exchange", all)), 0);
    const RDHTypes::Player after = Record();
    EXPECT_EQ(after.food, 0);
    EXPECT_EQ(after.zeni, before.zeni + 2 * static_cast<int>(static_cast<float>(before.food) * 0.8F));
}

TEST_F(ServerAmounts, BodiesPastTheLimitAndTownsThatDoNotDecodeAreRefused) {
    using GameServer::eResult;
    const std::string kept = R"({"kept":true})";
    ASSERT_EQ(server.Send(Player::Save, {.data = kept}).resultCode, eResult::SUCCESS);

    const std::string huge = JsonMapper::ToJson(PlayerSaveBody{.data = std::string(20 * 1024 * 1024, 'x')});
    EXPECT_EQ(ResultOf(server.Post("player/save", huge)), static_cast<int>(eResult::INVALID_PARAMETERS));
    EXPECT_EQ(server.Send(Player::Load).data, kept);

    const std::string whole = server.Send(GameServer::Town::Load, {.townCd = 1}).gridData;
    const std::string bytes = Crypto::FromBase64(whole).value();
    const std::string junk[] = {
        Crypto::ToBase64(std::string(1024 * 1024, '\x01')),
        Crypto::ToBase64(std::string(4, '\xff') + std::string(64, '\0')),
        Crypto::ToBase64(bytes + "more"),
        Crypto::ToBase64(bytes.substr(0, bytes.size() - 1)),
    };
    for (const std::string& gridData : junk) {
        SCOPED_TRACE(gridData.substr(0, 40));
        EXPECT_EQ(
            server.Send(GameServer::Town::Save, {.gridData = gridData, .townCd = 1, .selectedTownCd = 1}).resultCode,
            eResult::INVALID_PARAMETERS);
    }
    EXPECT_EQ(server.Send(GameServer::Town::Load, {.townCd = 1}).gridData, whole) << "the town stays";
    EXPECT_EQ(server.Send(GameServer::Town::Save, {.gridData = whole, .townCd = 1, .selectedTownCd = 1}).resultCode,
              eResult::SUCCESS);
}

}  // namespace
}  // namespace tw
