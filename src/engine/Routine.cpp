/*
 * Advances coroutines from wait to wait. A timed wait leaves a test in the promise, Routine::Step
 * resumes the coroutine once that test passes, and Run::Step drives a started routine at most once
 * per frame.
 */
#include "engine/Routine.h"

#include "engine/World.h"

namespace tw {
namespace {

std::function<bool()> Countdown(float seconds, float (*frameLength)()) {
    // Thirty frames are a second, although their sum as floats falls just short of it.
    constexpr float kRounding = 1e-4f;
    // Each call takes off one frame's length, so asking twice in a frame would shorten the wait.
    return [seconds, frameLength]() mutable { return (seconds -= frameLength()) < kRounding; };
}

}  // namespace

bool Routine::Step() {
    if (m_handle.done()) return true;
    promise_type& promise = m_handle.promise();
    if (promise.isReady && !promise.isReady()) return false;
    // Cleared before resuming, because the coroutine may set the test for its next wait. NextFrame
    // sets none, so the following Step resumes at once.
    promise.isReady = nullptr;
    m_handle.resume();
    if (promise.error) std::rethrow_exception(promise.error);
    return m_handle.done();
}

void Seconds::await_suspend(Routine::Handle routine) {
    routine.promise().isReady = Countdown(length, &Time::Delta);
}

void UnscaledSeconds::await_suspend(Routine::Handle routine) {
    routine.promise().isReady = Countdown(length, &Time::UnscaledDelta);
}

Routine Until(std::function<bool()> condition) {
    while (!condition()) co_await NextFrame();
}

Routine Delayed(float seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    action();
}

Routine WhenReady(std::function<bool()> condition, std::function<void()> action) {
    while (!condition()) co_await NextFrame();
    action();
}

bool RoutineHandle::IsRunning() const {
    const auto run = m_run.lock();
    return run && !run->stopped;
}

void RoutineHandle::Stop() const {
    if (const auto run = m_run.lock()) run->stopped = true;
}

void RoutineHandle::Run::Step() {
    if (stopped || lastFrame == Time::FrameCount()) return;
    lastFrame = Time::FrameCount();
    // Stays true if the routine throws, so a failed routine is not stepped again.
    bool ended = true;
    World::Guard(*owner, "routine", [&] { ended = routine.Step(); });
    if (ended) stopped = true;
}

}  // namespace tw
