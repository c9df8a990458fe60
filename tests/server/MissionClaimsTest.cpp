// A mission pays only what was done: a claim that the lord's own records on the server contradict is refused and
// changes nothing, and the same claim pays once the deed has been done through the game's routes.
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <regex>

#include "game/api/CommanderApi.h"
#include "game/api/DebugApi.h"
#include "game/api/LocationApi.h"
#include "game/api/MissionApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PsbApi.h"
#include "game/master/CardGrowthParams.h"
#include "game/master/CardParam.h"
#include "server/ServerProcess.h"
#include "support/MasterData.h"

namespace tw {
namespace {

using GameServer::eResult;

/// A lord who has just signed up.
class ServerMissionClaims : public testing::Test {
protected:
    ServerMissionClaims() {
        LoadMasterData();
        server.SignUpNewLord("新参者");
    }

    eResult Claim(int missionId) {
        return server.Send(GameServer::Mission::Clear, {.missionId = missionId}).resultCode;
    }
    /// The lord's record and missions, without the clock.
    std::string Holdings() {
        std::string state;
        for (const auto& [path, body] :
             {std::pair{"player/get_all", "0"}, {"mission/getlist", R"({"limit":0,"offset":0})"}}) {
            const httplib::Result reply = server.Post(path, body);
            state += std::string(path) + " " + (reply ? reply->body : "no reply") + "\n";
        }
        return std::regex_replace(state, std::regex("\"serverTime\":\"[^\"]*\""), "");
    }
    /// Checks in at the position, after the interval between check-ins.
    void CheckIn(float lat, float lng) {
        clock += 200;
        server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", clock));
        ASSERT_EQ(server.Send(GameServer::Location::Checkin, {.lat = lat, .lng = lng}).resultCode, eResult::SUCCESS);
    }

    ServerProcess server;
    int clock = 0;
};

TEST_F(ServerMissionClaims, ANewLordIsPaidForNothingThatHeHasNotDone) {
    struct Case {
        int mission;
        const char* asks;
    };
    const Case cases[] = {
        {51, "the lord's second level"},
        {7, "a lord of the third level to begin with"},
        {78, "a lord of the seventieth level to begin with"},
        {23, "ten commanders"},
        {24, "a commander of the tenth level"},
        {25, "a limit break"},
        {28, "an ally"},
        {29, "three likes given"},
        {44, "a battle against the computer won"},
        {70, "ten battles against the computer won"},
        {31, "a battle joined"},
        {32, "a battle won"},
        {33, "ten enemies felled"},
        {39, "three towers built"},
        {42, "a one-to-one joined"},
        {46, "field battles that felled enemies"},
        {47, "a series of battles cleared in thirty turns"},
        {49, "every area of a prefecture visited"},
        {101, "ten kilometres moved"},
        {301, "three check-ins"},
        {1500, "a search cleared"},
        {1501, "a linked account"},
    };
    const std::string before = Holdings();
    for (const Case& claim : cases) {
        SCOPED_TRACE(claim.asks);
        EXPECT_EQ(Claim(claim.mission), eResult::MISSION_NOT_CLEARED);
        EXPECT_EQ(Holdings(), before);
    }
    // The first mission asks for the level that he holds.
    EXPECT_EQ(Claim(1), eResult::SUCCESS);
}

TEST_F(ServerMissionClaims, CheckInsPayForTheirAreasTheirCountAndTheirDistance) {
    constexpr float kNagoya[] = {35.1815F, 136.9066F};
    constexpr float kKyoto[] = {35.0116F, 135.7681F};
    EXPECT_EQ(Claim(49), eResult::MISSION_NOT_CLEARED);
    CheckIn(kNagoya[0], kNagoya[1]);
    EXPECT_EQ(Claim(49), eResult::SUCCESS);
    EXPECT_EQ(Claim(101), eResult::MISSION_NOT_CLEARED);
    EXPECT_EQ(Claim(301), eResult::MISSION_NOT_CLEARED);

    // Kyoto lies a hundred kilometres and more from Nagoya.
    CheckIn(kKyoto[0], kKyoto[1]);
    EXPECT_EQ(Claim(101), eResult::SUCCESS);
    EXPECT_EQ(Claim(301), eResult::MISSION_NOT_CLEARED);
    CheckIn(kKyoto[0], kKyoto[1]);
    EXPECT_EQ(Claim(301), eResult::SUCCESS);
}

TEST_F(ServerMissionClaims, ALimitBreakPaysForTheMissionOfLimitBreaks) {
    const RDHPlayerGet_All before = server.Send(GameServer::Player::Get_All);
    constexpr int kCommander = 1000;
    const CardParam::Ptr row = CardParam::Get(kCommander);
    ASSERT_TRUE(row);
    const int ready = CardEvolutionParam::OfRarity(row->m_Rarity)->m_LvRequire;
    // The commanders that the missions before it ask for, one of them at the level where its limit may break, and
    // the key that breaks it.
    std::vector<int> cards(10, kCommander), levels(10, ready);
    cards.push_back(CardParam::kLimitBreakKey);
    levels.push_back(1);
    const ManageIdsReply added = server.Send(GameServer::Debug::Add_Commanders_With_Level,
                                             {.playerId = before.player.id, .cardIds = cards, .cardLvs = levels});
    ASSERT_EQ(added.manageIds.size(), cards.size());
    EXPECT_EQ(Claim(25), eResult::MISSION_NOT_CLEARED);

    const RDHCommanderPowerup broken =
        server.Send(GameServer::Commander::Powerup, {.foodTotal = static_cast<int>(before.player.food),
                                                     .baseCommander = added.manageIds.front(),
                                                     .manageIds = {added.manageIds.back()}});
    ASSERT_EQ(broken.resultCode, eResult::SUCCESS);
    ASSERT_EQ(broken.limitbreak, 1);
    EXPECT_EQ(Claim(25), eResult::SUCCESS);
}

TEST_F(ServerMissionClaims, AOneToOneFoughtPaysForTheMissionsOfBattlesJoined) {
    namespace Psb = GameServer::Psb;
    const RDHPlayerGet_All before = server.Send(GameServer::Player::Get_All);
    // The level and the commanders that the missions of battles follow on from.
    ASSERT_EQ(server.Send(GameServer::Debug::Levelup, {.playerId = before.player.id, .level = 5}).resultCode,
              eResult::SUCCESS);
    ASSERT_EQ(server
                  .Send(GameServer::Debug::Add_Commanders,
                        {.playerId = before.player.id, .cardIds = std::vector<int>(10, 1000)})
                  .resultCode,
              eResult::SUCCESS);
    constexpr int kBattleJoined = 31, kOneToOneJoined = 42;
    for (const int mission : {kBattleJoined, kOneToOneJoined})
        EXPECT_EQ(Claim(mission), eResult::MISSION_NOT_CLEARED) << mission;

    // Against the computer, which takes up the challenge when nobody comes, and played to its end by the clock.
    const int lobby = server.Send(Psb::Info).regulation.at(0).regulation_id;
    ASSERT_EQ(server.Send(Psb::Enter, {.deckIds = {0}, .regulationId = lobby}).resultCode, eResult::SUCCESS);
    RDHPsbMatch match;
    for (int poll = 0; poll < 20 && match.fieldId == 0; ++poll) {
        match = server.Send(Psb::Match);
        clock += 1;
        server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", clock));
    }
    ASSERT_EQ(match.resultCode, eResult::SUCCESS);
    bool over = false;
    for (int turn = 0; turn < 80 && !over; ++turn) {
        const RDHBattleGetturninfo now = server.Send(Psb::Now, {.fieldId = match.fieldId});
        over = now.resultCode == eResult::BATTLE_FIELD_CLOSED;
        clock += std::max(1, static_cast<int>((now.next_turn_date - now.serverTime).TotalSeconds()) + 1);
        server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", clock));
    }
    ASSERT_TRUE(over);
    ASSERT_EQ(server.Send(Psb::Getresult).resultCode, eResult::SUCCESS);
    for (const int mission : {kBattleJoined, kOneToOneJoined}) EXPECT_EQ(Claim(mission), eResult::SUCCESS) << mission;
}

}  // namespace
}  // namespace tw
