#pragma once
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "foundation/MonoSingleton.h"

namespace engine {
class CanvasGroup;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace Framework {

// Fades panels and late buttons in and out on unscaled time, one fade at a time per object.
// Input comes on only once a fade-in is half visible, so a panel cannot be tapped through
// while it is still hard to see. A missing object (null or destroyed) is ignored, without
// calling back.
class UIPanelFaderService : public Tarrowin::Framework::MonoSingleton<UIPanelFaderService> {
public:
    using Action = std::function<void()>;

    struct FadeState {
        engine::Ref<engine::CanvasGroup> canvasGroup;
        engine::TaskHandle routine;
        std::uint64_t serial = 0;  // bumped by every fade started or stopped on the object
    };

    // A negative (or NaN) duration takes the default. Starting a fade stops the object's
    // previous one, whose completion then never runs.
    void Show(engine::GameObject* panel, float duration, Action onComplete = nullptr);
    void Hide(engine::GameObject* panel, float duration, Action onComplete = nullptr);
    void ShowInstant(engine::GameObject* panel, Action onComplete = nullptr);
    void HideInstant(engine::GameObject* panel, Action onComplete = nullptr);

    // A button hidden and unpressable for `delay`, then faded in and made pressable.
    void ShowButtonAfterDelay(engine::GameObject* button, float delay, float fadeDuration, Action onComplete = nullptr);
    void InitializeButtonForDelayedShow(engine::GameObject* button);
    // Hides the button again; a pending delay is not cancelled and still fades it in.
    void ResetButtonState(engine::GameObject* button);

    static void Register(engine::TypeRegistry& registry);

private:
    FadeState& EnsureState(engine::GameObject& target);
    void StopFade(FadeState& state);
    void StartFade(FadeState& state, float target, float duration, Action onComplete);
    engine::Task FadeTo(engine::Ref<engine::CanvasGroup> cg, float target, float duration, Action onComplete);
    engine::Task DelayedShowButtonCoroutine(engine::Ref<engine::GameObject> button, float delay, float fadeDuration,
                                            Action onComplete);
    // Makes a faded-in late button pressable again, then calls back.
    Action RestoreButton(engine::Ref<engine::GameObject> button, Action onComplete);
    float FrameTime() const;

    float defaultShowDuration = 0.15f;
    float defaultHideDuration = 0.12f;
    bool useUnscaledTime = true;
    float interactableEnableThreshold = 0.5f;
    // By instance id, which is never reused; entries live as long as the service.
    std::unordered_map<std::int64_t, FadeState> targetToState;
};

}  // namespace Framework
