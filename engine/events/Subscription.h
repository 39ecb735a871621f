#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

using SubscriptionToken = std::uint64_t;  // 0 is never issued

// Tokens are unique across all events, so a token handed to the wrong event removes nothing.
inline SubscriptionToken NextSubscriptionToken() {
    static std::atomic<SubscriptionToken> next{1};
    return next++;
}

// What a scoped subscription needs of its event, without knowing the event's argument types.
class EventCore {
public:
    virtual ~EventCore() = default;
    virtual bool Unsubscribe(SubscriptionToken token) = 0;
};

// Unsubscribes its handler when destroyed or reset. It holds its event weakly, so it may
// outlive the event (static events die last, at exit).
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<EventCore> source, SubscriptionToken handle) : event(std::move(source)), token(handle) {}
    Subscription(Subscription&& other) noexcept
        : event(std::move(other.event)), token(std::exchange(other.token, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            event = std::move(other.event);
            token = std::exchange(other.token, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (token != 0)
            if (auto core = event.lock()) core->Unsubscribe(token);
        token = 0;
        event.reset();
    }
    bool Active() const { return token != 0 && !event.expired(); }
    SubscriptionToken Token() const { return token; }

private:
    std::weak_ptr<EventCore> event;
    SubscriptionToken token = 0;
};

}  // namespace engine
