/*
 * Checks the rules by which decks are sent into battle, from the choice on the strip to the
 * records handed on. Facts about each deck and the battle's entry conditions go through a
 * `SortieChoice`, which holds the chosen decks, and from there into the displayed state and the
 * entry decks, to which the helper's squad is added last. Other parts decide which helpers are
 * offered, when a matching ends, and whether a town lord's skill applies to a leader. Most rules
 * are plain functions of their arguments, with the time passed in; the record tests first load a
 * card table.
 */
#include "game/lobby/sortie/SortieRules.h"

#include <gmock/gmock.h>

#include "game/lobby/sortie/BattleUnitSelectCommanderDispController.h"
#include "game/master/BattleSkillParam.h"
#include "game/master/BattleTypes.h"
#include "game/master/CardParam.h"
#include "game/master/CitySkillParam.h"
#include "messages/sortie.h"
#include "support/TableText.h"

namespace tw::sortie {
namespace {

using testing::ElementsAre;

constexpr int kYukinaga = 1000, kNagamasa = 2000;

// Unless told otherwise, these decks share one leader. The automatic choice below still takes
// several of them, so it does not turn away duplicates.
DeckFacts Free(int cost = 10, int leader = kYukinaga) {
    return {.usable = true, .cost = cost, .leaderCardID = leader};
}

TEST(SortieChoice, TheAutomaticChoiceKeepsTheDecksChosenAndFillsOnlyTheFreePlaces) {
    std::vector<DeckFacts> decks(6, Free());
    decks[1].searching = true;
    decks[2].foughtLastCPUBattle = true;
    decks[3].battling = true;
    decks[4].usable = false;
    decks[5].foughtLastCPUBattle = true;
    SortieChoice choice;
    // Three places, one of them already held by deck 0.
    choice.Reset(10, 3, {0});
    // The 0 stands for no cost limit; read as a limit it would shut out these decks, which cost 10
    // each.
    choice.AutoSelect(decks, 0, true);
    // Deck 0 was chosen before and stays; the decks of the last battle fill the rest; away, in battle or without a
    // leader are never taken.
    EXPECT_THAT(choice.CreateSortieUnitIDArray(), ElementsAre(0, 2, 5));

    choice.Reset(10, 3, {0, 2, 5});
    choice.AutoSelect(decks, 0, true);
    EXPECT_THAT(choice.CreateSortieUnitIDArray(), ElementsAre(0, 2, 5)) << "a full choice is left alone";

    choice.Reset(10, 2, {});
    // With false the marks of the last battle have no weight: deck 0 is taken, deck 1 is away, and
    // deck 2 fills the second place, so deck 5 isn't reached.
    choice.AutoSelect(decks, 0, false);
    EXPECT_THAT(choice.CreateSortieUnitIDArray(), ElementsAre(0, 2)) << "without a last battle, in deck order";
}

TEST(SortieChoice, TheAutomaticChoiceTakesAnyCostOfOneOrMoreAsALimit) {
    const std::vector<DeckFacts> decks{Free(1000), Free(999)};
    SortieChoice choice;
    choice.Reset(10, 2);
    // The limit is inclusive: 999 fits and 1000 doesn't. Because the strip treats 999 as
    // unlimited, it would show the deck of 1000 as free although the automatic choice passes over
    // it.
    choice.AutoSelect(decks, 999, false);
    EXPECT_THAT(choice.CreateSortieUnitIDArray(), ElementsAre(1));
    EXPECT_FALSE(HasCostLimit(999)) << "while the strip shows no limit at 999";
}

TEST(SortieChoice, LeadersOfOneCommanderAreDuplicatesWhateverTheCopy) {
    const std::vector<DeckFacts> decks{Free(10, kYukinaga), Free(10, kYukinaga), Free(10, kNagamasa)};
    SortieChoice choice;
    choice.Reset(10, 3, {0});
    EXPECT_FALSE(choice.IsDuplication(0, decks)) << "a deck is no duplicate of itself";
    // Deck 1 isn't chosen itself. It counts as a duplicate because its leader is the one of deck
    // 0, which is chosen.
    EXPECT_TRUE(choice.IsDuplication(1, decks));
    EXPECT_FALSE(choice.IsDuplication(2, decks));
}

TEST(SortieState, TheStripShowsEachDeckByTheFirstRuleThatHolds) {
    struct Case {
        const char* what;
        DeckFacts deck;
        std::vector<int> chosen;
        Entry entry;
        bool swapStarting;
        eDispState expected;
    };
    // The flag has a different effect by battle: it locks the deck for a field battle, leaves it
    // free against the computer, and locks it there too once a swap starts.
    DeckFacts battling = Free();
    battling.battling = true;
    DeckFacts away = Free();
    away.searching = true;
    const Case cases[] = {
        {"a free deck", Free(), {}, {}, false, eDispState::eStandBy},
        {"a chosen deck", Free(), {1}, {}, false, eDispState::eSortie},
        {"the sortie is full", Free(), {2, 3}, {}, false, eDispState::eCantSelect},
        {"over a limit of 998", Free(999), {}, {.cost = 998}, false, eDispState::eOverCost},
        {"no limit at 999", Free(1000), {}, {.cost = 999}, false, eDispState::eStandBy},
        {"no limit at 0", Free(1000), {}, {.cost = 0}, false, eDispState::eStandBy},
        {"away on a search", away, {}, {}, false, eDispState::eSearchLock},
        {"in battle, a field battle", battling, {}, {}, false, eDispState::eBattleLock},
        {"in battle, against the computer", battling, {}, {.vsCPU = true}, false, eDispState::eStandBy},
        {"in battle, while a swap starts", battling, {}, {.vsCPU = true}, true, eDispState::eBattleLock},
        {"a one-to-one duplicate", Free(10, kYukinaga), {0}, {.single = true}, false, eDispState::eDuplication},
    };
    for (const Case& c : cases) {
        // The deck under test sits at index 1. Deck 0 has the same commander as a default deck,
        // which matters only in the one-to-one case where deck 0 is chosen. Decks 2 and 3 have
        // another leader, so choosing both fills the two places without causing a duplicate.
        std::vector<DeckFacts> decks{Free(10, kYukinaga), c.deck, Free(10, kNagamasa), Free(10, kNagamasa)};
        SortieChoice choice;
        choice.Reset(10, 2, c.chosen);
        EXPECT_EQ(SortieState(choice, decks, 1, 4, 10, c.entry, c.swapStarting), c.expected) << c.what;
    }
    SortieChoice none;
    none.Reset(10, 2);
    const std::vector<DeckFacts> decks{Free(), DeckFacts{}};
    // The numbers after the index are the slots owned and the most there can be. With 1 of 10
    // owned, index 1 is the next slot to gain; with 2 of 2 it is an owned slot that has no usable
    // deck.
    EXPECT_EQ(SortieState(none, decks, 1, 1, 10, {}, false), eDispState::eReserve) << "the slot after the owned";
    EXPECT_EQ(SortieState(none, decks, 1, 2, 2, {}, false), eDispState::eEmpty) << "every slot owned";
}

TEST(SortieState, AtSetUpAChosenDeckOverTheCostIsTakenOut) {
    const std::vector<DeckFacts> decks{Free(50), Free(10)};
    SortieChoice choice;
    choice.Reset(10, 2, {0, 1});
    bool takenOut = false;
    // Unlike `SortieState`, this call changes the choice: 50 is over 40, so deck 0 leaves it and
    // the flag reports that. Deck 1 costs 10 and stays.
    EXPECT_EQ(BattleState(choice, decks, 0, {.cost = 40}, takenOut), eDispState::eOverCost);
    EXPECT_TRUE(takenOut);
    EXPECT_THAT(choice.CreateSortieUnitIDArray(), ElementsAre(1));
    // Cleared before the second call, so that a true left from the first can't be taken for its
    // answer.
    takenOut = false;
    EXPECT_EQ(BattleState(choice, decks, 1, {.cost = 40}, takenOut), eDispState::eSortie);
    EXPECT_FALSE(takenOut);
}

TEST(SortieSwap, ADeckHeldElsewhereNeitherLeavesNorTakesAnotherOnItsPlace) {
    std::vector<DeckFacts> decks(6, Free());
    decks[2].raidLocked = true;
    decks[3].searching = true;
    decks[4].battling = true;
    // Only deck 5 lacks a leader, which matters when a swap would bring it to the first position.
    const std::vector<bool> leaders{true, true, true, true, true, false};
    // The fourth argument is the index of the raid's leading deck; -1 matches no deck.
    constexpr int kNoRaid = -1;
    EXPECT_TRUE(CanSwapDecks(decks, 0, 1, kNoRaid, leaders));
    EXPECT_TRUE(CanSwapDecks(decks, 1, 1, kNoRaid, leaders)) << "a deck dropped on itself";
    // Lifting a held deck is refused, and so is dropping a free one on it, which would move the hold.
    for (const int held : {2, 3, 4}) {
        EXPECT_FALSE(CanSwapDecks(decks, held, 1, kNoRaid, leaders)) << held;
        EXPECT_FALSE(CanSwapDecks(decks, 1, held, kNoRaid, leaders)) << held;
    }
    EXPECT_FALSE(CanSwapDecks(decks, 1, 0, 0, leaders)) << "the raid's leading deck stays where it is";
    // Deck 5 may change places with deck 1 although it has no leader, because neither of them is
    // the first deck.
    EXPECT_TRUE(CanSwapDecks(decks, 1, 5, 0, leaders));
    EXPECT_FALSE(CanSwapDecks(decks, 0, 5, kNoRaid, leaders)) << "the first deck must keep a leader";
    // Both directions are refused, since either way the leaderless deck would end up first.
    EXPECT_FALSE(CanSwapDecks(decks, 5, 0, kNoRaid, leaders));
}

TEST(SortieChoice, SPPointsTruncateTheRaisedShare) {
    EXPECT_EQ(CalcSPPoint(50, 0.5f), 75);
    // 50 raised by 0.33 is 66.5, and the fraction is cut off, not rounded.
    EXPECT_EQ(CalcSPPoint(50, 0.33f), 66);
    EXPECT_EQ(CalcSPPoint(50, 0), 50);
}

// ---- The battle helper ----

FriendPtr Ally(int playerId, int level, GameServer::eFriendState state = GameServer::eFriendState::Accepted,
               std::vector<int> deck = {kYukinaga}) {
    // The defaults describe a helper who passes the filters: accepted, and with a leader in his
    // deck.
    auto ally = std::make_shared<RDHTypes::Friendship>();
    ally->playerId = playerId;
    ally->level = level;
    ally->state = state;
    ally->deck_ids = std::move(deck);
    return ally;
}

std::vector<int> Ids(const std::vector<FriendPtr>& helpers) {
    std::vector<int> ids;
    for (const FriendPtr& helper : helpers) ids.push_back(helper->playerId);
    return ids;
}

TEST(BattleHelper, AHelperRestsFiveMinutesAfterHeHelped) {
    const DateTime now = DateTime(2026, 12, 29, 12, 0, 0);
    // The two entries lie on either side of the limit: 299 seconds is one short of five minutes,
    // while exactly five minutes is rest enough. Helper 9 has no entry and so needs no rest.
    const std::vector<GlobalData::BattleHelperData> used{{.userID = 7, .useTime = now - TimeSpan::FromSeconds(299)},
                                                         {.userID = 8, .useTime = now - TimeSpan::FromMinutes(5)}};
    EXPECT_FALSE(IsUsableHelper(used, 7, now)) << "4 minutes 59 seconds ago";
    EXPECT_TRUE(IsUsableHelper(used, 8, now)) << "exactly 5 minutes ago";
    EXPECT_TRUE(IsUsableHelper(used, 9, now));

    const auto offered = HelperCandidates({Ally(7, 10), Ally(8, 10)}, {}, used, now);
    EXPECT_THAT(Ids(offered), ElementsAre(8));
    // Filtering out the only helper would leave nobody to pick, so the rest is ignored when it
    // applies to all.
    const auto again = HelperCandidates({Ally(7, 10)}, {}, used, now);
    EXPECT_THAT(Ids(again), ElementsAre(7)) << "when everyone rests, everyone is offered";
}

TEST(BattleHelper, OnlyHelpersWithADeckAndOnlyAcceptedAlliesAreOffered) {
    using enum GameServer::eFriendState;
    // The state of friendship counts only in the second list: the proposed helper 1 passes in the
    // first, while the proposed helper 3 fails in the second. Helper 2 has a card, but not in the
    // leader's place, where the id is 0. The null entry is skipped, so the lists may have gaps.
    const auto offered = HelperCandidates({Ally(1, 5, Proposed), Ally(2, 5, None, {0, kYukinaga}), nullptr},
                                          {Ally(3, 5, Proposed), Ally(4, 5), Ally(5, 5, Accepted, {})}, {}, {});
    EXPECT_THAT(Ids(offered), ElementsAre(1, 4));
}

TEST(BattleHelper, ABattleWithoutHelperSaysWhichKindOfBattleItIs) {
    struct Case {
        bool vsCPU;
        int type, fieldID, raidID;
        GameMessage::eID text;
    };
    // The type of a one-to-one battle is 11; a united siege carries its field id and its raid id.
    const Case cases[] = {
        {true, 3, 0, 4, Msg::BattleUnitSelectCPU_Helper_NotSelect},
        {false, 1, 5, 0, Msg::BattleUnitSelectEW_Helper_NotSelect},
        {false, 1, 9, 2, Msg::BattleUnitSelectUS_Helper_NotSelect},
        {false, 11, 0, 0, Msg::BattleUnitSelectSB_Helper_NotSelect},
        {false, 1, 0, 0, Msg::BattleUnitSelectSearch_Helper_NotSelect},
    };
    // The computer case carries a raid id and still gets its own text, so that flag is looked at
    // first. Field 9 with raid 2 is a united siege, whereas field 5 without a raid is the other
    // kind of field battle. With neither, type 11 marks the one-to-one battle, and what remains is
    // a search.
    for (const Case& c : cases) {
        GlobalData::TempBattleEntryInfo entry{.vsCPU = c.vsCPU};
        // A default entry already points to a regulation, so the fields can be written through it.
        entry.regulation->type = c.type;
        entry.regulation->id = c.fieldID;
        entry.regulation->rb_id = c.raidID;
        EXPECT_EQ(NoHelperText(entry), c.text) << "field " << c.fieldID << ", raid " << c.raidID;
    }
}

TEST(BattleHelper, TheOrderRunsHighestFirstAndKeepsTies) {
    std::vector<FriendPtr> helpers{Ally(1, 20), Ally(2, 40), Ally(3, 20), Ally(4, 30)};
    // 40 and 30 come first; helpers 1 and 3 both have level 20 and keep their order. `std::sort`
    // gives no such promise for equal elements, so the sort has to be a stable one.
    SortHelpers(helpers, UnitEditListSort::eLevel);
    EXPECT_THAT(Ids(helpers), ElementsAre(2, 4, 1, 3));
}

// ---- The one-to-one matching ----

TEST(Matching, OnlyABattleWithAMapEndsTheWaitAndThePollsSlowAfterTwentySeconds) {
    using enum GameServer::eResult;
    struct Case {
        GameServer::eResult result;
        int mapID;
        eMatchOutcome expected;
    };
    const Case cases[] = {
        {PSBATTLE_MATCHING, 0, eMatchOutcome::eStillMatching},   {SUCCESS, 12, eMatchOutcome::eMade},
        {BATTLE_FIELD_CLOSED, 12, eMatchOutcome::eMade},         {SUCCESS, 0, eMatchOutcome::eStillMatching},
        {BATTLE_FIELD_CLOSED, 0, eMatchOutcome::eStillMatching}, {PSBATTLE_MATCHING_FAILED, 12, eMatchOutcome::eFailed},
        {PSBATTLE_NOT_OPEN, 12, eMatchOutcome::eRefused},
    };
    // A map id turns only SUCCESS and BATTLE_FIELD_CLOSED into a made battle; with map 0 both mean
    // waiting on. The failed and the refused case carry map 12 as well, so the result code has to
    // be judged before the map.
    for (const Case& c : cases) {
        EXPECT_EQ(MatchOutcome(c.result, c.mapID), c.expected) << static_cast<int>(c.result) << " map " << c.mapID;
    }
    EXPECT_EQ(NextMatchingSpan(0), 1.0f);
    // The argument is the time waited so far in seconds. The change comes at exactly 20, after
    // which polls are 3 seconds apart instead of 1.
    EXPECT_EQ(NextMatchingSpan(19.9f), 1.0f);
    EXPECT_EQ(NextMatchingSpan(20), 3.0f);
}

// ---- Records ----

class SortieRecords : public testing::Test {
protected:
    // The cards below are built with this id, so its row has to be in the table before the first
    // of them is made.
    SortieRecords() { CardParam::Load(TableLine({{0, "x"}, {1, std::to_string(kYukinaga)}})); }

    // Cards made here differ only in the management id, which is what the upload lists.
    static CardPtr Card(int managementID) {
        return std::make_shared<CardData>(kYukinaga, 10, CardProgress{}, managementID);
    }

    PlayerDataManager player;
};

TEST_F(SortieRecords, TheUploadNamesEachDeckAndSendsNullForAMissingOne) {
    // Three decks exist but four records are asked for, so one index lies past the end. The middle
    // deck has no cards at all, while the first ends in an empty card that must not appear among
    // its ids.
    player.unitDataArray = {{Card(11), Card(12), CardData::Empty()}, {}, {Card(31)}};
    GearManager::Decks gear(3);
    // The gear decks are matched to the card decks by index; the first two places hold no value,
    // which is uploaded as gear 0.
    gear[2] = RDHTypes::Deck{.id = 2, .gear_manageid = 77};
    const GearManager::Decks records = CreateSortieDeckCardArray(player, gear, 4);
    // The size is asserted, not just expected, because the lines below index the records and would
    // read out of bounds if it were wrong.
    ASSERT_EQ(records.size(), 4u);
    ASSERT_TRUE(records[0]);
    EXPECT_EQ(records[0]->name, "部隊0");
    EXPECT_THAT(records[0]->manageIds, ElementsAre(11, 12));
    EXPECT_EQ(records[0]->gear_manageid, 0);
    EXPECT_FALSE(records[1]) << "a deck without cards";
    // The name keeps the deck's own index, so the missing deck before it doesn't move the
    // numbering.
    EXPECT_EQ(records[2]->name, "部隊2");
    EXPECT_EQ(records[2]->gear_manageid, 77);
    EXPECT_FALSE(records[3]) << "a deck beyond the player's";
}

TEST_F(SortieRecords, TheEntryDecksShareTheChosenDecksAndEndWithTheHelper) {
    player.unitDataArray = {{Card(11)}, {Card(21)}, {CardData::Empty()}};
    SortieChoice choice;
    choice.Reset(10, 3, {1, 2});
    const auto decks = CreateBattleEntryDecks(player, choice, 3, nullptr);
    // One entry for each of the three decks, chosen or not, and one for the helper. Keeping the
    // unchosen ones as decks with an empty leader preserves the positions.
    ASSERT_EQ(decks.size(), 4u);
    EXPECT_EQ(decks[0]->front()->cardID, 0) << "not chosen";
    // This compares pointers, not contents: the entry deck holds the same card object as the
    // player's deck, so a change to the card shows in both.
    EXPECT_EQ(decks[1]->front(), player.unitDataArray[1].front()) << "the player's own cards";
    EXPECT_EQ(decks[2]->front()->cardID, 0) << "a chosen deck without a leader";
    // Even without a helper the squad has its six places, so code that reads the front card needs
    // no special case.
    EXPECT_EQ(decks[3]->size(), 6u);
    EXPECT_EQ(decks[3]->front()->cardID, 0) << "no helper";

    // A helper record whose arrays are shorter than a deck reads the rest as empty cards.
    const FriendPtr helper = Ally(9, 30, GameServer::eFriendState::Accepted, {kYukinaga, kYukinaga});
    // The helper has two card ids but only one level. The first card gets level 25, and the second
    // becomes an empty card because a card needs both. The remaining four places are filled with
    // empty cards too.
    helper->deck_levels = {25};
    const auto withHelper = CreateBattleEntryDecks(player, choice, 3, helper.get());
    const auto& squad = *withHelper.back();
    ASSERT_EQ(squad.size(), 6u);
    EXPECT_EQ(squad[0]->cardID, kYukinaga);
    EXPECT_EQ(squad[0]->lv, 25);
    EXPECT_EQ(squad[1]->cardID, 0) << "no level, no card";
    EXPECT_EQ(squad[5]->cardID, 0);
}

TEST_F(SortieRecords, TheEntryGearHasOnePlaceForEachGearDeckAndOneForTheHelper) {
    GearManager owned;
    auto sword = std::make_shared<GearData>();
    sword->gearId = 501;
    sword->level = 3;
    sword->managementID = 77;
    owned.Import(std::vector<GearPtr>{sword});
    // The decks refer to gear by management id, while the entry stores the gear's own id and
    // level: 77 leads to gear 501 at level 3. The second deck has no record, and 99 belongs to no
    // imported gear; both end up as 0 at level 0.
    owned.GetDeckArray() = {RDHTypes::Deck{.id = 0, .gear_manageid = 77}, std::nullopt,
                            RDHTypes::Deck{.id = 2, .gear_manageid = 99}};
    StoreEntryGear(player, owned, nullptr);
    EXPECT_THAT(player.entryDeckGearID, ElementsAre(501, 0, 0, 0)) << "gear not owned counts as none";
    // The helper's place differs from an empty deck's, which has level 0.
    EXPECT_THAT(player.entryDeckGearLV, ElementsAre(3, 0, 0, 1)) << "without a helper, gear 0 at level 1";

    const FriendPtr helper = Ally(9, 30);
    helper->deck_gearId = 610;
    helper->deck_gearLv = 5;
    // The call reads the helper's gear straight from his record, so it need not be among the
    // player's own.
    StoreEntryGear(player, owned, helper.get());
    EXPECT_EQ(player.entryDeckGearID.back(), 610);
    EXPECT_EQ(player.entryDeckGearLV.back(), 5);
}

TEST(SortieDeckCard, ShowsTheCostRowOnlyUnderALimitAndThePointRowInALimitedOneToOneWithout) {
    using Card = BattleUnitSelectCommanderDispController;
    // Soldiers, attack, defence, intelligence, point, speed, cost.
    EXPECT_THAT(Card::ShownRows(true, false), ElementsAre(true, true, true, true, false, true, true));
    EXPECT_THAT(Card::ShownRows(true, true), ElementsAre(true, true, true, true, false, true, true));
    EXPECT_THAT(Card::ShownRows(false, false), ElementsAre(true, true, true, true, false, true, false));
    EXPECT_THAT(Card::ShownRows(false, true), ElementsAre(true, true, true, true, true, false, false));
}

TEST(SortieDeckCard, TheLeadersStripMovesWithHisPicturesLeanAndATenthOfItMore) {
    using Card = BattleUnitSelectCommanderDispController;
    // dispPos, and the strip's left edge: the lean, and 10 for each whole 15 of it, towards its side.
    const std::pair<int, float> cases[] = {{0, 125}, {14, 139}, {15, 150}, {30, 175}, {-16, 99}, {-14, 111}};
    for (const auto& [dispPos, left] : cases) {
        const Rect view = Card::ViewRect(dispPos);
        EXPECT_EQ(view.x, left) << dispPos;
        EXPECT_EQ(view.y, 0) << dispPos;
        EXPECT_EQ(view.width, 260) << dispPos;
        EXPECT_EQ(view.height, 512) << dispPos;
    }
}

// ---- The town lord's mark ----

/// A battle skill of an area that covers `area` cells around its target, reaching `range` cells.
BattleSkillParam::Element OwnSkill(int area, int range) {
    BattleSkillParam::Element skill;
    skill.m_AreaID = area;
    skill.m_SkillRange = range;
    return skill;
}

TEST(SortieLordMark, ARangeOrAreaChangeCountsOnlyWhereTheLeadersSkillIsNotAtItsEnd) {
    // Each skill but the first has one property that blocks a change: a range or an area already
    // at its end, or area 501, which the cases treat as covering the whole army, so that more
    // range would add nothing.
    const BattleSkillParam::Element wide = OwnSkill(3, 5), rangeAtMost = OwnSkill(3, BattleUtil::SKILL_RANGE_MAX),
                                    rangeAtLeast = OwnSkill(3, BattleUtil::SKILL_RANGE_MIN),
                                    areaAtMost = OwnSkill(BattleUtil::SKILL_AREA_MAX, 5), army = OwnSkill(501, 5);
    struct Case {
        const char* what;
        int range, area;
        // A pointer, because a leader may have no skill of his own. Null is accepted only where
        // the lord's skill changes nothing about it.
        const BattleSkillParam::Element* own;
        bool available;
    } cases[] = {
        {"no change of range or area", 0, 0, &wide, true},
        {"no change, and no skill of his own", 0, 0, nullptr, true},
        {"a longer range", 1, 0, &wide, true},
        {"a longer range beyond the longest", 1, 0, &rangeAtMost, false},
        {"a shorter range below the shortest", -1, 0, &rangeAtLeast, false},
        {"a range for a skill that reaches the whole army", 1, 0, &army, false},
        {"a larger area", 0, 1, &wide, true},
        {"a larger area beyond the largest", 0, 1, &areaAtMost, false},
        {"an area for a leader without a skill", 0, 1, nullptr, false},
    };
    for (const Case& c : cases) {
        CityBattleSkillRow lord;
        lord.m_ChangeSRange = c.range;
        lord.m_ChangeSArea = c.area;
        EXPECT_EQ(IsAvailableSkill(lord, c.own, false), c.available) << c.what;
    }
    CityBattleSkillRow stronger;
    stronger.m_ChangeSRange = 1;
    stronger.m_Attack = 1.2f;
    stronger.m_Turn = 1;
    // One effect that works is enough. The range is already at its greatest, but the attack still
    // rises; without a skill to act on, neither counts.
    EXPECT_TRUE(IsAvailableSkill(stronger, &rangeAtMost, false)) << "the range aside, it raises the attack";
    EXPECT_FALSE(IsAvailableSkill(stronger, nullptr, false)) << "but a leader without a skill has nothing to change";
}

TEST(SortieLordMark, TheSkillMustServeTheBattleAndAimAtTheLeader) {
    constexpr int kLancer = 1;
    const std::array families{CardParam::eFamily::Takeda, CardParam::eFamily::None};
    const BattleSkillParam::Element own = OwnSkill(3, 5);
    CityBattleSkillRow experience;
    experience.m_BattleExpUp = 0.5f;
    // The condition is a set of bits, one for each job: job 1 gives 1 << 1 = 2. Job 2 would need
    // the bit of value 4, which is why `kLancer + 1` is turned away below.
    experience.m_TargetCondition = 1 << kLancer;
    // Each row is a copy of the one before, which keeps the target condition. The effect copied
    // along has to be set to 0, or the row would still work through it and hide the rule being
    // checked.
    CityBattleSkillRow stronger = experience;
    stronger.m_BattleExpUp = 0;
    stronger.m_Attack = 1.2f;
    stronger.m_Turn = 1;
    CityBattleSkillRow playersDrops = stronger;
    playersDrops.m_Attack = 0;
    playersDrops.m_DropZeniRate_PtP = 0.1f;
    // With no flag set the battle is one between players.
    const LordMarkBattle players{}, computer{.vsCPU = true}, search{.search = true}, raid{.raid = true};
    struct Case {
        const char* what;
        // A reference, so the rows have to outlive the table; they are locals declared before it.
        const CityBattleSkillRow& lord;
        LordMarkBattle battle;
        bool works;
    } cases[] = {
        {"more experience between players", experience, players, true},
        {"more experience against the computer", experience, computer, false},
        {"more experience on a search", experience, search, false},
        {"more experience in a raid", experience, raid, false},
        {"more attack against the computer", stronger, computer, true},
        {"players' drops between players", playersDrops, players, true},
        {"players' drops against the computer", playersDrops, computer, false},
    };
    for (const Case& c : cases) EXPECT_EQ(LordSkillWorks(c.lord, kLancer, families, &own, c.battle), c.works) << c.what;

    EXPECT_FALSE(LordSkillWorks(stronger, kLancer + 1, families, &own, computer)) << "another job";
    CityBattleSkillRow odaOnly = stronger;
    // The restriction and the leader's families both contain None. A match on that filler must not
    // count, or the Takeda leader would pass a rule meant for Oda.
    odaOnly.m_ClanRestriction = {CardParam::eFamily::Oda, CardParam::eFamily::None};
    EXPECT_FALSE(LordSkillWorks(odaOnly, kLancer, families, &own, computer)) << "another family";
    CityBattleSkillRow narrower = stronger;
    narrower.m_Attack = 0;
    // One step less range is possible from 5 but not from the minimum. With the attack cleared
    // nothing else is left to help, so the leader's own skill decides the outcome.
    narrower.m_ChangeSRange = -1;
    const BattleSkillParam::Element shortest = OwnSkill(3, BattleUtil::SKILL_RANGE_MIN);
    EXPECT_TRUE(LordSkillWorks(narrower, kLancer, families, &own, computer));
    EXPECT_FALSE(LordSkillWorks(narrower, kLancer, families, &shortest, computer)) << "nothing left to narrow";
}

}  // namespace
}  // namespace tw::sortie
