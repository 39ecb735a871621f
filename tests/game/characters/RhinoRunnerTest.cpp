/*
 * Checks the Rhino runner's cycle: a wind-up of 0.6 s, a rush along its track during which it
 * cannot be hurt, a stun of about 3 s, then a turn. Strikes are raised as events, and they count
 * only outside the rush and outside a short cooldown. The fixture records deaths and reads the
 * rush from the invincible flag. Frames last 1/16 s, and the time limits are set around that.
 */
#include <gtest/gtest.h>

#include "EnemyTestSupport.h"
#include "characters/Hero.h"
#include "characters/enemies/RhinoRunner.h"
#include "characters/enemies/RhinoRunnerMovementStrategy.h"
#include "engine/time/Time.h"
#include "screens/boss/BossHp.h"
#include "screens/boss/BossUIManager.h"

using Tarrowin::Characters::Hero;
using Tarrowin::Characters::Enemies::EnemyBase;
using Tarrowin::Characters::Enemies::RhinoRunner;

namespace {

// The Rhino runner's template on the fixture's floor: its track runs from x -1.3 to 1.3.
struct RhinoFixture : enemytest::EnemyFixture {
    RhinoRunner* rhino = nullptr;
    std::vector<engine::GameObject*> deaths;
    // Declared after `deaths`, so the list exists before the first event can arrive and outlives
    // the subscription.
    engine::Subscription deathSub =
        EnemyBase::OnEnemyDeath.SubscribeScoped([this](engine::GameObject* enemy) { deaths.push_back(enemy); });

    void SetUp() override {
        EnemyFixture::SetUp();
        rhino = SpawnEnemy<RhinoRunner>("RhinoRunner", {0.0f, 0.0f, 0.0f});
        Step(2);  // past the first 0.1 s of game time, which the strike cooldown counts from
    }
    float X() const { return rhino->GetTransform().Position().x; }
    void Strike() { Hero::OnPlayerAttackEnemy(&rhino->GetGameObject()); }
    double UntilRushing() {
        // Invulnerability marks the rush: it begins when the wind-up ends.
        return SecondsUntil([&] { return rhino->IsInvincible(); });
    }
};

}  // namespace

TEST_F(RhinoFixture, StrikesWithinTheCooldownOrInOneFrameCountOnce) {
    ASSERT_FALSE(rhino->IsInvincible());  // winding up: open to strikes
    Strike();
    // The same instant as the first strike, so it is dropped and health goes from 3 to 2 only.
    Strike();
    EXPECT_EQ(rhino->CurrentHealth(), 2);
    Step(1);  // 0.0625 s later: still within the 0.1 s cooldown
    Strike();
    EXPECT_EQ(rhino->CurrentHealth(), 2);
    Step(1);
    // 0.125 s after the strike that counted. The dropped one was 0.0625 s ago, so a dropped strike
    // does not start the cooldown afresh.
    Strike();
    EXPECT_EQ(rhino->CurrentHealth(), 1);
    EXPECT_EQ(rhino->GetBossUIManager()->GetBossHp()->GetCurrentHealth(), 1);
}

TEST_F(RhinoFixture, TheRushIsInvulnerableAndEndsInAStunThenATurn) {
    // It was spawned at x 0, but its start moves it to the left end of its track.
    EXPECT_NEAR(X(), -1.3f, 1e-4f);
    EXPECT_NEAR(UntilRushing(), 0.6, 0.07);
    EXPECT_FALSE(rhino->CanBeAttacked());
    Strike();
    EXPECT_EQ(rhino->CurrentHealth(), 3);
    ASSERT_GT(SecondsUntil([&] { return rhino->Movement()->IsStunning(); }), 0.0);
    EXPECT_GE(X(), 1.3f);
    EXPECT_TRUE(rhino->CanBeAttacked());
    // Together with the 0.25 s below this brackets the stun: still facing right after 2.9 s,
    // turned by 3.15 s.
    StepSeconds(2.9);
    EXPECT_EQ(rhino->Movement()->GetCurrentDirection(), 1);
    StepSeconds(0.25);
    EXPECT_EQ(rhino->Movement()->GetCurrentDirection(), -1);
}

TEST_F(RhinoFixture, AStrikeInTheStunPausesAndTheNextRushStillLeavesTheEnd) {
    ASSERT_GT(SecondsUntil([&] { return rhino->Movement()->IsStunning(); }), 0.0);
    Strike();
    EXPECT_EQ(rhino->CurrentHealth(), 2);
    // The strike cuts the stun short, so the 3 s are not waited out.
    EXPECT_FALSE(rhino->Movement()->IsStunning());
    StepSeconds(0.4375);
    EXPECT_FALSE(rhino->IsInvincible());  // the 0.5 s pause, then the 0.6 s wind-up
    // Pause and wind-up make 1.1 s, of which 0.4375 s are gone: about 0.66 s remain, within 0.15
    // of 0.7.
    EXPECT_NEAR(UntilRushing(), 0.7, 0.15);
    StepSeconds(0.25);
    // A rush that still pointed right would have stayed at or beyond 1.3.
    EXPECT_LT(X(), 1.2f);  // going left, off the right end
}

// A wall across the track: the rush gives up instead of pressing on invulnerable for ever.
TEST_F(RhinoFixture, ARushBlockedShortOfItsEndStillEnds) {
    Build(R"({ "name": "Block", "layer": "Wall", "position": [0.6, 1, 0], "scale": [0.2, 2, 1],
               "components": [ { "type": "engine::BoxCollider" } ] })");
    ASSERT_GT(UntilRushing(), 0.0);
    // Above zero means that the rush ended within the 2 s limit.
    EXPECT_GT(SecondsUntil([&] { return !rhino->IsInvincible(); }, 2.0), 0.0);
    EXPECT_LT(X(), 1.3f);
    EXPECT_TRUE(rhino->Movement()->IsStunning());
}

TEST_F(RhinoFixture, TheRushKillsTheHeroOnceAndStopsWhereItHit) {
    // Stands on the track between the start at -1.3 and the end at 1.3, so the rush meets it on
    // the way.
    Hero* hero = Spawn("templates/characters/Hero", {0.5f, 0.0f, 0.0f})->GetComponent<Hero>();
    int heroDeaths = 0;
    auto sub = Hero::OnHeroDeath.SubscribeScoped([&] { ++heroDeaths; });
    ASSERT_GT(SecondsUntil([&] { return hero->IsHit(); }, 3.0), 0.0);
    Step(1);
    EXPECT_TRUE(rhino->Movement()->IsStunning());
    // Short of the track's end, so the hit and not the end stopped the rush.
    EXPECT_LT(X(), 1.0f);
    StepSeconds(1.0);
    EXPECT_EQ(heroDeaths, 1);
}

TEST_F(RhinoFixture, TheThirdStrikeKillsItAndHidesItsBars) {
    for (int i = 0; i < 3; ++i) {
        Strike();
        // Longer than the 0.1 s cooldown, and the third strike falls 0.5 s after the first, before
        // a rush could shield it.
        StepSeconds(0.25);
    }
    EXPECT_TRUE(rhino->IsHit());
    // One event for the kill, not one for each strike.
    ASSERT_EQ(deaths.size(), 1u);
    StepSeconds(1.25);
    EXPECT_FLOAT_EQ(rhino->GetBossUIManager()->GetBossHp()->IsBossDead(), true);
}

TEST_F(RhinoFixture, AResetStandsItUpWholeAtTheLeftEnd) {
    for (int i = 0; i < 3; ++i) {
        Strike();
        StepSeconds(0.25);
    }
    // Called on a dead Rhino, so it has to restore health, bar and place together; the frame after
    // it lets them settle.
    rhino->ResetState();
    Step(1);
    EXPECT_FALSE(rhino->IsHit());
    EXPECT_EQ(rhino->CurrentHealth(), 3);
    EXPECT_EQ(rhino->GetBossUIManager()->GetBossHp()->GetCurrentHealth(), 3);
    EXPECT_NEAR(X(), -1.3f, 0.05f);
}
