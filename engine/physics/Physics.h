#pragma once
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Questions game code asks the physics world of the running application. Layer masks select
// the colliders by their object's layer. A collider the query starts inside is not reported.
// Triggers are reported when QueriesHitTriggers() holds (the default, from the physics layer
// config). Without a running physics world every query finds nothing.
class Physics {
public:
    static constexpr int kIgnoreRaycastLayer = 1 << 2;
    static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray.
    static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);
    // The first collider a sphere of `radius` meets when swept along the ray.
    static std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers);

    // Colliders touching or inside the sphere, in the world's order.
    static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask = kAllLayers);
    // The same into `results`, at most its size; returns how many were stored.
    static int OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results,
                                     int layerMask = kAllLayers);
    // Colliders touching or inside the capsule around the segment from `point0` to `point1`.
    static std::vector<Collider*> OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius,
                                                 int layerMask = kAllLayers);
    // Colliders touching or inside a box turned by `orientation`.
    static std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                             const glm::quat& orientation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f),
                                             int layerMask = kAllLayers);

    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
};

}  // namespace engine
