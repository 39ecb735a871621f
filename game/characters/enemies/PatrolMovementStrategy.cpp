/*
 * Splits patrolling between a task and the physics step. PatrolLoop times the stands and raises
 * isMoving for a walk, ShouldMove passes that on, and Move sets speed and facing while the loop
 * watches x for the target. StartLoop and StopLoop manage the task handle: an attack's start stops
 * the loop, and its end starts a fresh one.
 */
#include "characters/enemies/PatrolMovementStrategy.h"

#include "characters/enemies/EnemyBase.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace Tarrowin::Characters::Enemies {

// PatrolLoop works on this object's members, so it must not outlive it.
PatrolMovementStrategy::~PatrolMovementStrategy() { StopLoop(); }

void PatrolMovementStrategy::Initialize(EnemyBase& owner) {
    enemy.Reset(&owner);
    startX = owner.GetTransform().Position().x;
    moveDir = owner.GetInitialMoveDir() < 0 ? -1 : 1;
    // Without this, a second Initialize would leave the old loop running beside the new one.
    StopLoop();
    StartLoop();
}

void PatrolMovementStrategy::StartLoop() {
    if (enemy) moveCoroutine = enemy->StartTask(PatrolLoop());
}

void PatrolMovementStrategy::StopLoop() {
    if (moveCoroutine.IsRunning() && enemy) enemy->StopTask(moveCoroutine);
    moveCoroutine.Reset();
}

bool PatrolMovementStrategy::Reached(int dir, float targetX) const {
    const float x = enemy->GetTransform().Position().x;
    // At or past the target counts, since a physics step seldom lands on it exactly: heading right
    // to 5, an x of 5.03 is enough.
    return dir == 1 ? x >= targetX : x <= targetX;
}

engine::Task PatrolMovementStrategy::PatrolLoop() {
    for (;;) {
        while (enemy->IsAttacking()) co_await engine::NextFrame{};
        enemy->SetIsMoving(false);
        isMoving = false;
        co_await engine::Seconds{3.0f};

        while (enemy->IsAttacking()) co_await engine::NextFrame{};
        enemy->SetIsMoving(true);
        isMoving = true;
        const int dir = moveDir;
        // With startX 2, a range of 4 and dir -1 the walk aims at x = -2.
        const float targetX = startX + enemy->GetMoveRange() * static_cast<float>(dir);
        while (isMoving && !Reached(dir, targetX)) {
            // An attack noticed during the walk holds it here; afterwards it goes on to the same
            // targetX.
            if (enemy->IsAttacking()) {
                enemy->SetIsMoving(false);
                isMoving = false;
                while (enemy->IsAttacking()) co_await engine::NextFrame{};
                enemy->SetIsMoving(true);
                isMoving = true;
            }
            // The walk advances in physics steps, so the position is tested once per step.
            co_await engine::NextFixedStep{};
        }
        StopMoving();
        co_await engine::Seconds{2.0f};
        moveDir = -moveDir;
    }
}

void PatrolMovementStrategy::Move() {
    if (!enemy) return;
    engine::Transform& t = enemy->GetTransform();
    const float x = t.Position().x;
    const float range = enemy->GetMoveRange();
    if (x >= startX + range) moveDir = -1;
    if (x <= startX - range) moveDir = 1;
    if (engine::Rigidbody* body = enemy->GetRigidbody()) {
        const glm::vec3 v = body->Velocity();
        // The vertical speed is carried over so that falling goes on undisturbed, while z is held
        // at 0 to keep the enemy from drifting in depth.
        body->SetVelocity(glm::vec3(enemy->GetMoveSpeed() * static_cast<float>(moveDir), v.y, 0.0f));
    }
    glm::vec3 euler = t.EulerAngles();
    euler.y = moveDir == 1 ? 90.0f : -90.0f;
    t.SetEulerAngles(euler);
}

void PatrolMovementStrategy::StopMoving() {
    isMoving = false;
    if (!enemy) return;
    enemy->SetIsMoving(false);
    // A kinematic body is not driven by its velocity, so it is left alone.
    if (engine::Rigidbody* body = enemy->GetRigidbody(); body && !body->IsKinematic()) body->SetVelocity(glm::vec3(0.0f));
}

void PatrolMovementStrategy::OnAttackEnd() {
    StopLoop();
    StartLoop();
}

}  // namespace Tarrowin::Characters::Enemies
