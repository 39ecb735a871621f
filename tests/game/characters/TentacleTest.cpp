/*
 * Fires tentacles in a scene advanced frame by frame, starting from the static length and distance
 * helpers and ending with a manager that launches a whole ring. Each scene test builds its objects
 * from JSON, steps once, fires, and then reads end points, line points and phase flags. A shot
 * goes from shooting through retracting to inactive, so the checks depend on exact counts of 1/16
 * s frames. Whether a hero is hit depends on the kind of tentacle, the phase it is in and the
 * distance to its line.
 */
#include <gtest/gtest.h>

#include "EnemyTestSupport.h"
#include "characters/Hero.h"
#include "engine/render/LineRenderer.h"
#include "weapons/Tentacle.h"
#include "weapons/TentacleManager.h"

using Tarrowin::Characters::Hero;
using Tarrowin::Weapons::Tentacle;
using Tarrowin::Weapons::TentacleManager;

namespace {

struct TentacleFixture : enemytest::EnemyFixture {
    // The flag is spliced into the JSON as a bare true or false. The LineRenderer is listed ahead
    // of the Tentacle on the same object, and the tests reach it through Line().
    Tentacle* Make(bool main) {
        engine::GameObject* o = Build(std::string(R"({ "name": "T", "components": [ { "type": "engine::LineRenderer" },
            { "type": "Tarrowin::Weapons::Tentacle", "isMainTentacle": )") +
                                      (main ? "true" : "false") + " } ] }");
        return o->GetComponent<Tentacle>();
    }
    Hero* HeroAt(glm::vec3 at) { return Spawn("templates/characters/Hero", at)->GetComponent<Hero>(); }
    static constexpr glm::vec3 kRoot{0.0f, 1.0f, 0.0f};
};

}  // namespace

// The expected counts fit length / 0.15, rounded with halves to even and held between 8 and 60.
// 3.375 gives 22.5 and so 22, 2.625 gives 17.5 and so 18, 0.6 gives 4 and is raised to 8, 12 gives
// 80 and is cut to 60. Rounding halves up would turn the first count into 23.
TEST(TentacleSegments, OnePerSegmentLengthHalvesToEvenWithinTheLimits) {
    struct Case {
        float length;
        int segments;
    };
    for (const Case c : {Case{3.375f, 22}, Case{2.625f, 18}, Case{0.6f, 8}, Case{12.0f, 60}}) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(Tentacle::SegmentCountFor(c.length), c.segments);
    }
}

TEST(TentacleGeometry, DistanceToASegmentIgnoresDepth) {
    const glm::vec3 a(0, 0, 0), b(4, 0, 0);
    // A depth of 50 would swamp a 3D distance; 0.9 is the height above the inside of the segment.
    EXPECT_FLOAT_EQ(Tentacle::DistancePointToSegment2D({2, 0.9f, 50}, a, b), 0.9f);
    // The nearest point is clamped to a, hence sqrt(9 + 16) = 5 and not the height 4 over the
    // extended line.
    EXPECT_FLOAT_EQ(Tentacle::DistancePointToSegment2D({-3, 4, 0}, a, b), 5.0f);            // past the root: to the end point
    EXPECT_FLOAT_EQ(Tentacle::DistancePointToSegment2D({1, 1, 0}, a, a), std::sqrt(2.0f));  // a point segment
}

TEST_F(TentacleFixture, ReachStopsShortOfAWallElseAtFifteen) {
    // One unit wide and centred on 2.5, the wall has its near face at x = 2, so an end 0.01 short
    // of it lies at 1.99.
    Build(R"({ "name": "Wall", "layer": "Wall", "position": [2.5, 1, 0], "scale": [1, 4, 1],
               "components": [ { "type": "engine::BoxCollider" } ] })");
    Tentacle* toWall = Make(false);
    Tentacle* open = Make(false);
    Step(1);
    // The direction is deliberately not of unit length: the gap to the wall must stay 0.01 and not
    // grow to 0.03.
    toWall->FireTentacle(kRoot, {3, 0, 0});
    open->FireTentacle(kRoot, {-1, 0, 0});
    EXPECT_NEAR(toWall->EndPoint().x, 1.99f, 1e-4f);
    EXPECT_NEAR(open->EndPoint().x, -15.0f, 1e-4f);
    Step(1);
    EXPECT_EQ(toWall->Line()->PositionCount(), 14);  // 1.99 units: 13 segments
    // 15 units would need 100 segments; the cap of 60 leaves 61 points.
    EXPECT_EQ(open->Line()->PositionCount(), 61);
}

// A decorative tentacle: 2 units at 8 per second, 0.5 s straight, 0.3 s back to its root.
TEST_F(TentacleFixture, ItShootsOutStraightensHoldsAndRetracts) {
    // The near face is at x = 2.01, which puts the end at 2.00 and makes the shot last 2 / 8 =
    // 0.25 s, exactly four frames.
    Build(R"({ "name": "Wall", "layer": "Wall", "position": [2.51, 1, 0], "scale": [1, 4, 1],
               "components": [ { "type": "engine::BoxCollider" } ] })");
    Tentacle* t = Make(false);
    Step(1);
    t->FireTentacle(kRoot, {1, 0, 0});
    EXPECT_TRUE(t->Line()->Enabled());
    const std::vector<glm::vec3>& p = t->Line()->Positions();  // an S-curve over the whole length
    EXPECT_NEAR(p.back().x, 2.0f, 1e-3f);
    // Sampled a quarter of the way along, because an S-curve comes back towards the straight line
    // near its middle.
    EXPECT_GT(std::abs(p[p.size() / 4].y - 1.0f), 0.2f);
    Step(4);  // 0.25 s of shot time: straight
    for (const glm::vec3& q : t->Line()->Positions()) EXPECT_NEAR(q.y, 1.0f, 1e-4f);
    // Eleven frames in all, 0.6875 s, is still short of 0.25 + 0.5 = 0.75 s; two more make 0.8125
    // s, past the start of the retraction.
    Step(7);
    EXPECT_TRUE(t->IsShooting());
    EXPECT_FALSE(t->IsRetracting());
    Step(2);
    EXPECT_TRUE(t->IsRetracting());
    // 0.3 s is 4.8 frames, so the tentacle is still active after four more and gone after the
    // fifth.
    Step(4);
    EXPECT_TRUE(t->IsActive());
    Step(1);
    EXPECT_FALSE(t->IsActive());
    EXPECT_FALSE(t->Line()->Enabled());
}

TEST_F(TentacleFixture, TheMainTentacleKillsWithinOneUnitInTheScreenPlane) {
    Hero* near = HeroAt({3.0f, 1.9f, 4.0f});
    Tentacle* main = Make(true);
    Tentacle* decorative = Make(false);
    Step(1);
    // Set again because the hero may have moved in the step above. It is 0.9 above the line at y =
    // 1 and 4 units off in depth, so it counts as near only when depth is ignored.
    near->GetTransform().SetPosition({3.0f, 1.9f, 4.0f});
    decorative->FireTentacle(kRoot, {1, 0, 0});
    Step(3);
    EXPECT_FALSE(near->IsHit());  // a decorative tentacle does no harm
    main->FireMainTentacleToTarget(kRoot, {3, 1, 0});
    Step(1);
    EXPECT_TRUE(near->IsHit());
}

TEST_F(TentacleFixture, TheMainTentacleSparesAHeroOutsideItsReachOrCrossingItsRetraction) {
    // Behind the root the nearest point of the line is the root itself, so the distance is 1.1,
    // just beyond the one-unit reach.
    Hero* hero = HeroAt({-1.1f, 1.0f, 0.0f});
    Tentacle* main = Make(true);
    Step(1);
    auto hold = [&](glm::vec3 at) { hero->GetTransform().SetPosition(at); };
    main->FireMainTentacleToTarget(kRoot, {3, 1, 0});
    while (!main->IsRetracting()) {
        // Placed again before each step, so that movement during a frame cannot bring the hero
        // into reach.
        hold({-1.1f, 1.0f, 0.0f});  // 1.1 behind the root
        Step(1);
        ASSERT_FALSE(hero->IsHit());
    }
    // Six frames cover the whole 0.3 s retraction. At 0.3 from the root the hero is well inside
    // the kill distance, so it is the phase that spares it.
    for (int i = 0; i < 6; ++i) {
        hold({0.3f, 1.0f, 0.0f});  // on the root, where the line still runs
        Step(1);
    }
    EXPECT_FALSE(hero->IsHit());
}

TEST_F(TentacleFixture, TheManagerGivesEachTentacleOneDirectionAndStopsThemAll) {
    std::string children = R"({ "name": "Point", "position": [0, 1, 0] })";
    // T0 to T7 are decorative, T8 and T9 are both marked main. The manager must keep the first
    // main one it meets and must not count the other as decorative.
    for (int i = 0; i < 10; ++i)
        children +=
            std::string(R"(, { "name": "T)") + std::to_string(i) +
            R"(", "components": [ { "type": "engine::LineRenderer" }, { "type": "Tarrowin::Weapons::Tentacle", "isMainTentacle": )" +
            (i >= 8 ? "true" : "false") + " } ] }";  // two main ones: the second is ignored
    engine::GameObject* venom = Build(R"({ "name": "Venom", "components": [
        { "type": "Tarrowin::Weapons::TentacleManager", "tentaclePoint": "Point" } ], "children": [ )" +
                                      children + "] }");
    auto& manager = *venom->GetComponent<TentacleManager>();
    ASSERT_EQ(manager.DecorativeTentacles().size(), 8u);
    ASSERT_NE(manager.MainTentacle(), nullptr);
    EXPECT_EQ(manager.MainTentacle()->GetGameObject().Name(), "T8");
    Step(1);
    manager.ExecuteTentacleAttack(false, {});
    EXPECT_FALSE(manager.MainTentacle()->IsShooting());  // not seen: the ring alone
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        Tentacle* t = manager.DecorativeTentacles()[static_cast<size_t>(i)].Get();
        ASSERT_TRUE(t->IsShooting());
        // The Point child lies at kRoot, so the direction can be measured from there.
        const glm::vec3 d = glm::normalize(t->EndPoint() - kRoot);
        const float angle = glm::degrees(std::atan2(d.y, d.x));
        // The ring starts at 0 degrees and goes up by 30 to 210. atan2 returns at most 180, so the
        // last one reads -150 and becomes 210 after adding 360; the limit of -1 keeps a tiny
        // negative error at 0 degrees from turning into 360.
        EXPECT_NEAR(angle < -1.0f ? angle + 360.0f : angle, 30.0f * static_cast<float>(i), 1e-2f);
    }
    EXPECT_TRUE(manager.HasActiveTentacles());
    manager.ForceStopAllTentacles();
    EXPECT_FALSE(manager.HasActiveTentacles());
    // A forced stop must leave the manager able to attack again at once, this time with the main
    // tentacle aimed at the seen hero.
    manager.ExecuteTentacleAttack(true, {3, 1, 0});
    EXPECT_TRUE(manager.MainTentacle()->IsShooting());
}
