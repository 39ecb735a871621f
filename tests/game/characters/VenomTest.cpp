/*
 * Runs the boss through its cycle of walking, preparing, charging and firing tentacles, and
 * interrupts that cycle with strikes, death and a reset. The fixture places Venom between two
 * walls and parks the hero out of sight; a test changes the outcome by moving the hero or raising
 * the attack event. Most waits go through SecondsUntil, which steps the scene until a condition
 * holds, so phase lengths are compared with a tolerance of about one frame. The tests watch
 * Venom's state together with its tentacles and countdown bar, since a strike has to stop them
 * all.
 */
#include <gtest/gtest.h>

#include "EnemyTestSupport.h"
#include "characters/Hero.h"
#include "characters/enemies/Venom.h"
#include "characters/enemies/VenomAttackDetectionStrategy.h"
#include "characters/enemies/VenomMovementStrategy.h"
#include "engine/physics/Rigidbody.h"
#include "screens/boss/BossHp.h"
#include "screens/boss/BossUIManager.h"
#include "screens/boss/CountDown.h"
#include "weapons/Tentacle.h"
#include "weapons/TentacleManager.h"

using Tarrowin::Characters::Hero;
using Tarrowin::Characters::Enemies::EnemyBase;
using Tarrowin::Characters::Enemies::Venom;

namespace {

// Venom's template on the fixture's floor between two walls: its track runs from x -0.9 to 0.9.
struct VenomFixture : enemytest::EnemyFixture {
    Venom* venom = nullptr;
    Hero* hero = nullptr;
    // Declared ahead of the subscription that writes to it: members are destroyed in reverse
    // order, so the subscription ends while the vector still exists.
    std::vector<engine::GameObject*> deaths;
    // The event is static and outlives a single test, so the subscription is tied to the fixture's
    // lifetime; otherwise a later death would call into a destroyed fixture.
    engine::Subscription deathSub =
        EnemyBase::OnEnemyDeath.SubscribeScoped([this](engine::GameObject* enemy) { deaths.push_back(enemy); });

    void SetUp() override {
        EnemyFixture::SetUp();
        Build(R"({ "name": "Walls", "children": [
            { "name": "L", "layer": "Wall", "position": [-4.5, 3, 0], "scale": [0.3, 8, 1], "components": [ { "type": "engine::BoxCollider" } ] },
            { "name": "R", "layer": "Wall", "position": [4.5, 3, 0], "scale": [0.3, 8, 1], "components": [ { "type": "engine::BoxCollider" } ] } ] })");
        hero = Spawn("templates/characters/Hero", kAway)->GetComponent<Hero>();
        hero->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);  // stays where a test puts it
        venom = SpawnEnemy<Venom>("Venom", {0.0f, 0.0f, 0.0f});
        Step(2);
    }
    static constexpr glm::vec3 kAway{-3.5f, 12.0f, 0.0f};  // beyond its sight
    // Dereferences without a check, so the template must supply the manager; the first test
    // asserts that it does.
    Tarrowin::Weapons::TentacleManager& Tentacles() { return *venom->GetTentacleManager(); }
    bool Charging() { return venom->GetBossUIManager()->GetCountDown()->IsCharging(); }
    // Raises the hero's attack event directly, so a strike lands at an exact moment without flying
    // the hero there.
    void Strike() { Hero::OnPlayerAttackEnemy(&venom->GetGameObject()); }
    // Steps while holding the hero in place against gravity.
    void HoldHero(glm::vec3 at, double seconds) {
        // Adding 0.5 rounds to the nearest frame instead of cutting down: 0.75 / 0.0625 = 12 stays
        // 12 even if the quotient comes out slightly low.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            hero->GetTransform().SetPosition(at);
            Step(1);
        }
    }
};

}  // namespace

TEST_F(VenomFixture, ItWalksToTheEndPreparesChargesAndFiresOnlyTheRingWhenTheHeroIsUnseen) {
    ASSERT_NE(venom->GetTentacleManager(), nullptr);
    ASSERT_GT(SecondsUntil([&] { return venom->IsInThreePhaseAttack(); }), 0.0);
    EXPECT_NEAR(venom->GetTransform().Position().x, 0.9f, 0.06f);
    EXPECT_FALSE(venom->IsCharging());  // the 0.5 s prepare
    // The tolerance of 0.07 allows for one frame of 0.0625 s.
    EXPECT_NEAR(SecondsUntil([&] { return venom->IsCharging(); }), 0.5, 0.07);
    EXPECT_TRUE(Charging());
    EXPECT_NEAR(SecondsUntil([&] { return venom->IsAttacking(); }), 2.0, 0.07);
    EXPECT_TRUE(Tentacles().HasActiveTentacles());
    // The hero has stayed at kAway throughout, so the charge ends without a sighting and the main
    // tentacle holds back.
    EXPECT_FALSE(Tentacles().MainTentacle()->IsShooting());
    EXPECT_FALSE(hero->IsHit());
    ASSERT_GT(SecondsUntil([&] { return !venom->IsInThreePhaseAttack(); }), 0.0);
    EXPECT_FALSE(Tentacles().HasActiveTentacles());
    EXPECT_EQ(venom->Movement()->GetCurrentDirection(), -1);  // turned to walk to the other end
    StepSeconds(0.5);
    // It stood near 0.9, so being below 0.7 shows that it really walks and has not merely turned
    // round.
    EXPECT_LT(venom->GetTransform().Position().x, 0.7f);
}

TEST_F(VenomFixture, TheLastSightOfTheChargeDecidesTheMainTentacle) {
    const glm::vec3 inSight{3.0f, 0.4f, 0.0f};
    ASSERT_GT(SecondsUntil([&] { return venom->IsCharging(); }), 0.0);
    // Seen for the first second of the two-second charge. The sighting must not be remembered,
    // since the outcome depends on the end of the charge.
    HoldHero(inSight, 1.0);
    EXPECT_TRUE(venom->Detection()->IsPlayerDetected());
    // This brings the charge to 1.75 s, leaving about 0.25 s in which the hero is out of sight.
    HoldHero(kAway, 0.75);  // hidden before the charge ends
    ASSERT_GT(SecondsUntil([&] { return venom->IsAttacking(); }), 0.0);
    EXPECT_FALSE(Tentacles().MainTentacle()->IsShooting());

    ASSERT_GT(SecondsUntil([&] { return venom->IsCharging(); }, 12.0), 0.0);  // the next attack, at the other end
    // Holding for the full two seconds keeps the hero in view up to the very frame on which the
    // charge turns into the attack.
    HoldHero(inSight, 2.0);
    EXPECT_TRUE(venom->IsAttacking());
    EXPECT_TRUE(Tentacles().MainTentacle()->IsShooting());
    HoldHero(inSight, 0.25);
    EXPECT_TRUE(hero->IsHit());
}

TEST_F(VenomFixture, AStrikeStopsEverythingAndCounterattacksHalfASecondLater) {
    ASSERT_GT(SecondsUntil([&] { return venom->IsAttacking(); }), 0.0);
    ASSERT_TRUE(Tentacles().HasActiveTentacles());
    Strike();
    EXPECT_EQ(venom->CurrentHealth(), 2);
    EXPECT_FALSE(Tentacles().HasActiveTentacles());
    EXPECT_FALSE(venom->IsInThreePhaseAttack());
    // Set by the strike itself, before the counterattack starts, so it is already true while no
    // attack is running.
    EXPECT_TRUE(venom->IsHitTriggeredAttack());
    // Seven frames are one short of the half second; the single step that follows completes it.
    StepSeconds(0.4375);
    EXPECT_FALSE(venom->IsInThreePhaseAttack());
    Step(1);
    EXPECT_TRUE(venom->IsInThreePhaseAttack());

    // A strike in the counterattack's charge: the bar stops and another one follows.
    ASSERT_GT(SecondsUntil([&] { return venom->IsCharging(); }), 0.0);
    // Well inside the two-second charge, so the strike cuts off a bar that is still filling.
    StepSeconds(0.25);
    Strike();
    EXPECT_EQ(venom->CurrentHealth(), 1);
    EXPECT_FALSE(Charging());
    EXPECT_NEAR(SecondsUntil([&] { return venom->IsInThreePhaseAttack(); }), 0.5, 0.07);
    // The counterattack is left to run to its end this time, because another strike would only
    // start the delay again.
    ASSERT_GT(SecondsUntil([&] { return !venom->IsInThreePhaseAttack(); }, 8.0), 0.0);
    // 0.5 s later it walks on, already at its end: straight into the next attack there.
    EXPECT_NEAR(SecondsUntil([&] { return venom->IsInThreePhaseAttack(); }), 0.5, 0.1);
    // An attack begun after a walk is an ordinary one, so the mark left by the strike must be gone
    // by now.
    EXPECT_FALSE(venom->IsHitTriggeredAttack());
}

TEST_F(VenomFixture, TheThirdStrikeKillsItAndAResetBringsItBackWhole) {
    ASSERT_GT(SecondsUntil([&] { return venom->IsAttacking(); }), 0.0);
    // Strikes 0.25 s apart fall inside the half-second wait for a counterattack, so the second and
    // third land before one starts. Health goes 3, 2, 1, 0.
    for (int i = 0; i < 3; ++i) {
        Strike();
        StepSeconds(0.25);
    }
    EXPECT_TRUE(venom->IsHit());
    // One death in the list for three strikes: the event belongs to the last strike alone.
    EXPECT_EQ(deaths.size(), 1u);
    EXPECT_FALSE(Tentacles().HasActiveTentacles());
    // With the 0.25 s after the last strike this makes 1.5 s, after which the health display must
    // report the boss dead as well.
    StepSeconds(1.25);
    EXPECT_TRUE(venom->GetBossUIManager()->GetBossHp()->IsBossDead());
    venom->ResetState();
    Step(1);
    EXPECT_FALSE(venom->IsHit());
    EXPECT_EQ(venom->CurrentHealth(), 3);
    // The display keeps a count of its own, so the reset has to restore it along with Venom's
    // health.
    EXPECT_EQ(venom->GetBossUIManager()->GetBossHp()->GetCurrentHealth(), 3);
    // A full health count is not enough; the walk and attack cycle must start again too.
    EXPECT_GT(SecondsUntil([&] { return venom->IsInThreePhaseAttack(); }), 0.0);
}
