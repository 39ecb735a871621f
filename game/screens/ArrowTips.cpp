/*
 * Swings an arrow sprite on a sine wave until its linked button fires, then fades it and
 * deactivates its object. Awake stores the rest position and colour that Update works from;
 * OnEnable ties the press to OnButtonPressed, which moves Update from the swing branch to the fade
 * branch.
 */
#include "screens/ArrowTips.h"

#include <algorithm>
#include <cmath>

#include "blocks/Button.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace Tarrowin {

void ArrowTips::Awake() {
    if (!spriteRenderer) spriteRenderer.Reset(GetGameObject().GetComponent<engine::SpriteRenderer>());
    _startLocalPos = GetTransform().LocalPosition();
    _originalColor = spriteRenderer ? spriteRenderer->Color() : engine::Color{1, 1, 1, 1};
    ApplyDirection();
}

void ArrowTips::OnEnable() {
    if (Blocks::Button* button = linkedButton.Get()) {
        // The callback reaches the arrow through a Ref and tests it, so a press finds either a
        // live arrow or nothing.
        engine::Ref<ArrowTips> self(this);
        pressed = button->OnPressed.SubscribeScoped([self] {
            if (ArrowTips* arrow = self.Get()) arrow->OnButtonPressed();
        });
    }
}

void ArrowTips::OnDisable() { pressed.Reset(); }

void ArrowTips::OnButtonPressed() {
    _isFadingOut = true;
    _fadeTimer = 0.0f;
}

void ArrowTips::Update() {
    if (!_isFadingOut) {
        _timer += engine::Time::DeltaTime() * moveSpeed;
        const float side = direction == Direction::Right ? 1.0f : -1.0f;
        // Offsets from the stored start, so the swing never drifts. With the defaults the sine
        // peaks after about 0.79 s, 0.3 to the right, or to the left for Left.
        GetTransform().SetLocalPosition(_startLocalPos + glm::vec3(1, 0, 0) * (std::sin(_timer) * moveDistance * side));
        return;
    }
    _fadeTimer += engine::Time::DeltaTime();
    // A zero duration fades at once rather than dividing by zero.
    const float t = fadeOutDuration > 0.0f ? _fadeTimer / fadeOutDuration : 1.0f;
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) {
        engine::Color c = _originalColor;
        // At 0.15 s of 0.3, t is 0.5 and so is alpha; the clamp holds 0 when the last frame
        // overshoots.
        c.a = std::clamp(1.0f - t, 0.0f, 1.0f);
        sprite->SetColor(c);
    }
    if (t >= 1.0f) GetGameObject().SetActive(false);
}

void ArrowTips::SetDirection(Direction newDirection) {
    if (newDirection == direction) return;
    direction = newDirection;
    ApplyDirection();
}

void ArrowTips::ToggleDirection() { SetDirection(direction == Direction::Left ? Direction::Right : Direction::Left); }

void ArrowTips::ApplyDirection() {
    // The unflipped sprite is taken to point left.
    if (engine::SpriteRenderer* sprite = spriteRenderer.Get()) sprite->SetFlipX(direction == Direction::Right);
}

void ArrowTips::Register(engine::TypeRegistry& registry) {
    registry.RegisterEnum<Direction>("Tarrowin::ArrowTips::Direction", {{"Left", Direction::Left}, {"Right", Direction::Right}});
    registry.Register<ArrowTips>("Tarrowin::ArrowTips")
        .Field("direction", &ArrowTips::direction)
        .Field("moveDistance", &ArrowTips::moveDistance)
        .Field("moveSpeed", &ArrowTips::moveSpeed)
        .Field("spriteRenderer", &ArrowTips::spriteRenderer)
        .Field("linkedButton", &ArrowTips::linkedButton)
        .Field("fadeOutDuration", &ArrowTips::fadeOutDuration);
}

}  // namespace Tarrowin
