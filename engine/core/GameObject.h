#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Scene;
class Transform;

// An object in the scene: a transform, a tag, a layer, active flags and components.
class GameObject : public Object {
public:
    ~GameObject() override;

    Transform& GetTransform() const { return *transform; }
    Scene& GetScene() const { return *scene; }

    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    // Kept when the scene is replaced.
    bool PersistsAcrossScenes() const { return persistent; }
    void SetPersistsAcrossScenes(bool value) { persistent = value; }

    template <class T, class... Args> T& AddComponent(Args&&... args);
    Component& AddComponent(std::unique_ptr<Component> component);
    // Adds a component by its registered type name; null (and an error) when unknown.
    Component* AddComponentByName(std::string_view typeName);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform);

    void UpdateActiveInHierarchy(bool parentActive);
    // Activation in two passes: flags for a whole subtree first, hooks after.
    void CollectActivation(bool parentActive, std::vector<GameObject*>& changed);
    static void SendActivation(const std::vector<GameObject*>& changed);
    void ActivateComponents();
    void DeactivateComponents();
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    template <class T, class F> bool VisitDepthFirst(bool includeInactive, F& visit) const;

    Scene* scene;
    Transform* transform = nullptr;  // also components[0]
    std::vector<std::unique_ptr<Component>> components;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool persistent = false;
    bool destroying = false;
    bool building = false;  // created for a template; hooks wait for ActivateTree
    std::size_t sceneSlot = 0;
};

}  // namespace engine

#include "engine/core/Transform.h"
