#include "engine/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::ScaledShape(const glm::vec3& lossyScale) const { return ColliderShape::Box(size, lossyScale); }

}  // namespace engine
