#pragma once
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace Tarrowin::Framework {

// One shared instance of a scene manager: found in the scene or created on demand, later
// duplicates destroy themselves. Subclasses that override Awake, OnDestroy or
// OnApplicationQuit call this base's version first.
template <class T>
class MonoSingleton : public engine::Component {
public:
    static T* Instance() {
        if (IsShuttingDown()) return nullptr;
        if (T* existing = instance.Get()) return existing;
        std::lock_guard lock(syncRoot);
        if (!instance) {
            if (T* found = FindFirstInstanceInScene()) Claim(*found);
        }
        if (!instance && autoCreateIfMissing && engine::Application::IsPlaying() && engine::Scene::Active()) {
            auto& go = engine::Scene::Active()->CreateGameObject(TypeShortName());
            T& created = go.template AddComponent<T>();  // registers itself in Awake
            if (!instance) Claim(created);
        }
        return instance.Get();
    }

    static bool IsInitialized() { return static_cast<bool>(instance); }

    // The registered instance, else the first one in the scene; registers and creates nothing.
    static bool TryGet(T*& out) {
        out = instance.Get();
        if (!out) out = FindFirstInstanceInScene();
        return out != nullptr;
    }
    static T* TryGet() {
        T* out = nullptr;
        TryGet(out);
        return out;
    }

    static T* FindFirstInstanceInScene() {
        engine::Scene* scene = engine::Scene::Active();
        return scene ? scene->FindObjectOfType<T>() : nullptr;
    }

    static bool AutoCreateIfMissing() { return autoCreateIfMissing; }
    static void SetAutoCreateIfMissing(bool value) { autoCreateIfMissing = value; }
    static bool PersistAcrossScenes() { return persistAcrossScenes; }
    static void SetPersistAcrossScenes(bool value) { persistAcrossScenes = value; }

protected:
    virtual void OnSingletonInit() {}

    void Awake() override { RegisterInstance(); }
    void OnApplicationQuit() override { MarkShuttingDown(); }
    void OnDestroy() override { ReleaseInstance(); }

    virtual void RegisterInstance() {
        if (IsShuttingDown()) return;
        std::lock_guard lock(syncRoot);
        T* self = static_cast<T*>(this);
        if (!instance) {
            Claim(*self);
        } else if (instance.Get() != self) {
            engine::Log::Warning("[MonoSingleton] 检测到重复实例：" + TypeShortName() + "，已自动销毁较晚创建的对象：" +
                                 GetGameObject().Name());
            engine::Destroy(&GetGameObject());
        } else {
            RunInitOnce();  // claimed by Instance before this component's own creation step
        }
    }

    virtual void MarkShuttingDown() {
        shuttingDown = true;
        shutdownSession = engine::Application::Session();
    }

    virtual void ReleaseInstance() {
        if (instance.Get() == static_cast<T*>(this)) instance.Reset();
    }

private:
    // Whichever path registers an instance first runs its init hook, exactly once: the managers
    // load saved state there, and skipping it would let a later save overwrite the player's data.
    static void Claim(T& component) {
        instance.Reset(&component);
        MonoSingleton& base = component;
        if (persistAcrossScenes && engine::Application::IsPlaying()) base.GetGameObject().SetPersistsAcrossScenes(true);
        base.RunInitOnce();
    }

    void RunInitOnce() {
        if (singletonInitDone) return;
        singletonInitDone = true;
        OnSingletonInit();
    }

    // Quitting is final for the running application; a new application (a new test) starts afresh.
    static bool IsShuttingDown() { return shuttingDown && shutdownSession == engine::Application::Session(); }

    static std::string TypeShortName() { return engine::ShortTypeName(engine::DemangledTypeName(typeid(T))); }

    static inline std::recursive_mutex syncRoot;
    static inline engine::Ref<T> instance;
    static inline bool shuttingDown = false;
    static inline std::uint64_t shutdownSession = 0;
    static inline bool autoCreateIfMissing = true;
    static inline bool persistAcrossScenes = false;

    bool singletonInitDone = false;
};

}  // namespace Tarrowin::Framework
