/*
 * Plays local battles against the computer without a window and checks what the rules leave on the
 * board, in the turn histories and in the view's counters. A test starts a row, puts the units on
 * the board with CreateUnitsForVsCPU, and then either plays turns out or asks for one turn and
 * waits for its reply. Replies reach the battle through the headless view, whose hooks let a test
 * look at the state just before a reply is taken in or when a store is asked for. The raid tests
 * go on from there: they edit the opening records of the current turn and check how a continued
 * raid is rebuilt from them.
 */
#include "game/rules/turn/LocalBattle.h"

#include <gmock/gmock.h>

#include "ContentBattle.h"

namespace tw {
namespace {

// Inherits the game itself, so that `battle`, `view` and `local` are plain names in the tests and
// each test gets a fresh set of them. The game is constructed before the master data is loaded,
// but it reads a row only in Start.
class LocalBattleTest : public testing::Test, protected ComputerGame {
protected:
    LocalBattleTest() { LoadMasterData(); }

    /// The first local raid, whose keep is its boss, with the player's three decks on the board.
    bool StartRaid() {
        auto row = std::make_shared<CpuBattleRow>();
        // Only the stage part of the new row is assigned from the raid table. The fields below are
        // set after it, so that the copy cannot overwrite them.
        static_cast<CpuBattleStage&>(*row) = *cpu_battle_list_raid_battle::Get(101);
        row->m_Turn = 30;
        row->m_Rule = static_cast<int>(GameServer::eBattleRule::BossBattle);
        row->m_RaidBattleID = 101;
        if (!Start(row, false, 9)) return false;
        // Start fills in the regulation but not this ID, so it is set here, before the units are
        // made.
        battle.settings.regulation->rb_id = 101;
        local.CreateUnitsForVsCPU(ThreeDecks());
        return true;
    }
};

TEST_F(LocalBattleTest, AWaveComesOnItsTurnAndOnlyOnce) {
    const auto row = cpu_battle_list::Get(4);
    ASSERT_TRUE(row);
    ASSERT_TRUE(Start(row, false, 3));
    local.CreateUnitsForVsCPU(ThreeDecks());
    // Also the index of the first unit of the wave, as new units are added at the end of the list.
    const size_t before = battle.units.unitList().size();
    ASSERT_EQ(local.reinforceInfoList().size(), 1u);
    const int waveTurn = 6;  // The enemy's third turn when East moves first.
    // Turn 4 is the enemy's second turn, one too early for the wave.
    EXPECT_FALSE(local.CreateReinforceUnitsForVsCPU(waveTurn - 2));
    EXPECT_TRUE(local.CreateReinforceUnitsForVsCPU(waveTurn));
    const size_t after = battle.units.unitList().size();
    EXPECT_GT(after, before);
    EXPECT_FALSE(local.CreateReinforceUnitsForVsCPU(waveTurn)) << "a second reply for the turn brings nobody";
    EXPECT_EQ(battle.units.unitList().size(), after);
    const BattleUnit& first = *battle.units.unitList()[before];
    // The owner's ID is made from the player's ID and the wave's entry in the table: an entry of 3
    // would give 1000 + 200 + 90 = 1290.
    EXPECT_EQ(first.userID, 1000 + 200 + 30 * row->m_reinforceAddTurn[0]);
    EXPECT_EQ(first.noMoveCnt, 1);
    // The counter has run since the battle was set up, so the equality also shows that none of the
    // starting units was made hidden.
    EXPECT_EQ(view.hiddenUnits, static_cast<int>(after - before));

    // The turn count still stands at 1, so these turns pass over turn 6, whose wave was brought in
    // by hand above.
    PlayOut(battle, local, 8);
    EXPECT_EQ(view.reinforcementReplies, 0) << "the wave of turn 6 had come already";
}

TEST_F(LocalBattleTest, ADeckWithAReviveCharmFallsOnceAndStandsAgain) {
    const auto row = cpu_battle_list::Get(4);
    ASSERT_TRUE(row);
    ASSERT_TRUE(Start(row, false, 3));
    LocalSortie sortie = ThreeDecks();
    constexpr int kCharm = 9001001;  // 毘沙門天の護符: its unit stands again once after it falls.
    // The gear lists run parallel to the decks: the first deck has the charm and the other two
    // have none.
    sortie.gearIDs = {kCharm, 0, 0};
    sortie.gearLevels = {1, 0, 0};
    local.CreateUnitsForVsCPU(sortie);
    const std::vector<BattleUnit*> own = battle.units.EastOrWestList(battle.settings.ownCorps);
    ASSERT_GE(own.size(), 2u);
    EXPECT_EQ(own[0]->reviveGearFlg, 1) << "the charm is ready from the start";
    EXPECT_EQ(own[1]->reviveGearFlg, 0);

    PlayOut(battle, local, battle.settings.regulation->turn_max + 5);
    int revivals = 0, falls = 0;
    for (const auto& turn : battle.turnHistories) {
        if (!turn) continue;
        for (const auto& action : turn->actions) {
            if (!action->results) continue;
            for (const auto& result : *action->results) {
                // Results are matched by the unit they land on, whoever acted, so blows from every
                // side are counted.
                if (!own[0]->IsSameUnit(result.playerId, result.deckId)) continue;
                if (action->act && action->act->act == GameServer::eAct::Revive)
                    ++revivals;
                else if (result.remainHp < 1 && result.damage > 0)
                    ++falls;
            }
        }
    }
    // The unit may fall again after it was raised, so its falls have only a lower bound while its
    // revivals must be exactly one.
    ASSERT_GE(falls, 1) << "the charmed unit must fall for the test to tell";
    EXPECT_EQ(revivals, 1) << "the charm stands its unit again once";
}

TEST_F(LocalBattleTest, TheSurvivorsOfTheBattleBeforeEnterInPlaceOfTheDecks) {
    const auto row = cpu_battle_list::Get(4);
    ASSERT_TRUE(row);
    ASSERT_TRUE(Start(row, false, 3));
    LocalSortie sortie = ThreeDecks();
    // The lord's level (41) and the card's level (12) differ, so that the checks below can tell
    // which of them reaches unitLv and which userLv.
    const auto survivor = [&](int deck, int hp) {
        return RDHTypes::BattleUnitData{.playerId = battle.settings.playerID,
                                        .deck_id = deck,
                                        .name = "堺の豪商",
                                        .playerLv = 41,
                                        .deck_cards = {{.cardId = 8000, .lv = 12}},
                                        .hp = hp,
                                        .sp = 3};
    };
    // The deck numbers begin at 1 while the places begin at 0: the survivor of deck 2 is second in
    // the list and so must stand on places.at(1).
    sortie.nextInitialUnits = {survivor(1, 40), survivor(2, 7)};
    local.CreateUnitsForVsCPU(sortie);

    const auto& places = battle.settings.ownCorps == BattleUtil::eCorps::West && !row->m_ConstPos
                             ? battle.map.GetInitPosWest(row->m_InitPosID)
                             : battle.map.GetInitPosEast(row->m_InitPosID);
    ASSERT_EQ(battle.units.GetUnitList(battle.settings.playerID).size(), 2u) << "the decks stay at home";
    const BattleUnit* second = battle.units.GetUnit(battle.settings.playerID, 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetGridPos(), glm::vec2(places.at(1)));
    EXPECT_EQ(second->unitLv, 12);
    EXPECT_EQ(second->skillpoint, 3);
    // The check of the 7 soldiers holds for a row that leaves strength unchanged, so the test
    // stops here if the table's row no longer does.
    ASSERT_EQ(row->m_ChangeStrength, 0);
    EXPECT_EQ(second->HP, 7) << "they keep the soldiers they had";
    EXPECT_EQ(second->userName, "堺の豪商") << "and the name of their lord, which their badges show";
    EXPECT_EQ(second->userLv, 41);
}

TEST_F(LocalBattleTest, AWaveUnitWhoseCellIsTakenWalksInFromTheNearestEdge) {
    const auto row = cpu_battle_list::Get(4);
    ASSERT_TRUE(Start(row, false, 3));
    local.CreateUnitsForVsCPU(ThreeDecks());
    const GridCell wanted = battle.map.GetInitPos(row->m_reinforcePosID[0]).posWest.at(0);
    // One of the player's units is put on the cell meant for the first unit of the wave, which
    // forces that unit to go elsewhere.
    battle.units.GetUnit(1000, 0)->SetGridPos(wanted);
    // The starting units left their entries here too; once cleared, the list holds one entry for
    // each unit of the wave.
    view.entries.clear();
    ASSERT_TRUE(local.CreateReinforceUnitsForVsCPU(6));
    ASSERT_FALSE(view.entries.empty());
    EXPECT_EQ(view.entries[0], GridCell(battle.map.mapWidth() - 1, wanted.y))
        << "the right third enters from the right";
    // Counts back from the end of the list by the number of new units: with 10 units and 3
    // entries, the first of the wave is at index 7.
    const BattleUnit& walker = *battle.units.unitList()[battle.units.unitList().size() - view.entries.size()];
    EXPECT_NE(walker.GetGridPos(), wanted);
    EXPECT_EQ(view.entries[1], kNoCell) << "the others stand where they were meant to";
}

TEST_F(LocalBattleTest, TheReinforcementPassFollowsTheTurnThatBringsAWave) {
    const auto row = cpu_battle_list::Get(4);
    ASSERT_TRUE(Start(row, false, 5));
    local.CreateUnitsForVsCPU(ThreeDecks());
    // Six turns, so that the last one played is turn 6, which brings the wave.
    PlayOut(battle, local, 6);
    EXPECT_EQ(view.reinforcementReplies, 1);
    EXPECT_EQ(view.saves, 1) << "the reinforcement pass stores the battle";
}

TEST_F(LocalBattleTest, ANightTurnThatBringsAWaveIsStoredWithItsOwnDrawsBeforeTheWavesPass) {
    // The lord's tower posts on his turn at night, which asks for the battle to be stored; the enemy's wave comes
    // with the turn after his third.
    const auto row = cpu_battle_list::Get(4);
    ASSERT_TRUE(Start(row, false, 5));
    // Set after Start, which would otherwise put the row's own environment back.
    battle.settings.regulation->environment = GameServer::eBattleEnvironment::Night;
    local.CreateUnitsForVsCPU(ThreeDecks());
    auto tower = std::make_shared<BattleUnit>(battle, BattleUtil::eCorps::East, eUnitType::Tower, nullptr);
    tower->userID = 1000 + 150;
    tower->SetGridPos(battle.units.GetUnit(1000, 0)->GetGridPos());
    battle.units.Add(tower);

    // The store keeps the draws only when no worker is at the battle, as the battle flow's does.
    std::vector<std::pair<int, uint64_t>> stored;
    // Counted rather than checked inside the hook, so that the test reports it once after the
    // battle. Reading the draws while a worker runs would race with it, so such a store keeps
    // none.
    int savesWithAWorker = 0;
    view.onSave = [&] {
        if (local.WorkerRuns())
            ++savesWithAWorker;
        else
            stored.emplace_back(battle.turnCount.load(), battle.random.State());
    };
    // Where the draws stand once the turn is resolved, as its reply is taken in.
    std::vector<std::pair<int, uint64_t>> resolved;
    // The view calls this for a turn's reply but not for the reply of the reinforcement pass, so
    // turn 6 gets its entry from the turn itself.
    view.beforeTakeIn = [&](const RDHBattleGetturninfo& reply) {
        resolved.emplace_back(reply.turn, battle.random.State());
    };
    // Stops as soon as the wave's pass has been taken in, so that turn 6 is the last one stored.
    // The bound on the turn count ends the loop if no wave ever comes.
    while (view.reinforcementReplies == 0 && battle.turnCount < 8 && !battle.isFinished) {
        local.VSCPU_Getturninfo(true);
        AwaitReply(local);
    }
    ASSERT_EQ(view.reinforcementReplies, 1) << "the wave came";
    EXPECT_EQ(savesWithAWorker, 0) << "no store reads what a running worker writes";
    const auto waveTurn = std::ranges::find(resolved, 6, &std::pair<int, uint64_t>::first);
    ASSERT_NE(waveTurn, resolved.end());
    const auto firstStoreOfIt = std::ranges::find(stored, 6, &std::pair<int, uint64_t>::first);
    ASSERT_NE(firstStoreOfIt, stored.end()) << "the tower's act is stored with the turn";
    // Equal states mean that nothing was drawn between the end of the turn and its first store;
    // draws of the wave's pass would show here.
    EXPECT_EQ(firstStoreOfIt->second, waveTurn->second) << "with the draws that the turn left";
    EXPECT_EQ(std::ranges::count(stored, 6, &std::pair<int, uint64_t>::first), 2)
        << "once as taken, once after the pass";
    EXPECT_EQ(stored.back(), std::make_pair(6, battle.random.State())) << "and the pass's store after it";
}

TEST_F(LocalBattleTest, ARaidsDefendersActAndItsFallenBossWins) {
    ASSERT_TRUE(StartRaid());
    const auto& enemies = battle.units.enemyUnitList();
    ASSERT_FALSE(enemies.empty());
    BattleUnit& boss = *enemies.front();
    ASSERT_TRUE(boss.isBoss);

    // The lord has turn 1 and the raid's units have turn 2, whose history is looked at next.
    PlayOut(battle, local, 2);
    const bool defended = std::ranges::any_of(battle.turnHistories[2]->actions, [](const auto& action) {
        // The lord's own units act under ID 1000, so the bound leaves only the computer's. A unit
        // counts as acting if it moved or did something other than wait.
        return action->playerId > 1000 + 100 &&
               (!action->tracks.empty() || (action->act && action->act->act != GameServer::eAct::Wait));
    });
    EXPECT_TRUE(defended) << "the raid's units act on their turn";
    ASSERT_FALSE(battle.isFinished);

    // One blow on the keep of the raid ends it.
    boss.HP = 1;
    // The opening records of the turn are changed along with the living units, so that both say
    // the same: a boss with one soldier and a lord with only his first deck left.
    for (auto& entry : battle.turnHistories[battle.turnCount]->initial_units) {
        if (boss.IsSameUnit(entry.playerId, entry.deck_id)) entry.hp = 1;
        if (entry.playerId == 1000 && entry.deck_id > 0) entry.hp = 0;
    }
    BattleUnit& striker = *battle.units.GetUnit(1000, 0);
    striker.SetGridPos(boss.GetGridPos() + GridCell(0, 1));
    battle.units.GetUnit(1000, 1)->HP = 0;
    battle.units.GetUnit(1000, 2)->HP = 0;
    // PlayOut had turned this on; with it off, the order given below is the striker's act.
    battle.settings.enablePlayerAI = false;
    RDHBattleGetturninfo reply;
    view.beforeTakeIn = [&](const RDHBattleGetturninfo& r) { reply = r; };
    const glm::ivec2 cell = boss.GetGridPos();
    local.VSCPU_Setact(1000, 0, {},
                       std::make_shared<RDHTypes::ActData>(
                           RDHTypes::ActData{.y = cell.y, .act = GameServer::eAct::Attack, .x = cell.x}));
    local.VSCPU_Getturninfo(true);
    AwaitReply(local);
    EXPECT_EQ(reply.resultCode, GameServer::eResult::BATTLE_FIELD_CLOSED);
    EXPECT_TRUE(battle.isFinished);
}

TEST_F(LocalBattleTest, TheBoardGoesBackToTheStartOfAnEarlierTurn) {
    const auto row = cpu_battle_list::Get(4);
    ASSERT_TRUE(Start(row, false, 21));
    local.CreateUnitsForVsCPU(ThreeDecks());
    PlayOut(battle, local, 6);
    // The battle has gone several turns past turn 3, so the units must be put back to the soldiers
    // and cells recorded as that turn opened.
    ResetSituation(battle, 3);
    for (const auto& entry : battle.turnHistories[3]->initial_units) {
        const BattleUnit* unit = battle.units.GetUnit(entry.playerId, entry.deck_id);
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->HP, entry.hp);
        EXPECT_EQ(unit->GetGridPos(), GridCell(entry.x, entry.y));
    }
}

/// A raid played a few turns, with the lord's units all fallen and its boss fallen too, as a lost raid that is fought
/// on finds them.
class RaidContinueTest : public LocalBattleTest {
protected:
    // Only the opening records are emptied. The units themselves keep their soldiers, and each
    // test sets those it needs. The spent skill points and the extra status record are there so
    // that a test can see them renewed.
    void SetUp() override {
        ASSERT_TRUE(StartRaid());
        PlayOut(battle, local, 2);
        ASSERT_FALSE(battle.isFinished);
        turn = battle.turnCount;
        ASSERT_TRUE(battle.turnHistories[turn]);
        boss = battle.units.enemyUnitList().front();
        ASSERT_TRUE(boss->isBoss);
        for (auto& entry : TurnStart().initial_units) {
            if (entry.playerId == 1000 || boss->IsSameUnit(entry.playerId, entry.deck_id)) entry.hp = 0;
            if (entry.playerId == 1000) {
                entry.sp = 0;
                entry.statusChangeRecord.emplace_back();
            }
        }
    }

    TurnHistory& TurnStart() { return *battle.turnHistories[turn]; }
    // The pointer is into the list passed in, so that list must outlive it and must not grow
    // meanwhile. It is null when the unit has no record.
    const RDHTypes::BattleUnitData* Record(const std::vector<RDHTypes::BattleUnitData>& records,
                                           const BattleUnit& unit) {
        const auto found =
            std::ranges::find_if(records, [&](const auto& r) { return unit.IsSameUnit(r.playerId, r.deck_id); });
        return found == records.end() ? nullptr : &*found;
    }

    int turn = 0;
    BattleUnit* boss = nullptr;
};

TEST_F(RaidContinueTest, TheTurnBeginsWithTheLordsUnitsAsTheyStandAndTheOthersWaiting) {
    BattleUnit& lord = *battle.units.GetUnit(1000, 0);
    lord.HP = lord.maxHP;
    // The cell and the boss's 17 soldiers differ from the turn's records, so they can only come
    // from the units as they stand.
    lord.SetGridPos(lord.GetGridPos() + GridCell(1, 0));
    boss->HP = 17;
    // No unit of the battle has this ID, so the new list must be one shorter than the edited one.
    TurnStart().initial_units.push_back({.playerId = 4242, .deck_id = 0, .hp = 300});
    const size_t kept = TurnStart().initial_units.size() - 1;

    const std::vector<RDHTypes::BattleUnitData> records = ReviveUnitRecords(battle, turn);
    ASSERT_EQ(records.size(), kept) << "a unit that is no longer in the battle is left out";
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_TRUE(records[i].playerId == TurnStart().initial_units[i].playerId &&
                    records[i].deck_id == TurnStart().initial_units[i].deck_id)
            << "the order stays, at " << i;
    }
    const RDHTypes::BattleUnitData& own = *Record(records, lord);
    EXPECT_EQ(own.hp, lord.maxHP);
    EXPECT_EQ(own.hp_beforeRecovery, lord.maxHP);
    EXPECT_EQ(GridCell(own.x, own.y), lord.GetGridPos());
    // The expected points are the skill's cost at the lord's intelligence, or 0 for a unit without
    // a skill, in place of the 0 set in the records.
    const auto skill = BattleSkillParam::GetByIntelligence(lord.GetBattleSkillID(0), lord.intelligence);
    EXPECT_EQ(own.sp, skill ? skill->m_SkillPoint : 0);
    EXPECT_TRUE(own.statusChangeRecord.empty());
    ASSERT_TRUE(own.statusChange && own.statusChangeTurn);
    EXPECT_LT(own.ai_level, 100) << "the lord's units are his to command";

    EXPECT_EQ(Record(records, *boss)->hp, 17) << "the fallen boss with the soldiers that it rose with";
    for (const BattleUnit* unit : battle.units.enemyUnitList()) {
        const RDHTypes::BattleUnitData* record = Record(records, *unit);
        ASSERT_TRUE(record);
        // An ai_level of 100 or more marks a unit that waits; the lord's units above must stay
        // below it.
        EXPECT_GE(record->ai_level, 100) << unit->userName << " sits the turn out";
        if (unit != boss) {
            // Units other than the boss had not fallen, so they keep the soldiers of the old
            // record.
            EXPECT_EQ(record->hp, Record(TurnStart().initial_units, *unit)->hp) << unit->userName;
        }
    }
    EXPECT_TRUE(ReviveUnitRecords(battle, turn + 5).empty()) << "a turn without a history";
}

TEST_F(RaidContinueTest, TheDevicesReportOfTheTurnLeavesTheRaisedUnitsStanding) {
    for (BattleUnit* unit : battle.units.GetUnitList(1000)) unit->HP = unit->maxHP;
    TurnStart().initial_units = ReviveUnitRecords(battle, turn);
    // Marks the turn as one that waits for the raised units, so the report asked for next must
    // neither move the turn count on nor end the battle.
    battle.waitReviveTurn = turn;
    local.VSCPU_Getturninfo(false);
    AwaitReply(local);
    EXPECT_EQ(battle.turnCount, turn);
    EXPECT_FALSE(battle.isFinished);
    for (const BattleUnit* unit : battle.units.GetUnitList(1000)) {
        EXPECT_EQ(unit->HP, unit->maxHP);
        EXPECT_FALSE(unit->isDeadTSafe());
    }

    // Once the lord's turn has begun the turn's records are taken as the device reports them.
    battle.waitReviveTurn = -1;
    RDHBattleGetturninfo reply;
    reply.turn = turn;
    reply.initial_units = TurnStart().initial_units;
    // One soldier differs from the full strength recorded above, so the check shows that the reply
    // replaced the record.
    reply.initial_units.front().hp = 1;
    TakeTurnReply(battle, reply);
    EXPECT_EQ(TurnStart().initial_units.front().hp, 1);
}

TEST_F(RaidContinueTest, ARaidLeftWhileItWaitedToGoOnIsTakenUpWhereTheContinueRaisedIt) {
    BattleUnit& lord = *battle.units.GetUnit(1000, 0);
    const GridCell raisedAt = lord.GetGridPos() + GridCell(1, 0);
    lord.HP = lord.maxHP;
    lord.SetGridPos(raisedAt);
    // Made while the lord's unit stands raised and moved; these records are all that keeps its
    // place once the unit is reset below.
    TurnStart().initial_units = ReviveUnitRecords(battle, turn);
    TurnHistory& before = *battle.turnHistories[turn - 1];
    // Without actions, the turn before ends as it opened, so the soldiers written into its opening
    // records decide who stood at its end.
    before.actions.clear();

    // Reopened, the units stand as the set-up made them, and the turn before saw the lord's units fall.
    for (auto& entry : before.initial_units) {
        if (entry.playerId == 1000) entry.hp = 0;
    }
    // The unit is emptied and moved off, so that its soldiers and cell can only come back from the
    // records.
    lord.HP = 0;
    lord.SetGridPos(GridCell(0, 0));
    ASSERT_TRUE(TakeUpRevival(battle));
    EXPECT_EQ(battle.waitReviveTurn, turn);
    EXPECT_EQ(lord.HP, lord.maxHP);
    EXPECT_EQ(lord.GetGridPos(), raisedAt);

    // With a unit of the lord's standing at the end of the turn before, the battle is an ordinary one.
    battle.waitReviveTurn = -1;
    // A single unit with 5 soldiers is enough: the lord was not wiped out, so there is no revival
    // to take up and the turn stays at -1.
    for (auto& entry : before.initial_units) {
        if (lord.IsSameUnit(entry.playerId, entry.deck_id)) entry.hp = 5;
    }
    EXPECT_FALSE(TakeUpRevival(battle));
    EXPECT_EQ(battle.waitReviveTurn, -1);
}

TEST_F(LocalBattleTest, ADroppedCardHasTheLevelThatItsPartyGaveIt) {
    // Neither starting value is an expected result, so both must be written by the call.
    int level = 0, arousal = -1;
    local.GetDropCardLevel(4, 40000, level, arousal);
    EXPECT_EQ(level, 3) << "the leader";
    EXPECT_EQ(arousal, 0);
    EXPECT_EQ(local.GetDropCardLevel(4, 101000), 2) << "a member";
    EXPECT_EQ(local.GetDropCardLevel(4, 999000), 1) << "a card that the party lacks";
    EXPECT_EQ(local.GetDropCardLevel(999, 40000), 1) << "a party that is not in the table";
}

}  // namespace
}  // namespace tw
