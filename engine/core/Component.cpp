/*
 * Handles a component's enabling, tasks and delayed calls. `enabled` is the wanted state and
 * `enabledState` what the hooks were last told; SetEnabled brings them together while the object
 * is active. Tasks and delayed calls go to the scene's task runner with this component as their
 * owner, so it must be attached to an object first.
 */
#include "engine/core/Component.h"

#include <memory>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner->GetTransform(); }
const std::string& Component::Tag() const { return owner->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner->CompareTag(tag); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // On an inactive object only the wish is stored; GameObject::ActivateComponents acts on it
    // later.
    if (!owner || !owner->ActiveInHierarchy() || destroying) return;
    if (value && !enabledState) {
        if (!awoken) {
            // Set before the hook, so a nested enable inside Awake does not send Awake twice.
            awoken = true;
            HookAccess::Awake(*this);
        }
        // Awake may have disabled the component again, or already enabled it through a nested
        // call.
        if (enabled && !enabledState) owner->EnableComponent(*this);
    } else if (!value && enabledState) {
        owner->DisableComponent(*this);
    }
}

TaskHandle Component::StartTask(Task task) {
    if (!owner->ActiveInHierarchy()) {
        Log::Warning("[" + ShortTypeName(TypeName()) + "] 无法在未激活的对象上启动任务: " + owner->Name());
        return {};
    }
    return owner->GetScene().Tasks().Start(*this, std::move(task));
}

void Component::StopTask(TaskHandle& handle) {
    owner->GetScene().Tasks().Stop(handle);
    handle.Reset();
}

void Component::StopAllTasks() { owner->GetScene().Tasks().StopAllOwnedBy(*this); }

void Component::Invoke(std::string method, float seconds) {
    // The callback holds a Ref, so a component destroyed before the delay ends is skipped. The
    // name is copied before `method` is moved away.
    Ref<Component> self(this);
    std::string methodName = method;
    owner->GetScene().Tasks().Invoke(*this, std::move(method), seconds, [self, methodName] {
        if (Component* c = self.Get()) TypeRegistry::Instance().CallMethod(*c, methodName);
    });
}

void Component::CancelInvoke() { owner->GetScene().Tasks().CancelInvoke(*this); }
void Component::CancelInvoke(std::string_view method) { owner->GetScene().Tasks().CancelInvoke(*this, method); }
bool Component::IsInvoking(std::string_view method) const { return owner->GetScene().Tasks().IsInvoking(*this, method); }
bool Component::IsInvoking() const { return owner->GetScene().Tasks().IsInvoking(*this); }

std::string Component::TypeName() const {
    if (const auto* info = TypeRegistry::Instance().Find(typeid(*this))) return info->name;
    return DemangledTypeName(typeid(*this));
}

}  // namespace engine
