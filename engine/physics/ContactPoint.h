#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;

// One point of a contact, seen from the receiving collider.
struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // points from the other collider toward this one
    float separation = 0.0f;  // negative when the two overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace engine
