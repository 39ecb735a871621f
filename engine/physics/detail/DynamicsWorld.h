#pragma once
#include <cstdint>

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

// Bullet's world, with two savings. Its step recomputes the bounds of every active object,
// though most moving ones (kinematic parts, the triggers riding on bodies) were given theirs
// by the catch-up just before. An object whose box the broad phase got since the last step,
// from the same shape and pose, is passed over: the broad phase would be given the same box,
// which changes nothing there that the next pair search looks at. And each step derives every
// kinematic body's velocities from where it was to where it is; for a body put in place (both
// poses the same) that is a rotation round-off that depends on its basis alone, and most keep
// their basis from step to step, so Bullet's answer is kept and given again, value for value.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Gives the broad phase the object's box now, and remembers what it came from.
    void UpdateAabb(btCollisionObject& object);
    void updateAabbs() override;
    void saveKinematicState(btScalar timeStep) override;
    // The step's pair search is done: the boxes given before it count as old.
    void EndStep() { ++step; }

private:
    bool Current(const btCollisionObject& object) const;
    static void SaveKinematicState(btRigidBody& body, btScalar timeStep);

    std::uint64_t step = 1;
};

}  // namespace engine::detail
