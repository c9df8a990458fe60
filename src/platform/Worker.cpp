#include "platform/Worker.h"

#include <exception>

namespace tw {
namespace {

std::atomic<int> s_runningCount = 0;

}  // namespace

Worker::Worker(std::function<void()> job) {
    ++s_runningCount;
    m_thread = std::thread(&Worker::Run, this, std::move(job));
}

Worker::~Worker() {
    Join();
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
}

}  // namespace tw
