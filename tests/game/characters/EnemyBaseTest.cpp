/*
 * Takes enemies through detecting, moving, attacking in slow motion, falling as a ragdoll,
 * freezing at the hero's death and being reset. Where the order of calls matters, a scripted
 * enemy's strategies write into a journal that the test clears and compares; elsewhere the baton
 * template or a small JSON tree stands in. Strikes and the hero's death arrive through Hero's
 * static events, and the fixture gathers what EnemyBase::OnEnemyDeath reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EnemyTestSupport.h"
#include "characters/Hero.h"
#include "characters/enemies/AttackZone.h"
#include "characters/enemies/BatonEnemy.h"
#include "characters/enemies/CollisionAttackDetectionStrategy.h"
#include "characters/enemies/EnemyBase.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

using Tarrowin::Characters::Hero;
using Tarrowin::Characters::Enemies::AttackZone;
using Tarrowin::Characters::Enemies::BatonEnemy;
using Tarrowin::Characters::Enemies::CollisionAttackDetectionStrategy;
using Tarrowin::Characters::Enemies::EnemyBase;
using Tarrowin::Characters::Enemies::IAttackDetectionStrategy;
using Tarrowin::Characters::Enemies::IMovementStrategy;

namespace {

// Strategies that write down when the enemy calls them, and whether from the physics step.
struct Journal {
    std::vector<std::string> lines;
    // A call made inside a physics step gets the suffix " (step)", so a single list shows both the
    // order of the calls and the phase they came from.
    void Add(const std::string& line) { lines.push_back(line + (engine::Time::InFixedStep() ? " (step)" : "")); }
};

// The range query is logged and answered from inRange, which the test sets. That starts an attack
// on a chosen frame with no hero or collider in the scene.
struct ScriptedDetection : IAttackDetectionStrategy {
    explicit ScriptedDetection(Journal& into) : journal(into) {}
    void Initialize(EnemyBase&) override {}
    void Update() override { journal.Add("detect"); }
    void OnDisable() override { journal.Add("detect.OnDisable"); }
    bool IsPlayerInAttackRange() override {
        journal.Add("inRange?");
        return inRange;
    }
    glm::vec3 GetAttackTargetPosition() override { return glm::vec3(0.0f); }
    Journal& journal;
    bool inRange = false;
};

struct ScriptedMovement : IMovementStrategy {
    explicit ScriptedMovement(Journal& into) : journal(into) {}
    void Initialize(EnemyBase&) override {}
    void Update() override { journal.Add("move"); }
    void OnDisable() override {}
    // Always willing to move, so a missing "Move" in the journal comes from the enemy's own
    // decision and not from the strategy.
    bool ShouldMove() override { return true; }
    void Move() override { journal.Add("Move"); }
    void StopMoving() override { journal.Add("StopMoving"); }
    void OnAttackStart() override { journal.Add("OnAttackStart"); }
    void OnAttackEnd() override { journal.Add("OnAttackEnd"); }
    Journal& journal;
};

class ScriptedEnemy : public EnemyBase {
public:
    // The strategies keep a reference to this member but are held by the base class, which is
    // destroyed after it. Their destructors must therefore not write to the journal.
    Journal journal;
    // Borrowed from the strategy the base owns, and null until InitializeStrategies has run. The
    // tests step a frame before they use it.
    ScriptedDetection* detection = nullptr;

protected:
    void InitializeStrategies() override {
        auto d = std::make_unique<ScriptedDetection>(journal);
        // The raw pointer has to be taken before the move, which leaves d empty.
        detection = d.get();
        attackDetectionStrategy = std::move(d);
        movementStrategy = std::make_unique<ScriptedMovement>(journal);
    }
};

struct EnemyBaseFixture : enemytest::EnemyFixture {
    std::vector<engine::GameObject*> deaths;
    // Declared after deaths and so destroyed before it: the callback cannot push into a vector
    // that is already gone.
    engine::Subscription deathSub =
        EnemyBase::OnEnemyDeath.SubscribeScoped([this](engine::GameObject* enemy) { deaths.push_back(enemy); });

    // Takes the lines by value, so the journal stays as it is, and drops every entry equal to the
    // given one.
    static std::vector<std::string> Without(std::vector<std::string> lines, const std::string& line) {
        std::erase(lines, line);
        return lines;
    }
};

}  // namespace

TEST_F(EnemyBaseFixture, EachFrameDetectsThenMovesThenDecidesAndMovesOnlyInThePhysicsStep) {
    auto& enemy = Scene().CreateGameObject("Scripted").AddComponent<ScriptedEnemy>();
    Step(1);
    // The first frame also holds the start-up calls. Clearing after it leaves one ordinary frame
    // to compare.
    enemy.journal.lines.clear();
    Step(1);
    // Three physics steps fit in a 1/16 s frame, then the frame's own order.
    EXPECT_EQ(enemy.journal.lines, (std::vector<std::string>{"Move (step)", "Move (step)", "Move (step)", "detect", "move",
                                                              "inRange?"}));

    // In range: the attack starts in the frame; no Move while it runs.
    enemy.detection->inRange = true;
    enemy.journal.lines.clear();
    Step(1);
    EXPECT_TRUE(enemy.IsAttacking());
    EXPECT_TRUE(enemy.PlayerInAttackZone());
    // The physics steps come before the decision to attack, so this frame can still hold moves.
    // They are filtered out, as only the order around the start of the attack matters here.
    EXPECT_EQ(Without(enemy.journal.lines, "Move (step)"),
              (std::vector<std::string>{"detect", "move", "inRange?", "StopMoving", "OnAttackStart"}));
    enemy.journal.lines.clear();
    Step(2);
    // The player is still in range for these two frames, yet the running attack holds back both
    // the movement and a second start.
    EXPECT_EQ(std::count(enemy.journal.lines.begin(), enemy.journal.lines.end(), "Move (step)"), 0);
    EXPECT_EQ(std::count(enemy.journal.lines.begin(), enemy.journal.lines.end(), "StopMoving"), 0);  // no second attack
}

TEST_F(EnemyBaseFixture, AnAttackSlowsTimeForTheAttackClipAndLastsItsLength) {
    struct Case {
        const char* what;
        bool withAnimator;
        float clipSeconds;
    };
    // The attack takes its length from the clip when there is an animator, here 1 s, and falls
    // back to 0.5 s without one.
    for (const Case c : {Case{"baton's Attack clip", true, 1.0f}, Case{"no animator", false, 0.5f}}) {
        SCOPED_TRACE(c.what);
        EnemyBase* enemy = nullptr;
        if (c.withAnimator) {
            enemy = SpawnEnemy<BatonEnemy>("BatonEnemy", {0.0f, 0.0f, 0.0f}, 90.0f);
        } else {
            enemy = &Scene().CreateGameObject("Bare").AddComponent<ScriptedEnemy>();
        }
        Step(1);
        // Each kind of enemy is told in its own way that the player is in reach: the scripted one
        // by its flag, the baton through its collision strategy. The frame before this is needed,
        // as the strategies must exist by now.
        if (auto* scripted = dynamic_cast<ScriptedEnemy*>(enemy)) scripted->detection->inRange = true;
        else dynamic_cast<CollisionAttackDetectionStrategy*>(enemy->GetAttackDetectionStrategy())->SetPlayerInAttackZone(true);
        Step(1);
        ASSERT_TRUE(enemy->IsAttacking());
        const float start = engine::Time::TimeSinceStart();
        // This must stop the test on a mismatch, because front() on an empty list is undefined.
        // The reference points into the manager's list, so it is read before the next Step can
        // change that list.
        ASSERT_EQ(slowMotion->ActiveEffects().size(), 1u);
        const auto& effect = slowMotion->ActiveEffects().front();
        EXPECT_EQ(effect.id, *enemy->AttackSlowMotionEffectId());
        EXPECT_FLOAT_EQ(effect.duration, c.clipSeconds);
        EXPECT_FLOAT_EQ(effect.timeScale, 0.2f);
        EXPECT_EQ(effect.priority, 1);
        if (c.withAnimator) {
            // The animator is looked at one frame after the attack began, once it has had an
            // update in which to enter the state.
            Step(1);
            EXPECT_TRUE(enemy->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
        }

        // The attack lasts the clip's length in game time, however the slow motion stretches it;
        // it ends in the first frame past that.
        while (enemy->IsAttacking() && engine::Time::TimeSinceStart() - start < 5.0f) Step(1);
        // Game time is measured, so slow motion adds frames but not length. The 1 s clip must end
        // between 1.0 and 1.0625 s, the 0.5 s fallback between 0.5 and 0.5625 s. The 5 s cap in
        // the loop makes an attack that does not end fail here.
        const float lasted = engine::Time::TimeSinceStart() - start;
        EXPECT_GE(lasted, c.clipSeconds);
        EXPECT_LT(lasted, c.clipSeconds + static_cast<float>(kFrame));
        engine::Destroy(&enemy->GetGameObject());
        // 40 frames are 2.5 s, which lets this case's slow motion run out. The next case expects
        // to find exactly one active effect.
        Step(40);
    }
}

TEST_F(EnemyBaseFixture, TwoStrikesInOneFrameKillOnceAndTheRagdollTakesOver) {
    auto* enemy = SpawnEnemy<BatonEnemy>("BatonEnemy", {0.0f, 0.0f, 0.0f}, 90.0f);
    Step(2);
    Hero::OnPlayerAttackEnemy(&enemy->GetGameObject());
    // The second strike finds the enemy already hit and reports no second death. The third names
    // another object, which this enemy must ignore.
    Hero::OnPlayerAttackEnemy(&enemy->GetGameObject());
    Hero::OnPlayerAttackEnemy(&Scene().CreateGameObject("SomeoneElse"));
    EXPECT_EQ(deaths, std::vector<engine::GameObject*>{&enemy->GetGameObject()});
    EXPECT_TRUE(enemy->IsHit());
    EXPECT_FALSE(enemy->CanBeAttacked());

    // The living enemy's capsule, body and animator must all give way, or they would work against
    // the physics that now drives the parts. The attack zone goes too, so a corpse cannot attack.
    EXPECT_FALSE(enemy->GetSelfCollider()->Enabled());
    EXPECT_TRUE(enemy->GetRigidbody()->IsKinematic());
    EXPECT_FALSE(enemy->GetAnimator()->Enabled());
    auto* zone = enemy->GetComponentInChildren<AttackZone>(true);
    EXPECT_FALSE(zone->Enabled());
    EXPECT_FALSE(zone->GetComponent<engine::Collider>()->Enabled());
    ASSERT_EQ(enemy->RagdollColliders().size(), 4u);  // torso, head and legs; not the zone or the capsule
    ASSERT_EQ(enemy->RagdollRigidbodies().size(), 4u);
    for (const auto& c : enemy->RagdollColliders()) EXPECT_TRUE(c->Enabled());
    for (const auto& body : enemy->RagdollRigidbodies()) EXPECT_FALSE(body->IsKinematic());

    // The parts fly apart and fall; a level's enemy stays where it lies after the 2 s.
    const glm::vec3 torso = enemy->RagdollRigidbodies().front()->GetTransform().Position();
    // 2.5 s lies past the 2 s mark, so an enemy that removed itself then would already be gone.
    StepSeconds(2.5);
    EXPECT_GT(glm::distance(enemy->RagdollRigidbodies().front()->GetTransform().Position(), torso), 0.2f);
    EXPECT_TRUE(engine::IsAlive(enemy));
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(EnemyBaseFixture, EveryRagdollBodyIsPushedWithAnImpulseOf30) {
    // Masses 2 and 5 without constraints or gravity, far apart: the push shows at once as speeds
    // of 15 and 6.
    engine::GameObject* root = Build(R"({
        "name": "Dummy", "tag": "Enemy", "position": [0, 0, 0],
        "components": [ { "type": "Tarrowin::Characters::Enemies::HarmlessEnemy" },
                        { "type": "engine::Rigidbody", "constraints": ["FreezePositionZ", "FreezeRotation"] },
                        { "type": "engine::CapsuleCollider", "center": [0, 0.5, 0], "radius": 0.2, "height": 1 } ],
        "children": [
          { "name": "Light", "position": [0, 0.5, 0], "components": [
              { "type": "engine::Rigidbody", "mass": 2, "useGravity": false, "isKinematic": true },
              { "type": "engine::SphereCollider", "radius": 0.1 } ] },
          { "name": "Heavy", "position": [0, 3, 0], "components": [
              { "type": "engine::Rigidbody", "mass": 5, "useGravity": false, "isKinematic": true },
              { "type": "engine::SphereCollider", "radius": 0.1 } ] },
          { "name": "Gun", "tag": "EnemyWeapon", "position": [0.3, 0.5, 0], "components": [
              { "type": "engine::Rigidbody", "useGravity": false, "isKinematic": true },
              { "type": "engine::SphereCollider", "radius": 0.05 } ] } ] })");
    Step(2);
    auto* enemy = root->GetComponent<EnemyBase>();
    // Three child bodies but two ragdoll parts: the one tagged EnemyWeapon is left out. It
    // therefore stays kinematic and at rest when the others are pushed.
    ASSERT_EQ(enemy->RagdollRigidbodies().size(), 2u);
    enemy->PlayHit();
    // Speeds are read straight after PlayHit with no frame between, so nothing else has acted on
    // the bodies. Only the length is compared, which leaves the direction of the push open.
    EXPECT_NEAR(glm::length(root->GetTransform().Find("Light")->GetComponent<engine::Rigidbody>()->Velocity()), 15.0f, 1e-3f);
    EXPECT_NEAR(glm::length(root->GetTransform().Find("Heavy")->GetComponent<engine::Rigidbody>()->Velocity()), 6.0f, 1e-3f);
    auto* gun = root->GetTransform().Find("Gun")->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(gun->IsKinematic());
    EXPECT_EQ(gun->Velocity(), glm::vec3(0.0f));
}

TEST_F(EnemyBaseFixture, TheHerosDeathFreezesEnemiesUntilItRevives) {
    auto& enemy = Scene().CreateGameObject("Scripted").AddComponent<ScriptedEnemy>();
    Step(1);
    enemy.journal.lines.clear();
    Hero::OnHeroDeath();
    EXPECT_TRUE(enemy.IsHeroDeath());
    // The player comes into range after the hero's death, so a frozen enemy has every reason to
    // attack and still must not.
    enemy.detection->inRange = true;
    Step(3);
    EXPECT_EQ(enemy.journal.lines, std::vector<std::string>{"detect.OnDisable"});  // nothing runs, nothing attacks
    EXPECT_FALSE(enemy.IsAttacking());

    enemy.NotifyHeroRevived();
    EXPECT_FALSE(enemy.IsHeroDeath());
    // inRange is still true, so one frame after the revival is enough for the attack that was held
    // back.
    Step(1);
    EXPECT_TRUE(enemy.IsAttacking());
}

TEST_F(EnemyBaseFixture, AResetReadiesAStruckEnemyForReuse) {
    auto* enemy = SpawnEnemy<BatonEnemy>("BatonEnemy", {0.0f, 0.0f, 0.0f}, 90.0f);
    Step(2);
    const auto& poses = enemy->RagdollPartPoses().Poses();
    // One stored pose for each ragdoll body; a part without one would stay where it fell after a
    // reset.
    ASSERT_EQ(poses.size(), enemy->RagdollRigidbodies().size());
    enemy->PlayHit();
    Step(4);
    // Shows that the parts really moved. Without this, the comparisons after the reset would pass
    // even if it restored nothing.
    EXPECT_NE(poses.front().transform->LocalPosition(), poses.front().localPosition) << "the ragdoll fell";
    enemy->ResetState();
    for (const auto& pose : poses) {
        // Compared exactly and not within a tolerance: the reset must put back the stored values
        // themselves, so that repeated use cannot add up to a drift.
        EXPECT_EQ(pose.transform->LocalPosition(), pose.localPosition) << pose.transform->GetGameObject().Name();
        EXPECT_EQ(pose.transform->LocalRotation(), pose.localRotation) << pose.transform->GetGameObject().Name();
    }
    EXPECT_FALSE(enemy->IsHit());
    EXPECT_TRUE(enemy->CanBeAttacked());
    EXPECT_TRUE(enemy->GetSelfCollider()->Enabled());
    EXPECT_FALSE(enemy->GetRigidbody()->IsKinematic());
    EXPECT_TRUE(enemy->GetAnimator()->Enabled());
    for (const auto& c : enemy->RagdollColliders()) EXPECT_FALSE(c->Enabled());
    for (const auto& body : enemy->RagdollRigidbodies()) EXPECT_TRUE(body->IsKinematic());
    auto* zone = enemy->GetComponentInChildren<AttackZone>(true);
    EXPECT_TRUE(zone->Enabled());
    EXPECT_TRUE(zone->GetComponent<engine::Collider>()->Enabled());

    Hero::OnPlayerAttackEnemy(&enemy->GetGameObject());
    // PlayHit above reported the first death although no strike event was sent; this strike
    // reports the second.
    EXPECT_EQ(deaths.size(), 2u);  // it can die again
}
