/*
 * Flies the hero through real level layouts and checks that a landing in a narrow spot leaves its
 * body clear of the walls and able to leave again. The fixture loads a level and stands the hero
 * at a given centre; the test launches it, waits out the landing and asks the physics engine which
 * solid colliders the capsule cuts into. A level stays loaded while consecutive cases name it, so
 * those cases share one hero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "HeroWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

using namespace herotest;

namespace {

struct LevelFlights : ::testing::Test {
    HeroWorld world;
    Hero* hero = nullptr;

    // The level's geometry and hero, without its enemies.
    void Load(const std::string& name) {
        engine::GameObject* level = engine::Instantiate(engine::Resources::Load<engine::Template>("tarrowin levels/" + name));
        ASSERT_NE(level, nullptr);
        engine::DestroyImmediate(&level->GetTransform().Find("Enemies")->GetGameObject());
        hero = level->GetComponentInChildren<Hero>();
        world.heroObject = &hero->GetGameObject();
        world.Step();
    }
    void StandAt(glm::vec3 centre) {
        // The cases give the body's centre, but it is the transform that gets placed, so
        // centerOffset comes off first. The ten steps let the body come to rest before the launch.
        hero->GetTransform().SetPosition(centre - Hero::centerOffset);
        world.Step(10);
    }
    std::vector<std::string> Overlapping() {
        const auto& capsule = *hero->GetComponent<engine::CapsuleCollider>();
        const glm::vec3 c = capsule.ShapePosition();
        // OverlapCapsule takes the centres of the two end spheres, which lie half the height less
        // one radius from the middle. A capsule 0.6 high with radius 0.2 would give 0.1.
        const float half = capsule.Height() / 2 - capsule.Radius();
        std::vector<std::string> names;
        // The radius is 0.005 smaller than the real one, so a body that only touches a surface is
        // not reported. Triggers are dropped because they block nothing.
        for (engine::Collider* other :
             engine::Physics::OverlapCapsule(c - glm::vec3(0, half, 0), c + glm::vec3(0, half, 0), capsule.Radius() - 0.005f,
                                             engine::LayerMask::GetMask({"Wall"})))
            if (!other->IsTrigger()) names.push_back(other->GetGameObject().Name());
        return names;
    }
};

}  // namespace

// Flights that end beside a platform's end nearer the wall than the hero is wide, or in a
// corner: the end point of the aiming ray leaves no room for the body there. Start poses are
// hero centres standing on a surface; aims are angles in degrees.
TEST_F(LevelFlights, EveryLandingNearPlatformEndsAndCornersLeavesTheHeroClearAndFreeToFlyOn) {
    struct Case {
        const char* level;
        glm::vec2 start;
        float aim;
        const char* what;
    };
    const Case cases[] = {
        {"Level5", {-2.27f, 1.58f}, 112.5f, "up the left wall into the gap beside platform 3's end"},
        {"Level5", {-2.27f, 1.38f}, 112.5f, "up the left wall under platform 3's end"},
        {"Level5", {-2.27f, -3.1f}, 112.5f, "up the left wall into the gap beside platform 1's end"},
        {"Level5", {2.27f, -1.4f}, 67.5f, "up the right wall past platform 2's end"},
        {"Level5", {-2.27f, -1.77f}, 45.0f, "across and up to the right wall beside platform 4's end"},
        {"Level5", {-2.27f, -4.0f}, 247.5f, "down the left wall into its corner with the floor"},
        {"Level5", {2.27f, -3.8f}, 292.5f, "down the right wall into its corner with the floor"},
        {"Level5", {2.27f, 0.0f}, 135.0f, "across and up into the ceiling's left corner"},
        {"Level5", {-2.27f, 1.61f}, 315.0f, "across and down into the floor's right corner"},
        {"Level7", {-2.27f, -1.81f}, 112.5f, "up the left wall past platform 1's end"},
        {"Level7", {2.27f, 2.67f}, 67.5f, "up the right wall into the gap beside platform 3's end"},
        {"Level7", {-2.27f, 0.57f}, 22.5f, "across and up to the right wall beside platform 3's end"},
        {"Level7", {2.27f, 4.47f}, 157.5f, "across and up into the ceiling's left corner"},
    };
    std::string loaded;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + ": " + c.what);
        if (loaded != c.level) {
            // The hero's root is the level, so the old level and its hero go together before Load
            // points at the new ones.
            if (!loaded.empty()) engine::DestroyImmediate(&hero->GetTransform().Root().GetGameObject());
            Load(c.level);
            loaded = c.level;
        }
        StandAt({c.start, 0.0f});
        // A start that already overlaps would make the same check after the landing meaningless.
        ASSERT_TRUE(Overlapping().empty());
        ASSERT_LT(glm::distance(glm::vec2(world.Centre()), c.start), 0.01f) << "standing where it was put";
        const float a = glm::radians(c.aim);
        hero->HandleMove({std::cos(a), std::sin(a), 0.0f});
        world.Fly();
        world.Step(8);  // landed and pinned
        ASSERT_FALSE(hero->IsMoving());
        // gtest evaluates the streamed text only when the check fails, so element 0 is read only
        // from a list that has one.
        EXPECT_TRUE(Overlapping().empty()) << Overlapping()[0] << " at " << world.Centre().x << ", " << world.Centre().y;

        bool flies = false;
        // One working aim out of eight, 45 degrees apart, is enough, and the loop stops at the
        // first.
        for (int k = 0; k < 8 && !flies; ++k) {
            const float aim = glm::radians(45.0f * static_cast<float>(k));
            hero->HandleMove({std::cos(aim), std::sin(aim), 0.0f});
            flies = hero->IsMoving();
        }
        EXPECT_TRUE(flies) << "no aim moves the hero at " << world.Centre().x << ", " << world.Centre().y;
        // Finishes that flight so the next case does not move a hero still in the air.
        world.Fly();
        world.Step(8);
    }
}
