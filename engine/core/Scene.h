#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine {

// Owns the objects of the loaded scene and drives their per-frame hooks.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene game code runs in (the application's). Null outside a running application.
    static Scene* Active();
    static void SetActive(Scene* scene);

    // A new object, active, at the root or under `parent`; its lifecycle starts at once.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // Builds an object without sending lifecycle hooks; ActivateTree sends them once the
    // whole tree exists, so that Awake can find its children (template instantiation).
    GameObject& CreateGameObjectDeferred(std::string name, Transform* parent = nullptr,
                                         std::unique_ptr<Transform> transform = nullptr);
    void ActivateTree(GameObject& root);
    // Several trees at once, as a scene load does: every object is active before the first
    // Awake, so that managers find each other whichever root holds them.
    void ActivateTrees(const std::vector<GameObject*>& roots);

    // Destroy at the end of the frame; DestroyImmediate now (tests and tools).
    static void Destroy(Object* object);
    static void Destroy(Object* object, float delaySeconds);
    static void DestroyImmediate(Object* object);

    const std::vector<Transform*>& RootTransforms() const { return roots; }
    std::size_t ObjectCount() const;

    // Changes whenever a component or an object enters or leaves the scene, an object moves in
    // the hierarchy or the component list is compacted: what was found by walking the scene or
    // its component list holds until it changes. Never the same in two scenes.
    std::uint64_t StructureVersion() const { return structureVersion; }
    // Changes only when AllComponents() does (a component added or removed, the list compacted),
    // not when objects move in the hierarchy: what indexes that list holds until it changes.
    std::uint64_t ComponentListVersion() const { return componentListVersion; }

    // In hierarchy order (depth first, parents before children), as GetComponentsInChildren
    // from each root. The walk is remembered per type until the structure changes, so that
    // what looks for the same objects every frame does not walk the whole scene each time.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Active objects only, as the usual engines do.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

    // Frame phases, called by the application's loop.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void RunDelayedDestroys(double now);
    void FlushDestroys();
    void SendApplicationQuit();
    void SendApplicationPause(bool paused);
    // Destroys every object (all hooks sent), as when the scene is unloaded.
    void Clear(bool keepPersistent = false);

    TaskScheduler& Tasks() { return tasks; }

    // Every component in creation order (null slots for removed ones until the next flush).
    const std::vector<Component*>& AllComponents() const { return components; }

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    void QueueStart(Component& component);
    void DestroyNow(Object* object);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Compact();
    void StructureChanged();
    void ComponentListChanged();
    void ListFrameHooks(Component& component);
    template <void (*call)(ComponentHooks&)> void RunFrameHook(const std::vector<std::size_t>& slots);

    // A component of a looked-for type: `object` is the component cast to that type.
    struct Found {
        void* object;
        const Component* component;
    };
    using Caster = void* (*)(Component&);
    // Every component `cast` accepts, in hierarchy order, inactive ones included.
    const std::vector<Found>& AllOfType(const std::type_info& type, Caster cast) const;
    // Null unless that list is up to date.
    const std::vector<Found>* KnownOfType(const std::type_info& type) const;
    // Whether a walk that stops at inactive objects reaches this one.
    static bool ReachedWhenActiveOnly(const Component& component);

    TaskScheduler tasks;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<Transform*> roots;
    std::vector<Component*> components;
    // The slots in `components` of those whose type overrides Update, FixedUpdate, LateUpdate, in
    // slot order: the frame loops visit these instead of every component.
    std::vector<std::size_t> frameHookSlots[3];
    std::vector<Ref<Component>> pendingStarts;
    std::vector<Ref<Object>> pendingDestroys;
    struct DelayedDestroy {
        Ref<Object> target;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys;
    bool componentsHaveHoles = false;
    std::uint64_t structureVersion = 0;
    std::uint64_t componentListVersion = 0;
    struct TypeWalk {
        std::uint64_t version = 0;
        std::vector<Found> found;
        // What the cast gave for each kind of component (its number in `kinds`) met so far: the
        // offset from the component to the looked-for type, or none. A concrete type casts the
        // same way every time, so a walk after a structure change casts each kind once, not each
        // component.
        struct Cast {
            bool known = false;
            bool matches = false;
            std::ptrdiff_t offset = 0;
        };
        std::vector<Cast> casts;
    };
    mutable std::unordered_map<const std::type_info*, TypeWalk> typeWalks;
    // A small number for each concrete component type, given when its first component joins.
    std::unordered_map<const std::type_info*, std::uint32_t> kinds;
};

template <class T> T* Scene::FindObjectOfType(bool includeInactive) const {
    if (const std::vector<Found>* known = KnownOfType(typeid(T))) {
        for (const Found& f : *known)
            if (includeInactive || ReachedWhenActiveOnly(*f.component)) return static_cast<T*>(f.object);
        return nullptr;
    }
    // The first match ends this walk early, so it is not worth remembering.
    for (Transform* root : roots)
        if (T* found = root->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T> std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const Found& f : AllOfType(typeid(T), [](Component& c) -> void* { return dynamic_cast<T*>(&c); }))
        if (includeInactive || ReachedWhenActiveOnly(*f.component)) found.push_back(static_cast<T*>(f.object));
    return found;
}

}  // namespace engine

namespace engine {
inline void Destroy(Object* object) { Scene::Destroy(object); }
inline void Destroy(Object* object, float delaySeconds) { Scene::Destroy(object, delaySeconds); }
inline void DestroyImmediate(Object* object) { Scene::DestroyImmediate(object); }
}  // namespace engine
