/*
 * Checks the rules behind the friend lists by calling static functions on hand-built rows, without
 * stepping a scene. Rows are reduced to their player ids so that filtering and order can be
 * compared in one matcher. Tests that read the player's data load a lord through a fixture, and
 * the ranking tests load a small card table before they build helper figures from a row's deck.
 * The session object is shared, so the test that fills it empties it again.
 */
#include <gmock/gmock.h>

#include <fmt/format.h>

#include "game/data/GlobalData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/friends/CandidateListController.h"
#include "game/friends/FriendCastle.h"
#include "game/friends/FriendSearchListController.h"
#include "game/friends/FriendTableListController.h"
#include "game/friends/FriendTime.h"
#include "game/friends/MailSendManager.h"
#include "game/master/CardParam.h"
#include "game/master/LevelParam.h"
#include "support/FreshLord.h"
#include "support/TableText.h"

namespace tw {
namespace {

using eBalloon = FriendTableBalloonController::eDispState;
using eList = CastleList::eState;
using FriendPtr = FriendTableListController::FriendPtr;

// A fixed moment, noon on day 20000 after the epoch, keeps the expected ages independent of the
// clock of the machine.
const DateTime kNow = DateTime::UnixEpoch() + TimeSpan::FromDays(20000) + TimeSpan::FromHours(12);

// Later arguments fall back to level 1, no login time and location 0. Passing {} for the login
// means no time, which lets a test set just the location, as in Row(1, state, 1, {}, 13).
FriendPtr Row(int id, GameServer::eFriendState state, int level = 1, std::optional<DateTime> login = std::nullopt,
              int location = 0) {
    auto row = std::make_shared<RDHTypes::Friendship>();
    row->playerId = id;
    row->state = state;
    row->level = level;
    row->lastLoginAt = login;
    row->location = location;
    return row;
}

// Keeps the order of the rows, so the result can be matched for order as well as for content.
std::vector<int> Ids(const std::vector<FriendPtr>& rows) {
    std::vector<int> ids;
    for (const FriendPtr& row : rows) ids.push_back(row->playerId);
    return ids;
}

// The text uses the largest whole unit and drops the remainder: 90 minutes read as 1 hour, 30
// hours as 1 day.
TEST(FriendTime, SaysDaysHoursOrMinutesAndDashesWithoutATime) {
    const struct {
        TimeSpan ago;
        const char* text;
    } cases[] = {
        {TimeSpan::FromMinutes(59), "59分前"},
        {TimeSpan::FromMinutes(90), "1時間前"},
        {TimeSpan::FromHours(5) + TimeSpan::FromMinutes(10), "5時間前"},
        {TimeSpan::FromHours(30), "1日前"},
        {TimeSpan::FromDays(12), "12日前"},
    };
    for (const auto& each : cases) EXPECT_EQ(FriendTime::Elapsed(kNow - each.ago, kNow), each.text) << each.text;
    // A letter carries no login time: the writing screen reads "--" as an ally row does.
    EXPECT_EQ(FriendTime::Elapsed(std::nullopt, kNow), "--");
    EXPECT_EQ(MailSendManager::CreateTimeText(std::nullopt), "--");
}

TEST(FriendTable, ListsApplicationsReceivedBeforeThoseSentEachInPushedOrderAndFiltersByPrefecture) {
    using GameServer::eFriendState;
    using testing::ElementsAre;
    // Pushed order matters here. The received applications are 2 and 5 and the sent ones 1 and 4,
    // so the expected list 2, 5, 1, 4 differs from both the pushed order and the order of ids.
    const std::vector<FriendPtr> rows = {Row(1, eFriendState::Proposing, 1, {}, 13),
                                         Row(2, eFriendState::Proposed),
                                         Row(3, eFriendState::Accepted),
                                         Row(4, eFriendState::Proposing),
                                         Row(5, eFriendState::Proposed, 1, {}, 13),
                                         Row(6, eFriendState::Declined)};
    // A location of -1 switches the prefecture filter off. With 13, rows 5 and 1 remain, still
    // received before sent.
    EXPECT_THAT(Ids(FriendTableListController::DispListOf(eList::eFriendApplication, rows, -1)),
                ElementsAre(2, 5, 1, 4));
    EXPECT_THAT(Ids(FriendTableListController::DispListOf(eList::eFriendApplication, rows, 13)), ElementsAre(5, 1));
    EXPECT_THAT(Ids(FriendTableListController::DispListOf(eList::eFriendTable, rows, -1)), ElementsAre(3));
    // The search list applies no filter on the state: even the declined row stays.
    EXPECT_EQ(FriendTableListController::DispListOf(eList::eFriendSearch, rows, -1).size(), rows.size());
}

TEST(FriendTable, OrdersByLoginNewestFirstAscendingAndByLevelLowFirstAscending) {
    using GameServer::eFriendState;
    using testing::ElementsAre;
    using Kind = FriendSortWindow::eAnswer;
    using Type = FriendSortWindow::eSortType;
    // Row 3 has no login time and ranks as the oldest: last when the newest come first, first in
    // the reverse order.
    std::vector<FriendPtr> rows = {Row(1, eFriendState::Accepted, 30, kNow - TimeSpan::FromDays(2)),
                                   Row(2, eFriendState::Accepted, 10, kNow), Row(3, eFriendState::Accepted, 20)};
    FriendTableListController::SortList(rows, Kind::eSortAsc, Type::eTime);
    EXPECT_THAT(Ids(rows), ElementsAre(2, 1, 3));
    FriendTableListController::SortList(rows, Kind::eSortDesc, Type::eTime);
    EXPECT_THAT(Ids(rows), ElementsAre(3, 1, 2));
    // The same vector is sorted again and again. The levels 30, 10 and 20 are distinct, so the
    // result doesn't depend on the order left by the sort before.
    FriendTableListController::SortList(rows, Kind::eSortAsc, Type::eLevel);
    EXPECT_THAT(Ids(rows), ElementsAre(2, 3, 1));
    FriendTableListController::SortList(rows, Kind::eSortDesc, Type::eLevel);
    EXPECT_THAT(Ids(rows), ElementsAre(1, 3, 2));
    // With eNone the rows keep the order of the previous sort, which is why the expectation
    // repeats the descending one.
    FriendTableListController::SortList(rows, Kind::eNone, Type::eLevel);
    EXPECT_THAT(Ids(rows), ElementsAre(1, 3, 2));
}

class FriendBalloons : public testing::Test {
protected:
    // The lord must be loaded before a test touches PlayerData().
    FriendBalloons() { LoadFreshLord(); }
};

TEST_F(FriendBalloons, FollowTheRelationTheFavouriteAndTheAdministrationsOwnSender) {
    using GameServer::eFriendState;
    // No relation and a declined one share the same balloon.
    EXPECT_EQ(FriendTableListController::BalloonOf(*Row(20, eFriendState::None)), eBalloon::eOthers);
    EXPECT_EQ(FriendTableListController::BalloonOf(*Row(20, eFriendState::Declined)), eBalloon::eOthers);
    EXPECT_EQ(FriendTableListController::BalloonOf(*Row(20, eFriendState::Proposing)), eBalloon::eProposed);
    EXPECT_EQ(FriendTableListController::BalloonOf(*Row(20, eFriendState::Proposed)), eBalloon::eFriendApprication);
    EXPECT_EQ(FriendTableListController::BalloonOf(*Row(20, eFriendState::Accepted)), eBalloon::eFriendTable);
    // Favourites are kept by player id in the player's data, not in the row. A new row with id 20
    // and the same state therefore changes its balloon once the id is added.
    PlayerData().AddFavoriteFriend(20);
    EXPECT_EQ(FriendTableListController::BalloonOf(*Row(20, eFriendState::Accepted)), eBalloon::eFriendTableFavorite);

    // The administration's balloon is for sender 1 only; senders 2 to 9 show its picture but the usual balloon.
    RDHTypes::Mail mail;
    // One letter is changed step by step, so each expectation depends on the assignments above it;
    // the first relies on a new letter being unread.
    mail.playerId = 1;
    EXPECT_EQ(FriendTableListController::BalloonOf(mail), eBalloon::eMailReceiveAdmin);
    mail.isRead = true;
    EXPECT_EQ(FriendTableListController::BalloonOf(mail), eBalloon::eMailReceiveAdminRead);
    mail.playerId = 5;
    EXPECT_EQ(FriendTableListController::BalloonOf(mail), eBalloon::eMailReceiveRead);
    mail.isRead = false;
    EXPECT_EQ(FriendTableListController::BalloonOf(mail), eBalloon::eMailReceive);
}

TEST_F(FriendBalloons, CountAlliesAgainstTheLevelsRoomAndTheRoomBought) {
    using GameServer::eFriendState;
    // The level decides the base capacity, so it is set to the same level that the expected text
    // looks up.
    PlayerData().level = 1;
    GlobalData& session = GlobalData::GetInstance();
    session.friendList = {Row(1, eFriendState::Accepted), Row(2, eFriendState::Proposed),
                          Row(3, eFriendState::Accepted), Row(4, eFriendState::Proposing)};
    session.playerGet = std::make_shared<RDHTypes::Player>();
    session.playerGet->extraFriendCapacity = 5;
    // Two of the four rows are accepted, giving the 2 before the slash; pending applications take
    // no room. After it stands the level's friend_num plus the 5 extra places.
    EXPECT_EQ(FriendTableListController::FriendNumText(), fmt::format("2/{}", LevelParam::Get(1)->friend_num + 5));
    // The session object outlives this test, so the rows and the player are removed to keep them
    // from reaching later tests.
    session.friendList.clear();
    session.playerGet.reset();
}

TEST(FriendSearch, TakesOnlyATypedNumberAsAnId) {
    EXPECT_EQ(FriendSearchListController::ParseID("491475623"), 491475623);
    // Refused with -1 are an empty text, a trailing letter, a sign, full-width digits, a leading
    // space, and a number beyond the 2147483647 that a 32-bit int can hold.
    for (const char* text : {"", "12a", "-3", "１２", " 12", "99999999999"}) {
        EXPECT_EQ(FriendSearchListController::ParseID(text), -1) << text;
    }
}

TEST(FriendVisit, ShowsArrowsByTheVisitedRowAndKeepsTheIndexInRangeWhenARowLeaves) {
    // The first argument is the number of rows and the second the visited index, counted from 0:
    // with 3 rows, index 0 has just a next row and index 2 just a previous one.
    EXPECT_FALSE(FriendCastle::HasPrevious(1, 0));
    EXPECT_FALSE(FriendCastle::HasNext(1, 0));
    EXPECT_FALSE(FriendCastle::HasPrevious(3, 0));
    EXPECT_TRUE(FriendCastle::HasNext(3, 0));
    EXPECT_TRUE(FriendCastle::HasPrevious(3, 2));
    EXPECT_FALSE(FriendCastle::HasNext(3, 2));
    // The first row leaving leaves no row visited; an index past the remaining rows falls to their count; others
    // stay, so that the previous arrow leads to the row before the one that left.
    EXPECT_EQ(FriendCastle::IndexAfterRemoval(0, 2), -1);
    // With two rows left, the last one has index 1. Index 2 is kept rather than lowered to 1, and
    // index 3 falls to 2; from there the previous arrow leads to row 1.
    EXPECT_EQ(FriendCastle::IndexAfterRemoval(2, 2), 2);
    EXPECT_EQ(FriendCastle::IndexAfterRemoval(3, 2), 2);
    EXPECT_EQ(FriendCastle::IndexAfterRemoval(1, 2), 1);
    // After the first row of the applications left, the next arrow leads to the new first row.
    EXPECT_TRUE(FriendCastle::HasNext(2, -1));
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

TEST(FriendTable, RanksHelpersByAThousandTimesTheOrdersFigurePlusTheCastleLevel) {
    constexpr int kLeader = 1000;
    // The table has a single card whose id matches the leader below. Column 12 supplies the 1500
    // soldiers that the assertion further down confirms before the keys are compared.
    CardParam::Load(TableLine({{0, "x"}, {1, std::to_string(kLeader)}, {12, "1500"}, {13, "100"}, {30, "0"}}));
    const auto helper = [&](int level) {
        FriendPtr row = Row(level, GameServer::eFriendState::Accepted, level);
        // The leader stands in the first of six deck slots at card level 1; zeros leave the other
        // five empty. The card level is separate from the castle level, which is the row's own
        // level.
        row->deck_ids = {kLeader, 0, 0, 0, 0, 0};
        row->deck_levels = {1, 0, 0, 0, 0, 0};
        return row;
    };
    const FriendPtr high = helper(20), low = helper(10);
    const HelperUnitData highFigures(*high), lowFigures(*low);
    using Order = UnitEditListSort::eSortState;
    // Equal soldiers: the higher castle level stands first.
    ASSERT_EQ(highFigures.soldier(), 1500);
    // 1500 soldiers times 1000 plus castle level 20 gives 1500020; the lower helper gets 1500010.
    // The factor keeps the castle level a mere tie-breaker while it stays below 1000.
    EXPECT_EQ(FriendTableListController::HelperOrderKey(*high, highFigures, Order::eSoldier), 1'500'020);
    EXPECT_GT(FriendTableListController::HelperOrderKey(*high, highFigures, Order::eSoldier),
              FriendTableListController::HelperOrderKey(*low, lowFigures, Order::eSoldier));
    // The cost and the rarity weigh nothing: the castle level alone ranks.
    EXPECT_EQ(FriendTableListController::HelperOrderKey(*high, highFigures, Order::eCost), 20);
    EXPECT_EQ(FriendTableListController::HelperOrderKey(*low, lowFigures, Order::eRarity), 10);
    // Here the castle level is both the figure and the tie-breaker: 20 * 1000 + 20 = 20020.
    EXPECT_EQ(FriendTableListController::HelperOrderKey(*high, highFigures, Order::eLevel), 20 * 1000 + 20);
}

// The battle's candidates rank jobs low numbers first, where the helper list ranks them high first.
TEST(HelperCandidates, RankJobsLowFirstAndBreakTiesByTheCastleLevel) {
    constexpr int kArcher = 1000, kCavalry = 1001;
    // The two cards differ in id, name and column 30, which sets the job. Their soldier figures
    // are equal, so these can't explain a difference in the job order.
    CardParam::Load(TableLine({{0, "x"}, {1, std::to_string(kArcher)}, {12, "1500"}, {13, "100"}, {30, "0"}}) + "\n" +
                    TableLine({{0, "y"}, {1, std::to_string(kCavalry)}, {12, "1500"}, {13, "100"}, {30, "2"}}));
    const auto helper = [&](int id, int leader, int level) {
        FriendPtr row = Row(id, GameServer::eFriendState::Accepted, level);
        row->deck_ids = {leader, 0, 0, 0, 0, 0};
        row->deck_levels = {1, 0, 0, 0, 0, 0};
        return row;
    };
    // The cavalry helper gets the highest castle level, 30, on purpose: if the job didn't outweigh
    // it, he would rank above the archer at 10.
    const FriendPtr archer = helper(1, kArcher, 10), cavalry = helper(2, kCavalry, 30), twin = helper(3, kArcher, 20);
    using Order = UnitEditListSort::eSortState;
    // The figures are built afresh from the row for each key, so the card table must be loaded
    // before this is called.
    const auto key = [](const FriendPtr& row, Order order) {
        return CandidateListController::SortKey(*row, HelperUnitData(*row), order);
    };
    // Makes sure that the table really yields the cavalry job; otherwise the comparison of jobs
    // below would prove nothing.
    ASSERT_EQ(HelperUnitData(*cavalry).job(), CardParam::eJobType::eCavalry);
    EXPECT_GT(key(archer, Order::eJob), key(cavalry, Order::eJob));
    // Both lead with the same card, so castle level 20 against 10 decides.
    EXPECT_GT(key(twin, Order::eJob), key(archer, Order::eJob));
    EXPECT_EQ(key(twin, Order::eSoldier), 1500 * 1000 + 20);
    // The cost adds nothing to the key, which leaves the castle level of 30.
    EXPECT_EQ(key(cavalry, Order::eCost), 30);
}

TEST(FriendTable, ShowsTheUnitsOfThePlayersSideOrEveryUnitOfTheField) {
    // Units 11 and 13 stand on side 1 and unit 12 between them on side 2, so a filtered result
    // also shows that the field's order is kept.
    std::vector<RDHTypes::BattleUnitData> units(3);
    units[0].playerId = 11, units[0].side = GameServer::eSide{1};
    units[1].playerId = 12, units[1].side = GameServer::eSide{2};
    units[2].playerId = 13, units[2].side = GameServer::eSide{1};
    const auto ids = [](const std::vector<FriendTableListController::UnitPtr>& shown) {
        std::vector<int> out;
        for (const auto& unit : shown) out.push_back(unit->playerId);
        return out;
    };
    EXPECT_THAT(ids(FriendTableListController::BattleDispListOf(eList::eBattleFriendTable, units, 1)),
                testing::ElementsAre(11, 13));
    // The side is passed here as well but has no effect on the member list.
    EXPECT_THAT(ids(FriendTableListController::BattleDispListOf(eList::eBattleMemberTable, units, 1)),
                testing::ElementsAre(11, 12, 13));
}

}  // namespace
}  // namespace tw
