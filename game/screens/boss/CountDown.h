/*
 * Declares the charge bar component: callers start, stop or pin the bar, and the private fill task
 * and its tween carry the animation, with isCharging telling whether a charge is running.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Image;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Ui::Boss {

// A boss's charge bar: fills from the left while the boss winds up an attack.
class CountDown : public engine::Component {
public:
    void StartCharging(float chargeDuration);
    void StopCharging();
    // Changes visibility only and leaves the fill amount as it was, whereas HideCountDown also
    // empties the bar.
    void ShowCountDown();
    void HideCountDown();
    void SetFullAndShow();
    void SetEmptyAndShow();
    void ShowBgImage();
    void HideBgImage();

    bool IsCharging() const { return isCharging; }
    engine::Image* FillImage() const { return fillImage.Get(); }
    engine::CanvasGroup* Group() const { return canvasGroup.Get(); }
    void SetHideWhenComplete(bool value) { hideWhenComplete = value; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    // The tween's callbacks hold a raw image pointer, so the tween is ended together with the
    // component.
    void OnDestroy() override { currentTween.Kill(); }

private:
    engine::Task FillRoutine(float duration);
    void SetShown(bool shown, float amount);
    void HoldAt(float amount);

    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float defaultChargeDuration = 0.6f;
    bool hideWhenComplete = true;
    engine::Tween currentTween;
    bool isCharging = false;
};

}  // namespace Tarrowin::Ui::Boss
