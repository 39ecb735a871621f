/*
 * Passes the unscaled size and the object's scale to ColliderShape::Box, and registers that size
 * as a reflected field.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ColliderShape BoxCollider::ScaledShape(const glm::vec3& lossyScale) const { return ColliderShape::Box(size, lossyScale); }

void BoxCollider::Register(TypeRegistry& registry) {
    registry.Register<BoxCollider>("engine::BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
}

}  // namespace engine
