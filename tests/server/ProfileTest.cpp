#include <gmock/gmock.h>

#include "base/Text.h"
#include "game/api/BattleApi.h"
#include "game/api/PlayerApi.h"
#include "platform/Files.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

using GameServer::eResult;
using GameServer::eSide;
namespace Api = GameServer::Player;

/// The stocked lord, logged in, as his profile sees him.
class ServerProfile : public testing::Test {
protected:
    ServerProfile() {
        const httplib::Result stock = server.Client().Post("/test/stock", "{}", "application/json");
        const auto account = JsonMapper::ToObject<LoginBody>(stock->body);
        login = server.Send(Api::Login, {.uuid = account.uuid});
        EXPECT_EQ(login.resultCode, eResult::SUCCESS);
    }
    RDHTypes::Player Record() { return server.Send(Api::Get_All).player; }

    ServerProcess server;
    RDHPlayerLogin login;
};

TEST_F(ServerProfile, TheRecordHasWinsAndLossesAndTheProfileIsStoredAsSent) {
    const RDHBattleGetrecord record = server.Send(GameServer::Battle::Getrecord);
    ASSERT_EQ(record.resultCode, eResult::SUCCESS);
    EXPECT_GT(record.record.win, 0);
    EXPECT_GT(record.record.lose, 0);

    const PlayerSetBody profile{
        .name = "堺の豪商信長", .zeni = 10, .gender = GameServer::eGender::Female, .location = 28, .food = 20};
    ASSERT_EQ(server.Send(Api::Set, profile).resultCode, eResult::SUCCESS);
    RDHTypes::Player player = Record();
    EXPECT_EQ(player.name, "堺の豪商信長");
    EXPECT_EQ(player.gender, GameServer::eGender::Female);
    EXPECT_EQ(player.location, 28);

    PlayerSetBody tooLong = profile;
    tooLong.name = "一二三四五六七八九十壱";
    EXPECT_EQ(server.Send(Api::Set, tooLong).resultCode, eResult::LONG_WORD) << "eleven UTF-16 units";
    EXPECT_EQ(Record().name, "堺の豪商信長");
}

TEST_F(ServerProfile, ASideChangeCostsGemsAndThePresentSideIsRefused) {
    const eSide side = Record().side;
    const int gems = Record().Ryo();
    const eSide other = side == eSide::West ? eSide::East : eSide::West;
    EXPECT_EQ(server.Send(Api::Change_Side, {.side = side}).resultCode, eResult::PLAYER_SAME_SIDE_SPECIFIED);
    const GemReply reply = server.Send(Api::Change_Side, {.side = other});
    ASSERT_EQ(reply.resultCode, eResult::SUCCESS);
    const int cost = login.param[static_cast<size_t>(eLoginParam::ChangeSideCost)];
    EXPECT_GT(cost, 0);
    EXPECT_EQ(reply.Ryo(), gems - cost);
    EXPECT_EQ(Record().side, other);
}

TEST_F(ServerProfile, TheLoginNamesTheTownBannersWithTheirBundleVersionAndPages) {
    const std::string bundles = Files::Read(Paths::Program() + "/content/bundles.csv").value();
    ASSERT_GE(login.town_banners.size(), 3u);
    int shown = 0;
    for (const RDHTypes::TownBanner& banner : login.town_banners) {
        const std::vector<std::string> parts = Text::Split(banner.name, "_");
        ASSERT_EQ(parts.size(), 3u) << banner.name;
        EXPECT_THAT(bundles, testing::HasSubstr("Banner/" + parts[2] + "," + parts[0] + ","));
        if (banner.kind == 2) {
            EXPECT_THAT(banner.value, testing::MatchesRegex("http://127\\.0\\.0\\.1:[0-9]+/pages/.+"));
        }
        shown += banner.start_at <= banner.end_at;
    }
    EXPECT_EQ(shown, static_cast<int>(login.town_banners.size()));
}

}  // namespace
}  // namespace tw
