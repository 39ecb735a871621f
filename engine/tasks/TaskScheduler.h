/*
 * Keeps two lists for a scene: coroutine tasks, each with a record of what it waits for, and
 * method calls due after a number of seconds. Entries in both carry their owner, so they can be
 * stopped or cancelled per owner. Separate resume calls serve the fixed step, the frame and the
 * end of the frame, and a record's wait kind names which sort of moment it is waiting for.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {

enum class WaitKind : std::uint8_t { None, ScaledTime, RealTime, Frame, FixedStep, EndOfFrame, Condition };

struct TaskRecord {
    Task::Handle root;
    std::coroutine_handle<> leaf;  // the innermost suspended coroutine
    Object* owner = nullptr;
    Ref<Object> ownerLife;
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::function<bool()> condition;
    std::uint64_t issuedFrame = 0;
    std::uint64_t issuedFixedStep = 0;
    std::uint64_t lastPass = 0;
    int depth = 0;  // > 0 while on the call stack
    bool cancelled = false;
    bool finished = false;
};

// Runs the tasks of a scene's components and their delayed method calls.
class TaskScheduler {
public:
    TaskScheduler() = default;
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    TaskHandle Start(Object& owner, Task task);
    void Stop(const TaskHandle& handle);
    void StopAllOwnedBy(const Object& owner);

    using MethodCall = std::function<void()>;
    void Invoke(Object& owner, std::string method, float seconds, MethodCall call);
    void CancelInvoke(const Object& owner, std::string_view method = {});
    bool IsInvoking(const Object& owner, std::string_view method = {}) const;

    // Frame phases.
    void ResumeAfterFixedStep();
    void ResumeFrame();
    void ResumeEndOfFrame();

    std::size_t PendingCount() const;

    // The record of the task now running; awaitables attach their wait to it.
    static TaskRecord* Running();

private:
    void Resume(TaskRecord& record);
    void Finish(TaskRecord& record);
    template <class Due> void Pass(Due&& due);
    void Compact();

    // Each record is its own allocation, so a TaskRecord pointer or reference stays good when the
    // vector grows, for instance because a running task starts another.
    std::vector<std::shared_ptr<TaskRecord>> records;
    struct Invocation { Object* owner; Ref<Object> ownerLife; std::string method; double at; MethodCall call; bool cancelled = false; };
    // Held by value, unlike the records: adding an invocation can move the others, so a reference
    // into this vector must not be used after a call that may add one.
    std::vector<Invocation> invocations;
    std::uint64_t passSerial = 0;
    std::size_t finishedCount = 0;
};

}  // namespace engine
