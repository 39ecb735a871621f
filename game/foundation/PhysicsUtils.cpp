#include "foundation/PhysicsUtils.h"

#include <random>

#include "engine/physics/Rigidbody.h"

namespace Tarrowin::Utils {
namespace {

glm::vec3 RandomInsideUnitSphere() {
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    for (;;) {
        const glm::vec3 p{coordinate(generator), coordinate(generator), coordinate(generator)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace

void PhysicsUtils::ApplyHitForce(engine::Rigidbody* rb, const glm::vec3& direction, float force, float randomness) {
    if (!rb) return;
    const glm::vec3 d = direction + RandomInsideUnitSphere() * randomness;
    const float length = glm::length(d);
    const glm::vec3 impulse = length > 1e-5f ? d / length * force : glm::vec3(0.0f);
    rb->AddForce(impulse, engine::ForceMode::Impulse);
}

}  // namespace Tarrowin::Utils
