// What one player does that pays or counts for another: an invitation code entered, a town visited. Each pays or
// counts a bounded number of times, and what passes the bound is refused or left uncounted, with the record unchanged.
#include <gmock/gmock.h>

#include <algorithm>

#include "game/api/PlayerApi.h"
#include "game/api/RankingApi.h"
#include "game/api/TownApi.h"
#include "platform/Crypto.h"
#include "server/ServerProcess.h"

namespace tw {
namespace {

using GameServer::eResult;

class ServerOtherPlayers : public testing::Test {
protected:
    /// The presents of the logged-in lord that bear this title.
    long PresentsTitled(const std::string& title) {
        const RDHPlayerGet_All all = server.Send(GameServer::Player::Get_All);
        return std::ranges::count_if(all.presents, [&](const auto& present) { return present->title == title; });
    }

    ServerProcess server;
};

// A lord's code pays him for the first twenty lords who enter it; the next is refused and paid nothing, nor is he.
// Unknown codes and one's own are refused too, and each refusal leaves the new lord free to enter a good code.
TEST_F(ServerOtherPlayers, AnInvitationCodePaysItsLordABoundedNumberOfTimes) {
    constexpr int kMostPaid = 20;
    constexpr const char* kThanks = "招待のお礼";
    constexpr const char* kWelcome = "招待の祝い";
    const std::string inviter = server.SignUpNewLord("織田信長");
    const RDHPlayerGet_All inviterAll = server.Send(GameServer::Player::Get_All);
    const std::string code = inviterAll.player.invitationId;
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(server.Send(GameServer::Player::Enter_Invitation_Code, {.code = code}).resultCode,
              eResult::INVALID_PARAMETERS)
        << "his own code";

    for (int lord = 0; lord < kMostPaid; ++lord) {
        server.SignUpNewLord("足軽");
        ASSERT_EQ(server.Send(GameServer::Player::Enter_Invitation_Code, {.code = code}).resultCode, eResult::SUCCESS);
    }

    const std::string late = server.SignUpNewLord("遅参の者");
    const struct {
        const char* what;
        std::string code;
        eResult result;
    } kRefused[] = {
        {"an unknown code", "ZZZZZZZZ", eResult::INVALID_PARAMETERS},
        {"an empty code", "", eResult::INVALID_PARAMETERS},
        {"a code that has paid its last", code, eResult::INVITATION_CODE_ALREADY_USED},
    };
    for (const auto& refused : kRefused) {
        EXPECT_EQ(server.Send(GameServer::Player::Enter_Invitation_Code, {.code = refused.code}).resultCode,
                  refused.result)
            << refused.what;
    }
    EXPECT_EQ(PresentsTitled(kWelcome), 0) << "a refused code paid";
    // He may still enter another lord's code.
    server.SignUpNewLord("徳川家康");
    const std::string otherCode = server.Send(GameServer::Player::Get_All).player.invitationId;
    server.LogIn(late);
    ASSERT_EQ(server.Send(GameServer::Player::Enter_Invitation_Code, {.code = otherCode}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(PresentsTitled(kWelcome), 1);

    server.LogIn(inviter);
    EXPECT_EQ(PresentsTitled(kThanks), kMostPaid);
}

// A lord's visitors count each other lord once a game day for each of his towns, however often he comes.
TEST_F(ServerOtherPlayers, AVisitCountsOnceADayForEachVisitorAndTown) {
    const auto visitors = [&] {
        return server.Send(GameServer::Ranking::Get_Daily_Visitor_Ranking, {.limit = 5}).visitor;
    };
    const std::string host = server.SignUpNewLord("豊臣秀吉");
    const int hostId = server.Send(GameServer::Player::Get_All).player.id;
    EXPECT_EQ(visitors(), 0);
    const std::string visitor = server.SignUpNewLord("前田利家");
    for (int visit = 0; visit < 5; ++visit) {
        ASSERT_EQ(server.Send(GameServer::Town::Visit, {.playerId = hostId, .townCd = 0}).resultCode, eResult::SUCCESS);
    }
    // The town that the host has chosen, named by its number, is the same town.
    ASSERT_EQ(server.Send(GameServer::Town::Visit, {.playerId = hostId, .townCd = 1}).resultCode, eResult::SUCCESS);
    server.SignUpNewLord("加藤清正");
    ASSERT_EQ(server.Send(GameServer::Town::Visit, {.playerId = hostId, .townCd = 0}).resultCode, eResult::SUCCESS);
    server.LogIn(host);
    EXPECT_EQ(visitors(), 2) << "two lords came";

    server.Test("clock", R"({"offsetSeconds": 86400})");
    server.LogIn(visitor);
    ASSERT_EQ(server.Send(GameServer::Town::Visit, {.playerId = hostId, .townCd = 0}).resultCode, eResult::SUCCESS);
    ASSERT_EQ(server.Send(GameServer::Town::Visit, {.playerId = hostId, .townCd = 0}).resultCode, eResult::SUCCESS);
    server.LogIn(host);
    EXPECT_EQ(visitors(), 3) << "the first lord came again the next day";
}

}  // namespace
}  // namespace tw
