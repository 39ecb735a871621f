/*
 * Runs the static Physics queries against a small fixed scene and compares the results with
 * distances worked out by hand. QueryScene builds the scene in SetUp, and its tests cast rays and
 * spheres or test overlaps without taking a physics step, so the answers depend only on where
 * objects were placed. The expected numbers follow from the sizes and positions given there, so
 * moving an object means working them out again. Two further tests leave that scene out: one
 * toggles trigger hits, the other queries with no world at all.
 */
#include <optional>

#include "PhysicsFixture.h"
#include "engine/physics/LayerMask.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

// A floor and a wall on "Wall", a crate on "Default", the hero's sphere on "Hero" and a body
// made of two child boxes.
class QueryScene : public PhysicsFixture {
protected:
    // Surfaces the tests rely on: the floor's top is at y = 0, the wall's left face at x = 2.5,
    // the crate's right face at x = -2.5 and its top at y = 2, and the hero's sphere spans 0.5 to
    // 1.5 in y.
    void SetUp() override {
        Box("Floor", {0, -0.5f, 0}, {20, 1, 4}, "Wall");
        Box("WallRight", {3, 2, 0}, {1, 4, 4}, "Wall");
        Box("Crate", {-3, 1, 0}, {1, 2, 1});
        hero = &Sphere("Hero", {0, 1, 0}, 0.5f, "Hero");
        // Body has no collider of its own. The child boxes have no Rigidbody, so they become parts
        // of this one. Being kinematic, it would stay at y = 5 even if the world stepped.
        GameObject& body = Make("Body", {0, 5, 0});
        body.AddComponent<Rigidbody>().SetIsKinematic(true);
        // The positions are world ones: Upper fills y 5.5 to 6.5 and Lower y 3.5 to 4.5, leaving a
        // gap of 1 between them.
        Box("Upper", {0, 6, 0}, {1, 1, 1}, "Default", &body.GetTransform());
        Box("Lower", {0, 4, 0}, {1, 1, 1}, "Default", &body.GetTransform());
        GameObject& log = Make("Log", {6, 1, 0});
        auto& capsule = log.AddComponent<CapsuleCollider>();
        capsule.SetRadius(0.5f);
        // The height includes both end caps, so the capsule reaches from z = -1.5 to 1.5, with its
        // straight part between -1 and 1.
        capsule.SetHeight(3.0f);
        capsule.SetDirection(2);  // lying along z
    }
    SphereCollider* hero = nullptr;
};

}  // namespace

TEST_F(QueryScene, RaycastsHitTheRightSurface) {
    const int wall = LayerMask::GetMask({"Wall"});
    const int heroMask = LayerMask::GetMask({"Hero"});
    struct Case {
        const char* what;
        glm::vec3 origin, direction;
        float maxDistance;
        int mask;
        const char* expected;  // null: no hit
        glm::vec3 normal;
        float distance;
    };
    // Distances are in world units whatever the length of the direction: {0, -7, 0} still gives
    // 1.0 from y = 1 to the floor. A collider that holds the origin is not reported, so the ray
    // from inside the wall at x = 3 goes on to the hero's surface at x = 0.5, a distance of 2.5. A
    // zero direction gives no hit instead of an error.
    const Case cases[] = {
        {"down onto the floor", {0, 1, 0}, {0, -1, 0}, 10, wall, "Floor", {0, 1, 0}, 1.0f},
        {"unnormalised direction", {0, 1, 0}, {0, -7, 0}, 10, wall, "Floor", {0, 1, 0}, 1.0f},
        {"right to the wall", {0, 1, 0}, {1, 0, 0}, 10, wall, "WallRight", {-1, 0, 0}, 2.5f},
        {"too short", {0, 1, 0}, {1, 0, 0}, 2.4f, wall, nullptr, {}, 0},
        {"crate is not a wall", {0, 1, 0}, {-1, 0, 0}, 10, wall, nullptr, {}, 0},
        {"crate on its own layer", {0, 1.5f, 0}, {-1, 0, 0}, 10, LayerMask::GetMask({"Default"}), "Crate", {1, 0, 0}, 2.5f},
        {"past the wall to the hero", {5, 1, 0}, {-1, 0, 0}, 10, heroMask, "Hero", {1, 0, 0}, 4.5f},
        {"from inside the hero, everything", {0, 1, 0}, {0, -1, 0}, 10, Physics::kAllLayers, "Floor", {0, 1, 0}, 1.0f},
        {"from inside the wall", {3, 1, 0}, {-1, 0, 0}, 10, Physics::kAllLayers, "Hero", {1, 0, 0}, 2.5f},
        {"a compound's lower part", {0, 4, -5}, {0, 0, 1}, 10, Physics::kAllLayers, "Lower", {0, 0, -1}, 4.5f},
        {"a compound's upper part", {0, 8, 0}, {0, -1, 0}, 10, Physics::kAllLayers, "Upper", {0, 1, 0}, 1.5f},
        {"a capsule's end cap", {6, 1, -5}, {0, 0, 1}, 10, Physics::kAllLayers, "Log", {0, 0, -1}, 3.5f},
        {"a capsule's side", {6, 5, 0.8f}, {0, -1, 0}, 10, Physics::kAllLayers, "Log", {0, 1, 0}, 3.5f},
        {"from inside a capsule", {6, 1, 1.2f}, {0, 0, -1}, 10, Physics::kAllLayers, nullptr, {}, 0},
        {"zero direction", {0, 1, 0}, {0, 0, 0}, 10, Physics::kAllLayers, nullptr, {}, 0},
    };
    for (const Case& c : cases) {
        const auto hit = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask);
        // A miss has no normal or distance to compare, so these cases end here.
        if (!c.expected) {
            EXPECT_FALSE(hit) << c.what;
            continue;
        }
        ASSERT_TRUE(hit) << c.what;
        EXPECT_EQ(hit->collider->GetGameObject().Name(), c.expected) << c.what;
        EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-3f) << c.what;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.what;
        // The hit point must lie on the ray at the reported distance. The direction is normalised
        // first, as the query does with its own.
        EXPECT_NEAR(glm::distance(hit->point, c.origin + glm::normalize(c.direction) * c.distance), 0.0f, 1e-3f) << c.what;
    }
}

TEST_F(QueryScene, RaycastAllIsNearestFirstAndReportsBodies) {
    // At y = 1.8 the ray meets the crate, whose top is at 2, and the wall, but clears the hero and
    // the log, which both end at 1.5.
    const auto hits = Physics::RaycastAll({-10, 1.8f, 0}, {1, 0, 0}, 20, Physics::kAllLayers);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider->GetGameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Crate", "WallRight"}));  // the ray passes above the hero

    // From y = 8 the ray lands on Upper, a child box without a body of its own.
    const auto part = Physics::Raycast({0, 8, 0}, {0, -1, 0});
    ASSERT_TRUE(part);
    ASSERT_NE(part->rigidbody(), nullptr);
    EXPECT_EQ(part->rigidbody()->GetGameObject().Name(), "Body");
    // The hit's transform is that of the body, not of the child that was struck; the collider is
    // the way to learn which part it was.
    EXPECT_EQ(&part->transform()->GetGameObject(), &part->rigidbody()->GetGameObject());
}

TEST_F(QueryScene, QueriesSeeWhatCodeMovedAndScaledBeforeAnyStep) {
    // No step runs in this test, so the queries and Bounds have to pick up transform changes by
    // themselves. The sphere's top is then at 3 + 1 = 4.
    hero->GetTransform().SetPosition({0, 3, 0});
    hero->GetTransform().SetLocalScale({2, 2, 2});  // radius 1
    const auto hit = Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, LayerMask::GetMask({"Hero"}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 4.0f, 1e-3f);
    const Bounds bounds = hero->Bounds();
    EXPECT_NEAR(glm::distance(bounds.center, glm::vec3(0, 3, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(bounds.extents, glm::vec3(1, 1, 1)), 0.0f, 1e-5f);
    hero->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, LayerMask::GetMask({"Hero"})));
    EXPECT_EQ(hero->Bounds().extents, glm::vec3(0.0f));  // a disabled collider has no bounds
}

TEST_F(QueryScene, OverlapsAndSphereCasts) {
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> n;
        for (Collider* c : found) n.push_back(c->GetGameObject().Name());
        // Sorted so that the comparison does not depend on the order in which overlaps are found.
        std::sort(n.begin(), n.end());
        return n;
    };
    // Touching the floor's top and the hero, not the wall 1 unit away.
    EXPECT_EQ(names(Physics::OverlapSphere({0.6f, 0.45f, 0}, 0.5f)), (std::vector<std::string>{"Floor", "Hero"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0.6f, 0.45f, 0}, 0.5f, LayerMask::GetMask({"Hero"}))),
              (std::vector<std::string>{"Hero"}));

    // Two colliders touch this sphere but the buffer has room for one, so the returned count is
    // what was written and not how many there were.
    Collider* results[1] = {};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0.6f, 0.45f, 0}, 0.5f, results), 1);
    EXPECT_NE(results[0], nullptr);

    // A thin upright box beside the wall touches it only when turned by 45 degrees.
    const glm::vec3 center(2.0f, 2, 0), half(0.05f, 0.9f, 0.5f);
    EXPECT_TRUE(names(Physics::OverlapBox(center, half, glm::quat(1, 0, 0, 0), LayerMask::GetMask({"Wall"}))).empty());
    // Upright, the box ends at x = 2.05, short of the wall at 2.5. Turned, its corner reaches
    // (0.05 + 0.9) × 0.707, about 0.67 from the centre, and so x = 2.67.
    const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    EXPECT_EQ(names(Physics::OverlapBox(center, half, turned, LayerMask::GetMask({"Wall"}))),
              (std::vector<std::string>{"WallRight"}));

    // A capsule lying along x reaches the wall with its cap; standing upright beside it, not.
    const int wall = LayerMask::GetMask({"Wall"});
    // The radius extends past the end points: 2.0 + 0.2 = 2.2 misses the wall at 2.5, while 2.35 +
    // 0.2 = 2.55 reaches it.
    EXPECT_TRUE(names(Physics::OverlapCapsule({1.6f, 2, 0}, {2.0f, 2, 0}, 0.2f, wall)).empty());
    EXPECT_EQ(names(Physics::OverlapCapsule({1.6f, 2, 0}, {2.35f, 2, 0}, 0.2f, wall)), (std::vector<std::string>{"WallRight"}));
    EXPECT_TRUE(names(Physics::OverlapCapsule({2.2f, 1.5f, 0}, {2.2f, 2.5f, 0}, 0.2f, wall)).empty());
    // The end points are given top first here, and their order makes no difference. The wider
    // radius reaches 2.2 + 0.35 = 2.55.
    EXPECT_EQ(names(Physics::OverlapCapsule({2.2f, 2.5f, 0}, {2.2f, 1.5f, 0}, 0.35f, wall)),
              (std::vector<std::string>{"WallRight"}));

    // A sphere of radius 0.5 swept right stops 0.5 short of the wall; one starting inside the
    // hero ignores it.
    const auto swept = Physics::SphereCast({0, 2, 0}, 0.5f, {1, 0, 0}, 10, LayerMask::GetMask({"Wall"}));
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->collider->GetGameObject().Name(), "WallRight");
    // The distance is how far the centre travels, 2.5 - 0.5 = 2.0, while the point lies on the
    // wall itself at x = 2.5.
    EXPECT_NEAR(swept->distance, 2.0f, 1e-2f);
    EXPECT_NEAR(swept->point.x, 2.5f, 1e-2f);
    EXPECT_NEAR(glm::distance(swept->normal, glm::vec3(-1, 0, 0)), 0.0f, 1e-3f);
    const auto fromInside = Physics::SphereCast({0, 1, 0}, 0.2f, {1, 0, 0}, 10, Physics::kAllLayers);
    ASSERT_TRUE(fromInside);
    EXPECT_EQ(fromInside->collider->GetGameObject().Name(), "WallRight");
}

TEST_F(PhysicsFixture, QueriesHitTriggersOnlyWhenTheSettingSaysSo) {
    Box("Zone", {0, 0, 0}, {2, 2, 2}).SetIsTrigger(true);
    EXPECT_TRUE(Physics::QueriesHitTriggers());  // the project's default
    EXPECT_TRUE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
    // The same ray and sphere are tried again, so only the setting can account for the different
    // result.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast({-5, 0, 0}, {1, 0, 0}, 10));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
}

// A plain TEST without the fixture, so no application is created here. The queries must answer
// with an empty result even then.
TEST(PhysicsWithoutWorld, QueriesFindNothing) {
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 1).empty());
}
