/*
 * Fixes the direction once at launch and repeats it on each Move, so the flier passes through the
 * target and keeps going until StopMoving.
 */
#include "characters/enemies/FlyEnemyMovementStrategy.h"

#include "characters/enemies/FlyEnemy.h"
#include "characters/enemies/StrategySupport.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

namespace Tarrowin::Characters::Enemies {

void FlyEnemyMovementStrategy::Initialize(EnemyBase& owner) {
    enemy.Reset(&owner);
    flyEnemy.Reset(dynamic_cast<FlyEnemy*>(&owner));
}

void FlyEnemyMovementStrategy::StartFlyingToTarget(const glm::vec3& target) {
    targetPosition = target;
    flyDirection = enemy ? DirectionOrZero(enemy->GetTransform().Position(), target) : glm::vec3(0.0f);
    isFlying = true;
    if (enemy) enemy->SetIsMoving(true);
}

void FlyEnemyMovementStrategy::Move() {
    if (!enemy) return;
    // A body is given a velocity and physics moves it. Without one the position is stepped by
    // hand: at speed 6 and a step of 0.02 seconds, that is 0.12 units a call.
    if (engine::Rigidbody* body = enemy->GetRigidbody()) body->SetVelocity(flyDirection * flySpeed);
    else
        enemy->GetTransform().SetPosition(enemy->GetTransform().Position() +
                                          flyDirection * flySpeed * engine::Time::FixedDeltaTime());
    if (flyDirection == glm::vec3(0.0f)) return;
    glm::vec3 euler = enemy->GetTransform().EulerAngles();
    // Only the sign of x picks the side: 0.5 gives a yaw of 0, while -0.5 or a straight vertical
    // dive gives 180.
    euler.y = flyDirection.x > 0.0f ? 0.0f : 180.0f;
    enemy->GetTransform().SetEulerAngles(euler);
}

void FlyEnemyMovementStrategy::StopMoving() {
    // Cleared even when the enemy is gone, so code waiting on IsFlying is released.
    isFlying = false;
    if (!enemy) return;
    enemy->SetIsMoving(false);
    if (engine::Rigidbody* body = enemy->GetRigidbody(); body && !body->IsKinematic()) body->SetVelocity(glm::vec3(0.0f));
}

}  // namespace Tarrowin::Characters::Enemies
