#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {
class CanvasGroup;
class GameObject;
class TypeRegistry;
}  // namespace engine

// Fades UI elements in and out with tweens on scaled time, alone or in batches with one
// completion; a hidden element grows slightly as it fades and stays active at alpha 0. The
// element's latest request wins: a new show or hide stops its running tweens, whose
// completions then never run. Missing elements are ignored.
class UIShowManager : public engine::Component {
public:
    using Action = std::function<void()>;
    using Elements = std::vector<engine::Ref<engine::GameObject>>;

    // The first one created; null once it is destroyed. Callers test it before use.
    static UIShowManager* Instance() { return instance.Get(); }

    // A duration of zero or less (or NaN) takes fadeAnimationDuration.
    void ShowUI(engine::GameObject* uiObject, float duration, Action onComplete = nullptr);
    // Never calls back for an element already at alpha 0.
    void HideUI(engine::GameObject* uiObject, float duration, Action onComplete = nullptr);
    void ShowElementAfterDelay(engine::GameObject* uiObject, float delay, float duration, bool enableInteraction,
                               Action onComplete = nullptr, bool useUnscaledTime = false);
    void ShowUIImmediate(engine::GameObject* uiObject);
    void HideUIImmediate(engine::GameObject* uiObject);

    void ShowUIBatch(float duration, Action onAllComplete, const Elements& uiObjects);
    void HideUIBatch(const Elements& uiObjects, float duration, Action onAllComplete);
    void ShowUIImmediateBatch(const Elements& uiObjects);
    void HideUIImmediateBatch(const Elements& uiObjects);

    // Stops the element's tweens (on its canvas group, its transform or itself) without completing them.
    void CleanupUIAnimations(engine::GameObject* uiObject);

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;

private:
    float Duration(float requested) const;

    static inline engine::Ref<UIShowManager> instance;

    float fadeAnimationDuration = 0.5f;
    engine::Ease fadeEaseType = engine::Ease::OutQuad;
    float scaleMultiplier = 1.2f;
};

