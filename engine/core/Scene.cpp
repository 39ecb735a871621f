/*
 * Creates, runs, searches and destroys the objects of a scene. One array owns the objects, while
 * the roots and child lists give the hierarchy order. Components are also listed by slot, and
 * three slot lists tell the frame loops which ones to visit. Removing a component leaves a null
 * slot until Compact closes the gap, so slots hold still while a loop runs. Structural changes
 * take a new version number, which remembered type searches are checked against. Destroy only
 * queues; FlushDestroys does the work.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
Scene* activeScene = nullptr;
// Shared by every scene, so that a version names one state of one scene.
std::uint64_t lastStructureVersion = 0;
}  // namespace

Scene* Scene::Active() { return activeScene; }
void Scene::SetActive(Scene* scene) { activeScene = scene; }

// Takes a first version above 0, so a new TypeWalk, which starts at version 0, is never mistaken
// for an up-to-date one.
Scene::Scene() { ComponentListChanged(); }

void Scene::StructureChanged() { structureVersion = ++lastStructureVersion; }

// Moves both versions to the same number. From 5 and 5, adding a component gives 6 and 6; a later
// change of hierarchy alone gives 7 and 6.
void Scene::ComponentListChanged() {
    StructureChanged();
    componentListVersion = structureVersion;
}

Scene::~Scene() {
    // Runs while this scene can still be the active one, so hooks sent during teardown can reach
    // it through Active().
    Clear();
    if (activeScene == this) activeScene = nullptr;
}

std::size_t Scene::ObjectCount() const { return objects.size(); }

GameObject& Scene::CreateGameObjectDeferred(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), std::move(transform)));
    GameObject& go = *object;
    go.building = true;
    go.sceneSlot = objects.size();
    objects.push_back(std::move(object));
    go.transform->parent = parent;
    (parent ? parent->children : roots).push_back(go.transform);
    StructureChanged();
    return go;
}

void Scene::ActivateTree(GameObject& root) { ActivateTrees({&root}); }

// Clears the building mark on all trees, then sets the active flags of all trees, and only then
// sends hooks. Doing one tree at a time would let an Awake in the first see the second still
// inactive.
void Scene::ActivateTrees(const std::vector<GameObject*>& trees) {
    struct Unmark {
        void operator()(GameObject& go) const {
            go.building = false;
            for (Transform* child : go.GetTransform().Children()) (*this)(child->GetGameObject());
        }
    };
    for (GameObject* root : trees) Unmark{}(*root);
    std::vector<GameObject*> changed;
    for (GameObject* root : trees) {
        Transform* parent = root->GetTransform().Parent();
        root->CollectActivation(parent ? parent->GetGameObject().ActiveInHierarchy() : true, changed);
    }
    GameObject::SendActivation(changed);
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    GameObject& go = CreateGameObjectDeferred(std::move(name), parent);
    ActivateTree(go);
    return go;
}

void Scene::RegisterComponent(Component& component) {
    component.sceneSlot = components.size();
    // The number of kinds known so far becomes the number of a new one: the first type gets 0, the
    // second 1. A type already present keeps its number.
    component.sceneKind = kinds.try_emplace(&typeid(component), static_cast<std::uint32_t>(kinds.size())).first->second;
    components.push_back(&component);
    ListFrameHooks(component);
    ComponentListChanged();
}

// Callers pass components in rising slot order, which keeps each list sorted; RunFrameHook relies
// on that.
void Scene::ListFrameHooks(Component& component) {
    if (HookAccess::Has(component, kUpdateHook)) frameHookSlots[0].push_back(component.sceneSlot);
    if (HookAccess::Has(component, kFixedUpdateHook)) frameHookSlots[1].push_back(component.sceneSlot);
    if (HookAccess::Has(component, kLateUpdateHook)) frameHookSlots[2].push_back(component.sceneSlot);
}

// Empties the slot instead of erasing it, since erasing would shift later components under a
// running loop and make their stored slots wrong.
void Scene::UnregisterComponent(Component& component) {
    if (component.sceneSlot < components.size() && components[component.sceneSlot] == &component) {
        components[component.sceneSlot] = nullptr;
        componentsHaveHoles = true;
    }
    ComponentListChanged();
}

// The two flags keep a component from being queued twice or started again, however often it is
// enabled.
void Scene::QueueStart(Component& component) {
    if (component.startQueued || component.started) return;
    component.startQueued = true;
    pendingStarts.emplace_back(&component);
}

// Works on a moved-out batch because a Start hook may queue more components. Those land in the
// emptied list and are started by the next round of the same call.
void Scene::RunStarts() {
    while (!pendingStarts.empty()) {
        auto batch = std::move(pendingStarts);
        pendingStarts.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even when the start is then skipped, so that QueueStart accepts the
            // component again later.
            c->startQueued = false;
            // A component disabled since it was queued starts when it is next enabled.
            if (c->started || !c->enabledState || c->destroying) continue;
            // Set before the call, so that a component re-enabled from within its own Start is not
            // queued again.
            c->started = true;
            HookAccess::Start(*c);
        }
    }
}

// Components added by a hook wait for the next frame; removed ones leave a hole, skipped.
template <void (*call)(ComponentHooks&)> void Scene::RunFrameHook(const std::vector<std::size_t>& slots) {
    // Taken before any hook runs: with 10 components at the start, one added by a hook gets slot
    // 10 or above and is left out.
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const std::size_t slot = slots[i];
        // Slots are in rising order, so the ones that follow are new as well.
        if (slot >= count) break;
        Component* c = components[slot];
        if (c && c->enabledState && c->started) call(*c);
    }
}

void Scene::RunFixedUpdate() { RunFrameHook<&HookAccess::FixedUpdate>(frameHookSlots[1]); }
void Scene::RunUpdate() { RunFrameHook<&HookAccess::Update>(frameHookSlots[0]); }
void Scene::RunLateUpdate() { RunFrameHook<&HookAccess::LateUpdate>(frameHookSlots[2]); }

// Queues the object with the scene it belongs to, which need not be the active one. A component
// without an owner is ignored.
void Scene::Destroy(Object* object) {
    if (!IsAlive(object)) return;
    Scene* scene = nullptr;
    if (auto* go = dynamic_cast<GameObject*>(object)) scene = go->scene;
    else if (auto* c = dynamic_cast<Component*>(object); c && c->owner) scene = c->owner->scene;
    if (!scene) return;
    scene->pendingDestroys.emplace_back(object);
}

// A delay of zero or less is an ordinary Destroy. Otherwise the due time is fixed now: 2 seconds
// asked for at time 10 falls due at 12.
void Scene::Destroy(Object* object, float delaySeconds) {
    if (delaySeconds <= 0.0f) return Destroy(object);
    if (!IsAlive(object)) return;
    Scene* scene = nullptr;
    if (auto* go = dynamic_cast<GameObject*>(object)) scene = go->scene;
    else if (auto* c = dynamic_cast<Component*>(object); c && c->owner) scene = c->owner->scene;
    if (scene) scene->delayedDestroys.push_back({Ref<Object>(object), Time::TimeAsDouble() + delaySeconds});
}

void Scene::DestroyImmediate(Object* object) {
    if (!IsAlive(object)) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) go->scene->DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(object); c && c->owner) c->owner->scene->DestroyNow(c);
}

// Hands due targets to the pending queue; FlushDestroys still has to run. The emptied Ref marks
// the entry for removal, which also sweeps out entries whose target died earlier.
void Scene::RunDelayedDestroys(double now) {
    for (auto& d : delayedDestroys)
        if (d.target && d.at <= now) {
            pendingDestroys.push_back(d.target);
            d.target.Reset();
        }
    std::erase_if(delayedDestroys, [](const DelayedDestroy& d) { return !d.target; });
}

// Repeats until the queue stays empty, so whatever an OnDestroy hook queues goes in the same
// flush. An object queued twice is destroyed once, because its second Ref is empty by then.
void Scene::FlushDestroys() {
    while (!pendingDestroys.empty()) {
        auto batch = std::move(pendingDestroys);
        pendingDestroys.clear();
        for (auto& ref : batch)
            if (Object* o = ref.Get()) DestroyNow(o);
    }
    Compact();
}

void Scene::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) DestroyObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(object)) DestroyComponentNow(*c);
}

void Scene::DestroyComponentNow(Component& c) {
    if (c.destroying) return;
    GameObject& go = *c.owner;
    if (&c == go.transform && !go.destroying) {
        Log::Error("[Scene] a Transform cannot be destroyed on its own; destroy its GameObject: " + go.Name());
        return;
    }
    c.destroying = true;
    // Drops remembered searches before the hooks run, so a search made from OnDisable or OnDestroy
    // no longer finds this component.
    StructureChanged();
    if (c.enabledState) go.DisableComponent(c);
    // OnDestroy goes only to components that had their Awake.
    if (c.awoken) HookAccess::OnDestroy(c);
    tasks.StopAllOwnedBy(c);
    tasks.CancelInvoke(c);
    UnregisterComponent(c);
    auto it = std::find_if(go.components.begin(), go.components.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != go.components.end()) go.components.erase(it);  // frees the component
}

// Tears down a subtree in stages: mark all objects, disable all components, send every OnDestroy,
// then free. Hooks can therefore still reach the other objects of the subtree, as none is freed
// before the last hook has returned.
void Scene::DestroyObjectNow(GameObject& root) {
    if (root.destroying) return;
    // Every object of the subtree, parents before children.
    std::vector<GameObject*> tree;
    struct Collect {
        std::vector<GameObject*>& out;
        void operator()(GameObject& go) const {
            out.push_back(&go);
            for (Transform* child : go.GetTransform().Children()) (*this)(child->GetGameObject());
        }
    };
    Collect{tree}(root);
    for (GameObject* go : tree) go->destroying = true;

    for (GameObject* go : tree)
        for (std::size_t i = 0; i < go->components.size(); ++i)
            if (Component* c = go->components[i].get(); c->enabledState) go->DisableComponent(*c);
    for (GameObject* go : tree)
        for (std::size_t i = 0; i < go->components.size(); ++i) {
            Component* c = go->components[i].get();
            c->destroying = true;
            // Repeated for each component, because a hook may have searched in between and
            // remembered a list that still holds this one.
            StructureChanged();
            if (c->awoken) HookAccess::OnDestroy(*c);
            tasks.StopAllOwnedBy(*c);
            tasks.CancelInvoke(*c);
        }

    root.transform->DetachFromParent();
    // Children first, so that nothing points at a freed parent.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* go = *it;
        for (auto& c : go->components) UnregisterComponent(*c);
        go->components.clear();
        const std::size_t slot = go->sceneSlot;
        if (slot < objects.size() && objects[slot].get() == go) {
            // Removes in constant time by filling the gap with the last object. Removing A from A,
            // B, C gives C, B, and C's stored slot becomes 0. The order of objects is therefore
            // not the creation order.
            std::swap(objects[slot], objects.back());
            objects[slot]->sceneSlot = slot;
            objects.pop_back();  // frees the object
        }
    }
}

// Slides live components down over the holes, keeping their order: A, null, B becomes A, B, and
// B's slot goes from 2 to 1.
void Scene::Compact() {
    if (!componentsHaveHoles) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!components[i]) continue;
        components[i]->sceneSlot = out;
        components[out++] = components[i];
    }
    components.resize(out);
    componentsHaveHoles = false;
    // The hook lists hold the old slot numbers, so they are rebuilt from the closed-up list.
    for (auto& slots : frameHookSlots) slots.clear();
    for (Component* c : components) ListFrameHooks(*c);
    ComponentListChanged();
}

void Scene::SendApplicationQuit() {
    for (std::size_t i = 0; i < components.size(); ++i)
        if (Component* c = components[i]) HookAccess::OnApplicationQuit(*c);
}

void Scene::SendApplicationPause(bool paused) {
    for (std::size_t i = 0; i < components.size(); ++i)
        if (Component* c = components[i]; c && c->enabledState) HookAccess::OnApplicationPause(*c, paused);
}

void Scene::Clear(bool keepPersistent) {
    // Gathered as Refs first: destroying a root changes the list of roots, and its hooks may
    // destroy another root before its turn.
    std::vector<Ref<GameObject>> doomed;
    for (Transform* root : roots)
        if (!keepPersistent || !root->GetGameObject().PersistsAcrossScenes()) doomed.emplace_back(&root->GetGameObject());
    for (auto& ref : doomed)
        if (GameObject* go = ref.Get()) DestroyObjectNow(*go);
    pendingDestroys.clear();
    delayedDestroys.clear();
    Compact();
}

}  // namespace engine

namespace engine {
namespace {

template <class Match>
void CollectObjects(const std::vector<Transform*>& roots, bool firstOnly, std::vector<GameObject*>& out, Match&& match) {
    // Roots and children are pushed in reverse so that the first one is popped first, giving
    // parents before children and siblings in order.
    std::vector<Transform*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject& go = t->GetGameObject();
        // Skips the children too, as they are never pushed.
        if (!go.ActiveInHierarchy()) continue;
        if (match(go)) {
            out.push_back(&go);
            if (firstOnly) return;
        }
        const auto& kids = t->Children();
        stack.insert(stack.end(), kids.rbegin(), kids.rend());
    }
}

}  // namespace

GameObject* Scene::Find(std::string_view name) const {
    std::vector<GameObject*> found;
    CollectObjects(roots, true, found, [&](const GameObject& go) { return go.Name() == name; });
    return found.empty() ? nullptr : found.front();
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    CollectObjects(roots, true, found, [&](const GameObject& go) { return go.CompareTag(tag); });
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    CollectObjects(roots, false, found, [&](const GameObject& go) { return go.CompareTag(tag); });
    return found;
}

// Rebuilds the list for a type only when the structure version has moved on. The returned
// reference is to the stored list, which a later rebuild overwrites.
const std::vector<Scene::Found>& Scene::AllOfType(const std::type_info& type, Caster cast) const {
    TypeWalk& walk = typeWalks[&type];
    if (walk.version == structureVersion) return walk.found;
    walk.found.clear();
    // Kinds keep their numbers, so earlier cast results stay valid and only the new entries start
    // as unknown.
    walk.casts.resize(kinds.size());
    std::vector<Transform*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        for (const auto& c : t->GetGameObject().components) {
            if (c->destroying) continue;
            TypeWalk::Cast& kind = walk.casts[c->sceneKind];
            if (!kind.known) {
                void* object = cast(*c);
                // Stores the distance in bytes from the component to its looked-for part. If that
                // part starts 16 bytes in, 16 is added to the address of each component of this
                // kind, with no further dynamic_cast.
                kind = {true, object != nullptr, object ? static_cast<char*>(object) - reinterpret_cast<char*>(c.get()) : 0};
            }
            if (kind.matches) walk.found.push_back({reinterpret_cast<char*>(c.get()) + kind.offset, c.get()});
        }
        const auto& kids = t->Children();
        stack.insert(stack.end(), kids.rbegin(), kids.rend());
    }
    walk.version = structureVersion;
    return walk.found;
}

// Never walks the scene itself; on null, FindObjectOfType does its own walk, which stops at the
// first match.
const std::vector<Scene::Found>* Scene::KnownOfType(const std::type_info& type) const {
    const auto it = typeWalks.find(&type);
    return it != typeWalks.end() && it->second.version == structureVersion ? &it->second.found : nullptr;
}

// Checks every ancestor as well, to match VisitDepthFirst, which stops at any inactive object on
// the way down.
bool Scene::ReachedWhenActiveOnly(const Component& component) {
    for (const Transform* t = &component.GetTransform(); t; t = t->Parent())
        if (!t->GetGameObject().ActiveInHierarchy()) return false;
    return true;
}

}  // namespace engine
