// A tap on one of the player's units on the largest map: the selection, its movable area and the attack range, as
// the command steps compute them. Only the logic is timed (the tap's handler and each frame's pass of the step
// queue); the map is the rules' own, without chips to tint.
#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include "Budget.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/playback/ProcessBase.h"
#include "game/rules/turn/ContentBattle.h"

namespace tw {
namespace {

using Clock = std::chrono::steady_clock;

/// Eleven of the player's commanders and thirty of the computer's on the largest map, during the player's turn.
BattleUnit* SetUpLargestMap(BattleMainManager& manager) {
    constexpr int kPlayer = 1000, kOwn = 11, kFoes = 30;
    static constexpr int kCards[] = {1000, 2000, 3000, 5000, 8000, 10000, 13000, 24000, 30000, 42000, 57000, 19000};
    Battle& battle = manager.battle();
    battle.settings.playerID = kPlayer;
    battle.settings.regulation->side_first = GameServer::eSideFirst::East;
    (void)LoadContentMap(battle.map, 8);
    battle.turnCount = manager.m_turnCount = 1;
    const glm::ivec2 size = battle.map.Size();
    BattleUnit* first = nullptr;
    for (int n = 0; n < kOwn + kFoes; ++n) {
        const bool own = n < kOwn;
        auto unit = std::make_shared<BattleUnit>(battle, own ? BattleUtil::eCorps::East : BattleUtil::eCorps::West,
                                                 kCards[n % std::size(kCards)]);
        unit->userID = own ? kPlayer : kPlayer + 100 + n;
        unit->deckID = own ? n : 0;
        unit->isSelf = own;
        unit->SetupMembers(3, cpu_battle_list::eAIType::Advance);
        unit->HP = unit->maxHP = 1000;
        const int row = own ? size.y - 1 - n / 8 : (n - kOwn) / 10;
        unit->SetGridPos({own ? 4 + n % 8 * 2 : 5 + (n - kOwn) % 10 * 3, row});
        unit->gridPosBeforeMove = unit->GetGridPos();
        BattleUnit& added = battle.units.Add(std::move(unit));
        if (!first) first = &added;
    }
    manager.SetMode(BattleMode::EastTurn, false);
    return first;
}

/// The logic time from the tap on the unit until its movable area is shown, in milliseconds.
double TapUnit(BattleMainManager& manager, BattleUnit& unit) {
    manager.SetState(BattleState::Main);
    auto start = Clock::now();
    manager.OnClickUnit(unit);
    Clock::duration logic = Clock::now() - start;
    for (int frame = 0; frame < 30 * 5; ++frame) {
        World::Step();
        start = Clock::now();
        manager.steps().RunMain();
        logic += Clock::now() - start;
        if (manager.state() == BattleState::WaitTentativeMove && manager.IsProcEnded()) {
            start = Clock::now();
            manager.DispAttackRange();
            logic += Clock::now() - start;
            manager.ClearProc();
            manager.SetCurrentUnit(nullptr);
            return std::chrono::duration<double, std::milli>(logic).count();
        }
    }
    // A selection that never offers the walk breaks the budget outright.
    return std::numeric_limits<double>::infinity();
}

/// The median of eleven taps after one to warm up, in milliseconds.
double MedianTapOnLargestMap() {
    LoadMasterData();
    Scenes::Load("BattleMaster");
    World::Step();
    const Ref<BattleMainManager> manager = BattleMainManager::Instance();
    ProcessBase::s_battleMgr = manager;
    BattleUnit* unit = SetUpLargestMap(*manager);
    TapUnit(*manager, *unit);
    std::vector<double> times;
    for (int run = 0; run < 11; ++run) times.push_back(TapUnit(*manager, *unit));
    std::ranges::sort(times);
    ProcessBase::s_battleMgr = nullptr;
    World::Clear();
    return times[times.size() / 2];
}

/// The tap against the fixed reference work timed in the same process, so that the budget holds on a faster or busier
/// machine: a third above the worst of ten runs on a busy machine (0.18 to 0.26; the tap itself took 0.057 to 0.097
/// ms, far under the 2 ms that it may take).
BUDGET(CommandTapUnitOnLargestMap, "ratio", 0.35) {
    const double tap = MedianTapOnLargestMap();
    return tap / Milliseconds(ReferenceWork);
}

}  // namespace
}  // namespace tw
