/*
 * Checks the rules behind a take from the present box without opening its window: sorting the
 * reply for many presents into taken and failed, applying a reply to the player's data, and
 * building the receipt with its sums, lines and count limits. The fixture loads a fresh lord and
 * sets level 1; the tests then set starting amounts on the shared player data and compare them
 * after the call. The fields of a reply differ in meaning: zeni is an amount to add, while
 * limitedRyo and unlimitedRyo together are the new total of gems.
 */
#include <gmock/gmock.h>

#include "game/data/CardManager.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/LevelParam.h"
#include "game/present/PresentApply.h"
#include "game/present/PresentReceipt.h"
#include "support/FreshLord.h"

namespace tw {
namespace {

using Kind = GameServer::ePresentKind;

constexpr int kCommander = 1000001;

PresentPtr MakePresent(int id, Kind kind, int amount, int itemId = 0) {
    return std::make_shared<RDHTypes::PresentBox>(
        RDHTypes::PresentBox{.id = id, .kind = kind, .itemId = itemId, .amount = amount});
}

class Presents : public testing::Test {
protected:
    Presents() {
        LoadFreshLord();
        // CoinCap reads the row of level 1, so the two must change together.
        Player().level = 1;
    }
    static PlayerDataManager& Player() { return UserDataManager::Instance().GetPlayerDataManager(); }
    static int CoinCap() { return LevelParam::Get(1)->trade_max; }
};

TEST(TakeMany, SortsTheTakenFromTheMissingAndTheRefusedInListOrder) {
    const PresentList list = {MakePresent(7, Kind::ZENI, 10), MakePresent(8, Kind::FOOD, 10),
                              MakePresent(9, Kind::RYO, 10)};
    RDHPresent_BoxTake_Many reply;
    // The results are keyed by the present's id as text. 8 has no entry and 9 has a code other
    // than SUCCESS, so each way of failing occurs once.
    reply.results = {{"7", GameServer::eResult::SUCCESS}, {"9", static_cast<GameServer::eResult>(252)}};
    const TakeManyOutcome outcome = SortTakeMany(list, reply);
    EXPECT_THAT(outcome.accepted, testing::ElementsAre(list[0]));
    // Missing ids come first, then the failed ones with their codes. A comma and a space follow
    // each entry, even the last of its group.
    EXPECT_EQ(outcome.detail, "Not found key\n8, \nFailed result code\n(9:252), \n");

    // A refused take carries no map: nothing was taken, and every entry is named.
    const TakeManyOutcome refused = SortTakeMany(list, RDHPresent_BoxTake_Many{});
    EXPECT_TRUE(refused.accepted.empty());
    EXPECT_EQ(refused.detail, "Not found key\n7, 8, 9, \n");
}

TEST(TakeMany, LongDetailsBreakBeforeEveryTwentyFifthCharacter) {
    // 60 characters split into 25, 25 and 10, and the short last part ends in a line break as
    // well.
    const std::string text(60, 'x');
    EXPECT_EQ(BreakEvery(text, 25),
              std::string(25, 'x') + "\n" + std::string(25, 'x') + "\n" + std::string(10, 'x') + "\n");
    // Characters, not bytes.
    EXPECT_EQ(BreakEvery("あいう", 2), "あい\nう\n");
}

TEST_F(Presents, ASingleTakeAddsAmountsAndTakesTotals) {
    // With five coins of room left, the 100 of the reply would overshoot the cap by 95.
    Player().zeni = CoinCap() - 5;
    Player().ryo = 10;
    RDHPresent_BoxTake reply;
    reply.zeni = 100;
    reply.limitedRyo = 40;
    reply.unlimitedRyo = 2;
    reply.battlePoint = 77;
    ApplyPresentTake(UserDataManager::Instance(), Kind::ZENI, reply);
    EXPECT_EQ(Player().zeni, CoinCap()) << "coin stops at the level's cap";
    EXPECT_EQ(Player().ryo, 10) << "a coin present leaves the gems alone";

    ApplyPresentTake(UserDataManager::Instance(), Kind::RYO, reply);
    // 40 + 2 replaces the 10 held before; adding it would have given 52.
    EXPECT_EQ(Player().ryo, 42);
    ApplyPresentTake(UserDataManager::Instance(), Kind::BATTLE_POINT, reply);
    EXPECT_EQ(Player().battlePoint, 77);

    reply.lv = 3;
    reply.totalExp = 900;
    // These gems are added to those held, unlike the totals above: 42 + 5 = 47.
    reply.lvupRyo = 5;
    ApplyPresentTake(UserDataManager::Instance(), Kind::EXP, reply);
    EXPECT_EQ(Player().level, 3);
    EXPECT_EQ(Player().exp, 900);
    EXPECT_EQ(Player().ryo, 47) << "the gems of the levels gained are the device's to add";

    const int before = Player().battlePoint;
    // The reply now differs from the 77 held, so a kind that wrongly wrote the battle points would
    // show.
    reply.battlePoint = 1;
    ApplyPresentTake(UserDataManager::Instance(), Kind::ITEM, reply);
    ApplyPresentTake(UserDataManager::Instance(), Kind::OTHER, reply);
    EXPECT_EQ(Player().battlePoint, before) << "items and other kinds change nothing here";
}

TEST_F(Presents, ATakeOfManyAppliesOnlyWhatItBrought) {
    Player().zeni = 100;
    Player().kome = 100;
    Player().ryo = 10;
    Player().friendPoint = 3;
    RDHPresent_BoxTake_Many reply;
    reply.zeni = 50;
    reply.limitedRyo = 20;
    reply.lvupRyo = 1;
    // The commander arrives as a card with a manageId of its own, so the number of cards grows by
    // one.
    reply.commanders.push_back({.manageId = 501, .cardId = kCommander, .level = 1});
    const int cards = UserDataManager::Instance().GetCardManager().GetCardNum();
    ApplyPresentTakeMany(UserDataManager::Instance(), reply);
    EXPECT_EQ(Player().zeni, 150);
    EXPECT_EQ(Player().kome, 100);
    // The total of 20 replaces the 10, and the gem for the level gained comes on top: 20 + 1 = 21.
    EXPECT_EQ(Player().ryo, 21);
    EXPECT_EQ(Player().friendPoint, 3) << "a total of 0 is no total";
    EXPECT_EQ(UserDataManager::Instance().GetCardManager().GetCardNum(), cards + 1);
}

TEST_F(Presents, TheReceiptSumsCurrenciesAndMergesTheLinesOfOneCommander) {
    const Receipt coins =
        BuildReceipt({MakePresent(1, Kind::ZENI, 40), MakePresent(2, Kind::ZENI, 30), MakePresent(3, Kind::ZENI, 40)},
                     nullptr, nullptr);
    EXPECT_EQ(coins.params.Sum(eReceiptRow::eZeni), 110);
    // Count gives the rows in use, not the presents: three coin presents fill one row.
    EXPECT_EQ(coins.params.Count(), 1);
    EXPECT_EQ(CountSeconds(coins.params), 2.0f);
    EXPECT_EQ(coins.params.hougyokuLimit, -1) << "no reply, no totals";

    const Receipt cards =
        BuildReceipt({MakePresent(1, Kind::COMMANDER, 1, kCommander), MakePresent(2, Kind::COMMANDER, 2, kCommander)},
                     nullptr, nullptr);
    ASSERT_EQ(cards.texts.size(), 1U);
    ASSERT_EQ(cards.texts[0].lines.size(), 1U);
    // The amounts are summed, 1 + 2 = 3. Counting the presents would give 2.
    EXPECT_EQ(cards.texts[0].lines[0].count, 3);
    EXPECT_THAT(LineText(ReceiptTextPage::eType::eCommanders, cards.texts[0].lines[0]), testing::EndsWith(" x3"));

    EXPECT_TRUE(BuildReceipt({MakePresent(1, Kind::OTHER, 1)}, nullptr, nullptr).IsEmpty());
    // An id without a building row still gets its page, which then shows the number in place of a
    // name.
    const Receipt missing = BuildReceipt({MakePresent(1, Kind::BUILDING, 1, 987654)}, nullptr, nullptr);
    ASSERT_EQ(missing.images.size(), 1U);
    EXPECT_EQ(missing.images[0].name, "ID = 987654");
}

TEST_F(Presents, TheCountStopsAtTheTotalAndTheCap) {
    // The player data keeps its amounts from before the take, because the count starts from them.
    Player().ryo = 100;
    Player().zeni = CoinCap() - 10;
    RDHPresent_BoxTake reply;
    reply.limitedRyo = 120;  // less than the 100 + 50 that the presents name
    const Receipt receipt =
        BuildReceipt({MakePresent(1, Kind::RYO, 50), MakePresent(2, Kind::ZENI, 500)}, &reply, nullptr);
    const ReceiptCount gems = CountOf(eReceiptRow::eHougyoku, receipt.params, Player());
    EXPECT_EQ(gems.from, 100);
    EXPECT_EQ(gems.to, 120);
    // The present would carry the coins 490 past the cap, so the count ends at the cap instead.
    EXPECT_EQ(CountOf(eReceiptRow::eZeni, receipt.params, Player()).to, CoinCap());
}

TEST_F(Presents, TheLimitIsThirtyOneDaysWithoutOneAndNonePastFiftyYears) {
    RDHTypes::PresentBox present{.title = "贈り物", .kind = Kind::ZENI, .amount = 1};
    // No expireAt is set yet, so the limit follows from createdAt: 31 days after 1 March 9:05 is 1
    // April 9:05. The hour is written without a leading zero, the minute with one.
    present.createdAt = DateTime(2027, 3, 1, 9, 5, 0);
    EXPECT_THAT(LimitText(present), testing::HasSubstr("2027/4/1 9:05"));
    // 365 * 60 is 21900 days, a little under sixty years and so still past the fifty.
    present.expireAt = present.createdAt + TimeSpan::FromDays(365.0 * 60);
    EXPECT_EQ(LimitText(present), "受取期限 なし");
}

TEST_F(Presents, RemovingTakesTheVeryEntriesOutOfTheList) {
    // The first two presents are equal in every field, so only their pointers tell them apart.
    // Matching by id would remove both and leave one entry instead of two.
    PresentList list = {MakePresent(1, Kind::ZENI, 1), MakePresent(1, Kind::ZENI, 1), MakePresent(2, Kind::FOOD, 1)};
    const PresentList taken = {list[1]};
    RemovePresents(list, taken);
    ASSERT_EQ(list.size(), 2U);
    EXPECT_NE(list[0], taken[0]);
    EXPECT_NE(list[1], taken[0]);
}

}  // namespace
}  // namespace tw
