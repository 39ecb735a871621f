#pragma once
#include <glm/glm.hpp>

namespace engine {

// An axis-aligned box, as a centre and half extents (in world space for colliders, in its own
// space for a mesh).
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 Min() const { return center - extents; }
    glm::vec3 Max() const { return center + extents; }
    glm::vec3 Size() const { return extents * 2.0f; }

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    bool Contains(const glm::vec3& p) const {
        const glm::vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    // Touching boxes intersect.
    bool Intersects(const Bounds& other) const {
        const glm::vec3 a0 = Min(), a1 = Max(), b0 = other.Min(), b1 = other.Max();
        return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
    }
};

}  // namespace engine
