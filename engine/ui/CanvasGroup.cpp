/*
 * Works out the opacity, interactability and hit-testing that canvas groups give an object.
 * EffectAt climbs from a transform to find which objects matter, then runs Combine on them from
 * the top down; Combine passes the effect through Apply for each enabled group.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

void CanvasGroup::SetAlpha(float value) { alpha = std::clamp(value, 0.0f, 1.0f); }

CanvasGroup::Effect CanvasGroup::Combine(const GameObject& object, const Effect& inherited) {
    Effect effect = inherited;
    for (const auto& c : object.Components()) {
        const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
        if (group && group->Enabled()) effect = group->Apply(effect);
    }
    return effect;
}

CanvasGroup::Effect CanvasGroup::Apply(Effect effect) const {
    // Drops all that came before: under an inherited alpha of 0.5, a group with 0.8 gives 0.4, or
    // 0.8 if it ignores its parents.
    if (ignoreParentGroups) effect = Effect{};
    effect.alpha *= alpha;
    effect.interactable = effect.interactable && interactable;
    effect.blocksRaycasts = effect.blocksRaycasts && blocksRaycasts;
    return effect;
}

CanvasGroup::Effect CanvasGroup::EffectAt(const Transform& transform) {
    std::vector<const GameObject*> chain;
    for (const Transform* t = &transform; t; t = t->Parent()) {
        chain.push_back(&t->GetGameObject());
        bool stops = false;
        for (const auto& c : t->GetGameObject().Components())
            if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->Enabled() && g->ignoreParentGroups) stops = true;
        // Objects higher up cannot matter, since the ignoring group resets the effect; its own
        // object is already in the chain.
        if (stops) break;
    }
    Effect effect;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) effect = Combine(**it, effect);
    return effect;
}

void CanvasGroup::Register(TypeRegistry& registry) {
    registry.Register<CanvasGroup>("engine::CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
