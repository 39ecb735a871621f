/*
 * Builds the sphere's shape from its radius and the object's scale, and registers the radius on
 * top of Collider's registration.
 */
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

ColliderShape SphereCollider::ScaledShape(const glm::vec3& lossyScale) const { return ColliderShape::Sphere(radius, lossyScale); }

void SphereCollider::Register(TypeRegistry& registry) {
    registry.Register<SphereCollider>("engine::SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius);
}

}  // namespace engine
