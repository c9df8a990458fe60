// The two step queues of the battle screen. A step is a list of processes that run side by side; steps run one after
// the other, one pass a frame.
//
// Timing that the steps rely on:
// - Init and the first ExecLocal of a process run in the first frame in which its step is current.
// - A step whose processes all finish in frame n is left in frame n + 1, so the next step first runs in frame n + 2.
// - A finished process is never run again, but the state it names is still imposed while its step is current.
// - Main steps stay in the list once run; background processes are taken out of their step once finished.
// - Processes may push, abort or clear while they run: each pass walks a copy of its step, which keeps every process
//   alive, and a process added to the running step starts in the next frame.
#pragma once

#include <vector>

#include "game/battle/playback/ProcessBase.h"

namespace tw {

/// What the queues need of the battle controller.
class StepQueueHost {
public:
    virtual ~StepQueueHost() = default;
    virtual BattleState GetState() const = 0;
    virtual void SetState(BattleState state) = 0;
    virtual BattleMode GetMode() const = 0;
    /// The turn shown on the board (the replayed one during a replay).
    virtual int ShownTurn() const = 0;
    /// The newest turn of the battle.
    virtual int LatestTurn() const = 0;
    /// Places or removes the markers over the player's units.
    virtual void UpdatePlayerMarkPos() = 0;
    /// Closes the confirmation, wait-confirmation and error windows that an aborted step may have left open.
    virtual void CloseStepDialogs() = 0;
};

class StepQueue {
public:
    using Step = std::vector<ProcessPtr>;

    explicit StepQueue(StepQueueHost& host) : m_host(host) {}

    // ---- The main queue

    /// A new step holding only the process.
    void PushProc(int turn, ProcessPtr process);
    void PushProc(ProcessPtr process) { PushProc(m_host.ShownTurn(), std::move(process)); }
    /// Joins the last step. On an empty queue it makes the first step, stamped with the shown turn.
    void PushProcParallel(int turn, ProcessPtr process);
    void PushProcParallel(ProcessPtr process) { PushProcParallel(m_host.LatestTurn(), std::move(process)); }
    /// Joins the current step, so that it runs beside what runs now; on an ended queue it makes a new step.
    void PushProcBeside(int turn, ProcessPtr process);
    /// A new step at `position`; later steps move back. Inserted at the current index it runs before the step that
    /// was current, which then runs again. A position past the end appends.
    void PushProcInsert(int position, int turn, ProcessPtr process);
    /// Right after the current step.
    void PushProcInsert(int turn, ProcessPtr process) {
        PushProcInsert(m_currentProcIndex + 1, turn, std::move(process));
    }

    /// Makes the steps from `first` to the end one step, their processes in the order pushed. For steps not yet begun
    /// whose processes all finish in their first run: they still run in that order, but within one step's frames.
    void JoinSteps(int first);

    // ---- The background queue, which never changes the command state

    void PushProcBackground(int turn, ProcessPtr process, int historyId);
    /// Joins the last background step. On an empty queue it makes the first, with history id 0.
    void PushProcBackgroundParallel(int turn, ProcessPtr process, int historyId);
    /// Joins the step after the current background step, stamping nothing; without one, a new step with history 0.
    void PushProcBackgroundParallelInsert(int turn, ProcessPtr process);

    /// Empties both queues.
    void ClearProc();
    /// Aborts the current main step and those after it down to a resting step (one whose last process names Main),
    /// which stays with what follows it, behind the index. Closes the step dialogs and returns the state to Main.
    void AbortProc();

    bool IsProcEnded() const { return m_procList.empty() || m_currentProcIndex >= std::ssize(m_procList); }
    bool IsProcBackgroundEnded() const {
        return m_procListBackground.empty() || m_currentProcIndexBackground >= std::ssize(m_procListBackground);
    }
    /// Every process of the last main step has finished (an aborted one that has not does not count).
    bool isProcFinished() const;

    bool pauseProc() const { return m_pauseProc; }
    void pauseProc(bool pause) { m_pauseProc = pause; }

    /// One pass of each queue; the main loop calls these first thing in a frame.
    void RunMain();
    void RunBackground();

    const std::vector<Step>& procList() const { return m_procList; }
    int currentProcIndex() const { return m_currentProcIndex; }
    const std::vector<Step>& procListBackground() const { return m_procListBackground; }
    int currentProcIndexBackground() const { return m_currentProcIndexBackground; }
    /// The current main step's processes, or none.
    const Step* CurrentStep() const;

    /// The screen modes in which the background queue runs.
    static bool RunsBackgroundIn(BattleMode mode);

private:
    StepQueueHost& m_host;
    std::vector<Step> m_procList;
    int m_currentProcIndex = 0;
    std::vector<Step> m_procListBackground;
    int m_currentProcIndexBackground = 0;
    bool m_pauseProc = false;
};

}  // namespace tw
