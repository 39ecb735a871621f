#pragma once
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The solid a collider stands for, in its own frame (centred, object scale already applied).
struct ColliderShape {
    enum class Kind : std::uint8_t { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    glm::vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;          // sphere and capsule
    float halfHeight = 0.0f;      // capsule: half the straight part, caps excluded
    int axis = 1;                 // capsule: 0 x, 1 y, 2 z

    static ColliderShape Box(const glm::vec3& size, const glm::vec3& scale);
    static ColliderShape Sphere(float radius, const glm::vec3& scale);
    // `height` is the whole length, caps included; below 2 × radius the capsule is a sphere.
    static ColliderShape Capsule(float radius, float height, int direction, const glm::vec3& scale);

    // Inside or on the surface, for a point in the shape's frame.
    bool Contains(const glm::vec3& localPoint) const;
    // Half extents of the world box around the shape turned by `rotation`.
    glm::vec3 RotatedExtents(const glm::quat& rotation) const;

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
