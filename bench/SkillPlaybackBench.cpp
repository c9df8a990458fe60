// The skill step's own logic: every sample attack effect of the skill table played to its end on three targets with
// skill effects off, as a turn played without presentations plays its skills.
#include <memory>
#include <vector>

#include "Budget.h"
#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/battle/playback/skill/RecordingStage.h"
#include "game/rules/turn/Headless.h"
#include "support/MasterData.h"

namespace tw {
namespace {

constexpr int kSamples = 53;

/// The samples played once, against the reference work timed by turns with them: a few microseconds a skill are too
/// short for a budget in milliseconds to hold on a busy machine. Twelve runs on a busy machine of 15 cores gave 1.03
/// to 1.28, and older code the same there (a quieter machine had given 0.73 to 0.96); the budget leaves a third more
/// than the worst.
BUDGET(SkillStepWithoutEffectsOverReference, "ratio", 1.71) {
    LoadMasterData();
    Battle battle;
    constexpr int kSize = 12;
    const std::vector<int> chips(kSize * kSize, BattleMapObject::ePlain1);
    (void)battle.map.Init(OpenChipCosts(), BattleMapData::MakeRecord(kSize, kSize, chips));
    battle.turnCount = 1;
    std::vector<BattleUnit*> units;
    for (int n = 0; n < 4; ++n) {
        auto unit =
            std::make_shared<BattleUnit>(battle, n == 0 ? BattleUtil::eCorps::East : BattleUtil::eCorps::West, 2000);
        unit->userID = 1000 + n;
        unit->unitID = 2000;
        unit->unitLv = 30;
        unit->SetupMembers(1, cpu_battle_list::eAIType::Advance);
        unit->SetGridPos({static_cast<float>(2 + n), 5});
        units.push_back(&battle.units.Add(std::move(unit)));
    }
    auto stage = std::make_shared<RecordingStage>(battle);
    stage->skillEffect = -1;
    std::vector<std::shared_ptr<RDHTypes::BattleHistory>> histories;
    for (int effect = 1; effect <= kSamples; ++effect) {
        const int id = (100 + effect) * 1000 + 1;
        auto history = std::make_shared<RDHTypes::BattleHistory>();
        history->playerId = units[0]->userID;
        history->act = std::make_shared<RDHTypes::ActData>(
            RDHTypes::ActData{.actParam = id, .y = 5, .act = GameServer::eAct::Skill, .x = 4});
        history->results.emplace();
        const auto skill = BattleSkillParam::Get(id);
        for (int t = 1; t < 4; ++t)
            for (int k = 0; skill && k < SkillHitCount(*skill); ++k)
                history->results->push_back({.playerId = units[t]->userID,
                                             .damage = 1,
                                             .statusChange = std::make_shared<RDHTypes::StatusChange>()});
        histories.push_back(std::move(history));
    }
    const auto playAll = [&] {
        for (const auto& history : histories) {
            for (BattleUnit* unit : units) unit->HP = 1000;
            PROC_UseSkill step(stage, history);
            for (int frame = 0; frame < 3000 && !step.isFinished(); ++frame) step.Exec();
        }
    };
    return InTurns(
               playAll, ReferenceWork, [] {}, [] {}, 200)
        .ratio;
}

}  // namespace
}  // namespace tw
