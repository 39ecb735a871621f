/*
 * Animates a boss's charge bar by tweening an image's fill amount up to 1 and showing or hiding it
 * through a canvas group's alpha. Awake resolves the images and leaves the bar hidden and empty.
 * StartCharging launches FillRoutine, which waits frame by frame on currentTween, while
 * StopCharging and HoldAt end both tween and task early. isCharging keeps a second charge from
 * starting over a running one.
 */
#include "screens/boss/CountDown.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Tarrowin::Ui::Boss {

void CountDown::Awake() {
    if (!fillImage) fillImage.Reset(GetComponent<engine::Image>());
    // Walks from this object up through its ancestors and takes the nearest image that is not the
    // fill, so a fill image on this same object is passed over.
    if (!bgImage)
        for (engine::Transform* t = &GetTransform(); t && !bgImage; t = t->Parent())
            if (auto* image = t->GetGameObject().GetComponent<engine::Image>(); image && image != fillImage.Get())
                bgImage.Reset(image);
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = &GetGameObject().AddComponent<engine::CanvasGroup>();
    canvasGroup.Reset(group);
    if (engine::Image* fill = fillImage.Get()) {
        fill->SetType(engine::Image::Type::Filled);
        fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
        fill->SetFillOrigin(engine::Image::OriginHorizontal::Left);
        fill->SetFillAmount(0.0f);
    } else {
        engine::Log::Error("CountDown: 未找到Image组件，读条动画无法工作！");
    }
    SetShown(false, 0.0f);
}

void CountDown::SetShown(bool shown, float amount) {
    if (canvasGroup) canvasGroup->SetAlpha(shown ? 1.0f : 0.0f);
    if (engine::Image* fill = fillImage.Get()) fill->SetFillAmount(amount);
}

void CountDown::ShowCountDown() {
    if (canvasGroup) canvasGroup->SetAlpha(1.0f);
}

void CountDown::HideCountDown() { SetShown(false, 0.0f); }

void CountDown::StartCharging(float chargeDuration) {
    if (isCharging) return;
    if (!fillImage) {
        engine::Log::Error("CountDown: fillImage为空，无法开始读条！");
        return;
    }
    isCharging = true;
    SetShown(true, 0.0f);
    // Zero or a negative duration falls back to the default: 0 gives 0.6 seconds unless configured
    // otherwise, 2 gives 2.
    StartTask(FillRoutine(chargeDuration > 0.0f ? chargeDuration : defaultChargeDuration));
}

engine::Task CountDown::FillRoutine(float duration) {
    engine::Image* fill = fillImage.Get();
    if (!fill) {
        engine::Log::Error("FillImage为空，无法执行读条动画");
        co_return;
    }
    currentTween = engine::Tween::To<float>([fill] { return fill->FillAmount(); }, [fill](float a) { fill->SetFillAmount(a); },
                                            1.0f, duration, fill)
                       .SetEase(engine::Ease::Linear);
    while (currentTween.IsActive()) co_await engine::NextFrame{};
    isCharging = false;
    // With hideWhenComplete off, the full bar stays in view until another call changes it.
    if (hideWhenComplete) HideCountDown();
}

void CountDown::StopCharging() {
    if (!isCharging) return;
    isCharging = false;
    currentTween.Kill();
    StopAllTasks();
    HideCountDown();
}

void CountDown::HoldAt(float amount) {
    currentTween.Kill();
    // Without this, FillRoutine would find the tween ended, leave its loop and, with
    // hideWhenComplete set, hide the bar that is to be held here. Unlike StopCharging, this method
    // also acts when no charge is running.
    StopAllTasks();
    isCharging = false;
    SetShown(true, amount);
}

void CountDown::SetFullAndShow() { HoldAt(1.0f); }
void CountDown::SetEmptyAndShow() { HoldAt(0.0f); }

void CountDown::ShowBgImage() {
    // Switches the whole game object that carries the image, not this bar's alpha.
    if (bgImage) bgImage->GetGameObject().SetActive(true);
}

void CountDown::HideBgImage() {
    if (bgImage) bgImage->GetGameObject().SetActive(false);
}

void CountDown::Register(engine::TypeRegistry& registry) {
    registry.Register<CountDown>("Tarrowin::Ui::Boss::CountDown")
        .Field("fillImage", &CountDown::fillImage)
        .Field("bgImage", &CountDown::bgImage)
        .Field("defaultChargeDuration", &CountDown::defaultChargeDuration)
        .Field("hideWhenComplete", &CountDown::hideWhenComplete);
}

}  // namespace Tarrowin::Ui::Boss
