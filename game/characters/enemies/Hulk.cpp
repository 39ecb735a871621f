/*
 * Runs the boss's attack as a chain of tasks: halt, wind up for chargeTime, release the wave, wait
 * for it to fade, rest, then attack again or walk on. isCharging stays set from the wind-up until
 * CompleteAttack, so StopCharging can break off either stage. Strikes enter through PlayHit, which
 * ends in death or in an interrupted attack with a delayed restart.
 */
#include "characters/enemies/Hulk.h"

#include "characters/enemies/HulkAttackDetectionStrategy.h"
#include "characters/enemies/HulkMovementStrategy.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "screens/boss/BossUIManager.h"
#include "weapons/ShockWave.h"

namespace Tarrowin::Characters::Enemies {

void Hulk::InitializeStrategies() {
    auto movement = std::make_unique<HulkMovementStrategy>();
    hulkMovementStrategy = movement.get();
    movementStrategy = std::move(movement);
    auto detection = std::make_unique<HulkAttackDetectionStrategy>();
    hulkAttackStrategy = detection.get();
    attackDetectionStrategy = std::move(detection);
    // Both strategies are in place before either is initialized, so each can already reach the
    // other through the Hulk.
    movementStrategy->Initialize(*this);
    attackDetectionStrategy->Initialize(*this);
}

void Hulk::Start() {
    EnemyBase::Start();
    InitializeBossUI("未找到BossUIManager组件，请确保在Hulk的子物体中存在BossUIManager");
}

void Hulk::UpdateBossHealthBar() {
    if (Ui::Boss::BossUIManager* ui = bossUIManager.Get()) ui->OnBossHit();
}

void Hulk::StartBossCharging() {
    if (Ui::Boss::BossUIManager* ui = bossUIManager.Get()) ui->StartCharging(chargeTime);
}

void Hulk::StopBossCharging() {
    if (Ui::Boss::BossUIManager* ui = bossUIManager.Get()) ui->StopCharging();
}

void Hulk::SetAttackFlag(bool attacking) {
    if (engine::Animator* animator = GetAnimator()) animator->SetBool(ANIM_PARAM_IS_ATTACKING, attacking);
}

void Hulk::StartAttackPrepare() {
    // A repeated call during an attack is ignored, which keeps a second wind-up from overlapping
    // the first.
    if (IsChargingOrAttacking()) return;
    if (hulkMovementStrategy) {
        hulkMovementStrategy->OnAttackStart();
        hulkMovementStrategy->StopMoving();
    }
    if (engine::Rigidbody* body = rb.Get(); body && !body->IsKinematic()) body->SetVelocity(glm::vec3(0.0f));
    StartChargingAttack();
}

void Hulk::StartChargingAttack() {
    if (isCharging) return;
    isCharging = isAttacking = true;
    SetAttackFlag(true);
    StartBossCharging();
    StartTask(ChargingCoroutine());
}

engine::Task Hulk::ChargingCoroutine() {
    // The bar is given the same chargeTime, so with 2 seconds it fills over the 2 seconds this
    // task waits.
    co_await engine::Seconds{chargeTime};
    if (isCharging) ExecuteShockWaveAttack();
}

void Hulk::ExecuteShockWaveAttack() {
    if (!isCharging) return;
    StopBossCharging();
    if (Weapons::ShockWave* wave = shockWave.Get()) wave->ActivateShockWave();
    StartTask(CompleteAttackAfterDelay());
}

engine::Task Hulk::CompleteAttackAfterDelay() {
    // Waits at least one frame before looking at the wave, then until it is no longer active. With
    // no wave set, the attack completes after that one frame.
    do co_await engine::NextFrame{};
    while (shockWave && shockWave->IsActive());
    CompleteAttack();
}

void Hulk::CompleteAttack() {
    isCharging = isAttacking = false;
    SetAttackFlag(false);
    // The flags are cleared first, because StartAttackPrepare refuses to run while either is set.
    if (hulkAttackStrategy) hulkAttackStrategy->OnAttackCompleted();
    StartTask(DelayedAttackCheck());
}

engine::Task Hulk::DelayedAttackCheck() {
    // A one-second rest between attacks. Movement resumes only if the check started no new attack,
    // or the Hulk would walk during its wind-up.
    co_await engine::Seconds{1.0f};
    const bool attacked = hulkAttackStrategy && hulkAttackStrategy->ForceCheckAttackCondition();
    if (!attacked && hulkMovementStrategy) hulkMovementStrategy->ContinueMovementAfterAttack();
}

void Hulk::StopCharging() {
    if (!isCharging) return;
    // This stops every task of the component, not just the wind-up, so anything that must outlive
    // the interruption has to be started afterwards.
    StopAllTasks();
    isCharging = isAttacking = false;
    StopBossCharging();
    SetAttackFlag(false);
    if (Weapons::ShockWave* wave = shockWave.Get()) wave->ForceStop();
    if (hulkAttackStrategy) hulkAttackStrategy->OnAttackCompleted();
}

void Hulk::CancelAttackPrepare() {
    if (!isCharging) return;
    StopCharging();
    // Walks on at once, where a strike waits out attackInterruptDelay first.
    if (hulkMovementStrategy) hulkMovementStrategy->ContinueMovementAfterAttack();
}

void Hulk::InterruptAndRestartWithDelay() { StartTask(DelayedRestartMovementAndDetection()); }

engine::Task Hulk::DelayedRestartMovementAndDetection() {
    co_await engine::Seconds{attackInterruptDelay};
    // Movement comes first because the check may start an attack, which halts it; the other way
    // round, the new attack would be set walking.
    if (hulkMovementStrategy) hulkMovementStrategy->ContinueMovementAfterAttack();
    if (hulkAttackStrategy) hulkAttackStrategy->ForceCheckAttackCondition();
}

void Hulk::PlayHit() {
    if (!AcceptStrike()) return;
    if (currentHealth <= 0) {
        OnBossDeath();
        EnemyBase::PlayHit();
    } else {
        if (IsChargingOrAttacking()) StopCharging();
        // Lowered here too, since StopCharging is skipped when no attack is running.
        SetAttackFlag(false);
        PlayHitAnimation("Hit Behind");
        RepelHeroOnEarlyHits();
        // Has to follow StopCharging, whose StopAllTasks would otherwise cancel this restart.
        InterruptAndRestartWithDelay();
    }
    FinishStrike();
}

void Hulk::OnBossDeath() {
    BossEnemy::OnBossDeath();
    // PlayHit calls this before the base's death handling, so stopping all tasks here cannot
    // cancel one the base starts.
    StopCharging();
}

void Hulk::ResetState() {
    // Tasks go first, so that no wait left from the previous life resumes on the reused boss and
    // fires a wave or sets it walking.
    StopAllTasks();
    isCharging = false;
    ResetBossCounters();
    if (Weapons::ShockWave* wave = shockWave.Get()) wave->ForceStop();
    ResetBossUI();
    EnemyBase::ResetState();
}

void Hulk::Register(engine::TypeRegistry& registry) {
    registry.Register<Hulk>("Tarrowin::Characters::Enemies::Hulk")
        .Base<BossEnemy>()
        .Field("chargeTime", &Hulk::chargeTime)
        .Field("attackInterruptDelay", &Hulk::attackInterruptDelay)
        .Field("shockWave", &Hulk::shockWave);
}

}  // namespace Tarrowin::Characters::Enemies
