/*
 * Declares the walking half of the boss's cycle, where a task sets the goals and Move carries out
 * the steps. ShouldMove exposes the shared flags to the caller, and the public methods let Venom
 * restart the walk after an attack, either turned round or in the same direction.
 */
#pragma once
#include "characters/enemies/IMovementStrategy.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace Tarrowin::Characters::Enemies {

class Venom;

// Venom's cycle: walk to the end of its short track, attack there, turn, walk to the other end.
class VenomMovementStrategy : public IMovementStrategy {
public:
    ~VenomMovementStrategy() override;

    void Initialize(EnemyBase& owner) override;
    void Update() override {}
    void OnDisable() override;
    bool ShouldMove() override { return isMoving && !isCharging; }
    void Move() override;
    void StopMoving() override;
    void OnAttackStart() override {}
    // Turns the boss and restarts the loop, so calling it in addition to
    // ContinueMovementAfterAttack would turn it back again.
    void OnAttackEnd() override { ContinueMovementAfterAttack(); }

    void ContinueMovementAfterAttack();
    void InterruptAndResetToMovement();
    void StopCharging();
    void ResetStates();
    void TurnAround();
    int GetCurrentDirection() const { return currentDirection; }
    bool IsCharging() const { return isCharging; }
    bool IsMoving() const { return isMoving; }
    float LeftPosition() const { return leftPosition; }
    float RightPosition() const { return rightPosition; }

private:
    engine::Task VenomMovementLoop();
    void RestartLoop();
    void SetFacingDirection();

    engine::Ref<EnemyBase> enemy;
    // Kept so that a restart, a disable or the destructor can stop the running loop.
    engine::TaskHandle movementCoroutine;
    float leftPosition = 0.0f;
    float rightPosition = 0.0f;
    // Is +1 toward larger x and -1 toward smaller x; TurnAround only negates it, so it stays one
    // of the two.
    int currentDirection = 1;
    bool isMoving = false;
    bool isCharging = false;
    bool attackInterrupted = false;
    engine::Ref<Venom> venom;
};

}  // namespace Tarrowin::Characters::Enemies
