#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// A contact between two solid colliders, as the receiving side sees it. The pointers are valid
// during the callback.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other collider's body, or null for static geometry
    // The other side's velocity minus this side's, as they met.
    glm::vec3 relativeVelocity{0.0f};
    // Empty on exit.
    std::vector<ContactPoint> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace engine
