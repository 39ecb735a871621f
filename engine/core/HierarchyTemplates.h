/*
 * Searches an object's components with dynamic_cast and extends that search down to children or up
 * to parents. VisitDepthFirst carries both child searches, and the visitor's return value decides
 * whether the walk goes on. Components marked as destroying are passed over. The Component
 * versions forward to the owning object, so a search gives the same result from either.
 */
#pragma once
// Member templates of GameObject and Component that walk the hierarchy. Included at the end of
// Transform.h, once GameObject, Component and Transform are all complete.

namespace engine {

template <class T, class... Args> T& GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // Must run while the static type is still T: once held as a Component, the object no longer
    // tells which hooks T overrides.
    ComponentHooks::RecordFrameHooks(*component);
    return static_cast<T&>(AddComponent(std::move(component)));
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying) found.push_back(t);
    return found;
}

// Returns false once the visitor has stopped the walk, and that false unwinds through every level
// of the recursion.
template <class T, class F> bool GameObject::VisitDepthFirst(bool includeInactive, F& visit) const {
    // An inactive object cuts off its whole subtree, yet returns true so that its siblings are
    // still visited.
    if (!includeInactive && !activeInHierarchy) return true;
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying)
            if (!visit(t)) return false;
    for (Transform* child : transform->Children())
        if (!child->GetGameObject().VisitDepthFirst<T>(includeInactive, visit)) return false;
    return true;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    // Returning false ends the walk at the first match.
    auto visit = [&](T* t) { found = t; return false; };
    VisitDepthFirst<T>(includeInactive, visit);
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    auto visit = [&](T* t) { found.push_back(t); return true; };
    VisitDepthFirst<T>(includeInactive, visit);
    return found;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    // Starts with this object itself. An inactive object is skipped but its parents are still
    // tried.
    for (const GameObject* go = this; go; go = go->transform->Parent() ? &go->transform->Parent()->GetGameObject() : nullptr)
        if (includeInactive || go->activeInHierarchy)
            if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine

namespace engine {

template <class T> T* Component::GetComponent() const { return owner->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return owner->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
