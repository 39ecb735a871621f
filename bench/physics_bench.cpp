// One physics step of a level-sized scene (the hero, 30 enemies on floors, 60 static boxes,
// 20 trigger volumes), through our physics layer and built the same way in raw Bullet, so the
// layer's overhead reads as a ratio. "Patrol" keeps the enemies walking (awake) the way their
// movement strategies do; "Rest" lets them stand until they sleep.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "PeerLevel.h"
#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace peer;

constexpr float kStep = 0.02f;
// 150 steps of 0.02 s are 3 s. Bullet by default wants 2 s of stillness before a body sleeps, so
// about 1 s is left for landing.
constexpr int kSettleSteps = 150;

// ---- our layer ----

struct EngineScene {
    std::unique_ptr<engine::Application> app;
    engine::PhysicsSystem* physics = nullptr;
    std::vector<engine::Rigidbody*> enemies;
    // Parallel to `enemies`: the constructor pushes to the three vectors together, so index i
    // means the same enemy in each.
    std::vector<float> startX, direction;

    EngineScene() {
        engine::ApplicationOptions options;
        options.dataDir = std::filesystem::temp_directory_path() / "tarrowin_physics_bench";
        app = std::make_unique<engine::Application>(options);
        physics = app->GetSystem<engine::PhysicsSystem>();
        engine::Scene& scene = app->GetScene();
        const Level& level = TheLevel();
        for (const auto& s : level.statics) {
            engine::GameObject& go = scene.CreateGameObject("Wall");
            go.GetTransform().SetPosition(s.position);
            go.AddComponent<engine::BoxCollider>().SetSize(s.size);
        }
        for (const auto& t : level.triggers) {
            engine::GameObject& go = scene.CreateGameObject("Zone");
            go.GetTransform().SetPosition(t.position);
            auto& box = go.AddComponent<engine::BoxCollider>();
            box.SetSize(t.size);
            box.SetIsTrigger(true);
        }
        auto character = [&](const char* name, const glm::vec3& at) -> engine::Rigidbody& {
            engine::GameObject& go = scene.CreateGameObject(name);
            go.GetTransform().SetPosition(at);
            auto& rb = go.AddComponent<engine::Rigidbody>();
            rb.SetConstraints(engine::RigidbodyConstraints::FreezePositionZ | engine::RigidbodyConstraints::FreezeRotation);
            auto& capsule = go.AddComponent<engine::CapsuleCollider>();
            capsule.SetRadius(0.3f);
            capsule.SetHeight(1.2f);
            return rb;
        };
        character("Hero", level.hero).SetDrag(10);
        for (const auto& e : level.enemies) {
            engine::Rigidbody& rb = character("Enemy", e);
            // As a child of the enemy, the zone follows it through the transform hierarchy;
            // RawScene has to move its zones by hand in FollowZones.
            engine::GameObject& zone = scene.CreateGameObject("AttackZone", &rb.GetTransform());
            zone.GetTransform().SetLocalPosition({0.6f, 0, 0});
            auto& box = zone.AddComponent<engine::BoxCollider>();
            box.SetSize({0.8f, 1.0f, 1.0f});
            box.SetIsTrigger(true);
            enemies.push_back(&rb);
            startX.push_back(e.x);
            direction.push_back(1.0f);
        }
    }
    void Step(bool patrol) {
        if (patrol)
            for (std::size_t i = 0; i < enemies.size(); ++i) {
                engine::Rigidbody& rb = *enemies[i];
                const glm::vec3 v = rb.Velocity();
                // Only the horizontal speed is replaced: passing v.y back keeps what gravity has
                // built up, so an enemy still falls and lands.
                rb.SetVelocity({PatrolSpeed(direction[i], rb.Position().x, startX[i]), v.y, 0});
            }
        // Drives the physics system directly instead of through Application::Step, so the rest of
        // a frame stays out of the measurement.
        physics->FixedStep(kStep);
        physics->AfterFixedStep();
    }
};

// ---- raw Bullet, the same scene and settings ----

struct RawScene {
    // Bullet tests a pair only if each object's mask contains the other's group. Statics leave out
    // kStatics and zones leave out kZones, so neither kind pairs with itself.
    enum Group { kBodies = 1, kStatics = 2, kZones = 4 };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Bullet's capsule height is the distance between the cap centres: 0.6 + 2 * 0.3 gives 1.2
    // overall, the height EngineScene sets.
    btCapsuleShape capsule{0.3f, 0.6f};
    // Bullet objects keep plain pointers to their shapes. Growing this vector moves the
    // unique_ptrs and not the shapes, so those pointers stay valid.
    std::vector<std::unique_ptr<btBoxShape>> boxes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btRigidBody>> bodies;  // [0] is the hero
    std::vector<btCollisionObject*> zones;             // one per enemy, following it
    std::vector<float> startX, direction;
    btBoxShape zoneShape{btVector3(0.4f, 0.5f, 0.5f)};
    long touching = 0;

    RawScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes bounds only for active objects, which spares it the sleeping
        // statics on each step.
        world.setForceUpdateAllAabbs(false);
        const Level& level = TheLevel();
        auto addStatic = [&](const Placement& p, bool trigger) {
            boxes.push_back(std::make_unique<btBoxShape>(btVector3(p.size.x, p.size.y, p.size.z) * 0.5f));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(boxes.back().get());
            // The pose must be set before the object joins the world: its bounds are computed on
            // adding, and a sleeping static gets no refresh later.
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.position.x, p.position.y, p.position.z)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            o->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(o.get(), kStatics, kBodies | kZones);
            objects.push_back(std::move(o));
        };
        for (const auto& s : level.statics) addStatic(s, false);
        for (const auto& t : level.triggers) addStatic(t, true);
        auto character = [&](const glm::vec3& at, float drag) {
            btVector3 inertia;
            capsule.calculateLocalInertia(1.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &capsule, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            body->setLinearFactor(btVector3(1, 1, 0));
            body->setAngularFactor(btVector3(0, 0, 0));
            body->setSleepingThresholds(0.1f, 0.1f);
            // Bullet multiplies velocity by (1 - damping)^dt, so the factor wanted per step is
            // raised to 1 / kStep. With drag 10, keep is 1 - 10 * 0.02 = 0.8 and damping 1 -
            // 0.8^50, about 0.999986; one step then scales speed by 0.8. The max keeps a drag
            // above 50 from making the base negative.
            const float keep = std::max(0.0f, 1.0f - drag * kStep);
            const float damping = 1.0f - std::pow(keep, 1.0f / kStep);
            body->setDamping(damping, 1.0f - std::pow(1.0f - 0.05f * kStep, 1.0f / kStep));
            world.addRigidBody(body.get(), kBodies, kBodies | kStatics | kZones);
            bodies.push_back(std::move(body));
        };
        // The hero goes in first and gets no zone, so enemy i is bodies[i + 1] while its zone,
        // startX and direction sit at i.
        character(level.hero, 10);
        for (const auto& e : level.enemies) {
            character(e, 0);
            auto zone = std::make_unique<btCollisionObject>();
            zone->setCollisionShape(&zoneShape);
            zone->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // A zone has to stay active: its bounds would otherwise not be refreshed after
            // FollowZones moves it, and a pair of two inactive objects is not tested.
            zone->forceActivationState(DISABLE_DEACTIVATION);
            zone->setIgnoreCollisionCheck(bodies.back().get(), true);  // not against its own enemy
            world.addCollisionObject(zone.get(), kZones, kBodies | kStatics);
            zones.push_back(zone.get());
            objects.push_back(std::move(zone));
            startX.push_back(e.x);
            direction.push_back(1.0f);
        }
        FollowZones();
    }
    void FollowZones() {
        // Rotation is frozen, so the offset stays on +x whichever way the enemy walks: an enemy at
        // x = 3 has its zone centred at 3.6, covering 3.2 to 4.0.
        for (std::size_t i = 0; i < zones.size(); ++i)
            zones[i]->setWorldTransform(bodies[i + 1]->getWorldTransform() *
                                        btTransform(btQuaternion::getIdentity(), btVector3(0.6f, 0, 0)));
    }
    void Step(bool patrol) {
        if (patrol)
            for (std::size_t i = 0; i < zones.size(); ++i) {
                btRigidBody& b = *bodies[i + 1];
                const float x = b.getWorldTransform().getOrigin().x();
                b.setLinearVelocity(btVector3(PatrolSpeed(direction[i], x, startX[i]), b.getLinearVelocity().y(), 0));
                // Setting a velocity does not wake a sleeping Bullet body, so it is woken
                // explicitly.
                b.activate();
            }
        // With zero substeps Bullet takes exactly one step of the given length, with no
        // accumulator or interpolation. The zones follow afterwards, so the next step tests them
        // at the enemies' current positions.
        world.stepSimulation(kStep, 0, kStep);
        FollowZones();
        // The contacts a game needs to hear about.
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            // A manifold may be empty, and its points can still be apart; distance is negative on
            // penetration. A gap of 0.005 counts as touching, one of 0.015 does not.
            for (int p = 0; p < manifold->getNumContacts(); ++p)
                if (manifold->getContactPoint(p).getDistance() <= 0.01f) ++touching;
        }
    }
};

template <class Scene> void RunSteps(benchmark::State& state, bool patrol) {
    // Building and settling happen before the loop, so they are not timed. Each call gets a fresh
    // scene, settled with the same `patrol` flag it is timed with.
    Scene scene;
    for (int i = 0; i < kSettleSteps; ++i) scene.Step(patrol);
    for (auto _ : state) scene.Step(patrol);
    state.SetItemsProcessed(state.iterations());
}

void BM_EnginePatrol(benchmark::State& state) { RunSteps<EngineScene>(state, true); }
void BM_RawBulletPatrol(benchmark::State& state) { RunSteps<RawScene>(state, true); }
void BM_EngineRest(benchmark::State& state) { RunSteps<EngineScene>(state, false); }
void BM_RawBulletRest(benchmark::State& state) { RunSteps<RawScene>(state, false); }

// The hero's aiming ray across a floor, on the wall layer.
void BM_EngineRaycast(benchmark::State& state) {
    EngineScene scene;
    for (int i = 0; i < kSettleSteps; ++i) scene.Step(true);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Physics::Raycast({0, 4.9f, 0}, {1, 0.2f, 0}, 50));
}
void BM_RawBulletRaycast(benchmark::State& state) {
    RawScene scene;
    for (int i = 0; i < kSettleSteps; ++i) scene.Step(true);
    for (auto _ : state) {
        // Bullet takes end points: 50 times (1, 0.2, 0) from (0, 4.9, 0) ends at (50, 14.9, 0).
        // The callback's default filter is group 1, here kBodies, with a full mask; each object's
        // mask includes kBodies, so trigger volumes can be hit too.
        btCollisionWorld::ClosestRayResultCallback hit(btVector3(0, 4.9f, 0), btVector3(50, 14.9f, 0));
        scene.world.rayTest(hit.m_rayFromWorld, hit.m_rayToWorld, hit);
        benchmark::DoNotOptimize(hit.m_collisionObject);
    }
}

BENCHMARK(BM_EnginePatrol);
BENCHMARK(BM_RawBulletPatrol);
BENCHMARK(BM_EngineRest);
BENCHMARK(BM_RawBulletRest);
BENCHMARK(BM_EngineRaycast);
BENCHMARK(BM_RawBulletRaycast);

}  // namespace
