#pragma once
#include <glm/glm.hpp>

namespace engine { class Rigidbody; }

namespace Tarrowin::Utils {

class PhysicsUtils {
public:
    // An impulse of `force` along `direction` bent by a random offset of up to `randomness`, so
    // that struck bodies never fly off the same way twice. Nothing for a missing body.
    static void ApplyHitForce(engine::Rigidbody* rb, const glm::vec3& direction, float force, float randomness);
};

}  // namespace Tarrowin::Utils
