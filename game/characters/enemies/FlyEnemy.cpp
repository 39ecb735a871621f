/*
 * Ties one sighting to one dive and one blast. Update starts the attack when the detection
 * strategy reports a sighting, FixedUpdate drives the movement strategy while it is flying, and a
 * contact in OnTriggerEnter stops the flight and sets off the bomb. AttackRoutine only watches the
 * flight and clears isAttacking once it has ended. A strike goes through PlayHit, which ends the
 * dive without touching the bomb.
 */
#include "characters/enemies/FlyEnemy.h"

#include "characters/Hero.h"
#include "characters/enemies/FlyEnemyAttackDetectionStrategy.h"
#include "characters/enemies/FlyEnemyMovementStrategy.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "weapons/FlyBomb.h"

namespace Tarrowin::Characters::Enemies {

void FlyEnemy::InitializeStrategies() {
    auto detection = std::make_unique<FlyEnemyAttackDetectionStrategy>();
    // The range and the speed are copied into the strategies here, so a later change to the fields
    // does not reach strategies already built.
    detection->SetDetectionParameters(detectRange);
    auto movement = std::make_unique<FlyEnemyMovementStrategy>();
    movement->SetFlySpeed(flySpeed);
    // The raw pointers must be taken before the moves, which leave the local owners empty. They
    // own nothing and are valid only while the base keeps these same strategies.
    flyAttackStrategy = detection.get();
    flyMovementStrategy = movement.get();
    attackDetectionStrategy = std::move(detection);
    movementStrategy = std::move(movement);
    attackDetectionStrategy->Initialize(*this);
    movementStrategy->Initialize(*this);
}

void FlyEnemy::Start() {
    EnemyBase::Start();
    InitializeCollider();
    InitializeFlyBomb();
}

void FlyEnemy::InitializeCollider() {
    // As a trigger the flier gets its contacts through OnTriggerEnter, where it can choose what
    // sets it off.
    if (engine::Collider* c = selfCollider.Get()) c->SetIsTrigger(true);
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) body = &GetGameObject().AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetIsKinematic(false);
    // Freezing is added to whatever constraints the body already has. Physics then cannot spin the
    // flier, and its facing is left to the movement strategy.
    body->SetConstraints(body->Constraints() | engine::RigidbodyConstraints::FreezeRotation);
    // The movement strategy reaches the body through GetRigidbody, so a body added here must be
    // stored in rb or the dive would not use it.
    rb.Reset(body);
}

void FlyEnemy::InitializeFlyBomb() {
    Weapons::FlyBomb* bomb = GetComponent<Weapons::FlyBomb>();
    if (!bomb) bomb = &GetGameObject().AddComponent<Weapons::FlyBomb>();
    // An unset prefab is not passed on, so it cannot overwrite an effect the bomb already has.
    if (explosionEffectPrefab) bomb->SetExplosionEffect(explosionEffectPrefab);
    bomb->Initialize(this);
    flyBomb.Reset(bomb);
}

void FlyEnemy::Update() {
    EnemyBase::Update();
    // The flags are read after the base's update, which may have changed them. Testing isAttacking
    // keeps a sighting that is still armed from restarting a dive in progress.
    if (isHit || isInvincible || isHeroDeath || isAttacking || !flyAttackStrategy) return;
    if (flyAttackStrategy->IsPlayerInAttackRange()) StartAttack();
}

void FlyEnemy::FixedUpdate() {
    // Unlike Update, this does not stop for isAttacking: the dive is the attack, and it needs its
    // velocity set on each physics step.
    if (isHit || isHeroDeath || !movementStrategy) return;
    if (movementStrategy->ShouldMove()) movementStrategy->Move();
}

void FlyEnemy::StartAttack() {
    isAttacking = true;
    // The target is the stored sighting, not the hero's present place, so the hero can dodge by
    // moving away.
    if (flyMovementStrategy && flyAttackStrategy)
        flyMovementStrategy->StartFlyingToTarget(flyAttackStrategy->GetDetectedHeroPosition());
    if (engine::Animator* animator = childAnimator.Get()) animator->SetTrigger(ANIM_PARAM_IS_ATTACKING);
    StartTask(AttackRoutine());
}

// Waits for the flight to begin, then for it to end. StartAttack launches before starting this
// task, so the first loop normally passes straight through, and without a movement strategy both
// do.
engine::Task FlyEnemy::AttackRoutine() {
    while (flyMovementStrategy && !flyMovementStrategy->IsFlying()) co_await engine::NextFrame{};
    while (flyMovementStrategy && flyMovementStrategy->IsFlying()) co_await engine::NextFrame{};
    isAttacking = false;
}

void FlyEnemy::OnTriggerEnter(engine::Collider& other) {
    if (isHit || isHeroDeath || !isAttacking || !flyBomb) return;
    // Triggers (attack zones, other volumes) are flown through; a breakable's own volume is not.
    if (other.IsTrigger() && !other.CompareTag("Breakable")) return;
    // Only these four tags set the bomb off. A solid wall tagged "WallBorder" does, while a solid
    // object with some other tag is ignored and the dive goes on.
    if (!other.CompareTag("Player") && !other.CompareTag("WallBorder") && !other.CompareTag("Untagged") &&
        !other.CompareTag("Breakable"))
        return;
    // A hero flying into the diver strikes it: the strike wins and nothing goes off.
    if (other.CompareTag("Player"))
        if (auto* hero = other.GetComponentInParent<Hero>(); hero && hero->IsMoving()) return;
    // Flying must end before the blast, or the next FixedUpdate would give the body its dive speed
    // again.
    if (flyMovementStrategy) flyMovementStrategy->StopMoving();
    if (engine::Rigidbody* body = rb.Get(); body && !body->IsKinematic()) body->SetVelocity(glm::vec3(0.0f));
    flyBomb->Explode();
}

void FlyEnemy::PlayHit() {
    if (isInvincible) return;
    // The dive and its sighting are cleared before the base handles the strike, so no dive speed
    // is left in the body by then and the old target is forgotten.
    if (flyMovementStrategy) flyMovementStrategy->StopMoving();
    if (engine::Rigidbody* body = rb.Get(); body && !body->IsKinematic()) body->SetVelocity(glm::vec3(0.0f));
    if (flyAttackStrategy) flyAttackStrategy->ResetAttackState();
    EnemyBase::PlayHit();
}

void FlyEnemy::ResetState() {
    EnemyBase::ResetState();
    // Gravity goes off again after the base's reset, since a reused flier has to hover until its
    // next sighting.
    if (engine::Rigidbody* body = rb.Get()) body->SetUseGravity(false);
    if (Weapons::FlyBomb* bomb = flyBomb.Get()) bomb->Rearm();
}

void FlyEnemy::Register(engine::TypeRegistry& registry) {
    registry.Register<FlyEnemy>("Tarrowin::Characters::Enemies::FlyEnemy")
        .Base<EnemyBase>()
        .Field("detectRange", &FlyEnemy::detectRange)
        .Field("flySpeed", &FlyEnemy::flySpeed)
        .Field("explosionEffectPrefab", &FlyEnemy::explosionEffectPrefab);
}

}  // namespace Tarrowin::Characters::Enemies
