#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Sends a UI event to the components of an object that implement its handler interface.
class ExecuteEvents {
public:
    // Calls `call(handler)` on every active, enabled component of `target` implementing H;
    // true when there was one.
    template <class H, class F> static bool Execute(GameObject* target, F&& call) {
        if (!IsAlive(target)) return false;
        std::vector<Ref<Component>> handlers;
        for (const auto& c : target->Components())
            if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) handlers.emplace_back(c.get());
        for (auto& ref : handlers)
            if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<H*>(c));
        return !handlers.empty();
    }

    // The first object from `start` upwards that handles H, or null.
    template <class H> static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* go = IsAlive(start) ? start : nullptr; go;
             go = go->GetTransform().Parent() ? &go->GetTransform().Parent()->GetGameObject() : nullptr)
            for (const auto& c : go->Components())
                if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return go;
        return nullptr;
    }

    // Sends to the first handler from `start` upwards; returns the object that took it.
    template <class H, class F> static GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
        GameObject* target = GetEventHandler<H>(start);
        if (target) Execute<H>(target, call);
        return target;
    }
};

}  // namespace engine
