/*
 * Holds DynamicsWorld to the behaviour of Bullet's own world while it skips repeated work. One
 * test counts the boxes that a pass hands to the broad phase and then compares the stored box with
 * a freshly computed one. The other steps the same kinematic body in both worlds and compares the
 * velocities after every step. Between them they catch both a needless update and a wrongly
 * skipped one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/SameBits.h"
#include "engine/physics/detail/DynamicsWorld.h"
#include "engine/physics/detail/WorldObject.h"

using engine::detail::DynamicsWorld;
using engine::detail::WorldObject;

namespace {

// Counts the boxes the broad phase is given.
struct CountingBroadphase : btDbvtBroadphase {
    void setAabb(btBroadphaseProxy* proxy, const btVector3& lo, const btVector3& hi, btDispatcher* dispatcher) override {
        ++given;
        // Still forwarded, so that the tree holds real boxes for ExpectBulletsBox to read back.
        btDbvtBroadphase::setAabb(proxy, lo, hi, dispatcher);
    }
    int given = 0;
};

// One body in a world of its own. The world keeps pointers to the members declared above it, so
// they must come first and outlive it.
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
        // Bullet's default is to update every object's box, active or not; turned off, its pass
        // goes by whether the body is active.
        world.setForceUpdateAllAabbs(false);
        body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(kinematic ? 0.0f : 1.0f, nullptr, &box));
        body->setUserPointer(&info);
        if (kinematic) {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Keeps the body active, so that it is not left out of the pass for being asleep.
            body->forceActivationState(DISABLE_DEACTIVATION);
        }
        world.addRigidBody(body.get());
    }
    // The body is the last member and so is destroyed first; the world must let go of it before
    // that.
    ~Rig() { world.removeRigidBody(body.get()); }
    // The box Bullet's own pass would give the body now.
    void ExpectBulletsBox() {
        btVector3 lo, hi, wantLo, wantHi;
        // The stored box is read before updateSingleAabb overwrites it. That call also goes
        // through the counting setAabb, so the count has to be checked before this method is used.
        broadphase.getAabb(body->getBroadphaseHandle(), lo, hi);
        world.updateSingleAabb(body.get());
        broadphase.getAabb(body->getBroadphaseHandle(), wantLo, wantHi);
        EXPECT_EQ(lo, wantLo);
        EXPECT_EQ(hi, wantHi);
    }
};

}  // namespace

TEST(DynamicsWorld, TheStepGivesAgainOnlyTheBoxesThatMayHaveChanged) {
    // Each change is made after UpdateAabb has given the box and before the counted pass. Left
    // alone, the body needs no second update (0), but once EndStep has run, the same unchanged
    // body is given again (1). A dynamic body's box also covers the sweep from its interpolation
    // transform, so moving only that to (0, 1, 0) changes the box too.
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
        // Cleared here so that setting up the rig and the change itself do not count, only the
        // pass below.
        rig.broadphase.given = 0;
        rig.world.updateAabbs();
        EXPECT_EQ(rig.broadphase.given, c.given) << c.what;
        rig.ExpectBulletsBox();
    }
}

namespace {

// The same kinematic body in our world and in Bullet's plain one, moved alike.
struct KinematicTwin {
    struct Side {
        btDefaultCollisionConfiguration configuration;
        btCollisionDispatcher dispatcher{&configuration};
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        std::unique_ptr<btDiscreteDynamicsWorld> world;
        btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
        WorldObject info;
        std::unique_ptr<btRigidBody> body;

        // The two sides differ only in the class of the world, so any difference in the results
        // comes from there.
        explicit Side(bool ours) {
            if (ours) world = std::make_unique<DynamicsWorld>(&dispatcher, &broadphase, &solver, &configuration);
            else world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &configuration);
            body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &box));
            body->setUserPointer(&info);
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->forceActivationState(DISABLE_DEACTIVATION);
            world->addRigidBody(body.get());
        }
        ~Side() { world->removeRigidBody(body.get()); }
    };
    Side ours{true}, bullets{false};

    // The callable is used twice, so it is called as an lvalue and not forwarded.
    template <class F> void Both(F&& f) {
        f(*ours.body);
        f(*bullets.body);
    }
    void Step(float seconds) {
        // With zero substeps Bullet takes one step of exactly the given length. Otherwise a 0.005
        // step could be held back until a whole fixed step had built up.
        ours.world->stepSimulation(seconds, 0, seconds);
        bullets.world->stepSimulation(seconds, 0, seconds);
    }
};

// Bullet's vector stores four floats; the last is padding and is left out.
bool SameBits(const btVector3& a, const btVector3& b) { return engine::SameBits(a.m_floats, b.m_floats, 3); }

}  // namespace

TEST(DynamicsWorld, AKinematicBodysVelocitiesMatchBulletsBitForBit) {
    // Each move happens before a step; a body left alone keeps its basis, which is when the
    // answer of an earlier step is given again.
    const btQuaternion turned(btVector3(0.3f, 1.0f, -0.2f).normalized(), 0.7f);
    // Bullet derives a kinematic body's velocity from the way between its interpolation transform
    // and its current one. Setting both to the same pose therefore moves the body without giving
    // it any velocity. The pose is captured by value because the returned function outlives the
    // argument.
    auto place = [](const btTransform& pose) {
        return [pose](btRigidBody& b) {
            b.setWorldTransform(pose);
            b.setInterpolationWorldTransform(pose);
        };
    };
    // The steps share one twin and build on each other, so their order matters. The drive moves
    // only the current pose, from x -4 to -3 in 0.005 s, which is about 200 units per second. The
    // step then brings the interpolation transform up to date, so the body is at rest again in the
    // next one.
    const struct {
        const char* what;
        std::function<void(btRigidBody&)> move;
        float seconds;
        bool travels = false;
    } steps[] = {
        {"put at a turned pose", place(btTransform(turned, btVector3(1, 2, 3))), 0.02f},
        {"left there", [](btRigidBody&) {}, 0.02f},
        {"left there, a shorter step", [](btRigidBody&) {}, 0.005f},
        {"put elsewhere, the same basis", place(btTransform(turned, btVector3(-4, 0.5f, 9))), 0.005f},
        {"put at another basis", place(btTransform(btQuaternion(btVector3(0, 0, 1), -1.1f), btVector3(-4, 0.5f, 9))), 0.005f},
        {"driven: only the current pose moves",
         [](btRigidBody& b) { b.setWorldTransform(btTransform(b.getWorldTransform().getBasis(), btVector3(-3, 0.5f, 9))); },
         0.005f, true},
        {"left there after the drive", [](btRigidBody&) {}, 0.005f},
        {"turned back", place(btTransform(turned, btVector3(1, 2, 3))), 0.02f},
        {"left there again", [](btRigidBody&) {}, 0.02f},
    };
    KinematicTwin twin;
    for (const auto& s : steps) {
        twin.Both(s.move);
        twin.Step(s.seconds);
        const btRigidBody& a = *twin.ours.body;
        const btRigidBody& b = *twin.bullets.body;
        EXPECT_TRUE(SameBits(a.getLinearVelocity(), b.getLinearVelocity())) << s.what;
        EXPECT_TRUE(SameBits(a.getAngularVelocity(), b.getAngularVelocity())) << s.what;
        EXPECT_TRUE(SameBits(a.getInterpolationLinearVelocity(), b.getInterpolationLinearVelocity())) << s.what;
        EXPECT_TRUE(SameBits(a.getInterpolationAngularVelocity(), b.getInterpolationAngularVelocity())) << s.what;
        EXPECT_TRUE(SameBits(a.getInterpolationWorldTransform().getOrigin(), b.getInterpolationWorldTransform().getOrigin()))
            << s.what;
        // Keeps the comparison from passing on zeros alone: the driven step must really show a
        // speed, and the others none.
        EXPECT_EQ(b.getLinearVelocity().length2() > 0.0f, s.travels) << s.what;
    }
}
