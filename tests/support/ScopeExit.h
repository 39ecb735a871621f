#pragma once
#include <functional>
#include <utility>

namespace testsupport {

// Runs an undo (a listener removed, a setting put back) when the scope ends on any path, an
// ASSERT's early return too; Run() does it sooner, once.
class ScopeExit {
public:
    explicit ScopeExit(std::function<void()> action) : undo(std::move(action)) {}
    ~ScopeExit() { Run(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

    void Run() {
        if (auto pending = std::exchange(undo, nullptr)) pending();
    }

private:
    std::function<void()> undo;
};

}  // namespace testsupport
