// The battle screen's controller with no window, and a way to play one stored turn through its step queue as the
// screen would, watched or tapped through, and to read the board that it leaves.
#pragma once

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "base/Json.h"
#include "engine/World.h"
#include "game/battle/flow/BattleMainManager.h"
#include "game/battle/playback/ArmySteps.h"
#include "game/battle/playback/AttackSteps.h"
#include "game/battle/playback/DeathSteps.h"
#include "game/battle/playback/skill/PROC_UseSkill.h"
#include "game/rules/turn/LocalBattle.h"
#include "game/rules/turn/TurnState.h"

namespace tw {

class TurnPlayer {
public:
    /// A turn never needs this many frames; one that does is stuck.
    static constexpr int kFrameLimit = 30 * 600;

    TurnPlayer() : manager(SceneObject::Create("BattleMaster")->AddComponent<BattleMainManager>()) {
        ProcessBase::s_battleMgr = manager;
    }
    ~TurnPlayer() {
        ProcessBase::s_battleMgr = nullptr;
        World::Clear();
    }
    TurnPlayer(const TurnPlayer&) = delete;
    TurnPlayer& operator=(const TurnPlayer&) = delete;

    Battle& battle() { return manager->battle(); }

    /// What the screen does when the player taps the board: every step of the current one that can hurry, hurries.
    void TapThrough() {
        manager->m_WaitSkipTouch = true;
        const StepQueue::Step* step = manager->steps().CurrentStep();
        if (!step) return;
        for (const ProcessPtr& process : StepQueue::Step(*step)) {
            if (auto* p = dynamic_cast<PROC_AttackToTarget*>(process.get())) p->Skip();
            if (auto* p = dynamic_cast<PROC_ReflectAttack*>(process.get())) p->Skip();
            if (auto* p = dynamic_cast<PROC_DeadAnime*>(process.get())) p->Skip();
            if (auto* p = dynamic_cast<PROC_WholeRecovery*>(process.get())) p->Skip();
            if (auto* p = dynamic_cast<PROC_WholeMapViewing*>(process.get())) p->Skip();
            if (auto* p = dynamic_cast<PROC_UseSkill*>(process.get())) p->Skip();
        }
    }

    /// Plays turn `turn` from where it began, as a continued replay, until the playback hands the battle back;
    /// with `tap` the player taps every frame. The number of frames that it took.
    int PlayTurn(int turn, bool tap) {
        ResetSituation(battle(), turn);
        manager->m_turnCount = battle().turnCount;
        manager->isFinished = false;
        manager->replayMode = BattleReplayMode::Continuation;
        manager->m_playlistTurn = manager->m_playlistTurnEnd = turn;
        manager->CreateTurnProc();
        int frames = 0;
        while (manager->mode() != BattleMode::TurnActionsFinished && frames < kFrameLimit) {
            World::Step();
            manager->steps().RunMain();
            if (tap) TapThrough();
            ++frames;
        }
        EXPECT_LT(frames, kFrameLimit) << "turn " << turn << " never ended";
        manager->ClearProc();
        return frames;
    }

    /// The soldiers and cell of every unit, one line each.
    std::string Board() {
        std::string text;
        for (const BattleUnit* unit : battle().units.unitList()) {
            text += fmt::format("{}/{} hp {} at {},{}\n", unit->userID, unit->deckID, std::max(unit->HP, 0),
                                unit->GetGridPos().x, unit->GetGridPos().y);
        }
        return text;
    }

    /// What every unit is left with besides its soldiers: its status, skill points and whether it stands.
    std::string Statuses() {
        std::string text;
        for (const BattleUnit* unit : battle().units.unitList()) {
            text += fmt::format("{}/{} sp {} dead {} status {}\n", unit->userID, unit->deckID, unit->skillpoint,
                                unit->isDeadTSafe(), JsonMapper::ToJson(unit->GetStatusChange()));
        }
        return text;
    }

    /// The board as the rules rebuild it after every act of the turn, before the next turn's recovery.
    std::string RulesBoard(int turn) {
        const TurnState state(battle());
        std::string text;
        for (const BattleUnit* unit : battle().units.unitList()) {
            const int hp = state.GetTurnHP(unit->userID, unit->deckID, turn, -1, true);
            const GridCell cell = state.GetTurnPos(unit->userID, unit->deckID, turn, -1);
            text += fmt::format("{}/{} hp {} at {},{}\n", unit->userID, unit->deckID, std::max(hp, 0), cell.x, cell.y);
        }
        return text;
    }

    Ref<BattleMainManager> manager;
};

}  // namespace tw
