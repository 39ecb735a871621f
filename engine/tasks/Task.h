#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct TaskRecord;

// A cancellable timed sequence written as a coroutine:
//
//     engine::Task Blink() { co_await engine::Seconds(0.5f); ... }
//     handle = StartTask(Blink());
//
// A Task may also await another Task; stopping the outer one stops the inner one with it.
class Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the awaiting parent, if any
        TaskRecord* record = nullptr;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle(h) {}
    Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool Valid() const { return static_cast<bool>(handle); }
    Handle Release() { return std::exchange(handle, {}); }

    // Awaiting a child task runs it at once, inside the parent's record.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle;
};

// The caller's grip on a started task. Empty handles are fine to stop.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskRecord> task) : record(std::move(task)) {}
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    void Reset() { record.reset(); }
    std::shared_ptr<TaskRecord> Lock() const { return record.lock(); }

private:
    std::weak_ptr<TaskRecord> record;
};

// Waits. Scaled seconds follow the time scale; real seconds do not.
struct Seconds { float seconds; constexpr Seconds(float s) noexcept : seconds(s) {} bool await_ready() const noexcept { return false; } void await_suspend(std::coroutine_handle<>) const; void await_resume() const noexcept {} };
struct RealSeconds { float seconds; constexpr RealSeconds(float s) noexcept : seconds(s) {} bool await_ready() const noexcept { return false; } void await_suspend(std::coroutine_handle<>) const; void await_resume() const noexcept {} };
struct NextFrame { bool await_ready() const noexcept { return false; } void await_suspend(std::coroutine_handle<>) const; void await_resume() const noexcept {} };
// Resumes after the next physics step and its contact callbacks.
struct NextFixedStep { bool await_ready() const noexcept { return false; } void await_suspend(std::coroutine_handle<>) const; void await_resume() const noexcept {} };
// Resumes after the frame has been rendered.
struct EndOfFrame { bool await_ready() const noexcept { return false; } void await_suspend(std::coroutine_handle<>) const; void await_resume() const noexcept {} };
// Resumes on the first frame (after this one) where the condition holds.
// In a task that may be stopped mid-wait, await a named WaitUntil rather than a temporary:
// GCC 12 can destroy the temporaries of a co_await expression twice when the task is stopped,
// freeing the condition's captures twice.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
