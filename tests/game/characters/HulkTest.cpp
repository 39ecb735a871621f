/*
 * Checks the Hulk's attack cycle: a hero in its zone starts a wind-up of 2 s, a wave follows that
 * is harmless at first, and a pause of 1 s comes before the zone is tested again. The fixture
 * places the hero by hand at points chosen against the zone and the wave, and raises strikes as
 * events. Time runs in frames of 1/16 s, so a tolerance of 0.07 allows for one frame.
 */
#include <gtest/gtest.h>

#include "EnemyTestSupport.h"
#include "characters/Hero.h"
#include "characters/enemies/Hulk.h"
#include "characters/enemies/HulkAttackDetectionStrategy.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "screens/boss/BossUIManager.h"
#include "screens/boss/CountDown.h"
#include "weapons/ShockWave.h"

using Tarrowin::Characters::Hero;
using Tarrowin::Characters::Enemies::Hulk;

namespace {

// The Hulk's template on the fixture's floor; its zone reaches 1.8 to each side, its wave 1.9
// from a point 0.5 above its feet.
struct HulkFixture : enemytest::EnemyFixture {
    Hulk* hulk = nullptr;
    Hero* hero = nullptr;
    int heroDeaths = 0;
    // Counts each death event; the subscription is a member, so it lasts as long as the counter it
    // writes to.
    engine::Subscription heroDeathSub = Hero::OnHeroDeath.SubscribeScoped([this] { ++heroDeaths; });

    static constexpr glm::vec3 kAway{-4.0f, 0.0f, 0.0f};
    // About 1.3 from the wave's centre at (0, 0.5), well within 1.9.
    static constexpr glm::vec3 kInWave{1.2f, 0.0f, 0.0f};
    // Inside the zone, as 1.65 is below 1.8, yet about 2.07 from the wave's centre (1.65 across,
    // 1.25 up), so the hero draws attacks without being killed.
    static constexpr glm::vec3 kZoneCornerOutsideWave{1.65f, 1.75f, 0.0f};
    // Beyond both the zone's 1.8 and the wave's 1.9.
    static constexpr glm::vec3 kJustOutsideWave{2.25f, 0.0f, 0.0f};

    void SetUp() override {
        EnemyFixture::SetUp();
        hero = Spawn("templates/characters/Hero", kAway)->GetComponent<Hero>();
        // A kinematic body ignores gravity, so the hero stays at the raised zone corner instead of
        // dropping into the wave.
        hero->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        hulk = SpawnEnemy<Hulk>("Hulk", {0.0f, 0.0f, 0.0f});
        Step(2);
    }
    void Put(glm::vec3 at) { hero->GetTransform().SetPosition(at); }
    // Keeps the hero in place against the strike's push-back.
    double HoldUntil(glm::vec3 at, const std::function<bool()>& done) {
        // The hero is put back before every test of `done`, so a push during one frame is undone
        // ahead of the next look.
        return SecondsUntil([&] {
            Put(at);
            return done();
        });
    }
    bool Waving() { return hulk->GetShockWave()->IsActive(); }
    bool Charging() { return hulk->GetBossUIManager()->GetCountDown()->IsCharging(); }
    // Raises the attack event directly, so the strike lands wherever the hero stands.
    void Strike() { Hero::OnPlayerAttackEnemy(&hulk->GetGameObject()); }
};

}  // namespace

TEST_F(HulkFixture, TheZoneStartsAWindUpAndItsWaveComesEvenWhenTheHeroLeaves) {
    StepSeconds(1.0);
    EXPECT_FALSE(hulk->IsCharging());  // the hero is far off
    Put(kInWave);
    ASSERT_GT(SecondsUntil([&] { return hulk->IsCharging(); }, 1.0), 0.0);
    EXPECT_TRUE(Charging());
    StepSeconds(0.5);
    Put(kJustOutsideWave);
    // With the 0.5 s already spent, this makes a wind-up of 2 s.
    EXPECT_NEAR(SecondsUntil([&] { return Waving(); }), 1.5, 0.07);
    EXPECT_FALSE(Charging());
    StepSeconds(1.0);
    EXPECT_FALSE(hero->IsHit());  // outside the wave's sphere
    ASSERT_GT(SecondsUntil([&] { return !Waving(); }), 0.0);
    StepSeconds(1.5);
    EXPECT_FALSE(hulk->IsCharging());  // the pause found the zone empty
}

TEST_F(HulkFixture, TheWaveIsSafeForHalfASecondThenKillsOnce) {
    Put(kInWave);
    ASSERT_GT(SecondsUntil([&] { return Waving(); }, 3.0), 0.0);
    // Seven frames, one short of the half second; the 0.25 s further on reaches 0.6875 s.
    StepSeconds(0.4375);
    EXPECT_FALSE(hero->IsHit());
    StepSeconds(0.25);
    EXPECT_TRUE(hero->IsHit());
    StepSeconds(1.5);
    EXPECT_EQ(heroDeaths, 1);
}

TEST_F(HulkFixture, AHeroStayingInTheZoneDrawsTheNextWindUpOneSecondAfterTheWave) {
    Put(kZoneCornerOutsideWave);
    ASSERT_GT(SecondsUntil([&] { return Waving(); }, 3.0), 0.0);
    ASSERT_GT(SecondsUntil([&] { return !Waving(); }), 0.0);
    EXPECT_FALSE(hero->IsHit());
    // 14 frames of the 1 s pause; the 0.125 s expected next completes it.
    StepSeconds(0.875);
    EXPECT_FALSE(hulk->IsCharging());
    EXPECT_NEAR(SecondsUntil([&] { return hulk->IsCharging(); }), 0.125, 0.07);
}

TEST_F(HulkFixture, AStrikeLateInTheWindUpCancelsTheWaveAndTheZoneIsTestedAgain) {
    Put(kZoneCornerOutsideWave);
    ASSERT_GT(SecondsUntil([&] { return hulk->IsCharging(); }, 1.0), 0.0);
    // Leaves only two frames of the 2 s wind-up.
    StepSeconds(1.875);
    Strike();
    EXPECT_EQ(hulk->CurrentHealth(), 2);
    EXPECT_FALSE(hulk->IsCharging());
    EXPECT_FALSE(Charging());
    EXPECT_NEAR(HoldUntil(kZoneCornerOutsideWave, [&] { return hulk->IsCharging(); }), 1.0, 0.07);  // the zone tested again
    EXPECT_FALSE(Waving());

    HoldUntil(kZoneCornerOutsideWave, [&] { return Waving(); });  // a strike during the wave ends it at once
    ASSERT_TRUE(Waving());
    Strike();
    EXPECT_FALSE(Waving());
    // The collider has to go off with the wave, or its sphere could still touch the hero.
    EXPECT_FALSE(hulk->GetShockWave()->Collider()->Enabled());
    StepSeconds(0.25);
    // The third strike in all, which takes the last of its health.
    Strike();
    EXPECT_TRUE(hulk->IsHit());
}
