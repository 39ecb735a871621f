/*
 * Carries calls from the game to a pluggable host, and text messages from the host back to
 * components. A call takes the current host under the lock, then runs it unlocked through Guarded,
 * which turns an exception into an empty value. Messages wait in a queue that SendMessage fills
 * and DeliverMessages empties by object name and registered method. One mutex guards both the host
 * pointer and the queue.
 */
#include "engine/host/JavaBridge.h"

#include <deque>
#include <exception>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

struct HostMessage {
    std::string objectName;
    std::string method;
    std::string message;
};

struct BridgeState {
    std::mutex mutex;
    std::shared_ptr<JavaHost> host;
    bool toldNoHost = false;
    std::deque<HostMessage> messages;
};

BridgeState& State() {
    static BridgeState state;
    return state;
}

// Hands out a shared_ptr copy, so a host replaced by SetHost on another thread stays alive until
// the running call ends.
std::shared_ptr<JavaHost> CurrentHost(const std::string& call) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.host && !state.toldNoHost) {
        state.toldNoHost = true;
        Log::Warning("[JavaBridge] no Android host in this build: host calls are dropped (first: " + call + ")");
    }
    return state.host;
}

}  // namespace

void JavaBridge::SetHost(std::shared_ptr<JavaHost> host) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.host = std::move(host);
    // Lets the next call without a host warn again, also after SetHost(nullptr).
    state.toldNoHost = false;
}

bool JavaBridge::HasHost() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.host != nullptr;
}

namespace {

// A failing host call (a Java exception) is logged and answers none, whichever kind of call it was.
template <class Invoke>
JavaValue Guarded(const std::string& what, Invoke&& invoke) {
    try {
        // The empty value returned on failure looks the same as a host that answered nothing; the
        // As... readers turn either into their fallback.
        return invoke();
    } catch (const std::exception& e) {
        Log::Error("[JavaBridge] " + what + " failed: " + e.what());
    } catch (...) {
        Log::Error("[JavaBridge] " + what + " failed");
    }
    return {};
}

}  // namespace

JavaValue JavaBridge::CallActivity(const std::string& method, const std::vector<JavaValue>& args) {
    const std::string what = "activity." + method;
    auto host = CurrentHost(what);
    if (!host) return {};
    return Guarded(what, [&] { return host->CallActivity(method, args); });
}

JavaValue JavaBridge::CallSingleton(const std::string& className, const std::string& method,
                                    const std::vector<JavaValue>& args) {
    const std::string what = className + "." + method;
    auto host = CurrentHost(what);
    if (!host) return {};
    return Guarded(what, [&] { return host->CallSingleton(className, method, args); });
}

JavaValue JavaBridge::CallStatic(const std::string& className, const std::string& method,
                                 const std::vector<JavaValue>& args) {
    const std::string what = "static " + className + "." + method;
    auto host = CurrentHost(what);
    if (!host) return {};
    return Guarded(what, [&] { return host->CallStatic(className, method, args); });
}

std::string JavaBridge::AsString(const JavaValue& value, const std::string& fallback) {
    const auto* s = std::get_if<std::string>(&value);
    return s ? *s : fallback;
}

int JavaBridge::AsInt(const JavaValue& value, int fallback) {
    const auto* i = std::get_if<int>(&value);
    return i ? *i : fallback;
}

// Widens an int as well, so an int 7 reads as 7. The other readers take their exact type alone:
// AsInt of a 64-bit 7, or AsFloat of an int 3, gives the fallback.
std::int64_t JavaBridge::AsLong(const JavaValue& value, std::int64_t fallback) {
    if (const auto* l = std::get_if<std::int64_t>(&value)) return *l;
    if (const auto* i = std::get_if<int>(&value)) return *i;
    return fallback;
}

float JavaBridge::AsFloat(const JavaValue& value, float fallback) {
    const auto* f = std::get_if<float>(&value);
    return f ? *f : fallback;
}

bool JavaBridge::AsBool(const JavaValue& value, bool fallback) {
    const auto* b = std::get_if<bool>(&value);
    return b ? *b : fallback;
}

void JavaBridge::SendMessage(std::string objectName, std::string method, std::string message) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.messages.push_back({std::move(objectName), std::move(method), std::move(message)});
}

void JavaBridge::DeliverMessages(Scene& scene) {
    std::shared_ptr<JavaHost> host;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        host = state.host;
    }
    // Polling comes before the swap, so what the host sends here still goes out in this frame.
    // SendMessage locks the same non-recursive mutex, which would deadlock if it were held here.
    if (host) host->Poll();  // outside the lock: the host sends its due messages from here
    std::deque<HostMessage> batch;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        batch.swap(state.messages);  // messages sent while delivering wait for the next frame
    }
    const TypeRegistry& registry = TypeRegistry::Instance();
    for (const HostMessage& m : batch) {
        GameObject* target = scene.Find(m.objectName);
        // A message without a target or a receiver is logged and dropped; the rest of the batch
        // still goes out.
        if (!target) {
            Log::Error("[JavaBridge] host message " + m.method + " for a missing scene object \"" + m.objectName + "\"");
            continue;
        }
        // Receivers are gathered before the first one is called, because a handler may change the
        // object's components while a loop over them would still be running.
        std::vector<Ref<Component>> receivers;
        for (const auto& c : target->Components())
            if (registry.HasMethod(*c, m.method)) receivers.emplace_back(c.get());
        if (receivers.empty()) {
            Log::Error("[JavaBridge] host message " + m.method + " has no receiver on \"" + m.objectName + "\"");
            continue;
        }
        // Each Ref is read again at its turn, and one that yields null by then is skipped.
        for (auto& r : receivers)
            if (Component* c = r.Get()) registry.CallMethod(*c, m.method, MethodArg{m.message});
    }
}

// Leaves out the batch being delivered, which the swap has already taken from the queue.
// ClearMessages does not stop that batch either.
std::size_t JavaBridge::PendingMessageCount() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.messages.size();
}

void JavaBridge::ClearMessages() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.messages.clear();
}

}  // namespace engine
