#include "engine/physics/CapsuleCollider.h"

namespace engine {

ColliderShape CapsuleCollider::ScaledShape(const glm::vec3& lossyScale) const {
    return ColliderShape::Capsule(radius, height, direction, lossyScale);
}

}  // namespace engine
