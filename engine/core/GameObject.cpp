/*
 * Owns an object's components and keeps its active state in line with its ancestors. SetActive
 * updates the flags down the subtree, then SendActivation runs the hooks on the objects that
 * changed. Hooks can add, disable or destroy things, so flags are set before a hook is called and
 * state is checked again after Awake.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

GameObject::GameObject(Scene& owner, std::string objectName, std::unique_ptr<Transform> t) : scene(&owner) {
    SetName(std::move(objectName));
    if (!t) {
        t = std::make_unique<Transform>();
        ComponentHooks::RecordFrameHooks(*t);
    }
    // The raw pointer is taken before `t` is moved into `components`, which owns the transform as
    // its first entry.
    transform = t.get();
    transform->owner = this;
    transform->SetName(Name());
    components.push_back(std::move(t));
    scene->RegisterComponent(*transform);
}

GameObject::~GameObject() = default;

// Takes ownership. On an active object Awake, and OnEnable if enabled, run before this returns; on
// an inactive one they wait for ActivateComponents.
Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    added.owner = this;
    added.SetName(Name());
    components.push_back(std::move(component));
    scene->RegisterComponent(added);
    if (activeInHierarchy) {
        added.awoken = true;
        HookAccess::Awake(added);
        // Awake may have destroyed the component, so IsAlive is tested before its fields are read.
        if (IsAlive(&added) && added.enabled && !added.enabledState && activeInHierarchy) EnableComponent(added);
    }
    return added;
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    // An unknown name and a registered type without a factory both give null, and so the same
    // error.
    std::unique_ptr<Component> component = info && info->createComponent ? info->createComponent() : nullptr;
    if (!component) {
        Log::Error("[GameObject] unknown component type: " + std::string(typeName));
        return nullptr;
    }
    return &AddComponent(std::move(component));
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) return;
    activeSelf = value;
    Transform* parent = transform->Parent();
    // A root counts as having an active parent.
    UpdateActiveInHierarchy(parent ? parent->GetGameObject().activeInHierarchy : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    // Flags first for the whole subtree, hooks after, so that an OnEnable sees its children
    // already active (and an OnDisable sees them already inactive).
    std::vector<GameObject*> changed;
    CollectActivation(parentActive, changed);
    SendActivation(changed);
}

void GameObject::CollectActivation(bool parentActive, std::vector<GameObject*>& changed) {
    const bool now = activeSelf && parentActive && !building;
    // Children depend on this object only through its own result, so an unchanged one ends the
    // descent. Turning off the parent of an object whose `activeSelf` is already false leaves that
    // object's subtree untouched.
    if (now == activeInHierarchy) return;
    activeInHierarchy = now;
    // Added before its children, so hooks run from parent to child.
    changed.push_back(this);
    for (Transform* child : transform->Children()) child->GetGameObject().CollectActivation(now, changed);
}

void GameObject::SendActivation(const std::vector<GameObject*>& changed) {
    // Held as Refs because a hook on one object may destroy another later in the list.
    std::vector<Ref<GameObject>> live(changed.begin(), changed.end());
    for (auto& ref : live) {
        GameObject* go = ref.Get();
        if (!go || go->destroying) continue;
        // Reads the flag as it is now, since an earlier hook may have switched the object again.
        if (go->activeInHierarchy) go->ActivateComponents();
        else go->DeactivateComponents();
    }
}

void GameObject::ActivateComponents() {
    // By index: an Awake may add components, which this loop then reaches too.
    for (std::size_t i = 0; i < components.size() && activeInHierarchy && !destroying; ++i) {
        Component& c = *components[i];
        if (c.destroying) continue;
        if (!c.awoken) {
            c.awoken = true;
            HookAccess::Awake(c);
        }
        // After Awake the slot is compared again, in case the list changed and the component no
        // longer sits there.
        if (i < components.size() && &c == components[i].get() && c.enabled && !c.enabledState && activeInHierarchy)
            EnableComponent(c);
    }
}

void GameObject::DeactivateComponents() {
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.enabledState) DisableComponent(c);
        // Deactivating an object stops the tasks of its components, as the usual engines do.
        scene->Tasks().StopAllOwnedBy(c);
    }
}

void GameObject::EnableComponent(Component& c) {
    // Set before the hook, so an OnEnable that disables its own component is seen as enabled and
    // gets its OnDisable.
    c.enabledState = true;
    HookAccess::OnEnable(c);
    // Start is queued for later and only until it has run, so enabling again afterwards does not
    // repeat it.
    if (!c.started) scene->QueueStart(c);
}

void GameObject::DisableComponent(Component& c) {
    // Cleared before the hook, so a nested disable inside OnDisable does not send it twice.
    c.enabledState = false;
    HookAccess::OnDisable(c);
}

}  // namespace engine
