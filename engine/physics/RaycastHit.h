#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray or sphere cast met. The collider pointer is valid until that collider is destroyed.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the surface hit, facing the caster
    float distance = 0.0f;   // along the cast, from its origin
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;  // the collider's body, or null
    Transform* transform() const;  // the body's transform when there is one, else the collider's
};

}  // namespace engine
