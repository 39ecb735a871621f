#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/PhysicsLayerConfig.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/BodyEntry.h"
#include "engine/physics/detail/ColliderEntry.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/JointEntry.h"
#include "engine/physics/detail/TriggerBoxAlgorithm.h"

namespace engine {
class Collider;
class Joint;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

// Which colliders a query reports.
struct QueryFilter {
    std::uint32_t mask = ~0u;
    bool triggers = true;
    bool Accepts(const WorldObject* info) const { return info && (info->layers & mask) && (triggers || !info->trigger); }
    bool Accepts(const ColliderEntry& e) const { return e.collider && ((1u << e.layer) & mask) && (triggers || !e.trigger); }
};

// The Bullet world behind the physics components. Components join it when enabled and leave it
// when disabled; before every step and every query it catches up with what game code changed
// in the scene (transforms moved, layers, shapes, triggers), then steps and tracks contacts.
class PhysicsWorld {
public:
    static constexpr float kGravity = -9.81f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running application, or null.
    static PhysicsWorld* Active();

    void Configure(const PhysicsLayerConfig& config);
    const PhysicsLayerConfig& Config() const { return config; }
    void SetQueriesHitTriggers(bool value) { config.queriesHitTriggers = value; }

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void RebuildJoint(Joint& joint);

    // Rigidbody settings and moves, applied at once.
    void ApplyBodyType(BodyEntry& entry);
    void ApplyMass(BodyEntry& entry);
    void ApplyGravity(BodyEntry& entry);
    void ApplyConstraints(BodyEntry& entry);
    // A transform moved in code since the body last saw it: the body jumps there.
    void CatchUpWithTransform(BodyEntry& entry);
    glm::vec3 BodyPosition(const BodyEntry& entry) const;
    glm::quat BodyRotation(const BodyEntry& entry) const;
    void TeleportBody(BodyEntry& entry, const glm::vec3& position, const glm::quat& rotation);

    void Step(float seconds);
    void DeliverContacts() { contacts.Deliver(); }

    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask);
    std::optional<RaycastHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                                         int layerMask);
    // Appends overlapping colliders to `out`, at most `limit`.
    void Overlap(const btCollisionShape& shape, const btTransform& pose, int layerMask, std::size_t limit,
                 std::vector<Collider*>& out);
    // Fills `results` without allocating (after the first call); returns how many it stored.
    int OverlapInto(const btCollisionShape& shape, const btTransform& pose, int layerMask, std::span<Collider*> results);

    // Used by the contact tracker and the queries.
    ColliderEntry* Resolve(const btCollisionObject* object, int childIndex) const;
    bool LayersCollide(int a, int b) const { return config.LayersCollide(a, b); }
    bool ContainsPoint(const ColliderEntry& entry, const glm::vec3& point) const;
    static bool IsDynamic(const BodyEntry* body);

    std::size_t ColliderCount() const { return colliders.size(); }
    std::size_t BodyCount() const { return bodies.size(); }

private:
    class PairFilter;

    // Catch up with the scene; `collectGarbage` frees colliders that left (only between steps,
    // never while callbacks may still name them).
    void Sync(bool collectGarbage);
    void PrepareQuery();
    void OverlapPrepared(const btCollisionShape& shape, const btTransform& pose, const QueryFilter& query, std::size_t limit,
                         std::vector<Collider*>& out);
    static BodyEntry* FindBody(const Collider& collider);
    void ResolveAttachments();
    void Place(ColliderEntry& entry, BodyEntry* body);
    void Unplace(ColliderEntry& entry);
    bool RefreshShape(ColliderEntry& entry);
    void SyncCollider(ColliderEntry& entry);
    void SyncBody(BodyEntry& entry);
    void RebuildBody(BodyEntry& entry);
    void SyncJoint(JointEntry& entry);
    void DestroyConstraint(JointEntry& entry);
    void ApplyDamping(BodyEntry& entry, float seconds);
    void WriteBack();
    void AddOwnObject(ColliderEntry& entry);
    void RemoveOwnObject(ColliderEntry& entry);
    void Readd(BodyEntry& entry);
    void WakeAround(const btCollisionObject& object);
    btTransform TransformPose(const Transform& t) const;
    btTransform BodyTransformPose(const BodyEntry& entry) const;
    btTransform ColliderLocal(const ColliderEntry& entry, const BodyEntry& body) const;
    btTransform ColliderPose(const ColliderEntry& entry) const;
    // Puts a body and its triggers at `pose`, the transform's pose (the body keeps its offset from it).
    void PlaceBody(BodyEntry& entry, const btTransform& pose);
    void PlaceTriggers(BodyEntry& entry, const btTransform& pose);
    btTransform ShapeWorld(const ColliderEntry& entry) const;
    std::uint32_t RowOf(int layer) const;

    PhysicsLayerConfig config;
    std::unique_ptr<btDefaultCollisionConfiguration> collisionConfiguration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<DynamicsWorld> world;
    std::unique_ptr<PairFilter> filter;
    std::unique_ptr<TriggerBoxAlgorithm::CreateFunc> triggerBoxes;

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<JointEntry>> joints;
    std::vector<std::unique_ptr<ColliderEntry>> graveyard;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    std::vector<BodyEntry*> moved;
    std::vector<Collider*> scratch;
    ContactTracker contacts;
    std::uint32_t nextColliderId = 1;
    std::uint64_t queryStamp = 0;
    bool attachmentsDirty = false;
    bool aabbsStale = false;
};

}  // namespace engine::detail
