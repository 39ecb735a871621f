/*
 * Tests the trigger zone that tells an enemy's attack strategy whether the hero is in reach. One
 * test builds zones that have no usable strategy above them and checks when, and how often, the
 * error is logged. The others move an invincible hero in and out of a baton enemy's zone and ask
 * the enemy's current strategy what it knows, also after resets that replace that strategy.
 */
#include <gtest/gtest.h>

#include <string>

#include "EnemyTestSupport.h"
#include "characters/Hero.h"
#include "characters/enemies/AttackZone.h"
#include "characters/enemies/BatonEnemy.h"
#include "characters/enemies/CollisionAttackDetectionStrategy.h"
#include "engine/physics/Collider.h"

using Tarrowin::Characters::Hero;
using Tarrowin::Characters::Enemies::AttackZone;
using Tarrowin::Characters::Enemies::BatonEnemy;
using Tarrowin::Characters::Enemies::CollisionAttackDetectionStrategy;

namespace {

struct AttackZoneFixture : enemytest::EnemyFixture {
    Hero* SpawnHero(glm::vec3 at) { return Spawn("templates/characters/Hero", at)->GetComponent<Hero>(); }
    // Asks the strategy the enemy holds at this moment, so a zone still feeding a replaced one
    // would show up as false. The cast result is used directly, so the enemy must detect by
    // collision.
    static bool HeroInZone(BatonEnemy& baton) {
        return dynamic_cast<CollisionAttackDetectionStrategy*>(baton.GetAttackDetectionStrategy())->IsPlayerInAttackRange();
    }
};

// The collider is not declared as a trigger here; the first test checks that the zone turns it
// into one.
const char* kZone = R"({ "name": "Zone", "components": [ { "type": "engine::BoxCollider", "size": [1, 1, 1] },
                                                          { "type": "Tarrowin::Characters::Enemies::AttackZone" } ] })";

}  // namespace

// A strategy of the wrong kind is reported after a single wait, a missing one only after ten
// retries. With two frames to a wait and one to begin, that makes 2 + 1 = 3 and 10 * 2 + 1 = 21
// frames.
TEST_F(AttackZoneFixture, AZoneWithoutAStrategyItCanFeedSaysSo) {
    struct Case {
        std::string tree;
        std::string error;
        int frames;  // of 1/16 s: each 0.1 s wait ends on the second frame after it began
    };
    const Case cases[] = {
        {std::string(R"({ "name": "Crowd", "components": [ { "type": "Tarrowin::Characters::Enemies::HarmlessEnemy" } ],
                          "children": [)") + kZone + "] }",
         "AttackZone在Crowd上未找到有效的攻击检测策略", 3},
        {std::string(R"({ "name": "Lamp", "children": [)") + kZone + "] }", "AttackZone在Lamp上无法找到攻击策略，已重试10次", 21},
        {kZone, "AttackZone在未知对象上无法找到攻击策略，已重试10次", 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        log.Clear();
        engine::GameObject* root = Build(c.tree);
        EXPECT_TRUE(root->GetComponentInChildren<engine::Collider>()->IsTrigger());
        // Stopping one frame short pins the report to its exact frame: absent here, present after
        // the next step.
        Step(c.frames - 1);
        EXPECT_FALSE(log.Has(c.error));
        Step(1);
        EXPECT_EQ(log.Count(c.error), 1);
        Step(20);
        EXPECT_EQ(log.Count(c.error), 1);  // no more retries
        engine::DestroyImmediate(root);
    }
}

TEST_F(AttackZoneFixture, TheHeroEnteringAndLeavingArmsAndDisarmsTheEnemy) {
    auto* baton = SpawnEnemy<BatonEnemy>("BatonEnemy", {0.0f, 0.0f, 0.0f}, 90.0f);
    Hero* hero = SpawnHero({-3.0f, 0.0f, 0.0f});
    // Invincible, so that the baton's blow cannot end the test's hero while its position is being
    // probed.
    hero->SetInvincible(true);
    Step(2);
    EXPECT_FALSE(HeroInZone(*baton));
    hero->GetTransform().SetPosition({-0.7f, 0.0f, 0.0f});
    Step(1);
    EXPECT_TRUE(HeroInZone(*baton));
    EXPECT_TRUE(baton->IsAttacking());
    hero->GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
    Step(1);
    EXPECT_FALSE(HeroInZone(*baton));
}

// A reused enemy notices a hero already standing in its zone, and a reset that builds the
// strategies twice (the baton's own reset) still leaves the zone feeding the live one.
TEST_F(AttackZoneFixture, AResetEnemySeesAHeroAlreadyInsideAndItsZoneFeedsTheNewStrategy) {
    auto* baton = SpawnEnemy<BatonEnemy>("BatonEnemy", {0.0f, 0.0f, 0.0f}, 90.0f);
    Hero* hero = SpawnHero({-3.0f, 0.0f, 0.0f});
    hero->SetInvincible(true);
    Step(2);
    baton->PlayHit();
    // The hero walks in while the baton is down and is standing there well before the reset, so no
    // new entry can announce it. The reset itself has to look for it.
    hero->GetTransform().SetPosition({-0.7f, 0.0f, 0.0f});
    StepSeconds(2.5);
    baton->ResetState();
    EXPECT_TRUE(HeroInZone(*baton));  // at once, before any trigger report

    hero->GetTransform().SetPosition({-3.0f, 0.0f, 0.0f});
    Step(2);
    baton->ResetEnemyState();
    EXPECT_TRUE(log.Has("[BatonEnemy] 重置警棍兵状态: BatonEnemy(Clone)"));
    EXPECT_TRUE(log.Has("[BatonEnemy] 警棍兵状态重置完成: BatonEnemy(Clone)"));
    // The hero has left, so the freshly built strategy must start out empty and not inherit the
    // earlier sighting.
    EXPECT_FALSE(HeroInZone(*baton));
    hero->GetTransform().SetPosition({-0.7f, 0.0f, 0.0f});
    Step(1);
    EXPECT_TRUE(HeroInZone(*baton));
    EXPECT_TRUE(baton->IsAttacking());
}
