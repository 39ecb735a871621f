/*
 * Splits the pacing between a task and the physics step, which share isMoving and moveDir.
 * HulkMoveIdleLoop times the pauses and raises isMoving for a walk; ShouldMove passes that on, and
 * Move takes the steps while the loop watches for the target. The loop ends itself when it finds
 * the Hulk busy, so walking resumes only once ContinueMovementAfterAttack starts a new loop.
 */
#include "characters/enemies/HulkMovementStrategy.h"

#include "characters/enemies/Hulk.h"
#include "characters/enemies/StrategySupport.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Tarrowin::Characters::Enemies {

// The loop works on this object's members, so it must not outlive it.
HulkMovementStrategy::~HulkMovementStrategy() {
    if (moveCoroutine.IsRunning() && enemy) enemy->StopTask(moveCoroutine);
}

void HulkMovementStrategy::Initialize(EnemyBase& owner) {
    enemy.Reset(&owner);
    hulk.Reset(dynamic_cast<Hulk*>(&owner));
    startX = owner.GetTransform().Position().x;
    moveDir = owner.GetInitialMoveDir() < 0 ? -1 : 1;
    ContinueMovementAfterAttack();
}

void HulkMovementStrategy::ContinueMovementAfterAttack() {
    if (!enemy) return;
    // The old loop goes first; two at once would both write isMoving and moveDir.
    enemy->StopTask(moveCoroutine);
    moveCoroutine = enemy->StartTask(HulkMoveIdleLoop());
}

bool HulkMovementStrategy::Busy() const {
    const Hulk* owner = hulk.Get();
    return owner ? owner->IsChargingOrAttacking() : enemy->IsAttacking();
}

bool HulkMovementStrategy::ReachedTarget(float targetX, int dir) const {
    return ReachedX(enemy->GetTransform().Position().x, targetX, dir > 0 ? 1 : -1);
}

engine::Task HulkMovementStrategy::HulkMoveIdleLoop() {
    for (;;) {
        while (enemy->IsAttacking()) co_await engine::NextFrame{};
        // The wait above covers IsAttacking alone. A Hulk that is still charging ends the task
        // here.
        if (Busy()) co_return;
        enemy->SetIsMoving(false);
        isMoving = false;
        co_await engine::Seconds{2.0f};

        while (enemy->IsAttacking()) co_await engine::NextFrame{};
        if (Busy()) co_return;
        enemy->SetIsMoving(true);
        isMoving = true;
        // The walk step turns at the edge of the range; the cycle keeps the side it set out for.
        const int dir = moveDir;
        // With startX 10, a range of 3 and dir -1 the target is x = 7.
        const float target = startX + enemy->GetMoveRange() * static_cast<float>(dir);
        while (isMoving && !ReachedTarget(target, dir)) {
            if (Busy()) {
                StopMoving();
                co_return;
            }
            co_await engine::NextFixedStep{};
        }
        StopMoving();
        co_await engine::Seconds{1.5f};
        // Taken from dir because Move may already have flipped moveDir at the edge; negating
        // moveDir would then send the Hulk the same way again.
        moveDir = -dir;
    }
}

void HulkMovementStrategy::Move() {
    if (!enemy) return;
    const float x = enemy->GetTransform().Position().x;
    // Beyond either edge the step heads inward, so a Hulk pushed out of its range walks back.
    if (x >= startX + enemy->GetMoveRange()) moveDir = -1;
    else if (x <= startX - enemy->GetMoveRange()) moveDir = 1;
    StepAlongX(*enemy, enemy->GetMoveSpeed(), moveDir, false);
    FaceAlongX(enemy->GetTransform(), moveDir);
}

void HulkMovementStrategy::StopMoving() {
    isMoving = false;
    if (enemy) HaltEnemy(*enemy);
}

void HulkMovementStrategy::OnAttackStart() {
    StopMoving();
    if (enemy) enemy->StopTask(moveCoroutine);
}

void HulkMovementStrategy::OnDisable() {
    if (enemy) enemy->StopTask(moveCoroutine);
}

}  // namespace Tarrowin::Characters::Enemies
