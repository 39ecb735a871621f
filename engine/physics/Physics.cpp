/*
 * Forwards static queries to the active physics world and gives an empty result when there is
 * none. Ray and sphere casts pass straight through; the overlap queries first build a temporary
 * Bullet shape and its pose on the stack. The trigger setting lives in the world's config, not
 * here.
 */
#include "engine/physics/Physics.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask) {
    auto* world = detail::PhysicsWorld::Active();
    return world ? world->Raycast(origin, direction, maxDistance, layerMask) : std::nullopt;
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            int layerMask) {
    auto* world = detail::PhysicsWorld::Active();
    return world ? world->RaycastAll(origin, direction, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

std::optional<RaycastHit> Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                              float maxDistance, int layerMask) {
    auto* world = detail::PhysicsWorld::Active();
    return world ? world->SphereCast(origin, radius, direction, maxDistance, layerMask) : std::nullopt;
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask) {
    std::vector<Collider*> found;
    auto* world = detail::PhysicsWorld::Active();
    // Written as a negated comparison so that NaN is refused along with negative radii; `radius <
    // 0` would let NaN through.
    if (!world || !(radius >= 0.0f)) return found;
    btSphereShape sphere(radius);
    world->Overlap(sphere, detail::ToBt(center, glm::quat(1, 0, 0, 0)), layerMask, found.max_size(), found);
    return found;
}

int Physics::OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::span<Collider*> results, int layerMask) {
    auto* world = detail::PhysicsWorld::Active();
    // With no room for results the answer is 0 without running the query.
    if (!world || results.empty() || !(radius >= 0.0f)) return 0;
    btSphereShape sphere(radius);
    return world->OverlapInto(sphere, detail::ToBt(center, glm::quat(1, 0, 0, 0)), layerMask, results);
}

std::vector<Collider*> Physics::OverlapCapsule(const glm::vec3& point0, const glm::vec3& point1, float radius, int layerMask) {
    std::vector<Collider*> found;
    auto* world = detail::PhysicsWorld::Active();
    if (!world || !(radius >= 0.0f)) return found;
    // The segment supplies the whole pose: points (0,0,0) and (0,0,2) give length 2, centre
    // (0,0,1) and a turn from y to z. The rotation needs a unit vector, hence the division by the
    // length, which the threshold keeps away from zero.
    const glm::vec3 axis = point1 - point0;
    const float length = glm::length(axis);
    // Bullet's capsule lies along its y axis; a zero-length one is a sphere.
    const glm::quat turn = length > 1e-6f ? glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), axis / length) : glm::quat(1, 0, 0, 0);
    // Bullet's capsule height is the distance between the cap centres, so the segment length goes
    // in without the radius added.
    btCapsuleShape capsule(radius, length);
    world->Overlap(capsule, detail::ToBt((point0 + point1) * 0.5f, turn), layerMask, found.max_size(), found);
    return found;
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& orientation,
                                           int layerMask) {
    std::vector<Collider*> found;
    auto* world = detail::PhysicsWorld::Active();
    if (!world) return found;
    // Negative half extents count as positive, and a flat side gets a sliver of thickness.
    const glm::vec3 h = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
    btBoxShape box(detail::ToBt(h));
    // Bullet keeps a box's margin inside its half extents, so the margin has to stay below the
    // thinnest one: 0.1 gives 0.025, while 1 gives the cap of 0.04.
    box.setMargin(std::min(0.04f, std::min({h.x, h.y, h.z}) * 0.25f));
    // The caller's quaternion may have drifted from unit length, and a rotation needs a unit one.
    world->Overlap(box, detail::ToBt(center, glm::normalize(orientation)), layerMask, found.max_size(), found);
    return found;
}

// Without a world this gives true, the same as the config's default.
bool Physics::QueriesHitTriggers() {
    auto* world = detail::PhysicsWorld::Active();
    return world ? world->Config().queriesHitTriggers : true;
}

// Without a world the value is dropped, not kept for a world started later.
void Physics::SetQueriesHitTriggers(bool value) {
    if (auto* world = detail::PhysicsWorld::Active()) world->SetQueriesHitTriggers(value);
}

}  // namespace engine
