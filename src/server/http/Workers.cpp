#include "server/http/Workers.h"

namespace tw::Server {

Workers::~Workers() {
    std::vector<std::unique_ptr<Worker>> workers;
    {
        const std::lock_guard lock(m_mutex);
        m_isStopping = true;
        m_jobs.clear();
        workers = std::move(m_workers);
    }
    m_changed.notify_all();
    for (const auto& worker : workers) worker->thread.join();
}

void Workers::Run(std::function<void()> job) {
    {
        const std::lock_guard lock(m_mutex);
        if (m_isStopping) return;
        m_jobs.push_back(std::move(job));
        // A waiting thread takes the job; the busy ones may be busy for a long while.
        if (m_jobs.size() > m_waiting) {
            BuryDone();
            if (m_workers.size() < kMostWorkers) {
                Worker& worker = *m_workers.emplace_back(std::make_unique<Worker>());
                worker.thread = std::thread([this, &worker] { Work(worker); });
            }
        }
    }
    m_changed.notify_one();
}

size_t Workers::Count() const {
    const std::lock_guard lock(m_mutex);
    return m_workers.size();
}

void Workers::Work(Worker& worker) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_waiting;
        const bool hasWork = m_changed.wait_for(lock, kWorkerRest, [this] { return m_isStopping || !m_jobs.empty(); });
        --m_waiting;
        if (m_isStopping || !hasWork) break;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
    }
    // Joined by the next Run that needs a thread, or by the destructor; it touches nothing of the pool after this.
    worker.isDone = true;
}

void Workers::BuryDone() {
    std::erase_if(m_workers, [](const std::unique_ptr<Worker>& worker) {
        if (!worker->isDone) return false;
        worker->thread.join();
        return true;
    });
}

}  // namespace tw::Server
