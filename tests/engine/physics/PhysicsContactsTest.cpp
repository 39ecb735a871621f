#include <algorithm>

#include "PhysicsFixture.h"

using namespace engine;
using physics_test::ContactRecorder;
using physics_test::PhysicsFixture;
using Journal = std::vector<std::string>;

namespace {

// A static trigger zone and a kinematic body whose sphere sits on a child object, so that
// callbacks go to the collider's object and to the body's.
class TriggerScene : public PhysicsFixture {
protected:
    void SetUp() override {
        zone = &Box("Zone", {0, 0, 0}, {2, 2, 2});
        zone->SetIsTrigger(true);
        Record(zone->GetGameObject());
        GameObject& body = Make("Runner", {-5, 0, 0});
        rb = &body.AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        Record(body);
        ball = &Sphere("Ball", {-5, 0, 0}, 0.5f, "Default", &body.GetTransform());
        Record(ball->GetGameObject());
    }
    void MoveRunner(float x) { rb->GetTransform().SetPosition({x, 0, 0}); }

    BoxCollider* zone = nullptr;
    Rigidbody* rb = nullptr;
    SphereCollider* ball = nullptr;
};

bool Contains(const Journal& j, const std::string& line) { return std::find(j.begin(), j.end(), line) != j.end(); }

}  // namespace

TEST_F(TriggerScene, EnterStayExitReachColliderAndBodyObjects) {
    StepPhysics();
    EXPECT_TRUE(TakeJournal().empty());

    MoveRunner(0);
    StepPhysics();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone TriggerEnter Ball", "Ball TriggerEnter Zone", "Runner TriggerEnter Zone"}));
    zone->GetGameObject().GetComponent<ContactRecorder>()->SetEnabled(false);  // a disabled behaviour still hears contacts
    StepPhysics();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone TriggerStay Ball", "Ball TriggerStay Zone", "Runner TriggerStay Zone"}));

    MoveRunner(5);
    StepPhysics();
    EXPECT_EQ(TakeJournal(), (Journal{"Zone TriggerExit Ball", "Ball TriggerExit Zone", "Runner TriggerExit Zone"}));
    StepPhysics();
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(TriggerScene, EnablingOverAnOverlapEntersAndDisablingOrDestroyingNeverExits) {
    MoveRunner(0);
    StepPhysics();
    TakeJournal();

    zone->SetEnabled(false);
    StepPhysics(2);
    EXPECT_TRUE(TakeJournal().empty());  // no exit for a disabled trigger

    zone->SetEnabled(true);
    StepPhysics();
    const Journal entered = TakeJournal();
    EXPECT_TRUE(Contains(entered, "Zone TriggerEnter Ball"));
    EXPECT_TRUE(Contains(entered, "Runner TriggerEnter Zone"));

    // A trigger switched on over a body asleep on the floor still notices it.
    GameObject& crate = Make("Crate", {8, 0.5f, 0});
    crate.AddComponent<Rigidbody>();
    crate.AddComponent<BoxCollider>();
    Box("Floor", {8, -0.5f, 0}, {4, 1, 4});
    StepPhysics(200);  // settles and sleeps
    TakeJournal();
    BoxCollider& late = Box("LateZone", {8, 0.5f, 0}, {2, 2, 2});
    late.SetIsTrigger(true);
    Record(late.GetGameObject());
    StepPhysics();
    EXPECT_TRUE(Contains(TakeJournal(), "LateZone TriggerEnter Crate"));

    DestroyImmediate(&ball->GetGameObject());
    StepPhysics(2);
    const Journal after = TakeJournal();
    EXPECT_FALSE(std::any_of(after.begin(), after.end(), [](const std::string& l) { return l.find("Exit") != std::string::npos; }));
}

TEST_F(PhysicsFixture, StaticTriggerIgnoresStaticGeometryAndSolidsTurnedTrigger) {
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.SetIsTrigger(true);
    Record(zone.GetGameObject());
    Box("Wall", {0.5f, 0, 0}, {1, 1, 1});  // static against static: no callbacks
    StepPhysics(2);
    EXPECT_TRUE(TakeJournal().empty());

    // A resting crate whose collider becomes a trigger (a shard passing through things) starts
    // a trigger contact with the floor and falls through it.
    GameObject& crate = Make("Crate", {5, 0.5f, 0});
    crate.AddComponent<Rigidbody>();
    BoxCollider& box = crate.AddComponent<BoxCollider>();
    Record(crate);
    Box("Floor", {5, -0.5f, 0}, {4, 1, 4});
    StepPhysics(10);
    EXPECT_TRUE(Contains(TakeJournal(), "Crate CollisionStay Floor"));
    box.SetIsTrigger(true);
    StepPhysics();
    const Journal j = TakeJournal();
    EXPECT_TRUE(Contains(j, "Crate TriggerEnter Floor"));
    EXPECT_FALSE(Contains(j, "Crate CollisionExit Floor"));
    StepPhysics(30);
    EXPECT_LT(crate.GetTransform().Position().y, -0.5f);
}

// An enemy's attack zone (a box trigger on a kinematic body) against a static wall touches when
// the boxes themselves overlap, not their bounds: a zone turned 45 degrees off the wall's corner
// stays clear of it.
TEST_F(PhysicsFixture, ABoxTriggerTouchesStaticBoxesWhereTheBoxesOverlap) {
    BoxCollider& wall = Box("Wall", {0, 0, 0}, {2, 2, 2}, "Wall");
    Record(wall.GetGameObject());
    GameObject& enemy = Make("Enemy", {8, 0, 0});
    enemy.AddComponent<Rigidbody>().SetIsKinematic(true);
    BoxCollider& zone = Box("Zone", {8, 0, 0}, {1, 1, 1}, "Default", &enemy.GetTransform());
    zone.SetIsTrigger(true);
    Record(zone.GetGameObject());
    struct Case {
        const char* what;
        glm::vec3 position;
        float turn;  // degrees about z
        bool touches;
    };
    const Case cases[] = {
        {"overlapping a side", {1.4f, 0, 0}, 0, true},
        {"a tenth clear of it", {1.6f, 0, 0}, 0, false},
        {"turned, its corner in the side", {1.6f, 0, 0}, 45, true},
        {"turned off the corner, bounds overlapping", {1.55f, 1.55f, 0}, 45, false},
        {"deep inside", {0.2f, 0.3f, 0}, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy.GetTransform().SetPositionAndRotation(c.position, glm::angleAxis(glm::radians(c.turn), glm::vec3(0, 0, 1)));
        StepPhysics(2);
        const Journal touching = TakeJournal();
        EXPECT_EQ(Contains(touching, "Zone TriggerEnter Wall"), c.touches);
        EXPECT_EQ(Contains(touching, "Zone TriggerStay Wall"), c.touches);
        EXPECT_EQ(Contains(touching, "Wall TriggerEnter Zone"), c.touches);
        enemy.GetTransform().SetPositionAndRotation({8, 0, 0}, glm::quat(1, 0, 0, 0));
        StepPhysics();
        const Journal left = TakeJournal();
        EXPECT_EQ(left.size(), c.touches ? 2u : 0u);
        EXPECT_EQ(Contains(left, "Zone TriggerExit Wall"), c.touches);
    }
}

// Once touching, a box trigger and a static box stay touching while they part by less than the
// contact offset, as persistent contact points do, but not once the trigger slides off sideways.
TEST_F(PhysicsFixture, ABoxTriggerThatPartsByAHairStillTouches) {
    Box("Wall", {0, 0, 0}, {2, 2, 2}, "Wall");
    GameObject& enemy = Make("Enemy", {8, 0, 0});
    enemy.AddComponent<Rigidbody>().SetIsKinematic(true);
    BoxCollider& zone = Box("Zone", {8, 0, 0}, {1, 1, 1}, "Default", &enemy.GetTransform());
    zone.SetIsTrigger(true);
    Record(zone.GetGameObject());
    struct Step {
        const char* what;
        glm::vec3 position;
        const char* heard;  // the zone's callback, or "" for none
    };
    const Step steps[] = {
        {"overlapping", {1.4f, 0, 0}, "Zone TriggerEnter Wall"},
        {"parted by half the contact offset", {1.505f, 0, 0}, "Zone TriggerStay Wall"},
        {"slid off sideways", {1.505f, 0.1f, 0}, "Zone TriggerExit Wall"},
        {"overlapping again", {1.4f, 0, 0}, "Zone TriggerEnter Wall"},
        {"parted by twice the contact offset", {1.52f, 0, 0}, "Zone TriggerExit Wall"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        enemy.GetTransform().SetPosition(step.position);
        StepPhysics();
        const Journal heard = TakeJournal();
        EXPECT_EQ(heard, std::string(step.heard).empty() ? Journal{} : Journal{step.heard});
    }
}

TEST_F(PhysicsFixture, KinematicFlownIntoDynamicEntersOnceOnEachSide) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 4}, "Wall");
    GameObject& target = Make("Target", {0, 0.5f, 0});
    auto& targetBody = target.AddComponent<Rigidbody>();
    targetBody.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation);
    target.AddComponent<CapsuleCollider>().SetHeight(1.0f);
    ContactRecorder& targetLog = Record(target);

    GameObject& hero = Make("Hero", {-3, 0.3f, 0});
    auto& heroBody = hero.AddComponent<Rigidbody>();
    heroBody.SetIsKinematic(true);
    hero.AddComponent<SphereCollider>().SetRadius(0.3f);
    ContactRecorder& heroLog = Record(hero);
    StepPhysics(20);  // the target settles on the floor
    TakeJournal();
    targetLog.collisions.clear();

    for (int i = 0; i < 40; ++i) {
        heroBody.MovePosition(heroBody.Position() + glm::vec3(0.1f, 0, 0));
        StepPhysics();
    }
    const Journal j = TakeJournal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "Hero CollisionEnter Target"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Target CollisionEnter Hero"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "Hero CollisionEnter Floor"), 0);  // kinematic against static: silent
    EXPECT_GT(target.GetTransform().Position().x, 0.5f);                        // pushed along
    EXPECT_NEAR(hero.GetTransform().Position().x, 1.0f, 1e-4f);                // the transform followed the moves

    ASSERT_EQ(heroLog.collisions.size(), 1u);
    const Collision& seenByHero = heroLog.collisions.front();
    EXPECT_EQ(seenByHero.gameObject, &target);
    EXPECT_EQ(seenByHero.rigidbody, &targetBody);
    ASSERT_FALSE(seenByHero.contacts.empty());
    EXPECT_LT(seenByHero.contacts.front().normal.x, -0.9f);  // from the target toward the hero
    EXPECT_NEAR(seenByHero.contacts.front().point.y, 0.35f, 0.1f);
    EXPECT_LT(seenByHero.relativeVelocity.x, -1.0f);  // the target met the hero head-on at 5 units/s
    ASSERT_EQ(targetLog.collisions.size(), 1u);
    EXPECT_EQ(targetLog.collisions.front().rigidbody, &heroBody);
    EXPECT_GT(targetLog.collisions.front().contacts.front().normal.x, 0.9f);
}

TEST_F(PhysicsFixture, ACallbackThatDestroysTheOtherStopsItsContacts) {
    struct Destroyer : Component {
        int enters = 0;
        void OnTriggerEnter(Collider& other) override {
            ++enters;
            DestroyImmediate(&other.GetGameObject());
        }
    };
    BoxCollider& zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.SetIsTrigger(true);
    auto& destroyer = zone.GetGameObject().AddComponent<Destroyer>();
    for (int i = 0; i < 3; ++i) {
        GameObject& coin = Make("Coin" + std::to_string(i), {0.2f * static_cast<float>(i), 0, 0});
        coin.AddComponent<Rigidbody>().SetIsKinematic(true);
        coin.AddComponent<SphereCollider>().SetRadius(0.2f);
        Record(coin);
    }
    StepPhysics(2);
    EXPECT_EQ(destroyer.enters, 3);
    // Each coin went before it heard of the zone; nobody heard of a dead collider.
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(PhysicsFixture, CollidersBelongToTheNearestBodyAndFallBackToStatic) {
    GameObject& crate = Make("Crate", {0, 5, 0});
    Box("Left", {-0.5f, 5, 0}, {1, 1, 1}, "Default", &crate.GetTransform());
    Box("Right", {0.5f, 5, 0}, {1, 1, 1}, "Default", &crate.GetTransform());
    auto hitAt = [](float x) { return Physics::Raycast({x, 20, 0}, {0, -1, 0}, 40); };
    StepPhysics(10);
    ASSERT_TRUE(hitAt(0.5f));
    EXPECT_EQ(hitAt(0.5f)->rigidbody(), nullptr);  // static geometry: it stays up
    EXPECT_NEAR(hitAt(0.5f)->point.y, 5.5f, 1e-3f);

    auto& rb = crate.AddComponent<Rigidbody>();
    StepPhysics(20);
    const float fallen = crate.GetTransform().Position().y;
    EXPECT_LT(fallen, 4.5f);  // both boxes now fall as one body
    const auto right = hitAt(0.5f);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->rigidbody(), &rb);
    EXPECT_EQ(right->collider->GetGameObject().Name(), "Right");
    EXPECT_NEAR(right->point.y, fallen + 0.5f, 1e-3f);

    DestroyImmediate(&rb);
    StepPhysics(20);
    EXPECT_NEAR(crate.GetTransform().Position().y, fallen, 1e-5f);  // static again, where it was
    EXPECT_EQ(hitAt(-0.5f)->rigidbody(), nullptr);
}

TEST_F(PhysicsFixture, CallbacksMayReshapeTheWorldWhileContactsAreDelivered) {
    // Each callback tears at the world: bodies destroyed and added, colliders turned, queries cast.
    struct Vandal : Component {
        int calls = 0;
        void OnCollisionEnter(const Collision& c) override { Tear(*c.collider); }
        void OnTriggerEnter(Collider& other) override { Tear(other); }
        void Tear(Collider& other) {
            ++calls;
            Physics::Raycast(GetTransform().Position(), {0, -1, 0}, 5);
            if (Rigidbody* body = other.AttachedRigidbody()) DestroyImmediate(body);
            other.SetIsTrigger(!other.IsTrigger());
            GetGameObject().AddComponent<SphereCollider>().SetRadius(0.3f);
            if (auto* own = GetComponent<Rigidbody>()) own->SetIsKinematic(!own->IsKinematic());
        }
    };
    Box("Floor", {0, -0.5f, 0}, {20, 1, 4});
    for (int i = 0; i < 4; ++i) {
        GameObject& go = Make("Crate" + std::to_string(i), {static_cast<float>(i) * 0.8f - 1.2f, 0.6f + 0.5f * static_cast<float>(i % 2), 0});
        go.AddComponent<Rigidbody>();
        go.AddComponent<BoxCollider>();
        go.AddComponent<Vandal>();
    }
    StepPhysics(60);
    int calls = 0;
    for (Transform* root : scene().RootTransforms())
        if (auto* v = root->GetGameObject().GetComponent<Vandal>()) calls += v->calls;
    EXPECT_GT(calls, 3);
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20));  // still a working world
}
