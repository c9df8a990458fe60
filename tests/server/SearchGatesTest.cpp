#include <fmt/format.h>
#include <gmock/gmock.h>

#include <functional>
#include <regex>

#include "game/api/CommanderApi.h"
#include "game/api/DebugApi.h"
#include "game/api/LocationApi.h"
#include "game/api/MissionApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/SearchApi.h"
#include "server/ServerProcess.h"
#include "support/MasterData.h"

namespace tw {
namespace {

using GameServer::eResult;
namespace Search = GameServer::Search;

constexpr int64_t kWednesdayMorning = 1798592400;  ///< 10:00 in Japan, Wednesday the 30th of December 2026.
constexpr int kOneDay = 86400;
constexpr int kOneHour = 3600;

ExpeditionBody Expedition(int search, int deck = 0) {
    return {.startData = {.search_id = search, .deck_id = deck}};
}

/// Lords of a server whose clock stands where each test puts it, from a Wednesday morning in the winter's period.
class ServerSearchGates : public testing::Test {
protected:
    ServerSearchGates() {
        LoadMasterData();
        StandAt(0);
    }

    /// Stands the clock that many seconds after the Wednesday morning.
    void StandAt(int64_t seconds) {
        server.Test("clock", fmt::format(R"({{"atSeconds": {}}})", kWednesdayMorning + seconds));
    }
    eResult Start(int search, int deck = 0) { return server.Send(Search::Start, Expedition(search, deck)).resultCode; }
    int Self() { return server.Send(GameServer::Player::Get_All).player.id; }
    /// Sends the first deck through every stage of the search, each a success, and takes what it found.
    RDHSearchGet_Reward Clear(int search) {
        RDHSearchGet_Reward reward;
        ClearInto(search, reward);
        return reward;
    }
    void ClearInto(int search, RDHSearchGet_Reward& reward) {
        ASSERT_EQ(Start(search), eResult::SUCCESS);
        for (int stage = 1; stage <= 5; ++stage) {
            if (stage > 1) {
                ASSERT_EQ(server.Send(Search::Proceed, Expedition(search)).resultCode, eResult::SUCCESS);
            }
            ASSERT_EQ(server
                          .Send(GameServer::Debug::Search_Skip,
                                {.playerId = Self(), .forceResult = 1, .startData = Expedition(search).startData})
                          .resultCode,
                      eResult::SUCCESS);
        }
        reward = server.Send(Search::Get_Reward, Expedition(search));
        ASSERT_EQ(reward.rewardData.count, 5);
    }
    /// What a start may change: the lord's record, his decks and his searches, without the clock.
    std::string Record() {
        std::string state;
        for (const char* path :
             {"player/get_all", "commander/getdeck", "search/get_status_list", "search/get_histories"}) {
            const httplib::Result reply = server.Post(path, "0");
            state += std::string(path) + " " + (reply ? reply->body : "no reply") + "\n";
        }
        return std::regex_replace(state, std::regex("\"serverTime\":\"[^\"]*\""), "");
    }

    ServerProcess server;
};

TEST_F(ServerSearchGates, EachGateOfTheTableRefusesTheLordWhoFailsItAndAdmitsTheOneWhoMeetsIt) {
    struct Case {
        const char* gate;
        int search;
        std::function<void()> fail;
        std::function<void()> meet;
    };
    const auto at = [this](int64_t seconds) { return [this, seconds] { StandAt(seconds); }; };
    const auto claim = [this](std::vector<int> missions) {
        return [this, missions] {
            for (const int mission : missions) {
                ASSERT_EQ(server.Send(GameServer::Mission::Clear, {.missionId = mission}).resultCode, eResult::SUCCESS);
            }
        };
    };
    const Case cases[] = {
        {"the patrol cleared first", 25, at(0), [this] { Clear(24); }},
        {"the storehouses' mission accomplished first", 26, at(0), claim({1, 12})},
        {"the patrol and the highway cleared first", 30, [this] { Clear(24); }, [this] { Clear(25); }},
        {"a check-in at Nagoya", 27, at(0),
         [this] {
             const RDHLocationCheckin checkin =
                 server.Send(GameServer::Location::Checkin, {.lat = 35.1815F, .lng = 136.9066F});
             ASSERT_EQ(checkin.areaId, 19);
         }},
        {"Saturdays and Sundays: on a Wednesday, then a Saturday", 28, at(0), at(3 * kOneDay)},
        {"Saturdays and Sundays: on a Monday, then a Sunday", 28, at(5 * kOneDay), at(4 * kOneDay)},
        {"the evening window: at 19:00 sharp, then a second later", 29, at(9 * kOneHour), at(9 * kOneHour + 1)},
        {"the evening window: at 23:00 sharp, then at 22:00", 29, at(13 * kOneHour), at(12 * kOneHour)},
        {"the winter's period: on the first of February, then inside it", 1000, at(33 * kOneDay), at(0)},
        {"the winter's period: on the last of November, then inside it", 1000, at(-30 * kOneDay), at(0)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.gate);
        server.SignUpNewLord("新参者");
        test.fail();
        const std::string before = Record();
        EXPECT_EQ(Start(test.search), eResult::SEARCH_AREA_NOT_EXIST);
        EXPECT_EQ(Record(), before) << "a refusal changes nothing";
        test.meet();
        EXPECT_EQ(Start(test.search), eResult::SUCCESS);
        StandAt(0);
    }
}

TEST_F(ServerSearchGates, AFreshLordBeginsOnlyTheSearchesOpenToEveryone) {
    server.SignUpNewLord("新参者");
    for (const int closed : {31, 30, 27, 26, 25, 32}) {
        EXPECT_EQ(Start(closed), eResult::SEARCH_AREA_NOT_EXIST) << closed;
    }
    EXPECT_EQ(Start(24), eResult::SUCCESS);
}

// The day begins at the login past the tutorial at which the search stood on offer, as the town that opens after it
// lists the search, whenever the lord first starts it; a later login does not move it. A lord still in the tutorial
// at his logins begins it at his first start.
TEST_F(ServerSearchGates, ASearchOnOfferForADayIsOfferedFromTheLoginThatFoundItOpenAndNeverAgainOnceTheDayIsOut) {
    constexpr int kCourier = 1001;
    server.Test("tutorial", R"({"play": 0})");
    const std::string uuid = server.SignUpNewLord("新参者");
    const auto startAndCallBack = [this](int64_t at) {
        StandAt(at);
        const eResult started = Start(kCourier);
        if (started == eResult::SUCCESS) {
            EXPECT_EQ(server.Send(Search::Abort, Expedition(kCourier)).resultCode, eResult::SUCCESS);
        }
        return started;
    };
    StandAt(2 * kOneHour);
    server.LogIn(uuid);
    EXPECT_EQ(startAndCallBack(2 * kOneHour + 1), eResult::SUCCESS);
    EXPECT_EQ(startAndCallBack(kOneDay - 1), eResult::SUCCESS);
    const std::string before = Record();
    EXPECT_EQ(startAndCallBack(kOneDay), eResult::SEARCH_AREA_NOT_EXIST) << "a day after the first login";
    EXPECT_EQ(Record(), before);
    EXPECT_EQ(startAndCallBack(9 * kOneDay), eResult::SEARCH_AREA_NOT_EXIST);

    // Another lord's day is his own, from his own login, and a lord who puts off his first start gains nothing.
    StandAt(9 * kOneDay);
    server.SignUpNewLord("後続");
    EXPECT_EQ(startAndCallBack(10 * kOneDay - 1), eResult::SUCCESS);
    EXPECT_EQ(startAndCallBack(10 * kOneDay), eResult::SEARCH_AREA_NOT_EXIST);

    server.Test("tutorial", R"({"play": 1})");
    StandAt(20 * kOneDay);
    server.SignUpNewLord("見習い");
    EXPECT_EQ(startAndCallBack(20 * kOneDay + kOneHour), eResult::SUCCESS);
    EXPECT_EQ(startAndCallBack(21 * kOneDay + kOneHour - 1), eResult::SUCCESS);
    EXPECT_EQ(startAndCallBack(21 * kOneDay + kOneHour), eResult::SEARCH_AREA_NOT_EXIST);
}

TEST_F(ServerSearchGates, OneDeckGoesOnASearchAtATime) {
    server.LogInStocked();
    const RDHCommanderGetdeck decks = server.Send(GameServer::Commander::Getdeck);
    ASSERT_TRUE(!decks.decks.empty() && decks.decks.front());
    const std::vector<int> first = decks.decks.front()->manageIds;
    ASSERT_GE(first.size(), 2U);
    ASSERT_EQ(server
                  .Send(GameServer::Commander::Setdeck,
                        {.deckId = 0, .deck = {.id = 0, .name = "先", .manageIds = {first[0]}}})
                  .resultCode,
              eResult::SUCCESS);
    ASSERT_EQ(server
                  .Send(GameServer::Commander::Setdeck,
                        {.deckId = 1, .deck = {.id = 1, .name = "後", .manageIds = {first[1]}}})
                  .resultCode,
              eResult::SUCCESS);
    ASSERT_EQ(Start(24, 0), eResult::SUCCESS);
    const std::string before = Record();
    EXPECT_EQ(Start(24, 1), eResult::SEARCH_DECK_USING_IN_SEARCH);
    EXPECT_EQ(Record(), before);
    EXPECT_EQ(Start(1000, 1), eResult::SUCCESS);
    // Once the first deck has come home, the search takes another.
    ASSERT_EQ(server.Send(Search::Abort, Expedition(24, 0)).resultCode, eResult::SUCCESS);
    ASSERT_EQ(server.Send(Search::Abort, Expedition(1000, 1)).resultCode, eResult::SUCCESS);
    EXPECT_EQ(Start(24, 1), eResult::SUCCESS);
}

TEST_F(ServerSearchGates, ASearchWhoseLimitedMissionHasNoTriesLeftWaitsForMoreTries) {
    constexpr int kGoldMine = 30;
    constexpr int kGoldMineMission = 900002;  ///< Three tries a day to clear the gold mine, and two more to buy.
    server.LogInStocked();
    Clear(24);
    Clear(25);
    const auto report = [this](const RDHSearchGet_Reward& cleared) {
        return server.Send(
            GameServer::Mission::Decrease_Challenge_Num,
            {.missionId = kGoldMineMission, .endAt = cleared.serverTime.ToString("yyyy-MM-dd HH:mm:ss")});
    };
    // The device reports the try of its first clear; the server has taken it already.
    const RDHMissionDecrease_Challenge_Num reported = report(Clear(kGoldMine));
    EXPECT_EQ(reported.resultCode, eResult::SUCCESS);
    EXPECT_EQ(reported.challengeNum, 2);
    // A device that reports none of its next two clears, made within a second, uses their tries all the same.
    Clear(kGoldMine);
    Clear(kGoldMine);
    const std::string before = Record();
    EXPECT_EQ(Start(kGoldMine), eResult::CHALLENG_NUM_SHORTAGE);
    EXPECT_EQ(Record(), before);
    ASSERT_EQ(server.Send(GameServer::Mission::Increase_Challenge_Num, {.missionId = kGoldMineMission}).resultCode,
              eResult::SUCCESS);
    EXPECT_EQ(Start(kGoldMine), eResult::SUCCESS);
}

/// A lord of a live server, whose draws are the server's own, on the mountain temple: its stages after the first
/// succeed 60, 70, 70 and 60 times in a hundred.
TEST(ServerSearchDraws, AStageThatFailedStaysFailedAndOneThatSucceededStaysSoHoweverItIsAsked) {
    LoadMasterData();
    ServerProcess server(false);
    server.SignUpNewLord("参詣者");
    for (const int mission : {1, 12}) {
        ASSERT_EQ(server.Send(GameServer::Mission::Clear, {.missionId = mission}).resultCode, eResult::SUCCESS);
    }
    constexpr int kTemple = 26;
    constexpr int kAsked = 16;
    const ExpeditionBody temple = Expedition(kTemple);
    ASSERT_EQ(server.Send(Search::Start, temple).resultCode, eResult::SUCCESS);
    // On the way, a due stage is asked first by a request that is refused when it failed; on the last stage, by one
    // that is refused either way. Whatever it drew, every later request reads the same.
    for (int stage = 1;; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(server.Send(Search::Skip, temple).resultCode, eResult::SUCCESS);
        const eResult first = server.Send(Search::Proceed, temple).resultCode;
        if (first == eResult::SUCCESS) {
            ASSERT_LT(stage, 5);
            continue;
        }
        ASSERT_THAT(first, testing::AnyOf(eResult::SEARCH_FAILED, eResult::SEARCH_DEPTH_MAX));
        const bool failed = first == eResult::SEARCH_FAILED;
        for (int again = 0; again < kAsked; ++again) {
            EXPECT_EQ(server.Send(Search::Proceed, temple).resultCode, first);
            // A revival is refused after a success, and would be paid for and made after a failure.
            if (!failed) {
                EXPECT_EQ(server.Send(Search::Cont, temple).resultCode, eResult::SEARCH_SUCCEEDED);
            }
        }
        EXPECT_EQ(server.Send(Search::Get_Status, temple).resultData.result_status, failed ? 0 : 1);
        EXPECT_EQ(server.Send(Search::Proceed, temple).resultCode, first);
        break;
    }
}

}  // namespace
}  // namespace tw
