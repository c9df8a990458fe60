/*
 * Checks how a siege's log and the server's replies become decisions: which entries are played,
 * how far the history id moves, who joins or leaves the waiting bar, whether the player's unit
 * fell, and what a result code leads to. The log tests build batches with SiegeEntry and most read
 * them through the one context that the fixture fills. ScanSiegeBatch comes first there, and its
 * result goes with the same batch to SiegeHistoryIdAfter, since the scan holds indexes into that
 * batch. The SiegeReplies tests need no fixture and feed hand-made records straight to the
 * functions and small state keepers.
 */
#include "game/battle/siege/SiegeHistory.h"

#include <gmock/gmock.h>

#include <map>

#include "game/battle/siege/SiegeEntries.h"

namespace tw {
namespace {

constexpr int kOwn = 1;        // the player's unit
constexpr int kAlly = 2;       // another lord of the player's side
constexpr int kEnemy = 50;     // the garrison's units from here
constexpr int kOwnPlayer = 7;  // the player's id
constexpr int kAllyPlayer = 8;
constexpr int kWestLord = 40;  // a lord of the other side

/// The player's unit and an ally on the east side, two of the garrison.
class SiegeHistoryTest : public testing::Test {
protected:
    SiegeHistoryTest() {
        sides = {{kOwn, SiegeSide::East},
                 {kAlly, SiegeSide::East},
                 {kEnemy, SiegeSide::Enemy},
                 {kEnemy + 1, SiegeSide::Enemy}};
        // The designated fields name the player three ways: by uid, by side, and by the pair of
        // player id and deck id. Results in the log carry the pair, not the uid, so both have to
        // point at the same unit.
        context = {.ownUid = kOwn,
                   .ownPlayerId = kOwnPlayer,
                   .ownDeckId = 0,
                   .ownSide = SiegeSide::East,
                   .activeUid = kOwn,
                   .sideOf = [this](int uid) -> std::optional<SiegeSide> {
                       // The lookup reads the live map through `this` at each call, so a test may
                       // add a unit to `sides` after construction and the next scan sees it. A uid
                       // that is missing gives nullopt, which stands for a unit that the battle
                       // lacks.
                       const auto found = sides.find(uid);
                       return found == sides.end() ? std::nullopt : std::optional(found->second);
                   }};
    }

    // Side by uid; the context's sideOf answers from here, so it must outlive each scan.
    std::map<int, SiegeSide> sides;
    SiegeScanContext context;
};

// Each case starts from id 5, below all ids in the table, so every batch is new. `first` is the
// index where the garrison's run begins, or -1 without one. `removeNextActCount` is the index of
// the lord's entry that ends the run, or 0 if nothing follows it. In the second case the garrison
// holds indexes 2 and 3 and a lord stands at index 4, so the scan gives 2 and 4, and the id stops
// at 13, the entry at index 3.
TEST_F(SiegeHistoryTest, TheGarrisonsRunIsPlayedUpToTheNextLordAndTheIdStopsThere) {
    using GameServer::eAct;
    struct Case {
        const char* what;
        SiegeHistories batch;
        int first;
        int removeNextActCount;
        int idAfter;
    };
    // Fields in order: label, batch, first, removeNextActCount, idAfter. With no garrison entry
    // the id goes to the end of the batch, here 20.
    const Case cases[] = {
        {"own entries only", {SiegeEntry(19, kAlly, eAct::Wait), SiegeEntry(20, kAlly, eAct::Attack)}, -1, 0, 20},
        {"lords, the garrison, a lord",
         {SiegeEntry(10, kAlly, eAct::Wait), SiegeEntry(11, kAlly, eAct::Wait), SiegeEntry(12, kEnemy, eAct::Attack),
          SiegeEntry(13, kEnemy + 1, eAct::Attack), SiegeEntry(14, kAlly, eAct::Wait)},
         2,
         4,
         13},
        // The garrison, a lord, the garrison again: only the first run is played, so the id stops at its end and
        // the lord's entry and the second run come again with the next request.
        {"garrison, lord, garrison",
         {SiegeEntry(30, kEnemy, eAct::Attack), SiegeEntry(31, kAlly, eAct::Wait),
          SiegeEntry(32, kEnemy + 1, eAct::Attack)},
         0,
         1,
         30},
        {"the garrison to the end",
         {SiegeEntry(40, kAlly, eAct::Wait), SiegeEntry(41, kEnemy, eAct::Attack)},
         1,
         0,
         41},
    };
    // The label is streamed into each check because the loop runs all cases in one test, and a
    // bare number would not tell which batch failed.
    for (const Case& each : cases) {
        const SiegeBatchScan scan = ScanSiegeBatch(each.batch, 5, context);
        EXPECT_TRUE(scan.isNew) << each.what;
        EXPECT_EQ(scan.first, each.first) << each.what;
        EXPECT_EQ(scan.removeNextActCount, each.removeNextActCount) << each.what;
        EXPECT_EQ(SiegeHistoryIdAfter(5, each.batch, scan), each.idAfter) << each.what;
    }
}

// The batch opens with id 5, which the device already has, and the newer entry 6 behind it does
// not make it new. So the ally's attack raises no flag, the garrison's entry leaves `first` at -1,
// and the id stays 5. An empty batch is treated the same way.
TEST_F(SiegeHistoryTest, ABatchThatIsNotNewChangesNothing) {
    const SiegeHistories batch = {SiegeEntry(5, kAlly, GameServer::eAct::Attack),
                                  SiegeEntry(6, kEnemy, GameServer::eAct::Attack)};
    const SiegeBatchScan scan = ScanSiegeBatch(batch, 5, context);
    EXPECT_FALSE(scan.isNew);
    EXPECT_FALSE(scan.allyAction);
    EXPECT_EQ(scan.first, -1);
    EXPECT_EQ(SiegeHistoryIdAfter(5, batch, scan), 5);
    EXPECT_FALSE(ScanSiegeBatch({}, 5, context).isNew);
}

TEST_F(SiegeHistoryTest, FlagsTellWhatConcernsThePlayer) {
    using GameServer::eAct;
    // An ally's attack is played; his regeneration is not the entry that names who acts next.
    SiegeBatchScan scan =
        ScanSiegeBatch({SiegeEntry(6, kAlly, eAct::Attack), SiegeEntry(7, kAlly, eAct::Regenerate)}, 5, context);
    // Entry 6 sets both flags. The regeneration with id 7 is the newer entry, yet lastHistory
    // keeps pointing at 6.
    EXPECT_TRUE(scan.allyAction);
    EXPECT_TRUE(scan.ownCorpsAction);
    ASSERT_TRUE(scan.lastHistory);
    EXPECT_EQ(scan.lastHistory->id, 6);

    // A poison that fells the player's unit is played for him; one whose record has no result is passed over.
    scan = ScanSiegeBatch({SiegeEntry(6, kOwn, eAct::Poison, {{.playerId = kOwnPlayer, .remainHp = 0}})}, 5, context);
    EXPECT_TRUE(scan.allyAction);
    // Same unit and act as before, but with an empty result list: the scan has to cope with a
    // poison entry that has no first result to read.
    scan = ScanSiegeBatch({SiegeEntry(6, kOwn, eAct::Poison)}, 5, context);
    EXPECT_FALSE(scan.allyAction);

    // An entry of a unit that the battle lacks is passed over.
    scan = ScanSiegeBatch({SiegeEntry(6, 999, eAct::Attack)}, 5, context);
    EXPECT_FALSE(scan.allyAction);
    EXPECT_FALSE(scan.lastHistory);

    // A lord of the west side who waits plays nothing; one who hits the player's unit does.
    sides[kWestLord] = SiegeSide::West;
    // The lord was put on the west side just above, so sideOf now finds him; without that he would
    // be passed over like uid 999 and the check would prove nothing about his side.
    scan = ScanSiegeBatch({SiegeEntry(6, kWestLord, eAct::Wait)}, 5, context);
    EXPECT_FALSE(scan.allyAction);
    // The result names player 7 with deck 0, the pair that the context holds for the player's own
    // unit. The attacker's side is the same as in the check before; the act and this result are
    // what differ.
    const auto hit = SiegeEntry(7, kWestLord, eAct::Attack, {{.playerId = kOwnPlayer, .deckId = 0, .damage = 10}});
    EXPECT_TRUE(ScanSiegeBatch({hit}, 5, context).allyAction);
    // Another side's moves are not the player's corps acting.
    auto march = SiegeEntry(7, kWestLord, eAct::Wait);
    // Two track points, from x 1 to x 2 in row 1, make this a real move although the act is Wait.
    march->tracks = {{.y = 1, .x = 1}, {.y = 1, .x = 2}};
    EXPECT_FALSE(ScanSiegeBatch({march}, 5, context).ownCorpsAction);
}

// Uid 20 enters at index 0, before the garrison's entry at index 2, and is collected; uid 21
// enters at index 3, behind the run, and is left for a later batch. Neither is in `sides`, so the
// side of uid 20 can only come from the unit record that his entry brings.
TEST_F(SiegeHistoryTest, ALordWhoEntersBeforeTheGarrisonIsMadeAndOneAfterItIsNot) {
    using GameServer::eAct;
    // SiegeEntry leaves the player and unit records unset, so an entering lord gets both here. The
    // unit's uid repeats the entry's uid, which ties his later entries to the record.
    const auto entering = [](int id, int uid) {
        auto entry = SiegeEntry(id, uid, eAct::Enter);
        entry->player = std::make_shared<RDHTypes::BattlePlayerData>();
        entry->unit = std::make_shared<RDHTypes::WTBUnitData>();
        entry->unit->uid = uid;
        entry->unit->side = GameServer::eSide::East;
        return entry;
    };
    const SiegeHistories batch = {entering(6, 20), SiegeEntry(7, 20, eAct::Attack), SiegeEntry(8, kEnemy, eAct::Attack),
                                  entering(9, 21)};
    const SiegeBatchScan scan = ScanSiegeBatch(batch, 5, context);
    ASSERT_EQ(scan.entrants.size(), 1U);
    EXPECT_EQ(scan.entrants.front()->uid, 20);
    EXPECT_TRUE(scan.allyAction) << "the new lord's own attack counts as his side's";
    EXPECT_EQ(scan.first, 2);
}

TEST_F(SiegeHistoryTest, TheWaitingBarTakesArrivalsAndLossesAndPassesOverEmptyRecords) {
    using GameServer::eAct;
    // Stands in for the battle's lookup from a result's player and deck to a uid: player 7 gives
    // unit 1, anyone else gives 0. The deck is ignored because only one unit is ever hit here.
    const auto hitUid = [](int playerId, int) { return playerId == kOwnPlayer ? kOwn : 0; };
    const SiegeHistories batch = {
        SiegeEntry(6, 30, eAct::Enter),
        SiegeEntry(7, kEnemy, eAct::Attack, {{.playerId = kOwnPlayer, .damage = 300, .remainHp = 0}}),
        SiegeEntry(8, kEnemy, eAct::Attack),  // a record without its result
        SiegeEntry(9, kAlly, eAct::Retire),
        SiegeEntry(10, kAlly, eAct::Regenerate),
    };
    const SiegeBarChanges changes = SiegeBarChangesOf(batch, context, hitUid);
    EXPECT_THAT(changes.added, testing::ElementsAre(30));
    // ElementsAre also checks the order, which follows the log: the player's unit falls in entry
    // 7, the ally retires in entry 9. The garrison's entry 8 has no result and adds nobody.
    EXPECT_THAT(changes.removed, testing::ElementsAre(kOwn, kAlly));
    EXPECT_TRUE(changes.rebuildList);
    EXPECT_THAT(SiegeBarChangesOf({SiegeEntry(6, kAlly, eAct::Wait)}, context, hitUid).removed, testing::IsEmpty());
}

// The log is judged by its newest entry that concerns the player, and the entry at index 0 does
// not count.
TEST_F(SiegeHistoryTest, TheNewestEntryAboutThePlayerTellsWhetherHeFellAndTheOldestIsNotRead) {
    using GameServer::eAct;
    // The three results differ in whom they name and what is left. `ally` has the same deck id and
    // the same 0 HP as `felled`, so a match on the deck alone would take another lord's fall for
    // the player's.
    const RDHTypes::ActResult felled{.playerId = kOwnPlayer, .deckId = 0, .damage = 300, .remainHp = 0};
    const RDHTypes::ActResult grazed{.playerId = kOwnPlayer, .deckId = 0, .damage = 10, .remainHp = 500};
    const RDHTypes::ActResult ally{.playerId = kAllyPlayer, .deckId = 0, .damage = 300, .remainHp = 0};
    // Fills the oldest place, so that the fall in entry 2 is one that gets read.
    const auto opening = SiegeEntry(1, kOwn, eAct::Wait);
    // Felled, then another lord's blow that names someone else first: the fall still tells.
    EXPECT_TRUE(IsSelfDeadLastHistoryUS(
        {opening, SiegeEntry(2, kEnemy, eAct::Attack, {felled}), SiegeEntry(3, kEnemy, eAct::Attack, {ally, felled})},
        kOwnPlayer, 0));
    // A later blow that leaves him standing, or a revival, says he stands.
    EXPECT_FALSE(IsSelfDeadLastHistoryUS(
        {opening, SiegeEntry(2, kEnemy, eAct::Attack, {felled}), SiegeEntry(3, kEnemy, eAct::Attack, {grazed})},
        kOwnPlayer, 0));
    // The revival carries no result; its act and uid alone have to outweigh the earlier fall.
    EXPECT_FALSE(IsSelfDeadLastHistoryUS(
        {opening, SiegeEntry(2, kEnemy, eAct::Attack, {felled}), SiegeEntry(3, kOwn, eAct::Revive)}, kOwnPlayer, 0));
    // A fall told only by the oldest entry does not count.
    EXPECT_FALSE(IsSelfDeadLastHistoryUS(
        {SiegeEntry(1, kEnemy, eAct::Attack, {felled}), SiegeEntry(2, kAlly, eAct::Wait)}, kOwnPlayer, 0));
    EXPECT_FALSE(IsSelfDeadLastHistoryUS({}, kOwnPlayer, 0));
}

// A blow thrown back leaves its soldiers to the one who struck, though its record names the unit struck: the lord
// whose own blow comes back on him falls, and a garrison's blow that he throws back fells the garrison, not him.
TEST_F(SiegeHistoryTest, ABlowThrownBackFellsTheOneWhoStruckWhateverUnitItsRecordNames) {
    using GameServer::eAct;
    // Builds a result marked as thrown back by a reflect_num of 1. Its `playerId` is that of the
    // unit struck, while `remainHp` is what the striker has left: thrownBack(0, 0) in an entry of
    // the player's unit means that he falls, and thrownBack(0, 40) that he survives with 40.
    const auto thrownBack = [](int playerId, int remainHp) {
        RDHTypes::ActResult result{.playerId = playerId, .deckId = 0, .damage = 300, .remainHp = remainHp};
        result.statusChange = std::make_shared<RDHTypes::StatusChange>();
        result.statusChange->reflect_num = 1;
        return result;
    };
    const RDHTypes::ActResult towerUntouched{.playerId = 0, .deckId = 3, .damage = 300, .remainHp = 900};
    // The first record of a reflected blow, with the unit struck keeping its soldiers. In the
    // garrison's case both records name the player, yet the 0 HP in the second belongs to the
    // garrison.
    const RDHTypes::ActResult ownUntouched{.playerId = kOwnPlayer, .deckId = 0, .damage = 300, .remainHp = 500};
    const RDHTypes::ActResult felled{.playerId = kOwnPlayer, .deckId = 0, .damage = 300, .remainHp = 0};
    const struct {
        const char* what;
        SiegeHistories batch;
        bool falls;
    } cases[] = {
        {"his blow thrown back", {SiegeEntry(1, kOwn, eAct::Attack, {towerUntouched, thrownBack(0, 0)})}, true},
        {"his blow thrown back, survived",
         {SiegeEntry(1, kOwn, eAct::Attack, {towerUntouched, thrownBack(0, 40)})},
         false},
        {"the garrison's blow that he throws back",
         {SiegeEntry(1, kEnemy, eAct::Attack, {ownUntouched, thrownBack(kOwnPlayer, 0)})},
         false},
        {"a plain blow", {SiegeEntry(1, kEnemy, eAct::Attack, {felled})}, true},
        {"a blow thrown back, then his revival",
         {SiegeEntry(1, kOwn, eAct::Attack, {towerUntouched, thrownBack(0, 0)}), SiegeEntry(2, kOwn, eAct::Revive)},
         false},
    };
    // The second argument is the whole length of the batch: 2 where the revival follows, 1 in the
    // other cases.
    for (const auto& c : cases) {
        EXPECT_EQ(SiegeOwnUnitFalls(c.batch, static_cast<int>(c.batch.size()), kOwn, kOwnPlayer, 0), c.falls) << c.what;
    }
}

// Player 7 has a fallen unit in deck 0 and a standing one in deck 1, so he is still in, and only
// deck 0 counts as dead. Player 9 has no record: he has left, but has not fallen.
TEST(SiegeReplies, TheWholeStateTellsWhetherThePlayerIsStillInAndStanding) {
    const std::vector<RDHTypes::WTBUnitData> units = {{.uid = 1, .playerId = 7, .deckId = 0, .hp = 0},
                                                      {.uid = 2, .playerId = 7, .deckId = 1, .hp = 400},
                                                      {.uid = 3, .playerId = 8, .deckId = 0, .hp = 300}};
    EXPECT_FALSE(IsForceLeavePlayer(units, 7));
    EXPECT_TRUE(IsForceLeavePlayer(units, 9));
    EXPECT_TRUE(IsSelfDeadUS(units, 7, 0));
    EXPECT_FALSE(IsSelfDeadUS(units, 7, 1));
    // No record of that unit is no fall.
    EXPECT_FALSE(IsSelfDeadUS(units, 9, 0));
    // A tower that he raised stands after he has gone.
    const std::vector<RDHTypes::WTBUnitData> towerLeft = {
        {.uid = 4, .playerId = 8, .deckId = 100'004, .buildingType = 2, .hp = 1000}};
    // The tower's record still carries player 8 and 1000 HP, so a check on the player id alone
    // would say that he is in.
    EXPECT_TRUE(IsForceLeavePlayer(towerLeft, 8));
}

// Each pair in `expected` holds one value per side, in the order points, box level, box type. A
// side without a record gets 0 points, level 1 and type 0: one entry of 120 with a level 3 box of
// type 2 gives {120, 0}, {3, 1} and {2, 0}.
TEST(SiegeReplies, ASideTheRecordLeavesOutHasNoPointsAndAPlainBox) {
    using Box = RDHTypes::TreasureBoxLvData;
    const struct {
        std::vector<int> FPs;
        std::vector<Box> boxLvs;
        SiegeSides expected;
    } cases[] = {
        {{}, {}, {{0, 0}, {1, 1}, {0, 0}}},
        {{120}, {Box{.lv = 3, .type = 2}}, {{120, 0}, {3, 1}, {2, 0}}},
        {{300, 40}, {Box{.lv = 3, .type = 2}, Box{.lv = 1, .type = 0}}, {{300, 40}, {3, 1}, {2, 0}}},
    };
    for (const auto& record : cases) {
        const SiegeSides sides = SiegeSidesOf(record.FPs, record.boxLvs);
        EXPECT_EQ(sides.fiercePoint, record.expected.fiercePoint) << record.FPs.size();
        EXPECT_EQ(sides.boxLv, record.expected.boxLv) << record.boxLvs.size();
        EXPECT_EQ(sides.boxType, record.expected.boxType) << record.boxLvs.size();
    }
}

TEST(SiegeReplies, LoadingNeverStopsSilently) {
    using GameServer::eResult;
    // `isNow` changes the answer for BATTLE_NOT_ENTRY below, sent away or offered a retry, but not
    // for a turn still being processed, which is asked again either way.
    const auto step = [](eResult code, bool isNow) {
        RDHBase reply;
        reply.resultCode = code;
        return SiegeLoadStepOf(reply, isNow);
    };
    EXPECT_EQ(step(eResult::SUCCESS, false), SiegeLoadStep::GoOn);
    EXPECT_EQ(step(eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING, true), SiegeLoadStep::AskAgainShortly);
    EXPECT_EQ(step(eResult::BATTLE_FIELD_TURN_ADVANCE_PROCESSING, false), SiegeLoadStep::AskAgainShortly);
    EXPECT_EQ(step(eResult::BATTLE_FIELD_NOT_STARTED, true), SiegeLoadStep::GoOn);
    EXPECT_EQ(step(eResult::BATTLE_FIELD_CLOSED, true), SiegeLoadStep::Finished);
    EXPECT_EQ(step(eResult::BATTLE_FIELD_NOT_EXIST, false), SiegeLoadStep::OfferRetry);
    EXPECT_EQ(step(eResult::ERROR, true), SiegeLoadStep::OfferRetry);
    EXPECT_EQ(step(eResult::BATTLE_NOT_ENTRY, true), SiegeLoadStep::SentAway) << "no retry brings him back";
    EXPECT_EQ(step(eResult::BATTLE_NOT_ENTRY, false), SiegeLoadStep::OfferRetry);
}

// The answer depends on what the keeper already holds. A failure and an early request leave it
// empty, so the win can still be stored; after that the same `later` reply is ignored and rewards
// 1 and 2 stay. A second keeper, still empty after a battle that is gone, shows that very reply.
TEST(SiegeReplies, OnlyAUsableResultIsKept) {
    using GameServer::eResult;
    SiegeResultKeeper keeper;
    RDHWtbResult failed;
    failed.resultCode = eResult::ERROR;
    EXPECT_EQ(keeper.Offer(failed), SiegeResultKeeper::Outcome::Failed);
    RDHWtbResult early;
    early.resultCode = eResult::BATTLE_NOT_FINISHED;
    EXPECT_EQ(keeper.Offer(early), SiegeResultKeeper::Outcome::NotFinished);
    EXPECT_EQ(keeper.Kept(), nullptr) << "neither a failure nor 314 is kept for good";
    RDHWtbResult won;
    won.result = GameServer::eWTBattleResult::WIN_EAST;
    won.rewards = {1, 2};
    EXPECT_EQ(keeper.Offer(won), SiegeResultKeeper::Outcome::Show);
    RDHWtbResult later;
    later.resultCode = eResult::BATTLE_REWARD_ALREADY_COLLECTED;
    EXPECT_EQ(keeper.Offer(later), SiegeResultKeeper::Outcome::Ignored);
    ASSERT_NE(keeper.Kept(), nullptr);
    EXPECT_THAT(keeper.Kept()->rewards, testing::ElementsAre(1, 2));

    SiegeResultKeeper second;
    RDHWtbResult gone;
    gone.resultCode = eResult::BATTLE_FIELD_NOT_EXIST;
    EXPECT_EQ(second.Offer(gone), SiegeResultKeeper::Outcome::Gone);
    EXPECT_EQ(second.Offer(later), SiegeResultKeeper::Outcome::Show) << "315 still shows the result";
}

// Failures in a row give pauses of 1 and 2, then nullopt, which also resets the count, so the
// fourth gives 1 again. Success clears the one failure counted since. SiegeRetryWait keeps no
// count: it takes one as its argument, with 0.8 for 0 and 1.5 for both 1 and 7.
TEST(SiegeReplies, FailedHistoryRequestsPauseAndThenAskThePlayer) {
    SiegeRetryPacing pacing;
    EXPECT_EQ(pacing.Failed(), 1.0f);
    EXPECT_EQ(pacing.Failed(), 2.0f);
    EXPECT_EQ(pacing.Failed(), std::nullopt) << "the third failure in a row asks whether to go on";
    EXPECT_EQ(pacing.Failed(), 1.0f) << "and the count starts again";
    pacing.Succeeded();
    EXPECT_EQ(pacing.failures(), 0);

    EXPECT_FLOAT_EQ(SiegeRetryWait(0), 0.8f);
    EXPECT_FLOAT_EQ(SiegeRetryWait(1), 1.5f);
    EXPECT_FLOAT_EQ(SiegeRetryWait(7), 1.5f);
}

// A 2 by 2 map needs exactly the four cells given. Each bad map is a copy with one thing changed,
// the result code or a cell fewer, so the refusal can come from nothing else.
TEST(SiegeReplies, ARefusedOrMalformedMapIsNoMap) {
    RDHBattleGetmap map;
    map.w = 2;
    map.h = 2;
    map.mapdata = {1, 1, 1, 1};
    EXPECT_TRUE(IsUsableSiegeMap(map));
    RDHBattleGetmap refused = map;
    refused.resultCode = GameServer::eResult::BATTLE_MAP_NOT_EXIST;
    EXPECT_FALSE(IsUsableSiegeMap(refused));
    RDHBattleGetmap short_ = map;
    short_.mapdata.pop_back();
    EXPECT_FALSE(IsUsableSiegeMap(short_));
}

}  // namespace
}  // namespace tw
