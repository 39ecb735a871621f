/*
 * Shrinks and regrows a gate's sprite and collider while one edge stays fixed. Awake records the
 * full size and position; Retract and Extend each replace the running animation with a new one,
 * which feeds heights to SetHeight frame by frame. ResetState bypasses the animation and restores
 * the recorded values at once.
 */
#include "blocks/Gate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"

namespace Tarrowin::Blocks {

void Gate::Awake() {
    if (!gateRenderer) gateRenderer.Reset(GetComponent<engine::SpriteRenderer>());
    if (!gateCollider) gateCollider.Reset(GetComponent<engine::BoxCollider>());
    if (!collapsePivot) collapsePivot.Reset(GetTransform().Find("Collapse"));
    _originalSize = gateRenderer ? gateRenderer->Size() : glm::vec2(1.0f);
    _originalLocalPosition = GetTransform().LocalPosition();
    if (gateCollider) {
        _originalColliderCenter = gateCollider->Center();
        _originalColliderSize = gateCollider->Size();
    }
    // The sign tells on which side of the gate's origin the pivot lies in local space: 1 for above
    // or level, -1 for below.
    if (collapsePivot) _pivotSign = GetTransform().InverseTransformPoint(collapsePivot->Position()).y >= 0.0f ? 1 : -1;
}

float Gate::CurrentHeight() const { return gateRenderer ? gateRenderer->Size().y : 0.0f; }

void Gate::StartResize(float target) {
    StopTask(_animateRoutine);
    _animateRoutine = StartTask(AnimateTo(target));
}

void Gate::Retract() {
    if (!gateRenderer || !collapsePivot) return;
    StopTask(_animateRoutine);
    // The collider goes off before the animation starts, so the way is open at once, not after the
    // gate has shrunk.
    if (gateCollider) gateCollider->SetEnabled(false);
    // The lower bound keeps the height above zero even if retractedHeight is zero or negative.
    StartResize(std::max(retractedHeight, 1e-4f));
}

void Gate::Extend() {
    if (!gateRenderer || !collapsePivot) return;
    StopTask(_animateRoutine);
    if (gateCollider) gateCollider->SetEnabled(true);
    StartResize(_originalSize.y);
}

engine::Task Gate::AnimateTo(float target) {
    const float start = CurrentHeight();
    float elapsed = 0.0f;
    while (elapsed < animateDuration) {
        SetHeight(start + (target - start) * elapsed / animateDuration);
        co_await engine::NextFrame{};
        elapsed += engine::Time::DeltaTime();
    }
    // The loop ends without having set the exact target, so it is set here.
    SetHeight(target);
}

void Gate::SetHeight(float h) {
    if (!gateRenderer || !collapsePivot) return;
    const float a = CurrentHeight();
    // The tolerance grows with the heights; its tiny floor keeps it above zero when both heights
    // are zero.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(h)), 8.0f * std::numeric_limits<float>::min());
    if (std::fabs(a - h) < tolerance) return;
    engine::Transform& self = GetTransform();
    // Moves the centre by half the lost height toward the pivot. With the pivot above, scale 1 and
    // a height going from 2 to 1, the centre rises 0.5 and the top edge stays 1 above the old
    // centre. The scale turns the local height into a world distance.
    self.SetPosition(self.Position() + self.Up() * (static_cast<float>(_pivotSign) * (a - h) / 2.0f * self.LossyScale().y));
    gateRenderer->SetSize({gateRenderer->Size().x, h});
    if (gateCollider) {
        glm::vec3 size = gateCollider->Size();
        size.y = h;
        gateCollider->SetSize(size);
        gateCollider->SetCenter(_originalColliderCenter);
    }
}

void Gate::ResetState() {
    // A running animation would otherwise resize the restored gate on the next frame.
    StopTask(_animateRoutine);
    if (gateRenderer) gateRenderer->SetSize(_originalSize);
    GetTransform().SetLocalPosition(_originalLocalPosition);
    if (gateCollider) {
        gateCollider->SetEnabled(true);
        gateCollider->SetSize(_originalColliderSize);
        gateCollider->SetCenter(_originalColliderCenter);
    }
}

void Gate::Register(engine::TypeRegistry& registry) {
    registry.Register<Gate>("Tarrowin::Blocks::Gate")
        .Field("gateRenderer", &Gate::gateRenderer)
        .Field("gateCollider", &Gate::gateCollider)
        .Field("collapsePivot", &Gate::collapsePivot)
        .Field("retractedHeight", &Gate::retractedHeight)
        .Field("animateDuration", &Gate::animateDuration);
}

}  // namespace Tarrowin::Blocks
