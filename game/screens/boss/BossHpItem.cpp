/*
 * Drives one pip's look by moving its rect transform and changing its canvas group's alpha. Awake
 * caches the components, StartHook records the resting scale, position and alpha, and ResetToFull
 * returns to those after a loss. isActive guards the change of state: PlayLossAnimation runs only
 * when it is set and clears it, and ResetToFull sets it again.
 */
#include "screens/boss/BossHpItem.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tarrowin::Ui::Boss {

void BossHpItem::Awake() {
    hpImage.Reset(GetComponent<engine::Image>());
    engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
    if (!group) group = &GetGameObject().AddComponent<engine::CanvasGroup>();
    canvasGroup.Reset(group);
    rectTransform.Reset(GetComponent<engine::RectTransform>());
}

void BossHpItem::StartHook() {
    originalScale = GetTransform().LocalScale();
    const float alpha = canvasGroup ? canvasGroup->Alpha() : 1.0f;
    // An alpha of 0 is recorded as 1, so that waking an active but invisible pip below has a
    // visible value to set; 0.8 would be kept.
    originalAlpha = alpha == 0.0f ? 1.0f : alpha;
    if (engine::RectTransform* rect = rectTransform.Get()) originalPosition = glm::vec3(rect->AnchoredPosition(), 0.0f);
    if (isActive && canvasGroup && canvasGroup->Alpha() == 0.0f) canvasGroup->SetAlpha(originalAlpha);
}

void BossHpItem::SetHpActive(bool active) {
    isActive = active;
    if (canvasGroup) canvasGroup->SetAlpha(active ? ShownAlpha() : 0.0f);
}

void BossHpItem::KillTweens() {
    engine::Tween::KillByTarget(GetTransform());
    if (canvasGroup) engine::Tween::KillByTarget(*canvasGroup);
}

void BossHpItem::ResetToFull() {
    // Must come first, since a tween still running would overwrite the values restored below.
    KillTweens();
    isActive = true;
    GetTransform().SetLocalScale(originalScale);
    if (engine::RectTransform* rect = rectTransform.Get()) rect->SetAnchoredPosition(glm::vec2(originalPosition));
    if (canvasGroup) canvasGroup->SetAlpha(ShownAlpha());
}

engine::Task BossHpItem::PlayLossAnimation(float duration, engine::Ease easeType) {
    if (!isActive) co_return;
    // Cleared before the first wait, so a second call during the slide returns at once.
    isActive = false;
    engine::RectTransform* rect = rectTransform.Get();
    engine::CanvasGroup* group = canvasGroup.Get();
    engine::Sequence sequence = engine::Sequence::Create();
    if (rect) {
        // Measured from the resting position, not the current one, so repeated losses end at the
        // same place: a pip resting at x 40 ends at -60 with the default offset.
        const glm::vec2 end = glm::vec2(originalPosition + slideOffset);
        sequence.Join(engine::Tween::To<glm::vec2>([rect] { return rect->AnchoredPosition(); },
                                                   [rect](glm::vec2 p) { rect->SetAnchoredPosition(p); }, end, duration, rect)
                          .SetEase(easeType));
    }
    if (group) {
        sequence.Join(engine::Tween::To<float>([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); },
                                               disappearAlpha, duration, group)
                          .SetEase(easeType));
    }
    // KillTweens kills by this same transform, which ties the whole sequence to a reset or
    // destruction.
    sequence.SetTarget(&GetTransform());
    while (sequence.IsActive()) co_await engine::NextFrame{};
}

void BossHpItem::Register(engine::TypeRegistry& registry) {
    registry.Register<BossHpItem>("Tarrowin::Ui::Boss::BossHpItem")
        .Field("disappearAlpha", &BossHpItem::disappearAlpha)
        .Field("slideOffset", &BossHpItem::slideOffset);
}

}  // namespace Tarrowin::Ui::Boss
