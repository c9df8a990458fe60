#include <algorithm>
#include <chrono>
#include <cstdint>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "game/api/CommanderApi.h"
#include "game/api/DebugApi.h"
#include "game/api/FriendApi.h"
#include "game/api/LocalBattleApi.h"
#include "game/api/LocationApi.h"
#include "game/api/MailApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/RankingApi.h"
#include "game/api/SearchApi.h"
#include "game/api/TownApi.h"
#include "game/master/TownRecord.h"
#include "game/master/cpu_battle_list.h"
#include "platform/Crypto.h"
#include "server/ServerProcess.h"
#include "support/MasterData.h"

namespace tw {
namespace {

namespace Friend = GameServer::Friend;

class ServerWorld : public testing::Test {
protected:
    ServerWorld() {
        EXPECT_EQ(server.Send(GameServer::Player::Signup, {.name = "真田信繁", .uuid = uuid}).resultCode,
                  GameServer::eResult::SUCCESS);
        LogIn();
    }

    void LogIn() {
        ASSERT_EQ(server.Send(GameServer::Player::Login, {.uuid = uuid}).resultCode, GameServer::eResult::SUCCESS);
    }

    /// Another lord of the world, one who writes letters: the letter lists take ids below 10 for the administration.
    int Lord() {
        const CandidatesReply candidates = server.Send(Friend::Get_Candidates);
        const auto writer =
            std::ranges::find_if(candidates.candidates, [](const auto& row) { return row->playerId >= 10; });
        EXPECT_NE(writer, candidates.candidates.end());
        return writer == candidates.candidates.end() ? 0 : (*writer)->playerId;
    }

    /// The relation with a player as the session's ally list tells it; None when the list has no row of him.
    GameServer::eFriendState StateWith(int playerId) {
        for (const auto& row : server.Send(Friend::Get_List).friendships) {
            if (row->playerId == playerId) return row->state;
        }
        return GameServer::eFriendState::None;
    }

    const std::string uuid = Crypto::NewGuid();
    ServerProcess server;
};

TEST_F(ServerWorld, AnAllyIsMadeVisitedLikedAndWrittenToAndStaysAfterARestart) {
    using GameServer::eFriendState;
    using GameServer::eResult;
    const int lord = Lord();
    ASSERT_EQ(server.Send(Friend::Propose, {.playerId = lord}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(Friend::Propose, {.playerId = lord}).resultCode,
              eResult::FRIENDSHIP_STATE_PREVIOUSLY_PROPOSING);
    // The lord answers a while later, thanks his new ally with a like and a letter, and calls him to the field
    // battles that take entries, each in a letter of its own.
    EXPECT_EQ(StateWith(lord), eFriendState::Proposing);
    server.Test("clock", R"({"offsetSeconds": 600})");
    ASSERT_EQ(StateWith(lord), eFriendState::Accepted);
    const RDHMailGet_List inbox = server.Send(GameServer::Mail::Get_List, {.limit = 10});
    ASSERT_GE(inbox.mails.size(), 2U);
    for (const auto& mail : inbox.mails) EXPECT_EQ(mail->playerId, lord);
    EXPECT_EQ(inbox.mailCount, std::ssize(inbox.mails));
    EXPECT_LT(server.Send(GameServer::Mail::Get, {.mailId = inbox.mails.back()->id}).battleFieldId, 1);
    EXPECT_EQ(server.Send(GameServer::Like::Get_List, {.limit = 10}).likes.at(0)->playerId, lord);

    const RDHTownVisit visit = server.Send(GameServer::Town::Visit, {.playerId = lord, .townCd = 0});
    ASSERT_EQ(visit.resultCode, eResult::SUCCESS);
    EXPECT_FALSE(visit.gridData.empty());
    EXPECT_GT(visit.commanderId, 0);
    EXPECT_FALSE(visit.isLiked);

    const FriendPointReply liked = server.Send(GameServer::Like::Send, {.playerId = lord, .townCd = 0});
    ASSERT_EQ(liked.resultCode, eResult::SUCCESS);
    EXPECT_GT(liked.gainedFriendPoint, 0);
    EXPECT_EQ(server.Send(GameServer::Like::Send, {.playerId = lord, .townCd = 0}).resultCode,
              eResult::LIKE_ALREADY_SENT);
    EXPECT_TRUE(server.Send(GameServer::Town::Visit, {.playerId = lord, .townCd = 0}).isLiked);

    ASSERT_EQ(server.Send(GameServer::Mail::Send, {.playerId = lord, .body = "桶狭間にて待つ", .battleFieldId = -1})
                  .resultCode,
              eResult::SUCCESS);
    const RDHMailSend_List sent = server.Send(GameServer::Mail::Send_List, {.limit = 10});
    ASSERT_EQ(sent.mails.size(), 1U);
    EXPECT_EQ(sent.mails[0]->playerId, lord);
    EXPECT_EQ(server.Send(GameServer::Mail::Send_Info, {.playerId = lord, .mailId = sent.mails[0]->id}).body,
              "桶狭間にて待つ");

    server.KillAndRestart();
    LogIn();
    const RDHFriendGet_List allies = server.Send(Friend::Get_List);
    const auto ally = std::ranges::find(allies.friendships, lord, [](const auto& row) { return row->playerId; });
    ASSERT_NE(ally, allies.friendships.end());
    EXPECT_EQ((*ally)->state, eFriendState::Accepted);
    EXPECT_TRUE((*ally)->HasHelperDeck());

    ASSERT_EQ(server.Send(Friend::Cancel, {.playerId = lord}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(GameServer::Mail::Send, {.playerId = lord, .body = "再び", .battleFieldId = -1}).resultCode,
              eResult::MAIL_DESTINATION_NOT_FRIEND);
    EXPECT_EQ(StateWith(lord), eFriendState::None);
}

TEST_F(ServerWorld, TwoPlayersSeeTheirAllianceFromBothSidesAndLikesAreReportedAtLogin) {
    using GameServer::eFriendState;
    using GameServer::eResult;
    const std::string other = Crypto::NewGuid();
    const int otherId = server.Send(GameServer::Player::Signup, {.name = "上杉謙信", .uuid = other}).playerId;
    ASSERT_EQ(server.Send(Friend::Propose, {.playerId = otherId}).resultCode, eResult::SUCCESS);
    const int self = server.Send(GameServer::Player::Get_All).player.id;
    ASSERT_EQ(StateWith(otherId), eFriendState::Proposing);

    ASSERT_EQ(server.Send(GameServer::Player::Login, {.uuid = other}).resultCode, eResult::SUCCESS);
    ASSERT_EQ(StateWith(self), eFriendState::Proposed);
    EXPECT_EQ(server.Send(Friend::Withdraw, {.playerId = self}).resultCode, eResult::FRIENDSHIP_NOT_FOUND);
    ASSERT_EQ(server.Send(Friend::Accept, {.playerId = self}).resultCode, eResult::SUCCESS);

    LogIn();
    ASSERT_EQ(StateWith(otherId), eFriendState::Accepted);
    ASSERT_EQ(server.Send(GameServer::Like::Send, {.playerId = otherId, .townCd = 0}).resultCode, eResult::SUCCESS);
    // An ally's help with a building and in a battle that took his unit along pays him, and no one else.
    LoadMasterData();
    const auto helped = cpu_battle_list::Where([](const CpuBattleRow& row) {
                            return row.m_reinforce && row.m_Type == cpu_battle_list::CPU_Normal && row.m_LvMin <= 1;
                        }).at(0);
    const int stranger = Lord();
    ASSERT_EQ(server.Send(GameServer::Coop_Building::Build, {.playerId = otherId}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(GameServer::Coop_Building::Build, {.playerId = stranger}).resultCode,
              eResult::FRIEND_NOT_FOUND);
    for (const int helper : {stranger, otherId}) {
        ASSERT_EQ(
            server.Send(GameServer::Local_Battle::Start, {.battleId = helped->m_ID, .helperId = helper}).resultCode,
            eResult::SUCCESS);
        server.Test("clock", helper == stranger ? R"({"offsetSeconds": 660})" : R"({"offsetSeconds": 720})");
        EXPECT_EQ(server.Send(GameServer::Local_Battle::Set_Support_Bonus, {.playerId = helper}).resultCode,
                  helper == stranger ? eResult::FRIEND_NOT_FOUND : eResult::SUCCESS);
    }
    const RDHPlayerLogin liked = server.Send(GameServer::Player::Login, {.uuid = other});
    ASSERT_TRUE(liked.socialBonus);
    EXPECT_EQ(liked.socialBonus->likeCnt, 1);
    EXPECT_EQ(liked.socialBonus->buildCnt, 1);
    EXPECT_EQ(liked.socialBonus->supportCnt, 1);
    EXPECT_GT(liked.socialBonus->buildFriendPt, 0);
    EXPECT_GT(liked.socialBonus->supportFriendPt, 0);
    EXPECT_FALSE(server.Send(GameServer::Player::Login, {.uuid = other}).socialBonus);
    const RDHLikeGet_List likes = server.Send(GameServer::Like::Get_List, {.limit = 10});
    ASSERT_EQ(likes.likes.size(), 1U);
    EXPECT_EQ(likes.likes[0]->playerId, self);
}

// The developers' accept of every waiting proposal answers each as the lord's own accept would: both sides become
// allies, and each new ally's specialities are told as his accept tells them, without those that an earlier ally
// already brought.
TEST_F(ServerWorld, TheForcedAcceptAnswersEveryWaitingProposalAsTheLordWould) {
    using GameServer::eFriendState;
    using GameServer::eResult;
    using testing::Contains;
    using testing::Not;
    const int self = server.Send(GameServer::Player::Get_All).player.id;
    const std::vector<std::vector<int>> held = {{901, 902}, {902, 903}};
    std::vector<std::string> devices;
    std::vector<int> lords;
    for (const std::vector<int>& specialities : held) {
        devices.push_back(Crypto::NewGuid());
        lords.push_back(server.Send(GameServer::Player::Signup, {.name = "国人衆", .uuid = devices.back()}).playerId);
        ASSERT_EQ(server.Send(GameServer::Player::Login, {.uuid = devices.back()}).resultCode, eResult::SUCCESS);
        ASSERT_EQ(
            server.Send(GameServer::Debug::Put_Specialities, {.playerId = lords.back(), .specialityIds = specialities})
                .resultCode,
            eResult::SUCCESS);
        ASSERT_EQ(server.Send(Friend::Propose, {.playerId = self}).resultCode, eResult::SUCCESS);
    }
    LogIn();
    // The lords of the world apply to a new player too; theirs have lower ids and come first.
    const RDHFriendGet_List before = server.Send(Friend::Get_List);
    const auto waiting =
        std::ranges::count_if(before.friendships, [](const auto& row) { return row->state == eFriendState::Proposed; });
    ASSERT_GE(waiting, 2);

    const RDHDebugForce_Friend_Accept forced = server.Send(GameServer::Debug::Force_Friend_Accept, {.playerId = self});
    ASSERT_EQ(forced.resultCode, eResult::SUCCESS);
    ASSERT_EQ(std::ssize(forced.addedFriendSpecialityIds), waiting);
    const std::vector<int>& first = forced.addedFriendSpecialityIds[waiting - 2];
    const std::vector<int>& second = forced.addedFriendSpecialityIds[waiting - 1];
    EXPECT_THAT(first, Contains(901));
    EXPECT_THAT(first, Contains(902));
    EXPECT_THAT(second, Contains(903));
    EXPECT_THAT(second, Not(Contains(902))) << "the first new ally brought it";
    for (const int lord : lords) EXPECT_EQ(StateWith(lord), eFriendState::Accepted);
    EXPECT_TRUE(
        server.Send(GameServer::Debug::Force_Friend_Accept, {.playerId = self}).addedFriendSpecialityIds.empty())
        << "nothing waits any more";
    ASSERT_EQ(server.Send(GameServer::Player::Login, {.uuid = devices[1]}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(StateWith(self), eFriendState::Accepted) << "the proposer keeps the alliance too";
}

// The ally list counts accepted allies against the limit (10 at the first level), and so does the server: a
// proposal that waits holds no place, and an acceptance checks the limit on both sides.
TEST_F(ServerWorld, OnlyAcceptedAlliesCountAgainstTheLimit) {
    using GameServer::eResult;
    const int self = server.Send(GameServer::Player::Get_All).player.id;
    std::vector<std::string> devices;
    std::vector<int> lords;
    for (int i = 0; i < 11; ++i) {
        devices.push_back(Crypto::NewGuid());
        lords.push_back(server.Send(GameServer::Player::Signup, {.name = "国人衆", .uuid = devices.back()}).playerId);
    }
    // Nine allies, and a proposal out to the tenth lord.
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(server.Send(GameServer::Player::Login, {.uuid = devices[i]}).resultCode, eResult::SUCCESS);
        ASSERT_EQ(server.Send(Friend::Propose, {.playerId = self}).resultCode, eResult::SUCCESS);
    }
    LogIn();
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(server.Send(Friend::Accept, {.playerId = lords[i]}).resultCode, eResult::SUCCESS);
    ASSERT_EQ(server.Send(Friend::Propose, {.playerId = lords[10]}).resultCode, eResult::SUCCESS);

    // 9/10 with a proposal out still takes the tenth ally, and then the limit holds either way.
    EXPECT_EQ(server.Send(Friend::Accept, {.playerId = lords[9]}).resultCode, eResult::SUCCESS);
    const int other = Lord();
    EXPECT_EQ(server.Send(Friend::Propose, {.playerId = other}).resultCode, eResult::FRIENDSHIP_MAX_COUNT_EXCEEDED);
    ASSERT_EQ(server.Send(GameServer::Player::Login, {.uuid = devices[10]}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(Friend::Accept, {.playerId = self}).resultCode,
              eResult::FRIENDSHIP_TARGET_MAX_COUNT_EXCEEDED);
    EXPECT_EQ(StateWith(self), GameServer::eFriendState::Proposed) << "the refused proposal still waits";
}

// A lord's town reaches the server when his device sends it, at his login and when he saves a town; a visit shows it
// as it was last sent, never a copy from before.
TEST_F(ServerWorld, AVisitShowsTheTownAsItsOwnerLastSentIt) {
    using GameServer::eResult;
    const std::string other = Crypto::NewGuid();
    const int otherId = server.Send(GameServer::Player::Signup, {.name = "上杉謙信", .uuid = other}).playerId;
    TownRecord town = TownRecord::InitialTown();
    const auto visitedBuildings = [&] {
        LogIn();
        const std::optional<TownRecord> seen =
            TownRecord::Decode(server.Send(GameServer::Town::Visit, {.playerId = otherId, .townCd = 0}).gridData);
        return seen ? seen->buildings.size() : 0U;
    };
    const auto farm = [&] {
        BuildingDataStructure farm = town.buildings.back();
        farm.gridX += 3;
        town.buildings.push_back(farm);
    };

    ASSERT_EQ(visitedBuildings(), town.buildings.size());
    ASSERT_EQ(server.Send(GameServer::Player::Login, {.uuid = other}).resultCode, eResult::SUCCESS);
    farm();
    PlayerSetAllBody all{.selectedTownCd = 1};
    all.town.push_back(RDHTypes::TownData{.name = "春日山城", .gridData = town.Encode(), .townCd = 1});
    ASSERT_EQ(server.Send(GameServer::Player::Set_All, all).resultCode, eResult::SUCCESS);
    EXPECT_EQ(visitedBuildings(), town.buildings.size());

    ASSERT_EQ(server.Send(GameServer::Player::Login, {.uuid = other}).resultCode, eResult::SUCCESS);
    farm();
    ASSERT_EQ(server
                  .Send(GameServer::Town::Save,
                        {.name = "春日山城", .gridData = town.Encode(), .townCd = 1, .selectedTownCd = 1})
                  .resultCode,
              eResult::SUCCESS);
    EXPECT_EQ(visitedBuildings(), town.buildings.size());
}

TEST_F(ServerWorld, OtherLordsAreFoundByProvinceSpecialityAndBuilding) {
    const std::shared_ptr<RDHTypes::Friendship> lord = server.Send(Friend::Get_Candidates).candidates.at(0);
    const CandidatesReply byLocation = server.Send(Friend::Search_By_Location, {.location = lord->location});
    ASSERT_FALSE(byLocation.candidates.empty());
    EXPECT_EQ(byLocation.candidates[0]->location, lord->location);
    const CandidatesReply bySpeciality =
        server.Send(Friend::Search_By_Speciality, {.specialityId = lord->location + 1});
    EXPECT_FALSE(bySpeciality.candidates.empty());

    const RDHTownVisit town = server.Send(GameServer::Town::Visit, {.playerId = lord->playerId, .townCd = 0});
    const std::optional<TownRecord> record = TownRecord::Decode(town.gridData);
    ASSERT_TRUE(record && !record->buildings.empty());
    const RDHFriendSearch_By_Building byBuilding =
        server.Send(Friend::Search_By_Building, {.buildingId = record->buildings[0].buildingID});
    ASSERT_FALSE(byBuilding.candidates.empty());
    EXPECT_FALSE(byBuilding.candidates[0]->specialityIds.empty());
    EXPECT_EQ(server.Send(Friend::Search, {.playerId = 999999}).resultCode, GameServer::eResult::FRIEND_NOT_FOUND);
}

// The searches read their lords through the store's indexes and answer as a reading of every lord in turn would:
// the first ten by id who qualify, leaving out the player and, but for the search by building, his allies.
TEST_F(ServerWorld, TheSearchesFindTheFirstLordsByIdWhoQualify) {
    using GameServer::eResult;
    constexpr int kRare = 977;  // No lord of the world holds it.
    const int self = server.Send(GameServer::Player::Get_All).player.id;
    std::vector<int> holders;
    int ally = 0;
    for (int made = 0; made < 13; ++made) {
        const std::string device = Crypto::NewGuid();
        const int lord = server.Send(GameServer::Player::Signup, {.name = "国人衆", .uuid = device}).playerId;
        ASSERT_EQ(server.Send(GameServer::Player::Login, {.uuid = device}).resultCode, eResult::SUCCESS);
        if (made == 4) continue;  // A lord between the holders who holds nothing of it.
        ASSERT_EQ(
            server.Send(GameServer::Debug::Put_Specialities, {.playerId = lord, .specialityIds = {kRare}}).resultCode,
            eResult::SUCCESS);
        if (made == 1) {
            ally = lord;
            ASSERT_EQ(server.Send(Friend::Propose, {.playerId = self}).resultCode, eResult::SUCCESS);
            continue;
        }
        holders.push_back(lord);
    }
    LogIn();
    ASSERT_EQ(server.Send(Friend::Accept, {.playerId = ally}).resultCode, eResult::SUCCESS);
    const auto ids = [](const auto& candidates) {
        std::vector<int> found;
        for (const auto& row : candidates) found.push_back(row->playerId);
        return found;
    };
    holders.resize(10);
    EXPECT_EQ(ids(server.Send(Friend::Search_By_Speciality, {.specialityId = kRare}).candidates), holders);
    EXPECT_TRUE(server.Send(Friend::Search_By_Speciality, {.specialityId = kRare + 1}).candidates.empty());

    // Every lord of the world stands on the first building of the first town.
    const int first = TownRecord::InitialTown().buildings.at(0).buildingID;
    const std::vector<int> byBuilding = ids(server.Send(Friend::Search_By_Building, {.buildingId = first}).candidates);
    ASSERT_EQ(byBuilding.size(), 10U);
    EXPECT_TRUE(std::ranges::is_sorted(byBuilding));
    EXPECT_EQ(std::ranges::find(byBuilding, self), byBuilding.end());

    // The candidates are lords within thirty levels of the player's with whom he has nothing open, by id.
    const CandidatesReply candidates = server.Send(Friend::Get_Candidates);
    ASSERT_EQ(candidates.candidates.size(), 10U);
    EXPECT_TRUE(std::ranges::is_sorted(ids(candidates.candidates)));
    for (const auto& row : candidates.candidates) {
        EXPECT_LE(row->level, 31);
        EXPECT_EQ(StateWith(row->playerId), GameServer::eFriendState::None);
    }
}

TEST_F(ServerWorld, ACheckInWaitsItsIntervalAndItsTokenPaysOnce) {
    using GameServer::eResult;
    // The speciality comes once a day of Japan's: the clock stands at the next noon there and moves from it, so that
    // only the moves meant to reach the next day cross a midnight, whenever the test runs.
    constexpr std::int64_t kDay = 86'400, kNoonInJapanAsUtc = 3 * 3'600;
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::int64_t noon = (now - kNoonInJapanAsUtc) / kDay * kDay + kDay + kNoonInJapanAsUtc;
    const auto standAt = [&](std::int64_t secondsAfterNoon) {
        server.Test("clock", fmt::format(R"({{"atSeconds": {}}})", noon + secondsAfterNoon));
    };
    standAt(0);
    const PositionBody kyoto{.lat = 35.0116F, .lng = 135.7681F};
    const RDHLocationGet_Area area = server.Send(GameServer::Location::Get_Area, kyoto);
    ASSERT_EQ(area.resultCode, eResult::SUCCESS);
    EXPECT_FALSE(area.areaName.empty());

    const RDHLocationCheckin checkin = server.Send(GameServer::Location::Checkin, kyoto);
    ASSERT_EQ(checkin.resultCode, eResult::SUCCESS);
    EXPECT_EQ(checkin.areaId, area.areaId);
    ASSERT_FALSE(checkin.specialityIds.empty());
    // Uji tea opens the tea field, once.
    EXPECT_EQ(checkin.buildingIds, std::vector<int>{304001});
    // Sent again at once, as after a lost answer, the check-in is answered as the first; after anything else it must
    // wait its interval.
    EXPECT_EQ(server.Send(GameServer::Location::Checkin, kyoto).sns_otp, checkin.sns_otp);
    EXPECT_EQ(server.Send(GameServer::Location::Get_Area, kyoto).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(GameServer::Location::Checkin, kyoto).resultCode, eResult::CHECKIN_INTERVAL);

    EXPECT_EQ(server.Send(GameServer::Location::Post, {.sns_otp = "guess"}).resultCode, eResult::INVALID_PARAMETERS);
    const FriendPointReply posted = server.Send(GameServer::Location::Post, {.sns_otp = checkin.sns_otp});
    EXPECT_EQ(posted.resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(GameServer::Location::Post, {.sns_otp = checkin.sns_otp}).friendPoint, posted.friendPoint);
    EXPECT_EQ(server.Send(GameServer::Location::Get_Area, kyoto).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(GameServer::Location::Post, {.sns_otp = checkin.sns_otp}).resultCode,
              eResult::INVALID_PARAMETERS);

    // After the interval the same place takes a check-in again, without its speciality until the next day.
    standAt(200);
    const RDHLocationCheckin again = server.Send(GameServer::Location::Checkin, kyoto);
    ASSERT_EQ(again.resultCode, eResult::SUCCESS);
    EXPECT_TRUE(again.specialityIds.empty());
    EXPECT_GT(again.zeni, 0);
    standAt(90000);
    const RDHLocationCheckin nextDay = server.Send(GameServer::Location::Checkin, kyoto);
    ASSERT_EQ(nextDay.resultCode, eResult::SUCCESS);
    EXPECT_EQ(nextDay.specialityIds, checkin.specialityIds);
    EXPECT_TRUE(nextDay.buildingIds.empty());

    standAt(97200);
    const RDHLocationCheckin later = server.Send(GameServer::Location::Checkin, {.lat = 34.6937F, .lng = 135.5023F});
    ASSERT_EQ(later.resultCode, eResult::SUCCESS);
    EXPECT_GT(later.movement, 30'000);
    EXPECT_LT(later.movement, 60'000);
    EXPECT_EQ(later.totalMovement, later.movement);

    const RDHPlayerGet_All all = server.Send(GameServer::Player::Get_All);
    const RDHLocationGetrecords records = server.Send(GameServer::Location::Getrecords, {.playerId = all.player.id});
    EXPECT_FALSE(records.records.empty());
}

TEST_F(ServerWorld, RankingsArePagedAndPlaceThePlayer) {
    const RDHRankingGet_Daily_Like_Ranking first =
        server.Send(GameServer::Ranking::Get_Daily_Like_Ranking, {.limit = 5});
    ASSERT_EQ(first.resultCode, GameServer::eResult::SUCCESS);
    ASSERT_EQ(first.rankings.size(), 5U);
    EXPECT_EQ(first.rankings[0].rank, 1);
    EXPECT_GE(first.rankings[0].like, first.rankings[4].like);
    EXPECT_GT(first.rank, 0);
    const RDHRankingGet_Daily_Like_Ranking second =
        server.Send(GameServer::Ranking::Get_Daily_Like_Ranking, {.limit = 5, .offset = 5});
    ASSERT_FALSE(second.rankings.empty());
    EXPECT_EQ(second.rankings[0].rank, 6);
}

// A like a day from one ally for long enough: the liked lord keeps the newest hundred of them, newest first.
TEST_F(ServerWorld, ALordKeepsTheNewestHundredLikesThatHeReceived) {
    const LoginBody liked = server.Stock();
    server.LogIn(liked.uuid);
    const int likedId = server.Send(GameServer::Player::Get_All).player.id;
    server.SignUpNewLord("毎日の客");
    for (int day = 0; day <= 100; ++day) {
        server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", day * 86'400));
        ASSERT_EQ(server.Send(GameServer::Like::Send, {.playerId = likedId, .townCd = 0}).resultCode,
                  GameServer::eResult::SUCCESS);
    }
    server.LogIn(liked.uuid);
    const auto likes = server.Send(GameServer::Like::Get_List, {}).likes;
    ASSERT_EQ(likes.size(), 100U);
    EXPECT_GT(likes.front()->createdAt, likes.back()->createdAt);
    EXPECT_EQ(server.Send(GameServer::Like::Get_List, {.limit = 10, .offset = 99}).likes.size(), 1U);
}

// The game shows "圏外" from the thousandth place on: a lord further down is told that place, and no page is read past
// it, however many lords the world holds.
TEST_F(ServerWorld, ARankingTellsItsFirstThousandPlacesAndNoFurther) {
    server.Test("lords", R"({"count": 1100})");
    server.SignUpNewLord("最後の城主");
    namespace Ranking = GameServer::Ranking;
    EXPECT_EQ(server.Send(Ranking::Get_Daily_Visitor_Ranking, {.limit = 5}).rank, 1000);
    EXPECT_EQ(server.Send(Ranking::Get_Daily_Battle_Ranking, {.type = 1, .limit = 5}).rank, 1000);
    const auto last = server.Send(Ranking::Get_Daily_Visitor_Ranking, {.limit = 100, .offset = 995}).rankings;
    ASSERT_EQ(last.size(), 5U);
    EXPECT_EQ(last.back().rank, 1000);
    EXPECT_TRUE(server.Send(Ranking::Get_Daily_Visitor_Ranking, {.limit = 100, .offset = 1000}).rankings.empty());
}

// The lists of other lords show each by the lord of his first town, as a visit to that town shows him, and an ally's
// row lends that lord's town skill: the ranking's page and the search read them apart from the town's own record.
TEST_F(ServerWorld, ListsShowALordByTheLordOfHisFirstTownAsHisTownShowsHim) {
    const int lord = Lord();
    const RDHTownVisit town = server.Send(GameServer::Town::Visit, {.playerId = lord, .townCd = 1});
    ASSERT_EQ(town.resultCode, GameServer::eResult::SUCCESS);
    ASSERT_GT(town.commanderId, 0);
    ASSERT_NE(town.commanderLevel, town.commanderId);
    const auto sameLord = [&](const RDHTypes::PlayerProfile& shown) {
        EXPECT_EQ(shown.playerId, lord);
        EXPECT_EQ(shown.commanderId, town.commanderId);
        EXPECT_EQ(shown.commanderLevel, town.commanderLevel);
        EXPECT_EQ(shown.commanderArousal, town.commanderArousal);
        EXPECT_EQ(shown.commanderBreakCount, town.commanderBreakCount);
        EXPECT_EQ(shown.p_commanderBreakCount, town.p_commanderBreakCount);
        EXPECT_EQ(shown.sp_commanderBreakCount, town.sp_commanderBreakCount);
        EXPECT_EQ(shown.level, town.level);
        EXPECT_FALSE(shown.name.empty());
    };

    const RDHFriendSearch found = server.Send(Friend::Search, {.playerId = lord});
    ASSERT_TRUE(found.friendships);
    sameLord(*found.friendships);
    EXPECT_EQ(found.friendships->town_commanderId, town.commanderId);
    EXPECT_EQ(found.friendships->town_commanderLevel, town.commanderLevel);
    EXPECT_TRUE(found.friendships->HasHelperDeck());
    EXPECT_EQ(found.friendships->deck_levels.size(), found.friendships->deck_ids.size());

    const auto page = server.Send(GameServer::Ranking::Get_Daily_Visitor_Ranking, {.limit = 100}).rankings;
    const auto row = std::ranges::find(page, lord, [](const auto& ranked) { return ranked.playerId; });
    ASSERT_NE(row, page.end());
    sameLord(*row);
}

// A series' ranking lists the lords who cleared it, the fewest turns first, each by his best; the lords of the world
// who never cleared it, and other series, stay off it.
TEST_F(ServerWorld, ASeriesRankingListsItsClearsByTheFewestTurns) {
    using GameServer::eResult;
    namespace Local = GameServer::Local_Battle;
    const auto ranking = [&](int series) {
        return server.Send(GameServer::Ranking::Get_Consecutive_Battle_Turn_Ranking,
                           {.consecutiveBattleID = series, .offset = 0, .limit = 100});
    };
    // A clear counts once the series' battles were begun in order, each played to its end.
    LoadMasterData();
    const auto battles = cpu_battle_list::GetConsecutiveBattleList(3);
    int minutes = 0;
    const auto clear = [&](int turn) {
        for (const auto& battle : battles) {
            EXPECT_EQ(server.Send(Local::Start, {.battleId = battle->m_ID}).resultCode, eResult::SUCCESS);
            server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", 60 * ++minutes));
        }
        return server.Send(Local::Clear_All_Consecutive, {.turn = turn, .consecutiveBattleId = 3}).resultCode;
    };
    const int self = server.Send(GameServer::Player::Get_All).player.id;
    ASSERT_EQ(clear(12), eResult::SUCCESS);
    ASSERT_EQ(clear(9), eResult::SUCCESS);
    ASSERT_EQ(clear(14), eResult::SUCCESS);
    const RDHRankingGet_Consecutive_Battle_Turn_Ranking alone = ranking(3);
    ASSERT_EQ(alone.resultCode, eResult::SUCCESS);
    ASSERT_EQ(alone.rankings.size(), 1U);
    EXPECT_EQ(alone.rankings[0].playerId, self);
    EXPECT_EQ(alone.rankings[0].turn, 9);
    EXPECT_EQ(alone.rank, 1);
    EXPECT_EQ(alone.turn, 9);

    // A second lord clears it in fewer turns and stands first; the first lord's own place follows.
    const std::string other = Crypto::NewGuid();
    ASSERT_EQ(server.Send(GameServer::Player::Signup, {.name = "毛利輝元", .uuid = other}).resultCode,
              eResult::SUCCESS);
    ASSERT_EQ(server.Send(GameServer::Player::Login, {.uuid = other}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(ranking(3).turn, 0) << "no result of his own yet";
    EXPECT_EQ(ranking(3).rank, 0);
    ASSERT_EQ(clear(7), eResult::SUCCESS);
    LogIn();
    const RDHRankingGet_Consecutive_Battle_Turn_Ranking both = ranking(3);
    ASSERT_EQ(both.rankings.size(), 2U);
    EXPECT_EQ(both.rankings[0].turn, 7);
    EXPECT_EQ(both.rankings[0].rank, 1);
    EXPECT_EQ(both.rankings[1].playerId, self);
    EXPECT_EQ(both.rankings[1].rank, 2);
    EXPECT_EQ(both.rank, 2);
    EXPECT_EQ(both.turn, 9);
    EXPECT_TRUE(ranking(4).rankings.empty());
}

TEST_F(ServerWorld, AnExpeditionGoesDeeperOrOnAndBringsItsFindsHome) {
    using GameServer::eResult;
    namespace Search = GameServer::Search;
    const int self = server.Send(GameServer::Player::Get_All).player.id;
    const ExpeditionBody expedition{.startData = {.search_id = 24, .deck_id = 0}};
    EXPECT_EQ(server.Send(Search::Start, {.startData = {.search_id = 3, .deck_id = 0}}).resultCode,
              eResult::SEARCH_AREA_NOT_EXIST)
        << "the search table has no such search";
    const auto settle = [&](int outcome) {
        return server.Send(GameServer::Debug::Search_Skip,
                           {.playerId = self, .forceResult = outcome, .startData = expedition.startData});
    };

    const RDHSearchStart started = server.Send(Search::Start, expedition);
    ASSERT_EQ(started.resultCode, eResult::SUCCESS);
    EXPECT_EQ(started.startResult.count, 1);
    const TimeSpan away = started.startResult.return_time - server.Send(GameServer::Player::Get_All).serverTime;
    EXPECT_TRUE(away > TimeSpan(0, 9, 50) && away <= TimeSpan(0, 10, 0))
        << "the patrol's first route takes ten minutes";
    EXPECT_EQ(server.Send(Search::Start, expedition).resultCode, eResult::SEARCH_DECK_USING_IN_SEARCH);
    EXPECT_EQ(server.Send(Search::Get_Status, expedition).resultCode, eResult::SEARCH_NOT_FINISHED);
    EXPECT_EQ(server.Send(GameServer::Commander::Getdeckstatus).status.at(0), eDeckStatus::OnSearch);

    // The time passes by the driver's clock, and a failed stage is tried again for gems.
    server.Test("clock", R"({"offsetSeconds": 3600})");
    const RDHSearchGet_Status first = server.Send(Search::Get_Status, expedition);
    ASSERT_EQ(first.resultCode, eResult::SUCCESS);
    EXPECT_EQ(first.resultData.count, 1);
    if (first.resultData.result_status == 0) {
        ASSERT_EQ(server.Send(Search::Cont, expedition).resultCode, eResult::SUCCESS);
        ASSERT_EQ(settle(1).resultData.result_status, 1);
    }
    for (int stage = 2; stage <= 5; ++stage) {
        const RDHSearchStart next = server.Send(Search::Proceed, expedition);
        ASSERT_EQ(next.resultCode, eResult::SUCCESS);
        EXPECT_EQ(next.startResult.count, stage);
        EXPECT_EQ(settle(1).resultData.count, stage);
    }
    EXPECT_EQ(server.Send(Search::Proceed, expedition).resultCode, eResult::SEARCH_DEPTH_MAX);
    const RDHSearchGet_Reward reward = server.Send(Search::Get_Reward, expedition);
    ASSERT_EQ(reward.resultCode, eResult::SUCCESS);
    EXPECT_GT(reward.rewardData.zeni, 0);
    EXPECT_EQ(reward.rewardData.count, 5);
    const RDHSearchGet_Histories histories = server.Send(Search::Get_Histories);
    ASSERT_EQ(histories.histories.size(), 1U);
    EXPECT_EQ(histories.histories[0].depth, 5);
    EXPECT_TRUE(server.Send(Search::Get_Status_List).searchs.empty());

    // Turning back after a failure loses the finds.
    ASSERT_EQ(server.Send(Search::Start, expedition).resultCode, eResult::SUCCESS);
    settle(1);
    ASSERT_EQ(server.Send(Search::Proceed, expedition).resultCode, eResult::SUCCESS);
    settle(2);
    EXPECT_EQ(server.Send(Search::Proceed, expedition).resultCode, eResult::SEARCH_FAILED);
    ASSERT_EQ(server.Send(Search::Retire, expedition).resultCode, eResult::SUCCESS);
    EXPECT_TRUE(server.Send(Search::Get_Status_List).searchs.empty()) << "a retired deck is free again";
    EXPECT_EQ(server.Send(Search::Get_Reward, expedition).resultCode, eResult::SEARCH_NOT_EXIST);

    // A deck may come home after any route that went well, and is paid once.
    ASSERT_EQ(server.Send(Search::Start, expedition).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(Search::Get_Reward, expedition).resultCode, eResult::SEARCH_NOT_FINISHED);
    settle(1);
    const RDHSearchGet_Reward early = server.Send(Search::Get_Reward, expedition);
    ASSERT_EQ(early.resultCode, eResult::SUCCESS);
    EXPECT_EQ(early.rewardData.count, 1);
    EXPECT_GT(early.rewardData.zeni, 0);
    EXPECT_EQ(server.Send(Search::Get_Reward, expedition).rewardData.zeni, early.rewardData.zeni) << "sent again";
    EXPECT_TRUE(server.Send(Search::Get_Status_List).searchs.empty());
    EXPECT_EQ(server.Send(Search::Get_Reward, expedition).resultCode, eResult::SEARCH_NOT_EXIST);
}

// The server keeps a run through a kill in each of its states: on its way, back with its outcome told, failed and
// revived, and paid; each answer after the kill is the one before it.
TEST_F(ServerWorld, AnExpeditionOutlivesAKillOfTheServerInEachState) {
    using GameServer::eResult;
    namespace Search = GameServer::Search;
    const int self = server.Send(GameServer::Player::Get_All).player.id;
    const ExpeditionBody expedition{.startData = {.search_id = 24, .deck_id = 0}};
    const auto killAndComeBack = [&] {
        server.KillAndRestart();
        LogIn();
        // The driver's clock is an offset that the new process must be told again.
        server.Test("clock", R"({"offsetSeconds": 3600})");
    };
    const auto listed = [&] {
        const RDHSearchGet_Status_List list = server.Send(Search::Get_Status_List);
        EXPECT_EQ(list.searchs.size(), 1U);
        return list.searchs.empty() ? RDHTypes::SearchScheduleData{} : list.searchs[0];
    };

    const RDHSearchStart started = server.Send(Search::Start, expedition);
    ASSERT_EQ(started.resultCode, eResult::SUCCESS);
    server.KillAndRestart();
    LogIn();
    const RDHTypes::SearchScheduleData away = listed();
    EXPECT_EQ(away.search_id, 24);
    EXPECT_EQ(away.count, 1);
    EXPECT_EQ(away.return_time, started.startResult.return_time);
    EXPECT_EQ(server.Send(Search::Get_Status, expedition).resultCode, eResult::SEARCH_NOT_FINISHED);
    EXPECT_EQ(server.Send(GameServer::Commander::Getdeckstatus).status.at(0), eDeckStatus::OnSearch);

    // Back: the outcome is decided once and told again after the kill.
    server.Test("clock", R"({"offsetSeconds": 3600})");
    const RDHSearchGet_Status told = server.Send(Search::Get_Status, expedition);
    ASSERT_EQ(told.resultCode, eResult::SUCCESS);
    ASSERT_EQ(told.resultData.result_status, 1) << "the patrol's first route always gets through";
    killAndComeBack();
    const RDHSearchGet_Status again = server.Send(Search::Get_Status, expedition);
    ASSERT_EQ(again.resultCode, eResult::SUCCESS);
    EXPECT_EQ(again.resultData.result_status, 1);
    EXPECT_EQ(again.resultData.count, 1);

    // The next route fails, and the failure outlives the kill; a revival does too.
    ASSERT_EQ(server.Send(Search::Proceed, expedition).resultCode, eResult::SUCCESS);
    const int route = listed().count;
    ASSERT_EQ(server
                  .Send(GameServer::Debug::Search_Skip,
                        {.playerId = self, .forceResult = 2, .startData = expedition.startData})
                  .resultData.result_status,
              0);
    killAndComeBack();
    EXPECT_EQ(server.Send(Search::Get_Status, expedition).resultData.result_status, 0);
    EXPECT_EQ(server.Send(Search::Proceed, expedition).resultCode, eResult::SEARCH_FAILED);
    ASSERT_EQ(server.Send(Search::Cont, expedition).resultCode, eResult::SUCCESS);
    killAndComeBack();
    EXPECT_EQ(listed().count, route) << "the revived route runs again";

    // Paid once, and gone after the kill.
    ASSERT_EQ(server
                  .Send(GameServer::Debug::Search_Skip,
                        {.playerId = self, .forceResult = 1, .startData = expedition.startData})
                  .resultData.result_status,
              1);
    const RDHSearchGet_Reward reward = server.Send(Search::Get_Reward, expedition);
    ASSERT_EQ(reward.resultCode, eResult::SUCCESS);
    // The kill lost the answer: the claim sent again is answered as the first, and pays nothing more.
    killAndComeBack();
    const std::string holdings = JsonMapper::ToJson(server.Send(GameServer::Player::Get_All).commanders);
    const RDHSearchGet_Reward resent = server.Send(Search::Get_Reward, expedition);
    EXPECT_EQ(resent.resultCode, eResult::SUCCESS);
    EXPECT_EQ(JsonMapper::ToJson(resent.rewardData), JsonMapper::ToJson(reward.rewardData));
    EXPECT_EQ(JsonMapper::ToJson(server.Send(GameServer::Player::Get_All).commanders), holdings);
    EXPECT_TRUE(server.Send(Search::Get_Status_List).searchs.empty());
    EXPECT_EQ(server.Send(Search::Get_Reward, expedition).resultCode, eResult::SEARCH_NOT_EXIST);
    EXPECT_EQ(server.Send(GameServer::Commander::Getdeckstatus).status.at(0), eDeckStatus::Free);
}

}  // namespace
}  // namespace tw
