#include "engine/physics/detail/TriggerBoxAlgorithm.h"

#include <new>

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

bool TriggerBoxAlgorithm::Overlap(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB,
                                  const btTransform& poseB) {
    // Everything in A's frame: B's axes are the columns of r, its centre t.
    const btMatrix3x3 r = poseA.getBasis().transposeTimes(poseB.getBasis());
    const btVector3 t = poseA.getBasis().transpose() * (poseB.getOrigin() - poseA.getOrigin());
    // A little slack keeps nearly parallel edges from making a cross axis of no length separate.
    constexpr btScalar kSlack = 1e-5f;
    btScalar abs[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) abs[i][j] = btFabs(r[i][j]) + kSlack;
    for (int i = 0; i < 3; ++i) {  // A's faces
        const btScalar rb = halfB[0] * abs[i][0] + halfB[1] * abs[i][1] + halfB[2] * abs[i][2];
        if (btFabs(t[i]) > halfA[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {  // B's faces
        const btScalar ra = halfA[0] * abs[0][j] + halfA[1] * abs[1][j] + halfA[2] * abs[2][j];
        const btScalar d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (btFabs(d) > ra + halfB[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {  // A's edge i crossed with B's edge j
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = halfA[i1] * abs[i2][j] + halfA[i2] * abs[i1][j];
            const btScalar rb = halfB[j1] * abs[i][j2] + halfB[j2] * abs[i][j1];
            const btScalar d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (btFabs(d) > ra + rb) return false;
        }
    }
    return true;
}

void TriggerBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo&, btManifoldResult* result) {
    if (!manifold) return;
    result->setPersistentManifold(manifold);
    manifold->clearManifold();
    const auto* boxA = static_cast<const btBoxShape*>(body0->getCollisionShape());
    const auto* boxB = static_cast<const btBoxShape*>(body1->getCollisionShape());
    const btTransform& poseA = body0->getWorldTransform();
    const btTransform& poseB = body1->getWorldTransform();
    if (!Overlap(boxA->getHalfExtentsWithMargin(), poseA, boxB->getHalfExtentsWithMargin(), poseB)) return;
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
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxAlgorithm));
    return new (memory) TriggerBoxAlgorithm(ci, body0, body1);
}

}  // namespace engine::detail
