/*
 * These tests check how a siege's recorded acts become queued steps for the battle screen. The
 * first group calls plain rule functions: building wear, fierce points and the sorting of a batch.
 * The second places units by hand on a real manager, feeds entries to SiegeActSteps and inspects
 * the queue by process type, name and step. Queued processes don't run by themselves here; a test
 * that needs their effects runs the callbacks explicitly. The queue keeps growing between calls,
 * so tests that feed several batches clear it or count across them.
 */
#include "game/battle/siege/SiegeActSteps.h"

#include <gmock/gmock.h>

#include "engine/World.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/playback/AttackSteps.h"
#include "game/battle/playback/DeathSteps.h"
#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/MoveSteps.h"
#include "game/battle/siege/SiegeEntries.h"
#include "game/master/cpu_building_unit.h"
#include "game/rules/turn/RulesFixture.h"

namespace tw {
namespace {

using eCorps = BattleUtil::eCorps;

// Reducing entries to their ids, in order, lets one matcher check both which entries landed in a
// group and how they are sorted.
std::vector<int> Ids(const std::vector<std::shared_ptr<RDHTypes::WTBHistory>>& entries) {
    std::vector<int> ids;
    for (const auto& entry : entries) ids.push_back(entry->id);
    return ids;
}

TEST(SiegeRulesTest, TurretsAndWatchtowersLoseTheirStagesByWhatIsLeft) {
    struct Case {
        int rowLevel, shownLevel, maxHp, remainHp, lost;
    };
    // At level 3, 700 of 1000 left costs nothing, 600 one stage, 300 two. Level 2 turns at the
    // half: 499 of 999 costs one, 500 none. Exact fractions count as lost: 300 of 900 at level 6
    // gives 2, 400 of 800 at level 5 gives 1. Level 4 loses nothing even at 1 left, and a building
    // with 0 left gives 0.
    const Case cases[] = {
        {3, 3, 1000, 600, 1}, {3, 3, 1000, 300, 2}, {3, 3, 1000, 700, 0}, {3, 2, 1000, 500, 0},
        {3, 2, 1000, 300, 2}, {3, 3, 1000, 0, 0},   {2, 2, 999, 499, 1},  {2, 2, 999, 500, 0},
        {2, 1, 999, 100, 0},  {6, 6, 900, 300, 2},  {5, 5, 800, 400, 1},  {4, 4, 1000, 1, 0},
    };
    // A building already shown lower gives 0 until it passes the next mark: level 3 shown at 2
    // gives 0 with 500 left. With 300 left it gives 2, not 1, so the result isn't reduced by the
    // stage already shown.
    for (const Case& c : cases) {
        EXPECT_EQ(SiegeLessenNum(c.rowLevel, c.shownLevel, c.maxHp, c.remainHp), c.lost)
            << "level " << c.rowLevel << " shown " << c.shownLevel << " with " << c.remainHp << " of " << c.maxHp;
    }
}

TEST(SiegeRulesTest, FiercePointsFollowTheRecordOrGoToTheSideThatFelledTheUnit) {
    RDHTypes::WTBHistory carried;
    carried.FPs = {5, 7};
    // One box per side, in the same order as the points; the result splits them into an array of
    // levels and an array of types.
    carried.boxLvs = {{.lv = 2, .type = 3}, {.lv = 4, .type = 1}};
    const SiegeFierce kept = SiegeFierceAfter(carried, {100, 200}, eCorps::Enemy, 30, eCorps::West);
    EXPECT_EQ(kept.points, (std::array<int, 2>{5, 7})) << "the record's totals stand even when lower";
    EXPECT_EQ(kept.boxLv, (std::array<int, 2>{2, 4}));
    EXPECT_EQ(kept.boxType, (std::array<int, 2>{3, 1}));

    const RDHTypes::WTBHistory bare;
    // Index 0 is East and index 1 is West. The fallen unit is of the garrison and the player is
    // West, so 20 + 30 = 50 at index 1 while East keeps its 10. Without boxes in the record, level
    // 1 and type 0 are the defaults.
    const SiegeFierce west = SiegeFierceAfter(bare, {10, 20}, eCorps::Enemy, 30, eCorps::West);
    EXPECT_EQ(west.points, (std::array<int, 2>{10, 50})) << "the garrison's points go to the player's side";
    EXPECT_EQ(west.boxLv, (std::array<int, 2>{1, 1}));
    EXPECT_EQ(west.boxType, (std::array<int, 2>{0, 0}));
    // When a lord's unit falls, the other side earns the points whichever side the player is on:
    // West's loss gives East 9 here, and East's loss gives West 9 on the next line, though the
    // player is East both times.
    EXPECT_EQ(SiegeFierceAfter(bare, {0, 0}, eCorps::West, 9, eCorps::East).points, (std::array<int, 2>{9, 0}));
    EXPECT_EQ(SiegeFierceAfter(bare, {0, 0}, eCorps::East, 9, eCorps::East).points, (std::array<int, 2>{0, 9}));
}

TEST(SiegeRulesTest, ALordWalksInBeforeHeActsOrIsStruckAndRetirementsComeLast) {
    using GameServer::eAct;
    using testing::ElementsAre;
    const std::vector<int> onBoard{1, 2, 3, 4};
    // Entry 4 names lord 9, who isn't among these four, so this lookup is what keeps him from
    // being sorted as an arrival.
    const auto exists = [&](int uid) { return std::ranges::find(onBoard, uid) != onBoard.end(); };
    // Unit n's results carry player n.
    const auto isUnit = [](int uid, const RDHTypes::ActResult& result) { return result.playerId == uid; };
    const SiegeHistories batch{
        SiegeEntry(1, 1, eAct::Enter),                                     // acts later: before
        SiegeEntry(2, 2, eAct::Enter),                                     // does nothing more: after
        SiegeEntry(3, 3, eAct::Enter),                                     // struck later: before
        SiegeEntry(4, 9, eAct::Enter),                                     // not on the board: left among the acts
        SiegeEntry(5, 1, eAct::Attack, {{.playerId = 3, .remainHp = 5}}),  //
        SiegeEntry(6, 4, eAct::Retire),
        SiegeEntry(7, 4, eAct::Wait),
    };
    // Entry 5 decides two arrivals at once: lord 1 is its attacker and lord 3 its target, so both
    // must be on the field before it.
    const SiegeAllyOrder order = SortSiegeAllyActs(batch, exists, isUnit);
    EXPECT_THAT(Ids(order.enterBefore), ElementsAre(1, 3));
    EXPECT_THAT(Ids(order.enterAfter), ElementsAre(2));
    // Lord 4's retirement is recorded before his wait, yet it is taken out of the acts to be
    // played after them.
    EXPECT_THAT(Ids(order.retire), ElementsAre(6));
    EXPECT_THAT(Ids(order.acts), ElementsAre(4, 5, 7));
}

TEST(SiegeRulesTest, TheGarrisonMarchesFirstThenCastsStrikesAndPoisons) {
    using GameServer::eAct;
    using testing::ElementsAre;
    // Route points are written y first because designated initializers must follow the order of
    // declaration. Entry 1 walks from (1, 1) to (2, 1) and then strikes.
    const SiegeHistories batch{
        SiegeEntry(1, 50, eAct::Attack, {}, {{.y = 1, .x = 1}, {.y = 1, .x = 2}}),
        SiegeEntry(2, 51, eAct::Wait, {}, {{.y = 3, .x = 3}, {.y = 3, .x = 4}}),
        SiegeEntry(3, 52, eAct::Skill),
        SiegeEntry(4, 53, eAct::Poison),
        SiegeEntry(5, 54, eAct::Revive),
        SiegeEntry(6, 55, eAct::Enter),
        SiegeEntry(7, 56, eAct::Wait),
    };
    // One entry can land in two groups: entry 1 has both a route and a blow, so it is in moves and
    // attacks. The wait with a route only moves. The revival, the arrival and the wait without a
    // route appear in none of the four groups.
    const SiegeEnemyOrder order = SortSiegeEnemyActs(batch);
    EXPECT_THAT(Ids(order.moves), ElementsAre(1, 2));
    EXPECT_THAT(Ids(order.skills), ElementsAre(3));
    EXPECT_THAT(Ids(order.attacks), ElementsAre(1));
    EXPECT_THAT(Ids(order.poison), ElementsAre(4));
}

/// The battle screen's controller with units placed by hand, to read the steps that a batch queues.
class SiegeActStepsTest : public testing::Test {
protected:
    static constexpr int kPlayer = 1000;

    SiegeActStepsTest()
        : manager(SceneObject::Create("BattleMaster")->AddComponent<BattleMainManager>()), steps(*manager, messages) {
        LoadMasterData();
        BattleEntryInfo::SwitchNormal();
        BattleEntryInfo::Clear(false, false);
        BattleEntryInfo::current()->regulation = std::make_shared<RDHTypes::BattleRegulation>();
        manager->battle().settings.playerID = kPlayer;
        // The processes share this static pointer to the manager, so it has to be set before a
        // test queues or runs any.
        ProcessBase::s_battleMgr = manager;
    }
    ~SiegeActStepsTest() override {
        // The static is reset before the world is cleared, so it doesn't go on pointing at this
        // test's manager.
        ProcessBase::s_battleMgr = nullptr;
        World::Clear();
    }

    // A unit has two identities here: entries name it by uid, stored as serialID, while results
    // name it by userID. The tests pair uid 1 with kPlayer + 1, so mixing the two up finds nobody.
    // The lord has no master row, and his HP isn't set here.
    BattleUnit& Lord(int uid, int userID, GridCell cell, bool self = false) {
        auto unit = std::make_shared<BattleUnit>(manager->battle(), eCorps::East, eUnitType::Normal, nullptr);
        unit->userID = userID;
        unit->serialID = uid;
        unit->unitID = 1000;
        unit->isSelf = self;
        unit->userName = fmt::format("lord{}", uid);
        unit->SetGridPos(cell);
        return manager->battle().units.Add(std::move(unit));
    }

    BattleUnit& Building(int uid, eUnitType type, int level, GridCell cell) {
        auto row = std::make_shared<CpuBuildingRow>();
        row->m_typeID = type;
        row->m_Level = level;
        row->m_Soldier = 1000;
        auto unit = std::make_shared<BattleUnit>(manager->battle(), eCorps::Enemy, type, row);
        // The offset keeps buildings clear of the lords' ids around 1000: uid 50 becomes user
        // 9050.
        unit->userID = 9000 + uid;
        unit->serialID = uid;
        unit->SetGridPos(cell);
        unit->HP = unit->maxHP = 1000;
        unit->buildingLevel = level;
        return manager->battle().units.Add(std::move(unit));
    }

    // The result names its target by userID and deckID, not by serial. A remainHp of 0 marks a
    // kill, and the maximum is fixed at 1000, as for the buildings made above.
    static RDHTypes::ActResult Hit(const BattleUnit& unit, int damage, int remainHp) {
        return {.playerId = unit.userID, .deckId = unit.deckID, .damage = damage, .remainHp = remainHp, .hp = 1000};
    }

    /// How many queued processes are of the type, and in how many steps they stand.
    template <class Step>
    std::pair<int, int> Count() {
        int processes = 0, steps = 0;
        for (const StepQueue::Step& step : manager->steps().procListBackground()) {
            // The cast also matches types derived from Step, so a count for a base type includes
            // them.
            const auto found =
                std::ranges::count_if(step, [](const ProcessPtr& p) { return dynamic_cast<Step*>(p.get()); });
            processes += static_cast<int>(found);
            // A step adds one however many matches it holds: three blows in one step give {3, 1},
            // three in a row give {3, 3}. That is how the tests tell acts shown together from acts
            // shown in turn.
            steps += found > 0;
        }
        return {processes, steps};
    }

    /// A lord's tower as the device makes it from the build's record: a building of his side on his cell.
    BattleUnit& Tower(int uid, const BattleUnit& builder, GridCell cell) {
        auto row = std::make_shared<CpuBuildingRow>();
        row->m_typeID = eUnitType::Tower;
        row->m_Soldier = 1000;
        auto unit = std::make_shared<BattleUnit>(manager->battle(), builder.corps, eUnitType::Tower, row);
        unit->userID = builder.userID;
        // The tower shares its builder's userID, so only the deck number tells a hit on it from a
        // hit on him. Tower 20 gets deck 100020, far from a lord's own decks.
        unit->deckID = 100'000 + uid;
        unit->serialID = uid;
        unit->SetGridPos(cell);
        unit->HP = unit->maxHP = 1000;
        return manager->battle().units.Add(std::move(unit));
    }

    /// Runs the queued callbacks in their order, as the screen would once their steps came.
    void RunCallbacks() {
        for (const StepQueue::Step& step : manager->steps().procListBackground()) {
            for (const ProcessPtr& process : step) {
                // Other processes, such as walks and blows, are left unexecuted, and the queue
                // isn't emptied. Running this twice without ClearProc would execute the same
                // callbacks again.
                if (dynamic_cast<PROC_Callback*>(process.get())) process->Exec();
            }
        }
    }

    // Members are built in the order declared here, whatever the initializer list says. The steps
    // are constructed from the manager and the messages, so both must stay above them.
    Ref<BattleMainManager> manager;
    SiegeWorldMessages messages;
    SiegeActSteps steps;
};

TEST_F(SiegeActStepsTest, ALordsTowerStandsOnceHeHasWalkedThereAndFallsOffTheFieldWhenTheGarrisonFellsIt) {
    using GameServer::eAct;
    BattleUnit& lord = Lord(1, kPlayer + 1, {2, 2});
    BattleUnit& tower = Tower(20, lord, {3, 2});
    BattleUnit& turret = Building(50, eUnitType::Turrent, 3, {6, 2});
    // The count must be exactly one, so raising the tower in a way that lists it twice would fail
    // as well.
    const auto isListed = [&] { return std::ranges::count(manager->battle().units.eastUnitList(), &tower) == 1; };
    auto build = SiegeEntry(1, 1, eAct::Tower, {}, {{.y = 2, .x = 2}, {.y = 2, .x = 3}});
    build->act->x = 3;
    build->act->y = 2;
    // The uid ties the entry to the tower placed above, whose serial is also 20.
    build->unit = std::make_shared<RDHTypes::WTBUnitData>(RDHTypes::WTBUnitData{.uid = 20});
    steps.backgroundCreateTurnProcAllyAct({build});
    // The walk comes first, the tower after it.
    const auto& queued = manager->steps().procListBackground();
    // The result is the index of the first step with a match, or the queue's length if there is
    // none. That is why the checks compare it with std::ssize(queued).
    const auto stepOf = [&](const std::function<bool(const ProcessBase&)>& is) {
        const auto found = std::ranges::find_if(queued, [&](const StepQueue::Step& step) {
            return std::ranges::any_of(step, [&](const ProcessPtr& p) { return is(*p); });
        });
        return found - queued.begin();
    };
    const auto walk = stepOf([](const ProcessBase& p) { return dynamic_cast<const PROC_MoveUnitBackground*>(&p); });
    const auto raise = stepOf([](const ProcessBase& p) { return p.ToString() == "SiegeRaiseTower"; });
    ASSERT_LT(walk, std::ssize(queued));
    ASSERT_LT(raise, std::ssize(queued)) << "the build raises the tower that its entry brings";
    EXPECT_GT(raise, walk);
    RunCallbacks();
    EXPECT_TRUE(isListed());
    // The build command offers no second tower where one stands.
    ASSERT_EQ(manager->m_turnInfo.initial_towers.size(), 1u);
    EXPECT_EQ(GridCell(manager->m_turnInfo.initial_towers[0].x, manager->m_turnInfo.initial_towers[0].y),
              GridCell(3, 2));
    // A build whose entry brings no tower raises none.
    manager->steps().ClearProc();
    steps.backgroundCreateTurnProcAllyAct({SiegeEntry(2, 1, eAct::Tower)});
    EXPECT_EQ(stepOf([](const ProcessBase& p) { return p.ToString() == "SiegeRaiseTower"; }), std::ssize(queued));

    // He walks off; the garrison's blow leaves nothing of it.
    manager->steps().ClearProc();
    lord.SetGridPos({1, 1});
    const bool keepDown = false;
    steps.EnemyAttackPushProc_US({SiegeEntry(3, 50, eAct::Attack, {Hit(tower, 1000, 0)})}, keepDown);
    EXPECT_EQ(Count<PROC_UnitDie>().first, 1);
    RunCallbacks();
    EXPECT_FALSE(isListed()) << "no list counts a fallen tower";
    EXPECT_TRUE(manager->m_turnInfo.initial_towers.empty()) << "its ground is free again";
    EXPECT_EQ(tower.HP, 0);
    // The fallen tower leaves the side's list but can still be looked up by serial, because queued
    // steps may hold references to it.
    EXPECT_NE(manager->battle().units.GetUnitBySerial(20), nullptr) << "what the steps hold of it stays valid";
    (void)turret;
}

TEST_F(SiegeActStepsTest, AnAttackThatLeavesATurretStandingWearsItDownAndAKillingOneFellsIt) {
    BattleUnit& lord = Lord(1, kPlayer + 1, {2, 2});
    BattleUnit& turret = Building(50, eUnitType::Turrent, 3, {3, 2});
    const auto worn = SiegeEntry(1, 1, GameServer::eAct::Attack, {Hit(turret, 500, 500)});
    worn->act->x = 3;
    worn->act->y = 2;
    // The return value tells whether the keep fell, so a blow on a turret gives false here and
    // also below, where it kills.
    EXPECT_FALSE(steps.PlayerAttackPushProc_US(lord, *worn, {3, 2}));
    EXPECT_EQ(Count<PROC_AttackToTargetBackground>().first, 1);
    EXPECT_EQ(Count<PROC_UnitDie>().first, 0);
    // The queue isn't cleared before the second blow. The counts after it cover both blows, so the
    // single death found there belongs to the second.
    const auto stepsBefore = manager->steps().procListBackground().size();
    // The wear is its own step after the blow.
    EXPECT_EQ(Count<PROC_Callback>().first, 1);

    const auto felled = SiegeEntry(2, 1, GameServer::eAct::Attack, {Hit(turret, 500, 0)});
    EXPECT_FALSE(steps.PlayerAttackPushProc_US(lord, *felled, {3, 2}));
    EXPECT_EQ(Count<PROC_UnitDie>(), std::make_pair(1, 1));
    EXPECT_GT(manager->steps().procListBackground().size(), stepsBefore);
}

TEST_F(SiegeActStepsTest, ABlowThatIsOnlyReflectedStrikesNothingAndMayFellTheAttacker) {
    BattleUnit& lord = Lord(1, kPlayer + 1, {2, 2});
    BattleUnit& turret = Building(50, eUnitType::Turrent, 3, {3, 2});
    // The result carries the turret's ids and 0 left, but reflect_num turns its meaning round: the
    // 300 damage and the 0 belong to the lord who struck.
    RDHTypes::ActResult reflected = Hit(turret, 300, 0);
    reflected.statusChange = std::make_shared<RDHTypes::StatusChange>();
    reflected.statusChange->reflect_num = 1;
    EXPECT_FALSE(steps.PlayerAttackPushProc_US(lord, *SiegeEntry(1, 1, GameServer::eAct::Attack, {reflected}), {3, 2}));
    EXPECT_EQ(Count<PROC_AttackToTargetBackground>().first, 0);
    EXPECT_EQ(Count<PROC_ReflectAttack>().first, 1);
    EXPECT_EQ(Count<PROC_UnitDie>().first, 1) << "the reflected blow fells the lord";
    EXPECT_EQ(Count<PROC_SurviveEffect>().first, 1);
}

// The keep throws a lord's blow back and takes nothing: only the lord falls, and the keep's badge earns nobody its
// points, as it would had the keep fallen.
TEST_F(SiegeActStepsTest, ABlowThrownBackByTheKeepFellsTheLordAloneAndEarnsNoPoints) {
    BattleUnit& lord = Lord(1, kPlayer, {25, 14}, true);
    BattleUnit& keep = Building(50, eUnitType::Tenshu, 2, {26, 14});
    // A value other than zero is needed here, since points wrongly awarded for the keep would
    // otherwise leave the totals unchanged.
    keep.fiercePoint = 1800;
    RDHTypes::ActResult thrownBack = Hit(keep, 938, 0);
    thrownBack.statusChange = std::make_shared<RDHTypes::StatusChange>();
    thrownBack.statusChange->reflect_num = 1;
    // Two results name the keep. The first is the real hit, which leaves it at 1000; the second
    // has 0 left but is the reflection. Reading that 0 as the keep's would return true and fell
    // the wrong unit.
    const auto blow = SiegeEntry(1, 1, GameServer::eAct::Attack, {Hit(keep, 881, 1000), thrownBack});
    const std::array<int, 2> before = manager->fiercePoint;
    EXPECT_FALSE(steps.PlayerAttackPushProc_US(lord, *blow, {26, 14})) << "the keep stands";
    EXPECT_EQ(Count<PROC_ReflectAttack>().first, 1);
    EXPECT_EQ(Count<PROC_UnitDie>().first, 1) << "the lord falls";
    EXPECT_EQ(manager->fiercePoint, before);
}

// Watched again, a watchtower's blow that lands on two lords fells the one whose soldiers it took, not the last one
// named, who stands on and may act later (before, he was shown falling, and the replay waited on his next skill for
// ever).
TEST_F(SiegeActStepsTest, AReplayedBlowOnSeveralLordsFellsOnlyThoseItKilled) {
    BattleUnit& worn = Lord(1, kPlayer + 1, {18, 10});
    BattleUnit& felled = Lord(2, kPlayer + 2, {19, 9});
    BattleUnit& standing = Lord(3, kPlayer + 3, {19, 11});
    Building(50, eUnitType::Yagura, 2, {20, 10});
    // The kill stands in the middle: 912, 0 and 312 are left. Judging by the first or the last
    // result alone would miss the second lord's death.
    const auto blow = SiegeEntry(1, 50, GameServer::eAct::Attack,
                                 {Hit(worn, 229, 912), Hit(felled, 453, 0), Hit(standing, 443, 312)});
    blow->act->x = 20;
    blow->act->y = 10;
    // The callback creates units that an entry brings in. All the units are already on the field,
    // so returning null does no harm.
    EXPECT_FALSE(steps.backgroundCreateTurnProcReplayAct({blow}, [](const RDHTypes::WTBHistory&) { return nullptr; }));
    std::vector<int> falls;
    for (const StepQueue::Step& step : manager->steps().procListBackground()) {
        for (const ProcessPtr& process : step) {
            if (const auto* die = dynamic_cast<const PROC_UnitDie*>(process.get()))
                falls.push_back(die->unit()->serialID);
        }
    }
    EXPECT_THAT(falls, testing::ElementsAre(2));
    // One process covers all three results; it isn't queued once per lord.
    EXPECT_EQ(Count<PROC_AttackToTarget>().first, 1) << "each lord struck takes his own blow";
    EXPECT_EQ(Count<PROC_AttackToTargetBackground>().first, 0);
    // A lord's blow on one unit stays the one-target attack.
    manager->steps().ClearProc();
    steps.backgroundCreateTurnProcReplayAct({SiegeEntry(2, 3, GameServer::eAct::Attack, {Hit(worn, 900, 0)})},
                                            [](const RDHTypes::WTBHistory&) { return nullptr; });
    EXPECT_EQ(Count<PROC_AttackToTargetBackground>().first, 1);
    EXPECT_EQ(Count<PROC_UnitDie>().first, 1);
}

TEST_F(SiegeActStepsTest, TheKeepsFallEndsTheLordsActsSaveRevivals) {
    using GameServer::eAct;
    BattleUnit& lord = Lord(1, kPlayer + 1, {2, 2});
    BattleUnit& other = Lord(2, kPlayer + 2, {1, 1});
    BattleUnit& keep = Building(50, eUnitType::Tenshu, 1, {8, 8});
    // Entry 1 fells the keep. Entry 2 is a revival and still passes. Entry 3 is an attack after
    // the fall, where the walk through the batch ends, so the revival in entry 4 is never reached.
    const SiegeHistories batch{
        SiegeEntry(1, 1, eAct::Attack, {Hit(keep, 900, 0)}),
        SiegeEntry(2, 2, eAct::Revive, {Hit(other, -1, 500)}),
        SiegeEntry(3, 2, eAct::Attack, {Hit(keep, 10, 0)}),
        SiegeEntry(4, 2, eAct::Revive, {Hit(other, -1, 500)}),
    };
    EXPECT_TRUE(steps.backgroundCreateTurnProcAllyAct(batch));
    EXPECT_EQ(Count<PROC_AttackToTargetBackground>().first, 1) << "the second lord's blow is not shown";
    EXPECT_EQ(Count<PROC_EnemyDamageBackground>().first, 1);
    EXPECT_EQ(Count<PROC_Revive>().first, 1) << "the revival right after the fall still is, none after that blow";
    (void)lord;
}

TEST_F(SiegeActStepsTest, ThePlayersTurnStartsAfterTheLastActThatConcernsHim) {
    using GameServer::eAct;
    BattleUnit& a = Lord(1, kPlayer + 1, {2, 2});
    Lord(2, kPlayer + 2, {3, 3});
    BattleUnit& own = Lord(3, kPlayer, {4, 4}, true);
    BattleUnit& turret = Building(50, eUnitType::Turrent, 3, {6, 6});
    // Where the turn's start stands among the steps, counted in the lords' blows before it.
    const auto blowsBeforeTheTurn = [&] {
        int blows = 0;
        for (const StepQueue::Step& step : manager->steps().procListBackground()) {
            for (const ProcessPtr& process : step) {
                if (process->ToString() == "SiegeTurnStart") return blows;
                blows += dynamic_cast<PROC_AttackToTargetBackground*>(process.get()) != nullptr;
            }
        }
        return -1;
    };
    const auto run = [&](const SiegeHistories& batch) {
        // Each batch must start from an empty queue, or the marker of an earlier one would be
        // found first.
        manager->steps().ClearProc();
        bool started = false;
        steps.backgroundCreateTurnProcAllyAct(
            batch, [] {}, &started);
        // A result of -1 can mean that the flag was never set or that the marker is missing; a
        // positive number needs both.
        return started ? blowsBeforeTheTurn() : -1;
    };
    // None of these blows touches the player's unit, so he needn't wait for the other two.
    const SiegeHistories harmless{SiegeEntry(1, 1, eAct::Attack, {Hit(turret, 10, 900)}),
                                  SiegeEntry(2, 2, eAct::Attack, {Hit(turret, 10, 800)}),
                                  SiegeEntry(3, 1, eAct::Attack, {Hit(turret, 10, 700)})};
    EXPECT_EQ(run(harmless), 1) << "right after the first blow";
    // Only the last target differs in kind from the batch above: it is the player's own unit,
    // which moves the start from after blow 1 to after blow 3.
    const SiegeHistories thirdOnHim{SiegeEntry(1, 1, eAct::Attack, {Hit(turret, 10, 900)}),
                                    SiegeEntry(2, 2, eAct::Attack, {Hit(turret, 10, 800)}),
                                    SiegeEntry(3, 50, eAct::Attack, {Hit(own, 10, 900)})};
    EXPECT_EQ(run(thirdOnHim), 3) << "after the blow on the player";
    EXPECT_EQ(run({SiegeEntry(1, 1, eAct::Wait)}), -1) << "a batch that shows no act starts nothing";
    (void)a;
}

TEST_F(SiegeActStepsTest, TheGarrisonsBlowsLandTogetherAfterOneSetOfCameraSteps) {
    using GameServer::eAct;
    BattleUnit& a = Lord(1, kPlayer + 1, {2, 2});
    BattleUnit& b = Lord(2, kPlayer + 2, {3, 3});
    Building(50, eUnitType::Turrent, 3, {6, 6});
    Building(51, eUnitType::Yagura, 3, {7, 7});
    Building(52, eUnitType::Turrent, 2, {8, 8});
    // Lord a is struck twice, by entries 1 and 3, and only the second blow leaves him at 0. So
    // exactly one death is due, although two results name him.
    const SiegeHistories attacks{
        SiegeEntry(1, 50, eAct::Attack, {Hit(a, 100, 400)}),
        SiegeEntry(2, 51, eAct::Attack, {Hit(b, 100, 400)}),
        SiegeEntry(3, 52, eAct::Attack, {Hit(a, 100, 0)}),
    };
    const bool keepDown = false;
    steps.EnemyAttackPushProc_US(attacks, keepDown);
    // Three blows in a single step: the garrison's attackers strike at once and not one after
    // another.
    EXPECT_EQ(Count<PROC_AttackToTarget>(), std::make_pair(3, 1));
    EXPECT_EQ(Count<PROC_SetCurrentUnit>().first, 1);
    EXPECT_EQ(Count<PROC_UnitDie>().first, 1);
}

TEST_F(SiegeActStepsTest, AReplayBringsInTheLordsWhoCameAndShowsEveryActEvenAfterTheKeepsFall) {
    using GameServer::eAct;
    BattleUnit& lord = Lord(1, kPlayer + 1, {2, 2});
    BattleUnit& keep = Building(50, eUnitType::Tenshu, 1, {8, 8});
    auto came = SiegeEntry(2, 7, eAct::Enter);
    came->act->x = 4;
    came->act->y = 4;
    // Empty data is enough: the presence of the unit in the entry is what has the lord created.
    came->unit = std::make_shared<RDHTypes::WTBUnitData>();
    const SiegeHistories batch{
        SiegeEntry(1, 1, eAct::Attack, {Hit(keep, 900, 0)}), came,
        SiegeEntry(3, 8, eAct::Attack, {Hit(keep, 10, 0)}),  // a lord whom the field lacks and the entry does not bring
        SiegeEntry(4, 7, eAct::Attack, {Hit(keep, 10, 0)}),  SiegeEntry(5, 1, eAct::Retire),
    };
    std::vector<int> created;
    const bool fell =
        steps.backgroundCreateTurnProcReplayAct(batch, [&](const RDHTypes::WTBHistory& entry) -> BattleUnit* {
            created.push_back(entry.uid);
            // Lord() adds the new unit to the manager under the entry's uid. That is how entry 4
            // finds lord 7 as its attacker later in the same batch.
            return &Lord(entry.uid, kPlayer + entry.uid, {0, 0});
        });
    EXPECT_TRUE(fell);
    EXPECT_THAT(created, testing::ElementsAre(7)) << "only the entry that carries its unit brings one in";
    // The two blows are those of entries 1 and 4. Entry 3 is passed over, since lord 8 isn't on
    // the field and his entry brings no unit.
    EXPECT_EQ(Count<PROC_AttackToTargetBackground>().first, 2) << "the blow after the fall is shown too";
    EXPECT_EQ(Count<PROC_MoveUnitBackground>(), std::make_pair(1, 1)) << "the entry walks in its own step";
    EXPECT_EQ(Count<PROC_FadeIn>().first, 1);
    // The retirement falls when its step is reached, not before.
    EXPECT_NE(manager->battle().units.GetUnitBySerial(1), nullptr);
    (void)lord;
}

TEST_F(SiegeActStepsTest, EntriesWalkTogetherAndASecondEntryOfTheSameLordWalksNoMore) {
    using GameServer::eAct;
    Lord(1, kPlayer + 1, {0, 0});
    Lord(2, kPlayer + 2, {0, 1});
    const SiegeHistories entries{SiegeEntry(1, 1, eAct::Enter), SiegeEntry(2, 2, eAct::Enter),
                                 SiegeEntry(3, 1, eAct::Enter)};
    std::vector<int> entered;
    steps.PlayerEnterPushProc_US(entries, entered);
    // Both walks share one step, so the lords come in side by side.
    EXPECT_EQ(Count<PROC_MoveUnitBackground>(), std::make_pair(2, 1));
    // The list collects the lords who have walked in. Entry 3 names lord 1 again, so it adds no
    // name and queues no walk.
    EXPECT_EQ(entered.size(), 2u);
    EXPECT_EQ(Count<PROC_Callback>().first, 3) << "each entry still has its words";
}

TEST_F(SiegeActStepsTest, OtherLordsReserveTheEndsOfTheirLastRoutesAndThePlayerNone) {
    using GameServer::eAct;
    using testing::ElementsAre;
    Lord(1, kPlayer + 1, {0, 0});
    Lord(2, kPlayer, {5, 5}, true);
    // Lord 1 walks from (0, 0) to (2, 0) and on to (4, 0). Only the end of the later route is
    // reserved; (2, 0) is a cell he leaves again.
    const SiegeHistories acts{
        SiegeEntry(1, 1, eAct::Wait, {}, {{.y = 0, .x = 0}, {.y = 0, .x = 2}}),
        SiegeEntry(2, 1, eAct::Wait, {}, {{.y = 0, .x = 2}, {.y = 0, .x = 4}}),
        SiegeEntry(3, 2, eAct::Wait, {}, {{.y = 5, .x = 5}, {.y = 5, .x = 6}}),
    };
    steps.SetMoveToGrid({}, acts);
    EXPECT_THAT(manager->m_moveToGrid, ElementsAre(GridCell(4, 0)));
    // Empty batches leave the reservations as they are; they don't clear them.
    steps.SetMoveToGrid({}, {});
    EXPECT_THAT(manager->m_moveToGrid, ElementsAre(GridCell(4, 0)));
    manager->m_moveToGrid = {GridCell(0, 0), GridCell(0, 0)};
    // Lord 1 stands on (0, 0), the cell of both reservations, and his removal takes out just one.
    // Two lords may have reserved the same cell, so the other entry has to survive.
    steps.RemoveMoveToGrid(*manager->battle().units.GetUnitBySerial(1));
    EXPECT_THAT(manager->m_moveToGrid, ElementsAre(GridCell(0, 0))) << "one reservation goes at a time";
    steps.RemoveMoveToGrid(*manager->battle().units.GetUnitBySerial(2));
    EXPECT_EQ(manager->m_moveToGrid.size(), 1u) << "the player's own unit holds none";
}

}  // namespace
}  // namespace tw
