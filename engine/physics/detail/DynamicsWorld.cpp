#include "engine/physics/detail/DynamicsWorld.h"

#include <cmath>

#include "engine/core/SameBits.h"
#include "engine/physics/detail/WorldObject.h"

namespace engine::detail {
namespace {

// Bit for bit: the box is to be the one Bullet would compute, signed zeros and all.
bool Same(const btVector3& a, const btVector3& b) { return SameBits(a.m_floats, b.m_floats, 3); }
bool Same(const btTransform& a, const btTransform& b) {
    return Same(a.getOrigin(), b.getOrigin()) && Same(a.getBasis()[0], b.getBasis()[0]) &&
           Same(a.getBasis()[1], b.getBasis()[1]) && Same(a.getBasis()[2], b.getBasis()[2]);
}

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

// Bullet widens a moving dynamic body's box over its sweep from the interpolated pose.
bool Swept(const btCollisionWorld& world, const btCollisionObject& object) {
    return world.getDispatchInfo().m_useContinuous && object.getInternalType() == btCollisionObject::CO_RIGID_BODY &&
           !object.isStaticOrKinematicObject();
}

}  // namespace

void DynamicsWorld::UpdateAabb(btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return;
    updateSingleAabb(&object);
    auto* info = static_cast<WorldObject*>(object.getUserPointer());
    if (!info) return;
    WorldObject::AabbSource& given = info->aabbGiven;
    given.step = step;
    given.proxy = proxy->m_uniqueId;
    given.shape = object.getCollisionShape();
    given.pose = object.getWorldTransform();
    given.sweptFrom = object.getInterpolationWorldTransform();
}

bool DynamicsWorld::Current(const btCollisionObject& object) const {
    const auto* info = static_cast<const WorldObject*>(object.getUserPointer());
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!info || !proxy) return false;
    const WorldObject::AabbSource& given = info->aabbGiven;
    // The proxy's number tells a re-added object, whose new proxy got a box of its own.
    return given.step == step && given.proxy == proxy->m_uniqueId && given.shape == object.getCollisionShape() &&
           Same(given.pose, object.getWorldTransform()) &&
           (!Swept(*this, object) || Same(given.sweptFrom, object.getInterpolationWorldTransform()));
}

void DynamicsWorld::updateAabbs() {
    // Bullet's own pass, in its order, leaving out the boxes it would only give again.
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if ((m_forceUpdateAllAabbs || object->isActive()) && !Current(*object)) updateSingleAabb(object);
    }
}

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    // Bullet's own pass: every kinematic body that is not asleep.
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (body && body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject())
            SaveKinematicState(*body, timeStep);
    }
}

void DynamicsWorld::SaveKinematicState(btRigidBody& body, btScalar timeStep) {
    auto* info = static_cast<WorldObject*>(body.getUserPointer());
    const btTransform& pose = body.getWorldTransform();
    // Left where it was put, at a finite place: no travel, so the origin's difference is +0 in
    // every lane whatever the place, and the rotation part is a function of the basis.
    // SameBits compares the unused lanes too: stricter than Same, which only sends more bodies
    // through Bullet's own function, and a few wide compares.
    const bool resting = info && timeStep != btScalar(0) && !body.getMotionState() && Finite(pose.getOrigin()) &&
                         SameBits(pose, body.getInterpolationWorldTransform());
    WorldObject::KinematicRest* rest = info ? &info->kinematicRest : nullptr;
    if (resting && rest->valid && SameBits(rest->step, timeStep) && SameBits(rest->basis, pose.getBasis())) {
        body.setLinearVelocity(rest->linear);
        body.setAngularVelocity(rest->angular);
        body.setInterpolationLinearVelocity(rest->linear);
        body.setInterpolationAngularVelocity(rest->angular);
        return;
    }
    body.saveKinematicState(timeStep);
    if (!rest) return;
    rest->valid = resting;
    if (!resting) return;
    rest->step = timeStep;
    rest->basis = pose.getBasis();
    rest->linear = body.getLinearVelocity();
    rest->angular = body.getAngularVelocity();
}

}  // namespace engine::detail
