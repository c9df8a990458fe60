// Plays local battles with the computer on both sides and no window, and checks what every turn recorded.
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <set>
#include <string>
#include <thread>

#include "game/rules/AttackElement.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/rules/turn/SkillTargets.h"
#include "game/rules/turn/TurnState.h"

namespace tw {

/// What every job pays for each chip: walls, rivers and holes stop everyone, the rest costs 1.
inline std::string OpenChipCosts() {
    constexpr int kJobs = static_cast<int>(CardParam::eJobType::eMax);
    std::string costs(BattleMapObject::eMax * kJobs, '\1');
    for (int chip = 0; chip < BattleMapObject::eMax; ++chip) {
        const bool closed =
            BattleMapObject::IsWall(chip) || BattleMapObject::IsRiver(chip) || chip == BattleMapObject::eEmpty;
        if (closed) std::fill_n(costs.begin() + chip * kJobs, kJobs, '\0');
    }
    return costs;
}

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
    void OnUnitCreated(BattleUnit&, bool hidden, GridCell entry) override {
        hiddenUnits += hidden;
        entries.push_back(entry);
    }
    void Save() override {
        ++saves;
        if (onSave) onSave();
    }
    void OnResolverFailed(const std::string& what) override { failure = what; }

    std::function<void(const RDHBattleGetturninfo&)> beforeTakeIn;
    std::function<void()> onSave;
    bool loading = false;
    int replies = 0, reinforcementReplies = 0, hiddenUnits = 0, saves = 0;
    std::vector<GridCell> entries;  ///< Where each unit made walks in from; kNoCell for one placed at once.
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

/// Hears of a broken rule.
using Report = std::function<void(const std::string&)>;

inline void ReportToTest(const std::string& what) {
    ADD_FAILURE() << what;
}

/// What must hold of every turn that the resolver recorded, checked before the reply is taken in: the dead never act,
/// and the damage of an attack lies within what the formula previews for that moment.
inline void CheckTurn(Battle& battle, int turn, const Report& report = ReportToTest) {
    const TurnState state(battle);
    const TurnHistory* history = state.History(turn);
    if (!history) return;
    using GameServer::eAct;
    for (int i = 0; i < std::ssize(history->actions); ++i) {
        const auto& action = *history->actions[i];
        if (!action.act || !action.results || action.results->empty()) continue;
        const eAct act = action.act->act;
        BattleUnit* actor = battle.units.GetUnit(action.playerId, action.deckId);
        if (!actor) return report(fmt::format("an act of nobody in turn {}", turn));
        const bool acts = act == eAct::Attack || act == eAct::Skill || act == eAct::RangeAttack;
        if (acts && actor->UnitType != eUnitType::Tower &&
            state.GetTurnHP(actor->userID, actor->deckID, turn, i, true) < 1)
            report(fmt::format("a dead unit acts: turn {} action {}", turn, i));
        if (act != eAct::Attack || actor->IsBuilding()) continue;
        const auto& first = action.results->front();
        // The soldiers that the histories give the defender afterwards are those that the resolver left it.
        const auto& last = action.results->back();
        BattleUnit* hit = battle.units.GetUnit(last.playerId, last.deckId);
        const bool plain = std::ranges::none_of(*action.results, [](const RDHTypes::ActResult& r) {
            return r.statusChange && r.statusChange->reflect_num > 0;
        });
        if (hit && hit != actor && plain) {
            const int after = state.GetTurnHP(hit->userID, hit->deckID, turn, i + 1, true);
            if (after != last.remainHp)
                report(fmt::format("the histories give {} where the resolver left {}: turn {} action {}", after,
                                   last.remainHp, turn, i));
        }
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
        if (first.damage < static_cast<int>(preview.totalMinDamage()) ||
            first.damage > static_cast<int>(preview.totalMaxDamage()))
            report(fmt::format("damage {} outside its preview: turn {} action {}", first.damage, turn, i));
    }
}

/// No two living units that are not towers stand on one cell.
inline void CheckCells(const Battle& battle, const Report& report = ReportToTest) {
    std::set<std::pair<int, int>> taken;
    for (const BattleUnit* unit : battle.units.unitList()) {
        if (unit->isDeadTSafe() || unit->UnitType == eUnitType::Tower) continue;
        std::vector<GridCell> cells = unit->multiGridPosList();
        cells.push_back(unit->GetGridPos());
        for (GridCell cell : cells) {
            if (!taken.insert({static_cast<int>(cell.x), static_cast<int>(cell.y)}).second)
                report(fmt::format("{} shares ({}, {}) at turn {}", unit->userName, cell.x, cell.y,
                                   battle.turnCount.load()));
        }
    }
}

/// A small battle drawn from a seed: eight commanders of the tables on an open field, either AI for the computer.
inline void SetUpSeededBattle(Battle& battle, int seed) {
    constexpr int kPlayer = 1000, kSize = 12, kUnits = 8;
    static constexpr int kCards[] = {1000, 2000, 3000, 5000, 6000, 8000, 10000, 13000, 24000, 30000, 42000, 57000};
    BattleSettings& settings = battle.settings;
    settings.vsCPU = true;
    settings.playerID = kPlayer;
    settings.strongAI = seed % 2 == 0;
    settings.regulation->side_first = GameServer::eSideFirst::East;
    settings.regulation->turn_max = 30;
    settings.regulation->rule = GameServer::eBattleRule::Extermination;
    const std::vector<int> chips(kSize * kSize, BattleMapObject::ePlain1);
    (void)battle.map.Init(OpenChipCosts(), BattleMapData::MakeRecord(kSize, kSize, chips));
    battle.random.Seed(seed);
    battle.turnCount = 1;
    battle.turnHistories.assign(2, nullptr);
    battle.turnHistories[1] = std::make_shared<TurnHistory>();
    Random layout(seed);
    for (int n = 0; n < kUnits; ++n) {
        const BattleUtil::eCorps corps = n % 2 ? BattleUtil::eCorps::West : BattleUtil::eCorps::East;
        auto unit = std::make_shared<BattleUnit>(battle, corps, kCards[layout.Range(0, std::ssize(kCards))]);
        unit->userID = corps == BattleUtil::eCorps::East ? kPlayer : kPlayer + 100 + n;
        unit->deckID = corps == BattleUtil::eCorps::East ? n : 0;
        unit->unitLv = 10 + layout.Range(0, 40);
        unit->SetupMembers(layout.Range(1, 6), cpu_battle_list::eAIType::Advance);
        unit->HP = unit->maxHP;
        unit->SetGridPos({n % 2 ? kSize - 1 - n / 2 : n / 2, n % 2 ? kSize - 1 : 0});
        battle.units.Add(std::move(unit));
    }
}

/// Plays a seeded battle out, checking every turn; whether it came to its end.
inline bool PlaySeededBattle(int seed, const Report& report) {
    Battle battle;
    SetUpSeededBattle(battle, seed);
    HeadlessView view(battle);
    view.beforeTakeIn = [&](const RDHBattleGetturninfo&) { CheckTurn(battle, battle.turnCount - 1, report); };
    LocalBattle local(battle, view);
    PlayOut(battle, local, battle.settings.regulation->turn_max + 5);
    CheckCells(battle, report);
    if (!view.failure.empty()) report(view.failure);
    return battle.isFinished;
}

}  // namespace tw
