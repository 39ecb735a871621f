/*
 * Moves a content rectangle inside a view by drag, spring and inertia. A drag start stores the
 * pointer and content positions, and each drag event places the content from that pair. LateUpdate
 * then samples the velocity while the drag lasts, and afterwards uses it to coast or spring back.
 * CalculateOffset gives both paths the correction that brings the content back to its limits, and
 * SetContentPosition does the writing, so an axis that is switched off stays still.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Past the end the content follows the finger less and less.
float RubberDelta(float overStretching, float viewSize) {
    // Grows with the stretch but stays below the view size, and keeps the sign. A stretch of 100
    // in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below from reaching zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side; it then lands exactly
    // there and the velocity becomes 0.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}
}  // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(&GetTransform());
}

// Needs both content and view to be non-null; CalculateOffset checks this first.
Rect ScrollRect::ContentBoundsInView() const {
    RectTransform* view = ViewRect();
    RectTransform* c = content.Get();
    Rect bounds = c->BoundsIn(*view);
    // Content smaller than the view behaves as if it filled it, about the content's pivot.
    const Rect viewRect = view->GetRect();
    const glm::vec2 pivot = c->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewRect.Size()[axis] - bounds.Size()[axis];
        if (excess <= 0.0f) continue;
        float& pos = axis == 0 ? bounds.x : bounds.y;
        float& size = axis == 0 ? bounds.width : bounds.height;
        // With a view 400 high, content 100 high and pivot y 1, the excess is 300: the lower edge
        // drops by 300 and the top edge stays, so short content rests at the top.
        pos -= excess * pivot[axis];
        size = viewRect.Size()[axis];
    }
    return bounds;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted || !content || !ViewRect()) return offset;
    const Rect view = ViewRect()->GetRect();
    const Rect bounds = ContentBoundsInView();
    // The bounds are at least as large as the view, so a gap can open on one side of an axis at a
    // time. If the view starts at -100 and the content's left edge would be at -70, the offset is
    // -30.
    glm::vec2 min = bounds.Min() + delta, max = bounds.Max() + delta;
    if (horizontal) {
        if (min.x > view.Min().x) offset.x = view.Min().x - min.x;
        else if (max.x < view.Max().x) offset.x = view.Max().x - max.x;
    }
    if (vertical) {
        if (max.y < view.Max().y) offset.y = view.Max().y - max.y;
        else if (min.y > view.Min().y) offset.y = view.Min().y - min.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* c = content.Get();
    const glm::vec2 current = c->AnchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    // Skipping an equal position avoids marking the layout dirty for nothing.
    if (position != current) c->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !content || !ViewRect()) return;
    // On an edge-on plane the drag does not start, and OnDrag then ignores its events.
    if (!ViewRect()->ScreenPointToLocalPoint(eventData.position, pointerStartLocal)) return;
    contentStartPosition = content->AnchoredPosition();
    velocity = glm::vec2(0.0f);
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging || !IsActiveAndEnabled() || !content || !ViewRect()) return;
    glm::vec2 local;
    if (!ViewRect()->ScreenPointToLocalPoint(eventData.position, local)) return;
    // Measured from the start of the drag rather than added up per event, so the content stays
    // tied to the finger and errors do not build up.
    glm::vec2 position = contentStartPosition + (local - pointerStartLocal);
    const glm::vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    // This puts the content at its limit, which is the final place for Clamped. Elastic then gives
    // part of the stretch back: an offset of -100 in a view of 200 leaves it about 43 past the
    // end.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const glm::vec2 viewSize = ViewRect()->GetRect().Size();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.0f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentPosition(position);
}

// The velocity is kept, so that LateUpdate can coast with it.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging = false; }

void ScrollRect::OnDisable() {
    dragging = false;
    velocity = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    if (!content || !ViewRect()) return;
    const float dt = Time::UnscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || velocity != glm::vec2(0.0f))) {
        glm::vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // The spring goes before inertia, so content past its end returns even with inertia
            // off. The drag's velocity carries into it.
            if (movementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity[axis];
                position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                velocity[axis] = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.135, a speed of 1000 falls to 135.
                velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity[axis]) < 1.0f) velocity[axis] = 0.0f;
                position[axis] += velocity[axis] * dt;
            } else {
                velocity[axis] = 0.0f;
            }
        }
        // Coasting may have passed an end, so the offset is asked for the move about to be made.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
        SetContentPosition(position);
    }
    if (dragging && inertia && dt > 0.0f) {
        const glm::vec2 fresh = (content->AnchoredPosition() - previousPosition) / dt;
        // Blending smooths uneven drag events: a frame of 0.02 s takes 20% of the fresh speed, and
        // from 0.1 s on it replaces the old one.
        velocity = glm::mix(velocity, fresh, std::min(dt * 10.0f, 1.0f));
    }
    // Recorded without a drag too, so that the first dragged frame measures only its own movement.
    previousPosition = content->AnchoredPosition();
}

void ScrollRect::Register(TypeRegistry& registry) {
    registry.RegisterEnum<MovementType>("engine::ScrollRect::MovementType", {{"Unrestricted", MovementType::Unrestricted},
                                                                             {"Elastic", MovementType::Elastic},
                                                                             {"Clamped", MovementType::Clamped}});
    registry.Register<ScrollRect>("engine::ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
}

}  // namespace engine
