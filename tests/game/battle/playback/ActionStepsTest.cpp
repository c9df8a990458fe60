/*
 * Checks which playback steps the battle screen's controller queues for a recorded turn. The
 * fixture prepares a battle with empty turn histories; Add places units, Act appends records to
 * turn 1, and Steps has the manager build the queue and returns it as text. Most tests compare
 * those names without running a step, so the units' HP stays as Add set it. Records find their
 * units by user and deck ID. The spectator's test is the one that also runs the queue, frame by
 * frame.
 */
#include <gmock/gmock.h>

#include "TurnPlayer.h"
#include "game/rules/turn/RulesFixture.h"
#include "support/MasterData.h"

namespace tw {
namespace {

// The card that the units are built from. The West user's ID in Add has the same number but is a
// separate thing.
constexpr int kCard = 2000;

/// A hand-made turn on the battle screen's controller: East's three units and West's two on an open field.
class ActionStepsTest : public testing::Test {
protected:
    ActionStepsTest() {
        LoadMasterData();
        const std::vector<int> chips(12 * 12, BattleMapObject::ePlain1);
        // A map of 12 by 12 plain cells, so no terrain comes between the units that the tests
        // place.
        EXPECT_TRUE(battle().map.Init(OpenChipCosts(), BattleMapData::MakeRecord(12, 12, chips)));
        battle().settings.vsCPU = true;
        // With East first, turn 1 is East's and turn 2 West's, which the spectator's test relies
        // on.
        battle().settings.regulation->side_first = GameServer::eSideFirst::East;
        battle().turnCount = 2;
        // Histories are indexed by turn number, so turns 1 and 2 need three places and place 0
        // only fills the gap.
        battle().turnHistories.resize(3);
        // Resizing leaves null pointers; each turn gets an empty history so that Act and the
        // manager have something to read.
        for (auto& turn : battle().turnHistories) turn = std::make_shared<TurnHistory>();
    }

    Battle& battle() { return player.battle(); }

    // The battle takes over the unit, and the returned reference lets a test name it in Act and
    // Hit. `deck` has to differ within a corps, because the corps gives the user ID and the two
    // together identify the unit in a record.
    BattleUnit& Add(BattleUtil::eCorps corps, int deck, GridCell cell) {
        auto unit = std::make_shared<BattleUnit>(battle(), corps, kCard);
        unit->userID = corps == BattleUtil::eCorps::East ? 1000 : 2000;
        unit->deckID = deck;
        unit->unitID = kCard;
        unit->SetupMembers(1, cpu_battle_list::eAIType::Advance);
        unit->HP = unit->maxHP = 500;
        unit->SetGridPos(cell);
        return battle().units.Add(std::move(unit));
    }

    // Appends to turn 1, so the order of the calls is the order in which the acts are recorded.
    // The act's cell is fixed at {5, 5}; the results say which units are hit.
    void Act(const BattleUnit& actor, GameServer::eAct code, std::vector<RDHTypes::ActResult> results) {
        battle().turnHistories[1]->actions.push_back(std::make_shared<RDHTypes::BattleHistory>(RDHTypes::BattleHistory{
            .playerId = actor.userID,
            .deckId = actor.deckID,
            .act = std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{.y = 5, .act = code, .x = 5}),
            .results = std::move(results)}));
    }
    // The numbers are written down as given and not worked out from the unit. Several hits on one
    // target have to carry on from each other, as 400, 300 and 0 do after 500.
    static RDHTypes::ActResult Hit(const BattleUnit& unit, int damage, int remainHp) {
        return {.playerId = unit.userID, .deckId = unit.deckID, .damage = damage, .remainHp = remainHp, .hp = 500};
    }

    /// The steps that turn 1 queues, each as the names of its processes.
    std::vector<std::string> Steps(BattleReplayMode mode) {
        // Turn 2 is the running one and the playlist covers turn 1 alone, so turn 1 counts as
        // already played.
        player.manager->m_turnCount = 2;
        player.manager->replayMode = mode;
        player.manager->m_playlistTurn = player.manager->m_playlistTurnEnd = 1;
        // Only fills the queue; nothing is played here. A test that builds two queues calls
        // ClearProc between them, or the second would follow the first.
        player.manager->CreateTurnProc();
        std::vector<std::string> steps;
        for (const auto& step : player.manager->steps().procList()) {
            std::string names;
            // Processes that run together in one step are joined with " + ", so a step of three
            // reads as one string and a lone process as its bare name.
            for (const auto& process : step) names += (names.empty() ? "" : " + ") + process->ToString();
            steps.push_back(names);
        }
        return steps;
    }

    TurnPlayer player;
};

TEST_F(ActionStepsTest, AttacksOnOneTargetPlayTogetherAndTheFellingBlowBringsTheDeath) {
    using BattleUtil::eCorps;
    using GameServer::eAct;
    BattleUnit &a = Add(eCorps::East, 1, {4, 4}), &b = Add(eCorps::East, 2, {4, 6}), &c = Add(eCorps::East, 3, {6, 4});
    BattleUnit& enemy = Add(eCorps::West, 1, {5, 5});
    Act(a, eAct::Attack, {Hit(enemy, 100, 400)});
    Act(b, eAct::Attack, {Hit(enemy, 100, 300)});
    // The target is left with 0, which makes this the felling blow: it gets a group of its own
    // instead of joining the two before it.
    Act(c, eAct::Attack, {Hit(enemy, 300, 0)});
    // ElementsAre asks for exactly these steps in this order, so a step added to or taken out of
    // the playback has to be changed here too.
    EXPECT_THAT(
        Steps(BattleReplayMode::Continuation),
        testing::ElementsAre(
            // The side's banner, the bracketing of moves and skills, no attack of the Enemy corps.
            "TurnMode", "StartMoves", "ClearTurnHistory", "ClearCompoundAnimSprite", "SurviveEffect",
            "EnemyAttacksClose",
            // The two blows that do not fell the target land together.
            "SetCurrentUnit", "SetCurrentTargetUnit", "GridFocusing", "DispUnitStatus", "DispTargetUnitStatus",
            "WaitTime + SetDirection + AttackToTarget + SetDirection + AttackToTarget", "HideUnitStatus",
            "HideTargetUnitStatus", "WaitTime", "SurviveEffect",
            // The felling blow alone, and the death after it.
            "SetCurrentUnit", "SetCurrentTargetUnit", "GridFocusing", "DispUnitStatus", "DispTargetUnitStatus",
            "WaitTime + SetDirection + AttackToTarget", "HideUnitStatus", "HideTargetUnitStatus", "WaitTime",
            "SurviveEffect", "AutoClipOff", "WaitTime", "GridFocusing", "UnitDie", "WaitTime", "DeadAnime", "WaitTime",
            "AutoClipOn",
            // The turn's end, then the playlist's.
            "WaitTime", "WholeIncubationCancel", "ChangeCorpsSoldier", "FinishContinuationReplay", "HideUnitStatus",
            "HideTargetUnitStatus", "ClearTargetList", "FinishReplay", "StartTurn", "WaitForResolver", "SaveTurn"));
}

TEST_F(ActionStepsTest, AHeadquartersThatFallsStopsTheAttacksAfterIt) {
    using BattleUtil::eCorps;
    BattleUnit &a = Add(eCorps::East, 1, {4, 4}), &b = Add(eCorps::East, 2, {4, 6});
    BattleUnit &camp = Add(eCorps::West, 1, {5, 5}), &other = Add(eCorps::West, 2, {7, 7});
    // The type is what ends the battle's attacks when this unit falls; an ordinary unit's death
    // would not stop the second attack.
    camp.UnitType = eUnitType::Headquarters;
    Act(a, GameServer::eAct::Attack, {Hit(camp, 500, 0)});
    Act(b, GameServer::eAct::Attack, {Hit(other, 100, 400)});
    // Three SurviveEffect steps are expected below: one before the attacks and one after each of
    // the two groups, even though the second group's blow is left out.
    const auto steps = Steps(BattleReplayMode::Continuation);
    // Looks for the name within the step, because an attack shares its step with waiting and
    // turning.
    EXPECT_EQ(std::ranges::count_if(steps, [](const std::string& s) { return s.find("AttackToTarget") != s.npos; }), 1);
    // The following group still closes its windows and asks for survivors.
    EXPECT_EQ(std::ranges::count(steps, "SurviveEffect"), 3);
}

TEST_F(ActionStepsTest, ARangeAttackPlaysItsThrowsBackAndItsSurvivorAndThenTheFallsItBrings) {
    using BattleUtil::eCorps;
    BattleUnit& archer = Add(eCorps::East, 1, {4, 4});
    BattleUnit &felled = Add(eCorps::West, 1, {5, 5}), &mirror = Add(eCorps::West, 2, {5, 6});
    BattleUnit& survivor = Add(eCorps::West, 3, {6, 5});
    // The record names the mirror, but with reflect_num set its damage and the remaining 0 fall on
    // the archer. That is why two deaths follow, the felled target's and the archer's, and none
    // for the mirror.
    RDHTypes::ActResult thrown = Hit(mirror, 500, 0);
    thrown.statusChange = std::make_shared<RDHTypes::StatusChange>(RDHTypes::StatusChange{.reflect_num = 1});
    // 499 of 500 leaves one soldier, and the survive flag brings the SurviveEffect that directly
    // follows the shot.
    RDHTypes::ActResult survived = Hit(survivor, 499, 1);
    survived.statusChange = std::make_shared<RDHTypes::StatusChange>(RDHTypes::StatusChange{.survive = 1});
    Act(archer, GameServer::eAct::RangeAttack, {Hit(felled, 500, 0), thrown, survived});
    // Unlike a plain attack, the shot plays before EnemyAttacksClose, in the stretch for moves and
    // skills. Its deaths are Die steps, where a plain attack queues UnitDie.
    EXPECT_THAT(Steps(BattleReplayMode::Continuation),
                testing::ElementsAre(
                    "TurnMode", "StartMoves", "ClearTurnHistory", "ClearCompoundAnimSprite",
                    // The shot, and the blow that the mirror throws back with it.
                    "SetCurrentUnit", "SetCurrentTargetUnit", "GridFocusing", "DispUnitStatus", "DispTargetUnitStatus",
                    "WaitTime + SetDirection + AttackToTarget + AutoClipOff + ReflectAttack", "SurviveEffect",
                    "HideUnitStatus", "HideTargetUnitStatus", "WaitTime",
                    // The felled target falls, and then the archer whom the thrown back blow felled.
                    "AutoClipOff", "WaitTime", "GridFocusing", "Die", "WaitTime", "DeadAnime", "WaitTime", "AutoClipOn",
                    "AutoClipOff", "WaitTime", "GridFocusing", "Die", "WaitTime", "DeadAnime", "WaitTime", "AutoClipOn",
                    "SurviveEffect", "EnemyAttacksClose", "WaitTime", "WholeIncubationCancel", "ChangeCorpsSoldier",
                    "FinishContinuationReplay", "HideUnitStatus", "HideTargetUnitStatus", "ClearTargetList",
                    "FinishReplay", "StartTurn", "WaitForResolver", "SaveTurn"));
}

TEST_F(ActionStepsTest, OnlyTheModesThatAnimateAttacksPlayThem) {
    BattleUnit& a = Add(BattleUtil::eCorps::East, 1, {4, 4});
    BattleUnit& enemy = Add(BattleUtil::eCorps::West, 1, {5, 5});
    Act(a, GameServer::eAct::Attack, {Hit(enemy, 100, 400)});
    const auto attacks = [](const std::vector<std::string>& steps) {
        return std::ranges::count_if(steps, [](const std::string& s) { return s.find("AttackToTarget") != s.npos; });
    };
    EXPECT_EQ(attacks(Steps(BattleReplayMode::Current)), 0);
    // Empties the queue, so that the count below covers the second mode alone.
    player.manager->ClearProc();
    // The newest turn of a normal replay shows its start alone.
    battle().turnHistories.resize(2);
    // The history now ends with turn 1, which makes it the newest turn although the playlist still
    // names the same one.
    const auto newest = Steps(BattleReplayMode::Normal);
    EXPECT_EQ(attacks(newest), 0);
    EXPECT_THAT(newest, testing::Contains("StartTurn"));
}

TEST_F(ActionStepsTest, AnEarlierTurnIsLoggedOnceAndThenLeftOut) {
    // Adds turn 3, whose place is null until the next line fills it. The playlist then plays turn
    // 2, and turn 1 becomes the earlier turn to be logged.
    battle().turnHistories.resize(4);
    battle().turnHistories[3] = std::make_shared<TurnHistory>();
    player.manager->m_turnCount = 3;
    player.manager->replayMode = BattleReplayMode::Continuation;
    player.manager->m_playlistTurn = player.manager->m_playlistTurnEnd = 2;
    player.manager->CreateTurnProc();
    const auto first = player.manager->steps().procList().size();
    // Clears the queued steps but not the knowledge that turn 1 has been logged; the shorter
    // second queue shows that it is kept.
    player.manager->ClearProc();
    player.manager->replayMode = BattleReplayMode::Continuation;
    player.manager->CreateTurnProc();
    EXPECT_LT(player.manager->steps().procList().size(), first) << "turn 1 was logged by the first playlist";
}

TEST_F(ActionStepsTest, ASpectatorWhoJoinsARunningTurnWatchesItLive) {
    BattleUnit& a = Add(BattleUtil::eCorps::East, 1, {4, 4});
    BattleUnit& enemy = Add(BattleUtil::eCorps::West, 1, {5, 5});
    Act(a, GameServer::eAct::Avoid, {});
    Act(enemy, GameServer::eAct::Wait, {});
    // Turn 2, the running one, gets the same records, so the spectator finds acts already made in
    // it.
    battle().turnHistories[2]->actions = battle().turnHistories[1]->actions;
    player.manager->watchingMode = true;
    Steps(BattleReplayMode::OnlyLog);
    EXPECT_TRUE(player.manager->pauseProc()) << "a spectator's first playlist waits to be let go";
    // Nothing would move on without this release, as a spectator's playlist starts out paused.
    player.manager->pauseProc(false);
    // Runs until the manager goes over to live watching. The limit of 300 frames makes a stuck
    // queue fail at the next check instead of looping forever.
    for (int frame = 0; frame < 300 && !player.manager->continuationWatch; ++frame) player.manager->steps().RunMain();
    ASSERT_TRUE(player.manager->continuationWatch);
    // Running the queue applies the acts to the units themselves, so their state is read here and
    // not the names of the steps.
    EXPECT_TRUE(a.enteredAction);
    EXPECT_EQ(a.avoidState, 1);
    EXPECT_FALSE(enemy.enteredAction) << "a wait is no act";
    // The playlist has gone on from turn 1, where Steps set it, to the running turn.
    EXPECT_EQ(player.manager->m_playlistTurn, 2);
    EXPECT_EQ(player.manager->mode(), BattleMode::WestTurn) << "turn 2 is West's";
}

TEST_F(ActionStepsTest, ADamagingSkillOfNoAttackTypePlaysOnce) {
    namespace C = SkillColumn;
    // The ID must match actParam in the record below, by which the playback finds the skill.
    BattleSkillParam::Load(SkillLine({{C::ID, "98001"}, {C::Type, "8"}, {C::DamageRate, "1"}}));
    BattleUnit& a = Add(BattleUtil::eCorps::East, 1, {4, 4});
    BattleUnit& enemy = Add(BattleUtil::eCorps::West, 1, {5, 5});
    // Written out because Act has no place for the skill's ID.
    battle().turnHistories[1]->actions.push_back(std::make_shared<RDHTypes::BattleHistory>(
        RDHTypes::BattleHistory{.playerId = a.userID,
                                .deckId = a.deckID,
                                .act = std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{
                                    .actParam = 98001, .y = 5, .act = GameServer::eAct::Skill, .x = 5}),
                                .results = std::vector<RDHTypes::ActResult>{Hit(enemy, 100, 400)}}));
    // Compares whole step names, so it counts UseSkill as a step of its own; a second one for the
    // damage would make two.
    EXPECT_EQ(std::ranges::count(Steps(BattleReplayMode::Continuation), "UseSkill"), 1);
}

}  // namespace
}  // namespace tw
