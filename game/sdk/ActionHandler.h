#pragma once
#include <functional>
#include <utility>

namespace Korvo {

// A callback that can be made one-shot: Invoke with `clear` fires it and then forgets it, so a
// second Invoke finds nothing (the remote-configuration answer races its time-out this way).
template <class... T>
class ActionHandler {
public:
    ActionHandler() = default;
    explicit ActionHandler(std::function<void(T...)> complete) : Complete(std::move(complete)) {}

    void Invoke(T... values, bool clear) {
        auto callback = clear ? std::exchange(Complete, nullptr) : Complete;
        if (callback) callback(values...);
    }
    void Clear() { Complete = nullptr; }

    std::function<void(T...)> Complete;
};

}  // namespace Korvo
