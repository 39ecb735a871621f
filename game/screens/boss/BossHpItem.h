#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Ui::Boss {

// One health pip of a boss: full, or slid away to the left and faded out.
class BossHpItem : public engine::Component {
public:
    void SetHpActive(bool active);
    void ResetToFull();
    // Ends when the slide and the fade have both finished.
    engine::Task PlayLossAnimation(float duration, engine::Ease easeType);

    bool IsActive() const { return isActive; }
    engine::CanvasGroup* Group() const { return canvasGroup.Get(); }
    engine::RectTransform* Rect() const { return rectTransform.Get(); }
    glm::vec3 OriginalPosition() const { return originalPosition; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    virtual void StartHook();
    void Start() override { StartHook(); }
    void OnDestroy() override { KillTweens(); }

private:
    void KillTweens();
    float ShownAlpha() const { return originalAlpha > 0.0f ? originalAlpha : 1.0f; }

    engine::Ref<engine::Image> hpImage;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> rectTransform;
    float disappearAlpha = 0.0f;
    glm::vec3 slideOffset{-100.0f, 0.0f, 0.0f};
    bool isActive = true;
    glm::vec3 originalScale{1.0f};
    float originalAlpha = 1.0f;
    glm::vec3 originalPosition{0.0f};
};

}  // namespace Tarrowin::Ui::Boss
