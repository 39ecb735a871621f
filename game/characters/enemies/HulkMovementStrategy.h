/*
 * The loop task decides when the Hulk walks and Move carries it out, with isMoving as the signal
 * between them.
 */
#pragma once
#include "characters/enemies/IMovementStrategy.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace Tarrowin::Characters::Enemies {

class Hulk;

// The Hulk's slow pacing about where it stood: idle, walk to one side, stand, turn.
class HulkMovementStrategy : public IMovementStrategy {
public:
    ~HulkMovementStrategy() override;

    void Initialize(EnemyBase& owner) override;
    void Update() override {}
    void OnDisable() override;
    bool ShouldMove() override { return isMoving; }
    void Move() override;
    void StopMoving() override;
    void OnAttackStart() override;
    // The old loop is not resumed: the cycle begins again from its idle pause.
    void OnAttackEnd() override { ContinueMovementAfterAttack(); }

    void ContinueMovementAfterAttack();
    bool ReachedTarget(float targetX, int dir) const;
    int MoveDir() const { return moveDir; }
    bool IsMoving() const { return isMoving; }

private:
    engine::Task HulkMoveIdleLoop();
    // For a Hulk, charging counts as well as attacking; for another owner only IsAttacking does.
    bool Busy() const;

    engine::Ref<EnemyBase> enemy;
    engine::Ref<Hulk> hulk;
    int moveDir = 1;
    // World x at Initialize; the move range is measured from it to both sides.
    float startX = 0.0f;
    bool isMoving = false;
    engine::TaskHandle moveCoroutine;
};

}  // namespace Tarrowin::Characters::Enemies
