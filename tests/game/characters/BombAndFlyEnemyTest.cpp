/*
 * Tests the two enemies that carry explosives: the one that throws bombs and the flier that dives
 * with its own charge. The fixture spawns heroes, walls and loose bombs from the game's templates,
 * and the tests step in sixteenths of a second until something is thrown, hit or blown up. For the
 * thrower they follow a bomb from the hand to the blast and the wait for the next one, also
 * through the enemy pool. For the flier they cover sight, the dive, the reach of the blast and its
 * reuse.
 */
#include <gtest/gtest.h>

#include "EnemyTestSupport.h"
#include "blocks/BreakableObject.h"
#include "characters/EnemyPoolManager.h"
#include "characters/Hero.h"
#include "characters/enemies/BombEnemy.h"
#include "characters/enemies/FlyEnemy.h"
#include "characters/enemies/FlyEnemyAttackDetectionStrategy.h"
#include "characters/enemies/FlyEnemyMovementStrategy.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "flow/VerticalLevelConfig.h"
#include "weapons/Bomb.h"
#include "weapons/FlyBomb.h"

namespace enemytest {
namespace {

using Tarrowin::Blocks::BreakableObject;
using Tarrowin::Characters::Hero;
using Tarrowin::Characters::Enemies::BombEnemy;
using Tarrowin::Characters::Enemies::FlyEnemy;
using Tarrowin::Weapons::Bomb;

// Shared by both groups of tests.
struct BombFixture : EnemyFixture {
    Hero* SpawnHero(glm::vec3 at) {
        engine::GameObject* object = Spawn("templates/characters/Hero", at);
        return object ? object->GetComponent<Hero>() : nullptr;
    }
    engine::GameObject* Wall(glm::vec3 at, glm::vec3 size) {
        // Only the scale gives the wall its size, as the collider keeps its default box; the
        // position is the wall's centre.
        engine::GameObject* wall =
            Build(R"({ "name": "Wall", "layer": "Wall", "components": [ { "type": "engine::BoxCollider" } ] })");
        wall->GetTransform().SetPosition(at);
        wall->GetTransform().SetLocalScale(size);
        return wall;
    }
    // A thrown bomb of the game's template, away from everything, heading along +x.
    Bomb* ThrownBomb(glm::vec3 at, int* exploded) {
        engine::GameObject* object = Spawn("templates/weapons/Bomb", at);
        Step(1);
        auto* bomb = object->GetComponent<Bomb>();
        // The callback keeps the counter's address, so the counter must live as long as the bomb
        // can still go off.
        bomb->Throw(at + glm::vec3(10, -0.2f, 0), [exploded] { ++*exploded; });
        return bomb;
    }
};

TEST_F(BombFixture, TheThrowerWaitsForItsAttackStateThrowsAtTheSeenPointAndReArms3sAfterTheBlast) {
    Hero* hero = SpawnHero({1, 0, 0});
    auto* thrower = SpawnEnemy<BombEnemy>("BombEnemy", {-3, 0, 0}, 270);
    Wall({4.5f, 2, 0}, {1, 6, 1});
    Step(1);
    ASSERT_NE(thrower->CurrentBomb(), nullptr) << "armed at start";
    engine::GameObject* held = thrower->CurrentBomb();
    // The reference reads as false once the object is destroyed, which the raw pointer cannot
    // tell. The raw one is therefore used just until the blast.
    engine::Ref<engine::GameObject> heldRef(held);
    // 1.2 s of sight, then the "Attack" state; the bomb leaves 0.5 s into it.
    bool sawAttackState = false;
    // Forty steps are 2.5 s, enough for the 1.2 s of sight and 0.5 s of the throw. The state is
    // sampled every step, since looking only at the end could miss it.
    for (int i = 0; i < 40 && thrower->CurrentBomb(); ++i) {
        Step(1);
        sawAttackState |= thrower->GetAnimator()->GetCurrentAnimatorStateInfo(0).name == "Attack";
    }
    ASSERT_EQ(thrower->CurrentBomb(), nullptr) << "thrown";
    EXPECT_TRUE(sawAttackState);
    auto* bomb = held->GetComponent<Bomb>();
    ASSERT_TRUE(bomb->IsThrown());
    EXPECT_NEAR(bomb->TargetPosition().x, 1.0f, 1e-4f);
    EXPECT_NEAR(bomb->TargetPosition().y, 0.2f, 1e-4f);
    // A bomb still parented to the hand would be carried along with the thrower instead of flying
    // freely.
    EXPECT_EQ(held->GetTransform().Parent(), nullptr);
    for (int i = 0; i < 40 && !hero->IsHit(); ++i) Step(1);
    EXPECT_TRUE(hero->IsHit()) << "the bomb kills the hero it was thrown at";
    Step(1);
    EXPECT_FALSE(static_cast<bool>(heldRef)) << "gone with its blast";
    EXPECT_TRUE(thrower->IsWaitingForBombRespawn());
    float waited = 0.0f;  // in game time: the blast's slow motion stretches it
    for (int i = 0; i < 400 && thrower->IsWaitingForBombRespawn(); ++i) {
        Step(1);
        // Adds up scaled time, as the respawn wait does; a count of steps would come out too long
        // while the blast slows the game.
        waited += engine::Time::DeltaTime();
    }
    // The tolerance is a little over one step of 0.0625 s.
    EXPECT_NEAR(waited, 3.0f, 0.07f);
    EXPECT_NE(thrower->CurrentBomb(), nullptr);
}

TEST_F(BombFixture, ABombGoesOffOnlyOnThePlayerBreakablesWallsAndUntaggedSolids) {
    // The trigger flag alone does not decide: an untagged trigger is flown through while a
    // breakable one sets the bomb off, and solid enemies and other bombs are ignored.
    const struct {
        const char* tag;
        bool trigger;
        bool explodes;
    } cases[] = {{"Untagged", false, true}, {"WallBorder", false, true}, {"Enemy", false, false},
                 {"Bomb", false, false},    {"Untagged", true, false},   {"Breakable", true, true}};
    int exploded[std::size(cases)] = {};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string y = std::to_string(5 + 3 * static_cast<int>(i));  // one lane each
        Build(R"({ "name": "Thing", "tag": ")" + std::string(cases[i].tag) + R"(", "position": [2, )" + y +
              R"(, 0], "components": [{ "type": "engine::BoxCollider", "isTrigger": )" + (cases[i].trigger ? "true" : "false") +
              " } ] }");
    }
    Step(1);
    // Each throw also steps the world once, so the earlier bombs are already under way. The last
    // one gets just the six steps below, which sets the shortest flight.
    for (std::size_t i = 0; i < std::size(cases); ++i) ThrownBomb({0, 5.0f + 3.0f * static_cast<float>(i), 0}, &exploded[i]);
    Step(6);  // 0.375 s at 15 u/s: well past x = 2
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(exploded[i], cases[i].explodes ? 1 : 0) << cases[i].tag << (cases[i].trigger ? " trigger" : "");
}

TEST_F(BombFixture, ABombThatMeetsNothingEndsAfterItsLifetimeAndAnInactiveThrowerDoesNotReArm) {
    int exploded = 0;
    ThrownBomb({0, 8, 0}, &exploded);
    // 60 steps are 3.75 s, still short of the 4 s lifetime; the next ten bring it to 4.375 s.
    Step(60);
    EXPECT_EQ(exploded, 0);
    Step(10);  // past 4 s
    EXPECT_EQ(exploded, 1) << "its thrower is told, so that it re-arms";

    auto* thrower = SpawnEnemy<BombEnemy>("BombEnemy", {-3, 0, 0});
    Step(1);
    thrower->GetGameObject().SetActive(false);
    // The report arrives while the thrower is switched off. It must be dropped and not kept for
    // later, so switching the thrower on again finds no wait running.
    thrower->OnBombExploded();
    thrower->GetGameObject().SetActive(true);
    EXPECT_FALSE(thrower->IsWaitingForBombRespawn());
}

TEST_F(BombFixture, APooledThrowerComesBackArmedWithAWeightlessBombInItsHand) {
    auto* pools = Build(R"({ "name": "EnemyPoolManager", "components": [{ "type": "Tarrowin::Managers::EnemyPoolManager" }] })")
                      ->GetComponent<Tarrowin::Managers::EnemyPoolManager>();
    Tarrowin::Managers::VerticalLevelConfig config;
    Tarrowin::Managers::EnemyConfig throwers;
    throwers.type = Tarrowin::Managers::EnemyType::BombEnemy;
    throwers.prefab = {"templates/enemies/BombEnemy", engine::Resources::Load<engine::Template>("templates/enemies/BombEnemy")};
    // One pooled thrower means that the second request must return the very same object, which
    // makes this a test of reuse.
    throwers.initialPoolSize = 1;
    config.enemyConfigs = {throwers};
    pools->Initialize(&config);
    Step(1);
    // Covers both ways to die: with the hand empty and with the bomb still in it. Each must come
    // back with exactly the state of a newly armed thrower.
    for (bool thrownFirst : {true, false}) {
        SCOPED_TRACE(thrownFirst ? "died with its bomb in flight" : "died holding it");
        engine::GameObject* object = pools->GetEnemy(Tarrowin::Managers::EnemyType::BombEnemy, {0, 0, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(object, nullptr);
        auto* thrower = object->GetComponent<BombEnemy>();
        Step(1);
        ASSERT_NE(thrower->CurrentBomb(), nullptr);
        if (thrownFirst) thrower->ThrowBomb();
        thrower->PlayHit();
        // 40 steps are 2.5 s, enough for the 2 s before a struck enemy returns to its pool.
        Step(40);  // back in the pool after 2 s
        ASSERT_FALSE(object->ActiveInHierarchy());
        ASSERT_EQ(pools->GetEnemy(Tarrowin::Managers::EnemyType::BombEnemy, {0, 0, 0}, glm::quat(1, 0, 0, 0)), object);
        Step(1);
        ASSERT_NE(thrower->CurrentBomb(), nullptr);
        auto* body = thrower->CurrentBomb()->GetComponent<engine::Rigidbody>();
        EXPECT_FALSE(body->UseGravity());
        EXPECT_TRUE(body->IsKinematic());
        // Looks again half a second later, because something left over from the last life could
        // still take the bomb away after a good start.
        Step(8);
        EXPECT_NE(thrower->CurrentBomb(), nullptr) << "still in the hand";
        // Sends the thrower back to the pool, so that the next round can ask for it.
        thrower->PlayHit();
        Step(40);
    }
}

// Adds nothing; it only gives the flier's tests a group name of their own.
struct FlyFixture : BombFixture {};

TEST_F(FlyFixture, AWallBlocksTheFliersSightElseItDivesAtTheSeenPointAndExplodesOnce) {
    Hero* hero = SpawnHero({2, 0, 0});
    auto* flier = SpawnEnemy<FlyEnemy>("FlyEnemy", {-3, 3, 0});
    engine::GameObject* wall = Wall({0, 1.5f, 0}, {0.4f, 4, 1});
    // The line from the flier at (-3, 3) to the hero at (2, 0) passes x = -1.5 at y = 2.1, inside
    // this box around y = 2.2. The sight therefore really crosses the trigger.
    Build(
        R"({ "name": "AttackZoneLike", "position": [-1.5, 2.2, 0], "components": [{ "type": "engine::BoxCollider", "isTrigger": true }] })");
    Step(10);
    EXPECT_FALSE(flier->FlyDetection()->IsHeroDetected()) << "the wall is in the way";
    engine::Destroy(wall);
    Step(2);
    ASSERT_TRUE(flier->FlyDetection()->IsHeroDetected()) << "a trigger volume does not block the sight";
    EXPECT_NEAR(flier->FlyDetection()->GetDetectedHeroPosition().x, 2.0f, 1e-4f);
    int deaths = 0;
    auto sub = Hero::OnHeroDeath.SubscribeScoped([&] { ++deaths; });
    for (int i = 0; i < 40 && !flier->IsHit(); ++i) Step(1);
    EXPECT_TRUE(flier->IsHit());
    EXPECT_TRUE(flier->GetFlyBomb()->HasExploded());
    EXPECT_TRUE(hero->IsHit());
    EXPECT_EQ(deaths, 1);
    // A second call must do nothing, or the hero's death would be announced twice.
    flier->GetFlyBomb()->Explode();
    EXPECT_EQ(deaths, 1) << "one blast";
}

TEST_F(FlyFixture, TheBlastBreaksBreakablesInItsRadiusAndAReusedFlierCarriesAFreshCharge) {
    auto* flier = SpawnEnemy<FlyEnemy>("FlyEnemy", {0, 3, 0});
    // This pane is about 1.8 from the flier and the other about 5.1, so the two lie on either side
    // of the blast radius.
    engine::GameObject* near = Spawn("templates/blocks/BreakableGlass", {1.5f, 2, 0});
    engine::GameObject* far = Spawn("templates/blocks/BreakableGlass", {5, 2, 0});
    Step(1);
    flier->GetFlyBomb()->Explode();
    EXPECT_TRUE(near->GetComponent<BreakableObject>()->IsBroken());
    EXPECT_FALSE(far->GetComponent<BreakableObject>()->IsBroken());
    EXPECT_TRUE(flier->IsHit());
    // Reset in place, as a reused flier would be: both the charge and the hit state must be
    // cleared, or it would come back already spent.
    flier->ResetState();
    EXPECT_FALSE(flier->GetFlyBomb()->HasExploded());
    EXPECT_FALSE(flier->IsHit());
}

TEST_F(FlyFixture, AHeroFlyingIntoADivingFlierStrikesItAndNothingGoesOff) {
    Hero* hero = SpawnHero({-3, 0, 0});
    auto* flier = SpawnEnemy<FlyEnemy>("FlyEnemy", {3, 0.3f, 0});
    Wall({6, 2, 0}, {0.4f, 6, 1});
    Step(2);
    ASSERT_TRUE(flier->FlyDetection()->IsHeroDetected());
    hero->HandleMove({1, 0, 0});
    // Stops at whichever is hit first, so the checks below tell who won the meeting.
    for (int i = 0; i < 40 && !flier->IsHit() && !hero->IsHit(); ++i) Step(1);
    EXPECT_TRUE(flier->IsHit());
    EXPECT_FALSE(flier->GetFlyBomb()->HasExploded());
    EXPECT_FALSE(hero->IsHit());
}

}  // namespace
}  // namespace enemytest
