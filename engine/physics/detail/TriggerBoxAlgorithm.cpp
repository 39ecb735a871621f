#include "engine/physics/detail/TriggerBoxAlgorithm.h"

#include <algorithm>
#include <new>

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>

#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/WorldObject.h"

namespace engine::detail {
namespace {

const WorldObject* InfoOf(const btCollisionObjectWrapper* w) {
    return w ? static_cast<const WorldObject*>(w->getCollisionObject()->getUserPointer()) : nullptr;
}

// Static geometry of its own: no body, not a trigger.
bool StaticSolid(const WorldObject* info) { return info && !info->owner && !info->trigger && info->collider; }

}  // namespace

TriggerBoxAlgorithm::TriggerBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(ci, body0, body1) {
    const btCollisionObject* a = body0->getCollisionObject();
    const btCollisionObject* b = body1->getCollisionObject();
    if (m_dispatcher->needsCollision(a, b)) {
        manifold = m_dispatcher->getNewManifold(a, b);
        ownsManifold = true;
    }
}

TriggerBoxAlgorithm::~TriggerBoxAlgorithm() {
    if (ownsManifold && manifold) m_dispatcher->releaseManifold(manifold);
}

TriggerBoxAlgorithm::Gap TriggerBoxAlgorithm::Separation(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB,
                                                         const btTransform& poseB) {
    // Everything in A's frame: B's axes are the columns of r, its centre t.
    const btMatrix3x3 r = poseA.getBasis().transposeTimes(poseB.getBasis());
    const btVector3 t = poseA.getBasis().transpose() * (poseB.getOrigin() - poseA.getOrigin());
    btScalar abs[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) abs[i][j] = btFabs(r[i][j]);
    Gap gap{-BT_LARGE_FLOAT, btVector3(0, 1, 0)};
    auto consider = [&gap](btScalar distance, const btVector3& axis) {
        if (distance > gap.distance) gap = {distance, axis};
    };
    for (int i = 0; i < 3; ++i) {  // A's faces
        const btScalar rb = halfB[0] * abs[i][0] + halfB[1] * abs[i][1] + halfB[2] * abs[i][2];
        btVector3 axis(0, 0, 0);
        axis[i] = 1;
        consider(btFabs(t[i]) - (halfA[i] + rb), axis);
    }
    for (int j = 0; j < 3; ++j) {  // B's faces
        const btScalar ra = halfA[0] * abs[0][j] + halfA[1] * abs[1][j] + halfA[2] * abs[2][j];
        const btVector3 axis = r.getColumn(j);
        consider(btFabs(t.dot(axis)) - (ra + halfB[j]), axis);
    }
    // A little slack keeps nearly parallel edges, whose cross axis has hardly any length, from
    // separating boxes that touch.
    constexpr btScalar kSlack = 1e-5f;
    for (int i = 0; i < 3; ++i) {  // A's edge i crossed with B's edge j
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar length = btSqrt(std::max(btScalar(0), 1 - r[i][j] * r[i][j]));
            if (length < 1e-4f) continue;  // parallel edges: the face axes decide
            const btScalar ra = halfA[i1] * (abs[i2][j] + kSlack) + halfA[i2] * (abs[i1][j] + kSlack);
            const btScalar rb = halfB[j1] * (abs[i][j2] + kSlack) + halfB[j2] * (abs[i][j1] + kSlack);
            const btScalar d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            btVector3 edge(0, 0, 0);
            edge[i] = 1;
            consider((btFabs(d) - (ra + rb)) / length, edge.cross(r.getColumn(j)) / length);
        }
    }
    return gap;
}

void TriggerBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
    if (!manifold) return;
    result->setPersistentManifold(manifold);
    const auto* boxA = static_cast<const btBoxShape*>(body0->getCollisionShape());
    const auto* boxB = static_cast<const btBoxShape*>(body1->getCollisionShape());
    const btTransform& poseA = body0->getWorldTransform();
    const btTransform& poseB = body1->getWorldTransform();
    const Gap gap = Separation(boxA->getHalfExtentsWithMargin(), poseA, boxB->getHalfExtentsWithMargin(), poseB);
    const btVector3 offset = poseA.invXform(poseB.getOrigin());
    // Faces flush to within rounding (a zone laid against a wall in the level's own numbers):
    // whether they touch comes down to the last bit of Bullet's arithmetic, so its box-box test
    // decides, keeping its persistent points for as long as the faces stay flush.
    constexpr btScalar kFlush = 1e-4f;
    if (btFabs(gap.distance) <= kFlush) {
        if (!flush) manifold->clearManifold();
        flush = true;
        btDiscreteCollisionDetectorInterface::ClosestPointInput input;
        input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
        input.m_transformA = poseA;
        input.m_transformB = poseB;
        btBoxBoxDetector(boxA, boxB).getClosestPoints(input, *result, info.m_debugDraw);
        result->refreshContactPoints();
        held = manifold->getNumContacts() > 0;
        heldOffset = offset;
        heldAxis = gap.axis;
        return;
    }
    flush = false;
    manifold->clearManifold();
    if (gap.distance < 0) {
        held = true;
        heldOffset = offset;
        heldAxis = gap.axis;
    } else if (held) {
        // Boxes that parted are still touching while they stay within Bullet's contact breaking
        // threshold, apart along their contact normal and beside it, as its persistent contact
        // points are; the contact tracker counts them up to its contact offset.
        const btScalar threshold = manifold->getContactBreakingThreshold();
        const btVector3 moved = offset - heldOffset;
        const btVector3 beside = moved - heldAxis * moved.dot(heldAxis);
        held = gap.distance <= threshold && beside.length2() <= threshold * threshold;
    }
    if (!held || gap.distance > ContactTracker::kContactOffset) return;
    // One point between the centres says "touching"; a trigger's callbacks carry no contacts.
    const btVector3 middle = (poseA.getOrigin() + poseB.getOrigin()) * 0.5f;
    btVector3 normal = poseA.getOrigin() - poseB.getOrigin();
    normal = normal.fuzzyZero() ? btVector3(0, 1, 0) : normal.normalized();
    btManifoldPoint point(poseA.invXform(middle), poseB.invXform(middle), normal, 0.0f);
    point.m_positionWorldOnA = middle;
    point.m_positionWorldOnB = middle;
    manifold->addManifoldPoint(point);
}

btCollisionAlgorithm* TriggerBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                                const btCollisionObjectWrapper* body0,
                                                                                const btCollisionObjectWrapper* body1) {
    const WorldObject* a = InfoOf(body0);
    const WorldObject* b = InfoOf(body1);
    const bool triggerOnStatic = a && b && ((a->trigger && StaticSolid(b)) || (b->trigger && StaticSolid(a)));
    if (!triggerOnStatic) return fallback->CreateCollisionAlgorithm(ci, body0, body1);
    // The dispatcher's pool hands out blocks sized for its largest algorithm without checking.
    static_assert(sizeof(TriggerBoxAlgorithm) <= sizeof(btConvexConvexAlgorithm));
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxAlgorithm));
    return new (memory) TriggerBoxAlgorithm(ci, body0, body1);
}

}  // namespace engine::detail
