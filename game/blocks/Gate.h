#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "flow/IResettable.h"

namespace engine {
class BoxCollider;
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Blocks {

// A barred gate that a floor button retracts: it shrinks toward the edge its "Collapse" child
// marks, so that the edge on that side stays where it is.
class Gate : public engine::Component, public Managers::IResettable {
public:
    void Retract();
    void Extend();
    void ResetState() override;

    float CurrentHeight() const;
    static void Register(engine::TypeRegistry& registry);

protected:
    void Awake() override;

private:
    engine::Task AnimateTo(float target);
    void SetHeight(float h);
    void StartResize(float target);

    engine::Ref<engine::SpriteRenderer> gateRenderer;
    engine::Ref<engine::BoxCollider> gateCollider;
    engine::Ref<engine::Transform> collapsePivot;
    float retractedHeight = 0.1f;
    float animateDuration = 0.2f;
    glm::vec2 _originalSize{1.0f};
    glm::vec3 _originalLocalPosition{0.0f};
    glm::vec3 _originalColliderCenter{0.0f};
    glm::vec3 _originalColliderSize{1.0f};
    int _pivotSign = 1;
    engine::TaskHandle _animateRoutine;
};

}  // namespace Tarrowin::Blocks
