#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace tw {

/// Work that continues over several frames:
///
///     Routine Banner::Blink(int times) {
///         for (int i = 0; i < times; ++i) {
///             co_await Seconds(0.5f);
///             m_Lamp->SetActive(i % 2);
///         }
///     }
///
/// Component::StartRoutine runs one. A routine can also `co_await` another. Take parameters by value, and never write
/// a routine as a lambda with captures: they would die at its first wait.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        /// Asked once a frame while the routine waits.
        std::function<bool()> isReady;
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    /// Runs on to the next wait if the current one is over. Returns true once the routine has ended, and passes on
    /// what it throws.
    bool Step();

    bool await_ready() { return Step(); }
    void await_suspend(Handle caller) {
        caller.promise().isReady = [this] { return Step(); };
    }
    void await_resume() {}

private:
    explicit Routine(Handle handle) : m_handle(handle) {}

    Handle m_handle;
};

/// Waits at least until the next frame.
struct [[nodiscard]] NextFrame {
    bool await_ready() { return false; }
    void await_suspend(Routine::Handle) {}
    void await_resume() {}
};

/// Waits for a length of scaled time, and at least until the next frame.
struct [[nodiscard]] Seconds : NextFrame {
    explicit Seconds(float seconds) : length(seconds) {}
    void await_suspend(Routine::Handle routine);
    float length;
};

struct [[nodiscard]] UnscaledSeconds : NextFrame {
    explicit UnscaledSeconds(float seconds) : length(seconds) {}
    void await_suspend(Routine::Handle routine);
    float length;
};

/// Tests the condition at once and then every frame.
Routine Until(std::function<bool()> condition);
/// Calls the action after some scaled seconds, and at the earliest in the next frame.
Routine Delayed(float seconds, std::function<void()> action);
/// Calls the action as soon as the condition holds, testing it at once and then every frame.
Routine WhenReady(std::function<bool()> condition, std::function<void()> action);

/// A started routine. Dropping the handle does not stop it.
class RoutineHandle {
public:
    struct Run;

    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Run> run) : m_run(std::move(run)) {}

    bool IsRunning() const;
    void Stop() const;

private:
    std::weak_ptr<Run> m_run;
};

}  // namespace tw
