#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;
class TypeRegistry;

// A scroll view: dragging moves its content inside the viewport (its own rectangle when no
// viewport is set). Elastic movement lets the content go past its ends with a rubber-band feel
// while dragged and springs it back after; with inertia it coasts after a flick. It runs on
// unscaled time, so slow motion does not slow a scroll. Put a RectMask2D on the viewport to
// clip the content.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* value) { content.Reset(value); }
    RectTransform* Viewport() const { return viewport.Get(); }
    void SetViewport(RectTransform* value) { viewport.Reset(value); }
    // The viewport, or this scroll view's own rectangle.
    RectTransform* ViewRect() const;

    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool value) { horizontal = value; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool value) { vertical = value; }
    MovementType GetMovementType() const { return movementType; }
    void SetMovementType(MovementType value) { movementType = value; }
    float Elasticity() const { return elasticity; }
    void SetElasticity(float value) { elasticity = value; }
    bool Inertia() const { return inertia; }
    void SetInertia(bool value) { inertia = value; }
    float DecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float value) { decelerationRate = value; }
    glm::vec2 Velocity() const { return velocity; }
    void SetVelocity(glm::vec2 value) { velocity = value; }
    void StopMovement() { velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    static void Register(TypeRegistry& registry);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    // How far the content must move (in the view's space) to sit inside the view, if it moved by delta.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    Rect ContentBoundsInView() const;
    void SetContentPosition(glm::vec2 position);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;

    glm::vec2 velocity{0.0f};
    bool dragging = false;
    glm::vec2 pointerStartLocal{0.0f};
    glm::vec2 contentStartPosition{0.0f};
    glm::vec2 previousPosition{0.0f};
};

}  // namespace engine
