#include "engine/physics/SphereCollider.h"

namespace engine {

ColliderShape SphereCollider::ScaledShape(const glm::vec3& lossyScale) const { return ColliderShape::Sphere(radius, lossyScale); }

}  // namespace engine
