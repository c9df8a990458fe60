// The turn playback: a turn of forty acts built into steps and played to its end with the presentations off. Only the
// logic is timed, the building and each frame's pass of the step queue, not the frames between them.
#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include "Budget.h"
#include "engine/World.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/playback/ProcessBase.h"
#include "game/data/SystemDataManager.h"
#include "game/rules/turn/Headless.h"
#include "support/MasterData.h"

namespace tw {
namespace {

using Clock = std::chrono::steady_clock;

/// Twenty of East's commanders each walk up to one of West's twenty and strike it, and each of West's strikes back;
/// every fourth blow fells its target.
void SetUpFortyActs(Battle& battle) {
    using RDHTypes::ActData;
    using RDHTypes::BattleHistory;
    constexpr int kPairs = 20, kSize = 24;
    const std::vector<int> chips(kSize * kSize, BattleMapObject::ePlain1);
    (void)battle.map.Init(OpenChipCosts(), BattleMapData::MakeRecord(kSize, kSize, chips));
    battle.settings.vsCPU = true;
    battle.settings.regulation->side_first = GameServer::eSideFirst::East;
    battle.turnCount = 2;
    battle.turnHistories.assign(3, nullptr);
    for (auto& turn : battle.turnHistories) turn = std::make_shared<TurnHistory>();
    std::vector<BattleUnit*> east, west;
    for (int n = 0; n < 2 * kPairs; ++n) {
        const bool own = n < kPairs;
        auto unit =
            std::make_shared<BattleUnit>(battle, own ? BattleUtil::eCorps::East : BattleUtil::eCorps::West, 2000);
        unit->userID = own ? 1000 : 2000;
        unit->deckID = n;
        unit->unitID = 2000;
        unit->SetupMembers(1, cpu_battle_list::eAIType::Advance);
        unit->HP = unit->maxHP = 1000;
        unit->SetGridPos({n % kPairs, own ? 2 : 6});
        (own ? east : west).push_back(&battle.units.Add(std::move(unit)));
    }
    auto& actions = battle.turnHistories[1]->actions;
    const auto hit = [](const BattleUnit& unit, int damage, int remain) {
        return RDHTypes::ActResult{
            .playerId = unit.userID, .deckId = unit.deckID, .damage = damage, .remainHp = remain, .hp = 1000};
    };
    for (int n = 0; n < kPairs; ++n) {
        const int x = n;
        const bool fells = n % 4 == 0;
        actions.push_back(std::make_shared<BattleHistory>(
            BattleHistory{.playerId = 1000,
                          .deckId = n,
                          .tracks = {{.y = 2, .x = x}, {.y = 3, .x = x}, {.y = 4, .x = x}, {.y = 5, .x = x}},
                          .act = std::make_shared<ActData>(ActData{.y = 6, .act = GameServer::eAct::Attack, .x = x}),
                          .results = std::vector{hit(*west[n], fells ? 1000 : 300, fells ? 0 : 700)}}));
        if (fells) continue;
        actions.push_back(std::make_shared<BattleHistory>(
            BattleHistory{.playerId = 2000,
                          .deckId = kPairs + n,
                          .act = std::make_shared<ActData>(ActData{.y = 5, .act = GameServer::eAct::Attack, .x = x}),
                          .results = std::vector{hit(*east[n], 100, 900)}}));
    }
    while (actions.size() < 40) actions.push_back(actions.back());
}

/// The logic time of building the turn and playing it out, in milliseconds.
double PlayFortyActs() {
    const Ref<BattleMainManager> manager = SceneObject::Create("BattleMaster")->AddComponent<BattleMainManager>();
    ProcessBase::s_battleMgr = manager;
    SetUpFortyActs(manager->battle());
    manager->m_turnCount = 2;
    manager->replayMode = BattleReplayMode::Continuation;
    manager->m_playlistTurn = manager->m_playlistTurnEnd = 1;

    auto start = Clock::now();
    manager->CreateTurnProc();
    Clock::duration logic = Clock::now() - start;
    for (int frame = 0; manager->mode() != BattleMode::TurnActionsFinished && frame < 30 * 600; ++frame) {
        World::Step();
        start = Clock::now();
        manager->steps().RunMain();
        logic += Clock::now() - start;
    }
    const bool ended = manager->mode() == BattleMode::TurnActionsFinished;
    ProcessBase::s_battleMgr = nullptr;
    World::Clear();
    // A turn that never ends breaks the budget outright.
    return ended ? std::chrono::duration<double, std::milli>(logic).count() : std::numeric_limits<double>::infinity();
}

/// The median of eleven runs after one to warm up, in milliseconds.
double MedianPlayFortyActs() {
    LoadMasterData();
    SystemDataManager::Instance().battleSkillEffect = -1;
    PlayFortyActs();
    std::vector<double> times;
    for (int run = 0; run < 11; ++run) times.push_back(PlayFortyActs());
    return Median(std::move(times));
}

/// The playback against the fixed reference work timed in the same process, so that the budget holds on a faster or
/// busier machine: a third above the worst of ten runs on a busy machine (1.61 to 2.21; the playback's logic itself
/// took 0.39 to 0.73 ms).
BUDGET(PlaybackFortyActs, "ratio", 2.95) {
    const double playback = MedianPlayFortyActs();
    return playback / Milliseconds(ReferenceWork);
}

}  // namespace
}  // namespace tw
