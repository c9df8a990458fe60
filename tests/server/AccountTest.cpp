#include <gmock/gmock.h>

#include "game/api/AppApi.h"
#include "game/api/PlayerApi.h"
#include "platform/Crypto.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/services/AccountService.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

namespace Api = GameServer::Player;

constexpr int kFirstCommander = 1000001;

class ServerAccounts : public testing::Test {
protected:
    SignupBody NewDevice(std::string name = "今川氏真") {
        return {.name = std::move(name),
                .location = -1,
                .devicePlatform = GameServer::eDevicePlatform::Android,
                .uuid = Crypto::NewGuid(),
                .gender = GameServer::eGender::Male};
    }

    /// Signs up and logs in, as the title does for a new player.
    int SignUpAndLogIn(const SignupBody& device) {
        const RDHPlayerSignup signup = server.Send(Api::Signup, device);
        EXPECT_EQ(signup.resultCode, GameServer::eResult::SUCCESS);
        const RDHPlayerLogin login = server.Send(Api::Login, {.uuid = device.uuid});
        EXPECT_EQ(login.resultCode, GameServer::eResult::SUCCESS);
        EXPECT_EQ(login.playerId, signup.playerId);
        return signup.playerId;
    }

    ServerProcess server;
};

TEST_F(ServerAccounts, ANewLordsFirstChoiceOfASideIsFreeAndTheNextCosts) {
    using GameServer::eSide;
    SignUpAndLogIn(NewDevice());
    const RDHTypes::Player before = server.Send(Api::Get_All).player;
    const eSide other = before.side == eSide::West ? eSide::East : eSide::West;
    const GemReply chosen = server.Send(Api::Change_Side, {.side = other});
    ASSERT_EQ(chosen.resultCode, GameServer::eResult::SUCCESS);
    EXPECT_EQ(chosen.Ryo(), before.Ryo());
    EXPECT_EQ(server.Send(Api::Get_All).player.side, other);
    // The start's gems do not pay for a second change.
    EXPECT_EQ(server.Send(Api::Change_Side, {.side = before.side}).resultCode, GameServer::eResult::RYO_SHORTAGE);
    EXPECT_EQ(server.Send(Api::Get_All).player.side, other);
}

TEST_F(ServerAccounts, VersionCheckNamesTheBundlesAndTheTerms) {
    const RDHAppCheck_Version reply = server.Send(
        GameServer::App::Check_Version, {.appVersion = "6.10.2", .platform = GameServer::eDevicePlatform::Android});
    ASSERT_EQ(reply.resultCode, GameServer::eResult::SUCCESS);
    EXPECT_GT(reply.abVer, 0);
    EXPECT_GT(reply.termsOfServicesver, 0);
    EXPECT_THAT(reply.termsOfServices, testing::HasSubstr("<br>"));
    const std::string bundles = Files::Read(Paths::Program() + "/content/bundles.csv").value();
    EXPECT_THAT(bundles, testing::HasSubstr("xlsDB/xlsDB," + std::to_string(reply.abVer) + ","));
}

TEST_F(ServerAccounts, AGameStartKeepsEverythingAcrossRestarts) {
    using GameServer::eResult;
    const SignupBody device = NewDevice("");  // An empty name is allowed.
    const int id = SignUpAndLogIn(device);
    const RDHPlayerLogin login = server.Send(Api::Login, {.uuid = device.uuid});
    EXPECT_GE(login.param.size(), 7U);
    EXPECT_GT(login.commanderExtra[RDHTypes::kCapacityLimit], 0);

    // A save of more than 60 KB comes back unchanged, escapes and all.
    std::string save = "{\"town\":\"a\\\\b\\\"c/d\\n\"}";
    save += std::string(70'000, 'x');
    ASSERT_EQ(server.Send(Api::Save, {.data = save}).resultCode, eResult::SUCCESS);
    ASSERT_EQ(server.Send(Api::Set_All, {.selectedTownCd = 1, .zeni = 1234, .food = 567, .location = 12}).resultCode,
              eResult::SUCCESS);

    const RDHPlayerGet_All all = server.Send(Api::Get_All);
    ASSERT_EQ(all.resultCode, eResult::SUCCESS);
    EXPECT_EQ(all.player.id, id);
    // A new lord starts the tutorial, below the level from which the device passes it over.
    EXPECT_EQ(all.player.level, 1);
    EXPECT_EQ(all.player.location, 12);
    ASSERT_EQ(all.commanders.size(), 1U);
    EXPECT_EQ(all.commanders[0].cardId, kFirstCommander);
    EXPECT_GT(all.commanders[0].manageId, 0);

    server.Restart();
    ASSERT_EQ(server.Send(Api::Login, {.uuid = device.uuid}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(Api::Load).data, save);
    server.KillAndRestart();
    ASSERT_EQ(server.Send(Api::Login, {.uuid = device.uuid}).resultCode, eResult::SUCCESS);
    const RDHPlayerGet_All again = server.Send(Api::Get_All);
    EXPECT_EQ(again.player.location, 12);
    EXPECT_EQ(again.commanders.size(), 1U);
}

TEST_F(ServerAccounts, ALoginLeavesTheSessionBeforeItWorkingUntilTheNextLogin) {
    using GameServer::eResult;
    const SignupBody device = NewDevice("毛利元就");
    SignUpAndLogIn(device);
    const std::string held = server.Send(Api::Login, {.uuid = device.uuid}).sessionId;
    // A login whose answer the device gave up waiting for: it goes on with the session it holds.
    const std::string unheard = server.Send(Api::Login, {.uuid = device.uuid}).sessionId;
    ASSERT_NE(held, unheard);
    for (const std::string& session : {held, unheard}) {
        KWwww::Instance().SetSessionID(session);
        EXPECT_EQ(server.Send(Api::Get_All).resultCode, eResult::SUCCESS);
        EXPECT_EQ(server.Send(Api::Save, {.data = "{}"}).resultCode, eResult::SUCCESS);
    }
    ASSERT_EQ(server.Send(Api::Login, {.uuid = device.uuid}).resultCode, eResult::SUCCESS);
    KWwww::Instance().SetSessionID(held);
    EXPECT_EQ(server.Send(Api::Get_All).resultCode, eResult::LOGIN_REQUIRED) << "only the newest two are his";
    EXPECT_EQ(server.Send(Api::Save, {.data = "{}"}).resultCode, eResult::LOGIN_REQUIRED);
}

TEST_F(ServerAccounts, TheLoginBonusSurvivesTheStartValuesFromBeforeIt) {
    const SignupBody device = NewDevice();
    SignUpAndLogIn(device);
    // The first login of the day brought the bonus, and set_all then carries totals from before it.
    const RDHPlayerGet_All before = server.Send(Api::Get_All);
    server.Test("clock", R"({"offsetSeconds": 86400})");
    const RDHPlayerLogin login = server.Send(Api::Login, {.uuid = device.uuid});
    ASSERT_TRUE(login.loginBonus);
    ASSERT_EQ(server.Send(Api::Set_All, {.selectedTownCd = 1, .zeni = before.player.zeni, .food = before.player.food})
                  .resultCode,
              GameServer::eResult::SUCCESS);
    const RDHPlayerGet_All after = server.Send(Api::Get_All);
    EXPECT_EQ(after.player.zeni, before.player.zeni + login.loginBonus->zeni);
    EXPECT_EQ(after.player.food, before.player.food + login.loginBonus->food);
}

// The server books the day's bonus with the login's answer. A device that never had that answer sends no save after
// it, and its next login is offered the same bonus again, paid once; once a save has followed, it is not offered again.
TEST_F(ServerAccounts, ALoginBonusWhoseAnswerWasLostIsOfferedAgainAndPaidOnce) {
    using GameServer::eResult;
    const SignupBody device = NewDevice();
    SignUpAndLogIn(device);
    ASSERT_EQ(server.Send(Api::Save, {.data = "{}"}).resultCode, eResult::SUCCESS);
    const RDHPlayerGet_All before = server.Send(Api::Get_All);
    server.Test("clock", R"({"offsetSeconds": 86400})");
    const RDHPlayerLogin lost = server.Send(Api::Login, {.uuid = device.uuid});
    ASSERT_TRUE(lost.loginBonus);

    const RDHPlayerLogin again = server.Send(Api::Login, {.uuid = device.uuid});
    ASSERT_TRUE(again.loginBonus);
    EXPECT_EQ(again.loginBonus->zeni, lost.loginBonus->zeni);
    EXPECT_EQ(again.loginBonus->food, lost.loginBonus->food);
    EXPECT_EQ(again.loginBonus->friendPoint, lost.loginBonus->friendPoint);
    ASSERT_EQ(server.Send(Api::Save, {.data = "{}"}).resultCode, eResult::SUCCESS);
    ASSERT_EQ(server.Send(Api::Set_All, {.selectedTownCd = 1, .zeni = before.player.zeni, .food = before.player.food})
                  .resultCode,
              eResult::SUCCESS);
    const RDHPlayerGet_All after = server.Send(Api::Get_All);
    EXPECT_EQ(after.player.zeni, before.player.zeni + lost.loginBonus->zeni);
    EXPECT_EQ(after.player.food, before.player.food + lost.loginBonus->food);
    EXPECT_EQ(after.player.friendPoint, before.player.friendPoint + lost.loginBonus->friendPoint) << "points once";
    EXPECT_EQ(after.player.loginStreakCount, before.player.loginStreakCount + 1) << "one day, counted once";

    EXPECT_FALSE(server.Send(Api::Login, {.uuid = device.uuid}).loginBonus) << "a kept bonus comes no second time";
}

// A device that kept the bonus of a login tells its time at the next login: whether or not its save after that
// login reached the server, it is offered that bonus no second time, and set_all's totals, which hold it, get nothing
// more. A later day's bonus whose answer was lost is offered again all the same.
TEST_F(ServerAccounts, ALoginBonusTheDeviceKeptIsNotOfferedAgainThoughItsSaveNeverCame) {
    using GameServer::eResult;
    const SignupBody device = NewDevice();
    SignUpAndLogIn(device);
    ASSERT_EQ(server.Send(Api::Save, {.data = "{}"}).resultCode, eResult::SUCCESS);
    const RDHPlayerGet_All before = server.Send(Api::Get_All);
    server.Test("clock", R"({"offsetSeconds": 86400})");
    const RDHPlayerLogin kept = server.Send(Api::Login, {.uuid = device.uuid});
    ASSERT_TRUE(kept.loginBonus);
    const int bonus = kept.loginBonus->zeni;

    // The save after that answer never came; the device's purse holds the bonus.
    EXPECT_FALSE(server.Send(Api::Login, {.uuid = device.uuid, .keptBonusAt = kept.serverTime}).loginBonus);
    ASSERT_EQ(server.Send(Api::Save, {.data = "{}"}).resultCode, eResult::SUCCESS);
    ASSERT_EQ(server.Send(Api::Set_All, {.selectedTownCd = 1, .zeni = before.player.zeni + bonus}).resultCode,
              eResult::SUCCESS);
    EXPECT_EQ(server.Send(Api::Get_All).player.zeni, before.player.zeni + bonus) << "paid once";

    // The next day's answer is lost, and its save never sent; the day after, the device still names the first.
    server.Test("clock", R"({"offsetSeconds": 172800})");
    ASSERT_TRUE(server.Send(Api::Login, {.uuid = device.uuid, .keptBonusAt = kept.serverTime}).loginBonus);
    server.Test("clock", R"({"offsetSeconds": 259200})");
    const RDHPlayerLogin both = server.Send(Api::Login, {.uuid = device.uuid, .keptBonusAt = kept.serverTime});
    ASSERT_TRUE(both.loginBonus);
    EXPECT_EQ(both.loginBonus->zeni, 2 * bonus) << "the two days it never had";
    EXPECT_FALSE(server.Send(Api::Login, {.uuid = device.uuid, .keptBonusAt = both.serverTime}).loginBonus);
}

TEST_F(ServerAccounts, SignUpIsSafeToRepeatAndRefusesATakenAccount) {
    SignupBody device = NewDevice();
    device.fennoryId = "fennory-1";
    device.accessToken = "token-1";
    const int id = server.Send(Api::Signup, device).playerId;
    EXPECT_EQ(server.Send(Api::Signup, device).playerId, id);

    SignupBody other = NewDevice();
    other.fennoryId = "fennory-1";
    EXPECT_EQ(server.Send(Api::Signup, other).resultCode, GameServer::eResult::PLAYER_ALREADY_EXISTS);
    EXPECT_EQ(server.Send(Api::Login, {.uuid = other.uuid}).resultCode, GameServer::eResult::PLAYER_NOT_FOUND);
}

TEST_F(ServerAccounts, ATransferMovesTheAccountAndShutsOutTheOldDevice) {
    using GameServer::eResult;
    const SignupBody device = NewDevice();
    const int id = SignUpAndLogIn(device);
    const std::string oldSession = server.Send(Api::Login, {.uuid = device.uuid}).sessionId;
    ASSERT_EQ(server.Send(Api::Save, {.data = "{\"saved\":1}"}).resultCode, eResult::SUCCESS);
    // A token that the account service did not issue for the account binds nothing.
    const std::string token = AccountService::MakeToken("fennory-7", Settings::Get("account_key"));
    EXPECT_EQ(server.Send(Api::Change_Kind, {.fennoryId = "fennory-7", .accessToken = "secret-7"}).resultCode,
              eResult::INVALID_ACCESS_TOKEN);
    EXPECT_EQ(server.Send(Api::Change_Kind, {.fennoryId = "fennory-8", .accessToken = token}).resultCode,
              eResult::INVALID_ACCESS_TOKEN);
    ASSERT_EQ(server.Send(Api::Change_Kind, {.fennoryId = "fennory-7", .accessToken = token}).resultCode,
              eResult::SUCCESS);

    // The new device logs in by the account alone.
    KWwww::Instance().SetSessionID("");
    EXPECT_EQ(server.Send(Api::Login, {.accessToken = "wrong", .fennoryId = "fennory-7"}).resultCode,
              eResult::INVALID_ACCESS_TOKEN);
    const RDHPlayerLogin moved = server.Send(Api::Login, {.accessToken = token, .fennoryId = "fennory-7"});
    ASSERT_EQ(moved.resultCode, eResult::SUCCESS);
    EXPECT_EQ(moved.playerId, id);
    EXPECT_EQ(server.Send(Api::Load).data, "{\"saved\":1}");
    KWwww::Instance().SetSessionID(oldSession);
    EXPECT_EQ(server.Send(Api::Load).resultCode, eResult::LOGIN_REQUIRED) << "the old device's session is his no more";

    KWwww::Instance().SetSessionID("");
    EXPECT_EQ(server.Send(Api::Login, {.uuid = device.uuid}).resultCode, eResult::INVALID_ACCESS_TOKEN);
}

TEST_F(ServerAccounts, AnAccountTakenOverOnceCannotBeClaimedAgain) {
    using GameServer::eResult;
    const SignupBody first = NewDevice();
    const int id = SignUpAndLogIn(first);
    const std::string token = AccountService::MakeToken("fennory-9", Settings::Get("account_key"));
    ASSERT_EQ(server.Send(Api::Change_Kind, {.fennoryId = "fennory-9", .accessToken = token}).resultCode,
              eResult::SUCCESS);
    KWwww::Instance().SetSessionID("");
    ASSERT_EQ(server.Send(Api::Login, {.accessToken = token, .fennoryId = "fennory-9"}).playerId, id);

    // Another player can neither bind the account that was used nor start afresh with it.
    KWwww::Instance().SetSessionID("");
    SignUpAndLogIn(NewDevice("北条氏政"));
    EXPECT_EQ(server.Send(Api::Change_Kind, {.fennoryId = "fennory-9", .accessToken = token}).resultCode,
              eResult::PLAYER_ALREADY_EXISTS);
    SignupBody claim = NewDevice();
    claim.fennoryId = "fennory-9";
    claim.accessToken = token;
    EXPECT_EQ(server.Send(Api::Signup, claim).resultCode, eResult::PLAYER_ALREADY_EXISTS);

    // The device that gave the account away stays shut out, also after the account logs in once more.
    KWwww::Instance().SetSessionID("");
    ASSERT_EQ(server.Send(Api::Login, {.accessToken = token, .fennoryId = "fennory-9"}).playerId, id);
    KWwww::Instance().SetSessionID("");
    EXPECT_EQ(server.Send(Api::Login, {.uuid = first.uuid}).resultCode, eResult::INVALID_ACCESS_TOKEN);
    EXPECT_EQ(server.Send(Api::Login, {.accessToken = "fennory-9.0", .fennoryId = "fennory-9"}).resultCode,
              eResult::INVALID_ACCESS_TOKEN);
}

TEST_F(ServerAccounts, RequestsNeedTheirHashAndTheirSession) {
    const SignupBody device = NewDevice();
    SignUpAndLogIn(device);
    EXPECT_EQ(server.Send(Api::Load).resultCode, GameServer::eResult::PLAYER_SAVE_NOT_EXIST);

    const httplib::Result forged = server.Post("player/load", "0", std::string(64, 'a'));
    ASSERT_TRUE(forged);
    EXPECT_EQ(forged->status, 200);
    EXPECT_THAT(forged->body, testing::HasSubstr("\"resultCode\":101"));

    KWwww::Instance().SetSessionID("not-a-session");
    EXPECT_EQ(server.Send(Api::Get_All).resultCode, GameServer::eResult::LOGIN_REQUIRED);
    const httplib::Result expired = server.Post("player/get_all", "0");
    ASSERT_TRUE(expired);
    EXPECT_THAT(expired->body, testing::HasSubstr("\"resultCode\":219"));
    EXPECT_TRUE(expired->has_header("Date"));
}

TEST_F(ServerAccounts, TooFewGemsCostNothingAndStillTellTheTerms) {
    SignUpAndLogIn(NewDevice());
    RDHPlayerIncrease_Deck_Capacity bought;
    int purchases = 0;
    do {
        bought = server.Send(Api::Increase_Deck_Capacity);
        purchases += bought.Succeeded();
    } while (bought.Succeeded());
    EXPECT_GT(purchases, 0);
    EXPECT_EQ(bought.resultCode, GameServer::eResult::RYO_SHORTAGE);
    EXPECT_GT(bought.deckExtra[RDHTypes::kCapacityCost], bought.Ryo());
    const RDHPlayerGet_All all = server.Send(Api::Get_All);
    EXPECT_EQ(all.player.Ryo(), bought.Ryo());
    EXPECT_EQ(all.player.extraDeckCapacity, bought.extraDeckCapacity);
}

}  // namespace
}  // namespace tw
