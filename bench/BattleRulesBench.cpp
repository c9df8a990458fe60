// The rules of battles against the computer: a thousand seeded battles, and the strong AI's turn on the largest map.
#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include "Budget.h"
#include "game/rules/turn/ContentBattle.h"
#include "game/rules/turn/TurnResolver.h"

namespace tw {
namespace {

constexpr double kBroken = std::numeric_limits<double>::infinity();

/// Every seeded battle must end, and none may break a rule; otherwise the budget fails outright.
BUDGET(ThousandSeededBattles, "ms", 10000) {
    LoadMasterData();
    constexpr int kBattles = 1000;
    int broken = 0;
    const double ms = Milliseconds(
        [&] {
            for (int seed = 1; seed <= kBattles; ++seed) {
                const auto report = [&](const std::string& what) {
                    if (++broken <= 5) fmt::print(stderr, "seed {}: {}\n", seed, what);
                };
                if (!PlaySeededBattle(seed, report)) report("did not end");
            }
        },
        1);
    return broken == 0 ? ms : kBroken;
}

/// Eleven of the player's commanders against thirty of the computer's on the largest map, with soldiers enough that
/// nobody falls; the battle is played on up to `turn`.
void SetUpLargeBattle(Battle& battle, HeadlessView& view, LocalBattle& local, int turn) {
    constexpr int kPlayer = 1000, kOwn = 11, kFoes = 30, kSoldiers = 1000000;
    static constexpr int kCards[] = {1000, 2000, 3000, 5000, 8000, 10000, 13000, 24000, 30000, 42000, 57000, 19000};
    BattleSettings& settings = battle.settings;
    settings.vsCPU = true;
    settings.playerID = kPlayer;
    settings.strongAI = true;
    settings.enablePlayerAI = true;
    settings.regulation->side_first = GameServer::eSideFirst::East;
    settings.regulation->turn_max = 1000;
    (void)LoadContentMap(battle.map, 8);
    battle.random.Seed(1);
    battle.turnCount = 1;
    battle.turnHistories.assign(2, nullptr);
    battle.turnHistories[1] = std::make_shared<TurnHistory>();
    const glm::ivec2 size = battle.map.Size();
    for (int n = 0; n < kOwn + kFoes; ++n) {
        const bool own = n < kOwn;
        auto unit = std::make_shared<BattleUnit>(battle, own ? BattleUtil::eCorps::East : BattleUtil::eCorps::West,
                                                 kCards[n % std::size(kCards)]);
        unit->userID = own ? kPlayer : kPlayer + 100 + n;
        unit->deckID = own ? n : 0;
        unit->unitLv = 40;
        unit->SetupMembers(3, cpu_battle_list::eAIType::Advance);
        unit->HP = unit->maxHP = kSoldiers;
        const int row = own ? size.y - 1 - n / 8 : (n - kOwn) / 10;
        unit->SetGridPos({own ? 4 + n % 8 * 2 : 5 + (n - kOwn) % 10 * 3, row});
        battle.units.Add(std::move(unit));
    }
    while (battle.turnCount < turn) {
        local.VSCPU_Getturninfo(true);
        AwaitReply(local);
    }
    (void)view;
}

/// The median time of the computer's whole turn of thirty units on the worker, from the given turn on.
double StrongTurnAt(int turn) {
    LoadMasterData();
    Battle battle;
    HeadlessView view(battle);
    LocalBattle local(battle, view);
    SetUpLargeBattle(battle, view, local, turn);
    const auto play = [&] {
        local.VSCPU_Getturninfo(true);
        AwaitReply(local);
    };
    constexpr int kTurns = 5;
    std::vector<double> times;
    for (int n = 0; n < 2 * kTurns; ++n) {
        // The computer's corps is West, which moves on even turns.
        if (battle.turnCount % 2 == 1) {
            play();
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        play();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

BUDGET(StrongAITurnAtTurn10, "ms", 33) {
    return StrongTurnAt(10);
}

BUDGET(StrongAITurnAtTurn100, "ms", 33) {
    return StrongTurnAt(100);
}

/// The state of every unit put back as it stood when turn 100 began, from the stored histories, as a replay or a return
/// to a battle does it before the board is shown, far within the thirtieth of a second of a frame. Ten measures of the
/// median of eleven in the release build, on a loaded machine, gave 0.0055 to 0.0071 ms; the budget is a third above.
BUDGET(SituationAtTurn100, "ms", 0.0095) {
    LoadMasterData();
    Battle battle;
    HeadlessView view(battle);
    LocalBattle local(battle, view);
    SetUpLargeBattle(battle, view, local, 100);
    if (battle.turnCount < 100 || !battle.turnHistories[100]) return kBroken;
    std::vector<double> times;
    for (int run = 0; run < 11; ++run) {
        const auto start = std::chrono::steady_clock::now();
        ResetSituation(battle, 100);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // A rebuild that leaves a unit elsewhere than its record breaks the budget outright.
    for (const RDHTypes::BattleUnitData& record : battle.turnHistories[100]->initial_units) {
        const BattleUnit* unit = battle.units.GetUnit(record.playerId, record.deck_id);
        if (!unit || unit->HP != record.hp || unit->GetGridPos() != GridCell(record.x, record.y)) return kBroken;
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

}  // namespace
}  // namespace tw
