#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Hooks.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/tasks/Task.h"

namespace engine {

class GameObject;
class Transform;

// A behaviour attached to a GameObject. The engine calls its hooks in the usual order:
// Awake and OnEnable when it becomes active, Start before its first Update, OnDisable and
// OnDestroy on the way out.
class Component : public Object, public ComponentHooks {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *owner; }
    Transform& GetTransform() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const { return enabledState; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Tasks run on this component and die with it.
    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle& handle);
    void StopAllTasks();

    // A method registered by name, called after `seconds` of scaled time.
    void Invoke(std::string method, float seconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    // The registered type name of this component (for example "Tarrowin::Managers::LevelManager").
    std::string TypeName() const;

    // Adds what a scene dump should show of this component (a text, a button's state) to its
    // entry, which already holds "type".
    virtual void DescribeForDump(nlohmann::json& /*entry*/) const {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool enabledState = false;  // OnEnable was the last of OnEnable/OnDisable sent
    bool started = false;
    bool destroying = false;
    bool startQueued = false;
    std::size_t sceneSlot = 0;
    std::uint32_t sceneKind = 0;  // its concrete type's number in its scene
};

}  // namespace engine

#include "engine/core/GameObject.h"
