#pragma once

namespace engine {

class Collider;
struct Collision;

// The callbacks the engine sends to components. Game code overrides the ones it needs.
class ComponentHooks {
public:
    virtual ~ComponentHooks() = default;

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
};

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
};

}  // namespace engine
