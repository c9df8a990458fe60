/*
 * Plays one-to-one battles from end to end against a running server, sending the requests a device
 * would send and checking the answers. A battle here goes through a fixed order: entry to a lobby,
 * polls until a rival is found, a few seconds' wait for the start, turns ended by request or by
 * the clock, and at last the claim of the result. Requests go out under the session currently set
 * in the KWwww singleton, so a test with several lords must switch sessions before speaking for
 * another one. Time is moved by telling the server a clock offset, so turn limits run out without
 * real waiting.
 */
#include <gmock/gmock.h>

#include <optional>
#include <set>

#include <fmt/format.h>

#include "game/api/BattleApi.h"
#include "game/api/CommanderApi.h"
#include "game/api/GearApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/PsbApi.h"
#include "game/api/RankingApi.h"
#include "game/master/item_param.h"
#include "game/net/KWwww.h"
#include "server/ServerProcess.h"
#include "server/TownLord.h"

namespace tw {
namespace {

namespace Psb = GameServer::Psb;

/// Rich accounts on one server, each with its session, and the server's clock under the test's hand.
class ServerSingleBattle : public testing::Test {
protected:
    // Keeps what is needed to come back to an account later: the session to send requests under,
    // and the player id by which his units, players and history entries are recognised in replies.
    struct Lord {
        std::string session;
        int id = 0;
    };

    // Leaves the new lord's session as the current one, so a test that makes a second lord has to
    // call As to speak for the first again. The check is an EXPECT because a gtest ASSERT cannot
    // be used in a function that returns a value.
    Lord NewLord() {
        EXPECT_EQ(server.LogInStocked().resultCode, GameServer::eResult::SUCCESS);
        return {KWwww::Instance().sessionID(), server.Send(GameServer::Player::Get_All).player.id};
    }
    // Changes the client's session without logging in again; the requests that follow come from
    // this lord until the next As or NewLord.
    void As(const Lord& lord) { KWwww::Instance().SetSessionID(lord.session); }

    // The server is told the whole offset since the test began, not the step. Pass(1) followed by
    // Pass(6) sends 1 and then 7, so the steps have to be summed here. The doubled braces in the
    // format string print as single ones.
    void Pass(double seconds) {
        offsetSeconds += seconds;
        server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", offsetSeconds));
    }

    /// Enters the open lobby and polls until a battle is made, as the sortie screen does.
    RDHPsbMatch Matched(const RDHTypes::Regulation& regulation) {
        // A refused entry is recorded as a failure but does not stop the helper, so callers still
        // check the result code of the match they get back.
        EXPECT_EQ(
            server.Send(Psb::Enter, {.sec = 0, .deckIds = {0}, .regulationId = regulation.regulation_id}).resultCode,
            GameServer::eResult::SUCCESS);
        RDHPsbMatch match;
        // At most 20 polls, each followed by one second of server time. If nobody has been found
        // by then, the last reply still says PSBATTLE_MATCHING, and a caller that asserts SUCCESS
        // stops there.
        for (int poll = 0; poll < 20; ++poll) {
            match = server.Send(Psb::Match, {.debug = 0});
            if (match.resultCode != GameServer::eResult::PSBATTLE_MATCHING) break;
            Pass(1);
        }
        return match;
    }

    /// Lets the battle run to its end, the computer playing for whoever has switched it on.
    void PlayOut(int fieldId) {
        bool over = false;
        // The bound keeps a battle that fails to close from looping for ever; it then shows as a
        // failure below.
        for (int turn = 0; turn < 80 && !over; ++turn) {
            const RDHBattleGetturninfo now = server.Send(Psb::Now, {.fieldId = fieldId});
            // Any other code counts as still running, so this may be called straight after the
            // match, while the battle is still waiting to start.
            over = now.resultCode == GameServer::eResult::BATTLE_FIELD_CLOSED;
            // Steps one second past the turn's deadline. With 42 seconds left it passes 43; with a
            // deadline already 5 seconds gone the sum is -4, and the lower bound of 1 keeps the
            // clock moving forward.
            if (!over) Pass(std::max(1.0, (now.next_turn_date - now.serverTime).TotalSeconds() + 1));
        }
        // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
        // carries on with its next line.
        ASSERT_TRUE(over);
    }

    // The reply has two parts: rate and rank belong to the lord whose session is current, while
    // rankings holds the list itself, here up to 100 rows from the top.
    RDHRankingGet_Psb_Ranking Ranking() {
        return server.Send(GameServer::Ranking::Get_Psb_Ranking, {.type = 3, .subtract = 0, .offset = 0, .limit = 100});
    }

    // Picks the first lobby whose isSpecified agrees: true for the one where a rival is named on
    // entry, false for the open one. When there is none, the test is failed and an empty
    // regulation is returned.
    RDHTypes::Regulation Lobby(bool named) {
        const RDHPsbInfo info = server.Send(Psb::Info);
        EXPECT_EQ(info.resultCode, GameServer::eResult::SUCCESS);
        for (const auto& regulation : info.regulation)
            if (regulation.isSpecified == named) return regulation;
        ADD_FAILURE() << "no lobby";
        return {};
    }

    // GoogleTest builds a new fixture object for each test, so each one has its own ServerProcess
    // and starts with its offset at zero.
    ServerProcess server;
    // Sum of all the seconds passed so far, as last sent to the server by Pass.
    double offsetSeconds = 0;
};

// Follows a single battle through each stage and checks at every one which requests are refused:
// cancelling without an entry or after the match, claiming before the end, ending the rival's
// turn, and collecting twice.
TEST_F(ServerSingleBattle, AgainstTheComputerRunsFromTheLobbyToAResultThatPaysOnce) {
    using GameServer::eResult;
    const Lord lord = NewLord();
    const RDHTypes::Regulation lobby = Lobby(false);
    // He has not entered any lobby yet, so there is nothing to cancel.
    EXPECT_EQ(server.Send(Psb::Cancel).resultCode, eResult::BATTLE_FIELD_NOT_EXIST);

    // A repeated entry is harmless; nobody else comes, so the computer's lord takes up the challenge.
    ASSERT_EQ(server.Send(Psb::Enter, {.sec = 0, .deckIds = {0}, .regulationId = lobby.regulation_id}).resultCode,
              eResult::SUCCESS);
    // Polled before the clock has moved, while the first entry is still waiting. Matched then
    // enters the same lobby a second time, which is the repeated entry meant above.
    EXPECT_EQ(server.Send(Psb::Match, {.debug = 0}).resultCode, eResult::PSBATTLE_MATCHING);
    const RDHPsbMatch match = Matched(lobby);
    ASSERT_EQ(match.resultCode, eResult::SUCCESS);
    EXPECT_GT(match.fieldId, 0);
    EXPECT_GT(match.regulation.map_id, 0);
    EXPECT_EQ(server.Send(Psb::Cancel).resultCode, eResult::BATTLE_ENTRY_CANNOT_CANCEL);
    EXPECT_EQ(server.Send(Psb::Match, {.debug = 0}).fieldId, match.fieldId) << "a poll after the match finds it again";
    // The claim names no battle, and the server answers for the one he is in now.
    EXPECT_EQ(server.Send(Psb::Getresult).resultCode, eResult::BATTLE_NOT_FINISHED);

    // Both sides load the board and wait a few seconds for the start.
    const RDHBattleGetturninfo waiting = server.Send(Psb::Now, {.fieldId = match.fieldId});
    EXPECT_EQ(waiting.resultCode, eResult::BATTLE_FIELD_NOT_STARTED);
    EXPECT_EQ(waiting.turn, 0);
    EXPECT_EQ(waiting.units.size(), 2U);
    // Takes the clock beyond the waiting time before the start; without it the next request would
    // again get BATTLE_FIELD_NOT_STARTED.
    Pass(6);
    const RDHBattleGetturninfo first = server.Send(Psb::Now, {.fieldId = match.fieldId});
    ASSERT_EQ(first.resultCode, eResult::SUCCESS);
    EXPECT_EQ(first.turn, 1);
    EXPECT_EQ(first.players.size(), 2U);
    EXPECT_GT(first.wait_time, 0);
    const auto mine = std::ranges::find(first.units, lord.id, &RDHTypes::BattleUnitData::playerId);
    ASSERT_NE(mine, first.units.end());
    // East moves on turn 1 and on the odd turns after it. The rest of the test relies on this when
    // it ends turn 1 as this lord and looks at odd turns as his.
    ASSERT_EQ(mine->side, GameServer::eSide::East) << "the lobby's battles open with the challenger";

    // Acts are checked as in a field battle, and only the side on turn ends it.
    const BattleActBody wait{.deckId = 0, .fieldId = match.fieldId, .act = {.act = GameServer::eAct::Wait}, .turn = 1};
    EXPECT_EQ(server.Send(Psb::Act, wait).resultCode, eResult::SUCCESS);
    // The same act sent again is answered with success as well, but the history below must hold
    // one entry of his, not two.
    EXPECT_EQ(server.Send(Psb::Act, wait).resultCode, eResult::SUCCESS);
    EXPECT_EQ(std::ranges::count_if(server.Send(Psb::Now, {.fieldId = match.fieldId}).history,
                                    [&](const auto& entry) { return entry->playerId == lord.id; }),
              1);
    // Sent while turn 1 is still open, so that it belongs to that turn; it is looked for in the
    // history of turn 1 once the turn is over.
    EXPECT_EQ(server.Send(Psb::Setmessage, {.message = "いざ尋常に", .deckId = 0}).resultCode, eResult::SUCCESS);
    // The request names the turn to be ended and the reply gives the one that follows, so ending 1
    // answers 2.
    const TurnAdvanceReply advanced = server.Send(Psb::Turnadvancenext, {.fieldId = match.fieldId, .turn = 1});
    ASSERT_EQ(advanced.resultCode, eResult::SUCCESS);
    EXPECT_EQ(advanced.turn, 2);
    EXPECT_EQ(server.Send(Psb::Turnadvancenext, {.fieldId = match.fieldId, .turn = 2}).resultCode,
              eResult::BATTLE_NOT_MY_TURN);
    const RDHBattleGethistory played = server.Send(Psb::Gethistory, {.fieldId = match.fieldId, .turn = 1});
    ASSERT_EQ(played.resultCode, eResult::SUCCESS);
    EXPECT_TRUE(std::ranges::any_of(played.history, [](const auto& entry) { return entry->message == "いざ尋常に"; }));

    // The computer acts on its turn and ends it soon after; the player's turns run out by the clock, each a full turn's
    // time after the devices have played back the turn before it.
    const RDHBattleGetturninfo theirs = server.Send(Psb::Now, {.fieldId = match.fieldId});
    // The clock has not been moved since turn 1 was ended, so the computer's act must be there as
    // soon as its turn opens.
    EXPECT_TRUE(std::ranges::any_of(theirs.history, [&](const auto& entry) { return entry->playerId != lord.id; }));
    int turn = theirs.turn;
    RDHBattleGetturninfo now = theirs;
    // Each round lets one turn run out by the clock until the battle closes. The bound of 200 is
    // there to stop the loop if it does not.
    for (int step = 0; step < 200; ++step) {
        // Kept from the old reply, because now is overwritten below and the new deadline is
        // measured against this one.
        const DateTime ends = now.next_turn_date;
        Pass((ends - now.serverTime).TotalSeconds() + 1);
        now = server.Send(Psb::Now, {.fieldId = match.fieldId});
        if (now.resultCode == eResult::BATTLE_FIELD_CLOSED) break;
        ASSERT_EQ(now.resultCode, eResult::SUCCESS);
        // Going one second past a deadline must move the battle on by exactly one turn, neither
        // leaving it where it was nor skipping the next.
        EXPECT_EQ(now.turn, turn + 1);
        // Odd turns are the player's. With a turn time of 60 seconds, say, his new deadline must
        // lie more than 60 after the one before it, since the playback comes on top of the full
        // turn.
        if (now.turn % 2 == 1) {
            EXPECT_GT(now.next_turn_date - ends, TimeSpan::FromSeconds(lobby.turn_time)) << "turn " << now.turn;
        }
        turn = now.turn;
    }
    ASSERT_EQ(now.resultCode, eResult::BATTLE_FIELD_CLOSED);
    EXPECT_LE(now.turn, lobby.turn_max);

    const RDHBattleGetresult paid = server.Send(Psb::Getresult);
    ASSERT_EQ(paid.resultCode, eResult::SUCCESS);
    // A receipt of 0 marks a reward paid by this claim, and 1 further down marks one collected
    // earlier.
    EXPECT_EQ(paid.receipt, 0);
    EXPECT_EQ(paid.fieldId, match.fieldId);
    // Sent again at once, after a lost answer, the claim is answered as it was; asked later, it was collected.
    EXPECT_EQ(server.Send(Psb::Getresult).receipt, 0);
    // The total must match the account after two claims, so the repeat paid nothing more. This
    // request also comes between the second claim and the third, which is what makes the third a
    // later claim and not a resend; the order matters.
    EXPECT_EQ(server.Send(GameServer::Player::Get_All).player.battlePoint, paid.battlePointTotal);
    const RDHBattleGetresult again = server.Send(Psb::Getresult);
    EXPECT_EQ(again.resultCode, eResult::BATTLE_REWARD_ALREADY_COLLECTED);
    EXPECT_EQ(again.receipt, 1);
    // Settled, the lord may challenge again.
    EXPECT_EQ(server.Send(Psb::Enter, {.sec = 0, .deckIds = {0}, .regulationId = lobby.regulation_id}).resultCode,
              eResult::SUCCESS);
}

// Opens battle after battle and checks the units on turn 1, without playing any of them to the
// end.
TEST_F(ServerSingleBattle, EveryBattleOpensWithBothLordsOnTheBoard) {
    using GameServer::eSide;
    // The battles take the maps in turn; more battles than maps reach each of them, also one too small to hold the
    // lords' starting places, which must be passed over rather than open a battle without units.
    Lord lord = NewLord();
    const RDHTypes::Regulation lobby = Lobby(false);
    std::set<int> maps;
    for (int battle = 0; battle < 12; ++battle) {
        // The battle before is still running when the next one is made, so each round enters with
        // a fresh lord. The first round uses the lord who was already needed to ask for the lobby.
        if (battle > 0) lord = NewLord();
        const RDHPsbMatch match = Matched(lobby);
        ASSERT_EQ(match.resultCode, GameServer::eResult::SUCCESS);
        maps.insert(match.regulation.map_id);
        Pass(6);
        const RDHBattleGetturninfo first = server.Send(Psb::Now, {.fieldId = match.fieldId});
        ASSERT_EQ(first.resultCode, GameServer::eResult::SUCCESS);
        // Exactly one unit a side: a count of 0 means that a lord was not placed, and 2 that both
        // stand on the same side.
        for (const eSide side : {eSide::East, eSide::West}) {
            EXPECT_EQ(std::ranges::count(first.units, side, &RDHTypes::BattleUnitData::side), 1)
                << "battle " << battle << " on map " << match.regulation.map_id;
        }
        EXPECT_EQ(std::ranges::count(first.units, lord.id, &RDHTypes::BattleUnitData::playerId), 1);
    }
    // Had all twelve battles been on one map, the checks above would have said nothing about the
    // others.
    EXPECT_GT(maps.size(), 1U);
}

// Compares what the battle reports with the town lord's card: the commander shown for each player,
// the attack bonus on each unit, and the record that explains the bonus.
TEST_F(ServerSingleBattle, TheChallengerFightsWithTheSkillOfHisTownLordAndTheComputersLordWithNone) {
    const Lord lord = NewLord();
    // Made before the entry, because the checks below are about the state in which the battle
    // opens.
    const RDHTypes::DeckCard townLord = MakeBattleLord(server);
    const auto skill = TownLordSkill(townLord);
    ASSERT_TRUE(skill);
    const RDHPsbMatch match = Matched(Lobby(false));
    ASSERT_EQ(match.resultCode, GameServer::eResult::SUCCESS);
    Pass(6);
    const RDHBattleGetturninfo first = server.Send(Psb::Now, {.fieldId = match.fieldId});
    ASSERT_EQ(first.resultCode, GameServer::eResult::SUCCESS);
    ASSERT_EQ(first.players.size(), 2U);
    for (const RDHTypes::BattlePlayerData& player : first.players) {
        // The commander is sent as a list of card id, level and break count, in that order; a lord
        // without one has an empty list.
        const std::vector<int> expected = player.playerId == lord.id
                                              ? std::vector<int>{townLord.cardId, townLord.level, townLord.break_count}
                                              : std::vector<int>{};
        EXPECT_EQ(player.townCommander, expected) << player.playerId;
    }
    for (const RDHTypes::BattleUnitData& unit : first.units) {
        // Checked first because the next lines read through it.
        ASSERT_TRUE(unit.statusChange);
        const bool mine = unit.playerId == lord.id;
        EXPECT_FLOAT_EQ(unit.statusChange->atk, mine ? skill->m_Attack : 0) << unit.name;
        // One record on the lord's own unit, so the skill is not entered twice, and none on the
        // computer's.
        EXPECT_EQ(LordAttackRecords(unit.statusChangeRecord).size(), mine ? 1U : 0U) << unit.name;
    }
}

// Two accounts share one battle, so the current session decides who is speaking, and each request
// below depends on the As before it.
TEST_F(ServerSingleBattle, TwoPlayersMeetAndEachEndsOnlyHisOwnTurn) {
    using GameServer::eResult;
    const Lord east = NewLord();
    const Lord west = NewLord();
    As(east);
    const RDHTypes::Regulation lobby = Lobby(false);
    // East enters directly instead of through Matched, whose polling moves the clock and could
    // bring him the computer's lord before West arrives.
    ASSERT_EQ(server.Send(Psb::Enter, {.sec = 0, .deckIds = {0}, .regulationId = lobby.regulation_id}).resultCode,
              eResult::SUCCESS);
    As(west);
    const RDHPsbMatch westMatch = Matched(lobby);
    ASSERT_EQ(westMatch.resultCode, eResult::SUCCESS);
    As(east);
    // East learns of the match from his own poll, which must lead him to the same field as West's.
    const RDHPsbMatch eastMatch = server.Send(Psb::Match, {.debug = 0});
    ASSERT_EQ(eastMatch.resultCode, eResult::SUCCESS);
    ASSERT_EQ(eastMatch.fieldId, westMatch.fieldId);
    Pass(6);

    const RDHBattleGetturninfo first = server.Send(Psb::Now, {.fieldId = eastMatch.fieldId});
    ASSERT_EQ(first.players.size(), 2U);
    // A player marked as dummy would mean that the computer had taken one of the two places.
    EXPECT_TRUE(std::ranges::none_of(first.players, &RDHTypes::BattlePlayerData::dummy_player));
    // The server decides who gets which side, so the test looks up the owner of the East unit, who
    // moves first, and doesn't assume that it is the one who waited.
    const auto firstMover = [&] {
        const auto unit =
            std::ranges::find_if(first.units, [&](const auto& u) { return u.side == GameServer::eSide::East; });
        return unit->playerId == east.id ? east : west;
    }();
    const Lord& second = firstMover.id == east.id ? west : east;

    // Turn 1 is East's, so the other lord is refused even though he names the right turn.
    As(second);
    EXPECT_EQ(server.Send(Psb::Turnadvancenext, {.fieldId = eastMatch.fieldId, .turn = 1}).resultCode,
              eResult::BATTLE_NOT_MY_TURN);
    As(firstMover);
    EXPECT_EQ(server.Send(Psb::Turnadvancenext, {.fieldId = eastMatch.fieldId, .turn = 1}).turn, 2);
    // Sent again after a lost answer, it changes nothing.
    EXPECT_EQ(server.Send(Psb::Turnadvancenext, {.fieldId = eastMatch.fieldId, .turn = 1}).turn, 2);
    As(second);
    // The repeated request has not ended turn 2 as well: the second lord can still end it himself,
    // and the battle stands at 3.
    EXPECT_EQ(server.Send(Psb::Turnadvancenext, {.fieldId = eastMatch.fieldId, .turn = 2}).turn, 3);
    const RDHBattleGetturninfo third = server.Send(Psb::Now, {.fieldId = eastMatch.fieldId});
    EXPECT_EQ(third.turn, 3);
    EXPECT_FALSE(third.initial_units.empty());

    // A lord who is not in the battle sees nothing of it.
    NewLord();
    // NewLord has made the newcomer's session the current one, so this request comes from him and
    // not from either fighter.
    EXPECT_EQ(server.Send(Psb::Now, {.fieldId = eastMatch.fieldId}).resultCode, eResult::BATTLE_NOT_ENTRY);
}

// Tells the computer's play from the lord's own by two signs: how many acts of his stand in the
// history, and how much time the turn has left.
TEST_F(ServerSingleBattle, AutomaticPlayTakesTheTurnItIsSwitchedOnInAndEndsEachOfTheLordsTurnsSoon) {
    using GameServer::eResult;
    const Lord lord = NewLord();
    const RDHTypes::Regulation lobby = Lobby(false);
    const RDHPsbMatch match = Matched(lobby);
    ASSERT_EQ(match.resultCode, eResult::SUCCESS);
    Pass(6);
    // Counts his entries that hold an act or a movement; an entry with neither, such as a mere
    // message, is left out.
    const auto actsOfLord = [&](const RDHBattleGetturninfo& now) {
        return std::ranges::count_if(now.history, [&](const auto& entry) {
            return entry->playerId == lord.id && (entry->act || !entry->tracks.empty());
        });
    };
    // Both times come from the same reply, so the result does not depend on the clock of the
    // machine running the test.
    const auto secondsLeft = [](const RDHBattleGetturninfo& now) {
        return (now.next_turn_date - now.serverTime).TotalSeconds();
    };
    const RDHBattleGetturninfo first = server.Send(Psb::Now, {.fieldId = match.fieldId});
    ASSERT_EQ(first.turn, 1) << "the challenger moves first";
    EXPECT_EQ(actsOfLord(first), 0);
    // More than 30 seconds left shows a turn waiting for a person. Once automatic play has acted,
    // the same turn must have 6 or fewer.
    EXPECT_GT(secondsLeft(first), 30);

    // Switched on in his turn, the computer acts for him at once and the turn ends as a computer's does.
    ASSERT_EQ(server.Send(GameServer::Battle::Config, {.notification = 1, .autoplay = 1}).resultCode, eResult::SUCCESS);
    const RDHBattleGetturninfo taken = server.Send(Psb::Now, {.fieldId = match.fieldId});
    EXPECT_EQ(taken.turn, 1);
    EXPECT_EQ(actsOfLord(taken), 1);
    EXPECT_LE(secondsLeft(taken), 6);
    // Sent again, the setting acts no second time.
    ASSERT_EQ(server.Send(GameServer::Battle::Config, {.notification = 1, .autoplay = 1}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(actsOfLord(server.Send(Psb::Now, {.fieldId = match.fieldId})), 1);

    // Each later turn of his is played as it opens and ends within seconds of its playback, as the computer's own
    // turns do, not a full turn's time later.
    RDHBattleGetturninfo now = taken;
    // Covers two turns of each side: 2 and 4 are the computer's, 3 and 5 the lord's.
    for (int turn = 2; turn <= 5; ++turn) {
        Pass(secondsLeft(now) + 1);
        now = server.Send(Psb::Now, {.fieldId = match.fieldId});
        ASSERT_EQ(now.turn, turn);
        EXPECT_LT(secondsLeft(now), lobby.turn_time / 2) << "turn " << turn;
        if (turn % 2 == 1) {
            // One act and not two on turn 3 or three on turn 5, so the history in this reply must
            // cover the current turn without the earlier ones.
            EXPECT_EQ(actsOfLord(now), 1) << "turn " << turn;
        }
    }
}

TEST_F(ServerSingleBattle, AutomaticPlayMarchesTheLordOnHisRivalOnEitherSideOfARandomMatch) {
    using GameServer::eResult;
    // Against the computer he is the East; against a player who finds him waiting, the West.
    for (const bool againstAPlayer : {false, true}) {
        const Lord lord = NewLord();
        const RDHTypes::Regulation lobby = Lobby(false);
        // Left empty against the computer; the loop below uses this to tell whether somebody has
        // to end the rival's turns.
        std::optional<Lord> rival;
        RDHPsbMatch match;
        if (againstAPlayer) {
            ASSERT_EQ(
                server.Send(Psb::Enter, {.sec = 0, .deckIds = {0}, .regulationId = lobby.regulation_id}).resultCode,
                eResult::SUCCESS);
            // He comes second and finds the lord waiting, which is what puts the lord in the West.
            rival = NewLord();
            ASSERT_EQ(Matched(lobby).resultCode, eResult::SUCCESS);
            As(lord);
            match = server.Send(Psb::Match, {.debug = 0});
        } else {
            match = Matched(lobby);
        }
        ASSERT_EQ(match.resultCode, eResult::SUCCESS);
        // Set under the lord's session. The rival's own switch is not touched, so his turns have
        // to be ended for him below.
        ASSERT_EQ(
            server.Send(GameServer::Battle::Config, {.notification = 1, .autoplay = 1, .singlebattle = 1}).resultCode,
            eResult::SUCCESS);
        Pass(6);
        RDHBattleGetturninfo now = server.Send(Psb::Now, {.fieldId = match.fieldId});
        // Gives (-1, -1) when the lord has no unit in the reply, a value that the check on the
        // starting place rules out.
        const auto where = [&](const RDHBattleGetturninfo& info) {
            const auto unit = std::ranges::find(info.units, lord.id, &RDHTypes::BattleUnitData::playerId);
            return unit == info.units.end() ? std::pair{-1, -1} : std::pair{unit->x, unit->y};
        };
        const std::pair<int, int> start = where(now);
        // A set, so a lord who steps back and forth between two cells counts 2 however many turns
        // he does it.
        std::set<std::pair<int, int>> cells{start};
        // Seven turns of each side; the rival ends his own at once.
        for (int step = 0; step < 14 && now.resultCode == eResult::SUCCESS; ++step) {
            // True when the lord has no unit on the side that is to move. If he is in the West and
            // the turn is 3, the side to move is East, none of his units is there, and so it is
            // the rival's turn.
            const bool rivalsTurn = std::ranges::none_of(now.units, [&](const RDHTypes::BattleUnitData& unit) {
                return unit.playerId == lord.id &&
                       unit.side == (now.turn % 2 == 1 ? GameServer::eSide::East : GameServer::eSide::West);
            });
            // Against another player the rival's session ends the turn at once and the lord's is
            // put back for the next poll. Otherwise the turn is left to run out by the clock.
            if (rival && rivalsTurn) {
                As(*rival);
                server.Send(Psb::Turnadvancenext, {.fieldId = match.fieldId, .turn = now.turn});
                As(lord);
            } else {
                Pass((now.next_turn_date - now.serverTime).TotalSeconds() + 1);
            }
            now = server.Send(Psb::Now, {.fieldId = match.fieldId});
            cells.insert(where(now));
        }
        EXPECT_NE(start, std::pair(-1, -1));
        // The starting cell is one of the four.
        EXPECT_GE(cells.size(), 4U) << (againstAPlayer ? "in the West against a player" : "against the computer");
    }
}

// The setting is made before the match and must not reach into it: the first turn has to wait for
// the lord as though automatic play had never been chosen.
TEST_F(ServerSingleBattle, OpensWithAutomaticPlayOffAsTheDeviceShowsItWhateverTheFieldBattlesLeftItAt) {
    const Lord lord = NewLord();
    // Left on in a field battle.
    ASSERT_EQ(server.Send(GameServer::Battle::Config, {.notification = 1, .autoplay = 1}).resultCode,
              GameServer::eResult::SUCCESS);
    const RDHPsbMatch match = Matched(Lobby(false));
    ASSERT_EQ(match.resultCode, GameServer::eResult::SUCCESS);
    Pass(6);

    const RDHBattleGetturninfo first = server.Send(Psb::Now, {.fieldId = match.fieldId});
    ASSERT_EQ(first.turn, 1);
    EXPECT_FALSE(std::ranges::any_of(first.history, [&](const auto& entry) {
        return entry->playerId == lord.id && (entry->act || !entry->tracks.empty());
    })) << "nobody plays for him while his button shows 切";
    // The turn still has the time of one left to a person, not the few seconds that follow a
    // computer's act.
    EXPECT_GT((first.next_turn_date - first.serverTime).TotalSeconds(), 30);
    // Asked without naming any battles, the server tells of the switch that plays now, which
    // during this battle is the battle's own.
    EXPECT_EQ(server.Send(GameServer::Battle::Getconfig).autoplay, 0);
}

TEST_F(ServerSingleBattle, ItsAutomaticPlayEndsWithItAndTheFieldBattlesGetTheirOwnSettingBack) {
    using GameServer::eResult;
    // The two switches as they stand when the battle ends; the first must come back and the second
    // must be gone.
    struct Case {
        int fieldSetting;  ///< What the settings screen left for field battles before the match.
        int inTheBattle;   ///< What the battle's own button left.
    };
    // In {0, 1} a leak from the battle would leave 1 where 0 is due, and in {1, 0} it would leave
    // 0 where 1 is due. In {1, 1} a switch merely turned off at the end would show as 0 instead of
    // 1.
    for (const Case& c : {Case{0, 1}, Case{1, 0}, Case{1, 1}}) {
        SCOPED_TRACE(fmt::format("field battles {}, the battle's button {}", c.fieldSetting, c.inTheBattle));
        // A new lord for each case, so that no setting or open battle is carried over from the
        // case before.
        NewLord();
        ASSERT_EQ(server.Send(GameServer::Battle::Config, {.notification = 1, .autoplay = c.fieldSetting}).resultCode,
                  eResult::SUCCESS);
        const RDHPsbMatch match = Matched(Lobby(false));
        ASSERT_EQ(match.resultCode, eResult::SUCCESS);
        ASSERT_EQ(server.Send(GameServer::Battle::Getconfig).autoplay, 0) << "the battle opens with its button off";
        // The battle runs out with the computer playing for both sides, or for the rival alone.
        ASSERT_EQ(server.Send(GameServer::Battle::Config, {.notification = 1, .autoplay = 1}).resultCode,
                  eResult::SUCCESS);
        bool over = false;
        for (int turn = 0; turn < 40 && !over; ++turn) {
            const RDHBattleGetturninfo now = server.Send(Psb::Now, {.fieldId = match.fieldId});
            over = now.resultCode == eResult::BATTLE_FIELD_CLOSED;
            if (!over) {
                // Where the button is to end up off, it is first switched on and then off in the
                // first round, so the value checked comes from the lord's own choice and not from
                // the opening state.
                if (turn == 0 && c.inTheBattle == 0) {
                    ASSERT_EQ(server.Send(GameServer::Battle::Config, {.notification = 1, .autoplay = 0}).resultCode,
                              eResult::SUCCESS);
                }
                EXPECT_EQ(server.Send(GameServer::Battle::Getconfig).autoplay, c.inTheBattle)
                    << "his switch holds in the battle";
                Pass(std::max(1.0, (now.next_turn_date - now.serverTime).TotalSeconds() + 1));
            }
        }
        ASSERT_TRUE(over);
        ASSERT_EQ(server.Send(Psb::Getresult).resultCode, eResult::SUCCESS);
        // With the battle over and its result collected, the same question is answered with the
        // field battles' switch again.
        EXPECT_EQ(server.Send(GameServer::Battle::Getconfig).autoplay, c.fieldSetting);
    }
}

// Sets the two switches to different values again and again, so that an answer taken from the
// wrong one shows at once.
TEST_F(ServerSingleBattle, TheSettingsScreenKeepsToTheFieldBattlesSwitchAndTheBattlesButtonToItsOwn) {
    using GameServer::eResult;
    NewLord();
    // An empty optional leaves the field out of the request, as a device does that knows nothing
    // of the two switches.
    const auto autoplayOf = [&](std::optional<int> battles) {
        return server.Send(GameServer::Battle::Getconfig, {.singlebattle = battles}).autoplay;
    };
    // Hands back the value in the server's reply, so callers can check that the answer speaks of
    // the switch they have just set.
    const auto set = [&](std::optional<int> battles, int autoplay) {
        const RDHBattleGetconfig reply =
            server.Send(GameServer::Battle::Config, {.notification = 1, .autoplay = autoplay, .singlebattle = battles});
        EXPECT_EQ(reply.resultCode, eResult::SUCCESS);
        return reply.autoplay;
    };
    constexpr int kField = kFieldBattlesAutoplay;
    constexpr int kSingle = kSingleBattleAutoplay;
    EXPECT_EQ(set(kField, 1), 1);
    const RDHPsbMatch match = Matched(Lobby(false));
    ASSERT_EQ(match.resultCode, eResult::SUCCESS);
    EXPECT_EQ(autoplayOf(kField), 1) << "the settings screen shows the field battles' own switch";
    EXPECT_EQ(autoplayOf(kSingle), 0);
    EXPECT_EQ(autoplayOf(std::nullopt), 0) << "a device that names no battles hears the switch that plays now";

    // 自動 in the battle, then 任せない on the settings screen: each changes its own switch only.
    EXPECT_EQ(set(kSingle, 1), 1);
    EXPECT_EQ(autoplayOf(kField), 1);
    EXPECT_EQ(set(kField, 0), 0);
    EXPECT_EQ(autoplayOf(kSingle), 1);
    // Bodies of a device that sends no such field mean what they always meant: the switch that plays now.
    const httplib::Result bare = server.Post("battle/getconfig", "0");
    // An httplib result is false when no response came, and the body may not be read then.
    ASSERT_TRUE(bare);
    // The field battles' switch is at 0 by now and the battle's at 1, so a 1 here can only come
    // from the battle's.
    EXPECT_THAT(bare->body, testing::HasSubstr("\"autoplay\":1"));
    ASSERT_TRUE(server.Post("battle/config", R"({"notification":1,"autoplay":1,"dummy_candidate":0})"));
    // The bare request asked for 1; had it gone to the field battles, their switch would no longer
    // be at 0.
    EXPECT_EQ(autoplayOf(kField), 0);

    // The computer plays the battle out for both sides; the field battles get what the settings left meanwhile.
    bool over = false;
    for (int turn = 0; turn < 40 && !over; ++turn) {
        const RDHBattleGetturninfo now = server.Send(Psb::Now, {.fieldId = match.fieldId});
        over = now.resultCode == eResult::BATTLE_FIELD_CLOSED;
        if (!over) Pass(std::max(1.0, (now.next_turn_date - now.serverTime).TotalSeconds() + 1));
    }
    ASSERT_TRUE(over);
    ASSERT_EQ(server.Send(Psb::Getresult).resultCode, eResult::SUCCESS);
    // The battle's switch was on until the end, so a 0 shows that a request naming no battles has
    // gone back to the field battles' switch.
    EXPECT_EQ(autoplayOf(std::nullopt), 0);
    EXPECT_EQ(autoplayOf(kField), 0);
    // A tap on 自動 as the device still plays the battle's end leaves the field battles' switch alone.
    EXPECT_EQ(set(kSingle, 1), 1);
    EXPECT_EQ(autoplayOf(kField), 0);
    // After the battle the settings screen still reaches the field battles' switch.
    EXPECT_EQ(set(kField, 1), 1);
    EXPECT_EQ(autoplayOf(kField), 1);
}

// A one-to-one won brings one of the one-to-one's own tickets, named in the result; a battle lost or drawn brings none,
// and a result asked for again pays nothing twice.
TEST_F(ServerSingleBattle, AWinBringsTheOneToOnesTicketOnce) {
    using GameServer::eBattleResult;
    using GameServer::eResult;
    // Number of these tickets the current lord holds; an item that is not in his list counts as 0.
    const auto held = [&] {
        const ItemsReply items = server.Send(GameServer::Item::Getlist);
        const auto ticket = std::ranges::find(items.items, item_param::e_GachaTicketPsb, &RDHTypes::DeckItem::itemId);
        return ticket == items.items.end() ? 0 : ticket->count;
    };
    std::set<eBattleResult> seen;
    // The computer plays both sides; the lords of the stock win against it, and a lord left to the clock loses.
    for (const bool played : {true, false}) {
        SCOPED_TRACE(played ? "played by the computer" : "left to the clock");
        NewLord();
        // The stock may already hold some tickets, so the checks below compare with this count and
        // not with fixed numbers.
        const int before = held();
        const RDHPsbMatch match = Matched(Lobby(false));
        ASSERT_EQ(match.resultCode, eResult::SUCCESS);
        if (played) {
            ASSERT_EQ(server.Send(GameServer::Battle::Config, {.notification = 1, .autoplay = 1}).resultCode,
                      eResult::SUCCESS);
        }
        bool over = false;
        for (int turn = 0; turn < 80 && !over; ++turn) {
            const RDHBattleGetturninfo now = server.Send(Psb::Now, {.fieldId = match.fieldId});
            over = now.resultCode == eResult::BATTLE_FIELD_CLOSED;
            if (!over) Pass(std::max(1.0, (now.next_turn_date - now.serverTime).TotalSeconds() + 1));
        }
        ASSERT_TRUE(over);
        const RDHBattleGetresult paid = server.Send(Psb::Getresult);
        ASSERT_EQ(paid.resultCode, eResult::SUCCESS);
        seen.insert(paid.result);
        const bool won = paid.result == eBattleResult::Win;
        // A ticket id of 0 means that the battle brought none.
        EXPECT_EQ(paid.rewardGachaTicketId, won ? item_param::e_GachaTicketPsb : 0);
        EXPECT_EQ(held(), before + (won ? 1 : 0));
        const RDHBattleGetresult again = server.Send(Psb::Getresult);
        // The later claim names the same ticket again, but the count that follows must not rise:
        // the result is repeated, the payment is not.
        EXPECT_EQ(again.rewardGachaTicketId, paid.rewardGachaTicketId);
        EXPECT_EQ(held(), before + (won ? 1 : 0));
    }
    EXPECT_TRUE(seen.contains(eBattleResult::Win)) << "some battle here is won";
    // Without one win and one other result, one branch of the checks above would have gone
    // untested.
    EXPECT_EQ(seen.size(), 2U) << "and some is not";
}

// The ranking lists the lords who have fought a one-to-one battle, by a rating that each refereed result moves as
// chess ratings move: two lords of equal rating win or lose 16 points, what one wins the other loses, and a result
// asked for again, or by the other side, counts once.
TEST_F(ServerSingleBattle, EachResultMovesBothLordsRatingsOnceAndTheRankingListsTheRatedByRating) {
    using GameServer::eBattleResult;
    using GameServer::eResult;
    const Lord alone = NewLord();
    const RDHRankingGet_Psb_Ranking before = Ranking();
    ASSERT_EQ(before.resultCode, eResult::SUCCESS);
    EXPECT_EQ(before.rate, 0) << "no rating before any battle";
    EXPECT_EQ(before.rank, 0);
    EXPECT_TRUE(before.rankings.empty()) << "the stocked lords who never fought are not listed";

    // Against the computer's lord, who stands where a new lord starts.
    const RDHPsbMatch computer = Matched(Lobby(false));
    ASSERT_EQ(computer.resultCode, eResult::SUCCESS);
    ASSERT_EQ(server.Send(GameServer::Battle::Config, {.notification = 1, .autoplay = 1}).resultCode, eResult::SUCCESS);
    PlayOut(computer.fieldId);
    const RDHBattleGetresult result = server.Send(Psb::Getresult);
    ASSERT_EQ(result.resultCode, eResult::SUCCESS);
    // Between equals each is expected to score one half, so a win takes the starting 1500 to 1516,
    // a loss takes it to 1484 and a draw leaves it.
    const int expected = result.result == eBattleResult::Win    ? 1516
                         : result.result == eBattleResult::Lose ? 1484
                                                                : 1500;
    const RDHRankingGet_Psb_Ranking rated = Ranking();
    EXPECT_EQ(rated.rate, expected);
    EXPECT_EQ(rated.rank, 1);
    // One row and not two: the computer's lord takes part in the reckoning but is not listed.
    ASSERT_EQ(rated.rankings.size(), 1U);
    EXPECT_EQ(rated.rankings[0].playerId, alone.id);
    EXPECT_EQ(rated.rankings[0].rate, expected);
    // The reply does not matter here; what counts is that asking again leaves the rating as it
    // was.
    server.Send(Psb::Getresult);
    EXPECT_EQ(Ranking().rate, expected) << "a result asked for again counts once";

    // Two new lords meet; the first to ask for the result moves both ratings.
    const Lord east = NewLord();
    const Lord west = NewLord();
    const RDHTypes::Regulation lobby = Lobby(false);
    As(east);
    ASSERT_EQ(server.Send(Psb::Enter, {.sec = 0, .deckIds = {0}, .regulationId = lobby.regulation_id}).resultCode,
              eResult::SUCCESS);
    As(west);
    const RDHPsbMatch met = Matched(lobby);
    ASSERT_EQ(met.resultCode, eResult::SUCCESS);
    // The setting belongs to the current session, so each lord switches it on for himself. West is
    // last, and therefore it is West who polls the battle and claims its result first.
    for (const Lord& lord : {east, west}) {
        As(lord);
        ASSERT_EQ(server.Send(GameServer::Battle::Config, {.notification = 1, .autoplay = 1}).resultCode,
                  eResult::SUCCESS);
    }
    PlayOut(met.fieldId);
    ASSERT_EQ(server.Send(Psb::Getresult).resultCode, eResult::SUCCESS);
    // East has not claimed anything yet, so any rating he has now was moved by West's claim.
    As(east);
    const RDHRankingGet_Psb_Ranking ranking = Ranking();
    // A lord who is not in the list gives 0, which would break the sum checked below.
    const auto rateOf = [&](const Lord& lord) {
        const auto row = std::ranges::find(ranking.rankings, lord.id, &RDHTypes::SingleBattleRanking::playerId);
        return row == ranking.rankings.end() ? 0 : row->rate;
    };
    EXPECT_GT(ranking.rate, 0) << "rated before he asked for the result himself";
    EXPECT_EQ(ranking.rate, rateOf(east));
    // What one gains the other loses, so two lords who start at 1500 still make 3000 together, as
    // in 1516 + 1484.
    EXPECT_EQ(rateOf(east) + rateOf(west), 3000);
    // These two and the lord who fought the computer.
    ASSERT_EQ(ranking.rankings.size(), 3U);
    for (size_t index = 0; index < ranking.rankings.size(); ++index) {
        // Ranks follow the place in the list even between equals: ratings of 1516, 1516 and 1484
        // are ranked 1, 2 and 3.
        EXPECT_EQ(ranking.rankings[index].rank, static_cast<int>(index) + 1);
        if (index > 0) {
            EXPECT_GE(ranking.rankings[index - 1].rate, ranking.rankings[index].rate);
        }
    }
    ASSERT_EQ(server.Send(Psb::Getresult).resultCode, eResult::SUCCESS);
    EXPECT_EQ(Ranking().rate, ranking.rate) << "his own result asked for later counts nothing twice";
}

// Each refusal must give its own code and leave no entry behind; the last part then shows an
// accepted entry that runs out of time.
TEST_F(ServerSingleBattle, RefusesBadEntriesWithTheirCodes) {
    using GameServer::eResult;
    const Lord lord = NewLord();
    const RDHTypes::Regulation open = Lobby(false);
    const RDHTypes::Regulation named = Lobby(true);
    // One entry to refuse, with the code it must be refused with; what names the case in a failure
    // message.
    struct Case {
        const char* what;
        PsbPrivateEnterBody body;
        eResult expected;
    };
    // The first row has to fail on its lobby, though its rival is an id for which this test has
    // not made an account. The other two use a real lobby, so that the rival is the one thing
    // wrong.
    const Case cases[] = {
        {"an unknown lobby", {.rivalId = lord.id + 1, .deckIds = {0}, .regulationId = 5}, eResult::PSBATTLE_NOT_OPEN},
        {"oneself as rival",
         {.rivalId = lord.id, .deckIds = {0}, .regulationId = named.regulation_id},
         eResult::INVALID_TARGET_PLAYER},
        {"a rival who does not exist",
         {.rivalId = 987654, .deckIds = {0}, .regulationId = named.regulation_id},
         eResult::PLAYER_NOT_FOUND},
    };
    for (const Case& refused : cases)
        EXPECT_EQ(server.Send(Psb::Private_Enter, refused.body).resultCode, refused.expected) << refused.what;
    EXPECT_EQ(server.Send(Psb::Enter, {.deckIds = {}, .regulationId = open.regulation_id}).resultCode,
              eResult::BATTLE_ENTRY_DECK_NOT_SPECIFIED);
    EXPECT_EQ(server.Send(Psb::Enter, {.deckIds = {0, 0}, .regulationId = open.regulation_id}).resultCode,
              eResult::BATTLE_ENTRY_OVER_UNITS)
        << "a single combat takes one deck";
    // None of the refused entries above may have left him waiting in a lobby.
    EXPECT_EQ(server.Send(Psb::Match, {.debug = 0}).resultCode, eResult::PSBATTLE_MATCHING_FAILED)
        << "no place in the lobby";

    // A named rival who never comes: the wait gives up.
    const Lord rival = NewLord();
    // NewLord has switched to the rival's session; the challenge has to come from the first lord.
    As(lord);
    ASSERT_EQ(
        server.Send(Psb::Private_Enter, {.rivalId = rival.id, .deckIds = {0}, .regulationId = named.regulation_id})
            .resultCode,
        eResult::SUCCESS);
    EXPECT_EQ(server.Send(Psb::Match, {.debug = 0}).resultCode, eResult::PSBATTLE_MATCHING);
    // Ten minutes in one step, long enough for the wait to be given up.
    Pass(600);
    EXPECT_EQ(server.Send(Psb::Match, {.debug = 0}).resultCode, eResult::PSBATTLE_MATCHING_FAILED);
    // The entry outlives the failed wait and can still be withdrawn, unlike a cancel with no entry
    // at all, which is refused.
    EXPECT_EQ(server.Send(Psb::Cancel).resultCode, eResult::SUCCESS);
}

}  // namespace
}  // namespace tw
