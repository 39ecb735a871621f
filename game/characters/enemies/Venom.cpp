/*
 * Runs a boss whose attack passes through prepare, charge and execute, driven by one task and a
 * set of flags. The movement strategy calls StartAttackPrepare at the end of its track;
 * AttackSequence then steps the animator, the charge bar and the detection strategy together, and
 * the detection strategy calls back to fire the tentacles. CompleteThreePhaseAttack clears the
 * state and hands control back to movement. A strike that does not kill cancels all this and
 * schedules a counterattack through the same sequence, with isHitTriggeredAttack deciding how
 * movement resumes.
 */
#include "characters/enemies/Venom.h"

#include "characters/enemies/VenomAttackDetectionStrategy.h"
#include "characters/enemies/VenomMovementStrategy.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "screens/boss/BossUIManager.h"
#include "weapons/TentacleManager.h"

namespace Tarrowin::Characters::Enemies {

using Phase = VenomAttackDetectionStrategy::AttackPhase;

// The base class's unique pointers own the strategies; the typed raw pointers only observe them
// and are refreshed on each call. Both are stored before either is initialised, because the
// movement strategy starts its loop inside Initialize and that loop leads to StartAttackPrepare,
// which uses both.
void Venom::InitializeStrategies() {
    auto movement = std::make_unique<VenomMovementStrategy>();
    venomMovementStrategy = movement.get();
    movementStrategy = std::move(movement);
    auto detection = std::make_unique<VenomAttackDetectionStrategy>();
    venomAttackStrategy = detection.get();
    attackDetectionStrategy = std::move(detection);
    movementStrategy->Initialize(*this);
    attackDetectionStrategy->Initialize(*this);
    // Replaces the detection strategy's own default range, so attackRange is the value that sets
    // the length of the sight ray.
    venomAttackStrategy->SetDetectionParameters(attackRange);
}

void Venom::Start() {
    EnemyBase::Start();
    InitializeTentacleManager();
    InitializeBossUI("未找到BossUIManager组件，请确保在Venom的子物体中存在BossUIManager");
}

void Venom::InitializeTentacleManager() {
    // A reference that is already set, for instance through the registered field, is kept; the
    // children are searched only when it is empty.
    if (!tentacleManager) tentacleManager.Reset(GetComponentInChildren<Weapons::TentacleManager>());
    if (!tentacleManager) engine::Log::Warning("Venom: 未找到TentacleManager组件，请确保在Venom的子物体中存在TentacleManager");
}

// The flags are set before the bar is looked up, so the charge still counts, and the sight test
// still runs, when there is no BossUIManager.
void Venom::StartBossCharging() {
    isCharging = true;
    hasCompletedCharging = false;
    if (Ui::Boss::BossUIManager* ui = bossUIManager.Get()) ui->StartCharging(chargeTime);
    else engine::Log::Warning("BossUIManager为空，无法开始读条");
}

void Venom::StopBossCharging() {
    isCharging = false;
    // Set whenever charging stops, including when it is cut short or had not begun.
    // IsPlayerInAttackRange also needs a current sighting, which is why InterruptAllStates clears
    // the detection state after calling this.
    hasCompletedCharging = true;
    if (Ui::Boss::BossUIManager* ui = bossUIManager.Get()) ui->StopCharging();
}

void Venom::SetCharging(bool charging) {
    if (charging) StartBossCharging();
    else StopBossCharging();
}

void Venom::StartAttackPrepare() {
    if (isInThreePhaseAttack) return;
    // Raised before anything else so that a second request, from the movement loop,
    // HandleAttackLogic or a counterattack, returns at the guard and cannot start a parallel
    // sequence.
    isInThreePhaseAttack = true;
    if (venomMovementStrategy) venomMovementStrategy->StopMoving();
    if (engine::Rigidbody* body = rb.Get(); body && !body->IsKinematic()) body->SetVelocity(glm::vec3(0.0f));
    if (engine::Animator* animator = GetAnimator()) {
        animator->SetBool(ANIM_PARAM_IS_ATTACKING, true);
        animator->SetInteger(ANIM_PARAM_ATTACK_PHASE, 1);
    }
    if (venomAttackStrategy) venomAttackStrategy->SetAttackPhase(Phase::Prepare);
    StartTask(AttackSequence());
}

// With the default times the charge starts 0.5 s after the call and the tentacles fire at 2.5 s
// (0.5 + 2.0). The attack flag is tested again after each of these waits, since it may have been
// cleared while the task slept.
engine::Task Venom::AttackSequence() {
    co_await engine::Seconds{kPrepareSeconds};
    if (isInThreePhaseAttack) {
        if (engine::Animator* animator = GetAnimator()) {
            animator->SetBool(ANIM_PARAM_IS_HOLDING, true);
            animator->SetInteger(ANIM_PARAM_ATTACK_PHASE, 2);
        }
        StartBossCharging();
        if (venomAttackStrategy) venomAttackStrategy->SetAttackPhase(Phase::Charge);
        co_await engine::Seconds{chargeTime};
    }
    if (isInThreePhaseAttack) {
        // Must come before the execute phase: IsPlayerInAttackRange is false while the boss is
        // charging, so firing first would always report the hero as unseen.
        StopBossCharging();
        isAttacking = true;
        if (engine::Animator* animator = GetAnimator()) {
            animator->SetBool(ANIM_PARAM_IS_HOLDING, false);
            animator->SetInteger(ANIM_PARAM_ATTACK_PHASE, 3);
        }
        // The execute phase fires the tentacles.
        if (venomAttackStrategy) venomAttackStrategy->SetAttackPhase(Phase::Execute);
        else ExecuteTentacleAttack();
        // Holds the attack state until the tentacles are done, or for a fixed 0.8 s when there is
        // no manager to wait for.
        if (Weapons::TentacleManager* manager = tentacleManager.Get()) co_await manager->WaitForAllTentaclesComplete();
        else co_await engine::Seconds{0.8f};
    }
    CompleteThreePhaseAttack();
}

void Venom::ExecuteTentacleAttack() {
    Weapons::TentacleManager* manager = tentacleManager.Get();
    if (!manager) {
        engine::Log::Warning("Venom: TentacleManager未设置，无法执行触手攻击");
        return;
    }
    // Reads the last sight test of the charge. Without a detection strategy the hero counts as
    // unseen and the target is the origin.
    const bool seen = venomAttackStrategy && venomAttackStrategy->IsPlayerInAttackRange();
    manager->ExecuteTentacleAttack(seen, venomAttackStrategy ? venomAttackStrategy->GetAttackTargetPosition() : glm::vec3(0.0f));
}

void Venom::ClearAttackAnimation() {
    if (engine::Animator* animator = GetAnimator()) {
        animator->SetBool(ANIM_PARAM_IS_HOLDING, false);
        animator->SetBool(ANIM_PARAM_IS_ATTACKING, false);
        animator->SetInteger(ANIM_PARAM_ATTACK_PHASE, 0);
    }
}

void Venom::CompleteThreePhaseAttack() {
    isInThreePhaseAttack = isAttacking = false;
    ClearAttackAnimation();
    if (venomAttackStrategy) venomAttackStrategy->ResetAttackState();
    // An attack at the end of the track turns the boss round and restarts its walk at once. A
    // counterattack can begin anywhere on the track, so it waits and then walks on in the same
    // direction. The flag is cleared first so the next attack is not taken for a counterattack.
    if (isHitTriggeredAttack) {
        isHitTriggeredAttack = false;
        StartTask(ResumeMovementAfterHitTriggeredAttack());
    } else if (venomMovementStrategy) {
        venomMovementStrategy->ContinueMovementAfterAttack();
    }
}

engine::Task Venom::ResumeMovementAfterHitTriggeredAttack() {
    co_await engine::Seconds{kCounterattackDelay};
    if (venomMovementStrategy) venomMovementStrategy->InterruptAndResetToMovement();
}

// Cancels pending tasks together with the flags they test. PlayHit relies on this running before
// StartHitTriggeredAttack, which refuses to start while isInThreePhaseAttack is still set.
void Venom::InterruptAllStates() {
    StopAllTasks();
    isAttacking = isCharging = isInThreePhaseAttack = isHitTriggeredAttack = false;
    StopBossCharging();
    ClearAttackAnimation();
    if (venomAttackStrategy) venomAttackStrategy->ResetAttackState();
    if (venomMovementStrategy) venomMovementStrategy->StopMoving();
    if (Weapons::TentacleManager* manager = tentacleManager.Get()) manager->ForceStopAllTentacles();
}

void Venom::StartHitTriggeredAttack() {
    if (isInThreePhaseAttack) return;
    isHitTriggeredAttack = true;
    StartTask(DelayedHitTriggeredAttack());
}

engine::Task Venom::DelayedHitTriggeredAttack() {
    co_await engine::Seconds{kCounterattackDelay};
    // Tested again after the delay, because an interrupt or reset in the meantime clears the flag
    // and so withdraws the counterattack.
    if (isHitTriggeredAttack) StartAttackPrepare();
}

void Venom::HandleAttackLogic() {
    // ResetAttackState drops the sighting at the end of an attack, so this cannot start another
    // one straight away from the old sighting.
    if (!venomAttackStrategy || !venomAttackStrategy->IsPlayerInAttackRange()) return;
    if (isAttacking || isHit || isInvincible || isHeroDeath || isInThreePhaseAttack) return;
    StartAttackPrepare();
}

// A surviving boss is interrupted first and counterattacks afterwards: at the default times the
// tentacles fire 3.0 s after the strike (0.5 delay, 0.5 prepare, 2.0 charge). FinishStrike runs on
// both branches, but not for a strike that AcceptStrike refuses.
void Venom::PlayHit() {
    if (!AcceptStrike()) return;
    if (currentHealth <= 0) {
        OnBossDeath();
        EnemyBase::PlayHit();
    } else {
        PlayHitAnimation("Hit Behind");
        RepelHeroOnEarlyHits();
        InterruptAllStates();
        StartHitTriggeredAttack();
    }
    FinishStrike();
}

void Venom::OnBossDeath() {
    BossEnemy::OnBossDeath();
    // The lethal branch of PlayHit does not go through InterruptAllStates, so the charge bar and
    // the tentacles are stopped here.
    StopBossCharging();
    if (Weapons::TentacleManager* manager = tentacleManager.Get()) manager->ForceStopAllTentacles();
}

void Venom::ResetState() {
    StopAllTasks();
    ResetBossCounters();
    // Clears hasCompletedCharging directly, since StopBossCharging would leave it true.
    isCharging = hasCompletedCharging = isInThreePhaseAttack = isHitTriggeredAttack = false;
    ResetBossUI();
    if (Weapons::TentacleManager* manager = tentacleManager.Get()) manager->ForceStopAllTentacles();
    ClearAttackAnimation();
    EnemyBase::ResetState();
}

void Venom::Register(engine::TypeRegistry& registry) {
    registry.Register<Venom>("Tarrowin::Characters::Enemies::Venom")
        .Base<BossEnemy>()
        .Field("chargeTime", &Venom::chargeTime)
        .Field("attackRange", &Venom::attackRange)
        .Field("tentacleManager", &Venom::tentacleManager);
}

}  // namespace Tarrowin::Characters::Enemies
