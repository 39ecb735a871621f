/*
 * Passes the unscaled radius, height and axis to ColliderShape::Capsule beside the object's scale,
 * and registers the same three as reflected fields on top of Collider's.
 */
#include "engine/physics/CapsuleCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ColliderShape CapsuleCollider::ScaledShape(const glm::vec3& lossyScale) const {
    return ColliderShape::Capsule(radius, height, direction, lossyScale);
}

void CapsuleCollider::Register(TypeRegistry& registry) {
    registry.Register<CapsuleCollider>("engine::CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
