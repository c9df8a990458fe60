/*
 * Keeps battle playback as two lists of steps, one main and one background, with an index into
 * each that marks the step in progress. Processes are pushed into a new step or an existing one;
 * RunMain and RunBackground then run the unfinished processes of the current step once a pass. The
 * index moves on in a pass that finds nothing left to run. The main pass also hands the state a
 * process names to the host, while the background pass takes finished processes out and leaves the
 * state alone. One pause flag holds back both passes.
 */
#include "game/battle/playback/StepQueue.h"

#include <algorithm>

namespace tw {
namespace {

ProcessPtr Stamped(ProcessPtr process, int turn) {
    process->turn(turn);
    return process;
}

// An aborted process counts as done even if it never reports itself finished; otherwise it would
// hold its step forever.
bool IsDone(const ProcessBase& process) {
    return process.isFinished() || process.aborted();
}

}  // namespace

void StepQueue::PushProc(int turn, ProcessPtr process) {
    m_procList.push_back({Stamped(std::move(process), turn)});
}

void StepQueue::PushProcParallel(int turn, ProcessPtr process) {
    if (m_procList.empty()) return PushProc(m_host.ShownTurn(), std::move(process));
    m_procList.back().push_back(Stamped(std::move(process), turn));
}

void StepQueue::PushProcBeside(int turn, ProcessPtr process) {
    if (IsProcEnded()) return PushProc(turn, std::move(process));
    m_procList[m_currentProcIndex].push_back(Stamped(std::move(process), turn));
}

void StepQueue::PushProcInsert(int position, int turn, ProcessPtr process) {
    // An iterator outside the list would be undefined behaviour: with three steps, -2 becomes 0
    // and 7 becomes 3, which appends.
    position = std::clamp(position, 0, static_cast<int>(m_procList.size()));
    m_procList.insert(m_procList.begin() + position, Step{Stamped(std::move(process), turn)});
}

void StepQueue::JoinSteps(int first) {
    // Nothing follows `first` when it is the last step. With steps [A][B, C][D], 0 gives [A, B, C,
    // D] and 2 changes nothing.
    if (first < 0 || first + 1 >= std::ssize(m_procList)) return;
    Step& joined = m_procList[first];
    for (auto step = m_procList.begin() + first + 1; step != m_procList.end(); ++step)
        joined.insert(joined.end(), step->begin(), step->end());
    m_procList.erase(m_procList.begin() + first + 1, m_procList.end());
}

void StepQueue::PushProcBackground(int turn, ProcessPtr process, int historyId) {
    process->historyId(historyId);
    m_procListBackground.push_back({Stamped(std::move(process), turn)});
}

void StepQueue::PushProcBackgroundParallel(int turn, ProcessPtr process, int historyId) {
    if (m_procListBackground.empty()) return PushProcBackground(turn, std::move(process), 0);
    process->historyId(historyId);
    m_procListBackground.back().push_back(Stamped(std::move(process), turn));
}

void StepQueue::PushProcBackgroundParallelInsert(int turn, ProcessPtr process) {
    // If the current step is the last, or the queue has ended, no step lies at `next` and a new
    // one is appended.
    const int next = m_currentProcIndexBackground + 1;
    if (next >= 0 && next < std::ssize(m_procListBackground)) {
        m_procListBackground[next].push_back(std::move(process));
        return;
    }
    PushProcBackground(turn, std::move(process), 0);
}

void StepQueue::ClearProc() {
    // The indices go back to 0 with their lists, or the next step pushed would lie behind them and
    // be passed over. A pause that was set stays set.
    m_procList.clear();
    m_currentProcIndex = 0;
    m_procListBackground.clear();
    m_currentProcIndexBackground = 0;
}

void StepQueue::AbortProc() {
    // Each pass removes a step or stops, so the steps there at the start bound the walk even when an Abort pushes more.
    for (auto passes = m_procList.size(); passes > 0 && !m_procList.empty(); --passes) {
        // An ended queue has its index past the end, so the walk then starts at the last step and
        // goes backwards.
        m_currentProcIndex = std::clamp(m_currentProcIndex, 0, static_cast<int>(m_procList.size()) - 1);
        const Step step = m_procList[m_currentProcIndex];
        // Read before each Abort, so the step is judged by the state its last process named
        // beforehand. A resting step's processes are aborted too, but the step stays. With five
        // steps, index 2 and the fifth resting, the third and fourth go, three steps remain and
        // the index ends at 3.
        BattleState stepState = BattleState::None;
        for (const ProcessPtr& process : step) {
            stepState = process->state();
            process->Abort();
        }
        if (stepState == BattleState::Main) break;
        // An Abort may have cleared the queue.
        if (m_currentProcIndex < std::ssize(m_procList)) m_procList.erase(m_procList.begin() + m_currentProcIndex);
    }
    // An index equal to the size means ended, and the next step pushed becomes the current one.
    m_currentProcIndex = static_cast<int>(m_procList.size());
    m_host.CloseStepDialogs();
    m_host.SetState(BattleState::Main);
}

bool StepQueue::isProcFinished() const {
    if (m_procList.empty()) return true;
    return std::ranges::all_of(m_procList.back(), [](const ProcessPtr& process) { return process->isFinished(); });
}

// The pointer leads into the list itself, so it must not be kept across a push, an abort or a
// clear.
const StepQueue::Step* StepQueue::CurrentStep() const {
    return IsProcEnded() || m_currentProcIndex < 0 ? nullptr : &m_procList[m_currentProcIndex];
}

void StepQueue::RunMain() {
    if (IsProcEnded() || m_currentProcIndex < 0 || m_pauseProc) return;
    const Step step = m_procList[m_currentProcIndex];
    bool ran = false;
    for (const ProcessPtr& process : step) {
        if (IsDone(*process)) {
            m_host.UpdatePlayerMarkPos();
        } else {
            process->Exec();
            ran = true;
        }
        // None leaves the host's state as it is. Where several processes of a step name a state,
        // the later one is set last and stands.
        const BattleState state = process->state();
        if (state != BattleState::None && state != m_host.GetState()) m_host.SetState(state);
    }
    // A process that clears the queue has set `ran`, so the index just reset to 0 is not pushed
    // past the first new step.
    if (!ran) ++m_currentProcIndex;
}

bool StepQueue::RunsBackgroundIn(BattleMode mode) {
    using enum BattleMode;
    switch (mode) {
        case EastTurn:
        case WestTurn:
        case WaitNext:
        case PlayingAllyAction:
        case PlayingEnemyAction:
        case PlayingReplayAction:
        case ConfirmContinue:
        case BattleNotStartedYet: return true;
        default: return false;
    }
}

void StepQueue::RunBackground() {
    if (!RunsBackgroundIn(m_host.GetMode()) || IsProcBackgroundEnded() || m_currentProcIndexBackground < 0 ||
        m_pauseProc) {
        return;
    }
    const Step step = m_procListBackground[m_currentProcIndexBackground];
    Step collected;
    bool ran = false;
    for (const ProcessPtr& process : step) {
        if (!IsDone(*process)) {
            process->Exec();
            ran = true;
        }
        // Asked again after Exec, so that a process finishing in this pass is collected in this
        // pass.
        if (IsDone(*process)) collected.push_back(process);
    }
    if (collected.empty()) {
        // A step emptied by collecting stays current until the next pass, which finds nothing in
        // it and moves on.
        if (!ran) ++m_currentProcIndexBackground;
        return;
    }
    for (const ProcessPtr& process : collected) {
        // An Exec above may have cleared the queue or moved its end, so the bounds are checked
        // before each removal.
        if (IsProcBackgroundEnded() || m_currentProcIndexBackground < 0) break;
        std::erase(m_procListBackground[m_currentProcIndexBackground], process);
    }
}

}  // namespace tw
