/*
 * Mirrors scene components into a Bullet world, steps that world, and answers ray, sweep and
 * overlap queries against it. Edits to colliders, joints and body layouts leave dirty marks, and
 * Sync turns the marks into Bullet state in a fixed order. Step syncs, simulates, writes poses
 * back to the Transforms and then collects contacts; a query syncs too, through PrepareQuery, so
 * it sees edits made since the last step. Recorded Transform versions tell a scene edit from the
 * world's own write-back. Entries hold the data Bullet points at, so removed entries and replaced
 * shapes are kept until nothing in Bullet refers to them.
 */
#include "engine/physics/detail/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/SystemRegistry.h"
#include "engine/core/Transform.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {
namespace {

// A part moved relative to its body by less than this is taken as not moved (matrix round-off).
constexpr float kLocalTolerance = 1e-5f;
// Rays without an end stop here; far enough for any level, short enough to keep float precision.
constexpr float kQueryMaxDistance = 1000.0f;
// Bodies slower than this for two seconds go to sleep (about the editor engine's threshold).
constexpr float kSleepLinear = 0.1f;
// Radians per second. Bullet counts a body as resting only while both its linear and its angular
// speed are below their thresholds.
constexpr float kSleepAngular = 0.1f;
// Upper bound for a box's collision margin. BuildShape goes below it when the smallest half extent
// is under 0.16, since 0.16 × 0.25 = 0.04.
constexpr float kBoxMargin = 0.04f;

// Reads the user pointer that AddBody and AddOwnObject set to the WorldObject inside their entry.
// The entries live behind unique_ptr, so that address holds while the vectors grow or are
// reordered. An object without a user pointer, such as an overlap probe, gives null.
const WorldObject* InfoOf(const btCollisionObject* object) {
    return object ? static_cast<const WorldObject*>(object->getUserPointer()) : nullptr;
}

// Maps a layer outside 0..31 to layer 0, so that shifting 1u by the result is always defined.
int LayerOf(const GameObject& go) {
    const int layer = go.Layer();
    return layer >= 0 && layer < 32 ? layer : 0;
}

// Compares origins, then the rotation matrices row by row, as squared lengths against the squared
// tolerance, which spares the square roots.
bool NearlyEqual(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kLocalTolerance * kLocalTolerance) return false;
    for (int r = 0; r < 3; ++r)
        if ((a.getBasis()[r] - b.getBasis()[r]).length2() > kLocalTolerance * kLocalTolerance) return false;
    return true;
}

// The caller owns the shape, and Bullet objects given it hold only a raw pointer. Bullet's capsule
// height is the distance between the cap centres, so halfHeight 0.5 with radius 0.3 gives height
// 1.0 and an overall length of 1.6. Any axis other than 0 or 2 gives a capsule along y.
std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
            // The margin lies inside the box; a thin box needs a thinner one.
            const float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            // For half extents (0.5, 0.02, 0.5) this gives min(0.04, 0.005) = 0.005. Bullet's
            // setMargin keeps the outer size of the box and shrinks its inner core instead.
            box->setMargin(std::min(kBoxMargin, smallest * 0.25f));
            return box;
        }
        case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(s.radius);
        case ColliderShape::Kind::Capsule:
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, s.halfHeight * 2.0f);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, s.halfHeight * 2.0f);
            return std::make_unique<btCapsuleShape>(s.radius, s.halfHeight * 2.0f);
    }
    // Reached only when the kind matches none of the cases; it keeps the function from ending
    // without a shape.
    return std::make_unique<btSphereShape>(s.radius);
}

Rigidbody* OwnBody(const Joint& joint) { return joint.GetComponent<Rigidbody>(); }

// A frame whose `primary` column is `along` (0 x, 2 z), the others made perpendicular.
btMatrix3x3 FrameAlong(btVector3 along, btVector3 hint, int primary) {
    // An axis shorter than 1e-6 has no usable direction and could not be normalized, so x stands
    // in for it.
    if (along.length2() < 1e-12f) along = btVector3(1, 0, 0);
    along.normalize();
    // Takes away the part of the hint that lies along the axis, which leaves the perpendicular
    // remainder. A hinge about y with the hint (0, 1, 0) leaves nothing, and then Bullet picks
    // some perpendicular for it.
    btVector3 second = hint - along * along.dot(hint);
    if (second.length2() < 1e-8f) {
        btVector3 p, q;
        btPlaneSpace1(along, p, q);
        second = p;
    }
    second.normalize();
    const btVector3 third = along.cross(second);
    // setValue takes the matrix row by row, so the axes, which are columns, appear interleaved.
    // Both orders are right-handed: x × y = z in the first, z × x = y in the second. A left-handed
    // basis would not be a rotation, and the joint frames would come out mirrored.
    btMatrix3x3 m;
    if (primary == 0) {  // x = along, y = second, z = third
        m.setValue(along.x(), second.x(), third.x(), along.y(), second.y(), third.y(), along.z(), second.z(), third.z());
    } else {  // z = along, x = second, y = along × second
        m.setValue(second.x(), third.x(), along.x(), second.y(), third.y(), along.y(), second.z(), third.z(), along.z());
    }
    return m;
}

// Wakes the dynamic bodies among the broad phase's results. It goes by boxes alone, so a body near
// the tested region may wake without touching it. Plain collision objects, such as triggers and
// static colliders, are not rigid bodies and fail the upcast. Returning true keeps the search
// going.
struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (btRigidBody* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject()) body->activate(true);
        return true;
    }
};

// Gathers ray hits in one of two modes. With `all` set, m_closestHitFraction stays at its start
// value, so Bullet goes on to the end of the ray. Otherwise each nearer hit replaces the last one
// and shortens the ray, and `found` holds at most one element.
struct RayCollector : btCollisionWorld::RayResultCallback {
    struct Found {
        ColliderEntry* entry;
        float fraction;
        btVector3 normal;
    };
    RayCollector(const PhysicsWorld& inWorld, const glm::vec3& rayOrigin, QueryFilter query, bool allHits)
        : world(inWorld), origin(rayOrigin), filter(query), all(allHits) {}

    // A coarse test for the whole Bullet object: a body's info carries the layers of all its parts
    // together. addSingleResult therefore filters once more, for the one part that was hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // Bullet puts the index of a compound's child in m_triangleIndex. Shapes that are not
        // compounds may come without shape info, and -1 then means no child.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = world.Resolve(r.m_collisionObject, child);
        // A collider that holds the ray's origin is skipped, so a ray cast from within a shape
        // does not report that shape. Returning the unchanged fraction tells Bullet to go on as if
        // nothing had been hit.
        if (!e || !filter.Accepts(*e) || world.ContainsPoint(*e, origin)) return m_closestHitFraction;
        if (!all && !found.empty() && r.m_hitFraction >= found.front().fraction) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (!all) {
            found.clear();
            // Bullet passes over whatever lies beyond this fraction, so later objects can only be
            // reported when they are nearer.
            m_closestHitFraction = r.m_hitFraction;
        }
        found.push_back({e, r.m_hitFraction, normal});
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }

    const PhysicsWorld& world;
    glm::vec3 origin;
    QueryFilter filter;
    bool all;
    std::vector<Found> found;
};

// Keeps the nearest hit of a swept shape; `hit` stays null when there is none. The list of
// excluded colliders is held by reference and must outlive the sweep.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const PhysicsWorld& inWorld, QueryFilter query, const std::vector<Collider*>& skipped)
        : world(inWorld), filter(query), excluded(skipped) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderEntry* e = world.Resolve(r.m_hitCollisionObject, child);
        if (!e || !filter.Accepts(*e)) return m_closestHitFraction;
        // These colliders already overlapped the shape at its start. Left in, they could be hit at
        // fraction 0 and hide what lies further along the path.
        if (std::find(excluded.begin(), excluded.end(), e->collider) != excluded.end()) return m_closestHitFraction;
        if (hit && r.m_hitFraction >= fraction) return m_closestHitFraction;
        hit = e;
        fraction = r.m_hitFraction;
        // Despite its name, Bullet gives this point in world space, so unlike the normal it needs
        // no conversion.
        point = r.m_hitPointLocal;
        normal =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    const PhysicsWorld& world;
    QueryFilter filter;
    const std::vector<Collider*>& excluded;
    ColliderEntry* hit = nullptr;
    float fraction = 1.0f;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
};

// Turns contact points into a list of distinct colliders, appended to `out`. One pair of shapes
// can give several points, so each collider reported is marked with the query's stamp and passed
// over when it comes up again.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const PhysicsWorld& inWorld, const btCollisionObject& probeObject, QueryFilter query, std::size_t maxFound,
                     std::uint64_t queryStamp, std::vector<Collider*>& results)
        : world(inWorld), probe(probeObject), filter(query), limit(maxFound), stamp(queryStamp), out(results) {}

    // Once the limit is reached, all further objects are refused here, which spares Bullet the
    // narrow phase for them.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return found < limit && filter.Accepts(InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap between the shapes, not an overlap; shapes that just touch,
        // at distance 0, count.
        if (found >= limit || cp.getDistance() > 0.0f) return 0;
        const bool probeFirst = w0->getCollisionObject() == &probe;
        const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
        // A compound's child wrapper knows its child index, whichever way the pair was swapped.
        const int child = other->m_index >= 0 ? other->m_index : (probeFirst ? index1 : index0);
        ColliderEntry* e = world.Resolve(other->getCollisionObject(), child);
        if (!e || !filter.Accepts(*e) || e->queryStamp == stamp) return 0;
        e->queryStamp = stamp;
        out.push_back(e->collider);
        ++found;
        return 0;
    }

    const PhysicsWorld& world;
    const btCollisionObject& probe;
    QueryFilter filter;
    std::size_t limit;
    std::uint64_t stamp;
    std::vector<Collider*>& out;
    std::size_t found = 0;
};

}  // namespace

// Keeps out of the pair cache what can never produce a contact or a callback: parts of one
// body, layers the matrix keeps apart, and static or kinematic solids meeting each other.
class PhysicsWorld::PairFilter : public btOverlapFilterCallback {
public:
    // Bullet asks this when it adds a pair, not each step, so whoever changes a field read here
    // must take the object out and add it again (Configure, SyncCollider, ApplyBodyType and
    // RebuildBody do).
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const WorldObject* a = InfoOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const WorldObject* b = InfoOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        // The null test matters: two static colliders both have no owner, and that must not make
        // them parts of one body.
        if (a->owner && a->owner == b->owner) return false;
        // Both directions must agree, so a matrix that allows a pair in one row only keeps the two
        // apart.
        if (!(a->layers & b->collidesWith) || !(b->layers & a->collidesWith)) return false;
        // A kinematic body against a static wall gives no pair. The same body against a static
        // trigger does, because one side is a trigger and one has an owner. A static trigger over
        // static ground gives none, since neither has an owner.
        return a->dynamic || b->dynamic || ((a->trigger || b->trigger) && (a->owner || b->owner));
    }
};

PhysicsWorld::PhysicsWorld() {
    // Bullet's default pools hold 4096 contact manifolds and pair algorithms, built up front at
    // start-up; a level uses a few hundred, and past the pools Bullet allocates as it needs.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    collisionConfiguration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = std::make_unique<btCollisionDispatcher>(collisionConfiguration.get());
    // Box pairs go through this creator, which is handed Bullet's own one. The dispatcher keeps a
    // raw pointer to it, so it has to live as long as the dispatcher.
    triggerBoxes = std::make_unique<TriggerBoxAlgorithm::CreateFunc>(
        collisionConfiguration->getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
    dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, triggerBoxes.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world stores plain pointers to these four parts, so they must exist before it and
    // outlast it.
    world = std::make_unique<DynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), collisionConfiguration.get());
    world->setGravity(btVector3(0, kGravity, 0));
    // Static boxes only move when game code moves them; their boxes are refreshed then.
    world->setForceUpdateAllAabbs(false);
    filter = std::make_unique<PairFilter>();
    world->getPairCache()->setOverlapFilterCallback(filter.get());
}

// Goes from the dependent to the depended on: constraints refer to bodies, so they leave first,
// then the collision objects, then the bodies. Clearing each component's entry makes a later
// Remove call on it return at once. The world is reset by hand at the end, while the dispatcher,
// broad phase and shapes it may still touch are alive.
PhysicsWorld::~PhysicsWorld() {
    for (auto& j : joints) {
        DestroyConstraint(*j);
        j->joint->entry = nullptr;
        j->joint->world = nullptr;
    }
    for (auto& c : colliders) {
        // Solid parts of a body have no object of their own in the world, and an object without a
        // broad phase handle is not in it either.
        if (c->object && c->object->getBroadphaseHandle()) world->removeCollisionObject(c->object.get());
        if (c->collider) {
            c->collider->entry = nullptr;
            c->collider->world = nullptr;
        }
    }
    for (auto& b : bodies) {
        world->removeRigidBody(b->body.get());
        b->component->entry = nullptr;
        b->component->world = nullptr;
    }
    world.reset();
}

PhysicsWorld* PhysicsWorld::Active() {
    PhysicsSystem* system = SystemRegistry::Find<PhysicsSystem>();
    return system ? &system->World() : nullptr;
}

void PhysicsWorld::Configure(const PhysicsLayerConfig& value) {
    config = value;
    // A changed matrix changes every filter; re-adding makes the pair cache ask again.
    for (auto& c : colliders) {
        c->info.collidesWith = RowOf(c->layer);
        if (c->object && c->object->getBroadphaseHandle()) {
            world->removeCollisionObject(c->object.get());
            world->addCollisionObject(c->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        }
    }
    // A body carries the joined rows of its parts. RebuildBody works them out again at the next
    // Sync and re-adds the body.
    for (auto& b : bodies) b->layoutDirty = true;
}

// Bit n of a row says whether the layer may touch layer n. A layer outside 0..31 gets an empty row
// and touches nothing.
std::uint32_t PhysicsWorld::RowOf(int layer) const {
    return layer >= 0 && layer < 32 ? config.collisionMatrix[static_cast<std::size_t>(layer)] : 0u;
}

bool PhysicsWorld::IsDynamic(const BodyEntry* body) { return body && body->component && !body->component->IsKinematic(); }

// ---- membership ----

void PhysicsWorld::AddCollider(Collider& collider) {
    // Only makes the record. Bullet sees the collider once a later Sync has found its body and
    // placed it, so a collider added before its Rigidbody still ends up under it. Adding a
    // collider twice does nothing.
    if (collider.entry) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    // Ids only count up and stay with the entry, while its slot changes when another collider is
    // removed. The contact tracker is therefore spoken to in ids.
    entry->id = nextColliderId++;
    entry->slot = colliders.size();
    entry->info.collider = entry.get();
    collider.entry = entry.get();
    collider.world = this;
    colliders.push_back(std::move(entry));
    attachmentsDirty = true;
}

// Unplace comes before the entry is moved out, since it must still find the collider's body and
// object to take them apart. The hole is filled by the last entry: removing slot 1 of four moves
// entry 3 into slot 1 and sets its slot to 1, so removal costs the same at any size but does not
// keep the order.
void PhysicsWorld::RemoveCollider(Collider& collider) {
    ColliderEntry* e = collider.entry;
    if (!e) return;
    collider.entry = nullptr;
    collider.world = nullptr;
    contacts.Forget(e->id);
    Unplace(*e);
    e->collider = nullptr;
    const std::size_t slot = e->slot;
    std::unique_ptr<ColliderEntry> owned = std::move(colliders[slot]);
    if (slot + 1 != colliders.size()) {
        colliders[slot] = std::move(colliders.back());
        colliders[slot]->slot = slot;
    }
    colliders.pop_back();
    // Kept until the next step: a body's shape or a pending callback may still point at it.
    graveyard.push_back(std::move(owned));
}

// The body enters the world at once, with an empty shape; its colliders join at the next Sync,
// when RebuildBody gives it a real one. Recording the Transform's version here keeps
// CatchUpWithTransform from placing the body a second time.
void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.entry) return;
    auto owned = std::make_unique<BodyEntry>();
    BodyEntry& e = *owned;
    e.component = &rb;
    e.slot = bodies.size();
    e.info.owner = &e;
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &e.empty);
    e.body = std::make_unique<btRigidBody>(info);
    e.body->setUserPointer(&e.info);
    e.body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    Transform& t = rb.GetTransform();
    const btTransform pose = TransformPose(t);
    e.body->setWorldTransform(pose);
    e.body->setInterpolationWorldTransform(pose);
    e.version = t.Version();
    rb.entry = &e;
    rb.world = this;
    bodies.push_back(std::move(owned));

    // The construction info's mass of 0 marked the body as static, so that mark is dropped before
    // the kind is set from isKinematic.
    int flags = e.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    e.body->setCollisionFlags(flags);
    // A kinematic body must not fall asleep, for the step derives its velocity from its motion
    // only while it is awake.
    e.body->forceActivationState(rb.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    e.info.dynamic = !rb.isKinematic;
    ApplyMass(e);
    ApplyGravity(e);
    ApplyConstraints(e);
    // Comes after ApplyConstraints, whose factors blank the frozen axes of the starting velocity.
    e.body->setLinearVelocity(ToBt(rb.velocity) * e.body->getLinearFactor());
    e.body->setAngularVelocity(ToBt(rb.angularVelocity) * e.body->getAngularFactor());
    world->addRigidBody(e.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);

    // Colliders below it may belong to it now.
    for (auto& c : colliders)
        if (c->collider && c->collider->GetTransform().IsChildOf(t)) c->attachDirty = true;
    attachmentsDirty = true;
}

// Hands the current velocities back to the component, so a body that is added again goes on with
// them. Joints lose their constraint but keep their entry, and SyncJoint builds them again once
// both bodies are back.
void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyEntry* e = rb.entry;
    if (!e) return;
    rb.velocity = ToGlm(e->body->getLinearVelocity());
    rb.angularVelocity = ToGlm(e->body->getAngularVelocity());
    rb.entry = nullptr;
    rb.world = nullptr;
    for (auto& j : joints)
        if (j->bodyA == e || j->bodyB == e) DestroyConstraint(*j);
    world->removeRigidBody(e->body.get());
    // The body's lists go away with it, so its colliders are only marked as unplaced, not taken
    // out of the lists one by one. The next ResolveAttachments finds them another body or makes
    // them static.
    for (ColliderEntry* part : e->parts) {
        part->body = nullptr;
        part->placed = false;
        part->attachDirty = true;
    }
    for (ColliderEntry* trigger : e->triggers) {
        // Done while the trigger still has its body, for RemoveOwnObject wakes the surroundings
        // only for colliders without one.
        RemoveOwnObject(*trigger);
        trigger->body = nullptr;
        trigger->placed = false;
        trigger->attachDirty = true;
    }
    attachmentsDirty = true;
    const std::size_t slot = e->slot;
    std::unique_ptr<BodyEntry> owned = std::move(bodies[slot]);
    if (slot + 1 != bodies.size()) {
        bodies[slot] = std::move(bodies.back());
        bodies[slot]->slot = slot;
    }
    bodies.pop_back();
    // `moved` keeps raw pointers from the last WriteBack, and this entry is freed when the
    // function returns.
    std::erase(moved, e);
}

void PhysicsWorld::AddJoint(Joint& joint) {
    if (joint.entry) return;
    auto entry = std::make_unique<JointEntry>();
    entry->joint = &joint;
    entry->slot = joints.size();
    joint.entry = entry.get();
    joint.world = this;
    joints.push_back(std::move(entry));
}

void PhysicsWorld::RemoveJoint(Joint& joint) {
    JointEntry* e = joint.entry;
    if (!e) return;
    DestroyConstraint(*e);
    joint.entry = nullptr;
    joint.world = nullptr;
    const std::size_t slot = e->slot;
    std::unique_ptr<JointEntry> owned = std::move(joints[slot]);
    if (slot + 1 != joints.size()) {
        joints[slot] = std::move(joints.back());
        joints[slot]->slot = slot;
    }
    joints.pop_back();
}

void PhysicsWorld::RebuildJoint(Joint& joint) {
    if (joint.entry) joint.entry->dirty = true;
}

// ---- body settings ----

void PhysicsWorld::ApplyMass(BodyEntry& e) {
    // Mass 0 means to Bullet that nothing can push the body, which is right for a kinematic one. A
    // dynamic body gets at least 1e-6, because a mass of 0 would make it immovable.
    const Rigidbody& rb = *e.component;
    if (rb.isKinematic) {
        e.body->setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        const float mass = std::max(rb.mass, 1e-6f);
        btVector3 inertia(0, 0, 0);
        const btCollisionShape* shape = e.body->getCollisionShape();
        // An empty shape has no extent to work out an inertia from. A solid ball of radius 0.5 has
        // 2/5 × m × 0.25 = 0.1 m, so a mass of 2 gives 0.2 about each axis.
        if (shape == &e.empty) inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a small ball
        else shape->calculateLocalInertia(mass, inertia);
        e.body->setMassProps(mass, inertia);
    }
    e.body->updateInertiaTensor();
}

void PhysicsWorld::ApplyGravity(BodyEntry& e) {
    // The flag is needed besides the value: adding a body to the world sets the world's gravity on
    // it unless BT_DISABLE_WORLD_GRAVITY is set, and bodies are re-added whenever their layout or
    // kind changes.
    const int flags = e.body->getFlags();
    if (e.component->useGravity) {
        e.body->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        e.body->setGravity(world->getGravity());
    } else {
        e.body->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        e.body->setGravity(btVector3(0, 0, 0));
    }
}

void PhysicsWorld::ApplyConstraints(BodyEntry& e) {
    const RigidbodyConstraints c = e.component->constraints;
    auto keep = [c](RigidbodyConstraints flag) { return HasFlag(c, flag) ? 0.0f : 1.0f; };
    const btVector3 linear(keep(RigidbodyConstraints::FreezePositionX), keep(RigidbodyConstraints::FreezePositionY),
                           keep(RigidbodyConstraints::FreezePositionZ));
    const btVector3 angular(keep(RigidbodyConstraints::FreezeRotationX), keep(RigidbodyConstraints::FreezeRotationY),
                            keep(RigidbodyConstraints::FreezeRotationZ));
    e.body->setLinearFactor(linear);
    e.body->setAngularFactor(angular);
    // The factors scale forces and impulses, not a velocity the body already has. Freezing y gives
    // the factor (1, 0, 1), and this turns a velocity of (3, -2, 0) into (3, 0, 0); without it the
    // body would keep sinking.
    e.body->setLinearVelocity(e.body->getLinearVelocity() * linear);
    e.body->setAngularVelocity(e.body->getAngularVelocity() * angular);
}

void PhysicsWorld::ApplyBodyType(BodyEntry& e) {
    const bool kinematic = e.component->isKinematic;
    // The body is out of the world while its flags and mass change, because Bullet sorts bodies
    // into its lists by them when they are added.
    world->removeRigidBody(e.body.get());
    int flags = e.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    e.body->setCollisionFlags(flags);
    ApplyMass(e);
    ApplyGravity(e);
    ApplyConstraints(e);
    // No made-up velocity from the pose the body had before the switch.
    e.body->setInterpolationWorldTransform(e.body->getWorldTransform());
    if (kinematic) {
        e.body->setLinearVelocity(btVector3(0, 0, 0));
        e.body->setAngularVelocity(btVector3(0, 0, 0));
        e.body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // setActivationState leaves a body in DISABLE_DEACTIVATION as it is, so the state has to
        // be forced. The reset timer gives the body its full two seconds before it may sleep.
        e.body->forceActivationState(ACTIVE_TAG);
        e.body->setDeactivationTime(0.0f);
    }
    e.info.dynamic = !kinematic;
    // Re-adding makes the pair cache ask the filter again, now that the body's kind changed.
    world->addRigidBody(e.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsWorld::Readd(BodyEntry& e) {
    world->removeRigidBody(e.body.get());
    world->addRigidBody(e.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// ---- poses ----

btTransform PhysicsWorld::TransformPose(const Transform& t) const { return ToBt(t.Position(), t.Rotation()); }

// The Bullet pose is the Transform's pose times `offset`, and this undoes it. With a single part
// at local (0, 1, 0) and the Transform at (5, 0, 0), both unrotated, Bullet holds (5, 1, 0) and
// this gives (5, 0, 0) again.
btTransform PhysicsWorld::BodyTransformPose(const BodyEntry& e) const { return e.body->getWorldTransform() * e.offset.inverse(); }

btTransform PhysicsWorld::ColliderPose(const ColliderEntry& e) const {
    return ToBt(e.collider->ShapePosition(), e.collider->ShapeRotation());
}

// Both poses come from the scene, so the result does not depend on where Bullet has the body at
// the moment.
btTransform PhysicsWorld::ColliderLocal(const ColliderEntry& e, const BodyEntry& body) const {
    return TransformPose(body.component->GetTransform()).inverse() * ColliderPose(e);
}

// A collider with its own object is where that object is. A part of a compound sits at its local
// pose within the body, while a body's single part is the body's shape itself, with the local pose
// already in the offset. A collider not placed yet is taken from the scene.
btTransform PhysicsWorld::ShapeWorld(const ColliderEntry& e) const {
    if (e.object) return e.object->getWorldTransform();
    if (e.body) return e.body->usesCompound ? e.body->body->getWorldTransform() * e.local : e.body->body->getWorldTransform();
    return ColliderPose(e);
}

glm::vec3 PhysicsWorld::BodyPosition(const BodyEntry& e) const { return ToGlm(BodyTransformPose(e).getOrigin()); }
glm::quat PhysicsWorld::BodyRotation(const BodyEntry& e) const { return ToGlm(BodyTransformPose(e).getRotation()); }

// The Transform is caught up with first, so that an earlier edit is used up; otherwise the next
// Sync would see that edit as new and put the body back. writeBack carries the pose to the
// Transform after the step, even for a sleeping or kinematic body.
void PhysicsWorld::TeleportBody(BodyEntry& e, const glm::vec3& position, const glm::quat& rotation) {
    CatchUpWithTransform(e);
    PlaceBody(e, ToBt(position, rotation));
    e.writeBack = true;
}

void PhysicsWorld::CatchUpWithTransform(BodyEntry& e) {
    const Transform& t = e.component->GetTransform();
    if (t.Version() == e.version) return;
    e.version = t.Version();
    PlaceBody(e, TransformPose(t));
}

// Expects the pose of the Transform, not of the Bullet body. The velocities are left alone, so a
// body that was moving goes on moving from its new place.
void PhysicsWorld::PlaceBody(BodyEntry& e, const btTransform& pose) {
    assert(e.body && e.component);
    const btTransform x = pose * e.offset;
    e.body->setWorldTransform(x);
    // No interpolated sweep from the old pose: the body was put here, it did not travel.
    e.body->setInterpolationWorldTransform(x);
    if (!e.component->isKinematic) {
        // Bullet keeps the inverse inertia in world axes, so it has to follow the new rotation.
        e.body->updateInertiaTensor();
        e.body->activate(true);
    }
    world->UpdateAabb(*e.body);
    PlaceTriggers(e, pose);
}

// The triggers are placed from the Transform's pose, since their local poses are relative to that
// and not to the shifted Bullet body.
void PhysicsWorld::PlaceTriggers(BodyEntry& e, const btTransform& pose) {
    for (ColliderEntry* t : e.triggers) {
        t->object->setWorldTransform(pose * t->local);
        world->UpdateAabb(*t->object);
    }
}

void PhysicsWorld::WakeAround(const btCollisionObject& object) {
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    // A resting body can sit a small gap away from what carries it; the pad lets the box reach it.
    const btVector3 pad(ContactTracker::kContactOffset, ContactTracker::kContactOffset, ContactTracker::kContactOffset);
    Waker waker;
    broadphase->aabbTest(lo - pad, hi + pad, waker);
}

// ---- placing colliders ----

bool PhysicsWorld::RefreshShape(ColliderEntry& e) {
    const ColliderShape desired = e.collider->ScaledShape(e.lossyScale);
    if (e.btShape && desired == e.shape) return false;
    e.shape = desired;
    std::unique_ptr<btCollisionShape> old = std::move(e.btShape);
    e.btShape = BuildShape(desired);
    // The pair cache holds collision algorithms made for the old shape. They are dropped so that
    // new ones are made for the new shape, which may be of another kind.
    if (e.object) {
        e.object->setCollisionShape(e.btShape.get());
        if (btBroadphaseProxy* proxy = e.object->getBroadphaseHandle()) {
            broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher.get());
            world->updateSingleAabb(e.object.get());
        }
    }
    if (e.body && !e.trigger && e.placed) e.body->layoutDirty = true;
    // A body's shape may still hold the old one until it is rebuilt later in this sync.
    if (old) retiredShapes.push_back(std::move(old));
    return true;
}

// Used for triggers and for colliders without a body; solids on a body become part of the body's
// shape instead. The object is reused when the collider had one before.
void PhysicsWorld::AddOwnObject(ColliderEntry& e) {
    if (!e.object) e.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *e.object;
    o.setCollisionShape(e.btShape.get());
    o.setUserPointer(&e.info);
    int flags = e.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // The object still reports its contacts but pushes nothing.
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setWorldTransform(e.body ? BodyTransformPose(*e.body) * e.local : ColliderPose(e));
    // A trigger riding on a body is checked every step; static geometry waits to be touched.
    o.forceActivationState(e.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world->addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Sleeping bodies it now overlaps must notice it (an enabled trigger over a resting enemy).
    if (!e.body) WakeAround(o);
}

void PhysicsWorld::RemoveOwnObject(ColliderEntry& e) {
    if (!e.object || !e.object->getBroadphaseHandle()) return;
    // Bodies resting on removed geometry must fall.
    if (!e.body) WakeAround(*e.object);
    world->removeCollisionObject(e.object.get());
}

// Expects a collider that is not placed. Recording version and scale here means the next
// SyncCollider finds nothing to do. The info is filled afresh in place, so the user pointer to it
// stays valid.
void PhysicsWorld::Place(ColliderEntry& e, BodyEntry* body) {
    Collider& c = *e.collider;
    Transform& t = c.GetTransform();
    e.body = body;
    e.trigger = c.IsTrigger();
    e.layer = LayerOf(c.GetGameObject());
    e.version = t.Version();
    e.lossyScale = t.LossyScale();
    e.shapeDirty = false;
    RefreshShape(e);
    e.info = WorldObject{};
    e.info.collider = &e;
    e.info.owner = body;
    e.info.layers = 1u << e.layer;
    e.info.collidesWith = RowOf(e.layer);
    e.info.trigger = e.trigger;
    if (body && !e.trigger) {
        body->parts.push_back(&e);
        body->layoutDirty = true;
    } else {
        if (body) {
            body->triggers.push_back(&e);
            // Must come before AddOwnObject, which puts the object at the body's pose times this
            // local one.
            e.local = ColliderLocal(e, *body);
        }
        AddOwnObject(e);
    }
    e.placed = true;
}

void PhysicsWorld::Unplace(ColliderEntry& e) {
    if (!e.placed) return;
    RemoveOwnObject(e);
    if (e.body) {
        // Chosen by the kind the collider was placed as, not by what the component says now,
        // because callers come here just after that has changed.
        auto& list = e.trigger ? e.body->triggers : e.body->parts;
        std::erase(list, &e);
        if (!e.trigger) e.body->layoutDirty = true;
    }
    e.body = nullptr;
    e.placed = false;
}

// Climbs from the collider's own object to the root and takes the nearest body that is in this
// world. A Rigidbody without an entry is passed over, so the search goes on to its parents; null
// means the collider is static.
BodyEntry* PhysicsWorld::FindBody(const Collider& collider) {
    for (const Transform* t = &collider.GetTransform(); t; t = t->Parent())
        for (const auto& component : t->GetGameObject().Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->entry) return rb->entry;
    return nullptr;
}

void PhysicsWorld::ResolveAttachments() {
    if (!attachmentsDirty) return;
    attachmentsDirty = false;
    for (auto& owned : colliders) {
        ColliderEntry& e = *owned;
        if (!e.attachDirty) continue;
        e.attachDirty = false;
        BodyEntry* body = FindBody(*e.collider);
        // When neither the body nor the kind changed, the placement stays, and with it the
        // object's pairs in the broad phase.
        if (e.placed && e.body == body && e.trigger == e.collider->IsTrigger()) continue;
        Unplace(e);
        Place(e, body);
    }
}

// ---- catching up with the scene ----

void PhysicsWorld::SyncBody(BodyEntry& e) {
    // A Transform edit comes first and the move target second, so the target wins for the position
    // while the rotation comes from the edit. The target is used up in one Sync.
    CatchUpWithTransform(e);
    if (!e.moveTarget) return;
    const glm::vec3 target = *e.moveTarget;
    e.moveTarget.reset();
    btTransform pose = BodyTransformPose(e);
    pose.setOrigin(ToBt(target));
    if (e.component->isKinematic) {
        // Only the current pose moves: the step derives the body's velocity from the jump, so
        // it pushes what lies in its way rather than tunnelling into it.
        e.body->setWorldTransform(pose * e.offset);
        world->UpdateAabb(*e.body);
        PlaceTriggers(e, pose);
        e.writeBack = true;
    } else {
        TeleportBody(e, target, ToGlm(pose.getRotation()));
    }
}

void PhysicsWorld::SyncCollider(ColliderEntry& e) {
    Collider& c = *e.collider;
    if (c.IsTrigger() != e.trigger) {
        // A solid turned trigger (or back) is a new collider as far as callbacks go.
        contacts.Forget(e.id);
        BodyEntry* body = e.body;
        Unplace(e);
        Place(e, body);
        return;
    }
    const int layer = LayerOf(c.GetGameObject());
    if (layer != e.layer) {
        e.layer = layer;
        e.info.layers = 1u << layer;
        e.info.collidesWith = RowOf(layer);
        // Re-adding the object makes the pair filter look at the new layer. A solid part has no
        // object of its own, so its body is rebuilt, which joins the layers anew.
        if (e.object && e.object->getBroadphaseHandle()) {
            world->removeCollisionObject(e.object.get());
            world->addCollisionObject(e.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        } else if (e.body) {
            e.body->layoutDirty = true;
        }
    }
    const Transform& t = c.GetTransform();
    bool poseChanged = false;
    if (t.Version() != e.version) {
        e.version = t.Version();
        e.lossyScale = t.LossyScale();
        poseChanged = true;
    }
    if (e.shapeDirty) {
        e.shapeDirty = false;
        poseChanged = true;
    }
    // The shape is looked at again only when something it depends on changed.
    const bool shapeChanged = poseChanged && RefreshShape(e);
    if (!poseChanged && !shapeChanged) return;
    if (e.body) {
        if (!t.IsChildOf(e.body->component->GetTransform())) {
            // Moved out from under its body.
            e.attachDirty = true;
            attachmentsDirty = true;
            return;
        }
        const btTransform local = ColliderLocal(e, *e.body);
        if (!e.trigger) {
            // A part's Transform version also changes when the whole body moves. Only a new shape
            // or a new place within the body calls for the costly rebuild.
            if (shapeChanged || !NearlyEqual(local, e.local)) e.body->layoutDirty = true;
        } else {
            e.local = local;
            e.object->setWorldTransform(BodyTransformPose(*e.body) * local);
            world->UpdateAabb(*e.object);
        }
    } else {
        e.object->setWorldTransform(ColliderPose(e));
        world->UpdateAabb(*e.object);
        WakeAround(*e.object);
        if (poseChanged) {
            // It may have been put under a body.
            e.attachDirty = true;
            attachmentsDirty = true;
        }
    }
}

void PhysicsWorld::RebuildBody(BodyEntry& e) {
    e.layoutDirty = false;
    // Read with the old offset, before a new one replaces it further down; the other way round,
    // the body would jump by the difference.
    const btTransform pose = BodyTransformPose(e);
    for (ColliderEntry* part : e.parts) part->local = ColliderLocal(*part, e);

    btCollisionShape* shape = &e.empty;
    std::unique_ptr<btCompoundShape> compound;
    btTransform offset = btTransform::getIdentity();
    // A single part is used directly, without a compound, and the offset moves the body's origin
    // onto it. Bullet takes that origin as the centre of mass. With several parts the origin stays
    // at the Transform.
    if (e.parts.size() == 1) {
        shape = e.parts.front()->btShape.get();
        offset = e.parts.front()->local;
    } else if (e.parts.size() > 1) {
        compound =
            std::make_unique<btCompoundShape>(/*enableDynamicAabbTree=*/e.parts.size() > 8, static_cast<int>(e.parts.size()));
        // Children go in in the order of `parts`, so child i is parts[i]. Resolve relies on this
        // to name the collider that was hit.
        for (ColliderEntry* part : e.parts) compound->addChildShape(part->local, part->btShape.get());
        shape = compound.get();
    }

    // The broad phase sees one object per body: it pairs when any part's layer may touch; the
    // contact tracker then checks each pair of parts against the matrix.
    e.info.layers = 0;
    e.info.collidesWith = 0;
    // Parts on layers 3 and 5 give 8 | 32 = 40, so the body pairs with anything that accepts
    // either of them.
    for (ColliderEntry* part : e.parts) {
        e.info.layers |= 1u << part->layer;
        e.info.collidesWith |= RowOf(part->layer);
    }
    e.info.dynamic = !e.component->isKinematic;

    world->removeRigidBody(e.body.get());
    e.body->setCollisionShape(shape);
    e.compound = std::move(compound);  // the old compound goes only now that the body lets go of it
    e.usesCompound = e.compound != nullptr;
    e.offset = offset;
    const btTransform x = pose * offset;
    e.body->setWorldTransform(x);
    e.body->setInterpolationWorldTransform(x);
    // The inertia depends on the shape just set, so it is worked out again before the body goes
    // back in.
    ApplyMass(e);
    ApplyGravity(e);
    world->addRigidBody(e.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!e.component->isKinematic) e.body->activate(true);
}

// The world holds only a raw pointer, so the constraint leaves it before it is freed. The joint's
// entry stays, and its empty constraint makes SyncJoint try again at every Sync.
void PhysicsWorld::DestroyConstraint(JointEntry& j) {
    if (j.constraint) {
        world->removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    j.bodyA = nullptr;
    j.bodyB = nullptr;
}

void PhysicsWorld::SyncJoint(JointEntry& j) {
    if (j.constraint && !j.dirty) return;
    Joint& joint = *j.joint;
    Rigidbody* ownBody = OwnBody(joint);
    BodyEntry* a = ownBody ? ownBody->entry : nullptr;
    Rigidbody* connected = joint.connectedBody.Get();
    BodyEntry* b = connected ? connected->entry : nullptr;
    DestroyConstraint(j);
    // A connected body that is named but not in the world means waiting, while none named at all
    // means the joint ties its body to the world. Leaving here keeps `dirty` set.
    if (!a || (connected && !b) || a == b) return;  // waits for both bodies
    j.dirty = false;

    const Transform& ta = joint.GetTransform();
    const glm::quat rotation = ta.Rotation();
    // The frame is built in world space and then expressed in each body's Bullet pose, so both
    // sides coincide at this moment: the pose at build time is the joint's rest pose.
    btTransform frame(btMatrix3x3::getIdentity(), ToBt(ta.TransformPoint(joint.anchor)));
    std::unique_ptr<btTypedConstraint> constraint;
    btRigidBody& bodyA = *a->body;
    if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
        // Bullet's hinge turns about the z axis of its frame, hence primary 2; the cone twist
        // below twists about x, hence 0.
        frame.setBasis(FrameAlong(ToBt(rotation * hinge->axis), ToBt(rotation * glm::vec3(0, 1, 0)), 2));
        const btTransform inA = bodyA.getWorldTransform().inverse() * frame;
        std::unique_ptr<btHingeConstraint> c;
        if (b) c = std::make_unique<btHingeConstraint>(bodyA, *b->body, inA, b->body->getWorldTransform().inverse() * frame);
        else c = std::make_unique<btHingeConstraint>(bodyA, inA);
        if (hinge->useLimits) c->setLimit(glm::radians(hinge->lowerLimit), glm::radians(hinge->upperLimit));
        constraint = std::move(c);
    } else if (const auto* character = dynamic_cast<const CharacterJoint*>(&joint)) {
        frame.setBasis(FrameAlong(ToBt(rotation * character->axis), ToBt(rotation * character->swingAxis), 0));
        const btTransform inA = bodyA.getWorldTransform().inverse() * frame;
        std::unique_ptr<btConeTwistConstraint> c;
        if (b) c = std::make_unique<btConeTwistConstraint>(bodyA, *b->body, inA, b->body->getWorldTransform().inverse() * frame);
        else c = std::make_unique<btConeTwistConstraint>(bodyA, inA);
        // The first swing turns about the swing axis (the frame's y), the second about z.
        c->setLimit(glm::radians(character->swing2Limit), glm::radians(character->swing1Limit),
                    glm::radians(character->twistLimit));
        constraint = std::move(c);
    } else {
        // A ball joint needs only a shared point, so the basis is left out. Any joint that is
        // neither a hinge nor a character joint ends up here.
        const btVector3 pivotA = bodyA.getWorldTransform().inverse() * frame.getOrigin();
        if (b)
            constraint = std::make_unique<btPoint2PointConstraint>(bodyA, *b->body, pivotA,
                                                                   b->body->getWorldTransform().inverse() * frame.getOrigin());
        else constraint = std::make_unique<btPoint2PointConstraint>(bodyA, pivotA);
    }
    world->addConstraint(constraint.get(), /*disableCollisionsBetweenLinkedBodies=*/!joint.enableCollision);
    j.constraint = std::move(constraint);
    j.bodyA = a;
    j.bodyB = b;
    // Sleeping bodies are not simulated, so without this a new joint would not act until something
    // else woke them.
    bodyA.activate(true);
    if (b) b->body->activate(true);
}

// The order carries the logic. Bodies come before colliders because triggers are placed from their
// body's pose. SyncCollider can detach colliders, hence the second ResolveAttachments. Rebuilds
// wait until all layout marks are set, and joints come after them, since a rebuild may shift the
// Bullet pose their frames are relative to. Old shapes go last, when no body holds them any more.
void PhysicsWorld::Sync(bool collectGarbage) {
    ResolveAttachments();
    for (auto& b : bodies) SyncBody(*b);
    for (std::size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i]->placed) SyncCollider(*colliders[i]);
    ResolveAttachments();
    for (auto& b : bodies)
        if (b->layoutDirty) RebuildBody(*b);
    for (auto& j : joints) SyncJoint(*j);
    retiredShapes.clear();
    // Queries pass false, since they may run while events of the last step still refer to removed
    // entries. Step clears the events before it asks for this.
    if (collectGarbage) graveyard.clear();
}

void PhysicsWorld::PrepareQuery() {
    Sync(false);
    // A step leaves the boxes where they were before the bodies moved. The first query after it
    // brings them up to date, and later ones need not until the next step.
    if (aabbsStale) {
        world->updateAabbs();
        aabbsStale = false;
    }
}

// ---- stepping ----

void PhysicsWorld::ApplyDamping(BodyEntry& e, float seconds) {
    const Rigidbody& rb = *e.component;
    // Damping depends on these three values alone, so the two powers are worked out only when one
    // of them has changed.
    if (e.dampedStep == seconds && e.dampedDrag == rb.drag && e.dampedAngularDrag == rb.angularDrag) return;
    e.dampedStep = seconds;
    e.dampedDrag = rb.drag;
    e.dampedAngularDrag = rb.angularDrag;
    // Drag takes a share of the velocity each step: v *= 1 - drag × dt. Bullet damps by
    // (1 - d)^dt, so d is chosen to match for this step length.
    auto toBullet = [seconds](float drag) {
        // For drag 2 and a step of 0.02, keep is 0.96 and d = 1 - 0.96^50, about 0.87; Bullet then
        // multiplies by 0.13^0.02 = 0.96. A drag of 50 or more at this step stops the body at
        // once, and a negative drag counts as 0.
        const float keep = std::max(0.0f, 1.0f - std::max(0.0f, drag) * seconds);
        return std::clamp(1.0f - std::pow(keep, 1.0f / seconds), 0.0f, 1.0f);
    };
    e.body->setDamping(toBullet(rb.drag), toBullet(rb.angularDrag));
}

void PhysicsWorld::Step(float seconds) {
    // Written as a negation so that a NaN is turned away too, along with zero and negative
    // lengths.
    if (!(seconds > 0.0f)) return;
    contacts.ClearEvents();
    Sync(true);
    for (auto& b : bodies) {
        ApplyDamping(*b, seconds);
        // Taken before the solver changes it, so it is the speed a body comes into its contacts
        // with.
        b->contactVelocity = ToGlm(b->body->getLinearVelocity());
        b->awakeBeforeStep = b->body->isActive();
    }
    // With 0 substeps Bullet takes one step of exactly this length and neither saves up time nor
    // interpolates poses.
    world->stepSimulation(seconds, 0, seconds);
    world->EndStep();
    WriteBack();
    aabbsStale = true;
    contacts.Collect(*dispatcher, *this);
}

void PhysicsWorld::WriteBack() {
    moved.clear();
    for (auto& b : bodies) {
        const bool dynamic = !b->component->isKinematic;
        // A body that fell asleep during this step still moved in it, hence the flag from before
        // the step. One that slept throughout is left alone, so its Transform's version does not
        // change. A kinematic body follows its Transform and is written only after a move or
        // teleport.
        if ((dynamic && (b->awakeBeforeStep || b->body->isActive())) || b->writeBack) moved.push_back(b.get());
        // The step itself derives a kinematic body's velocity from its motion, so it is known only
        // now.
        if (!dynamic) b->contactVelocity = ToGlm(b->body->getLinearVelocity());
    }
    for (BodyEntry* b : moved) {
        int depth = 0;
        for (const Transform* t = b->component->GetTransform().Parent(); t; t = t->Parent()) ++depth;
        b->depth = depth;
    }
    // Parents first, so that a child body's pose is written against its parent's new one.
    std::sort(moved.begin(), moved.end(), [](const BodyEntry* x, const BodyEntry* y) {
        // Bodies at the same depth go by slot, which gives the sort one definite order.
        return x->depth != y->depth ? x->depth < y->depth : x->slot < y->slot;
    });
    for (BodyEntry* b : moved) {
        const btTransform pose = BodyTransformPose(*b);
        b->component->GetTransform().SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    }
    // Record the versions only now: a parent's write bumps its children's.
    for (BodyEntry* b : moved) {
        b->version = b->component->GetTransform().Version();
        b->writeBack = false;
        // Without this the next SyncCollider would take the world's own write for a scene edit and
        // look at each part again.
        for (ColliderEntry* part : b->parts) part->version = part->collider->GetTransform().Version();
        if (b->triggers.empty()) continue;
        const btTransform pose = BodyTransformPose(*b);
        for (ColliderEntry* t : b->triggers) {
            t->version = t->collider->GetTransform().Version();
            t->object->setWorldTransform(pose * t->local);
        }
    }
}

// ---- queries ----

ColliderEntry* PhysicsWorld::Resolve(const btCollisionObject* object, int childIndex) const {
    const WorldObject* info = InfoOf(object);
    if (!info) return nullptr;
    if (info->collider) return info->collider;
    const BodyEntry* body = info->owner;
    if (!body) return nullptr;
    if (body->usesCompound)
        return childIndex >= 0 && childIndex < static_cast<int>(body->parts.size())
                   ? body->parts[static_cast<std::size_t>(childIndex)]
                   : nullptr;
    return body->parts.size() == 1 ? body->parts.front() : nullptr;
}

bool PhysicsWorld::ContainsPoint(const ColliderEntry& e, const glm::vec3& point) const {
    // The point is taken into the shape's own space, where the test needs neither position nor
    // rotation.
    const btVector3 local = ShapeWorld(e).invXform(ToBt(point));
    return e.shape.Contains(ToGlm(local));
}

namespace {
struct Ray {
    glm::vec3 direction;
    float length;
};
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::optional<Ray> MakeRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    // A NaN from game maths finds nothing rather than wandering through the broad phase.
    if (!Finite(origin) || !Finite(direction)) return std::nullopt;
    const float norm = glm::length(direction);
    // Written as negations so that a NaN distance fails too. An infinite distance passes and is
    // cut to kQueryMaxDistance: direction (0, 0, 5) with no end becomes (0, 0, 1) and 1000.
    if (!(norm > 1e-12f) || !(maxDistance > 0.0f)) return std::nullopt;
    return Ray{direction / norm, std::min(maxDistance, kQueryMaxDistance)};
}
}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 int layerMask) {
    std::vector<RaycastHit> hits;
    const auto ray = MakeRay(origin, direction, maxDistance);
    if (!ray) return hits;
    PrepareQuery();
    RayCollector collector(*this, origin, {static_cast<std::uint32_t>(layerMask), config.queriesHitTriggers}, true);
    world->rayTest(ToBt(origin), ToBt(origin + ray->direction * ray->length), collector);
    hits.reserve(collector.found.size());
    for (const auto& f : collector.found) {
        // Bullet gives hits as a share of the ray: 0.25 of a ray of length 40 is a distance of 10.
        const float distance = f.fraction * ray->length;
        hits.push_back({origin + ray->direction * distance, ToGlm(f.normal), distance, f.entry->collider});
    }
    // Bullet reports hits in the order it meets the objects, not by distance.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                int layerMask) {
    const auto ray = MakeRay(origin, direction, maxDistance);
    if (!ray) return std::nullopt;
    PrepareQuery();
    RayCollector collector(*this, origin, {static_cast<std::uint32_t>(layerMask), config.queriesHitTriggers}, false);
    world->rayTest(ToBt(origin), ToBt(origin + ray->direction * ray->length), collector);
    if (collector.found.empty()) return std::nullopt;
    const auto& f = collector.found.front();
    const float distance = f.fraction * ray->length;
    return RaycastHit{origin + ray->direction * distance, ToGlm(f.normal), distance, f.entry->collider};
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                                   float maxDistance, int layerMask) {
    // A radius of zero, below zero or NaN makes no sphere, so the cast falls back to a plain ray.
    if (!(radius > 0.0f)) return Raycast(origin, direction, maxDistance, layerMask);
    const auto ray = MakeRay(origin, direction, maxDistance);
    if (!ray) return std::nullopt;
    PrepareQuery();
    const QueryFilter query{static_cast<std::uint32_t>(layerMask), config.queriesHitTriggers};
    btSphereShape sphere(radius);
    // What the sphere starts in is not reported, as with rays.
    std::vector<Collider*> inside;
    OverlapPrepared(sphere, ToBt(origin, glm::quat(1, 0, 0, 0)), query, std::numeric_limits<std::size_t>::max(), inside);
    SweepCollector collector(*this, query, inside);
    const btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(origin + ray->direction * ray->length));
    world->convexSweepTest(&sphere, from, to, collector, 0.0f);
    if (!collector.hit) return std::nullopt;
    // The distance is how far the sphere's centre travelled, not how far away the point is. A
    // sphere of radius 0.5 cast straight at a wall 10 away stops at about 9.5, with the point at
    // 10.
    return RaycastHit{ToGlm(collector.point), glm::normalize(ToGlm(collector.normal)), collector.fraction * ray->length,
                      collector.hit->collider};
}

void PhysicsWorld::Overlap(const btCollisionShape& shape, const btTransform& pose, int layerMask, std::size_t limit,
                           std::vector<Collider*>& out) {
    if (!Finite(ToGlm(pose.getOrigin())) || !std::isfinite(pose.getRotation().w())) return;
    PrepareQuery();
    OverlapPrepared(shape, pose, {static_cast<std::uint32_t>(layerMask), config.queriesHitTriggers}, limit, out);
}

int PhysicsWorld::OverlapInto(const btCollisionShape& shape, const btTransform& pose, int layerMask,
                              std::span<Collider*> results) {
    // The span's size is the limit, so the copy cannot run past its end. The vector is a member,
    // which saves an allocation per call once it has grown.
    scratch.clear();
    Overlap(shape, pose, layerMask, results.size(), scratch);
    std::copy(scratch.begin(), scratch.end(), results.begin());
    return static_cast<int>(scratch.size());
}

// Expects PrepareQuery to have run already, so that SphereCast can call it in the middle of its
// own query. Results are appended to `out`.
void PhysicsWorld::OverlapPrepared(const btCollisionShape& shape, const btTransform& pose, const QueryFilter& query,
                                   std::size_t limit, std::vector<Collider*>& out) {
    if (limit == 0) return;
    btCollisionObject probe;
    probe.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    probe.setWorldTransform(pose);
    // A fresh stamp for each call sets aside the marks earlier queries left on the colliders, with
    // no need to clear them.
    OverlapCollector collector(*this, probe, query, limit, ++queryStamp, out);
    world->contactTest(&probe, collector);
}

}  // namespace engine::detail
