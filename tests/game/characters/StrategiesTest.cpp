/*
 * Checks how enemies walk and notice the hero, one strategy at a time, inside a running scene.
 * Plain walkers built from text show the patrol's rhythm, while enemies from templates meet a real
 * hero to show burning, shielding and the hold before play begins. Detection is either set by hand
 * through the strategy or brought about by moving the hero. Time runs in frames of 1/16 s, and
 * waits are chosen to stop just before and just after a limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EnemyTestSupport.h"
#include "characters/Hero.h"
#include "characters/enemies/BatonEnemy.h"
#include "characters/enemies/CollisionAttackDetectionStrategy.h"
#include "characters/enemies/EnemyBase.h"
#include "characters/enemies/FireEnemy.h"
#include "characters/enemies/PatrolMovementStrategy.h"
#include "characters/enemies/RaycastAttackDetectionStrategy.h"
#include "characters/enemies/ReboundAttackDetectionStrategy.h"
#include "characters/enemies/ShieldEnemy.h"
#include "characters/enemies/StaticMovementStrategy.h"
#include "engine/time/Time.h"
#include "flow/PlayerControlAggregator.h"

using Tarrowin::Characters::Hero;
using Tarrowin::Characters::Enemies::BatonEnemy;
using Tarrowin::Characters::Enemies::CollisionAttackDetectionStrategy;
using Tarrowin::Characters::Enemies::EnemyBase;
using Tarrowin::Characters::Enemies::FireEnemy;
using Tarrowin::Characters::Enemies::PatrolMovementStrategy;
using Tarrowin::Characters::Enemies::RaycastAttackDetectionStrategy;
using Tarrowin::Characters::Enemies::ReboundAttackDetectionStrategy;
using Tarrowin::Characters::Enemies::ShieldEnemy;
using Tarrowin::Characters::Enemies::StaticMovementStrategy;

namespace {

// Watches its line of sight as the bomb thrower does, standing still.
class LookoutEnemy : public EnemyBase {
protected:
    // Calls Initialize on the detection itself, with this enemy as its owner, since the override
    // takes over the whole setup.
    void InitializeStrategies() override {
        attackDetectionStrategy = std::make_unique<RaycastAttackDetectionStrategy>();
        attackDetectionStrategy->Initialize(*this);
        movementStrategy = std::make_unique<StaticMovementStrategy>();
    }
};

// Describes a walker of the given type as scene text. At speed 1 and range 0.5 it takes 0.5 s from
// the middle to one end and 1 s from end to end, short enough to see whole cycles.
std::string Walker(const std::string& type, int initialMoveDir) {
    return R"({ "name": "Walker", "tag": "Enemy",
        "components": [ { "type": "Tarrowin::Characters::Enemies::)" + type + R"(", "moveSpeed": 1, "moveRange": 0.5,
                          "initialMoveDir": )" + std::to_string(initialMoveDir) + R"( },
                        { "type": "engine::Rigidbody", "constraints": ["FreezePositionZ", "FreezeRotation"] },
                        { "type": "engine::CapsuleCollider", "center": [0, 0.5, 0], "radius": 0.2, "height": 1 } ] })";
}

struct StrategiesFixture : enemytest::EnemyFixture {
    Hero* SpawnHero(glm::vec3 at) {
        engine::GameObject* object = Spawn("templates/characters/Hero", at);
        // Passes on a failed spawn as null instead of reaching through it.
        return object ? object->GetComponent<Hero>() : nullptr;
    }
    static PatrolMovementStrategy& Patrol(EnemyBase& enemy) {
        // The enemy must really have a patrol: the cast gives null for another strategy, and the
        // result is used unchecked.
        return *dynamic_cast<PatrolMovementStrategy*>(enemy.GetMovementStrategy());
    }
    static float X(const EnemyBase& enemy) { return enemy.GetTransform().Position().x; }
};

}  // namespace

// Stands 3 s, walks to one end of its range, stands 2 s, turns, stands 3 s, walks to the other.
TEST_F(StrategiesFixture, APatrolStandsWalksStandsAndTurns) {
    auto* enemy = Build(Walker("HarmlessEnemy", 1))->GetComponent<EnemyBase>();
    struct Phase {
        float start;
        bool moving;
    };
    std::vector<Phase> phases;
    std::vector<float> xs;
    // 256 frames, or 16 s. The fifth phase starts after about 3 + 0.5 + 5 + 1 = 9.5 s, so there is
    // time to spare.
    for (int frame = 0; frame < 16 * 16; ++frame) {
        Step(1);
        const bool moving = Patrol(*enemy).IsMoving();
        // Adds an entry only when walking changes to standing or back, so even entries are stands
        // and odd ones walks.
        if (phases.empty() || phases.back().moving != moving) phases.push_back({engine::Time::TimeSinceStart(), moving});
        xs.push_back(X(*enemy));
    }
    ASSERT_GE(phases.size(), 5u);
    // Turns a time into the position recorded at that frame: 3 s gives 48 after rounding, and
    // index 47 holds the 48th frame. It counts on frame n ending at n/16 s, so the clock must
    // stand at 0 when the loop starts.
    const auto xAt = [&](float seconds) { return xs[static_cast<std::size_t>(seconds * 16.0f + 0.5f) - 1]; };
    EXPECT_FALSE(phases[0].moving);
    EXPECT_NEAR(phases[1].start - phases[0].start, 3.0f, 1e-4f);  // idle 3 s from its first frame
    EXPECT_NEAR(xAt(phases[1].start - 0.1f), 0.0f, 1e-3f);
    // Walks right to the end of its range and stops there...
    EXPECT_GE(xAt(phases[2].start), 0.5f);
    // The end is noticed only once passed, and a frame covers 0.0625, so a small overshoot is
    // allowed.
    EXPECT_LT(xAt(phases[2].start), 0.55f);
    // ...stands 2 s, turns and stands 3 s more...
    EXPECT_NEAR(phases[3].start - phases[2].start, 5.0f, 1e-4f);
    EXPECT_NEAR(xAt(phases[3].start - 0.1f), xAt(phases[2].start), 1e-3f);
    // ...then walks the whole range back.
    EXPECT_LE(xAt(phases[4].start), -0.5f);
    EXPECT_GT(xAt(phases[4].start), -0.55f);
}

TEST_F(StrategiesFixture, APatrolFacesTheWayItWalksAndStartsByItsInitialDirection) {
    // A direction of 0 counts as right, like 1.
    const std::pair<int, float> cases[] = {{1, 1.0f}, {0, 1.0f}, {-1, -1.0f}};
    for (auto [initialMoveDir, expected] : cases) {
        SCOPED_TRACE(initialMoveDir);
        auto* enemy = Build(Walker("HarmlessEnemy", initialMoveDir))->GetComponent<EnemyBase>();
        // Four frames past the 3 s stand, so the walker is about 0.25 from where it began.
        StepSeconds(3.25);
        // Multiplying by the expected sign lets one comparison serve both directions.
        EXPECT_GT(X(*enemy) * expected, 0.1f);
        const glm::vec3 facing = enemy->GetTransform().Forward();
        EXPECT_NEAR(facing.x, expected, 1e-4f);
        // Removed at once, so the next walker, built at the same spot, does not collide with it.
        engine::DestroyImmediate(&enemy->GetGameObject());
    }
}

TEST_F(StrategiesFixture, AnAttackPausesTheWalkAndThePatrolStartsOverFromStanding) {
    auto* enemy = Build(Walker("BatonEnemy", 1))->GetComponent<EnemyBase>();
    // Two frames into the walk, with the end of the range still ahead.
    StepSeconds(3.125);
    auto& detection = *dynamic_cast<CollisionAttackDetectionStrategy*>(enemy->GetAttackDetectionStrategy());
    ASSERT_TRUE(Patrol(*enemy).IsMoving());
    detection.SetPlayerInAttackZone(true);
    Step(1);
    // The zone is occupied for one frame only: enough to start an attack, and cleared so that no
    // second one follows.
    detection.SetPlayerInAttackZone(false);
    ASSERT_TRUE(enemy->IsAttacking());
    EXPECT_FALSE(Patrol(*enemy).IsMoving());
    const float paused = X(*enemy);
    while (enemy->IsAttacking()) Step(1);
    EXPECT_NEAR(X(*enemy), paused, 0.01f);

    // 3 s of standing again, then on toward the same end of the range.
    StepSeconds(2.875);
    // At 2.875 s it still stands; by 3.125 s it has walked for two frames. A patrol that merely
    // resumed would have moved already.
    EXPECT_FALSE(Patrol(*enemy).IsMoving());
    EXPECT_NEAR(X(*enemy), paused, 0.01f);
    StepSeconds(0.25);
    EXPECT_TRUE(Patrol(*enemy).IsMoving());
    EXPECT_GT(X(*enemy), paused + 0.05f);
}

TEST_F(StrategiesFixture, AFireEnemyBurnsTheHeroOncePerEntry) {
    auto* fire = SpawnEnemy<FireEnemy>("FireEnemy", {0.0f, 0.0f, 0.0f}, 90.0f);  // its flame reaches x 0.05..0.85
    Hero* hero = SpawnHero({2.5f, 0.0f, 0.0f});
    int deaths = 0;
    auto sub = Hero::OnHeroDeath.SubscribeScoped([&] { ++deaths; });
    Step(2);

    // Set before the move, so the hero is already invincible on the first frame inside the flame.
    hero->SetInvincible(true);  // the first entry finds the hero invincible and burns nothing
    hero->GetTransform().SetPosition({0.55f, 0.0f, 0.0f});
    Step(2);
    EXPECT_TRUE(fire->IsAttacking());
    hero->SetInvincible(false);
    // The hero can be hurt again but has not left the flame, so the entry stays used up.
    Step(8);  // staying inside burns nothing more
    EXPECT_FALSE(hero->IsHit());

    hero->GetTransform().SetPosition({2.5f, 0.0f, 0.0f});
    // The hero has to be seen outside for the next move to count as a new entry.
    Step(2);
    hero->GetTransform().SetPosition({0.55f, 0.0f, 0.0f});
    Step(2);
    EXPECT_TRUE(hero->IsHit());
    EXPECT_EQ(deaths, 1);
}

TEST_F(StrategiesFixture, BehindTheHomeScreenEnemiesHoldTheirAttacksUntilPlayIsHandedOver) {
    // Made without the UI's permission, so play has not been handed over. Without such a manager
    // the other checks here run with attacks allowed.
    auto& gate = Scene().CreateGameObject("PlayerControlAggregator").AddComponent<Tarrowin::Managers::PlayerControlAggregator>();
    auto* fire = SpawnEnemy<FireEnemy>("FireEnemy", {0.0f, 0.0f, 0.0f}, 90.0f);  // its flame reaches x 0.05..0.85
    auto* baton = SpawnEnemy<BatonEnemy>("BatonEnemy", {4.0f, 0.0f, 0.0f}, -90.0f);
    Hero* hero = SpawnHero({0.55f, 0.0f, 0.0f});
    int deaths = 0;
    auto sub = Hero::OnHeroDeath.SubscribeScoped([&] { ++deaths; });
    ASSERT_FALSE(gate.IsAllowedFromUI());
    Step(4);
    // The hero visits both enemies in turn, so each has a chance to attack too early.
    hero->GetTransform().SetPosition({3.45f, 0.0f, 0.0f});  // now in the baton enemy's reach
    Step(8);
    hero->GetTransform().SetPosition({0.55f, 0.0f, 0.0f});
    Step(8);
    EXPECT_FALSE(hero->IsInPlay());
    EXPECT_FALSE(hero->IsHit());
    EXPECT_FALSE(fire->IsAttacking()) << "the flame is not spent and the enemy does not freeze";
    EXPECT_FALSE(baton->IsAttacking());

    // No new entry is needed here: an entry during the hold is not used up, unlike one made while
    // invincible.
    gate.SetAllowFromUI(true);  // the home screen hands over: the hero still in the flame burns
    Step(2);
    EXPECT_TRUE(hero->IsHit());
    EXPECT_EQ(deaths, 1);
}

TEST_F(StrategiesFixture, AShieldSlowsTheHeroInItsZoneAndThrowsItBack) {
    // The hero starts on the side the shield faces and walks toward it.
    auto* shield = SpawnEnemy<ShieldEnemy>("ShieldEnemy", {0.0f, 0.0f, 0.0f}, -90.0f);  // faces -x
    Hero* hero = SpawnHero({-3.0f, 0.0f, 0.0f});
    Step(2);
    auto& rebound = *dynamic_cast<ReboundAttackDetectionStrategy*>(shield->GetAttackDetectionStrategy());
    // Sends the hero right, into the shield's zone. The loops after it stop at 5 s of game time,
    // and the assertion that follows each tells success from running out of time.
    hero->HandleMove({1.0f, 0.0f, 0.0f});
    while (!hero->IsSlowingDownForShield() && engine::Time::TimeSinceStart() < 5.0f) Step(1);
    ASSERT_TRUE(hero->IsSlowingDownForShield());
    EXPECT_TRUE(rebound.PlayerInAttackZone());

    // 5 % of 5 units a second, in real time under the shield's own slow motion.
    const float x0 = hero->GetTransform().Position().x;
    // Speed is measured against unscaled time, because the slow motion stretches the frames:
    // divided by game time, the same distance would give a larger figure.
    const float real0 = engine::Time::UnscaledTime();
    Step(4);
    // 5 % of 5 is 0.25 units a second.
    EXPECT_NEAR((hero->GetTransform().Position().x - x0) / (engine::Time::UnscaledTime() - real0), 0.25f, 0.03f);
    EXPECT_TRUE(shield->IsAttacking());

    // The shield blow throws the hero back the way the shield faces.
    while (!hero->IsBeingRepelled() && engine::Time::TimeSinceStart() < 5.0f) Step(1);
    ASSERT_TRUE(hero->IsBeingRepelled());
    EXPECT_FALSE(hero->IsSlowingDownForShield());
    // The direction is almost exactly -x, the way the shield faces and the reverse of the hero's
    // walk.
    EXPECT_LT(hero->MoveDirection().x, -0.99f);
    EXPECT_TRUE(rebound.HasTriggeredRepel());
    // Called directly while the first throw is still under way.
    rebound.TriggerRepelEffect();  // a second blow while thrown back changes nothing
    EXPECT_TRUE(hero->IsBeingRepelled());
    Step(1);
    // The flag is down again one frame later, so the next approach can be repelled as well.
    EXPECT_FALSE(rebound.HasTriggeredRepel());
    EXPECT_FALSE(rebound.IsAttackInProgress());
    EXPECT_FALSE(hero->IsHit());
}

TEST_F(StrategiesFixture, TheSightMustHoldOneSecondWithoutABreak) {
    auto& lookout = Scene().CreateGameObject("Lookout").AddComponent<LookoutEnemy>();
    Build(R"({ "name": "Target", "tag": "Player", "position": [3, 0.4, 0],
               "components": [ { "type": "engine::BoxCollider", "size": [0.4, 0.8, 0.4] } ] })");
    // Stands halfway to the target and is tall enough to cut the line of sight. It starts
    // inactive, so the view is open at first.
    engine::GameObject* wall = Build(R"({ "name": "Crate", "position": [1.5, 0.4, 0], "active": false,
               "components": [ { "type": "engine::BoxCollider", "size": [0.3, 2, 1] } ] })");
    Step(1);
    auto& sight = *dynamic_cast<RaycastAttackDetectionStrategy*>(lookout.GetAttackDetectionStrategy());
    // Ten frames in all, 0.625 s, which is short of the full second.
    Step(9);
    EXPECT_FALSE(sight.IsPlayerInAttackRange());
    const glm::quat turned(glm::radians(glm::vec3(0.0f, 270.0f, 0.0f)));  // the hero is on its right
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(lookout.GetTransform().Rotation(), turned)), 1.0f, 1e-4f);

    wall->SetActive(true);  // one blind frame starts the count again
    Step(1);
    // The count falls to zero, not just to a halt.
    EXPECT_FLOAT_EQ(sight.HeroDetectTime(), 0.0f);
    wall->SetActive(false);
    // 15 frames are 0.9375 s. Had the ten frames before the crate still counted, the second would
    // have been full by now.
    Step(15);
    EXPECT_FALSE(sight.IsPlayerInAttackRange());
    EXPECT_FALSE(lookout.IsAttacking());
    Step(1);  // 16 frames of 1/16 s in a row
    EXPECT_TRUE(sight.IsPlayerInAttackRange());
    EXPECT_TRUE(lookout.IsAttacking());
}
