#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"

namespace engine {
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Blocks {
class Button;
}

namespace Tarrowin {

// A hint arrow beside a floor button: it bobs along its local x axis, pointing the way, until the
// button is pressed, then fades out and switches its object off for good.
class ArrowTips : public engine::Component {
public:
    enum class Direction { Left = 0, Right = 1 };

    void SetDirection(Direction newDirection);
    void ToggleDirection();
    Direction CurrentDirection() const { return direction; }
    bool IsFadingOut() const { return _isFadingOut; }

    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplyDirection();
    void OnButtonPressed();

    Direction direction = Direction::Left;
    float moveDistance = 0.3f;
    float moveSpeed = 2.0f;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<Blocks::Button> linkedButton;
    float fadeOutDuration = 0.3f;

    glm::vec3 _startLocalPos{0.0f};
    float _timer = 0.0f;
    bool _isFadingOut = false;
    float _fadeTimer = 0.0f;
    engine::Color _originalColor{1, 1, 1, 1};
    engine::Subscription pressed;
};

}  // namespace Tarrowin
