#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float Radius() const { return radius; }
    void SetRadius(float value) {
        radius = value;
        ShapeChanged();
    }

    // The radius grows with the largest axis of the object's scale.
    ColliderShape ScaledShape(const glm::vec3& lossyScale) const override;

    static void Register(TypeRegistry& registry);

private:
    float radius = 0.5f;
};

}  // namespace engine
