#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value) {
        radius = value;
        ShapeChanged();
    }
    // Whole length along the axis, caps included.
    float Height() const { return height; }
    void SetHeight(float value) {
        height = value;
        ShapeChanged();
    }
    // The axis the capsule lies along: 0 x, 1 y, 2 z.
    int Direction() const { return direction; }
    void SetDirection(int value) {
        direction = value;
        ShapeChanged();
    }

    ColliderShape ScaledShape(const glm::vec3& lossyScale) const override;

    static void Register(TypeRegistry& registry);

private:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace engine
