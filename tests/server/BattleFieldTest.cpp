#include <gmock/gmock.h>

#include <fmt/format.h>
#include <sqlite3.h>

#include <limits>
#include <map>
#include <set>

#include "game/api/BattleApi.h"
#include "game/api/CommanderApi.h"
#include "game/api/DebugApi.h"
#include "game/api/GearApi.h"
#include "game/api/PlayerApi.h"
#include "game/api/RankingApi.h"
#include "game/rules/turn/ContentBattle.h"
#include "game/rules/turn/TurnState.h"
#include "game/rules/turn/UnitRecords.h"
#include "server/ServerProcess.h"
#include "server/TownLord.h"

namespace tw {
namespace {

namespace BattleEndpoints = GameServer::Battle;

/// A rich account, logged in, with a field that takes entries.
class ServerFieldBattle : public testing::Test {
protected:
    ServerFieldBattle() {
        EXPECT_EQ(server.LogInStocked().resultCode, GameServer::eResult::SUCCESS);
        playerId = server.Send(GameServer::Player::Get_All).player.id;
    }

    /// A field that takes entries now: a timed one, or one played in real time.
    RDHTypes::BattleRegulation OpenField(bool realtime = false) {
        const RDHBattleGetlist list = server.Send(BattleEndpoints::Getlist);
        EXPECT_EQ(list.resultCode, GameServer::eResult::SUCCESS);
        for (const auto& field : list.fields) {
            if (field->status == GameServer::eBattleStatus::ENTRY && (field->realtime == 1) == realtime) return *field;
        }
        ADD_FAILURE() << "no field takes entries";
        return {};
    }

    /// Enters the open field on the side that acts first.
    RDHTypes::BattleRegulation Enter(bool realtime = false) {
        const RDHTypes::BattleRegulation field = OpenField(realtime);
        mySide = field.side_first == GameServer::eSideFirst::West ? GameServer::eSide::West : GameServer::eSide::East;
        EXPECT_EQ(server.Send(BattleEndpoints::Entryfield, {.fieldId = field.id, .deckIds = {0}, .entrySide = mySide})
                      .resultCode,
                  GameServer::eResult::SUCCESS);
        return field;
    }

    /// Moves the server's clock to `when` and a little past.
    void MoveTo(const DateTime& when) {
        const DateTime now = server.Send(BattleEndpoints::Getconfig).serverTime;
        offsetSeconds += (when - now).TotalSeconds() + 2;
        server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", offsetSeconds));
    }

    /// Stands the server's clock at `when`, to the millisecond, until it is set again. Setting it asks nothing as a
    /// device, so nobody is seen by it.
    void StandAt(const DateTime& when) {
        // The server tells its time in Japan's; the clock is set in seconds since 1970 in UTC.
        const double utc = (when - kJapanOffset - DateTime::UnixEpoch()).TotalSeconds();
        server.Test("clock", fmt::format(R"({{"atSeconds": {:.3f}}})", utc));
    }

    RDHBattleGetturninfo TurnInfo(int fieldId) {
        return server.Send(BattleEndpoints::Getturninfo, {.fieldId = fieldId});
    }

    /// How many of the item the lord holds.
    int Tickets(int itemId) {
        const ItemsReply items = server.Send(GameServer::Item::Getlist);
        const auto held = std::ranges::find(items.items, itemId, &RDHTypes::DeckItem::itemId);
        return held == items.items.end() ? 0 : held->count;
    }

    const RDHTypes::BattleUnitData* Mine(const RDHBattleGetturninfo& info) {
        for (const RDHTypes::BattleUnitData& unit : info.units) {
            if (unit.playerId == playerId) return &unit;
        }
        return nullptr;
    }

    ServerProcess server;
    int playerId = 0;
    GameServer::eSide mySide = GameServer::eSide::East;
    double offsetSeconds = 0;
};

TEST_F(ServerFieldBattle, RunsFromEntryToAResultThatPaysOnce) {
    using GameServer::eResult;
    const RDHTypes::BattleRegulation field = Enter();
    const RDHBattleGetfieldcondition condition = server.Send(BattleEndpoints::Getfieldcondition, {.fieldId = field.id});
    ASSERT_EQ(condition.resultCode, eResult::SUCCESS);
    EXPECT_EQ(condition.status, GameServer::eBattleStatus::ENTRY);
    const RDHBattleGetmap map = server.Send(BattleEndpoints::Getmap, {.battlemapId = condition.map_id});
    ASSERT_EQ(map.resultCode, eResult::SUCCESS);
    EXPECT_TRUE(map.IsConsistent());

    const RDHBattleGetturninfo waiting = TurnInfo(field.id);
    EXPECT_EQ(waiting.resultCode, eResult::BATTLE_FIELD_NOT_STARTED);
    EXPECT_EQ(waiting.turn, 0);
    EXPECT_GT(waiting.wait_time, 0);
    ASSERT_NE(Mine(waiting), nullptr);
    EXPECT_GT(Mine(waiting)->hp, 0) << "a lord who waits for the start is not a fallen one";
    EXPECT_EQ(server.Send(BattleEndpoints::Getresult).resultCode, eResult::BATTLE_NOT_FINISHED);

    // The computer's lords fill both sides when the battle begins, and act on their turns.
    MoveTo(field.battle_start_date);
    const RDHBattleGetturninfo first = TurnInfo(field.id);
    ASSERT_EQ(first.resultCode, eResult::SUCCESS);
    EXPECT_EQ(first.turn, 1);
    EXPECT_GE(first.units.size(), 17U);
    EXPECT_EQ(first.players.size(), 9U);
    ASSERT_NE(Mine(first), nullptr);
    EXPECT_GT(Mine(first)->hp, 0);
    EXPECT_FALSE(first.history.empty()) << "the computer's allies act in the player's turn";

    MoveTo(field.battle_start_date + TimeSpan::FromSeconds(field.turn_time * 2));
    const RDHBattleGetturninfo third = TurnInfo(field.id);
    EXPECT_EQ(third.turn, 3);
    for (const int turn : {1, 2}) {
        const RDHBattleGethistory history =
            server.Send(BattleEndpoints::Gethistory, {.fieldId = field.id, .turn = turn});
        ASSERT_EQ(history.resultCode, eResult::SUCCESS);
        EXPECT_FALSE(history.initial_units.empty());
        EXPECT_FALSE(history.history.empty()) << turn;
        EXPECT_GT(history.east_hp[1], 0);
    }
    EXPECT_EQ(server.Send(BattleEndpoints::Gethistory, {.fieldId = field.id, .turn = 4}).resultCode,
              eResult::BATTLE_HISTORY_NOT_EXIST);

    // The list shows the field by the schedule, without waiting for its turns to be resolved.
    MoveTo(field.battle_start_date + TimeSpan::FromSeconds(field.turn_time * 5));
    const RDHBattleGetlist running = server.Send(BattleEndpoints::Getlist);
    const auto listed = std::ranges::find_if(running.fields, [&](const auto& row) { return row->id == field.id; });
    ASSERT_NE(listed, running.fields.end());
    EXPECT_EQ((*listed)->status, GameServer::eBattleStatus::BATTLE);
    EXPECT_EQ((*listed)->turn, 6);
    // Four computer-played lords a side, and the player on his own.
    EXPECT_EQ(mySide == GameServer::eSide::East ? (*listed)->east_entries : (*listed)->west_entries, 5);

    MoveTo(field.battle_end_date);
    const RDHBattleGetturninfo last = TurnInfo(field.id);
    EXPECT_EQ(last.resultCode, eResult::BATTLE_FIELD_CLOSED);
    EXPECT_GE(last.turn, 1);
    EXPECT_LE(last.turn, field.turn_max);

    const RDHPlayerGet_All before = server.Send(GameServer::Player::Get_All);
    const int ticketsBefore = Tickets(field.gacha_ticket_id);
    const RDHBattleGetresult paid = server.Send(BattleEndpoints::Getresult);
    ASSERT_EQ(paid.resultCode, eResult::SUCCESS);
    EXPECT_EQ(paid.receipt, 0);
    EXPECT_GT(paid.rewardExp, 0);
    // A won field brings its ticket besides its rewards, a lost one none. Which field takes entries, and so whether
    // the computer's lords win it, depends on the hour that the test runs.
    const int ticketsWon = paid.result == GameServer::eBattleResult::Win ? 1 : 0;
    EXPECT_GT(field.gacha_ticket_id, 0);
    EXPECT_EQ(paid.rewardGachaTicketId, ticketsWon ? field.gacha_ticket_id : 0);
    EXPECT_EQ(Tickets(field.gacha_ticket_id), ticketsBefore + ticketsWon);
    EXPECT_EQ(paid.battlePointTotal, before.player.battlePoint + paid.rewardBattlePoint);
    // The lord's level and experience after the battle, which the device books, even without a new level.
    const RDHPlayerGet_All after = server.Send(GameServer::Player::Get_All);
    EXPECT_EQ(paid.lv, after.player.level);
    EXPECT_EQ(paid.exp, after.player.exp);
    EXPECT_EQ(paid.exp, before.player.exp + paid.rewardExp);
    EXPECT_EQ(paid.ranking.size(), 9U);
    EXPECT_EQ(paid.ranking.front().id, 1);
    // Asked again after the holdings, as by a device whose answer was lost, the result is told as the first time.
    const RDHBattleGetresult again = server.Send(BattleEndpoints::Getresult);
    EXPECT_EQ(again.resultCode, eResult::SUCCESS);
    EXPECT_EQ(again.rewardBattlePoint, paid.rewardBattlePoint);
    EXPECT_EQ(again.battlePointTotal, paid.battlePointTotal);
    EXPECT_EQ(server.Send(GameServer::Player::Get_All).player.battlePoint, paid.battlePointTotal);
    EXPECT_EQ(Tickets(field.gacha_ticket_id), ticketsBefore + ticketsWon);
}

/// The enemy units (not towers) that each lord's acts left without soldiers in the field, by the turns that every
/// device plays back.
std::map<int, std::set<std::pair<int, int>>> FelledBy(ServerProcess& server, const RDHBattleGetturninfo& last,
                                                      int fieldId) {
    std::map<int, GameServer::eSide> sides;
    std::set<std::pair<int, int>> units;
    for (const RDHTypes::BattleUnitData& unit : last.units) {
        sides[unit.playerId] = unit.side;
        units.insert({unit.playerId, unit.deck_id});
    }
    std::map<int, std::set<std::pair<int, int>>> felled;
    for (int turn = 1; turn <= last.turn; ++turn) {
        for (const auto& action :
             server.Send(BattleEndpoints::Gethistory, {.fieldId = fieldId, .turn = turn}).history) {
            if (!action || !action->results) continue;
            for (const RDHTypes::ActResult& result : *action->results) {
                // A skill's result on a unit that it only strengthens or weakens carries no soldiers at all.
                const bool fell = result.damage >= 1 && result.remainHp <= 0;
                if (fell && units.contains({result.playerId, result.deckId}) &&
                    sides[result.playerId] != sides[action->playerId])
                    felled[action->playerId].insert({result.playerId, result.deckId});
            }
        }
    }
    return felled;
}

// The units of the other side that the lord's units fell count as his kills once the result is paid: in his record,
// and in the day's ranking of kills, which lists him with them until the game day ends; his units' acts count as
// his activity points in the day's ranking of those. The lord's own acts are those of the ally who felled the most,
// written over to him.
TEST_F(ServerFieldBattle, TheUnitsThatTheLordsUnitsFellAndTheirActsCountInHisRecordAndTheDaysRankings) {
    using GameServer::eResult;
    server.Test("crowd", R"({"units": 41})");
    const RDHTypes::BattleRegulation field = Enter();
    MoveTo(field.battle_end_date);
    const RDHBattleGetturninfo last = TurnInfo(field.id);
    ASSERT_EQ(last.resultCode, eResult::BATTLE_FIELD_CLOSED);
    int ally = 0;
    size_t most = 0;
    for (const auto& [lord, units] : FelledBy(server, last, field.id)) {
        const auto unit = std::ranges::find(last.units, lord, &RDHTypes::BattleUnitData::playerId);
        if (lord == playerId || unit == last.units.end() || unit->side != mySide || units.size() <= most) continue;
        ally = lord;
        most = units.size();
    }
    ASSERT_GT(most, 0U) << "no ally fells anyone in a crowded field";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((server.DataFolder() + "/server.sqlite").c_str(), &db), SQLITE_OK);
    for (int turn = 1; turn <= last.turn; ++turn) {
        const auto actions = server.Send(BattleEndpoints::Gethistory, {.fieldId = field.id, .turn = turn}).history;
        for (size_t index = 0; index < actions.size(); ++index) {
            if (!actions[index] || actions[index]->playerId != ally) continue;
            const std::string sql = fmt::format(
                "UPDATE battle_turns SET value = json_set(value, '$.actions[{}].playerId', {}) WHERE field = {} AND "
                "turn = {}",
                index, playerId, field.id, turn);
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
    }
    sqlite3_close(db);
    const size_t felled = FelledBy(server, last, field.id)[playerId].size();
    ASSERT_EQ(felled, most);

    const auto kills = [&] {
        return server.Send(GameServer::Ranking::Get_Daily_Battle_Ranking, {.type = 1, .limit = 20, .offset = 0});
    };
    EXPECT_EQ(kills().point, 0) << "nothing counts before the result is paid";
    const RDHBattleGetresult paid = server.Send(BattleEndpoints::Getresult);
    ASSERT_EQ(paid.resultCode, eResult::SUCCESS);
    EXPECT_EQ(paid.record.kill, static_cast<int>(felled));
    EXPECT_EQ(server.Send(BattleEndpoints::Getresult).record.kill, paid.record.kill)
        << "a result asked for again adds none";

    const RDHRankingGet_Daily_Battle_Ranking ranked = kills();
    ASSERT_EQ(ranked.resultCode, eResult::SUCCESS);
    EXPECT_EQ(ranked.point, paid.record.kill);
    EXPECT_EQ(ranked.rank, 1);
    ASSERT_FALSE(ranked.rankings.empty());
    EXPECT_EQ(ranked.rankings.front().playerId, playerId);
    EXPECT_EQ(ranked.rankings.front().point, paid.record.kill);
    // His activity points are his units' attacks, skills and towers, whatever they met.
    int acts = 0;
    for (int turn = 1; turn <= last.turn; ++turn) {
        using GameServer::eAct;
        for (const auto& action :
             server.Send(BattleEndpoints::Gethistory, {.fieldId = field.id, .turn = turn}).history) {
            if (!action || action->playerId != playerId || !action->act) continue;
            const eAct act = action->act->act;
            acts += act == eAct::Attack || act == eAct::RangeAttack || act == eAct::Skill || act == eAct::Tower;
        }
    }
    ASSERT_GT(acts, static_cast<int>(felled)) << "not every act fells a unit";
    const auto activity = [&] {
        return server.Send(GameServer::Ranking::Get_Daily_Battle_Ranking, {.type = 9, .limit = 20, .offset = 0});
    };
    const RDHRankingGet_Daily_Battle_Ranking active = activity();
    ASSERT_EQ(active.resultCode, eResult::SUCCESS);
    EXPECT_EQ(active.point, acts);
    ASSERT_FALSE(active.rankings.empty());
    EXPECT_EQ(active.rankings.front().playerId, playerId);
    EXPECT_EQ(active.rankings.front().point, acts);
    EXPECT_EQ(server.Send(BattleEndpoints::Getresult).resultCode, eResult::BATTLE_REWARD_ALREADY_COLLECTED);
    EXPECT_EQ(activity().point, acts) << "a result asked for again adds none";

    MoveTo(field.battle_end_date + TimeSpan::FromDays(1));
    EXPECT_EQ(kills().point, 0) << "the next game day starts from none";
    EXPECT_EQ(activity().point, 0);
    EXPECT_EQ(server.Send(BattleEndpoints::Getrecord).record.kill, paid.record.kill);
}

TEST_F(ServerFieldBattle, ALordWaitingForTheStartStandsWhereTheBattleWillDeployHim) {
    const RDHTypes::BattleRegulation field = Enter();
    const auto cell = [&](const RDHBattleGetturninfo& info) {
        const RDHTypes::BattleUnitData* mine = Mine(info);
        return mine ? std::pair{mine->x, mine->y} : std::pair{-1, -1};
    };
    const std::pair waiting = cell(TurnInfo(field.id));

    MoveTo(field.battle_start_date);
    // The board shows the lord his unit on its starting cell while he waits: it is not to jump there at the start.
    EXPECT_EQ(cell(TurnInfo(field.id)), waiting);
}

TEST_F(ServerFieldBattle, AResultThatWouldPassTheLargestAmountIsRefusedAndStaysToBePaid) {
    using GameServer::eResult;
    const RDHTypes::BattleRegulation field = Enter();
    ASSERT_GT(field.battle_point, 0);
    MoveTo(field.battle_end_date);
    ASSERT_EQ(TurnInfo(field.id).resultCode, eResult::BATTLE_FIELD_CLOSED);

    const auto addPoints = [&](int64_t point) {
        return server
            .Send(GameServer::Debug::Add_Battle_Point, {.playerId = playerId, .point = static_cast<int>(point)})
            .resultCode;
    };
    const int held = server.Send(GameServer::Player::Get_All).player.battlePoint;
    ASSERT_EQ(addPoints(int64_t{std::numeric_limits<int>::max()} - held), eResult::SUCCESS);
    const RDHPlayerGet_All full = server.Send(GameServer::Player::Get_All);
    EXPECT_EQ(server.Send(BattleEndpoints::Getresult).resultCode, eResult::INVALID_PARAMETERS);
    EXPECT_EQ(JsonMapper::ToJson(server.Send(GameServer::Player::Get_All).player), JsonMapper::ToJson(full.player))
        << "neither the experience nor the coin of the refused result is kept";

    // With room again, the same result is paid, once.
    ASSERT_EQ(addPoints(-int64_t{field.battle_point}), eResult::SUCCESS);
    const RDHBattleGetresult paid = server.Send(BattleEndpoints::Getresult);
    ASSERT_EQ(paid.resultCode, eResult::SUCCESS);
    EXPECT_EQ(paid.receipt, 0);
    EXPECT_EQ(paid.exp, full.player.exp + paid.rewardExp);
    EXPECT_EQ(server.Send(BattleEndpoints::Getresult).exp, paid.exp) << "sent again after a lost answer";
    EXPECT_EQ(server.Send(GameServer::Player::Get_All).player.exp, paid.exp);
    EXPECT_EQ(server.Send(BattleEndpoints::Getresult).resultCode, eResult::BATTLE_REWARD_ALREADY_COLLECTED);
}

TEST_F(ServerFieldBattle, EveryRecordedTurnPlaysBackToTheUnitsThatTheNextTurnBeginsWith) {
    using RDHTypes::BattleUnitData;
    const RDHTypes::BattleRegulation field = Enter();
    constexpr int kResolved = 14;
    MoveTo(field.battle_start_date + TimeSpan::FromSeconds(field.turn_time * kResolved));
    ASSERT_EQ(TurnInfo(field.id).turn, kResolved + 1);

    // The device's rule state, built from what the server sends, as the battle screen builds it.
    LoadMasterData();
    tw::Battle battle;
    battle.settings.regulation = std::make_shared<RDHTypes::BattleRegulation>(field);
    ASSERT_TRUE(
        LoadContentMap(battle.map, server.Send(BattleEndpoints::Getfieldcondition, {.fieldId = field.id}).map_id));
    battle.turnHistories.resize(kResolved + 2);
    for (int turn = 1; turn <= kResolved + 1; ++turn) {
        const RDHBattleGethistory reply = server.Send(BattleEndpoints::Gethistory, {.fieldId = field.id, .turn = turn});
        ASSERT_EQ(reply.resultCode, GameServer::eResult::SUCCESS);
        auto history = std::make_shared<TurnHistory>();
        history->actions = reply.history;
        history->initial_units = reply.initial_units;
        battle.turnHistories[turn] = history;
    }
    for (const BattleUnitData& record : battle.turnHistories[1]->initial_units)
        battle.units.Add(UnitFromRecord(battle, record));
    battle.turnCount = kResolved + 1;

    const TurnState state(battle);
    int hit = 0;
    for (int turn = 1; turn <= kResolved; ++turn) {
        for (const BattleUnitData& next : battle.turnHistories[turn + 1]->initial_units) {
            const BattleUnitData* before = nullptr;
            for (const BattleUnitData& unit : battle.turnHistories[turn]->initial_units)
                if (unit.playerId == next.playerId && unit.deck_id == next.deck_id) before = &unit;
            ASSERT_NE(before, nullptr);
            hit += before->hp != next.hp_beforeRecovery ? 1 : 0;
            EXPECT_EQ(state.GetTurnHP(next.playerId, next.deck_id, turn, -1, true), next.hp_beforeRecovery)
                << "turn " << turn << ", " << next.name;
            EXPECT_EQ(state.GetTurnPos(next.playerId, next.deck_id, turn, -1), GridCell(next.x, next.y))
                << "turn " << turn << ", " << next.name;
        }
    }
    EXPECT_GT(hit, 0) << "nobody was hit";
}

TEST_F(ServerFieldBattle, AWalkMayPassThroughTheCellOfAnAllyButNotEndThere) {
    using GameServer::eResult;
    using RDHTypes::BattleUnitData;
    // A crowd packs the lord's unit among his allies, so that most walks from it cross one.
    server.Test("crowd", R"({"units": 41})");
    const RDHTypes::BattleRegulation field = Enter();
    MoveTo(field.battle_start_date);
    const RDHBattleGetturninfo first = TurnInfo(field.id);
    const BattleUnitData* mine = Mine(first);
    ASSERT_NE(mine, nullptr);
    std::set<std::pair<int, int>> taken;
    for (const BattleUnitData& unit : first.units) taken.insert({unit.x, unit.y});
    const auto walk = [&](std::vector<RDHTypes::TrackData> tracks) {
        return server
            .Send(BattleEndpoints::Setact, {.deckId = 0,
                                            .fieldId = field.id,
                                            .tracks = std::move(tracks),
                                            .act = {.act = GameServer::eAct::Wait},
                                            .turn = 1})
            .resultCode;
    };
    constexpr int kSteps[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    bool crossed = false;
    for (const BattleUnitData& ally : first.units) {
        if (ally.side != mySide || ally.playerId == playerId || crossed) continue;
        if (std::abs(ally.x - mine->x) + std::abs(ally.y - mine->y) != 1) continue;
        EXPECT_EQ(walk({{.y = ally.y, .x = ally.x}}), eResult::BATTLE_UNIT_MOVE_FAILED) << "ended on an ally";
        for (const auto& [dx, dy] : kSteps) {
            const int x = ally.x + dx, y = ally.y + dy;
            if (taken.contains({x, y}) || crossed) continue;
            const eResult result = walk({{.y = ally.y, .x = ally.x}, {.y = y, .x = x}});
            // A cell beyond may be ground that the unit cannot enter; one that it can takes the walk.
            EXPECT_THAT(result, testing::AnyOf(eResult::SUCCESS, eResult::BATTLE_UNIT_MOVE_FAILED));
            crossed = result == eResult::SUCCESS;
        }
    }
    EXPECT_TRUE(crossed) << "no walk through an ally was taken";
}

TEST_F(ServerFieldBattle, RefusesActsThatTheRulesDoNotAllowAndRecordsAResentActOnce) {
    using GameServer::eAct;
    using GameServer::eResult;
    using RDHTypes::BattleUnitData;
    const RDHTypes::BattleRegulation field = Enter();
    const BattleActBody early{.deckId = 0, .fieldId = field.id, .turn = 0};
    EXPECT_EQ(server.Send(BattleEndpoints::Setact, early).resultCode, eResult::BATTLE_FIELD_NOT_STARTED);
    MoveTo(field.battle_start_date);
    const RDHBattleGetturninfo first = TurnInfo(field.id);
    const BattleUnitData* mine = Mine(first);
    ASSERT_NE(mine, nullptr);
    const BattleUnitData* ally = nullptr;
    const BattleUnitData* enemy = nullptr;
    for (const BattleUnitData& unit : first.units) {
        if (unit.playerId != playerId && unit.side == mySide && !ally) ally = &unit;
        if (unit.side != mySide && !enemy) enemy = &unit;
    }
    ASSERT_TRUE(ally && enemy);

    const auto act = [&](BattleActBody body) { return server.Send(BattleEndpoints::Setact, body).resultCode; };
    const BattleActBody wait{.deckId = 0, .fieldId = field.id, .act = {.act = eAct::Wait}, .turn = 1};
    struct Case {
        const char* what;
        BattleActBody body;
        eResult expected;
    };
    const Case cases[] = {
        {"a turn that is over", {.deckId = 0, .fieldId = field.id, .turn = 2}, eResult::BATTLE_TURN_ENDED},
        {"a deck that did not enter", {.deckId = 3, .fieldId = field.id, .turn = 1}, eResult::BATTLE_UNIT_NOT_EXIST},
        {"an unknown act",
         {.deckId = 0, .fieldId = field.id, .act = {.act = eAct::Revive}, .turn = 1},
         eResult::INVALID_PARAMETERS},
        {"a cell off the map",
         {.deckId = 0, .fieldId = field.id, .tracks = {{.y = 900, .x = -4}}, .turn = 1},
         eResult::BATTLE_UNIT_MOVE_FAILED},
        {"a leap across the map",
         {.deckId = 0, .fieldId = field.id, .tracks = {{.y = enemy->y, .x = enemy->x}}, .turn = 1},
         eResult::BATTLE_UNIT_MOVE_FAILED},
        {"an attack on nobody",
         {.deckId = 0, .fieldId = field.id, .act = {.y = 0, .act = eAct::Attack, .x = 0}, .turn = 1},
         eResult::BATTLE_TARGET_NOT_EXIST},
        {"an attack on an ally",
         {.deckId = 0, .fieldId = field.id, .act = {.y = ally->y, .act = eAct::Attack, .x = ally->x}, .turn = 1},
         eResult::BATTLE_TARGET_NOT_EXIST},
        {"a skill that the unit lacks",
         {.deckId = 0, .fieldId = field.id, .act = {.actParam = 999001, .act = eAct::Skill}, .turn = 1},
         eResult::BATTLE_SKILL_NOT_EXIST},
    };
    for (const Case& refused : cases) EXPECT_EQ(act(refused.body), refused.expected) << refused.what;

    // A route ending on a unit's cell is refused; a wait, sent twice, is recorded once.
    const int x = mine->x, y = mine->y;
    const bool allyBeside = std::abs(ally->x - x) + std::abs(ally->y - y) == 1;
    if (allyBeside) {
        EXPECT_EQ(act({.deckId = 0, .fieldId = field.id, .tracks = {{.y = ally->y, .x = ally->x}}, .turn = 1}),
                  eResult::BATTLE_UNIT_MOVE_FAILED);
    }
    EXPECT_EQ(act(wait), eResult::SUCCESS);
    EXPECT_EQ(act(wait), eResult::SUCCESS);
    BattleActBody other = wait;
    other.act.act = eAct::Avoid;
    EXPECT_EQ(act(other), eResult::BATTLE_TURN_ENDED);
    const RDHBattleGetturninfo after = TurnInfo(field.id);
    EXPECT_EQ(std::ranges::count_if(after.history, [&](const auto& entry) { return entry->playerId == playerId; }), 1);

    EXPECT_EQ(server.Send(BattleEndpoints::Setmessage, {.message = "かかれ！", .deckId = 0}).resultCode,
              eResult::SUCCESS);
    const RDHBattleGetturninfo commented = TurnInfo(field.id);
    ASSERT_FALSE(commented.history.empty());
    EXPECT_EQ(commented.history.back()->message, "かかれ！");
    // A comment holds what the player can type: fifteen characters, counted as characters and not as bytes.
    const std::string fifteen = "一二三四五六七八九十一二三四五";
    EXPECT_EQ(server.Send(BattleEndpoints::Setmessage, {.message = fifteen, .deckId = 0}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(BattleEndpoints::Setmessage, {.message = fifteen + "六", .deckId = 0}).resultCode,
              eResult::LONG_WORD);
    EXPECT_EQ(server.Send(BattleEndpoints::Setmessage, {.message = "", .deckId = 0}).resultCode,
              eResult::INVALID_PARAMETERS);
    EXPECT_EQ(TurnInfo(field.id).history.back()->message, fifteen);

    // The other side's turn, and the end.
    MoveTo(field.battle_start_date + TimeSpan::FromSeconds(field.turn_time));
    EXPECT_EQ(act({.deckId = 0, .fieldId = field.id, .act = {.act = eAct::Wait}, .turn = 2}),
              eResult::BATTLE_NOT_MY_TURN);
    MoveTo(field.battle_end_date);
    EXPECT_EQ(act({.deckId = 0, .fieldId = field.id, .act = {.act = eAct::Wait}, .turn = field.turn_max}),
              eResult::BATTLE_FIELD_ENTRY_CLOSEED);
}

TEST_F(ServerFieldBattle, AFieldPlayedInRealTimeAlwaysTakesEntriesInAGroupOfItsOwn) {
    std::set<int> seen;
    for (int quarter = 0; quarter < 6; ++quarter) {
        MoveTo(server.Send(BattleEndpoints::Getconfig).serverTime + TimeSpan::FromMinutes(quarter == 0 ? 0 : 7));
        const RDHTypes::BattleRegulation field = OpenField(true);
        EXPECT_EQ(field.type, 1) << "on the east-west tab";
        EXPECT_NE(field.battle_id / 10000, OpenField(false).battle_id / 10000) << "in a group of its own";
        EXPECT_GT(field.turn_time, 0);
        seen.insert(field.id);
    }
    EXPECT_GE(seen.size(), 3U) << "a new one opens as the one before it begins";
}

TEST_F(ServerFieldBattle, ARealTimeTurnEndsSoonAfterEveryLordOnTurnHasActedAndOnTimeWhenOneHasNot) {
    const RDHTypes::BattleRegulation field = Enter(true);
    MoveTo(field.battle_start_date);
    const RDHBattleGetturninfo opened = TurnInfo(field.id);
    ASSERT_EQ(opened.turn, 1);
    EXPECT_EQ(opened.turn_change_time, 0) << "the player has yet to act; his allies, whom the computer plays, have";
    EXPECT_GT(opened.wait_time, 0);
    const TimeSpan fullTurn = TimeSpan::FromSeconds(field.turn_time);
    EXPECT_GT(opened.next_turn_date - opened.serverTime, fullTurn) << "the battle's opening does not eat his turn";

    // His one unit acts: the turn closes, and each reply tells the seconds left to its end.
    ASSERT_EQ(server
                  .Send(BattleEndpoints::Setact,
                        {.deckId = 0, .fieldId = field.id, .act = {.act = GameServer::eAct::Wait}, .turn = 1})
                  .resultCode,
              GameServer::eResult::SUCCESS);
    const RDHBattleGetturninfo closing = TurnInfo(field.id);
    EXPECT_EQ(closing.turn, 1);
    ASSERT_GE(closing.turn_change_time, 1);
    EXPECT_LE(closing.turn_change_time, 10);
    const double left = (closing.next_turn_date - closing.serverTime).TotalSeconds();
    EXPECT_NEAR(left, closing.turn_change_time, 1.0) << "the countdown ends when the turn does";
    offsetSeconds += 3;
    server.Test("clock", fmt::format(R"({{"offsetSeconds": {}}})", offsetSeconds));
    const RDHBattleGetturninfo later = TurnInfo(field.id);
    EXPECT_EQ(later.turn, 1);
    EXPECT_EQ(later.next_turn_date, closing.next_turn_date);
    EXPECT_LT(later.turn_change_time, closing.turn_change_time);
    EXPECT_GE(later.turn_change_time, 1);

    // The next turn opens as the countdown ends, long before the turn's time was up. It is the other side's, whose
    // lords the computer plays: they act at once, and their turn closes a few seconds after the devices have played
    // the first turn back.
    MoveTo(closing.next_turn_date);
    const RDHBattleGetturninfo theirs = TurnInfo(field.id);
    ASSERT_EQ(theirs.turn, 2);
    EXPECT_LT(theirs.serverTime, field.battle_start_date + fullTurn);
    EXPECT_GE(theirs.turn_change_time, 1);
    EXPECT_GT(theirs.next_turn_date, closing.next_turn_date + TimeSpan::FromSeconds(10));
    EXPECT_LE(theirs.next_turn_date, closing.next_turn_date + fullTurn);
    EXPECT_FALSE(server.Send(BattleEndpoints::Gethistory, {.fieldId = field.id, .turn = 1}).history.empty());

    // On his own turn again he does not act: the turn runs its full time, counted from when the other side's turn has
    // played back on his device, and then ends all the same.
    MoveTo(theirs.next_turn_date);
    const RDHBattleGetturninfo mine = TurnInfo(field.id);
    ASSERT_EQ(mine.turn, 3);
    EXPECT_EQ(mine.turn_change_time, 0);
    EXPECT_GT(mine.next_turn_date - theirs.next_turn_date, fullTurn) << "the playback does not eat his time";
    EXPECT_LE(mine.next_turn_date - theirs.next_turn_date, fullTurn + fullTurn);
    MoveTo(mine.next_turn_date - TimeSpan::FromSeconds(5));
    EXPECT_EQ(TurnInfo(field.id).turn, 3);
    MoveTo(mine.next_turn_date);
    EXPECT_EQ(TurnInfo(field.id).turn, 4);
}

/// Fells the player's first unit in the stored start of a turn, as if the turn before had cost it all its soldiers.
void FellInStore(const std::string& folder, int fieldId, int turn, int playerId) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder + "/server.sqlite").c_str(), &db), SQLITE_OK);
    const std::string sql = fmt::format(
        "UPDATE battle_turns SET value = json_set(value, '$.initial_units[' || (SELECT key FROM "
        "json_each(battle_turns.value, '$.initial_units') WHERE json_extract(json_each.value, '$.playerId') = {0} "
        "AND json_extract(json_each.value, '$.deck_id') = 0) || '].hp', 0) WHERE field = {1} AND turn = {2}",
        playerId, fieldId, turn);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_close(db);
}

TEST_F(ServerFieldBattle, TheTownLordEnteredWithIsListedForEveryDeviceAndHisSkillHoldsOnHisUnitsForItsTurns) {
    using RDHTypes::BattleUnitData;
    const RDHTypes::DeckCard lord = MakeBattleLord(server);
    const auto skill = TownLordSkill(lord);
    ASSERT_TRUE(skill);
    ASSERT_GT(skill->m_Attack, 1);
    const RDHTypes::BattleRegulation field = Enter();
    const auto listed = [&](const RDHBattleGetturninfo& info) {
        const auto player = std::ranges::find(info.players, playerId, &RDHTypes::BattlePlayerData::playerId);
        return player == info.players.end() ? std::vector<int>{-1} : player->townCommander;
    };
    const std::vector<int> expected{lord.cardId, lord.level, lord.break_count};
    EXPECT_EQ(listed(TurnInfo(field.id)), expected) << "listed while the field takes entries";

    MoveTo(field.battle_start_date);
    const RDHBattleGetturninfo first = TurnInfo(field.id);
    EXPECT_EQ(listed(first), expected);
    for (const RDHTypes::BattlePlayerData& other : first.players) {
        if (other.playerId == playerId) continue;
        EXPECT_TRUE(other.townCommander.empty()) << "a computer's lord has none";
    }
    const BattleUnitData* mine = Mine(first);
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(mine->statusChange);
    EXPECT_FLOAT_EQ(mine->statusChange->atk, skill->m_Attack);
    const auto records = LordAttackRecords(mine->statusChangeRecord);
    ASSERT_EQ(records.size(), 1U);
    EXPECT_EQ(records[0].turn, skill->m_Turn);
    EXPECT_EQ(records[0].user_id, playerId);
    for (const BattleUnitData& unit : first.units) {
        if (unit.playerId == playerId) continue;
        EXPECT_TRUE(LordAttackRecords(unit.statusChangeRecord).empty()) << unit.name;
    }

    // A device rebuilds the unit from the record and the list of players, and finds the lord's skill as its cause.
    tw::Battle battle;
    battle.settings.regulation = std::make_shared<RDHTypes::BattleRegulation>(field);
    battle.settings.playerData = first.players;
    const auto unit = UnitFromRecord(battle, *mine);
    const auto cause = battle.GetRecordSkill(*unit, records[0]);
    ASSERT_TRUE(cause);
    EXPECT_FLOAT_EQ(cause->m_Attack, skill->m_Attack);
    EXPECT_EQ(cause->m_Name, skill->m_Name);

    // The status runs down with the turns, as the server resolves them.
    MoveTo(field.battle_start_date + TimeSpan::FromSeconds(field.turn_time));
    const RDHBattleGetturninfo second = TurnInfo(field.id);
    ASSERT_EQ(second.turn, 2);
    const BattleUnitData* still = Mine(second);
    ASSERT_TRUE(still && still->statusChange);
    EXPECT_FLOAT_EQ(still->statusChange->atk, skill->m_Attack);
    ASSERT_EQ(LordAttackRecords(still->statusChangeRecord).size(), 1U);
    EXPECT_EQ(LordAttackRecords(still->statusChangeRecord)[0].turn, skill->m_Turn - 1);
}

TEST_F(ServerFieldBattle, AnEntryKeptBeforeLordsWereKeptBeginsTheBattleWithoutALordsSkill) {
    MakeBattleLord(server);
    const RDHTypes::BattleRegulation field = Enter();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((server.DataFolder() + "/server.sqlite").c_str(), &db), SQLITE_OK);
    const std::string sql = fmt::format(
        "UPDATE battle_entries SET value = json_remove(value, '$.townCommander') WHERE field = {} AND "
        "player = {}",
        field.id, playerId);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_changes(db), 1);
    sqlite3_close(db);

    MoveTo(field.battle_start_date);
    const RDHBattleGetturninfo first = TurnInfo(field.id);
    ASSERT_EQ(first.resultCode, GameServer::eResult::SUCCESS);
    const auto player = std::ranges::find(first.players, playerId, &RDHTypes::BattlePlayerData::playerId);
    ASSERT_NE(player, first.players.end());
    EXPECT_TRUE(player->townCommander.empty());
    const RDHTypes::BattleUnitData* mine = Mine(first);
    ASSERT_TRUE(mine && mine->statusChange);
    EXPECT_FLOAT_EQ(mine->statusChange->atk, 0);
    EXPECT_TRUE(LordAttackRecords(mine->statusChangeRecord).empty());
}

TEST_F(ServerFieldBattle, AMeetingWithAHiddenEnemyIsNotedOnceAndAFallenUnitIsPaidBackOnce) {
    using GameServer::eResult;
    const RDHTypes::BattleRegulation field = Enter();
    const HitEnemyBody early{.deckID = 0, .fieldId = field.id, .userID = 0};
    EXPECT_EQ(server.Send(BattleEndpoints::Hitenemy, early).resultCode, eResult::BATTLE_FIELD_NOT_STARTED);
    EXPECT_EQ(server.Send(BattleEndpoints::Revive, {.deckId = 0}).resultCode, eResult::BATTLE_FIELD_NOT_STARTED);
    MoveTo(field.battle_start_date);
    const RDHBattleGetturninfo first = TurnInfo(field.id);
    int enemy = 0, ally = 0;
    for (const RDHTypes::BattleUnitData& unit : first.units) {
        if (unit.side != mySide) enemy = unit.playerId;
        if (unit.side == mySide && unit.playerId != playerId) ally = unit.playerId;
    }
    ASSERT_TRUE(enemy && ally);

    struct Case {
        const char* what;
        HitEnemyBody body;
        eResult expected;
    };
    const Case cases[] = {
        {"an unknown field", {.deckID = 0, .fieldId = 77, .userID = enemy}, eResult::BATTLE_FIELD_NOT_EXIST},
        {"a deck that did not enter",
         {.deckID = 4, .fieldId = field.id, .userID = enemy},
         eResult::BATTLE_UNIT_NOT_EXIST},
        {"an ally", {.deckID = 0, .fieldId = field.id, .userID = ally}, eResult::BATTLE_UNIT_NOT_EXIST},
        {"nobody in the field", {.deckID = 0, .fieldId = field.id, .userID = 12345}, eResult::BATTLE_UNIT_NOT_EXIST},
        {"the first report", {.deckID = 0, .fieldId = field.id, .userID = enemy}, eResult::SUCCESS},
        {"the same report again",
         {.deckID = 0, .fieldId = field.id, .userID = enemy},
         eResult::BATTLE_ALREADY_HIT_THE_ENEMY},
    };
    for (const Case& each : cases)
        EXPECT_EQ(server.Send(BattleEndpoints::Hitenemy, each.body).resultCode, each.expected) << each.what;

    // A unit that stands cannot be revived; a fallen one is paid for once and stands again as the next turn begins.
    EXPECT_EQ(server.Send(BattleEndpoints::Revive, {.deckId = 0}).resultCode, eResult::BATTLE_CONTINUE_NOT_RETIRED);
    EXPECT_EQ(server.Send(BattleEndpoints::Revive, {.deckId = 5}).resultCode, eResult::BATTLE_UNIT_NOT_EXIST);
    FellInStore(server.DataFolder(), field.id, 1, playerId);
    const int gems = server.Send(GameServer::Player::Get_All).player.limitedRyo +
                     server.Send(GameServer::Player::Get_All).player.unlimitedRyo;
    EXPECT_EQ(server.Send(BattleEndpoints::Revive, {.deckId = 0}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(BattleEndpoints::Revive, {.deckId = 0}).resultCode, eResult::SUCCESS);
    const RDHPlayerGet_All after = server.Send(GameServer::Player::Get_All);
    EXPECT_EQ(after.player.limitedRyo + after.player.unlimitedRyo, gems - 10) << "paid once, at the continue price";

    MoveTo(field.battle_start_date + TimeSpan::FromSeconds(field.turn_time));
    const RDHBattleGethistory played = server.Send(BattleEndpoints::Gethistory, {.fieldId = field.id, .turn = 1});
    const auto revival = std::ranges::find_if(played.history, [&](const auto& entry) {
        return entry->playerId == playerId && entry->act && entry->act->act == GameServer::eAct::Revive;
    });
    ASSERT_NE(revival, played.history.end());
    ASSERT_TRUE((*revival)->results && (*revival)->results->size() == 1);
    const RDHTypes::ActResult& result = (*revival)->results->front();
    EXPECT_EQ(result.damage, -1);
    EXPECT_GT(result.remainHp, 0);
    const RDHBattleGetturninfo next = TurnInfo(field.id);
    const RDHTypes::BattleUnitData* mine = Mine(next);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->hp, result.remainHp) << "the next turn begins with the revived unit at full strength";
}

TEST_F(ServerFieldBattle, AFieldThatHasBegunMayBeWatchedByALordWhoIsNotInIt) {
    using GameServer::eResult;
    const RDHTypes::BattleRegulation field = OpenField();
    EXPECT_EQ(TurnInfo(field.id).resultCode, eResult::BATTLE_NOT_ENTRY) << "nothing to watch before the start";
    MoveTo(field.battle_start_date + TimeSpan::FromSeconds(field.turn_time * 2));
    const RDHBattleGetturninfo running = TurnInfo(field.id);
    ASSERT_EQ(running.resultCode, eResult::SUCCESS);
    EXPECT_GE(running.turn, 2);
    EXPECT_FALSE(running.units.empty()) << "the computer's lords fight it";
    EXPECT_EQ(server.Send(BattleEndpoints::Gethistory, {.fieldId = field.id, .turn = 1}).resultCode, eResult::SUCCESS);
    EXPECT_EQ(server.Send(BattleEndpoints::Getfieldcondition, {.fieldId = field.id}).resultCode, eResult::SUCCESS);
    // Watching is reading: the watcher has no result to take.
    EXPECT_EQ(server.Send(BattleEndpoints::Getresult).resultCode, eResult::BATTLE_NOT_ENTRY);
}

/// Two lords who are away for a day after two hours at their devices: one lets the server put him in the timed field
/// battles while he is away, the other has said no.
class ServerStandIn : public ServerFieldBattle {
protected:
    ServerStandIn() {
        declining = server.Stock();
        EXPECT_EQ(server.Send(GameServer::Player::Login, declining).resultCode, GameServer::eResult::SUCCESS);
        decliningId = server.Send(GameServer::Player::Get_All).player.id;
        device = server.Stock();
        EXPECT_EQ(server.Send(GameServer::Player::Login, device).resultCode, GameServer::eResult::SUCCESS);
        before = server.Send(GameServer::Player::Get_All);
        lord = before.player.id;
        EXPECT_EQ(server.Send(BattleEndpoints::Config, {.notification = 1, .dummy_candidate = 1}).dummy_candidate, 1);
        start = OpenField().battle_end_date + kEdge;
        backAt = start + TimeSpan::FromDays(1);
    }

    /// Two hours of asking from his device, then his login: he was here, and the battles ran without him.
    RDHPlayerLogin StayTwoHours() {
        for (int minutes = 0; minutes <= 120; minutes += 10) {
            StandAt(start + TimeSpan::FromMinutes(minutes));
            EXPECT_EQ(server.Send(BattleEndpoints::Getconfig).resultCode, GameServer::eResult::SUCCESS);
        }
        return server.Send(GameServer::Player::Login, device);
    }

    /// His login a day after the two hours began, when he has been away since their end.
    RDHPlayerLogin ComeBack() {
        StandAt(backAt);
        return server.Send(GameServer::Player::Login, device);
    }

    static int StandIns(const RDHPlayerLogin& login) {
        return login.socialBonus ? login.socialBonus->dummyEntryCount : 0;
    }

    LoginBody declining;
    int decliningId = 0;
    LoginBody device;
    RDHPlayerGet_All before;
    int lord = 0;
    // The clock stands at each moment, so that he comes back exactly half a second after a field's scheduled end: a
    // day is a whole number of the schedule's periods, and its last turn ends a second past that end.
    static constexpr TimeSpan kEdge = TimeSpan::FromMilliseconds(500);
    DateTime start;
    DateTime backAt;
};

TEST_F(ServerStandIn, ALordAwayWhoLetsTheServerPutHimInStandsInAndIsToldOnceAtHisNextLogin) {
    using GameServer::eResult;
    const RDHPlayerLogin present = StayTwoHours();
    ASSERT_EQ(present.resultCode, eResult::SUCCESS);
    EXPECT_EQ(StandIns(present), 0);
    EXPECT_TRUE(present.lvup_commanders.empty());

    // Away for a day, he stands in for the last three battles that have ended, on his own side, played by the
    // computer; the one whose last turn is still to be resolved is not among them.
    const RDHPlayerLogin back = ComeBack();
    ASSERT_EQ(back.resultCode, eResult::SUCCESS);
    ASSERT_EQ(StandIns(back), 3);
    EXPECT_GT(back.socialBonus->dummyRewardExp, 0);
    EXPECT_GT(back.socialBonus->dummyRewardZeni, 0);
    EXPECT_GT(back.socialBonus->dummyRewardKome, 0);
    int foughtIn = 0;
    bool endingNow = false;
    for (const auto& field : server.Send(BattleEndpoints::Getlist).fields) {
        if (field->status != GameServer::eBattleStatus::END) continue;
        const RDHBattleGetturninfo info = TurnInfo(field->id);
        if (field->battle_end_date + kEdge == backAt) {
            endingNow = true;
            EXPECT_EQ(std::ranges::count(info.players, lord, &RDHTypes::BattlePlayerData::playerId), 0)
                << "he was back before it ended";
        }
        for (const RDHTypes::BattlePlayerData& player : info.players) {
            EXPECT_NE(player.playerId, decliningId) << "a lord who said no is never put in";
            if (player.playerId != lord) continue;
            ++foughtIn;
            EXPECT_TRUE(player.dummy_player);
        }
        for (const RDHTypes::BattleUnitData& unit : info.initial_units) {
            if (unit.playerId != lord) continue;
            EXPECT_TRUE(unit.dummy_player_unit);
            EXPECT_EQ(unit.side, before.player.side);
        }
    }
    EXPECT_TRUE(endingNow) << "a field of the schedule ends as he comes back";
    EXPECT_GE(foughtIn, 1) << "the last of them ended a short while ago and is still listed";
    EXPECT_EQ(server.Send(BattleEndpoints::Getentrystatus).entrystatus.id, 0)
        << "the lobby does not take him back into a battle that he never entered";

    // Told once; and the lord who said no was away as long and stood in for nothing.
    const RDHPlayerLogin again = server.Send(GameServer::Player::Login, device);
    EXPECT_EQ(StandIns(again), 0);
    EXPECT_TRUE(again.lvup_commanders.empty());
    EXPECT_EQ(StandIns(server.Send(GameServer::Player::Login, declining)), 0);
}

TEST_F(ServerStandIn, AStandInsCommandersRiseByTheBattlesExperienceAndHisCoinAndRiceAreTheDevicesToAdd) {
    using GameServer::eResult;
    namespace Player = GameServer::Player;
    const int ticket = OpenField().gacha_ticket_id;
    const int ticketsBefore = Tickets(ticket);
    ASSERT_EQ(StayTwoHours().resultCode, eResult::SUCCESS);
    const RDHPlayerLogin back = ComeBack();
    ASSERT_EQ(StandIns(back), 3);

    // The fields that his side won brought him their tickets, as his own results would have.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((server.DataFolder() + "/server.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* won = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT count(*) FROM battle_entries e JOIN battle_fields f ON f.id = e.field WHERE "
                                 "e.player = ? AND json_extract(e.value, '$.rewarded') = 1 AND "
                                 "json_extract(f.rules, '$.result') = json_extract(e.value, '$.side')",
                                 -1, &won, nullptr),
              SQLITE_OK);
    sqlite3_bind_int(won, 1, lord);
    ASSERT_EQ(sqlite3_step(won), SQLITE_ROW);
    const int wins = sqlite3_column_int(won, 0);
    sqlite3_finalize(won);
    sqlite3_close(db);
    // How many of the three his side won depends on the hour that the test runs, as the fields do.
    EXPECT_EQ(Tickets(ticket), ticketsBefore + wins);

    // His deck's commanders took the battles' experience, and those who rose are told with the levels they gained.
    ASSERT_FALSE(back.lvup_commanders.empty());
    const RDHPlayerGet_All after = server.Send(Player::Get_All);
    EXPECT_EQ(after.player.exp, before.player.exp + back.socialBonus->dummyRewardExp);
    const auto level = [](const RDHPlayerGet_All& all, int manageId) {
        for (const RDHTypes::DeckCard& card : all.commanders) {
            if (card.manageId == manageId) return card.level;
        }
        return -1;
    };
    for (const RDHTypes::LvupCommanders& risen : back.lvup_commanders) {
        EXPECT_GE(risen.uplv, 1);
        EXPECT_EQ(level(after, risen.id), risen.lv);
        EXPECT_EQ(level(before, risen.id), risen.lv - risen.uplv);
    }

    // Coin and rice are the device's, which adds them as it tells of them: the totals that follow the login, from
    // before it, come back with the login bonus alone, or the device would count them twice.
    const int bonusCoin = back.loginBonus ? back.loginBonus->zeni : 0;
    const int bonusRice = back.loginBonus ? back.loginBonus->food : 0;
    ASSERT_EQ(
        server.Send(Player::Set_All, {.selectedTownCd = 1, .zeni = before.player.zeni, .food = before.player.food})
            .resultCode,
        eResult::SUCCESS);
    const RDHPlayerGet_All carried = server.Send(Player::Get_All);
    EXPECT_EQ(carried.player.zeni, before.player.zeni + bonusCoin);
    EXPECT_EQ(carried.player.food, before.player.food + bonusRice);
}

TEST_F(ServerStandIn, APayThatWouldPassTheLargestAmountIsMadeNotAtAllAndWaitsForRoom) {
    using GameServer::eResult;
    namespace Player = GameServer::Player;
    ASSERT_EQ(StayTwoHours().resultCode, eResult::SUCCESS);
    // His battle points are changed from the other lord's device, so that he is not seen.
    const auto addPoints = [&](int64_t point) {
        EXPECT_EQ(server.Send(Player::Login, declining).resultCode, eResult::SUCCESS);
        const RDHDebugAdd_Battle_Point added =
            server.Send(GameServer::Debug::Add_Battle_Point, {.playerId = lord, .point = static_cast<int>(point)});
        EXPECT_EQ(added.resultCode, eResult::SUCCESS);
        return added.battle_point;
    };
    const int held = addPoints(0);
    ASSERT_EQ(addPoints(int64_t{std::numeric_limits<int>::max()} - held), std::numeric_limits<int>::max());

    // Each battle's points would pass the largest amount: nothing of any of them is paid or told, not even the
    // experience that comes before the points.
    const RDHPlayerLogin full = ComeBack();
    ASSERT_EQ(full.resultCode, eResult::SUCCESS);
    EXPECT_EQ(StandIns(full), 0);
    EXPECT_TRUE(full.lvup_commanders.empty());
    const RDHPlayerGet_All unpaid = server.Send(Player::Get_All);
    EXPECT_EQ(unpaid.player.exp, before.player.exp);
    EXPECT_EQ(unpaid.player.battlePoint, std::numeric_limits<int>::max());
    EXPECT_EQ(JsonMapper::ToJson(unpaid.commanders), JsonMapper::ToJson(before.commanders));

    // With room again, his next login pays all three, once.
    StandAt(backAt + TimeSpan::FromMinutes(1));
    constexpr int kRoom = 1000;
    ASSERT_EQ(addPoints(-kRoom), std::numeric_limits<int>::max() - kRoom);
    const RDHPlayerLogin paid = server.Send(Player::Login, device);
    ASSERT_EQ(StandIns(paid), 3);
    EXPECT_FALSE(paid.lvup_commanders.empty());
    const RDHPlayerGet_All after = server.Send(Player::Get_All);
    EXPECT_EQ(after.player.exp, before.player.exp + paid.socialBonus->dummyRewardExp);
    EXPECT_GT(after.player.battlePoint, std::numeric_limits<int>::max() - kRoom);
    EXPECT_EQ(StandIns(server.Send(Player::Login, device)), 0);
    EXPECT_EQ(server.Send(Player::Get_All).player.exp, after.player.exp);
}

/// What may come between the end of a field that put him in and his first login after it: a device that follows the
/// field sees its end told (a reply that keeps nothing of what it worked out), one that reads its state keeps it.
enum class AfterTheEnd { NobodyLooks, AnotherLordSeesItEnd, AnotherLordReadsIt, TheServerRestarts };

class ServerStandInOwed : public ServerStandIn, public testing::WithParamInterface<AfterTheEnd> {
protected:
    /// The lord who said no is at his device at `when`.
    void AsTheOtherLordAt(const DateTime& when) {
        StandAt(when);
        EXPECT_EQ(server.Send(GameServer::Player::Login, declining).resultCode, GameServer::eResult::SUCCESS);
    }
    GameServer::eResult ReadField(int fieldId) {
        return server.Send(BattleEndpoints::Getfieldcondition, {.fieldId = fieldId}).resultCode;
    }
};

TEST_P(ServerStandInOwed, AFieldThatBeganWithHimAndEndedAfterHisLoginPaysHimOnceAtHisFirstLoginAfterItsEnd) {
    using GameServer::eResult;
    namespace Player = GameServer::Player;
    StandAt(start);
    ASSERT_EQ(server.Send(Player::Login, device).resultCode, eResult::SUCCESS);

    // Away, he is put in the field whose entry opened next, as another lord watches it begin.
    AsTheOtherLordAt(start + TimeSpan::FromMinutes(20));
    const RDHTypes::BattleRegulation field = OpenField();
    ASSERT_GT(field.start_date, start);
    AsTheOtherLordAt(field.battle_start_date + TimeSpan::FromMinutes(1));
    const RDHBattleGetturninfo begun = TurnInfo(field.id);
    ASSERT_EQ(begun.resultCode, eResult::SUCCESS);
    ASSERT_EQ(std::ranges::count(begun.players, lord, &RDHTypes::BattlePlayerData::playerId), 1);

    // He is back while it runs, and his device does not look at it.
    StandAt(field.battle_start_date + TimeSpan::FromMinutes(5));
    EXPECT_EQ(StandIns(server.Send(Player::Login, device)), 0) << "it has not ended";
    const RDHPlayerGet_All during = server.Send(Player::Get_All);

    const DateTime ended = field.battle_end_date + TimeSpan::FromSeconds(5);
    switch (GetParam()) {
        case AfterTheEnd::NobodyLooks: break;
        case AfterTheEnd::AnotherLordSeesItEnd:
            AsTheOtherLordAt(ended);
            EXPECT_EQ(TurnInfo(field.id).resultCode, eResult::BATTLE_FIELD_CLOSED);
            break;
        case AfterTheEnd::AnotherLordReadsIt:
            AsTheOtherLordAt(ended);
            EXPECT_EQ(ReadField(field.id), eResult::SUCCESS);
            break;
        case AfterTheEnd::TheServerRestarts: server.Restart(); break;
    }
    StandAt(ended + TimeSpan::FromSeconds(1));
    const RDHPlayerLogin told = server.Send(Player::Login, device);
    ASSERT_EQ(told.resultCode, eResult::SUCCESS);
    ASSERT_EQ(StandIns(told), 1);
    EXPECT_GT(told.socialBonus->dummyRewardExp, 0);
    const int paidExp = during.player.exp + told.socialBonus->dummyRewardExp;
    EXPECT_EQ(server.Send(Player::Get_All).player.exp, paidExp);

    // Once: neither his next login nor another look at the field pays or tells it again.
    EXPECT_EQ(StandIns(server.Send(Player::Login, device)), 0);
    AsTheOtherLordAt(ended + TimeSpan::FromSeconds(2));
    EXPECT_EQ(ReadField(field.id), eResult::SUCCESS);
    StandAt(ended + TimeSpan::FromSeconds(3));
    EXPECT_EQ(StandIns(server.Send(Player::Login, device)), 0);
    EXPECT_EQ(server.Send(Player::Get_All).player.exp, paidExp);
}

std::string NameOf(const testing::TestParamInfo<AfterTheEnd>& info) {
    constexpr const char* kNames[] = {"NobodyLooks", "AnotherLordSeesItEnd", "AnotherLordReadsIt", "TheServerRestarts"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Each, ServerStandInOwed,
                         testing::Values(AfterTheEnd::NobodyLooks, AfterTheEnd::AnotherLordSeesItEnd,
                                         AfterTheEnd::AnotherLordReadsIt, AfterTheEnd::TheServerRestarts),
                         NameOf);

TEST_F(ServerFieldBattle, ACrowdedFieldBeginsWithEveryUnitOnACellOfItsOwnAndTooLargeACrowdIsRefused) {
    using GameServer::eResult;
    using GameServer::eSide;
    const httplib::Result tooMany = server.Client().Post("/test/crowd", R"({"units": 400})", "application/json");
    ASSERT_TRUE(tooMany);
    EXPECT_EQ(tooMany->status, 400);

    server.Test("crowd", R"({"units": 41})");
    const RDHTypes::BattleRegulation field = Enter();
    const int mapId = server.Send(BattleEndpoints::Getfieldcondition, {.fieldId = field.id}).map_id;
    MoveTo(field.battle_start_date);
    const RDHBattleGetturninfo first = TurnInfo(field.id);
    ASSERT_EQ(first.resultCode, eResult::SUCCESS);
    ASSERT_EQ(first.units.size(), 41U);
    std::map<eSide, int> sides;
    std::set<std::pair<int, int>> cells, decks;
    for (const RDHTypes::BattleUnitData& unit : first.units) {
        ++sides[unit.side];
        EXPECT_TRUE(cells.emplace(unit.x, unit.y).second) << "two units on " << unit.x << "," << unit.y;
        EXPECT_TRUE(decks.emplace(unit.playerId, unit.deck_id).second) << unit.playerId;
        EXPECT_GT(unit.hp, 0);
    }
    EXPECT_EQ(sides[eSide::East] + sides[eSide::West], 41);
    EXPECT_LE(std::abs(sides[eSide::East] - sides[eSide::West]), 1);
    ASSERT_NE(Mine(first), nullptr) << "the player's own units stand among them";
    EXPECT_EQ(server.Send(BattleEndpoints::Getmap, {.battlemapId = mapId}).resultCode, eResult::SUCCESS);

    // Once the crowding ends, the next field fills as ever.
    server.Test("crowd", R"({"units": 0})");
    MoveTo(field.battle_end_date + TimeSpan::FromMinutes(1));
    const RDHTypes::BattleRegulation next = OpenField();
    MoveTo(next.battle_start_date);
    const RDHBattleGetturninfo plain = TurnInfo(next.id);
    ASSERT_EQ(plain.resultCode, eResult::SUCCESS);
    EXPECT_LE(plain.units.size(), 30U);
}

TEST_F(ServerFieldBattle, AnEntryIsCancelledOnlyBeforeTheBattleAndAnUnknownFieldIsSaidSo) {
    using GameServer::eResult;
    using GameServer::eSide;
    const RDHBattleGetfieldcondition unknown = server.Send(BattleEndpoints::Getfieldcondition, {.fieldId = 77});
    EXPECT_EQ(unknown.resultCode, eResult::BATTLE_FIELD_NOT_EXIST);
    EXPECT_EQ(unknown.status, GameServer::eBattleStatus::NONE);
    const RDHTypes::BattleRegulation field = OpenField();
    EXPECT_EQ(server.Send(BattleEndpoints::Getfieldcondition, {.fieldId = field.id}).resultCode,
              eResult::BATTLE_NOT_ENTRY);
    EXPECT_EQ(server.Send(BattleEndpoints::Entryfield, {.fieldId = field.id, .deckIds = {}, .entrySide = eSide::East})
                  .resultCode,
              eResult::BATTLE_ENTRY_DECK_NOT_SPECIFIED);
    ASSERT_EQ(server.Send(BattleEndpoints::Entryfield, {.fieldId = field.id, .deckIds = {0}, .entrySide = eSide::East})
                  .resultCode,
              eResult::SUCCESS);
    EXPECT_EQ(server.Send(BattleEndpoints::Entryfield, {.fieldId = field.id, .deckIds = {0}, .entrySide = eSide::East})
                  .resultCode,
              eResult::BATTLE_ENTRY_CANT_DUPLICATE);
    const RDHCommanderGetdeck decks = server.Send(GameServer::Commander::Getdeck);
    ASSERT_FALSE(decks.decks.empty());
    EXPECT_EQ(decks.decks[0]->battle_entry, 1);
    const RDHBattleCancel cancelled = server.Send(BattleEndpoints::Cancel);
    ASSERT_EQ(cancelled.resultCode, eResult::SUCCESS);
    EXPECT_EQ(cancelled.fieldId, field.id);
    EXPECT_EQ(server.Send(BattleEndpoints::Cancel).resultCode, eResult::BATTLE_NOT_ENTRY);

    ASSERT_EQ(server.Send(BattleEndpoints::Entryfield, {.fieldId = field.id, .deckIds = {0}, .entrySide = eSide::West})
                  .resultCode,
              eResult::SUCCESS);
    MoveTo(field.battle_start_date);
    EXPECT_EQ(server.Send(BattleEndpoints::Cancel).resultCode, eResult::BATTLE_ENTRY_CANNOT_CANCEL);
    EXPECT_EQ(server.Send(BattleEndpoints::Entryfield, {.fieldId = field.id, .deckIds = {1}, .entrySide = eSide::West})
                  .resultCode,
              eResult::BATTLE_FIELD_ENTRY_CLOSEED);
    // The list says so too: it offers entry until the field's end date.
    EXPECT_LE(field.end_date, field.battle_start_date);
}

}  // namespace
}  // namespace tw
