#include <gtest/gtest.h>

#include "EnemyTestSupport.h"
#include "characters/Hero.h"
#include "characters/enemies/Electro.h"
#include "engine/physics/Rigidbody.h"
#include "screens/boss/BossHp.h"
#include "screens/boss/BossUIManager.h"
#include "screens/boss/CountDown.h"

using Tarrowin::Characters::Hero;
using Tarrowin::Characters::Enemies::Electro;

namespace {

// Electro's template on the fixture's floor; its teleport points are x -2 and 2 on the floor.
struct ElectroFixture : enemytest::EnemyFixture {
    Electro* electro = nullptr;
    Hero* hero = nullptr;

    static constexpr glm::vec3 kAway{-4.5f, 6.0f, 0.0f};

    void SetUp() override {
        EnemyFixture::SetUp();
        hero = Spawn("templates/characters/Hero", kAway)->GetComponent<Hero>();
        hero->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
        electro = SpawnEnemy<Electro>("Electro", {0.0f, 0.0f, 0.0f});
        Step(2);
    }
    void Put(glm::vec3 at) { hero->GetTransform().SetPosition(at); }
    void Strike() { Hero::OnPlayerAttackEnemy(&electro->GetGameObject()); }
    glm::vec3 At() const { return electro->GetTransform().Position(); }
    // +1 facing +x, -1 facing -x.
    float Facing() const { return (electro->GetTransform().Rotation() * glm::vec3(1.0f, 0.0f, 0.0f)).x; }
    engine::Transform& Torso() { return *electro->GetTransform().Find("Model/Torso"); }
    // Steps until Electro stands again at its next point, keeping the hero where it is put.
    double UntilStandingAgain(glm::vec3 heroAt) {
        return SecondsUntil([&] {
            Put(heroAt);
            return !electro->IsTeleporting();
        });
    }
};

}  // namespace

TEST_F(ElectroFixture, ItNeverAttacksBeforeItsFirstStrike) {
    Put({0.8f, 0.0f, 0.0f});
    StepSeconds(3.0);
    EXPECT_FALSE(hero->IsHit());
    EXPECT_FALSE(electro->IsAttacking());
}

TEST_F(ElectroFixture, AStrikeLeavesItLimpThenAtThePointOfItsHealthFacingThatWay) {
    const glm::vec3 torsoStanding = Torso().LocalPosition();
    Strike();
    EXPECT_EQ(electro->CurrentHealth(), 2);
    EXPECT_TRUE(electro->IsTeleporting());
    StepSeconds(0.25);
    Strike();  // limp: ignored, and free
    EXPECT_EQ(electro->CurrentHealth(), 2);
    EXPECT_LT(std::abs(Torso().Position().x), 0.3f);  // limp, not thrown: no hit force
    EXPECT_NEAR(UntilStandingAgain(kAway), 0.25, 0.07);
    EXPECT_NEAR(At().x, -2.0f, 1e-3f);
    EXPECT_NEAR(Facing(), -1.0f, 1e-4f);
    EXPECT_EQ(glm::length(Torso().LocalPosition() - torsoStanding), 0.0f);  // stood up as it was
    EXPECT_TRUE(electro->IsCharging());
    EXPECT_TRUE(electro->GetBossUIManager()->GetCountDown()->IsCharging());

    StepSeconds(0.5);
    Strike();
    EXPECT_EQ(electro->CurrentHealth(), 1);
    ASSERT_GT(UntilStandingAgain(kAway), 0.0);
    EXPECT_NEAR(At().x, 2.0f, 1e-3f);
    EXPECT_NEAR(Facing(), 1.0f, 1e-4f);
}

TEST_F(ElectroFixture, TheDischargeKillsWithinItsRadiusOnlyWhileTheAttackLasts) {
    const glm::vec3 inReach{0.6f, 0.0f, 0.0f};  // well within 3 of the point 0.5 above its first point
    Strike();
    ASSERT_GT(UntilStandingAgain({4.0f, 0.0f, 0.0f}), 0.0);
    // Just outside the sphere through the wind-up and the discharge.
    ASSERT_GT(SecondsUntil([&] {
                  Put({1.8f, 0.0f, 0.0f});
                  return electro->IsAttacking();
              }),
              0.0);
    ASSERT_GT(SecondsUntil([&] {
                  Put({1.8f, 0.0f, 0.0f});
                  return !electro->IsAttacking();
              }),
              0.0);
    EXPECT_FALSE(hero->IsHit());
    Put(inReach);  // arriving after the discharge
    StepSeconds(0.5);
    EXPECT_FALSE(hero->IsHit());

    StepSeconds(0.25);
    Strike();
    ASSERT_GT(UntilStandingAgain(kAway), 0.0);  // at x 2 now
    ASSERT_GT(SecondsUntil([&] { return electro->IsAttacking(); }), 0.0);
    Put({-0.6f, 0.0f, 0.0f});
    StepSeconds(0.125);
    EXPECT_TRUE(hero->IsHit());
    EXPECT_FALSE(electro->IsAttacking());  // the first hit ends the discharge
}

TEST_F(ElectroFixture, TheThirdStrikeKillsItAndAResetStandsItBackReadyToDischarge) {
    for (int i = 0; i < 2; ++i) {
        Strike();
        ASSERT_GT(UntilStandingAgain(kAway), 0.0);
        StepSeconds(0.125);
    }
    Strike();
    EXPECT_TRUE(electro->IsHit());
    EXPECT_EQ(electro->CurrentHealth(), 0);
    electro->ResetState();
    Step(1);
    EXPECT_EQ(electro->CurrentHealth(), 3);
    EXPECT_EQ(electro->GetBossUIManager()->GetBossHp()->GetCurrentHealth(), 3);
    EXPECT_NEAR(At().x, 0.0f, 1e-3f);
    Strike();
    ASSERT_GT(UntilStandingAgain(kAway), 0.0);
    EXPECT_GT(SecondsUntil([&] { return electro->IsAttacking(); }, 1.0), 0.0);
}
