/*
 * Turns a hit direction into a randomly bent impulse of strength `force`, however long the
 * direction is.
 */
#include "foundation/PhysicsUtils.h"

#include "engine/physics/Rigidbody.h"
#include "engine/time/Random.h"

namespace Tarrowin::Utils {

void PhysicsUtils::ApplyHitForce(engine::Rigidbody* rb, const glm::vec3& direction, float force, float randomness) {
    if (!rb) return;
    const glm::vec3 d = direction + engine::Random::InsideUnitSphere() * randomness;
    const float length = glm::length(d);
    // A sum of almost no length has no usable direction and could divide into NaN, so it gives no
    // push.
    const glm::vec3 impulse = length > 1e-5f ? d / length * force : glm::vec3(0.0f);
    rb->AddForce(impulse, engine::ForceMode::Impulse);
}

}  // namespace Tarrowin::Utils
