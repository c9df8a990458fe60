// Battles of the game's own tables, played out by the rules, and then every skill that was used in them played again
// by the skill step: what the step leaves in each unit is what the rules decided.
#include <gmock/gmock.h>

#include "RecordingStage.h"
#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/rules/turn/ContentBattle.h"
#include "game/rules/turn/TurnState.h"

namespace tw {
namespace {

/// How many skills were played, and how many with effects and how many in the short presentation.
struct Replayed {
    int skills = 0;
};

/// Plays each skill of the battle from the state before it, in each presentation, and compares the soldiers of its
/// targets afterwards with the rules' state after it.
Replayed ReplaySkills(Battle& battle) {
    Replayed replayed;
    const TurnState state(battle);
    for (int turn = 1; turn < std::ssize(battle.turnHistories); ++turn) {
        const TurnHistory* history = state.History(turn);
        if (!history) continue;
        for (int i = 0; i < std::ssize(history->actions); ++i) {
            const auto& action = history->actions[i];
            if (!action->act || action->act->act != GameServer::eAct::Skill || !action->results ||
                action->results->empty())
                continue;
            ++replayed.skills;
            for (int way = 0; way < 3; ++way) {
                SCOPED_TRACE(testing::Message() << "turn " << turn << " action " << i << " skill "
                                                << action->act->actParam << " way " << way);
                battle.turnCount = turn;
                for (BattleUnit* unit : battle.units.unitList()) {
                    unit->HP = battle.GetTurnHP(unit->userID, unit->deckID, turn, i);
                    unit->SetStatusChange(battle.GetTurnStatusChange(unit->userID, unit->deckID, turn, i));
                }
                auto stage = std::make_shared<RecordingStage>(battle);
                stage->simple = way == 1;
                stage->skillEffect = way == 2 ? -1 : 1;
                PROC_UseSkill step(stage, action);
                for (int frame = 0; frame < 3000 && !step.isFinished(); ++frame) {
                    if (way == 2) step.Skip();
                    step.Exec();
                }
                EXPECT_TRUE(step.isFinished());
                for (const RDHTypes::ActResult& result : *action->results) {
                    const BattleUnit* unit = battle.units.GetUnit(result.playerId, result.deckId);
                    if (!unit) continue;
                    // The rules let a fallen unit's soldiers run below 0; the board shows none.
                    const int after = battle.GetTurnHP(result.playerId, result.deckId, turn, i + 1);
                    EXPECT_EQ(unit->HP, std::max(after, 0))
                        << unit->userName << " " << result.playerId << "/" << result.deckId;
                    const RDHTypes::StatusChange status =
                        battle.GetTurnStatusChange(result.playerId, result.deckId, turn, i + 1);
                    EXPECT_EQ(JsonMapper::ToJson(unit->GetStatusChange()),
                              JsonMapper::ToJson(BattleUtil::CloneStatusChange(status)))
                        << "status of " << result.playerId << "/" << result.deckId;
                }
            }
        }
    }
    return replayed;
}

TEST(SkillReplayTest, EverySkillOfTheComputersBattlesLeavesItsTargetsAsTheRulesDecided) {
    LoadMasterData();
    int skills = 0;
    for (int id : cpu_battle_list::GetIDList()) {
        SCOPED_TRACE(testing::Message() << "battle " << id);
        const auto row = cpu_battle_list::Get(id);
        ComputerGame game;
        ASSERT_TRUE(game.Start(row, true, 11));
        auto& [battle, view, local] = game;
        local.CreateUnitsForVsCPU(ThreeDecks());
        PlayOut(battle, local, row->m_Turn + 5);
        skills += ReplaySkills(battle).skills;
    }
    EXPECT_GT(skills, 50) << "the battles should use their skills";
}

}  // namespace
}  // namespace tw
