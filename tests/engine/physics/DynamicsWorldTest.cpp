#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/WorldObject.h"

using engine::detail::DynamicsWorld;
using engine::detail::WorldObject;

namespace {

// Counts the boxes the broad phase is given.
struct CountingBroadphase : btDbvtBroadphase {
    void setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi, btDispatcher* dispatcher) override {
        ++given;
        btDbvtBroadphase::setAabb(proxy, lo, hi, dispatcher);
    }
    int given = 0;
};

struct Rig {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    CountingBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape ball{0.5f};
    WorldObject info;
    std::unique_ptr<btRigidBody> body;

    explicit Rig(bool kinematic) {
        world.setForceUpdateAllAabbs(false);
        body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(kinematic ? 0.0f : 1.0f, nullptr, &box));
        body->setUserPointer(&info);
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->forceActivationState(DISABLE_DEACTIVATION);
        }
        world.addRigidBody(body.get());
    }
    ~Rig() { world.removeRigidBody(body.get()); }
    // The box Bullet's own pass would give the body now.
    void ExpectBulletsBox() {
        btVector3 lo, hi, wantLo, wantHi;
        broadphase.getAabb(body->getBroadphaseHandle(), lo, hi);
        world.updateSingleAabb(body.get());
        broadphase.getAabb(body->getBroadphaseHandle(), wantLo, wantHi);
        EXPECT_EQ(lo, wantLo);
        EXPECT_EQ(hi, wantHi);
    }
};

}  // namespace

TEST(DynamicsWorld, TheStepGivesAgainOnlyTheBoxesThatMayHaveChanged) {
    const struct {
        const char* what;
        bool kinematic;
        void (*between)(Rig&);
        int given;  // by the step's pass
    } cases[] = {
        {"given since the last step, unchanged", true, [](Rig&) {}, 0},
        {"moved after", true,
         [](Rig& r) { r.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(3, 0, 0))); }, 1},
        {"another shape", true, [](Rig& r) { r.body->setCollisionShape(&r.ball); }, 1},
        {"re-added: a new proxy with a box of its own", true,
         [](Rig& r) {
             r.world.removeRigidBody(r.body.get());
             r.world.addRigidBody(r.body.get());
         },
         1},
        {"given before the last step", true, [](Rig& r) { r.world.EndStep(); }, 1},
        {"a dynamic body, its sweep start moved", false,
         [](Rig& r) { r.body->setInterpolationWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 1, 0))); }, 1},
        {"a dynamic body, unchanged", false, [](Rig&) {}, 0},
    };
    for (const auto& c : cases) {
        Rig rig(c.kinematic);
        rig.world.UpdateAabb(*rig.body);
        c.between(rig);
        rig.broadphase.given = 0;
        rig.world.updateAabbs();
        EXPECT_EQ(rig.broadphase.given, c.given) << c.what;
        rig.ExpectBulletsBox();
    }
}
