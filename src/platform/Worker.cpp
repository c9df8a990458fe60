#include "platform/Worker.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace tw {
namespace {

std::atomic<int> s_runningCount = 0;
bool s_followsFrames = false;
/// The workers that the main thread holds, which alone makes and polls them.
std::vector<Worker*> s_workers;

}  // namespace

Worker::Worker(std::function<void()> job) {
    ++s_runningCount;
    s_workers.push_back(this);
    m_thread = std::thread(&Worker::Run, this, std::move(job));
}

Worker::~Worker() {
    Join();
    std::erase(s_workers, this);
}

bool Worker::IsDone() const {
    return s_followsFrames ? m_isSeenDone : m_isDone.load(std::memory_order_acquire);
}

void Worker::Join() {
    if (m_thread.joinable()) m_thread.join();
}

void Worker::Run(std::function<void()> job) {
    try {
        job();
    } catch (const std::exception& error) {
        m_error = error.what();
    }
    // What the job has captured is let go before the main thread takes over.
    job = nullptr;
    m_isDone.store(true, std::memory_order_release);
    --s_runningCount;
    s_runningCount.notify_all();
}

void Worker::WaitAll() {
    while (const int count = s_runningCount) s_runningCount.wait(count);
    for (Worker* worker : s_workers) worker->m_isSeenDone = worker->m_isDone.load(std::memory_order_acquire);
}

void Worker::FollowFrames(bool follows) {
    s_followsFrames = follows;
}

}  // namespace tw
