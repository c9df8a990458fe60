// The threads on which the server's handlers run, away from the threads that read and write its connections.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tw::Server {

/// Runs each job on a thread that waits for work, or on a new one when none waits. A handler may wait for seconds (a
/// held answer, a stall of test mode) and the jobs behind it must still start, so threads are made as jobs need them,
/// up to kMostWorkers, and a thread that has had nothing to do for kWorkerRest ends. Jobs past kMostWorkers busy at
/// once wait in order for a thread.
class Workers {
public:
    static constexpr size_t kMostWorkers = 1024;
    static constexpr std::chrono::seconds kWorkerRest{10};

    Workers() = default;
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    /// Waits for every job that has started; those that have not are dropped.
    ~Workers();

    void Run(std::function<void()> job);
    /// The threads that there are now, busy or waiting.
    size_t Count() const;

private:
    struct Worker {
        std::thread thread;
        bool isDone = false;
    };
    void Work(Worker& worker);
    /// Joins the threads that have ended. Called with the lock held.
    void BuryDone();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::unique_ptr<Worker>> m_workers;
    size_t m_waiting = 0;
    bool m_isStopping = false;
};

}  // namespace tw::Server
