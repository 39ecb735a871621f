/*
 * Walks the boss between two x positions and asks for an attack at each end. A looping task
 * chooses the target and waits, while Move does the actual stepping; they meet in isMoving, which
 * either side clears on arrival. Venom normally ends the attack by calling
 * ContinueMovementAfterAttack, which turns the boss and replaces the waiting loop with a new one.
 */
#include "characters/enemies/VenomMovementStrategy.h"

#include "characters/enemies/StrategySupport.h"
#include "characters/enemies/Venom.h"
#include "engine/core/Transform.h"

namespace Tarrowin::Characters::Enemies {

VenomMovementStrategy::~VenomMovementStrategy() {
    // The loop's coroutine uses this object's members, so it must not be resumed after the
    // strategy is destroyed.
    if (movementCoroutine.IsRunning() && enemy) enemy->StopTask(movementCoroutine);
}

void VenomMovementStrategy::Initialize(EnemyBase& owner) {
    enemy.Reset(&owner);
    venom.Reset(dynamic_cast<Venom*>(&owner));
    const float x = owner.GetTransform().Position().x;
    // The track is centred on where the owner stands at this call: at x = 10 with a move range of
    // 3 it runs from 7 to 13. Initialising again elsewhere moves the track.
    leftPosition = x - owner.GetMoveRange();
    rightPosition = x + owner.GetMoveRange();
    SetFacingDirection();
    RestartLoop();
}

void VenomMovementStrategy::RestartLoop() {
    if (!enemy) return;
    // Stopping the old task first keeps a single loop running; two would both turn the boss and
    // request attacks.
    enemy->StopTask(movementCoroutine);
    movementCoroutine = enemy->StartTask(VenomMovementLoop());
}

void VenomMovementStrategy::SetFacingDirection() {
    if (enemy) FaceAlongX(enemy->GetTransform(), currentDirection);
}

void VenomMovementStrategy::TurnAround() {
    currentDirection = -currentDirection;
    SetFacingDirection();
}

engine::Task VenomMovementStrategy::VenomMovementLoop() {
    for (;;) {
        attackInterrupted = false;
        isMoving = true;
        // Fixed for the whole pass, so a change of direction takes effect on the next pass or
        // after a restart.
        const float target = currentDirection == 1 ? rightPosition : leftPosition;
        // Any StopMoving call ends this wait, not just arrival at the target, and the loop then
        // goes on to the attack unless it was interrupted.
        while (isMoving && !attackInterrupted) {
            if (ReachedX(enemy->GetTransform().Position().x, target, currentDirection)) {
                StopMoving();
                break;
            }
            co_await engine::NextFixedStep{};
        }
        // An interrupted pass starts over without turning, so the boss heads for the same end
        // again.
        if (attackInterrupted) continue;

        if (Venom* owner = venom.Get()) owner->StartAttackPrepare();
        co_await engine::Seconds{0.1f};
        if (attackInterrupted) continue;

        while (!enemy->IsAttacking() && !attackInterrupted) co_await engine::NextFrame{};
        while (enemy->IsAttacking() && !attackInterrupted) co_await engine::NextFrame{};

        TurnAround();
        co_await engine::Seconds{1.0f};
    }
}

void VenomMovementStrategy::Move() {
    if (!enemy) return;
    enemy->SetIsMoving(true);
    // Passing true lets a boss without a rigidbody walk by moving its transform.
    StepAlongX(*enemy, enemy->GetMoveSpeed(), currentDirection, true);
    const float x = enemy->GetTransform().Position().x;
    if (currentDirection == 1 ? x >= rightPosition : x <= leftPosition) StopMoving();
}

void VenomMovementStrategy::StopMoving() {
    isMoving = false;
    if (enemy) HaltEnemy(*enemy);
}

void VenomMovementStrategy::OnDisable() {
    if (enemy) enemy->StopTask(movementCoroutine);
    isMoving = isCharging = attackInterrupted = false;
    StopMoving();
}

void VenomMovementStrategy::ContinueMovementAfterAttack() {
    // Turning comes first because the new loop takes its target from currentDirection.
    TurnAround();
    RestartLoop();
}

void VenomMovementStrategy::InterruptAndResetToMovement() {
    isCharging = false;
    // Ends the current pass if it is still waiting; the new loop clears the flag again when it
    // begins.
    attackInterrupted = true;
    if (Venom* owner = venom.Get()) owner->StopBossCharging();
    RestartLoop();
}

void VenomMovementStrategy::StopCharging() {
    isCharging = false;
    if (Venom* owner = venom.Get()) owner->StopBossCharging();
}

void VenomMovementStrategy::ResetStates() {
    isMoving = isCharging = attackInterrupted = false;
    StopMoving();
}

}  // namespace Tarrowin::Characters::Enemies
