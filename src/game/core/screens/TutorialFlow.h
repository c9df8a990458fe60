#pragma once

#include "engine/Component.h"
#include "game/master/GridCell.h"

namespace tw {

/// What the core needs of the running tutorial, TutorialMainManager, which derives from this and sets Instance when it
/// starts.
class TutorialFlow : public Component {
    COMPONENT(TutorialFlow, Component);

public:
    /// The steps during which the battle manager runs the tutorial.
    static constexpr int FIRST_BATTLE_STATE = 165;
    static constexpr int LAST_BATTLE_STATE = 216;
    /// The step that waits for the tutorial's mission to be cleared.
    static constexpr int CLEAR_MISSION_STATE = 96;
    /// The step of a finished tutorial, in the player record.
    static constexpr int END_STATE = 512;
    /// The place of the tutorial's battle among the player record's cleared battles against the computer.
    static constexpr int BATTLE_CLEAR_FLAG = 999;

    /// Empty when no tutorial runs.
    static inline Ref<TutorialFlow> Instance;

    static void EndTutorial() { Instance = nullptr; }
    /// The player record's tutorial step says that the main tutorial is over.
    static bool IsMainTutorialOver(int tutorialState) { return tutorialState == END_STATE; }
    static bool IsRunningBattleStep() {
        return Instance && Instance->GetState() >= FIRST_BATTLE_STATE && Instance->GetState() <= LAST_BATTLE_STATE;
    }

    /// What the lord does in the lesson's battle. The battle asks before it does one and reports it once done, so
    /// that during the lesson it does only what the step points at, and the step that waits for it goes on.
    enum class eBattleAction {
        SelectUnit,
        Move,
        AttackCommand,
        AttackTarget,
        AttackDecide,
        Auto,
        AutoYes,
        SkillCommand,
        SkillUse,
        Result,
        ReturnCastle,
        /// The end of the player's turn once every unit that the lesson moves has acted.
        EndTurn,
        /// Any other command, which no step points at.
        Other
    };
    /// True outside the lesson's battle steps; during them only for what the step waits for.
    static bool BattleAllows(eBattleAction action) {
        return !IsRunningBattleStep() || Instance->AllowsBattleAction(action);
    }
    static void BattleDid(eBattleAction action) {
        if (IsRunningBattleStep()) Instance->OnBattleAction(action);
    }
    /// The control that the step points at was touched, but what it does is still under way: the pointer goes, and
    /// the step goes on at BattleDid.
    static void BattleTook(eBattleAction action) {
        if (IsRunningBattleStep()) Instance->OnBattleActionTaken(action);
    }
    /// Where the lesson's move of a unit from `from` leads on `turn`: two rows forward on the first turn, its own cell
    /// on the others. Forward is down the rows for the West.
    static GridCell LessonMoveDestination(GridCell from, int turn, bool west);

    virtual int GetState() const = 0;
    /// Enters the next step, once the control that the current step points at has been used.
    virtual void gotoNextState() {}
    virtual void UpdateMain() = 0;
    /// True remembers the device's time; false moves the tutorial's start a day back after a long pause.
    virtual void OnAppricationPauseProc(bool pause) = 0;
    /// Hides the overlays, restores what the tutorial changed, and deactivates its object.
    virtual void Delete() = 0;
    /// Marks a request that the current step waits on to be sent again.
    virtual void AdjustRetryAPI() = 0;
    /// Back to the first step.
    virtual void Setup() = 0;

protected:
    virtual bool AllowsBattleAction(eBattleAction) const { return true; }
    virtual void OnBattleAction(eBattleAction) {}
    virtual void OnBattleActionTaken(eBattleAction) {}
};

}  // namespace tw
