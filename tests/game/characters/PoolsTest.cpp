/*
 * Checks the pools that lend out hit effects and enemies: what is made ahead, what happens when a
 * pool runs dry, and what finds its way back. The fixture builds an effect pool, an enemy pool and
 * an object called the chest, to which effects attach while they play. Enemies must be configured
 * through Initialize before GetEnemy can hand them out, and a struck one ties the two pools
 * together by drawing a burst and a word and later returning itself. Frames last 1/16 s, which
 * sets the step counts used to outlast an effect.
 */
#include <gtest/gtest.h>

#include <set>

#include "EnemyTestSupport.h"
#include "characters/EnemyPoolManager.h"
#include "characters/Hero.h"
#include "characters/HitEffectPool.h"
#include "characters/enemies/BatonEnemy.h"
#include "characters/enemies/EnemyBase.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "flow/GameStateManager.h"
#include "weapons/SpiderSense.h"

using Tarrowin::Characters::Hero;
using Tarrowin::Characters::Enemies::BatonEnemy;
using Tarrowin::Characters::Enemies::EnemyBase;
using Tarrowin::Managers::EnemyConfig;
using Tarrowin::Managers::EnemyPoolManager;
using Tarrowin::Managers::EnemyType;
using Tarrowin::Managers::HitEffectPool;
using Tarrowin::Managers::VerticalLevelConfig;

namespace {

// Kept as a constant because the fixture builds one pool from it and a later check builds a second
// from the same text.
const char* kHitEffects = R"({ "name": "HitEffectPool", "components": [{ "type": "Tarrowin::Managers::HitEffectPool",
    "hitEffectPrefab": "templates/effects/HitEffect",
    "hitTextEffectPrefabs": ["templates/effects/HitTextPow", "templates/effects/HitTextBam", "templates/effects/HitTextWham"] }] })";

struct PoolsFixture : enemytest::EnemyFixture {
    void SetUp() override {
        EnemyFixture::SetUp();
        effects = Build(kHitEffects)->GetComponent<HitEffectPool>();
        pools = Build(R"({ "name": "EnemyPoolManager", "components": [{ "type": "Tarrowin::Managers::EnemyPoolManager" }] })")
                    ->GetComponent<EnemyPoolManager>();
        chest = &Scene().CreateGameObject("Chest");
        // Height 2 is the base from which the height of a word is measured.
        chest->GetTransform().SetPosition({1, 2, 0});
    }
    // A configuration with `initial` baton enemies and a Hulk entry whose template is empty, so
    // one type can be served and the other is known but cannot be.
    static VerticalLevelConfig Batons(int initial) {
        VerticalLevelConfig config;
        EnemyConfig batons;
        batons.type = EnemyType::BatonEnemy;
        batons.prefab = {"templates/enemies/BatonEnemy", engine::Resources::Load<engine::Template>("templates/enemies/BatonEnemy")};
        batons.initialPoolSize = initial;
        config.enemyConfigs = {batons, EnemyConfig{EnemyType::Hulk, {}, 5, 20}};  // no template: never pooled
        return config;
    }
    // Children of the chest that are effects now playing there.
    int PlayingAtChest() const {
        int n = 0;
        // Counts children that carry a particle system. It does not ask whether they play: an
        // effect that went back to its pool is no longer a child of the chest.
        for (engine::Transform* child : chest->GetTransform().Children()) n += child->GetComponent<engine::ParticleSystem>() ? 1 : 0;
        return n;
    }

    HitEffectPool* effects = nullptr;
    EnemyPoolManager* pools = nullptr;
    engine::GameObject* chest = nullptr;
};

}  // namespace

TEST_F(PoolsFixture, BurstsAreMadeAheadTheEleventhIsNewAndRefillsToThreeAndAllComeBack) {
    EXPECT_EQ(HitEffectPool::Instance(), effects);
    EXPECT_EQ(effects->IdleBurstCount(), 10);
    EXPECT_EQ(effects->IdleTextCount(), 7);
    // False asks for the burst without a word, so the ten bursts made ahead run out while the
    // seven words stay untouched.
    for (int i = 0; i < 10; ++i) effects->PlayHitEffect(&chest->GetTransform(), false);
    EXPECT_EQ(effects->IdleBurstCount(), 0);
    EXPECT_EQ(effects->IdleTextCount(), 7) << "no words for the hero's own death";
    // With none idle, this call makes one burst for itself and three more for the list.
    effects->PlayHitEffect(&chest->GetTransform(), false);
    EXPECT_EQ(effects->IdleBurstCount(), 3) << "refilled to the minimum";
    EXPECT_EQ(PlayingAtChest(), 11) << "each follows the chest";
    // 11 frames are 0.6875 s. The 11 bursts that played join the 3 idle ones, which gives 14.
    Step(11);  // past the bursts' 0.6 s
    EXPECT_EQ(effects->IdleBurstCount(), 14);
    EXPECT_EQ(PlayingAtChest(), 0);
}

TEST_F(PoolsFixture, AWordPopsHalfAUnitAboveTheChestAndTheListRefillsBelowTwo) {
    effects->PlayHitEffect(&chest->GetTransform());
    EXPECT_EQ(effects->IdleTextCount(), 6);
    const engine::Transform* word = nullptr;
    for (engine::Transform* child : chest->GetTransform().Children())
        if (child->GetGameObject().Name().rfind("HitText", 0) == 0) word = child;
    // A prefix match finds whichever of the words was drawn, since the three templates differ only
    // after "HitText".
    ASSERT_NE(word, nullptr);
    EXPECT_NEAR(word->Position().y, 2.5f, 1e-5f);
    // Five more words take the idle count from 6 down to 1, which is below two, so one is made and
    // the count ends at 2.
    for (int i = 0; i < 5; ++i) effects->PlayHitEffect(&chest->GetTransform());
    EXPECT_EQ(effects->IdleTextCount(), 2) << "down to one, then refilled to two";
    // 14 frames are 0.875 s. The six words that played join the two idle ones: the 7 made ahead
    // plus the one refill.
    Step(14);  // past the words' 0.8 s
    EXPECT_EQ(effects->IdleTextCount(), 8);
}

TEST_F(PoolsFixture, ASecondPoolGoesAndAnEffectWhoseChestWentDoesNotComeBack) {
    // A second pool from the same text; it needs a frame to be gone from the scene, and the first
    // must remain the instance.
    Build(kHitEffects);
    Step(1);
    EXPECT_EQ(HitEffectPool::Instance(), effects);
    EXPECT_EQ(Scene().FindObjectsOfType<HitEffectPool>().size(), 1u);
    effects->PlayHitEffect(&chest->GetTransform(), false);
    // The playing burst is a child of the chest and goes with it, so one of the ten is lost for
    // good. The `chest` pointer must not be used after this.
    engine::Destroy(chest);
    Step(11);
    EXPECT_EQ(effects->IdleBurstCount(), 9);
}

TEST_F(PoolsFixture, EnemyQueuesArePrewarmedToppedUpAndGrowOnDemand) {
    // A named local that lives to the end of the check, because Initialize is given only its
    // address.
    const VerticalLevelConfig three = Batons(3);
    pools->Initialize(&three);
    EXPECT_EQ(pools->PooledCount(EnemyType::BatonEnemy), 3);
    EXPECT_EQ(pools->PooledCount(EnemyType::Hulk), 0);
    // The queue already holds its three, so nothing is added; a call that made three anew would
    // give 6.
    pools->Initialize(&three);
    EXPECT_EQ(pools->PooledCount(EnemyType::BatonEnemy), 3) << "a second call only tops up";
    // Null is accepted and leaves the queue as it was.
    pools->Initialize(nullptr);
    EXPECT_EQ(pools->PooledCount(EnemyType::BatonEnemy), 3);

    std::set<engine::GameObject*> taken;
    // One more than was made ahead, so the last pass finds the queue empty.
    for (int i = 0; i < 4; ++i) {
        // The quaternion's first number is w, so this is the identity: no rotation.
        engine::GameObject* enemy = pools->GetEnemy(EnemyType::BatonEnemy, {float(i), 0, 0}, glm::quat(1, 0, 0, 0));
        ASSERT_NE(enemy, nullptr);
        EXPECT_TRUE(enemy->ActiveInHierarchy());
        // A lent enemy is a root object, no longer under the pool's container.
        EXPECT_EQ(enemy->GetTransform().Parent(), nullptr);
        EXPECT_NEAR(enemy->GetTransform().Position().x, float(i), 1e-5f);
        // The set drops duplicates, so a size of 4 proves that no enemy was lent twice.
        taken.insert(enemy);
    }
    EXPECT_EQ(taken.size(), 4u) << "the fourth made when the queue ran out";
    EXPECT_EQ(pools->ActiveCount(), 4);

    // Both types give null, for different reasons: the Hulk is configured without a template, the
    // Rhino has no entry at all, and that is what the log line reports.
    EXPECT_EQ(pools->GetEnemy(EnemyType::Hulk, {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_EQ(pools->GetEnemy(EnemyType::Rhino, {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(log.Has("[EnemyPoolManager] 未找到敌人配置: Rhino"));
}

TEST_F(PoolsFixture, ReturnsAreTakenOnceAndOnlyForEnemiesThePoolHandedOut) {
    const VerticalLevelConfig one = Batons(1);
    pools->Initialize(&one);
    engine::GameObject* pooled = pools->GetEnemy(EnemyType::BatonEnemy, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    // Made from the same template but not by the pool, so only its origin tells it apart from
    // `pooled`.
    engine::GameObject* placed = Spawn("templates/enemies/BatonEnemy", {2, 0, 0});
    Step(1);
    pools->ReturnEnemy(pooled);
    // The repeat must not queue the object again, or two later callers would be lent the same
    // enemy.
    pools->ReturnEnemy(pooled);
    pools->ReturnEnemy(placed);
    pools->ReturnEnemy(nullptr);
    EXPECT_EQ(pools->PooledCount(EnemyType::BatonEnemy), 1) << "queued once";
    EXPECT_FALSE(pooled->ActiveSelf());
    EXPECT_EQ(pooled->GetTransform().Parent(), pools->PoolContainer());
    EXPECT_TRUE(placed->ActiveSelf()) << "a level's enemy is not the pool's";

    pools->GetEnemy(EnemyType::BatonEnemy, {}, glm::quat(1, 0, 0, 0));
    // The queue held one, so this second enemy is newly made, and returning all leaves two queued.
    pools->GetEnemy(EnemyType::BatonEnemy, {}, glm::quat(1, 0, 0, 0));
    pools->ReturnAllEnemies();
    EXPECT_EQ(pools->ActiveCount(), 0);
    EXPECT_EQ(pools->PooledCount(EnemyType::BatonEnemy), 2);
    pools->ClearPool();
    // Gives the cleared enemies a frame to be destroyed.
    Step(1);
    EXPECT_EQ(pools->PooledCount(EnemyType::BatonEnemy), 0);
    // Clearing drops the configuration as well as the queue; otherwise this call would make a
    // fresh enemy.
    EXPECT_EQ(pools->GetEnemy(EnemyType::BatonEnemy, {}, glm::quat(1, 0, 0, 0)), nullptr) << "forgotten";
}

TEST_F(PoolsFixture, AStruckPooledEnemyBurstsReturnsAfterTwoSecondsAndComesBackWhole) {
    const VerticalLevelConfig one = Batons(1);
    pools->Initialize(&one);
    engine::GameObject* object = pools->GetEnemy(EnemyType::BatonEnemy, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    engine::GameObject* placed = Spawn("templates/enemies/BatonEnemy", {3, 0, 0});
    Step(2);
    auto* enemy = object->GetComponent<EnemyBase>();
    // A copy taken before the hit: it pairs each ragdoll part with its resting local position, the
    // measure for both the fall and the repair.
    const auto poses = enemy->RagdollPartPoses().Poses();
    ASSERT_FALSE(poses.empty());

    enemy->PlayHit();
    EXPECT_EQ(effects->IdleBurstCount(), 9) << "a burst at the chest";
    EXPECT_EQ(effects->IdleTextCount(), 6) << "and a word above it";
    // Struck at the same moment as the pooled enemy, so the two differ only in where they came
    // from.
    placed->GetComponent<EnemyBase>()->PlayHit();
    StepSeconds(1.0);
    float moved = 0.0f;
    // Keeps the largest shift of any part; one part that moved more than 0.05 is enough.
    for (const auto& pose : poses) moved = std::max(moved, glm::distance(pose.transform->LocalPosition(), pose.localPosition));
    EXPECT_GT(moved, 0.05f) << "the ragdoll fell apart";
    // Brings the time since the hit to about 2.1 s, just past the 2 s return.
    StepSeconds(1.1);
    EXPECT_FALSE(object->ActiveSelf()) << "back in the pool";
    EXPECT_EQ(pools->PooledCount(EnemyType::BatonEnemy), 1);
    EXPECT_TRUE(placed->ActiveSelf()) << "the level's enemy stays where it fell";

    // The pool holds a single enemy, so the same object must come back, which also keeps the
    // transforms in `poses` valid.
    ASSERT_EQ(pools->GetEnemy(EnemyType::BatonEnemy, {1, 0, 0}, glm::quat(1, 0, 0, 0)), object);
    for (const auto& pose : poses) {
        EXPECT_LT(glm::distance(pose.transform->LocalPosition(), pose.localPosition), 1e-5f) << pose.transform->GetGameObject().Name();
        // The parts must be kinematic again, or physics would pull the revived enemy apart at
        // once.
        EXPECT_TRUE(pose.body->IsKinematic());
    }
    EXPECT_FALSE(enemy->IsHit());
}

TEST_F(PoolsFixture, TheClimbingReviveWakesEveryActivePooledEnemy) {
    const VerticalLevelConfig two = Batons(2);
    pools->Initialize(&two);
    auto* a = pools->GetEnemy(EnemyType::BatonEnemy, {-2, 0, 0}, glm::quat(1, 0, 0, 0))->GetComponent<EnemyBase>();
    auto* b = pools->GetEnemy(EnemyType::BatonEnemy, {2, 0, 0}, glm::quat(1, 0, 0, 0))->GetComponent<EnemyBase>();
    Step(1);
    // Raised as an event with no hero in the scene; the enemies note the death by themselves.
    Hero::OnHeroDeath();
    ASSERT_TRUE(a->IsHeroDeath() && b->IsHeroDeath());
    auto& state = Scene().CreateGameObject("GameStateManager").AddComponent<Tarrowin::Managers::GameStateManager>();
    Step(1);
    // Both enemies are out of the pool at this point, so the revive has to reach each of them, not
    // just one.
    state.OnVerticalModeReviveSuccess();
    EXPECT_FALSE(a->IsHeroDeath());
    EXPECT_FALSE(b->IsHeroDeath());
}

namespace {

// An enemy that sees the hero in range at once.
struct AlwaysInRange : Tarrowin::Characters::Enemies::IAttackDetectionStrategy {
    // Does nothing, which is why EagerEnemy can leave out the call.
    void Initialize(EnemyBase&) override {}
    void Update() override {}
    void OnDisable() override {}
    bool IsPlayerInAttackRange() override { return true; }
    glm::vec3 GetAttackTargetPosition() override { return glm::vec3(0.0f); }
};
// Plugs the detection above into a real enemy, so its attack starts through the normal path
// without a hero or a collider.
class EagerEnemy : public EnemyBase {
protected:
    void InitializeStrategies() override { attackDetectionStrategy = std::make_unique<AlwaysInRange>(); }
};

}  // namespace

TEST_F(PoolsFixture, AnEnemysAttackStartShowsTheSpiderSense) {
    auto* sense = Build(R"({ "name": "SpiderSense", "components": [{ "type": "Tarrowin::Weapons::SpiderSense" }] })")
                      ->GetComponent<Tarrowin::Weapons::SpiderSense>();
    Step(1);
    // The sense hides itself within its first frame, so being active later can only come from the
    // attack.
    EXPECT_FALSE(sense->GetGameObject().ActiveSelf());
    Scene().CreateGameObject("Eager").AddComponent<EagerEnemy>();
    Step(2);
    EXPECT_TRUE(sense->GetGameObject().ActiveSelf());
}
