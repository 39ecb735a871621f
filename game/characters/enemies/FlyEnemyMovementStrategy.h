/*
 * Keeps the flight state that FlyEnemy polls: StartFlyingToTarget sets isFlying, and ShouldMove
 * and IsFlying both report it.
 */
#pragma once
#include <glm/glm.hpp>

#include "characters/enemies/IMovementStrategy.h"
#include "engine/core/Ref.h"

namespace Tarrowin::Characters::Enemies {

class FlyEnemy;

// The dive: a straight line through the seen point that only a contact ends.
class FlyEnemyMovementStrategy : public IMovementStrategy {
public:
    void Initialize(EnemyBase& owner) override;
    void Update() override {}
    // Drops only the flag; unlike StopMoving, it leaves the velocity and the animator alone.
    void OnDisable() override { isFlying = false; }
    bool ShouldMove() override { return isFlying; }
    void Move() override;
    void StopMoving() override;
    // The dive is itself the attack, so the attack hooks have nothing to pause or resume.
    void OnAttackStart() override {}
    void OnAttackEnd() override {}

    void StartFlyingToTarget(const glm::vec3& target);
    void SetFlySpeed(float speed) { flySpeed = speed; }
    bool IsFlying() const { return isFlying; }
    glm::vec3 GetTargetPosition() const { return targetPosition; }

private:
    engine::Ref<EnemyBase> enemy;
    engine::Ref<FlyEnemy> flyEnemy;
    bool isFlying = false;
    glm::vec3 targetPosition{0.0f};
    glm::vec3 flyDirection{0.0f};
    // FlyEnemy replaces this with its own flySpeed before Initialize.
    float flySpeed = 5.0f;
};

}  // namespace Tarrowin::Characters::Enemies
