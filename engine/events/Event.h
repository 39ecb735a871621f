#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/events/Subscription.h"

namespace engine {

// A multicast event, main thread only:
//
//     static inline engine::Event<int> OnCoinsChanged;
//     auto token = OnCoinsChanged.Subscribe([](int coins) { ... });
//     OnCoinsChanged(250);
//     OnCoinsChanged.Unsubscribe(token);
//
// A raise calls the handlers subscribed when it began, in subscription order. A handler may
// subscribe, unsubscribe or clear during a raise: one added then waits for the next raise, and
// one removed then is not called, even if its turn in this raise has not come yet (a removed
// handler is never called after Unsubscribe returns).
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // An empty handler is ignored and gets token 0.
    SubscriptionToken Subscribe(Handler handler) {
        if (!handler) return 0;
        auto slot = std::make_shared<Slot>(Slot{NextSubscriptionToken(), std::move(handler), true});
        core->slots.push_back(slot);
        return slot->token;
    }
    // The same, unsubscribed when the returned object is destroyed.
    [[nodiscard]] Subscription SubscribeScoped(Handler handler) {
        const SubscriptionToken token = Subscribe(std::move(handler));
        return token ? Subscription(core, token) : Subscription();
    }
    // False when the token is not (or no longer) subscribed here.
    bool Unsubscribe(SubscriptionToken token) { return core->Unsubscribe(token); }
    void Clear() {
        for (auto& slot : core->slots) slot->live = false;
        core->slots.clear();
    }
    std::size_t Count() const { return core->slots.size(); }

    void Raise(Args... args) const {
        if (core->slots.empty()) return;
        // The snapshot also keeps each handler alive while it runs, should it unsubscribe itself.
        const std::vector<std::shared_ptr<Slot>> snapshot = core->slots;
        for (const auto& slot : snapshot)
            if (slot->live) slot->handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Slot {
        SubscriptionToken token;
        Handler handler;
        bool live;
    };
    struct Core : EventCore {
        std::vector<std::shared_ptr<Slot>> slots;
        bool Unsubscribe(SubscriptionToken token) override {
            for (auto it = slots.begin(); it != slots.end(); ++it)
                if ((*it)->token == token) {
                    (*it)->live = false;
                    slots.erase(it);
                    return true;
                }
            return false;
        }
    };

    std::shared_ptr<Core> core;
};

}  // namespace engine
