/*
 * Declares a movement strategy that alternates between charging and being stunned, with the work
 * done in tasks rather than in per-frame calls. ShouldMove answers from isCharging alone, so that
 * flag is what links the loop to the Move calls. The loop, the stun and the delayed restart each
 * have a handle of their own, which lets one be stopped without naming the others.
 */
#pragma once
#include "characters/enemies/IMovementStrategy.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace Tarrowin::Characters::Enemies {

// Naming the class is enough here, because it appears only as the argument of Ref.
class RhinoRunner;

// The Rhino runner's cycle: wind-up, rush to the far end, three seconds stunned, turn.
class RhinoRunnerMovementStrategy : public IMovementStrategy {
public:
    ~RhinoRunnerMovementStrategy() override;

    void Initialize(EnemyBase& owner) override;
    void Update() override {}
    void OnDisable() override;
    bool ShouldMove() override { return isCharging; }
    void Move() override;
    void StopMoving() override;
    void OnAttackStart() override {}
    void OnAttackEnd() override {}

    void InterruptAndRestartReadingWithDelay(float delaySeconds);
    void StopCharging();
    // Forwards to StopCharging, so both names have exactly the same effect.
    void ForceStopCharging() { StopCharging(); }
    void ResetStates();
    void UpdateEndpointPositions();
    void TurnAround();
    int GetCurrentDirection() const { return currentDirection; }
    bool IsCharging() const { return isCharging; }
    bool IsStunning() const { return isStunning; }
    float LeftPosition() const { return leftPosition; }
    float RightPosition() const { return rightPosition; }

private:
    engine::Task RhinoMovementLoop();
    engine::Task StunPhase();
    engine::Task RestartAfterDelay(float delaySeconds);
    void StartLoop();
    void StopTask(engine::TaskHandle& handle);
    void SetFacingDirection();
    void CorrectDirectionIfAtEndpoint();
    void EndReached();

    engine::Ref<EnemyBase> enemy;
    engine::TaskHandle movementCoroutine;
    float leftPosition = 0.0f;
    float rightPosition = 0.0f;
    int currentDirection = 1;
    bool isCharging = false;
    bool isStunning = false;
    bool stunTriggered = false;
    engine::Ref<RhinoRunner> rhinoRunner;
    engine::TaskHandle restartCoroutine;
    engine::TaskHandle stunCoroutine;
};

}  // namespace Tarrowin::Characters::Enemies
