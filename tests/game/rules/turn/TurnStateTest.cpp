/*
 * Exercises TurnState by writing a turn's record by hand and asking what soldiers, cell, skill
 * points and status follow from it. The fixture places one unit per corps and gives each a start
 * entry; a test then appends actions to the current turn and queries the state, which reads the
 * battle afresh at each call. The later tests ask for the status a unit begins a turn with,
 * including the effect a lord's skill adds.
 */
#include "game/rules/turn/TurnState.h"

#include <gmock/gmock.h>

#include "RulesFixture.h"
#include "game/master/CitySkillParam.h"

namespace tw {
namespace {

namespace C = SkillColumn;

// These must equal the ID texts of the rows built in the fixture's constructor, since an action
// names its skill only by this number.
constexpr int kHeal = 91001, kBlow = 92001, kDrain = 93001, kCharge = 94001;

// The state is built from the battle before any test body runs, yet tests go on changing units,
// settings and histories, so the expected values depend on nothing being cached between calls.
class TurnStateTest : public RulesFixture {
protected:
    TurnStateTest()
        : east(AddUnit(BattleUtil::eCorps::East, kCard, {2, 2}, 400)),
          west(AddUnit(BattleUtil::eCorps::West, kCard, {5, 5}, 400)) {
        // The maximum lies 100 above the 400 soldiers the units start with, so a heal of 300 can
        // show the cap and a recovery of 0.1 comes to 50.
        east.maxHP = west.maxHP = 500;
        // Each row isolates one effect: the blow takes two skill points, the drain returns half
        // its damage, and the last two rows are the sources that status records refer to by skill
        // ID.
        UseSkills({SkillLine({{C::ID, "91001"}, {C::Type, "3"}, {C::Soldier, "0.2"}}),
                   SkillLine({{C::ID, "92001"}, {C::DamageRate, "1"}, {C::EffectSkillPoint, "-2"}}),
                   SkillLine({{C::ID, "93001"}, {C::DamageRate, "1"}, {C::Soldier, "0.5"}}),
                   SkillLine({{C::ID, "94001"}, {C::DamageRate, "1"}, {C::EffectID, "45"}}),
                   SkillLine({{C::ID, "95001"}, {C::Attack, "1.2"}, {C::Diffence, "1.2"}, {C::Turn, "3"}}),
                   SkillLine({{C::ID, "96001"}, {C::Revive, "1"}, {C::Turn, "3"}})});
        Start(east, 400);
        Start(west, 400);
    }

    // Gives the unit its state at the start of the turn. Calling it again replaces that state but
    // leaves the actions already recorded, so a test can replay the same acts from another number
    // of soldiers.
    void Start(const BattleUnit& unit, int hp, std::shared_ptr<RDHTypes::StatusChange> status = nullptr,
               std::vector<RDHTypes::StatusChangeRecord> records = {}) {
        // Entries are matched by player alone, so one player can have only one start entry here,
        // whatever the deck.
        std::erase_if(CurrentTurn().initial_units,
                      [&](const RDHTypes::BattleUnitData& d) { return d.playerId == unit.userID; });
        // The cell (0, 0) differs from both live cells, (2, 2) and (5, 5), which lets a test tell
        // whether a position came from this entry or from the unit.
        CurrentTurn().initial_units.push_back({.playerId = unit.userID,
                                               .deck_id = unit.deckID,
                                               .x = 0,
                                               .y = 0,
                                               .hp = hp,
                                               .sp = 3,
                                               .statusChange = std::move(status),
                                               .statusChangeRecord = std::move(records)});
    }

    /// An act of `actor` whose results hit the given units.
    void Act(const BattleUnit& actor, GameServer::eAct code, int param, std::vector<RDHTypes::ActResult> results) {
        // Appending makes the order of calls the order of the acts: the first call is action 0,
        // which the index arguments of the queries count from.
        CurrentTurn().actions.push_back(std::make_shared<RDHTypes::BattleHistory>(RDHTypes::BattleHistory{
            .playerId = actor.userID,
            .deckId = actor.deckID,
            .act = std::make_shared<RDHTypes::ActData>(RDHTypes::ActData{.actParam = param, .act = code}),
            .results = std::move(results)}));
    }

    // The status is never null, even for a plain hit; what makes it count as a new status is its
    // update flag. The damage is read by the kind of act, so a heal passes a positive number and a
    // revival or transfer a negative one.
    static RDHTypes::ActResult On(const BattleUnit& unit, int damage, RDHTypes::StatusChange status = {}) {
        return {.playerId = unit.userID,
                .deckId = unit.deckID,
                .damage = damage,
                .statusChange = std::make_shared<RDHTypes::StatusChange>(status)};
    }

    // Asks for the soldiers after the first i actions, so 0 means before any act and -1 means
    // after all of them. With beforeRecovery the turn's own recovery is left out.
    int HP(const BattleUnit& unit, int i = -1, bool beforeRecovery = false) const {
        return state.GetTurnHP(unit.userID, unit.deckID, battle.turnCount, i, beforeRecovery);
    }

    BattleUnit& east;
    BattleUnit& west;
    TurnState state{battle};
};

// With no history there is nothing to replay: soldiers, cell and job come from the live unit,
// while skill points and avoidance fall back to 0.
TEST_F(TurnStateTest, WithoutAHistoryTheLiveUnitAnswers) {
    battle.turnHistories.clear();
    EXPECT_EQ(HP(east), 400);
    EXPECT_EQ(state.GetTurnPos(east.userID, 0, 1, -1), east.GetGridPos());
    EXPECT_EQ(state.GetTurnSkillPoint(east.userID, 0, 1), 0);
    EXPECT_EQ(state.GetTurnAvoid(east.userID, 0, 1), 0);
    EXPECT_EQ(state.GetTurnJob(east.userID, 0, 0), east.jobType);
}

TEST_F(TurnStateTest, SoldiersFollowHitsSurvivalRevivalAndTransfers) {
    using GameServer::eAct;
    Act(west, eAct::Attack, 0, {On(east, 150)});
    Act(west, eAct::Skill, kBlow, {On(east, 100)});
    // The index excludes its own action: 400 before any act, 400 - 150 = 250 after the first, 250
    // - 100 = 150 after both.
    EXPECT_EQ(HP(east, 0), 400);
    EXPECT_EQ(HP(east, 1), 250);
    EXPECT_EQ(HP(east), 150);
    EXPECT_EQ(HP(east), HP(east, 2)) << "-1 is every action";
    EXPECT_EQ(HP(east), HP(east)) << "asking twice changes nothing";

    // The hit of 900 far exceeds the 150 left; the survive flag holds the result at 1 instead of
    // letting the unit fall.
    Act(west, eAct::Attack, 0, {On(east, 900, {.survive = 1})});
    EXPECT_EQ(HP(east), 1) << "a survivor keeps one soldier";
    // Subtracted like a hit, -1 would give 1 + 1 = 2. The revived unit has 1.
    Act(east, eAct::Revive, 0, {On(east, -1)});
    EXPECT_EQ(HP(east), 1);

    // The tower has no card, so its player and soldiers are filled in by hand. Its own user ID
    // keeps Start from erasing the entry of another unit.
    battle.units.Add(std::make_shared<BattleUnit>(battle, BattleUtil::eCorps::West, eUnitType::Tower, nullptr));
    BattleUnit& tower = *battle.units.unitList().back();
    tower.userID = kPlayer + 150;
    tower.maxHP = 7;
    tower.HP = 7;
    Start(tower, 7);
    // A transfer of -3 leaves 3 of the 7 soldiers: it is neither taken away, which would leave 4,
    // nor added.
    Act(tower, eAct::Transfer, 0, {On(tower, -3)});
    EXPECT_EQ(HP(tower), 3);
}

TEST_F(TurnStateTest, HealingStopsAtTheMaximumAndAnExcessStays) {
    // 400 + 300 would be 700, so the maximum of 500 cuts it.
    Act(east, GameServer::eAct::Skill, kHeal, {On(east, 300, {.update = 1})});
    EXPECT_EQ(HP(east), 500);
    // The heal is still recorded and is replayed from 600. It adds nothing above the maximum, but
    // it does not pull the unit down to 500 either.
    Start(east, 600);
    EXPECT_EQ(HP(east), 600) << "a unit above its maximum keeps the excess";

    Start(west, 100);
    // The result names only east, yet west's count changes: 100 + 60 * 0.5 = 130.
    Act(west, GameServer::eAct::Skill, kDrain, {On(east, 60)});
    EXPECT_EQ(HP(west), 130) << "half the damage dealt comes back";
}

// Recovery needs three things at once: a rate in the status, a record that lasts beyond this turn,
// and a turn that belongs to the unit's corps. Each part below removes one of them or blocks the
// effect.
TEST_F(TurnStateTest, TheRecoveryOfTheTurnGoesToTheActingCorpsOnly) {
    const auto recovering = std::make_shared<RDHTypes::StatusChange>(RDHTypes::StatusChange{.recovery = 0.1f});
    const RDHTypes::StatusChangeRecord lasting{.turn = 3,
                                               .changeType = static_cast<int>(BattleSkillParam::eValueType::Recovery)};
    Start(east, 300, recovering, {lasting});
    Start(west, 300, recovering, {lasting});
    // The rate applies to the maximum, not to the present soldiers: 300 + 500 * 0.1 = 350.
    EXPECT_EQ(HP(east), 350) << "turn 1 is East's";
    EXPECT_EQ(HP(east, -1, true), 300);
    EXPECT_EQ(HP(west), 300);

    // The status still holds the rate of 0.1; only the record's single remaining turn makes the
    // difference.
    Start(east, 300, recovering, {{.turn = 1, .changeType = lasting.changeType}});
    EXPECT_EQ(HP(east), 300) << "a record that runs out gives nothing";
    // Here the record lasts, but disable_recovery overrides the rate.
    Start(east, 300,
          std::make_shared<RDHTypes::StatusChange>(RDHTypes::StatusChange{.recovery = 0.1f, .disable_recovery = 1}),
          {RDHTypes::StatusChangeRecord{.turn = 3, .changeType = lasting.changeType}});
    EXPECT_EQ(HP(east), 300);
}

TEST_F(TurnStateTest, SkillPointsAfterTheUnitsOwnSkill) {
    using GameServer::eAct;
    EXPECT_EQ(state.GetTurnSkillPoint(east.userID, 0, 1), 3);
    Act(west, eAct::Skill, kBlow, {On(east, 10)});
    // The start entry gives 3 points and the blow takes 2.
    EXPECT_EQ(state.GetTurnSkillPoint(east.userID, 0, 1), 1);
    Act(east, eAct::Skill, kHeal, {On(east, 0)});
    Act(west, eAct::Skill, kBlow, {On(east, 10)});
    // East's own skill resets the count to -1, so the blow before it no longer matters and only
    // the later one is added: -1 - 2 = -3. Plain summing of both blows would give 3 - 2 - 2 = -1.
    EXPECT_EQ(state.GetTurnSkillPoint(east.userID, 0, 1), -3) << "-1, then -2 that came later";
    // Action 1 is east's own skill; action 0 is west's blow.
    EXPECT_TRUE(state.IsTurnDownSkillTurn(east.userID, 0, 1, 1));
    EXPECT_FALSE(state.IsTurnDownSkillTurn(east.userID, 0, 1, 0));
}

TEST_F(TurnStateTest, AChargeMovesItsUserToTheEndOfItsTrack) {
    Act(east, GameServer::eAct::Skill, kCharge, {On(west, 10)});
    // TrackData is written y first and GridCell x first, so the last point is x 5, y 4. The first
    // point is passed through and must not be the answer.
    CurrentTurn().actions.back()->act->actTrack = std::vector<RDHTypes::TrackData>{{.y = 2, .x = 2}, {.y = 4, .x = 5}};
    EXPECT_EQ(state.GetTurnPos(east.userID, 0, 1, -1), GridCell(5, 4));
    EXPECT_EQ(state.GetTurnPos(east.userID, 0, 1, 0), GridCell(0, 0)) << "before it, the start entry's cell";
}

TEST_F(TurnStateTest, StatusFollowsUpdatingResultsAndHidingEnds) {
    using GameServer::eAct;
    // The start entry carries no status, so the replay takes the live unit's status as its base.
    east.GetStatusChange().incubation = 1;
    // One act holds two updating results for the same unit. Only the first is taken, so the
    // defence of the second stays out, and the update flag itself is not handed on.
    Act(west, eAct::Attack, 0, {On(east, 1, {.atk = 1.5f, .update = 1}), On(east, 1, {.def = 1.5f, .update = 1})});
    RDHTypes::StatusChange before = state.GetTurnStatusChange(east.userID, 0, 1, 1);
    EXPECT_FLOAT_EQ(before.atk, 1.5f) << "the first updating result wins";
    EXPECT_EQ(before.def, 0);
    EXPECT_EQ(before.update, 0);

    // Emptying the list makes the next acts count from 0 again.
    CurrentTurn().actions.clear();
    east.GetStatusChange().incubation = 1;
    Act(east, eAct::Attack, 0, {On(west, 10)});
    Act(west, eAct::Attack, 0, {On(east, 1)});
    // Index 0 looks before east's attack, when the unit still hides; index 2 looks after both
    // acts.
    EXPECT_EQ(state.GetTurnStatusChange(east.userID, 0, 1, 0).incubation, 1);
    EXPECT_EQ(state.GetTurnStatusChange(east.userID, 0, 1, 2).incubation, 0) << "attacking ends the ambush";
}

TEST_F(TurnStateTest, ANewTurnRunsRecordsDownAndDropsWhatEnded) {
    using V = BattleSkillParam::eValueType;
    // Builds a record of one kind of effect. The skill ID lets the status be rebuilt from that
    // skill's row.
    const auto record = [](V kind, int turn, int skill) {
        return RDHTypes::StatusChangeRecord{
            .turn = turn, .changeType = static_cast<int>(kind), .skill_id = skill, .user_id = -1};
    };
    // The three records separate the ways one can end: attack has turns to spare, defence is in
    // its last turn, and the revival has turns left but is used up by the act below.
    Start(east, 400,
          std::make_shared<RDHTypes::StatusChange>(RDHTypes::StatusChange{.atk = 1.2f, .def = 1.2f, .revive = 1}),
          {record(V::Atk, 3, 95001), record(V::Def, 1, 95001), record(V::Revive, 3, 96001)});
    Act(east, GameServer::eAct::Revive, 0, {On(east, -1)});
    // Only the counter moves on, so the status of turn 2 is worked out from what turn 1 recorded.
    battle.turnCount = 2;
    TurnState::Records records;
    RDHTypes::StatusChange rebuilt;
    int points = 0;
    // Fills the records that remain, the status rebuilt from them and the skill points, and
    // returns the running status as well.
    const RDHTypes::StatusChange running = state.CalcCurrentStatus(east.userID, east.deckID, records, rebuilt, points);
    ASSERT_EQ(records.size(), 1u) << "the defence has run out and the revival was spent";
    EXPECT_EQ(records[0].changeType, static_cast<int>(V::Atk));
    EXPECT_EQ(records[0].turn, 2);
    // Skill 95001 raises both attack and defence, but a record brings in only its own kind. With
    // the Def record gone, defence stays 0 although the attack record names the same skill.
    EXPECT_FLOAT_EQ(rebuilt.atk, 1.2f);
    EXPECT_EQ(rebuilt.def, 0);
    EXPECT_EQ(running.revive, 0);
}

TEST_F(TurnStateTest, TheLordsSkillJoinsAtTheFirstTurnOnceAndOnlyForItsJobs) {
    auto lord = std::make_shared<CityBattleSkillRow>();
    lord->m_ID = 10001001;
    lord->m_Attack = 1.05f;
    lord->m_Turn = 5;
    // The target condition is a bit mask with one bit per job: a job numbered 2 would need the
    // value 4.
    lord->m_TargetCondition = 1 << static_cast<int>(east.jobType);
    battle.settings.citySkillParam = lord;
    battle.settings.ownCorps = BattleUtil::eCorps::East;
    auto row = std::make_shared<CpuBattleRow>();
    row->m_CitySkillID = -1;
    battle.settings.currentCPUBattle = row;

    TurnState::Records records;
    RDHTypes::StatusChange rebuilt;
    int points = 0;
    state.CalcCurrentStatus(east.userID, east.deckID, records, rebuilt, points);
    EXPECT_FLOAT_EQ(rebuilt.atk, 1.05f);
    ASSERT_EQ(records.size(), 1u);
    // The special deck ID marks the record as the lord's rather than a deck's, which is how a
    // later call can tell that the skill has joined.
    EXPECT_EQ(records[0].deck_id, CitySkillParam_Battle::LORD_DECK_ID);

    // Puts the result back on the unit, as if the turn had been taken over. A second application
    // would add a second record or give 1.05 * 1.05 = 1.1025.
    east.statusChangeRecord = records;
    east.GetStatusChange() = rebuilt;
    TurnState::Records again;
    RDHTypes::StatusChange twice;
    state.CalcCurrentStatus(east.userID, east.deckID, again, twice, points);
    EXPECT_FLOAT_EQ(twice.atk, 1.05f) << "not applied a second time";
    EXPECT_EQ(again.size(), 1u);

    // An empty mask matches no job. The attack stays at 0, the default, which stands for no
    // change.
    lord->m_TargetCondition = 0;
    TurnState::Records none;
    RDHTypes::StatusChange untouched;
    state.CalcCurrentStatus(west.userID, west.deckID, none, untouched, points);
    EXPECT_EQ(untouched.atk, 0) << "the skill does not reach the unit's job";
}

TEST_F(TurnStateTest, BetweenPlayersEachUnitTakesTheSkillOfTheLordListedForItsPlayer) {
    // As the server resolves a battle between players: no local player, each lord as the server listed him.
    constexpr int kWarCryLord = 1000, kComputerOnlyLord = 23000;
    battle.settings.vsCPU = false;
    battle.settings.playerID = 0;
    battle.settings.playerData = {{.playerId = east.userID, .townCommander = {kWarCryLord, 1, 0}},
                                  {.playerId = west.userID, .townCommander = {kComputerOnlyLord, 1, 0}}};
    const auto warCry = BattleUtil::GetCityBattleSkill(CardData(kWarCryLord, 1));
    // These checks guard the premises: without a real raise in attack, or a skill limited to
    // computer battles, the expectations below would prove nothing.
    ASSERT_TRUE(warCry);
    ASSERT_GT(warCry->m_Attack, 1);
    const auto computerOnly = BattleUtil::GetCityBattleSkill(CardData(kComputerOnlyLord, 1));
    ASSERT_TRUE(computerOnly && CitySkillParam_Battle::IsSkillCPUOnly(*computerOnly));

    TurnState::Records records;
    RDHTypes::StatusChange rebuilt;
    int points = 0;
    state.CalcCurrentStatus(east.userID, east.deckID, records, rebuilt, points);
    EXPECT_FLOAT_EQ(rebuilt.atk, warCry->m_Attack);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].deck_id, CitySkillParam_Battle::LORD_DECK_ID);
    EXPECT_EQ(records[0].user_id, east.userID) << "the record names the unit's own player";
    EXPECT_EQ(records[0].turn, warCry->m_Turn);
    // Follows the record back to its cause, which works only if its user ID leads to the right
    // player's lord.
    const auto cause = battle.GetRecordSkill(east, records[0]);
    ASSERT_TRUE(cause);
    EXPECT_FLOAT_EQ(cause->m_Attack, warCry->m_Attack);

    TurnState::Records none;
    RDHTypes::StatusChange untouched;
    state.CalcCurrentStatus(west.userID, west.deckID, none, untouched, points);
    EXPECT_TRUE(none.empty()) << "a skill for battles against the computer only";

    // A player listed without a lord, as in an entry kept before lords were, has no skill.
    battle.settings.playerData = {{.playerId = east.userID}};
    EXPECT_EQ(battle.TownLordSkillOf(east.userID), nullptr);
    // The two outputs are still empty from west's call, so anything found in them now was added by
    // this one.
    state.CalcCurrentStatus(east.userID, east.deckID, none, untouched, points);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(untouched.atk, 0);
}

}  // namespace
}  // namespace tw
