#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/playback/GenericSteps.h"
#include "game/battle/playback/StepQueue.h"

namespace tw {
namespace {

/// The controller as the queue sees it, recording what the queue asks of it.
struct Host : StepQueueHost {
    BattleState GetState() const override { return state; }
    void SetState(BattleState s) override {
        state = s;
        stateChanges.push_back(s);
    }
    BattleMode GetMode() const override { return mode; }
    int ShownTurn() const override { return shownTurn; }
    int LatestTurn() const override { return latestTurn; }
    void UpdatePlayerMarkPos() override { ++markUpdates; }
    void CloseStepDialogs() override { ++dialogsClosed; }

    BattleState state = BattleState::None;
    std::vector<BattleState> stateChanges;
    BattleMode mode = BattleMode::EastTurn;
    int shownTurn = 3;
    int latestTurn = 5;
    int markUpdates = 0;
    int dialogsClosed = 0;
};

/// A step that runs for `frames` calls of Exec, logs each run by frame, and may act while it runs.
class Probe : public ProcessBase {
public:
    Probe(std::string name, int frames, const int& frame, std::vector<std::string>& log,
          BattleState state = BattleState::None)
        : m_name(std::move(name)), m_frames(frames), m_frame(frame), m_log(log), m_state(state) {}

    bool isFinished() const override { return m_runs >= m_frames; }
    BattleState state() const override { return m_state; }
    void Abort() override {
        m_log.push_back(m_name + " aborted");
        aborted(true);
    }
    std::function<void()> onRun;
    int runs() const { return m_runs; }

protected:
    void ExecLocal() override {
        ++m_runs;
        m_log.push_back(m_name + std::to_string(m_frame));
        if (onRun) onRun();
    }

private:
    std::string m_name;
    int m_frames;
    const int& m_frame;
    std::vector<std::string>& m_log;
    BattleState m_state;
    int m_runs = 0;
};

class StepQueueTest : public testing::Test {
protected:
    std::shared_ptr<Probe> Make(std::string name, int frames, BattleState state = BattleState::None) {
        return std::make_shared<Probe>(std::move(name), frames, frame, log, state);
    }
    /// Runs both queues for frames 1 to `last`, and notes the main index at the end of each.
    void RunTo(int last) {
        while (frame < last) {
            ++frame;
            queue.RunMain();
            queue.RunBackground();
            indexes.push_back(queue.currentProcIndex());
        }
    }

    Host host;
    StepQueue queue{host};
    int frame = 0;
    std::vector<std::string> log;
    std::vector<int> indexes;
};

TEST_F(StepQueueTest, StepsRunInTurnAndAreLeftTheFrameAfterTheyFinish) {
    // P finishes at its first run, Q takes three frames, R one; R is not run again once finished.
    queue.PushProc(1, std::make_shared<PROC_Callback>([&] { log.push_back("P" + std::to_string(frame)); }));
    queue.PushProc(1, Make("Q", 3));
    queue.PushProcParallel(1, Make("R", 1));
    RunTo(7);
    EXPECT_EQ(log, (std::vector<std::string>{"P1", "Q3", "R3", "Q4", "Q5"}));
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 1, 1, 1, 2, 2}));
    EXPECT_TRUE(queue.IsProcEnded());
    EXPECT_EQ(queue.procList().size(), 2u) << "run steps stay in the list";
    EXPECT_GT(host.markUpdates, 0) << "finished processes refresh the markers";
}

TEST_F(StepQueueTest, JoinedStepsRunInTheirOrderWithinOneStepsFrames) {
    // A step already queued stays; the three behind it become one, run in one pass and left in the next frame,
    // where three steps would have taken six frames.
    queue.PushProc(1, Make("A", 1));
    for (const char* name : {"B", "C", "D"}) queue.PushProc(1, Make(name, 1));
    queue.PushProcParallel(2, Make("E", 1));
    queue.JoinSteps(1);
    ASSERT_EQ(queue.procList().size(), 2u);
    EXPECT_EQ(queue.procList()[1].size(), 4u);
    EXPECT_EQ(queue.procList()[1].back()->turn(), 2) << "each process keeps its stamp";
    RunTo(4);
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "B3", "C3", "D3", "E3"}));
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 1, 2}));

    // Nothing to join: one step, or a position past the end.
    queue.PushProc(1, Make("F", 1));
    queue.JoinSteps(2);
    queue.JoinSteps(7);
    queue.JoinSteps(-1);
    EXPECT_EQ(queue.procList().size(), 3u);
}

TEST_F(StepQueueTest, PushesStampTheirTurnAndHistory) {
    auto first = Make("A", 1);
    queue.PushProcParallel(9, first);
    EXPECT_EQ(first->turn(), host.shownTurn) << "a parallel push on an empty queue takes the shown turn";
    auto joined = Make("B", 1);
    queue.PushProcParallel(joined);
    EXPECT_EQ(joined->turn(), host.latestTurn);
    EXPECT_EQ(queue.procList().size(), 1u);

    auto background = Make("C", 1);
    queue.PushProcBackgroundParallel(4, background, 77);
    EXPECT_EQ(background->historyId(), 0) << "an empty background queue takes history 0";
    auto second = Make("D", 1);
    queue.PushProcBackgroundParallel(4, second, 77);
    EXPECT_EQ(second->historyId(), 77);
    auto inserted = Make("E", 1);
    queue.PushProcBackgroundParallelInsert(6, inserted);
    EXPECT_EQ(queue.procListBackground().size(), 2u) << "no step after the current one: a new step";
    auto joinedNext = Make("F", 1);
    queue.PushProcBackgroundParallelInsert(8, joinedNext);
    EXPECT_EQ(queue.procListBackground()[1].size(), 2u);
    EXPECT_EQ(joinedNext->turn(), 0) << "joining the next step stamps nothing";
}

TEST_F(StepQueueTest, PauseHoldsBothQueues) {
    queue.PushProc(1, Make("A", 2));
    queue.PushProcBackground(1, Make("B", 2), 0);
    queue.pauseProc(true);
    RunTo(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(queue.currentProcIndex(), 0);
    queue.pauseProc(false);
    RunTo(4);
    EXPECT_EQ(log, (std::vector<std::string>{"A4", "B4"}));
}

TEST_F(StepQueueTest, BackgroundRunsOnlyInTurnModesAndDropsFinishedProcesses) {
    queue.PushProcBackground(1, Make("A", 2), 0);
    queue.PushProcBackground(1, Make("B", 1), 0);
    host.mode = BattleMode::TurnChange;
    RunTo(2);
    host.mode = BattleMode::BattleFinish;
    RunTo(3);
    EXPECT_TRUE(log.empty());
    host.mode = BattleMode::WaitNext;
    RunTo(7);
    // A runs in 4 and 5 and is removed in 5; its empty step is left in 6; B runs in 7.
    EXPECT_EQ(log, (std::vector<std::string>{"A4", "A5", "B7"}));
    EXPECT_EQ(queue.procListBackground()[0].size(), 0u);
    EXPECT_EQ(queue.currentProcIndexBackground(), 1);
    EXPECT_TRUE(host.stateChanges.empty()) << "the background never sets the command state";
}

TEST_F(StepQueueTest, AbortStopsAtARestingStepAndLeavesItBehindTheIndex) {
    auto x = Make("X", 5, BattleState::WaitMoveUnit);
    auto y = Make("Y", 5, BattleState::Main);
    auto z = Make("Z", 5);
    queue.PushProc(1, x);
    queue.PushProc(1, y);
    queue.PushProc(1, z);
    queue.AbortProc();
    EXPECT_EQ(log, (std::vector<std::string>{"X aborted", "Y aborted"}));
    ASSERT_EQ(queue.procList().size(), 2u);
    EXPECT_EQ(queue.procList()[0][0], y);
    EXPECT_EQ(queue.currentProcIndex(), 2);
    EXPECT_EQ(host.dialogsClosed, 1);
    EXPECT_EQ(host.state, BattleState::Main);

    // Joining the last kept step never runs; a new step runs in the next pass.
    auto joined = Make("J", 1);
    queue.PushProcParallel(1, joined);
    queue.PushProc(1, Make("N", 1));
    RunTo(1);
    EXPECT_EQ(joined->runs(), 0);
    EXPECT_EQ(log.back(), "N1");
    EXPECT_FALSE(z->aborted());
    EXPECT_EQ(z->runs(), 0);
}

TEST_F(StepQueueTest, AbortAtTheEndWalksBackOverFinishedSteps) {
    queue.PushProc(1, Make("R", 1, BattleState::Main));
    queue.PushProc(1, Make("A", 1));
    queue.PushProc(1, Make("B", 1));
    RunTo(6);
    ASSERT_TRUE(queue.IsProcEnded());
    log.clear();
    queue.AbortProc();
    EXPECT_EQ(log, (std::vector<std::string>{"B aborted", "A aborted", "R aborted"}));
    EXPECT_EQ(queue.procList().size(), 1u);

    // On an empty queue only the dialogs close and the state returns to Main.
    queue.ClearProc();
    host.state = BattleState::WaitAttack;
    queue.AbortProc();
    EXPECT_EQ(host.state, BattleState::Main);
    EXPECT_EQ(host.dialogsClosed, 2);
}

TEST_F(StepQueueTest, AFinishedProcessKeepsImposingItsStateUntilItsStepIsLeft) {
    queue.PushProc(1, Make("A", 1, BattleState::WaitAttack));
    queue.PushProc(1, Make("B", 1));
    RunTo(1);
    EXPECT_EQ(host.state, BattleState::WaitAttack);
    host.state = BattleState::Main;
    RunTo(2);  // A is finished and its step is left in this frame, still imposing its state.
    EXPECT_EQ(host.state, BattleState::WaitAttack);
    EXPECT_EQ(queue.currentProcIndex(), 1);
}

TEST_F(StepQueueTest, ProcessesMayChangeTheQueueWhileTheyRun) {
    // A joins a process to its own running step: it starts in the next frame, not in this pass.
    auto a = Make("A", 2);
    auto late = Make("L", 1);
    a->onRun = [&] {
        if (a->runs() == 1) queue.PushProcParallel(1, late);
    };
    queue.PushProc(1, a);
    RunTo(1);
    EXPECT_EQ(log, (std::vector<std::string>{"A1"}));
    RunTo(2);
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "A2", "L2"}));

    // C clears the queue from inside; it survives its own removal, and the index is not advanced past the new list.
    queue.ClearProc();
    log.clear();
    auto c = Make("C", 3);
    std::weak_ptr<Probe> watch = c;
    c->onRun = [&] { queue.ClearProc(); };
    queue.PushProc(1, c);
    c.reset();
    RunTo(3);
    EXPECT_EQ(log, (std::vector<std::string>{"C3"}));
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(queue.currentProcIndex(), 0);
}

TEST_F(StepQueueTest, AProcessPushedBesideRunsWithTheCurrentStepNotAfterTheQueue) {
    // A waits for three frames with B queued behind it; S, pushed beside A while A runs, starts in the next frame and
    // A's step waits for it; on an ended queue it makes a step of its own.
    auto a = Make("A", 3);
    a->onRun = [&] {
        if (a->runs() == 1) queue.PushProcBeside(1, Make("S", 2));
    };
    queue.PushProc(1, a);
    queue.PushProc(1, Make("B", 1));
    RunTo(6);
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "A2", "S2", "A3", "S3", "B5"}));
    queue.PushProcBeside(4, Make("T", 1));
    EXPECT_EQ(queue.procList().back().front()->turn(), 4);
    RunTo(7);
    EXPECT_EQ(log.back(), "T7");
}

TEST_F(StepQueueTest, AnInsertAtTheCurrentIndexRunsFirstAndAPositionPastTheEndAppends) {
    auto a = Make("A", 2);
    queue.PushProc(1, a);
    RunTo(1);
    queue.PushProcInsert(queue.currentProcIndex(), 1, Make("I", 1));
    queue.PushProcInsert(99, 1, Make("E", 1));
    RunTo(6);
    EXPECT_EQ(log, (std::vector<std::string>{"A1", "I2", "A4", "E6"}));
}

}  // namespace
}  // namespace tw
