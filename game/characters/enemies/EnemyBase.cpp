/*
 * Carries the life of an enemy from setup through attack and death to reuse. Update lets the
 * detection and movement strategies work and then starts an attack if the hero is in range, while
 * FixedUpdate does the moving. Strikes arrive through the hero's static event and lead to PlayHit,
 * which turns the body into a ragdoll and schedules its return to the pool. The flags isHit,
 * isInvincible, isHeroDeath and isAttacking gate these paths, and ResetState clears them for
 * another life.
 */
#include "characters/enemies/EnemyBase.h"

#include <glm/gtx/norm.hpp>
#include <nlohmann/json.hpp>

#include "characters/EnemyPoolManager.h"
#include "characters/Hero.h"
#include "characters/HitEffectPool.h"
#include "characters/enemies/AttackZone.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/SlowMotionManager.h"
#include "foundation/AudioManager.h"
#include "foundation/PhysicsUtils.h"
#include "screens/InGamePanel.h"
#include "weapons/SpiderSense.h"

namespace Tarrowin::Characters::Enemies {
namespace {

// Shared by all enemies: the first Start that finds it empty fills it, and ApplyHitForce reads the
// hero's direction from it.
engine::Ref<Hero> cachedHeroReference;

bool IsWeapon(const engine::Component& c) { return c.CompareTag("EnemyWeapon"); }

AttackZone* FirstAttackZone(const engine::Component& enemy) { return enemy.GetComponentInChildren<AttackZone>(true); }

}  // namespace

Hero* EnemyBase::CachedHero() { return cachedHeroReference.Get(); }

engine::Animator* EnemyBase::GetAnimator() const { return childAnimator.Get(); }
engine::Rigidbody* EnemyBase::GetRigidbody() const { return rb.Get(); }
engine::Collider* EnemyBase::GetSelfCollider() const { return selfCollider.Get(); }
engine::Transform* EnemyBase::GetChestTransform() const { return chestTransform.Get(); }

void EnemyBase::Start() {
    // Comes first because the ragdoll setup compares against selfCollider and rb to leave the
    // enemy's own components out.
    InitializeComponents();
    InitializeRagdollSystem();
    // ResetState may already have made the strategies, so they are built here only if one is
    // missing.
    if (!attackDetectionStrategy || !movementStrategy) InitializeStrategies();
    InitializeChestTransform();
    StartMovementIfEnabled();
    if (!cachedHeroReference) cachedHeroReference.Reset(Hero::Instance());
}

void EnemyBase::OnEnable() {
    attackSubscription = Hero::OnPlayerAttackEnemy.SubscribeScoped([this](engine::GameObject* enemyObj) {
        OnPlayerAttackEnemyHandler(enemyObj);
    });
    heroDeathSubscription = Hero::OnHeroDeath.SubscribeScoped([this] { OnHeroDeathHandler(); });
    // Does nothing while no strategy exists yet; Start then makes the same call once they are
    // built.
    StartMovementIfEnabled();
}

void EnemyBase::OnDisable() {
    attackSubscription.Reset();
    heroDeathSubscription.Reset();
    StopAllTasks();
    if (attackDetectionStrategy) attackDetectionStrategy->OnDisable();
    if (movementStrategy) movementStrategy->OnDisable();
}

void EnemyBase::Update() {
    if (isHit || isInvincible || isHeroDeath) return;
    // Strategies update before the attack check, so the range question is answered with this
    // frame's state.
    if (attackDetectionStrategy) attackDetectionStrategy->Update();
    if (movementStrategy) movementStrategy->Update();
    HandleAttackLogic();
}

void EnemyBase::FixedUpdate() {
    if (isHit || isHeroDeath) return;
    if (movementStrategy && movementStrategy->ShouldMove() && !isAttacking) movementStrategy->Move();
}

void EnemyBase::InitializeComponents() {
    childAnimator.Reset(GetComponentInChildren<engine::Animator>(true));
    rb.Reset(GetComponent<engine::Rigidbody>());
    selfCollider.Reset(GetComponent<engine::Collider>());
}

void EnemyBase::InitializeRagdollSystem() {
    ragdollColliders.clear();
    ragdollRigidbodies.clear();
    for (engine::Collider* c : GetComponentsInChildren<engine::Collider>(true)) {
        // The main collider, attack zones and weapons are left out, because everything collected
        // here is switched off until the enemy is struck down.
        if (c == selfCollider.Get() || c->GetComponent<AttackZone>() || IsWeapon(*c)) continue;
        ragdollColliders.emplace_back(c);
        c->SetEnabled(false);
    }
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>()) {
        if (body == rb.Get() || IsWeapon(*body)) continue;
        ragdollRigidbodies.emplace_back(body);
        body->SetIsKinematic(true);
    }
    SetRagdollCollidersActive(false);
    // Recorded while the body still stands, for ResetState to restore.
    ragdollPoses.Record(ragdollRigidbodies);
}

void EnemyBase::SetRagdollCollidersActive(bool active) {
    for (const auto& c : ragdollColliders)
        if (c) c->SetEnabled(active);
    // The inverse of the colliders: a part that collides is moved by physics, one that does not is
    // kinematic and follows the animation.
    for (const auto& body : ragdollRigidbodies)
        if (body) body->SetIsKinematic(!active);
}

void EnemyBase::InitializeChestTransform() {
    engine::Transform* chest = GetTransform().Find("Chest");
    // Without a child named "Chest" the enemy itself serves, so hit effects still have a place to
    // appear.
    chestTransform.Reset(chest ? chest : &GetTransform());
}

void EnemyBase::StartMovementIfEnabled() {
    if (movementStrategy) movementStrategy->Initialize(*this);
}

void EnemyBase::HandleAttackLogic() {
    if (!attackDetectionStrategy || !attackDetectionStrategy->IsPlayerInAttackRange()) return;
    if (isAttacking || isHit || isInvincible || isHeroDeath) return;
    // An attack is not spent on a hero behind the home screen: it could not die there.
    if (const Hero* hero = Hero::Instance(); hero && !hero->IsInPlay()) return;
    StartAttack();
}

// The opening shared by StartAttack and by overrides with their own timing. It sets isAttacking,
// which blocks movement and new attacks, so whoever calls it must see that the flag is cleared
// when the attack ends.
void EnemyBase::EnterAttack() {
    isAttacking = true;
    playerInAttackZone = true;
    if (movementStrategy) {
        movementStrategy->StopMoving();
        movementStrategy->OnAttackStart();
    }
    if (engine::Rigidbody* body = rb.Get(); body && !body->IsKinematic()) body->SetVelocity(glm::vec3(0.0f));
    if (engine::Animator* animator = childAnimator.Get()) {
        SetIsMoving(false);
        animator->SetTrigger(ANIM_PARAM_IS_ATTACKING);
    }
}

void EnemyBase::StartAttack() {
    EnterAttack();
    ApplyAttackSlowMotion(GetAnimationClipLength(ANIM_CLIP_ATTACK));
    if (Weapons::SpiderSense* sense = Weapons::SpiderSense::TryGet()) sense->Show();
    // Stopping the previous routine keeps it from clearing isAttacking in the middle of the new
    // attack.
    StopTask(attackCoroutine);
    attackCoroutine = StartTask(AttackRoutine());
}

engine::Task EnemyBase::AttackRoutine() {
    co_await engine::Seconds{GetAnimationClipLength(ANIM_CLIP_ATTACK)};
    isAttacking = false;
    if (movementStrategy) movementStrategy->OnAttackEnd();
}

void EnemyBase::ApplyAttackSlowMotion(float duration) {
    Managers::SlowMotionManager* slowMotion = Managers::SlowMotionManager::TryGet();
    if (!slowMotion) return;
    // The effect from the last attack is removed by its id first, so one enemy's attacks do not
    // pile up slow motion.
    if (attackSlowMotionEffectId) slowMotion->RemoveSlowMotionEffect(*attackSlowMotionEffectId);
    attackSlowMotionEffectId = slowMotion->ApplyAttackSlowMotion(duration, 0.2f, 1);
}

float EnemyBase::GetAnimationClipLength(const std::string& clipName) const {
    const engine::Animator* animator = childAnimator.Get();
    // Without an animator an attack counts as half a second long, so the waits built on it still
    // end.
    return animator ? animator->ClipLength(clipName, 0.5f) : 0.5f;
}

void EnemyBase::PlayHit() {
    if (isInvincible) return;
    // Both flags are set before anyone is notified, so a further strike raised from OnEnemyDeath
    // is refused.
    isHit = true;
    isInvincible = true;
    if (Audio::AudioManager* audio = Audio::AudioManager::TryGet()) audio->PlaySound(Audio::SoundType::EnemyHit);
    OnEnemyDeath(&GetGameObject());
    // Has to come before DelayedDestroy is started below, or the body's own return would be
    // stopped with the rest.
    StopAllTasks();
    // The zone was kept out of the ragdoll lists, so it must be switched off separately for the
    // dead enemy to stop attacking.
    if (AttackZone* zone = FirstAttackZone(*this)) {
        zone->SetEnabled(false);
        if (auto* c = zone->GetComponent<engine::Collider>()) c->SetEnabled(false);
    }
    EnableRagdoll();
    Panels::InGamePanel::OnEnemyDefeated();
    if (Managers::HitEffectPool* effects = Managers::HitEffectPool::Instance()) effects->PlayHitEffect(chestTransform.Get(), true);
    StartTask(DelayedDestroy());
}

engine::Task EnemyBase::DelayedDestroy() {
    co_await engine::Seconds{2.0f};
    // The enemy pools take back only the enemies they handed out; one placed by a level stays
    // where its ragdoll fell. Quitting leaves no pools to hand back to.
    if (Managers::EnemyPoolManager* pools = Managers::EnemyPoolManager::Instance())
        pools->ReturnEnemy(&GetGameObject());
    else
        engine::Destroy(&GetGameObject());
}

void EnemyBase::EnableRagdoll() {
    // The animator goes off first, as it would keep writing poses over the physics.
    if (engine::Animator* animator = childAnimator.Get()) animator->SetEnabled(false);
    if (engine::Collider* c = selfCollider.Get()) c->SetEnabled(false);
    SetRagdollCollidersActive(true);
    // The parts now move by themselves, so the main body is held still.
    if (engine::Rigidbody* body = rb.Get()) body->SetIsKinematic(true);
    // Last, because forces do not move bodies that are still kinematic.
    ApplyHitForce();
}

void EnemyBase::ApplyHitForce() {
    glm::vec3 direction(1.0f, 0.0f, 0.0f);
    if (Hero* hero = cachedHeroReference.Get()) {
        const glm::vec3 heroDirection = hero->MoveDirection();
        // Slower directions fall back to the positive x axis. A direction of (0, 3, 4) becomes (0,
        // 0.6, 0.8), while (0.05, 0, 0) has a squared length of 0.0025 and is replaced.
        if (glm::length2(heroDirection) > 0.01f) direction = glm::normalize(heroDirection);
    }
    for (const auto& body : ragdollRigidbodies)
        if (body) Utils::PhysicsUtils::ApplyHitForce(body.Get(), direction, 30.0f, 2.0f);
}

void EnemyBase::OnPlayerAttackEnemyHandler(engine::GameObject* enemyObj) {
    // The event reaches every enabled enemy, so each one compares the struck object with its own.
    if (enemyObj == &GetGameObject() && !isInvincible) PlayHit();
}

void EnemyBase::OnHeroDeathHandler() {
    isHeroDeath = true;
    if (attackDetectionStrategy) attackDetectionStrategy->OnDisable();
}

void EnemyBase::NotifyHeroRevived() {
    // Detection state is dropped before updates resume, so a sighting from before the hero's death
    // does not start an attack.
    if (attackDetectionStrategy) attackDetectionStrategy->OnDisable();
    isHeroDeath = false;
}

void EnemyBase::SetIsMoving(bool moving) {
    engine::Animator* animator = childAnimator.Get();
    // The parameter is looked up first, so an animator without it is left alone.
    if (animator && animator->HasParameter(ANIM_PARAM_IS_MOVING)) animator->SetBool(ANIM_PARAM_IS_MOVING, moving);
}

// Undoes PlayHit for reuse, and works on an enemy that was never struck as well.
void EnemyBase::ResetState() {
    isHeroDeath = isAttacking = isHit = isInvincible = playerInAttackZone = false;
    GetGameObject().SetActive(true);
    if (engine::Collider* c = selfCollider.Get()) c->SetEnabled(true);
    if (engine::Rigidbody* body = rb.Get()) {
        body->SetIsKinematic(false);
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    if (engine::Animator* animator = childAnimator.Get()) animator->SetEnabled(true);
    SetRagdollCollidersActive(false);
    // Restored only after the parts are kinematic again, so physics does not disturb the pose.
    ragdollPoses.Restore();
    // Also ends a pending DelayedDestroy, which would otherwise take away the enemy in its new
    // life.
    StopAllTasks();
    // Virtual, so each kind of enemy builds its own fresh pair. This precedes the zone's reset,
    // whose ResetStrategy then runs with the new strategies in place.
    InitializeStrategies();
    ResetAttackZone();
    SetIsMoving(false);
}

void EnemyBase::ResetAttackZone() {
    AttackZone* zone = FirstAttackZone(*this);
    if (!zone) return;
    zone->SetEnabled(true);
    if (auto* c = zone->GetComponent<engine::Collider>()) c->SetEnabled(true);
    zone->ResetStrategy();
}

void EnemyBase::DescribeForDump(nlohmann::json& entry) const { entry["isHit"] = isHit; }

void EnemyBase::Register(engine::TypeRegistry& registry) {
    registry.Register<EnemyBase>("Tarrowin::Characters::Enemies::EnemyBase")
        .Field("moveSpeed", &EnemyBase::moveSpeed)
        .Field("initialMoveDir", &EnemyBase::initialMoveDir)
        .Field("moveRange", &EnemyBase::moveRange);
}

}  // namespace Tarrowin::Characters::Enemies
