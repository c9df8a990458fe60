/*
 * Runs single playback steps against a battle screen controller without a window. The fixture lays
 * out a plain map, units are added by hand, and a step is driven with Exec or the Run helper so
 * that a test can look at the battle between frames. Steps reach the controller through the static
 * pointer that TurnPlayer sets in its constructor, so the player has to exist before a step is
 * made. Tests write controller fields such as the turn count or the fast-forward flag first, then
 * read back soldiers, reward counts, cells or the scene's figures.
 */
#include <gmock/gmock.h>

#include "TurnPlayer.h"
#include "engine/Scenes.h"
#include "game/battle/effect/BattleAnimEffectManager.h"
#include "game/battle/effect/BattleUnitEffect_ChangeTolerance.h"
#include "game/battle/playback/MoveSteps.h"
#include "game/battle/playback/ReinforceSteps.h"
#include "game/battle/playback/TalkStep.h"
#include "game/battle/units/BattleUnitObject.h"
#include "game/data/SystemDataManager.h"
#include "game/rules/turn/RulesFixture.h"
#include "support/MasterData.h"

namespace tw {
namespace {

/// Single steps on the battle screen's controller, run frame by frame.
class PlaybackStepsTest : public testing::Test {
protected:
    PlaybackStepsTest() {
        LoadMasterData();
        // One chip for each cell, 144 in all; the vector's length has to agree with the 12 by 12
        // given to MakeRecord.
        const std::vector<int> chips(12 * 12, BattleMapObject::ePlain1);
        EXPECT_TRUE(battle().map.Init(OpenChipCosts(), BattleMapData::MakeRecord(12, 12, chips)));
        battle().settings.regulation->side_first = GameServer::eSideFirst::East;
    }

    Battle& battle() { return player.battle(); }

    // The deck number is the count of units already in the battle, so the first unit gets 0 and
    // the second 1, whichever side they are on. West and Enemy units share user 2000 and are told
    // apart by that number alone. Soldiers are stored as given: 0 makes a unit that has already
    // fallen, which the drop tests need. The battle's list takes over the pointer and the tests
    // keep only a reference.
    BattleUnit& Add(BattleUtil::eCorps corps, GridCell cell, int hp) {
        auto unit = std::make_shared<BattleUnit>(battle(), corps, 2000);
        unit->userID = corps == BattleUtil::eCorps::East ? 1000 : 2000;
        unit->deckID = static_cast<int>(battle().units.unitList().size());
        unit->unitID = 2000;
        unit->SetupMembers(1, cpu_battle_list::eAIType::Advance);
        unit->maxHP = 500;
        unit->HP = hp;
        unit->SetGridPos(cell);
        return battle().units.Add(std::move(unit));
    }

    /// Runs the step as its queue would until it finishes; the frames that it took.
    static int Run(ProcessBase& step, int limit = 30 * 60) {
        int frames = 0;
        // A step that is finished from the start takes no frame and gives 0. Reaching the limit
        // gives the limit and fails nothing here, so a caller that cares checks isFinished or the
        // count itself.
        while (!step.isFinished() && frames < limit) {
            // The world moves before the step, the same order as in TurnPlayer::PlayTurn, so the
            // step sees scene objects as they stand in the current frame.
            World::Step();
            step.Exec();
            ++frames;
        }
        return frames;
    }

    TurnPlayer player;
};

TEST_F(PlaybackStepsTest, ACorpsRecoversAtItsTurnStartAlsoWithoutATurnLimit) {
    using BattleUtil::eCorps;
    BattleUnit& unit = Add(eCorps::East, {3, 3}, 450);
    // The numbers belong together: 0.3 of the 500 maximum is 150, and 300 + 150 is the 450 that
    // the unit already holds. The recovery is thus in HP before the step runs, and the step only
    // has to replay it.
    unit.HP_beforeRecovery = 300;
    RDHTypes::StatusChange status;
    status.recovery = 0.3f;
    unit.SetStatusChange(status);
    battle().settings.regulation->turn_max = 0;
    player.manager->m_turnCount = 3;

    // One Exec sets the gauge back to 300 and leaves the step running; Skip then has to write the
    // final 450 itself, since no further frame is run.
    PROC_WholeRecovery recovery(eCorps::East);
    recovery.Exec();
    EXPECT_FALSE(recovery.isFinished()) << "a limit of 0 is no limit";
    EXPECT_EQ(unit.HP, 300) << "the gauge starts from the soldiers before the recovery";
    recovery.Skip();
    EXPECT_TRUE(recovery.isFinished());
    EXPECT_EQ(unit.HP, 450);

    PROC_WholeRecovery firstTurn(eCorps::East);
    // The turn is changed after the step was made, so the step has to judge the turn when it runs
    // and not in its constructor.
    player.manager->m_turnCount = 1;
    firstTurn.Exec();
    EXPECT_TRUE(firstTurn.isFinished()) << "no recovery before turn 2";
}

TEST_F(PlaybackStepsTest, ADropShowsItsFirstRewardAndCreditsEverythingOnce) {
    BattleUnit& fallen = Add(BattleUtil::eCorps::West, {5, 5}, 0);
    // The drop has two rewards. Only the kome is shown, yet both the 300 kome and one treasure
    // have to be credited.
    const RDHTypes::DropData drop{.cardId = 1000, .kome = 300};
    PROC_Drop box(&drop, &fallen);
    EXPECT_EQ(box.Reward(), PROC_Drop::eReward::Kome);
    EXPECT_FALSE(box.isFinished());
    player.manager->m_bPressFF = true;  // hurried once the box is up
    Run(box);
    // The box has finished and credited its drop by now; the counts checked next prove that a late
    // Abort does not credit it a second time.
    box.Abort();
    // A reference into the controller, so the later checks read the running totals: 300 after the
    // first box, 600 after the aborted one, and 0 once CommonInit has run.
    const auto& counts = player.manager->m_estateCounts;
    EXPECT_EQ(counts.kome, 300);
    EXPECT_EQ(counts.treasure, 1);

    const RDHTypes::DropData empty{};
    EXPECT_TRUE(PROC_Drop(&empty, &fallen).isFinished()) << "a drop of nothing shows nothing";

    PROC_Drop aborted(&drop, &fallen);
    aborted.Abort();
    EXPECT_EQ(counts.kome, 600) << "an aborted box still credits its drop";

    // The next battle of a series, or a retry, sets the same screen up again.
    player.manager->CommonInit();
    EXPECT_EQ(counts.kome, 0);
    EXPECT_EQ(counts.treasure, 0);
    PROC_Drop next(&drop, &fallen);
    next.Abort();
    EXPECT_EQ(counts.treasure, 1) << "the next battle counts its own drops alone";
}

TEST_F(PlaybackStepsTest, ASiegeBoxIsTheUnitsByItsSerialAndShowsWithoutAPictureThatDoesNotCome) {
    battle().settings.regulation->rb_id = 1;
    BattleUnit& fallen = Add(BattleUtil::eCorps::Enemy, {5, 5}, 0);
    fallen.serialID = 77;
    // Serial 5 is not the fallen unit's 77, so there is nothing to show and the step is finished
    // as soon as it is made.
    EXPECT_TRUE(PROC_Drop(std::vector<RDHTypes::TreasureBoxDropData>{{.uid = 5, .type = 2}}, &fallen).isFinished());
    PROC_Drop box(std::vector<RDHTypes::TreasureBoxDropData>{{.uid = 77, .type = 2}}, &fallen);
    ASSERT_FALSE(box.isFinished());
    Run(box);
    // Run also returns when its limit is used up, so this check is what proves that the box did
    // not wait for its picture without end.
    EXPECT_TRUE(box.isFinished());
}

TEST_F(PlaybackStepsTest, EveryStepMayBeAbortedBeforeItRunsAndAfterItEnds) {
    BattleUnit& unit = Add(BattleUtil::eCorps::East, {3, 3}, 300);
    unit.isSelf = true;
    const auto history = std::make_shared<RDHTypes::BattleHistory>();
    history->results = std::vector<RDHTypes::ActResult>{{.damage = 10, .remainHp = 290}};
    // Factories instead of steps, because each kind is needed twice: one instance aborted
    // untouched and one run first. They share one unit, so whatever a step does to it is still
    // there for the steps after it.
    const std::vector<std::function<ProcessPtr()>> makers = {
        [&] { return std::make_shared<PROC_MoveUnit>(unit.userID, unit.deckID, GridCell(4, 4), false); },
        [&] { return std::make_shared<PROC_TransfarUnit>(&unit); },
        [&] { return std::make_shared<PROC_RandBattleStart>(); },
        [&] { return std::make_shared<PROC_AddReinforce>(std::vector<BattleUnit*>{&unit}); },
        [&] { return std::make_shared<PROC_DeadAnime>(&unit, false); },
        [&] { return std::make_shared<PROC_Dead>(&unit, &unit, std::vector<RDHTypes::DropData>{}); },
        [&] { return std::make_shared<PROC_Poison>(&unit, history); },
        [&] { return std::make_shared<PROC_DoomCountDown>(&unit, true); },
        [&] { return std::make_shared<PROC_WholeMapViewing>(); },
        [&] { return std::make_shared<PROC_Talk>(1, false); },
        [&] {
            return std::make_shared<PROC_AttackToTargetBackground>(&unit, &unit, GridCell(3, 3),
                                                                   history->results->front(), std::vector<int>{10});
        },
        [&] { return std::make_shared<PROC_Reinforce_US>(&unit); },
    };
    for (const auto& make : makers) {
        const ProcessPtr early = make();
        // No Exec has run yet, so Abort has to cope with a step that has set nothing up.
        early->Abort();
        EXPECT_TRUE(early->aborted()) << early->ToString();
        const ProcessPtr late = make();
        Run(*late);
        late->Abort();
    }
}

TEST_F(PlaybackStepsTest, ALiftedDoomBreaksTheUnitsWardAndClearsItsCount) {
    // The effect manager and its template have to be in the scene before the step runs, since the
    // ward is looked for beneath the manager's object.
    Scenes::LoadText("Effects", R"(
        <UIRoot name="Battle" layer="17">
          <Object name="AnimEffects" script="BattleAnimEffectManager"
                  battleChangeToleranceEffectTemplate="BattleUnitEffect_ChangeTolerance"/>
        </UIRoot>)");
    const Ref<SceneObject> board = SceneObject::Create("Board");
    BattleUnit& unit = Add(BattleUtil::eCorps::East, {3, 3}, 300);
    RDHTypes::StatusChange doomed;
    doomed.doomCnt = 2;
    unit.SetStatusChange(doomed);
    BattleUnitObject::Create(board, unit);
    // Looked up anew on each call, because the ward appears and goes while the test runs.
    const auto ward = [] {
        return BattleAnimEffectManager::Instance()
            ->Object()
            ->GetComponentInChildren<BattleUnitEffect_ChangeTolerance>();
    };
    PROC_DoomCountDown lift(&unit, true);
    // Twenty frames stop the step midway, while the ward can be seen; the second Run carries the
    // same step on to its end.
    Run(lift, 20);
    ASSERT_TRUE(ward()) << "half a second in, the ward breaks over the unit";
    EXPECT_TRUE(ward()->Object()->FindRecursive("DownShards")->IsActive());
    EXPECT_FALSE(ward()->Object()->FindRecursive("UpWard")->IsActive());
    Run(lift);
    EXPECT_TRUE(lift.isFinished());
    EXPECT_EQ(unit.GetStatusChange().doomCnt, 0);
    // The ward is checked only after one more world step, which lets the scene drop what the
    // finished step gave up.
    World::Step();
    EXPECT_FALSE(ward()) << "it goes with the step";
    BattleUnitObject::DeleteAll();
}

TEST_F(PlaybackStepsTest, UnitsStillToMarchInAreUnseenAndTheBoardIsWholeWhenTheOpeningEnds) {
    const Ref<SceneObject> board = SceneObject::Create("Board");
    BattleUnit& own = Add(BattleUtil::eCorps::East, {5, 5}, 300);
    // The opening treats the player's units differently from the rest, so this one takes the
    // player's own user number as well as the flag.
    own.userID = battle().settings.playerID;
    own.isSelf = true;
    own.noMoveCnt = 1;
    BattleUnit& enemy = Add(BattleUtil::eCorps::West, {5, 1}, 300);
    const Ref<BattleUnitObject> ownFigure = BattleUnitObject::Create(board, own);
    const Ref<BattleUnitObject> enemyFigure = BattleUnitObject::Create(board, enemy);

    PROC_RandBattleStart opening;
    // A single Exec is enough: the first frame already hides the enemy and moves the player's unit
    // out of its cell.
    opening.Exec();
    EXPECT_EQ(enemyFigure->DispScale(), 0) << "the board is empty while the player's units march in";
    EXPECT_EQ(ownFigure->DispScale(), 1) << "they march in seen";
    EXPECT_NE(own.GetGridPos(), GridCell(5, 5)) << "from the edge";
    opening.Abort();
    EXPECT_EQ(ownFigure->DispScale(), 1) << "an aborted opening leaves every unit in sight";
    EXPECT_EQ(enemyFigure->DispScale(), 1);

    // A wave's unit is made unseen and shows as it marches in from the edge.
    enemyFigure->SetDispScale(0);
    // The unit starts on the cell where it has to end, so the wave must remember (5, 1), bring the
    // unit in from the edge and set it back there.
    enemy.noMoveCnt = 1;
    PROC_AddReinforce wave({&enemy});
    Run(wave);
    EXPECT_TRUE(wave.isFinished());
    EXPECT_EQ(enemyFigure->DispScale(), 1);
    EXPECT_EQ(enemy.GetGridPos(), GridCell(5, 1)) << "it ends where it was to stand";
    BattleUnitObject::DeleteAll();
}

TEST_F(PlaybackStepsTest, ATalkGoesOnWithoutAPortraitThatItCannotHave) {
    SystemDataManager::Instance().battleTalkOn = true;
    // A speech by a card that no table knows, then a pause of no time.
    const auto row = [](int key, int type, std::string line, int card) {
        std::map<int, std::string> cells{{0, "talk"}, {1, std::to_string(key)}, {2, "7"}, {3, std::to_string(type)}};
        // The filler goes in first and the spoken line then replaces column 4, so a row without a
        // line keeps -1 there.
        for (int column = 4; column < 14; ++column) cells[column] = "-1";
        if (!line.empty()) cells[4] = line;
        cells[14] = std::to_string(card);
        cells[23] = "0";
        return TableLine(cells);
    };
    // Both rows carry talk number 7, the one that PROC_Talk is given, and their keys 1 and 2 keep
    // the speech ahead of the pause.
    cpu_talk::Load(row(1, 1, "参れ！", 999999) + row(2, 5, "", 0));
    PROC_Talk talk(7, false);
    ASSERT_FALSE(talk.isFinished());
    // The bound is far below Run's own limit, so a talk that waited for the portrait would fail
    // here.
    EXPECT_LT(Run(talk), 30) << "a speaker whose card is unknown speaks without a portrait";

    SystemDataManager::Instance().battleTalkOn = false;
    EXPECT_TRUE(PROC_Talk(7, false).isFinished()) << "switched off, a talk plays only in the first battle";
}

}  // namespace
}  // namespace tw
