#include "server/ConnectionPool.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tw::Server {
namespace {

class ConnectionPool : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> job) override {
        {
            const std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
            // Only threads that wait for work can take it; the others serve their connection to its end.
            if (m_jobs.size() > m_idle && m_threads.size() < kMostConnections)
                m_threads.emplace_back([this] { Work(); });
        }
        m_changed.notify_one();
    }

    void shutdown() override {
        {
            const std::lock_guard lock(m_mutex);
            m_isStopping = true;
        }
        m_changed.notify_all();
        for (std::thread& thread : m_threads) thread.join();
    }

private:
    void Work() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            ++m_idle;
            m_changed.wait(lock, [this] { return m_isStopping || !m_jobs.empty(); });
            --m_idle;
            if (m_jobs.empty()) return;
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    size_t m_idle = 0;
    bool m_isStopping = false;
};

}  // namespace

httplib::TaskQueue* NewConnectionPool() {
    return new ConnectionPool;
}

}  // namespace tw::Server
