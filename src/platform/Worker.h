#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace tw {

/// One job on a thread of its own, which starts at once. The main thread polls it, and may read what the job wrote
/// once IsDone is true. Destroying a worker waits for its job, so declare it after the members that the job uses.
class Worker {
public:
    explicit Worker(std::function<void()> job);
    ~Worker();

    bool IsDone() const;
    void Join();
    /// The text of the exception that ended the job. Nothing while it runs, and after it has returned.
    std::optional<std::string> Error() const { return IsDone() ? m_error : std::nullopt; }

    /// Returns when no job is running, so that the driver's frames do not depend on the machine's speed.
    static void WaitAll();
    /// While on, a job counts as done only once WaitAll has seen it end, at the end of the frame in which it ran,
    /// however early in that frame it ended: the driver calls WaitAll after every frame.
    static void FollowFrames(bool follows);

private:
    void Run(std::function<void()> job);

    std::atomic<bool> m_isDone = false;
    /// What WaitAll last saw of m_isDone, while the workers follow the frames.
    bool m_isSeenDone = false;
    std::optional<std::string> m_error;
    std::thread m_thread;
};

}  // namespace tw
