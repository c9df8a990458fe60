/*
 * Tests what the server stores of a lord's profile and what its login reply tells him: his name,
 * gender, location and side, the town banners, and the times of coming battles. The fixture logs
 * the stocked lord in before each test body and keeps the reply, which the later tests read in
 * place of asking again. Changes are sent through the same server and then read back with a new
 * request, so a test sees the stored state and not just the result code.
 */
#include <gmock/gmock.h>

#include "base/Text.h"
#include "game/api/BattleApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/WtbApi.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

namespace Api = GameServer::Player;

/// The stocked lord, logged in, as his profile sees him.
class ServerProfile : public testing::Test {
protected:
    // A failed login is only recorded here and the test body still runs, since gtest's fatal
    // assertions cannot be used in a constructor.
    ServerProfile() {
        login = server.LogInStocked();
        EXPECT_EQ(login.resultCode, GameServer::eResult::SUCCESS);
    }
    // Asks the server on each call, so a value read before a change must be kept by the caller to
    // be compared later.
    RDHTypes::Player Record() { return server.Send(Api::Get_All).player; }

    ServerProcess server;
    RDHPlayerLogin login;
};

TEST_F(ServerProfile, TheRecordHasWinsAndLossesAndTheProfileIsStoredAsSent) {
    using GameServer::eResult;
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
    // Each character is one UTF-16 unit but three bytes in UTF-8, so this name counts as 11 and
    // not 33; the name accepted above counts as 6.
    tooLong.name = "一二三四五六七八九十壱";
    EXPECT_EQ(server.Send(Api::Set, tooLong).resultCode, eResult::LONG_WORD) << "eleven UTF-16 units";
    EXPECT_EQ(Record().name, "堺の豪商信長");
}

TEST_F(ServerProfile, ANameOfSpacesAloneIsRefusedAsAnUnfitWord) {
    const std::string stocked = Record().name;
    PlayerSetBody profile{.name = "", .gender = GameServer::eGender::Male, .location = 12};
    // U+3000 is the wide Japanese space, which a check for ASCII blanks alone would let through.
    for (const char* blank : {"", "  ", "\u3000\u3000", " \u3000\t"}) {
        profile.name = blank;
        EXPECT_EQ(server.Send(Api::Set, profile).resultCode, GameServer::eResult::NG_WORD) << "\"" << blank << "\"";
    }
    EXPECT_EQ(Record().name, stocked);
    profile.name = "\u3000信長";
    EXPECT_EQ(server.Send(Api::Set, profile).resultCode, GameServer::eResult::SUCCESS)
        << "a space beside a name is kept";
}

TEST_F(ServerProfile, ASideChangeCostsGemsAndThePresentSideIsRefused) {
    using GameServer::eSide;
    const eSide side = Record().side;
    const int gems = Record().Ryo();
    // East gives West and West gives East, so the second request names a side he is not on.
    const eSide other = side == eSide::West ? eSide::East : eSide::West;
    EXPECT_EQ(server.Send(Api::Change_Side, {.side = side}).resultCode,
              GameServer::eResult::PLAYER_SAME_SIDE_SPECIFIED);
    const GemReply reply = server.Send(Api::Change_Side, {.side = other});
    ASSERT_EQ(reply.resultCode, GameServer::eResult::SUCCESS);
    const int cost = login.param[static_cast<size_t>(eLoginParam::ChangeSideCost)];
    // With a cost of zero the next check would pass though nothing was charged.
    EXPECT_GT(cost, 0);
    // The gems were counted before the refused request too, so a charge for that one would also
    // show here.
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
        // A banner named "7_x_gate" needs "Banner/gate,7," in the list; the closing comma keeps
        // version 7 from matching 70.
        EXPECT_THAT(bundles, testing::HasSubstr("Banner/" + parts[2] + "," + parts[0] + ","));
        if (banner.kind == 2) {
            EXPECT_THAT(banner.value, testing::MatchesRegex("http://127\\.0\\.0\\.1:[0-9]+/pages/.+"));
        }
        // Adds one for a period that does not end before it starts, so the count equals the list's
        // size only if no banner's period is reversed.
        shown += banner.start_at <= banner.end_at;
    }
    EXPECT_EQ(shown, static_cast<int>(login.town_banners.size()));
}

TEST_F(ServerProfile, TheLoginTellsTheTimesOfTheSiegesAndTheEastWestFieldsToCome) {
    const DateTime now = Clock::JapanNow();
    const auto wellFormed = [](const RDHTypes::BattleCampInfo& period) {
        return period.entry_start_at < period.start_at && period.start_at < period.end_at;
    };
    ASSERT_FALSE(login.battle_castle_info.empty());
    EXPECT_TRUE(std::ranges::all_of(login.battle_castle_info, wellFormed));
    EXPECT_TRUE(std::ranges::all_of(login.battle_castle_info, [&](const auto& round) { return round.end_at > now; }))
        << "a round that has ended is not told";
    // Ordered by when entry opens; rounds that open together may stand in either order.
    EXPECT_TRUE(std::ranges::is_sorted(login.battle_castle_info, {}, &RDHTypes::BattleCastleInfo::entry_start_at));
    // The siege that the list offers now is among them.
    const RDHWtbFields sieges = server.Send(GameServer::Wtb::Fields);
    for (const auto& siege : sieges.list) {
        // The login leaves out ended rounds, so a siege already over has no match to find.
        if (siege.end_date <= now) continue;
        EXPECT_TRUE(std::ranges::any_of(login.battle_castle_info, [&](const auto& round) {
            return round.start_at == siege.start_date && round.end_at == siege.end_date;
        })) << siege.name;
    }
    // Some East-West field always takes entries.
    ASSERT_FALSE(login.battle_camps_info.empty());
    EXPECT_TRUE(std::ranges::all_of(login.battle_camps_info, wellFormed));
    EXPECT_TRUE(std::ranges::any_of(login.battle_camps_info, [&](const auto& field) {
        return field.entry_start_at <= now && now <= field.start_at;
    }));
}

}  // namespace
}  // namespace tw
