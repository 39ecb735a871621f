/*
 * Checks how a blow, invincibility, a reset and the fall of a level's last enemy change the hero
 * and the game state. The fixture sets up a state machine, an open control gate and a hero, and
 * records the state changes and deaths that the static events announce. Tests then hit the hero
 * directly, let an enemy do it, or raise the attack event themselves, and step time to see delayed
 * effects such as the ragdoll's flight or the victory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EnemyTestSupport.h"
#include "characters/Hero.h"
#include "characters/enemies/BatonEnemy.h"
#include "characters/enemies/CollisionAttackDetectionStrategy.h"
#include "characters/enemies/HarmlessEnemy.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "flow/GameStateManager.h"
#include "flow/Level.h"
#include "flow/PlayerControlAggregator.h"
#include "foundation/MySDKManager.h"

using Tarrowin::Characters::Hero;
using Tarrowin::Characters::Enemies::BatonEnemy;
using Tarrowin::Characters::Enemies::CollisionAttackDetectionStrategy;
using Tarrowin::Characters::Enemies::EnemyBase;
using Tarrowin::Managers::GameStateManager;
using Tarrowin::Managers::Level;
using Tarrowin::Managers::PlayerControlAggregator;
using GameState = GameStateManager::GameState;

namespace {

// The state machine and the control gate with play handed over, and a hero on the floor.
struct HeroDeathFixture : enemytest::EnemyFixture {
    GameStateManager* state = nullptr;
    Hero* hero = nullptr;
    std::vector<GameState> states;
    int heroDeaths = 0;
    // The two subscriptions come after the members their callbacks write to. Members are destroyed
    // in reverse order, so the subscriptions go first and no callback can reach a vector that is
    // already gone.
    engine::Subscription stateSub =
        GameStateManager::OnGameStateChanged.SubscribeScoped([this](GameState s) { states.push_back(s); });
    engine::Subscription deathSub = Hero::OnHeroDeath.SubscribeScoped([this] { ++heroDeaths; });

    // The base class comes first because it provides the scene the objects are created in. The
    // manager and the gate exist before the hero, and two steps pass before a test body starts.
    void SetUp() override {
        EnemyFixture::SetUp();
        state = &Scene().CreateGameObject("GameStateManager").AddComponent<GameStateManager>();
        Scene().CreateGameObject("Gate").AddComponent<PlayerControlAggregator>().SetAllowFromUI(true);
        hero = Spawn("templates/characters/Hero", {-3.0f, 0.0f, 0.0f})->GetComponent<Hero>();
        Step(2);
    }
    void TearDown() override {
        MySDKManager::UnregisterErrorListener();
        EnemyFixture::TearDown();
    }
};

// Compares by distance, so one tolerance covers the three axes together.
void ExpectNearPoint(glm::vec3 actual, glm::vec3 expected) { EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f); }

}  // namespace

TEST_F(HeroDeathFixture, TwoHitsInOneStepKillOnceSlowTimeAndLoseTheLevel) {
    // The hero is in flight when hit, so the test also shows that dying ends a flight.
    hero->HandleMove({1.0f, 0.0f, 0.0f});
    Step(2);
    hero->OnAttackedByEnemy();
    hero->OnAttackedByEnemy();
    EXPECT_TRUE(hero->IsHit());
    EXPECT_FALSE(hero->IsMoving());
    EXPECT_EQ(heroDeaths, 1);
    // Comparing the whole list, not just its last entry, also fails if the second hit announces
    // Defeat again.
    EXPECT_EQ(states, std::vector<GameState>{GameState::Defeat});

    ASSERT_EQ(slowMotion->ActiveEffects().size(), 1u);
    EXPECT_FLOAT_EQ(slowMotion->ActiveEffects()[0].duration, 1.0f);
    EXPECT_FLOAT_EQ(slowMotion->ActiveEffects()[0].timeScale, 0.2f);
    EXPECT_EQ(slowMotion->ActiveEffects()[0].priority, 1);
    EXPECT_FALSE(hero->GetComponent<engine::Collider>()->Enabled());
    EXPECT_TRUE(hero->GetComponent<engine::Rigidbody>()->IsKinematic());

    // The flight stopped where the hit landed.
    const glm::vec3 at = hero->GetTransform().Position();
    // With the collider off and the body kinematic, neither the old velocity nor gravity may move
    // the root, so the comparison is exact.
    Step(8);
    EXPECT_EQ(hero->GetTransform().Position(), at);
}

TEST_F(HeroDeathFixture, AnInvincibleHeroFliesOnUntouched) {
    hero->SetInvincible(true);
    hero->HandleMove({1.0f, 0.0f, 0.0f});
    Step(2);
    const float x = hero->GetTransform().Position().x;
    hero->OnAttackedByEnemy();
    Step(2);
    EXPECT_FALSE(hero->IsHit());
    EXPECT_TRUE(hero->IsMoving());
    // Two steps of 1/16 s at 5 units a second cover about 0.6, so 0.3 proves flight and leaves
    // room for rounding.
    EXPECT_GT(hero->GetTransform().Position().x, x + 0.3f);
    EXPECT_EQ(heroDeaths, 0);
    EXPECT_TRUE(states.empty());
    EXPECT_TRUE(slowMotion->ActiveEffects().empty());
}

TEST_F(HeroDeathFixture, ABatonBlowKillsAHeroInFrontOfItAndMissesOneBehind) {
    // The surviving case must come first: the state machine and the hero are shared by both
    // rounds, and nothing undoes a defeat between them.
    const std::pair<float, bool> cases[] = {{-0.7f, false}, {0.7f, true}};
    for (auto [heroX, dies] : cases) {
        SCOPED_TRACE(heroX);
        auto* baton = SpawnEnemy<BatonEnemy>("BatonEnemy", {0.0f, 0.0f, 0.0f}, 90.0f);  // faces +x
        hero->GetTransform().SetPosition({heroX, 0.0f, 0.0f});
        Step(2);
        // The attack starts in both cases, also with the hero behind. What differs is whether the
        // blow reaches it, so this check keeps the miss from passing merely because no attack took
        // place.
        EXPECT_TRUE(baton->IsAttacking());  // the hero stands in its zone
        StepSeconds(3.0);
        EXPECT_EQ(hero->IsHit(), dies);
        EXPECT_EQ(state->CurrentGameState(), dies ? GameState::Defeat : GameState::Playing);
        // The step after this lets the removal go through before the next baton is spawned at the
        // same place.
        engine::Destroy(&baton->GetGameObject());
        Step(1);
    }
}

TEST_F(HeroDeathFixture, AResetBringsTheHeroBackStandingAndInControl) {
    hero->OnAttackedByEnemy();
    // Four steps are 0.25 s, well short of the one second the death's slow motion lasts. The empty
    // effect list further down is therefore the work of the reset and not of time running out.
    Step(4);
    hero->ResetHeroState();
    EXPECT_FALSE(hero->IsHit());
    EXPECT_FALSE(hero->IsInvincible());
    EXPECT_TRUE(hero->GetComponent<engine::Collider>()->Enabled());
    EXPECT_FALSE(hero->GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_FLOAT_EQ(hero->GetComponent<engine::Rigidbody>()->Drag(), 10.0f);
    EXPECT_TRUE(slowMotion->ActiveEffects().empty());
    hero->HandleMove({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(hero->IsMoving());
}

// The figure's parts ride along kinematic and without colliders while the hero lives, so that
// its own capsule alone flies and lands; a death throws them toward +x, a reset stands them up.
TEST_F(HeroDeathFixture, DeathThrowsTheFigureAsARagdollAndAResetStandsItUpWhole) {
    const auto& poses = hero->RagdollPartPoses().Poses();
    ASSERT_GE(poses.size(), 6u) << "head, torso, two arms and two legs";
    const int ragdollLayer = engine::Layers::NameToLayer("Ragdoll");
    for (const auto& body : hero->RagdollRigidbodies()) {
        EXPECT_TRUE(body->IsKinematic());
        EXPECT_EQ(body->GetGameObject().Layer(), ragdollLayer) << body->GetGameObject().Name();
    }
    for (const auto& c : hero->RagdollColliders()) EXPECT_FALSE(c->Enabled());
    // These world positions serve twice: to measure how far the death throws the parts, and to
    // check that the reset brings them back.
    std::vector<glm::vec3> before;
    for (const auto& pose : poses) before.push_back(pose.transform->Position());

    hero->OnAttackedByEnemy();
    StepSeconds(1.0);
    for (const auto& body : hero->RagdollRigidbodies()) EXPECT_FALSE(body->IsKinematic());
    for (const auto& c : hero->RagdollColliders()) EXPECT_TRUE(c->Enabled());
    // The parts are judged by their mean shift, since a single limb may swing back against the
    // push. With six parts the sum has to exceed 0.6.
    float pushed = 0.0f;
    for (std::size_t i = 0; i < poses.size(); ++i) pushed += poses[i].transform->Position().x - before[i].x;
    EXPECT_GT(pushed / static_cast<float>(poses.size()), 0.1f) << "the parts fly off toward +x";

    hero->ResetHeroState();
    for (const auto& pose : poses) {
        const std::string& part = pose.transform->GetGameObject().Name();
        // The reset writes the stored local pose back, so equality is exact. World positions pass
        // through the parent transforms and are compared with a tolerance below.
        EXPECT_EQ(pose.transform->LocalPosition(), pose.localPosition) << part;
        EXPECT_EQ(pose.transform->LocalRotation(), pose.localRotation) << part;
        EXPECT_TRUE(pose.body->IsKinematic()) << part;
    }
    for (std::size_t i = 0; i < poses.size(); ++i) ExpectNearPoint(poses[i].transform->Position(), before[i]);
}

TEST_F(HeroDeathFixture, TheLevelIsWonATenthOfASecondAfterItsLastEnemyFalls) {
    engine::GameObject* root = Build(R"({ "name": "LevelX", "components": [ { "type": "Tarrowin::Managers::Level" } ],
        "children": [
          { "template": "templates/enemies/HarmlessEnemy", "name": "A", "position": [1, 0, 0] },
          { "template": "templates/enemies/BatonEnemy", "name": "B", "position": [3, 0, 0] } ] })");
    // Spawned outside the level's hierarchy, so it counts neither toward the total of 2 nor, when
    // struck, toward the defeated.
    auto* outsider = SpawnEnemy<BatonEnemy>("BatonEnemy", {-1.5f, 0.0f, 0.0f});
    auto* level = root->GetComponent<Level>();
    level->InitializeLevel(0, "LV 1");
    EXPECT_EQ(level->TotalEnemyCount(), 2);
    Step(1);

    // The tests raise the hero's static attack event directly, so no flight or collision is needed
    // to report a fallen enemy.
    Hero::OnPlayerAttackEnemy(&outsider->GetGameObject());  // not one of the level's
    Hero::OnPlayerAttackEnemy(&root->GetTransform().Find("A")->GetGameObject());
    EXPECT_EQ(level->DefeatedEnemyCount(), 1);
    // Four steps are 0.25 s, longer than the victory delay, so a win wrongly started by the first
    // fallen enemy would show here.
    Step(4);
    EXPECT_EQ(state->CurrentGameState(), GameState::Playing);

    Hero::OnPlayerAttackEnemy(&root->GetTransform().Find("B")->GetGameObject());
    // After one step 0.0625 s have passed, less than the 0.1 s delay; after the second it is 0.125
    // s and the level is won.
    Step(1);  // 1/16 s
    EXPECT_EQ(state->CurrentGameState(), GameState::Playing);
    Step(1);  // past 0.1 s
    EXPECT_EQ(state->CurrentGameState(), GameState::Victory);
    EXPECT_TRUE(hero->IsInvincible());
}
