// Plays local battles with the computer on both sides and no window, and checks what every turn recorded.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

#include "game/battle/model/AttackElement.h"
#include "game/battle/rules/LocalBattle.h"
#include "game/battle/rules/SkillTargets.h"
#include "game/battle/rules/TurnState.h"

namespace tw {

/// Takes every reply in as the battle flow would, without pictures.
class HeadlessView : public LocalBattleView {
public:
    explicit HeadlessView(Battle& battle) : m_battle(battle) {}

    void ShowLoading(bool shown) override { loading = shown; }
    void OnTurnInfo(const RDHBattleGetturninfo& reply) override {
        if (beforeTakeIn) beforeTakeIn(reply);
        TakeTurnReply(m_battle, reply);
        ++replies;
    }
    void OnReinforcementTurnInfo(const RDHBattleGetturninfo& reply) override {
        TakeTurnReply(m_battle, reply);
        ++reinforcementReplies;
    }
    void OnUnitCreated(BattleUnit&, bool hidden, GridCell) override { hiddenUnits += hidden; }
    void Save() override { ++saves; }
    void OnResolverFailed(const std::string& what) override { failure = what; }

    std::function<void(const RDHBattleGetturninfo&)> beforeTakeIn;
    bool loading = false;
    int replies = 0, reinforcementReplies = 0, hiddenUnits = 0, saves = 0;
    std::string failure;

private:
    Battle& m_battle;
};

/// Waits for the worker the way the frame loop does, polling once a "frame".
inline void AwaitReply(LocalBattle& local) {
    while (local.IsResolving()) {
        local.UpdateMain();
        std::this_thread::yield();
    }
}

/// Resolves turns until the battle ends or `maxTurns` have passed; the number of turns played.
inline int PlayOut(Battle& battle, LocalBattle& local, int maxTurns) {
    battle.settings.enablePlayerAI = true;
    int turns = 0;
    while (!battle.isFinished && turns < maxTurns) {
        local.VSCPU_Getturninfo(true);
        AwaitReply(local);
        ++turns;
    }
    return turns;
}

/// What must hold of every turn that the resolver recorded, checked before the reply is taken in.
inline void CheckTurn(Battle& battle, int turn) {
    const TurnState state(battle);
    const TurnHistory* history = state.History(turn);
    if (!history) return;
    using GameServer::eAct;
    for (int i = 0; i < std::ssize(history->actions); ++i) {
        const auto& action = *history->actions[i];
        if (!action.act || !action.results || action.results->empty()) continue;
        const eAct act = action.act->act;
        BattleUnit* actor = battle.units.GetUnit(action.playerId, action.deckId);
        ASSERT_TRUE(actor) << "an act of nobody";
        const bool acts = act == eAct::Attack || act == eAct::Skill || act == eAct::RangeAttack;
        if (acts && actor->UnitType != eUnitType::Tower) {
            EXPECT_GE(state.GetTurnHP(actor->userID, actor->deckID, turn, i, true), 1)
                << "the dead never act: turn " << turn << " action " << i;
        }
        if (act != eAct::Attack || actor->IsBuilding()) continue;
        const auto& first = action.results->front();
        BattleUnit* defender = battle.units.GetUnit(first.playerId, first.deckId);
        if (!defender || defender == actor || (first.statusChange && first.statusChange->reflect_num > 0)) continue;
        // The damage of the first hit lies within what the formula previews for the moment of the act.
        const int hp = state.GetTurnHP(defender->userID, defender->deckID, turn, i, false);
        const StatusSwap attackerAsThen(*actor, state.GetTurnStatusChange(actor->userID, actor->deckID, turn, i));
        const StatusSwap defenderAsThen(*defender,
                                        state.GetTurnStatusChange(defender->userID, defender->deckID, turn, i));
        const GridCell aim(action.act->x, action.act->y);
        const AttackElement preview(*actor, *defender, hp, nullptr, false,
                                    {.aim = defender->GetGridPos() == aim ? defender->GetGridPos() : aim});
        EXPECT_GE(first.damage, static_cast<int>(preview.totalMinDamage())) << "turn " << turn << " action " << i;
        EXPECT_LE(first.damage, static_cast<int>(preview.totalMaxDamage())) << "turn " << turn << " action " << i;
    }
}

/// No two living units that are not towers stand on one cell.
inline void CheckCells(const Battle& battle) {
    std::set<std::pair<int, int>> taken;
    for (const BattleUnit* unit : battle.units.unitList()) {
        if (unit->isDeadTSafe() || unit->UnitType == eUnitType::Tower) continue;
        std::vector<GridCell> cells = unit->multiGridPosList();
        cells.push_back(unit->GetGridPos());
        for (GridCell cell : cells) {
            EXPECT_TRUE(taken.insert({static_cast<int>(cell.x), static_cast<int>(cell.y)}).second)
                << unit->userName << " shares (" << cell.x << ", " << cell.y << ") at turn " << battle.turnCount;
        }
    }
}

}  // namespace tw
