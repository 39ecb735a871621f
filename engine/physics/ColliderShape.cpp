/*
 * Builds box, sphere and capsule solids from authored sizes and an object scale, then answers
 * point and extent questions about them. The factories fold the scale in and drop its sign, so the
 * queries work on plain positive dimensions in the shape's own frame.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Degenerate shapes would break the narrow phase; the smallest one keeps a sliver.
constexpr float kMinimumDimension = 1e-4f;

float MaxComponent(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }
}  // namespace

// Size 2 under scale -3 gives a half extent of 3; a side of zero becomes the minimum instead.
ColliderShape ColliderShape::Box(const glm::vec3& size, const glm::vec3& scale) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.halfExtents = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinimumDimension));
    return s;
}

// A sphere can't stretch, so the largest scale wins: radius 0.5 under (1,2,-3) becomes 1.5.
ColliderShape ColliderShape::Sphere(float radius, const glm::vec3& scale) {
    ColliderShape s;
    s.kind = Kind::Sphere;
    s.radius = std::max(std::abs(radius) * MaxComponent(glm::abs(scale)), kMinimumDimension);
    return s;
}

// The radius follows the larger scale across the axis, the length the scale along it. Radius 0.5,
// height 2, direction 1 and scale (1,3,2) give radius 1, length 6 and a half height of 3 - 1 = 2.
ColliderShape ColliderShape::Capsule(float radius, float height, int direction, const glm::vec3& scale) {
    ColliderShape s;
    s.kind = Kind::Capsule;
    s.axis = std::clamp(direction, 0, 2);
    const glm::vec3 a = glm::abs(scale);
    const float across = s.axis == 0 ? std::max(a.y, a.z) : s.axis == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
    s.radius = std::max(std::abs(radius) * across, kMinimumDimension);
    const float length = std::abs(height) * a[s.axis];
    s.halfHeight = std::max(0.0f, length * 0.5f - s.radius);
    return s;
}

bool ColliderShape::Contains(const glm::vec3& p) const {
    switch (kind) {
        case Kind::Box:
            return std::abs(p.x) <= halfExtents.x && std::abs(p.y) <= halfExtents.y && std::abs(p.z) <= halfExtents.z;
        case Kind::Sphere:
            return glm::dot(p, p) <= radius * radius;
        case Kind::Capsule: {
            glm::vec3 q(0.0f);  // the nearest point of the capsule's inner segment
            q[axis] = std::clamp(p[axis], -halfHeight, halfHeight);
            const glm::vec3 d = p - q;
            return glm::dot(d, d) <= radius * radius;
        }
    }
    return false;
}

glm::vec3 ColliderShape::RotatedExtents(const glm::quat& rotation) const {
    const glm::mat3 r = glm::mat3_cast(rotation);
    switch (kind) {
        case Kind::Box: {
            // Absolute matrix entries add up the reach of the farthest corner on each world axis:
            // half extents (1,2,3) after a quarter turn about z become (2,1,3).
            const glm::mat3 a(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
            return a * halfExtents;
        }
        case Kind::Sphere:
            return glm::vec3(radius);
        case Kind::Capsule:
            // The inner segment's reach along each world axis, plus the radius its round caps add
            // in every direction.
            return glm::abs(r[axis]) * halfHeight + glm::vec3(radius);
    }
    return glm::vec3(0.0f);
}

}  // namespace engine
