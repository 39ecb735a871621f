/*
 * Runs alpha fades as tasks, keeping one FadeState per object in targetToState. Show and Hide find
 * that state, stop the running fade and start FadeTo, which moves alpha frame by frame, switches
 * input and, after a fade-out, deactivates the object. The instant forms write the end state
 * directly. Late buttons go through the same Show, with a wait in front when a delay is given and
 * a completion that re-enables the button. StopFade must precede StartFade, which does not stop an
 * earlier task itself.
 */
#include "foundation/UIPanelFaderService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace Framework {
namespace {

void SetInput(engine::CanvasGroup& cg, bool on) {
    cg.SetBlocksRaycasts(on);
    cg.SetInteractable(on);
}

void Hidden(engine::CanvasGroup& cg) {
    cg.SetAlpha(0.0f);
    SetInput(cg, false);
}

engine::CanvasGroup& GroupOf(engine::GameObject& target) {
    if (auto* cg = target.GetComponent<engine::CanvasGroup>()) return *cg;
    return target.AddComponent<engine::CanvasGroup>();
}

void SetButtonInteractable(engine::GameObject& target, bool value) {
    if (auto* button = target.GetComponent<engine::Button>()) button->SetInteractable(value);
}

// The relative term is never larger than the value itself, so the tiny absolute bound decides: 0
// passes, while 0.001 counts as a real duration.
bool ApproximatelyZero(float value) {
    return std::fabs(value) < std::max(1e-6f * std::fabs(value), 8.0f * std::numeric_limits<float>::denorm_min());
}

}  // namespace

// References into an unordered_map survive rehashing and no entry is erased, so callers may keep
// the returned state while activation or callbacks add states for other objects.
UIPanelFaderService::FadeState& UIPanelFaderService::EnsureState(engine::GameObject& target) {
    if (targetToState.empty()) targetToState.reserve(64);
    FadeState& state = targetToState[target.GetInstanceID()];
    if (!state.canvasGroup) {
        state.canvasGroup.Reset(&GroupOf(target));
        // An inactive object is taken as hidden, so its first fade-in starts from alpha 0 rather
        // than from whatever the group held.
        if (!target.ActiveInHierarchy()) Hidden(*state.canvasGroup);
    }
    return state;
}

void UIPanelFaderService::StopFade(FadeState& state) {
    ++state.serial;
    StopTask(state.routine);
    state.routine.Reset();
}

void UIPanelFaderService::StartFade(FadeState& state, float target, float duration, Action onComplete) {
    // A fade that ends within this call may start the next one from its completion; the handle
    // kept must then be that one's, not this finished one's.
    const std::uint64_t serial = ++state.serial;
    engine::TaskHandle handle = StartTask(FadeTo(state.canvasGroup, target, duration, std::move(onComplete)));
    // From serial 0, Show stops (1) and starts (2). If that fade ends at once and its completion
    // calls Show again, the serial reaches 4; 4 differs from 2, so the newer handle stays in
    // routine.
    if (state.serial == serial) state.routine = handle;
}

void UIPanelFaderService::Show(engine::GameObject* panel, float duration, Action onComplete) {
    if (!engine::IsAlive(panel)) return;
    FadeState& state = EnsureState(*panel);
    // NaN fails every ordering test, so the negated form catches it together with negatives; -1
    // becomes defaultShowDuration, while 0 stays 0 and finishes at once.
    if (!(duration >= 0.0f)) duration = defaultShowDuration;
    StopFade(state);
    if (!panel->ActiveSelf()) panel->SetActive(true);
    if (!state.canvasGroup) return;  // its activation destroyed it
    StartFade(state, 1.0f, duration, std::move(onComplete));
}

void UIPanelFaderService::Hide(engine::GameObject* panel, float duration, Action onComplete) {
    if (!engine::IsAlive(panel)) return;
    FadeState& state = EnsureState(*panel);
    if (!(duration >= 0.0f)) duration = defaultHideDuration;
    StopFade(state);
    StartFade(state, 0.0f, duration, std::move(onComplete));
}

void UIPanelFaderService::ShowInstant(engine::GameObject* panel, Action onComplete) {
    if (!engine::IsAlive(panel)) return;
    FadeState& state = EnsureState(*panel);
    if (!panel->ActiveSelf()) panel->SetActive(true);
    if (auto* cg = state.canvasGroup.Get()) {
        cg->SetAlpha(1.0f);
        SetInput(*cg, true);
    }
    // Stopped before the callback, so a fade that onComplete starts is left running.
    StopFade(state);
    if (onComplete) onComplete();
}

void UIPanelFaderService::HideInstant(engine::GameObject* panel, Action onComplete) {
    if (!engine::IsAlive(panel)) return;
    FadeState& state = EnsureState(*panel);
    Hidden(*state.canvasGroup);
    if (panel->ActiveSelf()) panel->SetActive(false);
    StopFade(state);
    if (onComplete) onComplete();
}

float UIPanelFaderService::FrameTime() const {
    return useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
}

engine::Task UIPanelFaderService::FadeTo(engine::Ref<engine::CanvasGroup> cg, float target, float duration,
                                         Action onComplete) {
    // Starting from the present alpha lets a reversed fade continue without a jump: a hide that
    // interrupts a show at 0.6 runs from 0.6 to 0, still over its full duration.
    const float start = cg->Alpha();
    float elapsed = 0.0f;
    const bool visible = target >= 0.999f;
    SetInput(*cg, false);
    bool inputEnabled = false;

    if (!ApproximatelyZero(duration)) {
        while (elapsed < duration) {
            // The first step happens before any wait. With 0.15 s and frames of 0.05 s, a fade
            // from 0 shows about 0.33, then 0.67, where input comes on because the 0.5 threshold
            // is passed.
            elapsed += FrameTime();
            const float fraction = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
            cg->SetAlpha(start + fraction * (target - start));
            if (visible && !inputEnabled && cg->Alpha() >= interactableEnableThreshold) {
                cg->SetBlocksRaycasts(true);
                cg->SetInteractable(true);
                inputEnabled = true;
            }
            co_await engine::NextFrame{};
            if (!cg) co_return;  // the object went away mid-fade
        }
    }

    cg->SetAlpha(target);
    if (!visible) {
        engine::GameObject& object = cg->GetGameObject();
        if (object.ActiveSelf()) object.SetActive(false);
        // Deactivating can run code that destroys the group, hence the fresh test here and before
        // onComplete.
        if (cg) SetInput(*cg, false);
    } else if (!inputEnabled) {
        SetInput(*cg, true);
    }
    if (cg && onComplete) onComplete();
}

void UIPanelFaderService::InitializeButtonForDelayedShow(engine::GameObject* button) {
    if (!engine::IsAlive(button)) return;
    FadeState& state = EnsureState(*button);
    Hidden(*state.canvasGroup);
    SetButtonInteractable(*button, false);
}

void UIPanelFaderService::ShowButtonAfterDelay(engine::GameObject* button, float delay, float fadeDuration,
                                               Action onComplete) {
    if (!engine::IsAlive(button)) return;
    InitializeButtonForDelayedShow(button);
    if (delay > 0.0f) {
        StartTask(DelayedShowButtonCoroutine(engine::Ref<engine::GameObject>(button), delay, fadeDuration,
                                             std::move(onComplete)));
        return;
    }
    Show(button, fadeDuration, RestoreButton(engine::Ref<engine::GameObject>(button), std::move(onComplete)));
}

UIPanelFaderService::Action UIPanelFaderService::RestoreButton(engine::Ref<engine::GameObject> button, Action onComplete) {
    return [this, button, onComplete = std::move(onComplete)] {
        if (!button) return;
        if (auto* cg = EnsureState(*button).canvasGroup.Get()) SetInput(*cg, true);
        // The group's input may come on halfway through the fade, but the button's own flag is
        // restored here, at completion, so presses wait for the full fade.
        SetButtonInteractable(*button, true);
        if (onComplete) onComplete();
    };
}

engine::Task UIPanelFaderService::DelayedShowButtonCoroutine(engine::Ref<engine::GameObject> button, float delay,
                                                             float fadeDuration, Action onComplete) {
    // Counted from the frame after the call, so the button stays hidden for the whole delay.
    float waited = 0.0f;
    while (waited < delay) {
        co_await engine::NextFrame{};
        // With a delay of 0.1 s and frames of 0.04 s, waited goes 0.04, 0.08, 0.12 and the fade
        // starts on the third frame.
        waited += FrameTime();
    }
    if (!button) co_return;
    Show(button.Get(), fadeDuration, RestoreButton(button, std::move(onComplete)));
}

void UIPanelFaderService::ResetButtonState(engine::GameObject* button) {
    if (!engine::IsAlive(button)) return;
    FadeState& state = EnsureState(*button);
    Hidden(*state.canvasGroup);
    SetButtonInteractable(*button, false);
    // Drops a running fade with its completion, so RestoreButton cannot turn the button back on
    // from it.
    StopFade(state);
}

void UIPanelFaderService::Register(engine::TypeRegistry& registry) {
    registry.Register<UIPanelFaderService>("Framework::UIPanelFaderService")
        .Field("defaultShowDuration", &UIPanelFaderService::defaultShowDuration)
        .Field("defaultHideDuration", &UIPanelFaderService::defaultHideDuration)
        .Field("useUnscaledTime", &UIPanelFaderService::useUnscaledTime)
        .Field("interactableEnableThreshold", &UIPanelFaderService::interactableEnableThreshold);
}

}  // namespace Framework
