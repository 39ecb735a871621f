#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// The listener list of a UI control (a button's onClick, a toggle's onValueChanged). A
// listener added as an object and a member function can be removed the same way, so that
// "remove, then add" never doubles it; a listener added as a function is removed by the token
// AddListener returned. A listener whose object has been destroyed is skipped.
template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    int AddListener(Handler handler) { return Add({}, nullptr, std::move(handler)); }

    template <class T> int AddListener(T* target, void (T::*method)(Args...)) {
        if constexpr (std::is_base_of_v<Object, T>) {
            Ref<T> ref(target);
            return Add(KeyOf(method), target, [ref, method](Args... args) {
                if (T* t = ref.Get()) (t->*method)(args...);
            });
        } else {
            return Add(KeyOf(method), target, [target, method](Args... args) { (target->*method)(args...); });
        }
    }

    void RemoveListener(int token) {
        RemoveIf([&](const Listener& l) { return l.token == token; });
    }
    template <class T> void RemoveListener(T* target, void (T::*method)(Args...)) {
        const std::string key = KeyOf(method);
        RemoveIf([&](const Listener& l) { return l.target == target && l.method == key; });
    }
    void RemoveAllListeners() {
        RemoveIf([](const Listener&) { return true; });
    }
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    // Calls the listeners there were when the call began; one removed meanwhile is skipped,
    // one added meanwhile waits for the next call.
    void Invoke(Args... args) const {
        const auto snapshot = listeners;
        for (const auto& l : snapshot)
            if (l->alive) l->handler(args...);
    }

private:
    struct Listener {
        int token;
        std::string method;  // the member function's bytes; empty for plain functions
        const void* target;
        Handler handler;
        bool alive = true;
    };
    template <class P> void RemoveIf(P&& matches) {
        std::erase_if(listeners, [&](const std::shared_ptr<Listener>& l) {
            if (!matches(*l)) return false;
            l->alive = false;
            return true;
        });
    }
    template <class M> static std::string KeyOf(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }
    int Add(std::string method, const void* target, Handler handler) {
        listeners.push_back(std::make_shared<Listener>(Listener{++lastToken, std::move(method), target, std::move(handler)}));
        return lastToken;
    }

    std::vector<std::shared_ptr<Listener>> listeners;
    int lastToken = 0;
};

}  // namespace engine
