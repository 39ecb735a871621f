/*
 * Drives coroutine tasks and delayed method calls from three entry points: for frames, physics
 * steps and the end of a frame. Starting a task runs it at once; when it awaits a wait, the wait's
 * kind and due time go into the task's record, found through a file-level pointer that is set only
 * while a task is being resumed. Later passes resume the records whose wait is due. Finishing
 * destroys the coroutine frames, and the record itself is erased at the end of a pass.
 */
#include "engine/tasks/TaskScheduler.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
TaskRecord* running = nullptr;

// A wait named outside a started task has nothing to resume it; say so rather than hang.
TaskRecord* RecordForWait(std::coroutine_handle<> h, WaitKind kind) {
    TaskRecord* record = running;
    if (!record) {
        Log::Error("[Task] a wait was awaited outside a started task; the coroutine will not resume");
        return nullptr;
    }
    // Resume continues the innermost coroutine directly; its parents go on through their
    // continuation handles as each child ends.
    record->leaf = h;
    record->wait = kind;
    // A wait issued in frame 10 is not due until FrameCount reaches 11, so NextFrame in a loop
    // cannot spin within one frame.
    record->issuedFrame = Time::FrameCount();
    record->issuedFixedStep = Time::FixedStepCount();
    return record;
}
}  // namespace

TaskRecord* TaskScheduler::Running() { return running; }

// --- Task -------------------------------------------------------------------------------

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Task::~Task() {
    if (handle) handle.destroy();
}

std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<> parent) noexcept {
    // The child is still suspended at its start, and returning its handle runs it. Sharing the
    // record lets a failure in it end the whole chain.
    handle.promise().continuation = parent;
    handle.promise().record = running;
    return handle;
}

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    // A cancelled chain must not go on in the parent, and a root has no parent: both return
    // control to Resume, which can then finish the record.
    if (promise.continuation && !(promise.record && promise.record->cancelled)) return promise.continuation;
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("[Task] a task failed and was stopped: ") + e.what());
    } catch (...) {
        Log::Error("[Task] a task failed and was stopped");
    }
    // Marks the whole record, so a child's failure also ends the tasks awaiting it.
    if (record) record->cancelled = true;
}

bool TaskHandle::IsRunning() const {
    auto r = record.lock();
    return r && !r->finished && !r->cancelled;
}

void Seconds::await_suspend(std::coroutine_handle<> h) const {
    if (auto* r = RecordForWait(h, WaitKind::ScaledTime)) r->until = Time::TimeAsDouble() + seconds;
}
void RealSeconds::await_suspend(std::coroutine_handle<> h) const {
    if (auto* r = RecordForWait(h, WaitKind::RealTime)) r->until = Time::UnscaledTimeAsDouble() + seconds;
}
void NextFrame::await_suspend(std::coroutine_handle<> h) const { RecordForWait(h, WaitKind::Frame); }
void NextFixedStep::await_suspend(std::coroutine_handle<> h) const { RecordForWait(h, WaitKind::FixedStep); }
void EndOfFrame::await_suspend(std::coroutine_handle<> h) const { RecordForWait(h, WaitKind::EndOfFrame); }
void WaitUntil::await_suspend(std::coroutine_handle<> h) const {
    if (auto* r = RecordForWait(h, WaitKind::Condition)) r->condition = condition;
}

// --- Scheduler ---------------------------------------------------------------------------

TaskScheduler::~TaskScheduler() {
    for (auto& r : records)
        if (!r->finished) Finish(*r);
}

TaskHandle TaskScheduler::Start(Object& owner, Task task) {
    if (!task.Valid()) return {};
    auto record = std::make_shared<TaskRecord>();
    record->root = task.Release();
    record->root.promise().record = record.get();
    record->leaf = record->root;
    record->owner = &owner;
    record->ownerLife = Ref<Object>(&owner);
    records.push_back(record);
    // A started task runs at once up to its first wait, as callers expect.
    Resume(*record);
    return TaskHandle(record);
}

// Calls nest when a running task starts another, so the previous record is restored afterwards. A
// new wait sets the kind again after it is cleared here.
void TaskScheduler::Resume(TaskRecord& record) {
    TaskRecord* previous = running;
    running = &record;
    ++record.depth;
    record.wait = WaitKind::None;
    record.leaf.resume();
    --record.depth;
    running = previous;
    // Destroying a coroutine that is still executing is undefined, hence the wait for depth 0.
    if (record.depth == 0 && (record.cancelled || record.root.done())) Finish(record);
}

void TaskScheduler::Finish(TaskRecord& record) {
    if (record.finished) return;
    // Set before the frame is destroyed: destructors of its locals may stop this same task, and
    // that call must find nothing left to do.
    record.finished = true;
    record.wait = WaitKind::None;
    record.condition = nullptr;
    // Destroying the root frame destroys every awaited child with it.
    if (record.root) record.root.destroy();
    record.root = {};
    record.leaf = {};
    ++finishedCount;
}

void TaskScheduler::Stop(const TaskHandle& handle) {
    auto record = handle.Lock();
    if (!record || record->finished) return;
    record->cancelled = true;
    // A task that stops itself is finished once it has suspended.
    if (record->depth == 0) Finish(*record);
}

void TaskScheduler::StopAllOwnedBy(const Object& owner) {
    // Walks by index, as destructors run by Finish may start tasks and grow the vector; r refers
    // to the record itself, which does not move.
    for (std::size_t i = 0; i < records.size(); ++i) {
        TaskRecord& r = *records[i];
        if (r.owner != &owner || r.finished) continue;
        r.cancelled = true;
        if (r.depth == 0) Finish(r);
    }
}

template <class Due> void TaskScheduler::Pass(Due&& due) {
    const std::uint64_t serial = ++passSerial;
    const std::size_t count = records.size();  // tasks started during the pass wait for the next
    for (std::size_t i = 0; i < count; ++i) {
        TaskRecord* r = records[i].get();
        if (r->finished || r->depth > 0 || r->lastPass == serial || r->wait == WaitKind::None) continue;
        if (!due(*r)) continue;
        r->lastPass = serial;
        auto keep = records[i];  // the vector may grow while the task runs
        Resume(*r);
    }
    Compact();
}

void TaskScheduler::ResumeAfterFixedStep() {
    const auto step = Time::FixedStepCount();
    // A wait issued at step 7 is due from count 8 on.
    Pass([step](const TaskRecord& r) { return r.wait == WaitKind::FixedStep && r.issuedFixedStep < step; });
}

void TaskScheduler::ResumeFrame() {
    const auto frame = Time::FrameCount();
    const double now = Time::TimeAsDouble();
    const double realNow = Time::UnscaledTimeAsDouble();

    // Delayed method calls first, in the order they fall due.
    const std::size_t due = invocations.size();  // calls scheduled now fall due next frame at the earliest
    for (std::size_t i = 0; i < due; ++i) {
        if (invocations[i].cancelled || invocations[i].at > now) continue;
        // Moved out and marked first: the call may schedule more and reallocate the vector, and
        // IsInvoking no longer counts a call under way.
        Invocation inv = std::move(invocations[i]);
        invocations[i].cancelled = true;
        if (inv.ownerLife) inv.call();
    }
    std::erase_if(invocations, [](const Invocation& inv) { return inv.cancelled || !inv.ownerLife; });

    Pass([&](const TaskRecord& r) {
        if (r.issuedFrame >= frame) return false;
        switch (r.wait) {
            // The slack absorbs rounding: ten steps of 0.1 sum to 0.9999999999999999, which still
            // meets a due time of 1.0.
            case WaitKind::ScaledTime: return now >= r.until - 1e-9;
            case WaitKind::RealTime: return realNow >= r.until - 1e-9;
            case WaitKind::Frame: return true;
            case WaitKind::Condition: return !r.condition || r.condition();
            default: return false;
        }
    });
}

// There is no frame check: a wait issued earlier in this frame is due now, while one issued again
// during the pass is left for the next.
void TaskScheduler::ResumeEndOfFrame() {
    Pass([](const TaskRecord& r) { return r.wait == WaitKind::EndOfFrame; });
}

void TaskScheduler::Compact() {
    if (finishedCount == 0) return;
    std::erase_if(records, [](const auto& r) { return r->finished; });
    finishedCount = 0;
}

std::size_t TaskScheduler::PendingCount() const {
    std::size_t n = 0;
    for (const auto& r : records) n += r->finished ? 0 : 1;
    return n;
}

void TaskScheduler::Invoke(Object& owner, std::string method, float seconds, MethodCall call) {
    // The raw pointer serves for comparing owners, the Ref for dropping calls whose owner is gone.
    // At time 10.0, a delay of 2 seconds gives 12.0.
    invocations.push_back({&owner, Ref<Object>(&owner), std::move(method), Time::TimeAsDouble() + seconds, std::move(call)});
}

// An empty method name matches all of the owner's calls. Entries are only marked, so a running
// call may cancel others without disturbing the loop in ResumeFrame.
void TaskScheduler::CancelInvoke(const Object& owner, std::string_view method) {
    for (auto& inv : invocations)
        if (inv.owner == &owner && (method.empty() || inv.method == method)) inv.cancelled = true;
}

bool TaskScheduler::IsInvoking(const Object& owner, std::string_view method) const {
    for (const auto& inv : invocations)
        if (!inv.cancelled && inv.owner == &owner && (method.empty() || inv.method == method)) return true;
    return false;
}

}  // namespace engine
