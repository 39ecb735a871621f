#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/RagdollPoses.h"
#include "characters/enemies/IAttackDetectionStrategy.h"
#include "characters/enemies/IEnemyAttackable.h"
#include "characters/enemies/IMovementStrategy.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Rigidbody;
class Transform;
class TypeRegistry;
}  // namespace engine

namespace Tarrowin::Characters { class Hero; }

namespace Tarrowin::Characters::Enemies {

// What every enemy shares: its detection and movement strategies and the order they run in,
// the attack start, the one-strike death with its ragdoll, and the reset that readies a pooled
// enemy for reuse. Subclasses pick their strategies in InitializeStrategies.
class EnemyBase : public engine::Component, public IEnemyAttackable {
public:
    static constexpr const char* ANIM_PARAM_IS_MOVING = "isMoving";
    static constexpr const char* ANIM_PARAM_IS_ATTACKING = "isAttacking";
    static constexpr const char* ANIM_CLIP_ATTACK = "Attack";

    // Raised once per death with the enemy's object.
    static inline engine::Event<engine::GameObject*> OnEnemyDeath;

    bool CanBeAttacked() const override { return !isInvincible; }
    void PlayHit() override;
    void ResetState() override;

    bool IsAttacking() const { return isAttacking; }
    bool IsHit() const { return isHit; }
    bool IsInvincible() const { return isInvincible; }
    bool IsHeroDeath() const { return isHeroDeath; }
    bool PlayerInAttackZone() const { return playerInAttackZone; }
    engine::Animator* GetAnimator() const;
    engine::Rigidbody* GetRigidbody() const;
    engine::Collider* GetSelfCollider() const;
    engine::Transform* GetChestTransform() const;
    float GetMoveSpeed() const { return moveSpeed; }
    float GetMoveRange() const { return moveRange; }
    int GetInitialMoveDir() const { return initialMoveDir; }
    IAttackDetectionStrategy* GetAttackDetectionStrategy() const { return attackDetectionStrategy.get(); }
    IMovementStrategy* GetMovementStrategy() const { return movementStrategy.get(); }
    const std::optional<std::string>& AttackSlowMotionEffectId() const { return attackSlowMotionEffectId; }
    const std::vector<engine::Ref<engine::Collider>>& RagdollColliders() const { return ragdollColliders; }
    const std::vector<engine::Ref<engine::Rigidbody>>& RagdollRigidbodies() const { return ragdollRigidbodies; }
    const Characters::RagdollPoses& RagdollPartPoses() const { return ragdollPoses; }

    // Sets the controller's "isMoving" when it declares one; otherwise nothing, and no warning.
    void SetIsMoving(bool moving);
    void SetMovingState(bool moving) { SetIsMoving(moving); }
    // Detection starts clean after the hero comes back.
    void NotifyHeroRevived();
    void SetRagdollCollidersActive(bool active);

    // The base's tuning fields; concrete enemies name it as their base type.
    static void Register(engine::TypeRegistry& registry);
    // What scripted runs and the level solver check: whether the hero has struck it down.
    void DescribeForDump(nlohmann::json& entry) const override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    virtual void InitializeComponents();
    virtual void InitializeRagdollSystem();
    virtual void InitializeStrategies() = 0;
    virtual void InitializeChestTransform();
    virtual void StartMovementIfEnabled();
    virtual void HandleAttackLogic();
    virtual void StartAttack();
    // The start every attack shares: flagged, halted, the animator told.
    void EnterAttack();
    virtual engine::Task AttackRoutine();
    virtual void EnableRagdoll();
    virtual void ApplyHitForce();
    virtual void OnPlayerAttackEnemyHandler(engine::GameObject* enemyObj);
    virtual void OnHeroDeathHandler();
    virtual void ApplyAttackSlowMotion(float duration);
    virtual float GetAnimationClipLength(const std::string& clipName) const;
    virtual engine::Task DelayedDestroy();
    virtual void ResetAttackZone();

    // The hero, shared by every enemy.
    static Hero* CachedHero();

    float moveSpeed = 1.0f;
    int initialMoveDir = 1;
    float moveRange = 0.5f;
    bool isAttacking = false;
    bool isHit = false;
    bool isInvincible = false;
    bool playerInAttackZone = false;
    bool isHeroDeath = false;
    engine::Ref<engine::Animator> childAnimator;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> selfCollider;
    engine::Ref<engine::Transform> chestTransform;
    std::unique_ptr<IAttackDetectionStrategy> attackDetectionStrategy;
    std::unique_ptr<IMovementStrategy> movementStrategy;
    std::optional<std::string> attackSlowMotionEffectId;
    std::vector<engine::Ref<engine::Collider>> ragdollColliders;
    std::vector<engine::Ref<engine::Rigidbody>> ragdollRigidbodies;
    Characters::RagdollPoses ragdollPoses;  // the parts as built, for a reused enemy to stand up whole
    engine::TaskHandle attackCoroutine;

private:
    engine::Subscription attackSubscription;
    engine::Subscription heroDeathSubscription;
};

}  // namespace Tarrowin::Characters::Enemies
