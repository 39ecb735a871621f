/*
 * Shows and hides single interface elements through their canvas group, adding the group when it
 * is missing. ShowUI, HideUI and ShowElementAfterDelay kill what still animates the element before
 * they build a new tween or sequence, whose completion calls back. The animated batch forms call
 * ShowUI or HideUI per element and join the completions with CountTo. Hiding leaves the game
 * object active.
 */
#include "foundation/UIShowManager.h"

#include <memory>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace {

engine::CanvasGroup& GroupOf(engine::GameObject& element) {
    if (auto* cg = element.GetComponent<engine::CanvasGroup>()) return *cg;
    return element.AddComponent<engine::CanvasGroup>();
}

void SetInput(engine::CanvasGroup& cg, bool on) {
    cg.SetInteractable(on);
    cg.SetBlocksRaycasts(on);
}

engine::Tween FadeAlpha(engine::CanvasGroup& cg, float end, float duration, engine::Ease ease) {
    engine::CanvasGroup* group = &cg;  // the tween dies with its target, so the pointer is safe
    engine::Tween tween = engine::Tween::To<float>([group] { return group->Alpha(); },
                                                   [group](float alpha) { group->SetAlpha(alpha); }, end, duration, group);
    tween.SetEase(ease);
    return tween;
}

// One completion for a batch: the last of `target` calls to the returned step runs it.
std::function<void()> CountTo(int target, std::function<void()> onAllComplete) {
    // Each element gets a copy of the returned function, so the count lives behind a shared_ptr; a
    // plain captured int would be counted separately in each copy, and a batch of three would stay
    // at 1.
    auto done = std::make_shared<int>(0);
    return [done, target, onAllComplete = std::move(onAllComplete)] {
        if (++*done == target && onAllComplete) onAllComplete();
    };
}

}  // namespace

void UIShowManager::Awake() {
    // The first manager to wake keeps the role while it lives; a later one destroys its whole game
    // object, not just this component.
    if (instance && instance.Get() != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    instance.Reset(this);
}

// Zero also selects the default, so a change without a fade needs the Immediate methods.
float UIShowManager::Duration(float requested) const { return requested > 0.0f ? requested : fadeAnimationDuration; }

void UIShowManager::CleanupUIAnimations(engine::GameObject* uiObject) {
    if (!engine::IsAlive(uiObject)) return;
    // Three targets, because the pieces are tied to different objects: FadeAlpha to the canvas
    // group, ScaleTo to the transform and the sequences to the game object.
    if (auto* cg = uiObject->GetComponent<engine::CanvasGroup>()) engine::Tween::KillByTarget(*cg);
    engine::Tween::KillByTarget(uiObject->GetTransform());
    engine::Tween::KillByTarget(*uiObject);
}

void UIShowManager::ShowUI(engine::GameObject* uiObject, float duration, Action onComplete) {
    if (!engine::IsAlive(uiObject)) return;
    engine::CanvasGroup& cg = GroupOf(*uiObject);
    // A HideUI cut short can leave the element at a changed scale, so the scale goes back to 1.
    uiObject->GetTransform().SetLocalScale(glm::vec3(1.0f));
    CleanupUIAnimations(uiObject);
    // Input is on for the whole fade.
    SetInput(cg, true);
    cg.SetAlpha(0.0f);
    FadeAlpha(cg, 1.0f, Duration(duration), fadeEaseType).OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

void UIShowManager::HideUI(engine::GameObject* uiObject, float duration, Action onComplete) {
    if (!engine::IsAlive(uiObject)) return;
    engine::CanvasGroup& cg = GroupOf(*uiObject);
    // An element already at alpha 0 returns without calling onComplete, which is why HideUIBatch
    // must leave such elements out of its count.
    if (cg.Alpha() <= 0.0f) return;
    CleanupUIAnimations(uiObject);
    engine::Transform& transform = uiObject->GetTransform();
    // Kept for the completion: a scale of 2 with a scaleMultiplier of 1.1 grows to 2.2 while
    // fading, then returns to 2 once invisible, ready for the next show.
    const glm::vec3 scale = transform.LocalScale();
    const float seconds = Duration(duration);
    engine::Tween grow = engine::Tween::ScaleTo(transform, scale * scaleMultiplier, seconds);
    grow.SetEase(fadeEaseType);
    engine::CanvasGroup* group = &cg;
    engine::Sequence::Create()
        .Append(FadeAlpha(cg, 0.0f, seconds, fadeEaseType))
        .Join(grow)
        .SetTarget(uiObject)
        .OnComplete([group, &transform, scale, onComplete = std::move(onComplete)] {
            // The sequence dies with the element, so both are still there.
            SetInput(*group, false);
            transform.SetLocalScale(scale);
            if (onComplete) onComplete();
        });
}

void UIShowManager::ShowElementAfterDelay(engine::GameObject* uiObject, float delay, float duration,
                                          bool enableInteraction, Action onComplete, bool useUnscaledTime) {
    if (!engine::IsAlive(uiObject)) return;
    engine::CanvasGroup& cg = GroupOf(*uiObject);
    CleanupUIAnimations(uiObject);
    cg.SetAlpha(0.0f);
    SetInput(cg, false);

    engine::Sequence sequence = engine::Sequence::Create();
    if (delay > 0.0f) {
        sequence.AppendInterval(delay);
        if (useUnscaledTime) sequence.SetUpdate(true);
    }
    engine::Tween fade = FadeAlpha(cg, 1.0f, Duration(duration), fadeEaseType);
    if (useUnscaledTime) fade.SetUpdate(true);
    engine::CanvasGroup* group = &cg;
    sequence.Append(fade).SetTarget(uiObject).OnComplete([group, enableInteraction, onComplete = std::move(onComplete)] {
        // Input stays off through both delay and fade; with enableInteraction false it is still
        // off afterwards, and switching it on is left to the caller.
        if (enableInteraction) SetInput(*group, true);
        if (onComplete) onComplete();
    });
}

void UIShowManager::ShowUIImmediate(engine::GameObject* uiObject) {
    if (!engine::IsAlive(uiObject)) return;
    engine::CanvasGroup& cg = GroupOf(*uiObject);
    uiObject->GetTransform().SetLocalScale(glm::vec3(1.0f));
    cg.SetAlpha(1.0f);
    SetInput(cg, true);
}

void UIShowManager::HideUIImmediate(engine::GameObject* uiObject) {
    if (!engine::IsAlive(uiObject)) return;
    engine::CanvasGroup& cg = GroupOf(*uiObject);
    cg.SetAlpha(0.0f);
    SetInput(cg, false);
}

void UIShowManager::ShowUIBatch(float duration, Action onAllComplete, const Elements& uiObjects) {
    if (uiObjects.empty()) {
        if (onAllComplete) onAllComplete();
        return;
    }
    auto step = CountTo(static_cast<int>(uiObjects.size()), std::move(onAllComplete));
    for (const auto& element : uiObjects) {
        // Missing elements count at once so that the total can still be reached: of three with one
        // missing, step runs once directly and twice from the fades.
        if (element) ShowUI(element.Get(), duration, step);
        else step();
    }
}

void UIShowManager::HideUIBatch(const Elements& uiObjects, float duration, Action onAllComplete) {
    if (uiObjects.empty()) return;
    std::vector<engine::GameObject*> visible;
    for (const auto& element : uiObjects) {
        if (!element) continue;
        auto* cg = element->GetComponent<engine::CanvasGroup>();
        // The target must equal the number of callbacks to come. Of four elements, one missing and
        // one at alpha 0, two are kept and CountTo waits for 2. An element without a group counts
        // as visible.
        if (!cg || cg->Alpha() > 0.0f) visible.push_back(element.Get());
    }
    if (visible.empty()) {
        if (onAllComplete) onAllComplete();
        return;
    }
    auto step = CountTo(static_cast<int>(visible.size()), std::move(onAllComplete));
    for (engine::GameObject* element : visible) HideUI(element, duration, step);
}

void UIShowManager::ShowUIImmediateBatch(const Elements& uiObjects) {
    // Missing elements are passed on as well and dropped by the IsAlive test in the single call.
    for (const auto& element : uiObjects) ShowUIImmediate(element.Get());
}

void UIShowManager::HideUIImmediateBatch(const Elements& uiObjects) {
    for (const auto& element : uiObjects) HideUIImmediate(element.Get());
}

void UIShowManager::Register(engine::TypeRegistry& registry) {
    registry.Register<UIShowManager>("UIShowManager")
        .Field("fadeAnimationDuration", &UIShowManager::fadeAnimationDuration)
        .Field("fadeEaseType", &UIShowManager::fadeEaseType)
        .Field("scaleMultiplier", &UIShowManager::scaleMultiplier);
}

