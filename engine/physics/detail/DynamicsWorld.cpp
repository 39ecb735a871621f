#include "engine/physics/detail/DynamicsWorld.h"

#include <bit>
#include <cstdint>

#include "engine/physics/detail/WorldObject.h"

namespace engine::detail {
namespace {

// Bit for bit: the box is to be the one Bullet would compute, signed zeros and all.
bool Same(const btVector3& a, const btVector3& b) {
    for (int i = 0; i < 3; ++i)
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
    return true;
}
bool Same(const btTransform& a, const btTransform& b) {
    return Same(a.getOrigin(), b.getOrigin()) && Same(a.getBasis()[0], b.getBasis()[0]) &&
           Same(a.getBasis()[1], b.getBasis()[1]) && Same(a.getBasis()[2], b.getBasis()[2]);
}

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

}  // namespace engine::detail
