#pragma once
#include "characters/enemies/IMovementStrategy.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace Tarrowin::Characters::Enemies {

// Walks to and fro about the start x: stands 3 s, walks to one end of its range, stands 2 s,
// turns, and so on; an attack pauses it and the cycle starts over from standing afterwards.
class PatrolMovementStrategy : public IMovementStrategy {
public:
    ~PatrolMovementStrategy() override;

    void Initialize(EnemyBase& owner) override;
    void Update() override {}
    void OnDisable() override { StopLoop(); }
    bool ShouldMove() override { return isMoving; }
    void Move() override;
    void StopMoving() override;
    void OnAttackStart() override { StopLoop(); }
    void OnAttackEnd() override;

    int MoveDir() const { return moveDir; }
    float StartX() const { return startX; }
    bool IsMoving() const { return isMoving; }

private:
    engine::Task PatrolLoop();
    void StartLoop();
    void StopLoop();
    bool Reached(int dir, float targetX) const;

    engine::Ref<EnemyBase> enemy;
    int moveDir = 1;
    float startX = 0.0f;
    bool isMoving = false;
    engine::TaskHandle moveCoroutine;
};

}  // namespace Tarrowin::Characters::Enemies
