/*
 * Exercises the deck editor's model and the strength totals computed from a page of it. The Decks
 * fixture loads three commanders, opens five decks from a PlayerDataManager and a GearManager, and
 * compares the page shown as a list of management ids. Edits act on the current page alone;
 * reflectionUnitFill and Store then commit them and write them to the player, and
 * RevertUnitFilledArray goes back to that state. The DeckStrength tests need no deck object: they
 * hand a page straight to UnitEditStrength::Calc, with the town lord's skill or favoured
 * commanders as optional extras.
 */
#include "game/cards/deck/UnitEditDecks.h"

#include <gmock/gmock.h>

#include "game/cards/deck/UnitEditStrength.h"
#include "support/TableText.h"

namespace tw {
namespace {

// The two archers share job 0 but are different commanders, and the lancer has job 1. The strength
// rules compare commanders and jobs separately.
constexpr int kArcherA = 1000, kArcherB = 2000, kLancer = 3000;
constexpr int kJobColumn = 30;
constexpr int kCostMax = 40;

class Decks : public testing::Test {
protected:
    Decks() {
        std::string rows;
        for (const auto& [id, job] : {std::pair{kArcherA, 0}, {kArcherB, 0}, {kLancer, 1}}) {
            rows += TableLine({{0, "x"}, {1, std::to_string(id)}, {kJobColumn, std::to_string(job)}});
        }
        CardParam::Load(rows);
    }

    // Makes a new record on each call, so two calls with the same id give distinct objects that
    // agree only in their management id. Tests that need the very same object keep the pointer.
    CardPtr Card(int managementID, int commander = kArcherA, int cost = 4, int soldier = 101) {
        auto card = std::make_shared<CardData>();
        card->managementID = managementID;
        card->cardID = commander;
        card->cost = cost;
        card->soldier = soldier;
        return card;
    }

    /// The management ids of the current page, 0 for an empty slot.
    std::vector<int> Slots() const {
        std::vector<int> ids;
        for (const CardPtr& card : decks.CurrentPage()) ids.push_back(card ? card->managementID : 0);
        return ids;
    }

    /// Five decks, the first holding `first`.
    void Open(UnitEditDecks::Page first) {
        // The page is taken by value, so padding it to the slot count does not touch the caller's
        // copy. The other four decks are passed in empty and createDeckData pads them.
        first.resize(UnitEditDecks::kSlotNum);
        player.unitDataArray = {first, {}, {}, {}, {}};
        decks.createDeckData(player, 5, true, false, nullptr);
        decks.createDeckList(gear);
    }

    PlayerDataManager player;
    GearManager gear;
    UnitEditDecks decks;
};

// Slot 0 is the leader and slots 1 to 5 are followers. A drop on an empty follower slot lands on
// the first free follower slot, so a drop on 3 ends in 1 and a later drop on 5 ends in 2. A tap
// gives no slot and takes the first free one, the leader's included. In the loop ids 5 to 7 fill
// the last three slots and 8 is refused.
TEST_F(Decks, ATapFillsTheFirstFreeSlotAndADropNeverFillsTheLeaderSlotFromAFollower) {
    using testing::ElementsAre;
    Open({});
    decks.AddUnitData(Card(2), 3);
    EXPECT_THAT(Slots(), ElementsAre(0, 2, 0, 0, 0, 0)) << "a drop on a follower slot passes the empty leader slot";
    decks.AddUnitData(Card(1));
    EXPECT_THAT(Slots(), ElementsAre(1, 2, 0, 0, 0, 0));
    decks.AddUnitData(Card(3), 5);
    decks.AddUnitData(Card(4), 1);
    EXPECT_THAT(Slots(), ElementsAre(1, 4, 3, 0, 0, 0)) << "a drop on a filled slot replaces its card";
    for (int id = 5; id <= 8; ++id) decks.AddUnitData(Card(id));
    EXPECT_THAT(Slots(), ElementsAre(1, 4, 3, 5, 6, 7)) << "a full deck takes no more";
}

// Gear belongs to whoever leads the deck, so each way of changing slot 0 has to clear it, not only
// removal.
TEST_F(Decks, ChangingTheLeaderTakesTheGearOff) {
    const CardPtr leader = Card(1);
    Open({leader, Card(2), Card(3)});
    const auto sword = std::make_shared<GearData>();
    sword->managementID = 77;

    struct Case {
        const char* what;
        std::function<void()> edit;
    };
    const Case cases[] = {
        {"a new leader dropped on the leader", [&] { decks.AddUnitData(Card(9), 0); }},
        {"the leader swapped with a follower", [&] { decks.TradeUnitData(0, 2); }},
        {"the leader taken out", [&] { decks.RemoveUnitData(leader); }},
    };
    for (const Case& c : cases) {
        // Each case rearranges the page, so it is written back directly before the next one. The
        // gear has to be put on again as well, since the case before took it off.
        decks.CurrentPage() = {leader, Card(2), Card(3), nullptr, nullptr, nullptr};
        ASSERT_TRUE(decks.AddUnitGear(sword));
        c.edit();
        EXPECT_EQ(decks.GetGear(0), nullptr) << c.what;
    }
    // Slot 0 is emptied by hand so that the refusal does not depend on which case ran last.
    decks.CurrentPage()[0] = nullptr;
    EXPECT_FALSE(decks.AddUnitGear(sword)) << "no gear without a leader";
}

// Followers never keep a gap between them. Moving slot 2 to the empty slot 5 takes 3 out of
// 1,2,3,4, lets 4 move up and puts 3 behind it in slot 3, not in slot 5. The leader slot is exempt
// from packing: when the leader moves down, slot 0 stays empty and no follower is promoted.
TEST_F(Decks, FollowersStayPackedWhenMovedOrTakenOut) {
    using testing::ElementsAre;
    const CardPtr leader = Card(1), second = Card(3);
    Open({leader, Card(2), second, Card(4)});
    decks.TradeUnitData(2, 5);
    EXPECT_THAT(Slots(), ElementsAre(1, 2, 4, 3, 0, 0)) << "onto an empty slot the follower goes last";
    // This is a new record with id 2, not the object in the deck, so removal cannot be comparing
    // pointers.
    decks.RemoveUnitData(Card(2));
    EXPECT_THAT(Slots(), ElementsAre(1, 4, 3, 0, 0, 0)) << "found by management id; the rest move up";
    decks.TradeUnitData(0, 4);
    EXPECT_THAT(Slots(), ElementsAre(0, 4, 3, 1, 0, 0)) << "the leader onto an empty follower slot leaves the lead";
    EXPECT_EQ(decks.Check(kCostMax), UnitEditDecks::eCheck::NoLeader);
    // The leader had landed in slot 3, the first free one, although the drop was on slot 4; it is
    // taken back from there.
    decks.TradeUnitData(3, 0);
    EXPECT_THAT(Slots(), ElementsAre(1, 4, 3, 0, 0, 0));
    decks.TradeUnitData(1, 2);
    EXPECT_THAT(Slots(), ElementsAre(1, 3, 4, 0, 0, 0)) << "two filled slots swap";
}

// The limit is 40. Costs of 30 and 10 just fit, and one more point makes 41 and CostOver.
TEST_F(Decks, APageMayBeLeftOnlyWithinTheCostAndWithALeaderOnTheFirstDeck) {
    Open({Card(1, kArcherA, 30), Card(2, kArcherA, 10)});
    EXPECT_EQ(decks.Check(kCostMax), UnitEditDecks::eCheck::Ok) << "a cost equal to the limit is allowed";
    decks.AddUnitData(Card(3, kArcherA, 1));
    EXPECT_EQ(decks.Check(kCostMax), UnitEditDecks::eCheck::CostOver);

    decks.SetCurrentPage(2);
    decks.AddUnitData(Card(4, kArcherA, 50), 3);
    EXPECT_EQ(decks.Check(kCostMax), UnitEditDecks::eCheck::CostOver) << "the cost of the page shown";
    decks.Reset();
    // The first deck still costs 41 at this point, so Ok also shows that the other pages' costs
    // are left out of the check.
    EXPECT_EQ(decks.Check(kCostMax), UnitEditDecks::eCheck::Ok) << "only the first deck needs a leader";
    decks.SetCurrentPage(0);
    decks.Reset();
    EXPECT_EQ(decks.Check(kCostMax), UnitEditDecks::eCheck::NoLeader);
    // The slot now holds a record instead of a null pointer, so testing the pointer alone would
    // take it for a leader.
    decks.CurrentPage()[0] = CardData::Empty();
    EXPECT_EQ(decks.Check(kCostMax), UnitEditDecks::eCheck::NoLeader) << "a blank record is no leader";
}

TEST_F(Decks, RevertUndoesAResetOfThePageShownAndNothingElse) {
    const auto sword = std::make_shared<GearData>();
    sword->managementID = 77;
    Open({Card(1), Card(2)});
    decks.AddUnitGear(sword);
    // Committing and storing here makes cards 1 and 2 with the sword the state that the revert
    // must bring back. The later edit on page 1 is deliberately left uncommitted.
    decks.reflectionUnitFill(false);
    decks.Store(player);
    decks.SetCurrentPage(1);
    decks.AddUnitData(Card(5));
    decks.SetCurrentPage(0);

    decks.Reset();
    EXPECT_THAT(Slots(), testing::ElementsAre(0, 0, 0, 0, 0, 0));
    EXPECT_TRUE(decks.IsChanged());
    EXPECT_TRUE(decks.RevertUnitFilledArray(player));
    EXPECT_THAT(Slots(), testing::ElementsAre(1, 2, 0, 0, 0, 0));
    EXPECT_EQ(decks.GetGear(0), sword);
    EXPECT_EQ(player.unitDataArray[0][1]->managementID, 2) << "the stored page follows";
    // Page 1 still holds its uncommitted card 5, so this answer concerns the page shown and not
    // the whole set of decks.
    EXPECT_FALSE(decks.IsChanged());
    EXPECT_FALSE(decks.RevertUnitFilledArray(player)) << "nothing left to undo";
    EXPECT_EQ(decks.GetPage(1)[0]->managementID, 5) << "another page keeps its edit";
}

// Loading brings irregular pages into shape in the player's own data, and
// CreateSortieDeckCardArray then turns them into records without gaps. The gear is linked by id:
// the deck record names 77, and createDeckList finds the imported object with that id.
TEST_F(Decks, StoredDecksArePaddedAndCutAndGoToTheServerWithoutEmptySlots) {
    const auto sword = std::make_shared<GearData>();
    sword->managementID = 77;
    gear.Import(std::vector<GearPtr>{sword});
    gear.GetDeckArray() = {RDHTypes::Deck{.id = 0, .gear_manageid = 77}};
    // The first page is short and has a hole, the second has a blank leader and seven entries, and
    // the sixth lies past the five decks asked for.
    player.unitDataArray = {{Card(1), nullptr, Card(2)},
                            {CardData::Empty(), Card(3), Card(4), Card(5), Card(6), Card(7), Card(8)},
                            {},
                            {},
                            {},
                            {Card(9)}};
    decks.createDeckData(player, 5, true, false, nullptr);
    decks.createDeckList(gear);
    ASSERT_EQ(player.unitDataArray.size(), 5u) << "pages past the deck count are cut";
    EXPECT_EQ(player.unitDataArray[0].size(), 6u) << "short pages are padded";
    EXPECT_EQ(decks.GetGear(0), sword);

    const GearManager::Decks records = decks.CreateSortieDeckCardArray(player, 5);
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0]->name, "部隊0");
    EXPECT_THAT(records[0]->manageIds, testing::ElementsAre(1, 2));
    EXPECT_EQ(records[0]->gear_manageid, 77);
    EXPECT_EQ(records[1]->name, "部隊1");
    // Cutting to six slots drops id 8, and the blank leader contributes no id, which leaves 3 to
    // 7.
    EXPECT_THAT(records[1]->manageIds, testing::ElementsAre(3, 4, 5, 6, 7))
        << "the blank leader and the seventh slot go";
    EXPECT_TRUE(records[2]->manageIds.empty());
}

// Turn(true) lowers the index, so from 0 it wraps to 4. Turn(false) raises it, from 4 back to 0
// and then to 1.
TEST_F(Decks, TheNextPageIsTheLowerIndexAndWrapsRound) {
    Open({Card(1)});
    decks.Turn(true);
    EXPECT_EQ(decks.GetCurrentPage(), 4);
    decks.Turn(false);
    EXPECT_EQ(decks.GetCurrentPage(), 0);
    decks.Turn(false);
    EXPECT_EQ(decks.GetCurrentPage(), 1);
}

// Passing friend pages switches the decks to display only. The friend's card costs 99 against a
// limit of 40 and still passes Check, while committing, storing and reverting leave the player's
// pages alone.
TEST_F(Decks, AFriendsDecksAreNeverCommittedStoredOrChecked) {
    Open({Card(1)});
    const CardDecks friendPages{{Card(50, kArcherA, 99)}};
    decks.createDeckData(player, 5, true, false, &friendPages);
    EXPECT_EQ(decks.Check(kCostMax), UnitEditDecks::eCheck::Ok);
    decks.reflectionUnitFill(false);
    decks.Store(player);
    EXPECT_FALSE(decks.RevertUnitFilledArray(player));
    EXPECT_EQ(player.unitDataArray[0][0]->managementID, 1);
    EXPECT_THAT(decks.CreateSortieDeckCardArray(player, 5)[0]->manageIds, testing::ElementsAre(1))
        << "the player's own decks go to the server";
}

// The leader counts in full. A follower who is another commander adds half, rounded down, so 101
// gives 50; one who is the leader's own commander adds his value times coef, so 100 gives 80.
// Together that is 231. The same array marks the second kind by slot.
TEST(DeckStrength, FollowersAddHalfUnlessTheyAreTheLeadersOwnCommander) {
    std::string rows;
    for (const int id : {kArcherA, kArcherB, kLancer})
        rows += TableLine({{0, "x"}, {1, std::to_string(id)}, {kJobColumn, id == kLancer ? "1" : "0"}});
    CardParam::Load(rows);
    const auto card = [](int commander, int soldier) {
        auto c = std::make_shared<CardData>();
        c->managementID = soldier;
        c->cardID = commander;
        c->soldier = soldier;
        c->cost = 3;
        return c;
    };
    const float coef = 0.8f;
    UnitEditStrength alone = UnitEditStrength::Calc({card(kArcherA, 101)}, nullptr, coef);
    EXPECT_EQ(alone.value[UnitEditStrength::kSoldier], 101);
    // The card's attack was never set, so the 1 comes from the minimum and not from the card.
    EXPECT_EQ(alone.value[UnitEditStrength::kAttack], 1) << "a deck with a commander shows at least 1";

    const UnitEditStrength three =
        UnitEditStrength::Calc({card(kArcherA, 101), card(kLancer, 101), card(kArcherA, 100)}, nullptr, coef);
    EXPECT_EQ(three.value[UnitEditStrength::kSoldier], 101 + 50 + 80);
    EXPECT_EQ(three.cost, 9);
    EXPECT_FALSE(three.same[1]);
    EXPECT_TRUE(three.same[2]);
    // The flags go by slot: 0 and 2 hold archers like the leader and blink, slot 1 holds the
    // lancer, and the empty slots stay off.
    EXPECT_THAT(three.jobBlink, testing::ElementsAre(true, false, true, false, false, false));

    const UnitEditStrength empty = UnitEditStrength::Calc(UnitEditDecks::Page(6), nullptr, coef);
    EXPECT_EQ(empty.value[UnitEditStrength::kSoldier], 0) << "an empty page is not raised to 1";
    EXPECT_EQ(empty.cost, 0);
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// The skill's attack value is read in two ways. Above 1 it is a factor, so 1.2 turns 100 into 120;
// below 0 it is a change, so -0.1 gives 90. A value such as 0.5 in between has no effect.
TEST(DeckStrength, TheTownLordsSkillRaisesOrLowersAttackOfTheLeadersItConcerns) {
    CardParam::Load(TableLine({{0, "x"}, {1, std::to_string(kLancer)}, {30, "1"}}));
    auto leader = std::make_shared<CardData>();
    leader->managementID = 1;
    leader->cardID = kLancer;
    leader->attack = 100;
    leader->defence = 100;
    const UnitEditDecks::Page page{leader};
    // The target condition is a bit mask indexed by job number, and the lancer is job 1. The last
    // case sets only the archer's bit, so this leader keeps his 100.
    constexpr int kLancerBit = 1 << 1;

    struct Case {
        float attack;
        int targets;
        int expected;
    };
    for (const Case c : {Case{1.2f, kLancerBit, 120}, Case{-0.1f, kLancerBit, 90}, Case{0.5f, kLancerBit, 100},
                         Case{1.2f, 1 << 0, 100}}) {
        CityBattleSkillRow skill;
        skill.m_Attack = c.attack;
        skill.m_TargetCondition = c.targets;
        const UnitEditStrength strength = UnitEditStrength::Calc(page, nullptr, 0.8f, &skill);
        EXPECT_EQ(strength.value[UnitEditStrength::kAttack], c.expected) << c.attack << " for targets " << c.targets;
        EXPECT_EQ(strength.value[UnitEditStrength::kDefence], 100);
    }
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// Rates multiply the card's own values: 1.5 makes the attack 150 and the speed rate of 2 makes the
// agility 20. The base stays at 100, and a trend of 1 says that the value lies above it.
TEST(DeckStrength, AFavouredCommanderCountsItsRatesAndRaisesTheColour) {
    CardParam::Load(TableLine({{0, "x"}, {1, std::to_string(kLancer)}, {30, "1"}}));
    auto leader = std::make_shared<CardData>();
    leader->managementID = 1;
    leader->cardID = kLancer;
    leader->attack = 100;
    leader->agility = 10;
    auto favour = std::make_shared<SpecialBushoRow>();
    favour->m_rates = {1, 1.5f, 1, 1};
    favour->m_speedRate = 2;
    UnitEditStrength::Specials specials{};
    // The favoured rows run parallel to the slots of the page, so index 0 concerns the leader.
    specials[0] = favour;
    const UnitEditStrength strength = UnitEditStrength::Calc({leader}, nullptr, 0.8f, nullptr, specials);
    EXPECT_EQ(strength.value[UnitEditStrength::kAttack], 150);
    EXPECT_EQ(strength.base[UnitEditStrength::kAttack], 100);
    EXPECT_EQ(strength.trend[UnitEditStrength::kAttack], 1);
    EXPECT_EQ(strength.value[UnitEditStrength::kAgility], 20);
}

}  // namespace
}  // namespace tw
