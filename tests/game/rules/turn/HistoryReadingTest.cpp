/*
 * Runs HistoryReading::ActsAfterFall over hand-made turns and compares the indices it gives back
 * with the expected ones. Act, On and Move build the actions and results, and each row of the
 * table pairs one order of actions with the positions that must be found. No battle or master data
 * is needed, since the function sees nothing but the list of actions.
 */
#include "game/rules/turn/HistoryReading.h"

#include <gmock/gmock.h>

#include "game/api/records/StatusChange.h"

namespace tw {
namespace {

using Action = std::shared_ptr<RDHTypes::BattleHistory>;

/// An act of the player's unit, with its results.
Action Act(int player, int deck, GameServer::eAct act, std::vector<RDHTypes::ActResult> results = {}) {
    auto action = std::make_shared<RDHTypes::BattleHistory>();
    action->playerId = player;
    action->deckId = deck;
    action->act = std::make_shared<RDHTypes::ActData>();
    action->act->act = act;
    action->results = std::move(results);
    return action;
}

// A `remain` of 0 is what makes the blow a felling one, and 1 leaves the unit wounded. `hp` stays
// at 100 whatever the other numbers are.
RDHTypes::ActResult On(int player, int deck, int damage, int remain) {
    return {.playerId = player, .deckId = deck, .damage = damage, .remainHp = remain, .hp = 100};
}

// Leaves `act` null and gives a single default track, so it stands for an action that moves and
// does nothing else.
Action Move(int player, int deck) {
    auto action = std::make_shared<RDHTypes::BattleHistory>();
    action->playerId = player;
    action->deckId = deck;
    action->tracks.push_back({});
    return action;
}

struct Case {
    const char* what;
    std::vector<Action> actions;
    // Positions in `actions`, counted from 0, of the acts made after their unit fell; empty when
    // the order is a proper one.
    std::vector<size_t> wrong;
};

TEST(HistoryReadingTest, FindsTheActsOfUnitsThatFellEarlierInTheTurn) {
    using GameServer::eAct;
    const auto felled = On(2, 5, 40, 0);
    // The same numbers as `felled`, so the reflect_num of 1 is all that tells the two cases apart.
    RDHTypes::ActResult reflected = On(2, 5, 40, 0);
    reflected.statusChange = std::make_shared<RDHTypes::StatusChange>();
    reflected.statusChange->reflect_num = 1;
    auto comment = std::make_shared<RDHTypes::BattleHistory>();
    comment->playerId = 2;
    comment->deckId = 5;
    comment->message = "無念";
    const Case cases[] = {
        {"an attack by a unit felled before it", {Act(1, 1, eAct::Attack, {felled}), Act(2, 5, eAct::Attack)}, {1}},
        {"every later act of it",
         {Act(1, 1, eAct::Attack, {felled}), Act(2, 5, eAct::Poison), Act(2, 5, eAct::Skill)},
         {1, 2}},
        {"its move, made before the blow", {Act(1, 1, eAct::Skill, {felled}), Move(2, 5)}, {}},
        {"its acts before the blow", {Act(2, 5, eAct::Attack), Act(1, 1, eAct::Attack, {felled})}, {}},
        {"another unit of the same player", {Act(1, 1, eAct::Attack, {felled}), Act(2, 6, eAct::Attack)}, {}},
        {"a wounded unit", {Act(1, 1, eAct::Attack, {On(2, 5, 40, 1)}), Act(2, 5, eAct::Attack)}, {}},
        {"a reflected blow", {Act(1, 1, eAct::Attack, {reflected}), Act(2, 5, eAct::Attack)}, {}},
        {"a unit raised again",
         {Act(1, 1, eAct::Attack, {felled}), Act(2, 5, eAct::Revive, {On(2, 5, -1, 30)}), Act(2, 5, eAct::Attack)},
         {}},
        {"its leaving and its last words", {Act(1, 1, eAct::Attack, {felled}), Act(2, 5, eAct::Retire), comment}, {}},
    };
    for (const Case& each : cases) {
        EXPECT_THAT(HistoryReading::ActsAfterFall(each.actions), testing::ElementsAreArray(each.wrong)) << each.what;
    }
}

}  // namespace
}  // namespace tw
