#pragma once
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

// Opacity, interactability and hit-testing for a whole subtree. Groups multiply down the tree
// (alpha) and combine by "and" (interactable, blocksRaycasts) until a group that ignores its
// parents. A disabled group has no effect. An alpha of 0 still blocks touches, as it should for
// a panel that is fading in; blocksRaycasts false lets them through.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups = value; }

    // What the groups on `transform` and above it give together.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectAt(const Transform& transform);
    // Folds this object's own groups into what its parent passes down.
    static Effect Combine(const GameObject& object, const Effect& inherited);
    // Folds this group (enabled or not) into what comes from above it.
    Effect Apply(Effect inherited) const;

    static void Register(TypeRegistry& registry);

private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine
