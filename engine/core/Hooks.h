#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

class Collider;
struct Collision;

// The callbacks the engine sends to components. Game code overrides the ones it needs.
class ComponentHooks {
public:
    virtual ~ComponentHooks() = default;

    // Records which per-frame hooks `T`, the new object's own type, overrides; the code that
    // makes components calls it.
    template <class T> static void RecordFrameHooks(T& component);

protected:
    friend struct HookAccess;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

private:
    // The per-frame hooks this object's type overrides (`FrameHook` bits); all of them unless the
    // code that made it knew its type. The frame loops skip the others: most components (every
    // transform, collider, body) have none, and calling empty hooks was most of those loops.
    std::uint8_t frameHooks = 0xff;
};

enum FrameHook : std::uint8_t { kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4 };

// Engine modules (physics, animation, UI) deliver callbacks through this door.
struct HookAccess {
    static void Awake(ComponentHooks& c) { c.Awake(); }
    static void OnEnable(ComponentHooks& c) { c.OnEnable(); }
    static void Start(ComponentHooks& c) { c.Start(); }
    static void Update(ComponentHooks& c) { c.Update(); }
    static void FixedUpdate(ComponentHooks& c) { c.FixedUpdate(); }
    static void LateUpdate(ComponentHooks& c) { c.LateUpdate(); }
    static void OnDisable(ComponentHooks& c) { c.OnDisable(); }
    static void OnDestroy(ComponentHooks& c) { c.OnDestroy(); }
    static void OnApplicationQuit(ComponentHooks& c) { c.OnApplicationQuit(); }
    static void OnApplicationPause(ComponentHooks& c, bool paused) { c.OnApplicationPause(paused); }
    static void OnCollisionEnter(ComponentHooks& c, const Collision& k) { c.OnCollisionEnter(k); }
    static void OnCollisionStay(ComponentHooks& c, const Collision& k) { c.OnCollisionStay(k); }
    static void OnCollisionExit(ComponentHooks& c, const Collision& k) { c.OnCollisionExit(k); }
    static void OnTriggerEnter(ComponentHooks& c, Collider& o) { c.OnTriggerEnter(o); }
    static void OnTriggerStay(ComponentHooks& c, Collider& o) { c.OnTriggerStay(o); }
    static void OnTriggerExit(ComponentHooks& c, Collider& o) { c.OnTriggerExit(o); }

    static bool Has(const ComponentHooks& c, FrameHook hook) { return (c.frameHooks & hook) != 0; }

    // A hook found only as the empty one declared above is not overridden; one that `T` hides or
    // makes private counts as overridden, which costs a call and nothing else.
    using Hook = void (ComponentHooks::*)();
    template <class T> static constexpr bool InheritsUpdate = requires { requires std::is_same_v<decltype(&T::Update), Hook>; };
    template <class T> static constexpr bool InheritsFixedUpdate = requires {
        requires std::is_same_v<decltype(&T::FixedUpdate), Hook>;
    };
    template <class T> static constexpr bool InheritsLateUpdate = requires {
        requires std::is_same_v<decltype(&T::LateUpdate), Hook>;
    };
    template <class T> static constexpr std::uint8_t FrameHooksOf() {
        return static_cast<std::uint8_t>((InheritsUpdate<T> ? 0 : kUpdateHook) | (InheritsFixedUpdate<T> ? 0 : kFixedUpdateHook) |
                                         (InheritsLateUpdate<T> ? 0 : kLateUpdateHook));
    }
};

template <class T> void ComponentHooks::RecordFrameHooks(T& component) {
    static_assert(std::is_base_of_v<ComponentHooks, T>);
    component.ComponentHooks::frameHooks = HookAccess::FrameHooksOf<T>();
}

}  // namespace engine
